#include "platform/widgets/link_button.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace tarvo {

const QColor& LinkButton::idleColour() {
  static const QColor blue(Qt::blue);
  return blue;
}

const QColor& LinkButton::runningColour() {
  static const QColor purple(128, 0, 128);
  return purple;
}

LinkButton::LinkButton(QWidget* parent, const char* name, const QString& caption) : QToolButton(parent) {
  setObjectName(name);
  setText(caption);
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  setRunning(false);
}

void LinkButton::setRunning(bool running) {
  running_ = running;
  QPalette p = palette();
  const QColor& colour = running ? runningColour() : idleColour();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::ButtonText, colour);
    p.setColor(group, QPalette::WindowText, colour);
  }
  p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::gray);
  p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
  setPalette(p);
  // Shown at once, also while the task holds the event loop in a dialog.
  update();
}

QColor LinkButton::textColour() const {
  return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
}

void LinkButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QToolButton::changeEvent(event);
}

}  // namespace tarvo
