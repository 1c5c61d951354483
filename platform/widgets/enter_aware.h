#pragma once
// A control that reports Enter to its dialog (a list whose Enter picks the
// line, an edit whose Enter moves on) instead of letting it reach the
// dialog's default button.

#include <QKeyEvent>

#include <functional>

namespace tarvo {

template <typename Base>
class EnterAware : public Base {
 public:
  using Base::Base;
  std::function<void()> onEnter;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
      onEnter();
      event->accept();
      return;
    }
    Base::keyPressEvent(event);
  }
};

}  // namespace tarvo
