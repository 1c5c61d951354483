#include "window_geometry.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace tarvo {

namespace {

constexpr const char* kWatcherName = "windowPlaceWatcher";

std::optional<QMargins> knownFrame(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!handle || handle->frameMargins().isNull()) return std::nullopt;
  return handle->frameMargins();
}

// What the frame is taken to be until the window system tells: the style's
// title bar and border, so a full-screen window is not cut at first.
QMargins assumedFrame(const QWidget& window) {
  const QStyle* style = window.style();
  const int border = std::max(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window));
  const int title = std::max(20, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
  return {border, title, border, border};
}

void applyPlace(QWidget& window, const WindowPlace& wanted, const QMargins& frame) {
  const QRect area = availableAreaFor(QRect(wanted.frameTopLeft, wanted.clientSize.grownBy(frame)));
  // A layout's minimum binds as a set one does: a narrower window is not made.
  const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
  const WindowPlace place = area.isEmpty() ? wanted : fitIntoArea(wanted, area, frame, minimum);
  window.resize(place.clientSize);
  window.move(place.frameTopLeft);
}

// Fits the window again, once, when the window system first tells its frame.
class FrameWatcher : public QObject {
 public:
  FrameWatcher(QWidget& window, const WindowPlace& wanted) : QObject(&window), window_(window), wanted_(wanted) {
    setObjectName(kWatcherName);
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched != &window_ || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)) return false;
    if (const auto frame = knownFrame(window_)) {
      window_.removeEventFilter(this);
      deleteLater();
      applyPlace(window_, wanted_, *frame);
    }
    return false;
  }

 private:
  QWidget& window_;
  WindowPlace wanted_;
};

}  // namespace

WindowPlace fitIntoArea(const WindowPlace& wanted, const QRect& available, const QMargins& frame,
                        QSize minimumClient) {
  const QSize room(std::max(0, available.width() - frame.left() - frame.right()),
                   std::max(0, available.height() - frame.top() - frame.bottom()));
  const QSize client = wanted.clientSize.boundedTo(room).expandedTo(minimumClient);
  const QSize outer = client.grownBy(frame);
  // min before max: a frame larger than the area keeps its top-left corner in.
  const int x = std::max(available.left(), std::min(wanted.frameTopLeft.x(), available.x() + available.width() - outer.width()));
  const int y = std::max(available.top(), std::min(wanted.frameTopLeft.y(), available.y() + available.height() - outer.height()));
  return {{x, y}, client};
}

QRect availableAreaFor(const QRect& frame) {
  const QScreen* best = nullptr;
  long long bestOverlap = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->geometry().intersected(frame);
    const long long overlap = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
    if (overlap > bestOverlap) {
      best = screen;
      bestOverlap = overlap;
    }
  }
  if (!best) best = QGuiApplication::primaryScreen();
  return best ? best->availableGeometry() : QRect();
}

void placeWindow(QWidget& window, const WindowPlace& wanted) {
  for (QObject* old : window.findChildren<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly)) delete old;
  if (const auto frame = knownFrame(window)) {
    applyPlace(window, wanted, *frame);
    return;
  }
  applyPlace(window, wanted, assumedFrame(window));
  new FrameWatcher(window, wanted);
}

QPoint framePosition(const QWidget& window) {
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
    const QMargins frame = knownFrame(window).value_or(QMargins());
    return window.normalGeometry().topLeft() - QPoint(frame.left(), frame.top());
  }
  return window.pos();
}

}  // namespace tarvo
