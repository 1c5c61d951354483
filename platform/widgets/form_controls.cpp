#include "platform/widgets/form_controls.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/colours.h"

namespace tarvo {

QPushButton* namedButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  return named(new QPushButton(QString::fromUtf8(caption), parent), name, geometry);
}

QLabel* namedLabel(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry) {
  return named(new QLabel(utf8(caption), parent), name, geometry);
}

QLineEdit* namedEdit(QWidget* parent, const char* name, const QRect& geometry, std::string_view text) {
  return named(new QLineEdit(utf8(text), parent), name, geometry);
}

QToolButton* linkButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setAutoRaise(true);
  QFont underlined = button->font();
  underlined.setUnderline(true);
  button->setFont(underlined);
  return button;
}

QToolButton* blueLink(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
                      std::string_view hint) {
  QToolButton* button = linkButton(parent, name, utf8(caption));
  // Blue only while it acts: a disabled link keeps the grey of disabled
  // text, so it never looks like one to click.
  QPalette palette = button->palette();
  palette.setColor(QPalette::Active, QPalette::ButtonText, clBlue);
  palette.setColor(QPalette::Inactive, QPalette::ButtonText, clBlue);
  button->setPalette(palette);
  button->setGeometry(geometry);
  if (!hint.empty()) button->setToolTip(utf8(hint));
  return button;
}

void setActiveCaptionColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  const QPalette platform = QApplication::palette(widget);
  for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText}) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    palette.setColor(QPalette::Disabled, role, platform.color(QPalette::Disabled, role));
  }
  widget->setPalette(palette);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace tarvo
