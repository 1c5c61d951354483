#pragma once
// What the selection tools, the fragments, the groups and the show commands
// need of the main window: its menu checks, cursor, "Zakończ", prompter and
// redraw. The commands and their tests run without widgets; the main window
// implements this, a test records the calls. Every operation has an inert
// default so a command family adds the few it needs without touching the
// others' implementers.

#include <string_view>

#include "common/core/fragment_choices.h"
#include "common/picture/view_state.h"

namespace tarvo {

enum class SelectionCursor { Arrow, Cross, Wait };

class SelectionWindow {
 public:
  virtual ~SelectionWindow() = default;
  // The six tool items of the selection menu, a radio group (1..6).
  virtual void checkSelectionTool(int /*tool*/) {}
  virtual void setSelectionToolItemsVisible(bool /*visible*/) {}
  virtual bool gridChecked() const { return false; }        // "Siatka"
  virtual bool prompterShown() const { return false; }      // "Pokazuj suflera"
  virtual void showPrompterTopic(std::string_view /*topic*/) {}
  virtual void setSketchCursor(SelectionCursor /*cursor*/) {}
  virtual void setFinishEnabled(bool /*enabled*/) {}        // "Zakończ"
  virtual void setFinishVisible(bool /*visible*/) {}
  virtual void SetPickMenuItems(bool /*shown*/) {}
  virtual void EnableMainButtons(bool /*enabled*/, bool /*drawEnabled*/) {}
  virtual void redraw() {}
  // Fragments.
  virtual ScreenPoint cursorScreenPosition() const { return {}; }
  virtual void openFragmentMenu(ScreenPoint /*at*/) {}  // PopupMenuFragment
  // Menu items by object name; an item the window lacks is left alone.
  virtual void setMenuItemVisible(std::string_view /*name*/, bool /*visible*/) {}
  virtual void setMenuItemCaption(std::string_view /*name*/, std::string_view /*caption*/) {}
  virtual void setMenuItemChecked(std::string_view /*name*/, bool /*checked*/) {}
  virtual void setFragmentButtonMarked(bool /*marked*/) {}  // "Fragment": purple, else blue
  virtual void setStatusPanel(int /*panel*/, std::string_view /*text*/) {}  // from 0, as the bar counts
  virtual void resetZoom() {}  // "1 : 1": blue "Powiększ", panel 6 "1 : 1"
  // UpDownPrz and LabelPrz beside the sketch.
  virtual void setSectionBrowser(bool /*visible*/, std::string_view /*label*/) {}
  virtual void markDataButtons() {}
  virtual void showPrompt(std::string_view /*text*/) {}  // empty clears
  // The fragment dialogs, modal at DialogPosition; true on "OK" ("Pokaż").
  virtual bool chooseCoordinateBox(CoordinateBoxChoice& /*choice*/) { return false; }
  virtual bool chooseFragmentItems(FragmentListChoice& /*choice*/) { return false; }
};

}  // namespace tarvo
