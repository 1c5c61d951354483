#pragma once
// Where a main window stands on the screen, stored and restored as one and
// the same geometry: the top-left corner of the window's frame (what the
// settings "Top" and "Left" of the suite hold) and the size of its inner
// area. A restored place is fitted into the screen's available area with the
// frame around it, so no window opens cut off or off screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tarvo {

struct WindowPlace {
  QPoint frameTopLeft;  // screen pixels
  QSize clientSize;     // pixels inside the frame
  bool operator==(const WindowPlace&) const = default;
};

// The place nearest to `wanted` whose frame (`frame` around the inner area)
// lies wholly in `available`: the inner area shrinks to what the area leaves
// inside the frame, down to `minimumClient`, and the frame moves in. A frame
// still larger than the area keeps its top-left corner, and so its title bar,
// in the area. Fitting a fitted place changes nothing.
WindowPlace fitIntoArea(const WindowPlace& wanted, const QRect& available, const QMargins& frame,
                        QSize minimumClient = {0, 0});

// The available area of the screen that holds most of `frame`; the primary
// screen's when no screen holds any of it.
QRect availableAreaFor(const QRect& frame);

// Places a top-level window at `wanted`, fitted into the available area of its
// screen. The window system tells the frame's size only once the window is
// decorated, so until then a typical frame is assumed, and the place is fitted
// again to `wanted` when the real frame becomes known.
void placeWindow(QWidget& window, const WindowPlace& wanted);

// The top-left corner of the window's frame, as `placeWindow` takes it; for a
// maximised or minimised window that of its normal place.
QPoint framePosition(const QWidget& window);

}  // namespace tarvo
