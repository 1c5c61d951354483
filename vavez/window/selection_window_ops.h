#pragma once
// The main window as every command family of the selection, groups,
// fragments and lists sees it: one implementation, so a menu check, the
// "Zakończ" button or a dialog behaves the same whichever family asks.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/selection/selection_window.h"

namespace tarvo {

class TFormDane;
struct DrawContext;
struct EditorState;

class MainWindowOps : public SelectionWindow {
 public:
  // `settings` gives "Kropka" and the dialog colour; neither is owned.
  MainWindowOps(TFormDane& window, const Settings& settings) : w_(window), settings_(settings) {}

  void checkSelectionTool(int tool) override;
  void setSelectionToolItemsVisible(bool visible) override;
  bool gridChecked() const override;
  bool prompterShown() const override;
  void showPrompterTopic(std::string_view topic) override;
  void setSketchCursor(SelectionCursor cursor) override;
  void setFinishEnabled(bool enabled) override;
  void setFinishVisible(bool visible) override;
  void SetPickMenuItems(bool shown) override;
  void EnableMainButtons(bool enabled, bool drawEnabled) override;
  void redraw() override;

  bool editOneLineText(std::string_view caption, std::string& text) override;
  bool chooseFragmentItems(FragmentChoice& choice) override;
  std::optional<std::string> askOneValue(const OneValueRequest& request) override;
  bool decimalPointChosen() const override;
  void checkCoordinateReadoutItem() override;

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

  void setDrawButtonEnabled(bool enabled) override;
  void showPrompterHelp(std::string_view topic) override;
  std::string mainCaption() const override;
  void setMainCaption(const std::string& caption) override;
  // The show commands' marks drawn over the picture.
  void drawElementPickMarks() override;
  void drawNodePickMarks() override;
  void drawCoordinateReadouts() override;
  void drawDimensionLines() override;
  void updateSketchMarks() override;
  void openDimensionPopup(ScreenPoint at) override;
  bool menuItemChecked(std::string_view name) const override;
  void hideListPanel() override;
  void showSchemeStepper(bool enabled) override;

 protected:
  void drawOver(void (*layer)(DrawContext&));
  // The in-place list of the window, which the property and scheme
  // commands fill and read.
  void fillListBox(const std::vector<std::string>& lines);
  void showListBox(std::string_view caption);
  void hideListBox();
  int listBoxRow() const;

  TFormDane& w_;
  const Settings& settings_;
};

// Fills the slots of the show commands: the searches, the element
// description, the coordinate and distance read-outs and the arc centre.
void registerShowCommands(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                          UserInterface& ui);

}  // namespace tarvo
