#pragma once
// The fragment commands in the main window: the window operations they need
// (menu items, the "Fragment" button, status panel 7, the section browser,
// the two dialogs) and the registration of their routines into the service
// slots, made before the window exists and reaching it when they run.

#include <functional>

#include "common/core/user_interface.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

// SelectionWindow of the fragments on the main window.
class FragmentWindowOps : public SelectionWindow {
 public:
  explicit FragmentWindowOps(TFormDane& window) : w_(window) {}

  bool prompterShown() const override;
  void showPrompterTopic(std::string_view topic) override;
  void setFinishVisible(bool visible) override;
  void SetPickMenuItems(bool shown) override;
  void EnableMainButtons(bool enabled, bool drawEnabled) override;
  void redraw() override;
  ScreenPoint cursorScreenPosition() const override;
  void openFragmentMenu(ScreenPoint at) override;
  void setMenuItemVisible(std::string_view name, bool visible) override;
  void setMenuItemCaption(std::string_view name, std::string_view caption) override;
  void setMenuItemChecked(std::string_view name, bool checked) override;
  void setFragmentButtonMarked(bool marked) override;
  void setStatusPanel(int panel, std::string_view text) override;
  void resetZoom() override;
  void setSectionBrowser(bool visible, std::string_view label) override;
  void markDataButtons() override;
  void showPrompt(std::string_view text) override;
  bool chooseCoordinateBox(CoordinateBoxChoice& choice) override;
  bool chooseFragmentItems(FragmentListChoice& choice) override;

 private:
  TFormDane& w_;
};

void registerFragmentServices(EditorState& state, std::function<TFormDane&()> window, UserInterface& ui);

}  // namespace tarvo
