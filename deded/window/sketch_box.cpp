#include "deded/window/sketch_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvo::deded {

SketchBox::SketchBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(Qt::white);
}

void SketchBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onPaint) onPaint();
}

QImage& SketchBox::image() {
  if (image_.size() != size()) {
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
  }
  return image_;
}

void SketchBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  if (onOverlay) onOverlay(painter);
}

void SketchBox::mouseDoubleClickEvent(QMouseEvent* event) {
  cursor_ = {event->position().toPoint().x(), event->position().toPoint().y()};
  if (onDoubleClick) onDoubleClick();
}

void SketchBox::mouseMoveEvent(QMouseEvent* event) {
  cursor_ = {event->position().toPoint().x(), event->position().toPoint().y()};
  if (onMouseMove) onMouseMove(cursor_);
}

void SketchBox::mousePressEvent(QMouseEvent* event) {
  const PixelPoint at{event->position().toPoint().x(), event->position().toPoint().y()};
  if (onMouseDown) onMouseDown(at, event->button(), event->modifiers().testFlag(Qt::ShiftModifier));
}

void SketchBox::mouseReleaseEvent(QMouseEvent* event) {
  const PixelPoint at{event->position().toPoint().x(), event->position().toPoint().y()};
  if (onMouseUp) onMouseUp(at);
}

}  // namespace tarvo::deded
