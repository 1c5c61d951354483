#pragma once
// The main window's operations the list window uses, over TFormDane.

#include "vavez/selection/selection_window.h"

namespace tarvo {

class TFormDane;

class MainWindowListOps : public SelectionWindow {
 public:
  explicit MainWindowListOps(TFormDane& form) : form_(form) {}

  bool prompterShown() const override;
  void showPrompterTopic(std::string_view topic) override;
  void showPrompterHelp(std::string_view topic) override;
  void setFinishVisible(bool visible) override;
  void EnableMainButtons(bool enabled, bool drawEnabled) override;
  void redraw() override;
  void setDrawButtonEnabled(bool enabled) override;
  std::string mainCaption() const override;
  void setMainCaption(const std::string& caption) override;

 private:
  TFormDane& form_;
};

}  // namespace tarvo
