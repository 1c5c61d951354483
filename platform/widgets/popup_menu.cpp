#include "platform/widgets/popup_menu.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>

namespace tarvo {

namespace {

// Swallows the mouse buttons in the menu until the mouse has moved off the
// place the menu was opened at. Lives as long as the menu, installed once.
class OpeningClickGuard : public QObject {
 public:
  static constexpr const char* kName = "OpeningClickGuard";
  explicit OpeningClickGuard(QMenu& menu) : QObject(&menu) {
    setObjectName(kName);
    menu.installEventFilter(this);
  }
  void arm(const QPoint& at) {
    armed_ = true;
    openedAt_ = at;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
        if (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() != openedAt_) armed_ = false;
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        if (armed_) return true;
        break;
      case QEvent::Hide: armed_ = false; break;
      default: break;
    }
    return false;
  }

 private:
  bool armed_ = false;
  QPoint openedAt_;
};

}  // namespace

void popupMenuAt(QMenu& menu, const QPoint& globalPoint) {
  QObject* found = menu.findChild<QObject*>(OpeningClickGuard::kName, Qt::FindDirectChildrenOnly);
  auto* guard = found ? static_cast<OpeningClickGuard*>(found) : new OpeningClickGuard(menu);
  menu.popup(globalPoint);
  guard->arm(globalPoint);
}

}  // namespace tarvo
