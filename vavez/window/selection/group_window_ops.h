#pragma once
// The main window as the group commands see it: the selection family's own
// window operations, which show the group manager.

#include "vavez/window/selection_window_ops.h"

namespace tarvo {

class GroupWindowOps : public MainWindowOps {
 public:
  using MainWindowOps::MainWindowOps;

  void showGroupManager(GroupManager& manager) override;
};

}  // namespace tarvo
