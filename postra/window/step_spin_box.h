#pragma once
// An up-down whose arrows do not change its value themselves: each step
// goes to a handler, which wraps or cycles as its command asks and sets the
// value shown.

#include <QSpinBox>
#include <functional>

namespace tarvo {

class StepSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // +1 for up, -1 for down.
  std::function<void(int)> onStep;
  void stepBy(int steps) override {
    if (onStep) onStep(steps > 0 ? 1 : -1);
    else QSpinBox::stepBy(steps);
  }

 protected:
  // Both arrows stay live at the ends, where the handler wraps.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

}  // namespace tarvo
