#pragma once
// A pick window that does nothing, for routines whose window steps a test
// does not look at.

#include <string_view>

#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {

struct QuietPickWindow : PickWindow {
  void setDefaultCursor() override {}
  void openFragmentPopup() override {}
  void zoomToRectangle() override {}
  void redraw() override {}
  void markDataButtons() override {}
  void enableMainButtons(bool) override {}
  void showPrompterTopic(std::string_view) override {}
  void resetPickMenu() override {}
  void projectAndCentre(bool) override {}
  void showPickListPanel() override {}
  void resetViewControls() override {}
  void hideSectionPanel() override {}
  bool loadsPanelShown() const override { return false; }
  void enableSchemeUpDown() override {}
  void hideFinishButton() override {}
  void startPickControls(SelectionTool) override {}
};

}  // namespace tarvo::test
