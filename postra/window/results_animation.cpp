/*
 * Swings the deflected shape over the still results picture. start() repaints the picture without
 * support icons, prepares the vectors and sizes one image; each tick() then steps the frame, draws
 * it into that image and hands the widget a pointer to it. stop() takes the pointer back before it
 * drops the image.
 */
#include "postra/window/results_animation.h"

#include "platform/widgets/canvas.h"
#include "postra/window/results_picture.h"

namespace tarvo {

ResultsAnimation::ResultsAnimation(ResultsState& state, ResultsPicture& picture, QObject* parent)
    : QObject(parent), state_(state), picture_(picture), timer_(this) {
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

void ResultsAnimation::start() {
  // The still picture under the swing carries no support icons: they swing.
  if (state_.options.supportIcons) {
    // repaint() paints before it returns, so the flag is off just for that paint; update() would
    // paint later, with the icons back on.
    state_.options.supportIcons = false;
    picture_.invalidate();
    picture_.repaint();
    state_.options.supportIcons = true;
  }
  frames_ = prepareAnimation(state_, picture_.width(), picture_.height());
  const QSize size(frames_.width, frames_.height);
  // An empty swing gives a null image, which tick() does not draw.
  if (image_.size() != size) image_ = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
  if (!timer_.isActive()) timer_.start();
  tick();
}

void ResultsAnimation::stop() {
  timer_.stop();
  picture_.setAnimationFrame(nullptr, {});
  image_ = QImage();
  frames_ = AnimationFrames{};
}

void ResultsAnimation::tick() {
  stepAnimation(frames_);
  if (image_.isNull()) return;
  {
    // The block ends the canvas before the widget is given the image.
    ImageCanvas canvas(image_);
    drawAnimationFrame(state_, frames_, canvas);
  }
  picture_.setAnimationFrame(&image_, {frames_.AnimationOrigin.x, frames_.AnimationOrigin.y});
}

}  // namespace tarvo
