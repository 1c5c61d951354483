#pragma once
// The sketch's paint box: it shows the picture of the model from a cached
// image and draws the transient marks (cross-hair, rubber bands) over it, so
// moving the mouse never redraws the model.

#include <QImage>
#include <QWidget>
#include <functional>

namespace tarvo {

class SketchBox : public QWidget {
 public:
  explicit SketchBox(QWidget* parent);

  // Renders the picture into the cache at the box's size and repaints.
  void render(const std::function<void(QImage&)>& draw);
  const QImage& picture() const { return picture_; }
  // Called at every paint, before the picture is shown; true stops the paint
  // (the start of a new job was cancelled and the window closes).
  std::function<bool()> beforePaint;
  // Transient marks drawn over the picture.
  std::function<void(QPainter&)> marks;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace tarvo
