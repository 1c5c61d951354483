#pragma once
// Controls of a form built in code. Each one gets the object name that tests
// and handlers know it by and its fixed place on the form, as designed.

#include <QRect>
#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

namespace tarvo {

// `widget` named and placed; given back for the settings of its own kind.
template <typename W>
W* named(W* widget, const char* name, const QRect& geometry) {
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

// A push button with its caption (UTF-8), named and placed.
QPushButton* namedButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry);

// A speed button drawn as a link: flat, its caption underlined. Placed by
// the caller, or by a layout.
QToolButton* linkButton(QWidget* parent, const char* name, const QString& caption);

}  // namespace tarvo
