#pragma once
// The white paint box of the sketch: its paint and double click go to the
// main window's handlers, which draw through a canvas on the box's image.

#include <QImage>
#include <QWidget>
#include <functional>

#include "deded/engine/sketch_geometry.h"

namespace tarvo::deded {

class SketchBox : public QWidget {
 public:
  explicit SketchBox(QWidget* parent = nullptr);
  // The picture shown, the box's size (also before the box was first
  // shown); painted by the owner's handler.
  QImage& image();
  std::function<void()> onPaint;
  std::function<void()> onDoubleClick;
  PixelPoint cursor() const { return cursor_; }
  void setCursorPoint(PixelPoint p) { cursor_ = p; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  PixelPoint cursor_;
};

}  // namespace tarvo::deded
