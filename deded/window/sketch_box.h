#pragma once
// The white paint box of the sketch: its paint and double click go to the
// main window's handlers, which draw through a canvas on the box's image.

#include <QImage>
#include <QWidget>

class QPainter;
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
  // The mouse tools of the figure pages; unset, the box only remembers the
  // cursor.
  std::function<void(PixelPoint, Qt::MouseButton, bool shift)> onMouseDown;
  std::function<void(PixelPoint)> onMouseMove;
  std::function<void(PixelPoint)> onMouseUp;
  // Marks drawn over the picture at every repaint (rubber line, focus
  // rectangle), so the picture under them never needs restoring.
  std::function<void(QPainter&)> onOverlay;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  PixelPoint cursor_;
};

}  // namespace tarvo::deded
