#include "platform/widgets/form_controls.h"

#include <QFont>
#include <QPushButton>
#include <QToolButton>

namespace tarvo {

QPushButton* namedButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  return named(new QPushButton(QString::fromUtf8(caption), parent), name, geometry);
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

}  // namespace tarvo
