#pragma once
// Controls of a form built in code. Each one gets the object name that tests
// and handlers know it by and its fixed place on the form, as designed.

#include <QRect>
#include <QString>
#include <string_view>

class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace tarvo {

// A UTF-8 text of the system (captions, messages, names read from files).
inline QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// `widget` named and placed; given back for the settings of its own kind.
template <typename W>
W* named(W* widget, const char* name, const QRect& geometry) {
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

// A push button with its caption (UTF-8), named and placed.
QPushButton* namedButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry);

// A label with its caption (UTF-8), named and placed; `name` may be empty.
QLabel* namedLabel(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry);

// A one-line edit, named and placed, holding `text` (UTF-8).
QLineEdit* namedEdit(QWidget* parent, const char* name, const QRect& geometry, std::string_view text = {});

// A speed button drawn as a link: flat, its caption underlined. Placed by
// the caller, or by a layout.
QToolButton* linkButton(QWidget* parent, const char* name, const QString& caption);

// A link button with a blue caption (UTF-8), named and placed; `hint`, when
// given, becomes its tool tip.
QToolButton* blueLink(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
                      std::string_view hint = {});

// Gives a flat button or label its caption colour while it acts; disabled,
// it is drawn in the grey the platform gives disabled text, so a button
// that does nothing never looks like one to click.
void setActiveCaptionColour(QWidget* widget, const QColor& colour);

// The hourglass for the life of the object, taken down however a command
// ends (an early return or an exception).
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tarvo
