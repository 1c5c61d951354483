#include "hubra/window/konfig_preview.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/widgets/colours.h"

namespace tarvo::hubra {

void drawPreview(Canvas& canvas, QSize size, const PreviewLook& look) {
  canvas.setBrush(look.background);
  canvas.fill(0, 0, size.width(), size.height());
  const int cx = size.width() / 2;
  const int cy = size.height() / 2;
  canvas.setPenStyle(PenStyle::Solid);
  canvas.setPen(look.background == clWhite ? clNavy : clAqua, 1);
  for (int i = -2; i <= 2; ++i) canvas.line(cx - 60, cy + 15 * i, cx + 60, cy + 15 * i);
  for (int i = -2; i <= 2; ++i) canvas.line(cx + 30 * i, cy - 30, cx + 30 * i, cy + 30);
  canvas.setPen(look.underlay, 1);
  canvas.setPenStyle(look.continuousUnderlay ? PenStyle::Solid : PenStyle::Dot);
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.rectangle(cx - 30, cy - 20, cx + 30, cy + 20);
  canvas.setPenStyle(PenStyle::Solid);
}

KonfigPreview::KonfigPreview(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void KonfigPreview::repaintWith(const PreviewLook& look) {
  look_ = look;
  picture_ = QImage(size(), QImage::Format_RGB32);
  {
    ImageCanvas canvas(picture_);
    drawPreview(canvas, size(), look_);
  }
  crossHair_.reset();
  update();
}

void KonfigPreview::drawCrossHair(QPoint at) {
  crossHair_ = at;
  update();
}

QImage KonfigPreview::shown() const {
  QImage image = picture_;
  if (crossHair_ && !image.isNull()) {
    ImageCanvas canvas(image);
    canvas.setPen(look_.crossHair, 1);
    canvas.line(0, crossHair_->y(), image.width(), crossHair_->y());
    canvas.line(crossHair_->x(), 0, crossHair_->x(), image.height());
  }
  return image;
}

void KonfigPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, shown());
}

void KonfigPreview::mouseMoveEvent(QMouseEvent* event) { drawCrossHair(event->position().toPoint()); }

}  // namespace tarvo::hubra
