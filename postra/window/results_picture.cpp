/*
 * Paints the results in two layers. The model is composed into picture_, which is dropped and
 * composed again when the state, the size, the prompt or the covered parts change. Each paint then
 * copies it and draws the quickly changing things on the copy: animation frame, overlay, loading
 * message and prompt. The setters store their value and call update(), so several changes can end
 * in one paint.
 */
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

void ResultsPicture::setOverlay(std::function<void(Canvas&, int, int)> overlay) {
  overlay_ = std::move(overlay);
  update();
}

// Keeps the pointer, not the pixels: the caller must keep the image alive until it passes null,
// and call again after drawing a new frame for it to appear.
void ResultsPicture::setAnimationFrame(const QImage* frame, QPoint at) {
  animationFrame_ = frame;
  animationAt_ = at;
  update();
}

void ResultsPicture::invalidate() {
  picture_ = QImage();
  update();
}

void ResultsPicture::resizeEvent(QResizeEvent*) { picture_ = QImage(); }

// The parts of the picture under the visible widgets stacked above it (the
// panels of the window), in the picture's pixels.
std::vector<ScreenRect> ResultsPicture::coveredParts() const {
  std::vector<ScreenRect> parts;
  if (!parentWidget()) return parts;
  const QObjectList& siblings = parentWidget()->children();
  // Qt keeps children in stacking order, so the siblings after this widget lie above it.
  for (qsizetype k = siblings.indexOf(const_cast<ResultsPicture*>(this)) + 1; k > 0 && k < siblings.size(); ++k) {
    const auto* panel = qobject_cast<const QWidget*>(siblings[k]);
    if (!panel || !panel->isVisible() || panel->isWindow()) continue;
    // QRect::right() is the last pixel inside, so 1 is added for an exclusive edge. With the
    // picture at x 20, a panel at x 100 and 50 wide gives left 80 and right 129 + 1 = 130.
    const QRect r = panel->geometry().intersected(geometry()).translated(-pos());
    if (!r.isEmpty()) parts.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }
  return parts;
}

void ResultsPicture::paintEvent(QPaintEvent*) {
  // A panel shown, hidden or moved changes where the labels may go.
  std::vector<ScreenRect> covered = coveredParts();
  if (covered != covered_) picture_ = QImage();
  // The prompt of the state is part of the composed picture.
  const std::string& prompt = state_.pick.CurrentPrompt;
  if (prompt != composedPrompt_) picture_ = QImage();
  if (picture_.isNull() || picture_.size() != size()) {
    composedPrompt_ = prompt;
    picture_ = QImage(size(), QImage::Format_RGB32);
    ImageCanvas canvas(picture_);
    canvas.setFontPixelSize(13);
    LegendPanelContent legend;
    // Copied before the call below moves `covered` away; the next paint compares against this
    // copy.
    covered_ = covered;
    DrawResultsPicture(state_, canvas, width(), height(), &legend, std::move(covered));
    ++compositions_;
    // Runs inside the paint event. If the handler shows or hides a panel above the picture, the
    // next paint finds other covered parts and composes again.
    if (legendHandler_) legendHandler_(legend);
  }
  // QImage shares its pixels until one copy is drawn on, so drawing on `frame` leaves picture_
  // unchanged for the next paint.
  QImage frame = picture_;
  {
    ImageCanvas canvas(frame);
    // The order sets what lies on top: the frame goes under the overlay, and the prompt comes last
    // so that neither hides it.
    if (animationFrame_ && !animationFrame_->isNull()) canvas.image(animationAt_.x(), animationAt_.y(), *animationFrame_);
    canvas.setFontPixelSize(13);
    if (overlay_) overlay_(canvas, width(), height());
    if (loading_) DrawLoadingMessage(state_, canvas, width(), height());
    if (!prompt.empty()) ShowPrompt(state_, canvas, width(), prompt, height());
  }
  QPainter painter(this);
  painter.drawImage(0, 0, frame);
}

}  // namespace tarvo
