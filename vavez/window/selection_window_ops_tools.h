#pragma once
// The selection tools in the main window: the window operations they need,
// the slots they fill and the menu items that call them.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/selection/selection_window.h"

namespace tarvo {

class TFormDane;
struct DrawContext;
struct EditorState;

// What the selection tools change in the main window.
class WindowSelectionOps : public SelectionWindow {
 public:
  // `settings` gives "Kropka" and the dialog colour; not owned.
  WindowSelectionOps(TFormDane& window, const Settings& settings) : w_(window), settings_(settings) {}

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
  std::optional<std::string> askOneValue(const OneValueRequest& request) override;
  bool decimalPointChosen() const override;
  void checkCoordinateReadoutItem() override;
  void setMenuItemVisible(std::string_view name, bool visible) override;
  void showPrompt(std::string_view text) override;
  void drawElementPickMarks() override;
  void drawNodePickMarks() override;
  void drawCoordinateReadouts() override;
  void drawDimensionLines() override;
  void updateSketchMarks() override;
  void openDimensionPopup(ScreenPoint at) override;
  ScreenPoint cursorScreenPosition() const override;
  void setMenuItemChecked(std::string_view name, bool checked) override;
  void setMenuItemCaption(std::string_view name, std::string_view caption) override;
  bool menuItemChecked(std::string_view name) const override;

 protected:
  void drawOver(void (*layer)(DrawContext&));

  TFormDane& w_;
  const Settings& settings_;
};

// Fills the slots of the selection routines. They reach the window through
// `window` when they run, so they can be registered before it is made (its
// tool items are enabled by what is registered).
void registerSelectionTools(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                            UserInterface& ui);

// "Płaszczyzną" and "O&dchyłka.." of the selection menu.
void connectSelectionMenu(TFormDane& window);

// Fills the slots of the show commands: the searches, the element
// description, the coordinate and distance read-outs and the arc centre.
void registerShowCommands(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                          UserInterface& ui);

}  // namespace tarvo
