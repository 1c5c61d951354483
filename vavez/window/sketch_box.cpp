#include "vavez/window/sketch_box.h"

#include <QPainter>

namespace tarvo {

SketchBox::SketchBox(QWidget* parent) : QWidget(parent) {
  setObjectName("PaintBoxSzkic");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SketchBox::render(const std::function<void(QImage&)>& draw) {
  const QSize size = this->size().isEmpty() ? QSize(1, 1) : this->size();
  if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
  draw(picture_);
  update();
}

void SketchBox::paintEvent(QPaintEvent*) {
  if (beforePaint && beforePaint()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
  if (marks) marks(painter);
}

}  // namespace tarvo
