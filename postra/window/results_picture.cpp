#include "postra/window/results_picture.h"

#include <QPainter>

#include "platform/widgets/canvas.h"
#include "postra/picture/picture_services.h"

namespace tarvo {

ResultsPicture::ResultsPicture(const ResultsState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName("PaintBoxSzkic");
  setContextMenuPolicy(Qt::CustomContextMenu);
}

void ResultsPicture::setLoadingMessage(bool shown) {
  loading_ = shown;
  update();
}

void ResultsPicture::setPrompt(std::string text) {
  prompt_ = std::move(text);
  update();
}

void ResultsPicture::setOverlay(std::function<void(Canvas&, int, int)> overlay) {
  overlay_ = std::move(overlay);
  update();
}

void ResultsPicture::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_RGB32);
  {
    ImageCanvas canvas(image);
    canvas.setFontPixelSize(13);
    DrawResultsPicture(state_, canvas, width(), height());
    if (overlay_) overlay_(canvas, width(), height());
    if (loading_) DrawLoadingMessage(canvas, width(), height());
    if (!prompt_.empty()) ShowPrompt(state_, canvas, width(), prompt_, height());
  }
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

}  // namespace tarvo
