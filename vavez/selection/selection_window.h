#pragma once
// What the selection tools, the fragments, the groups and the show commands
// need of the main window: its menu checks, cursor, "Zakończ", prompter and
// redraw. The commands and their tests run without widgets; the main window
// implements this, a test records the calls. Every operation has an inert
// default so a command family adds the few it needs without touching the
// others' implementers.

#include <optional>
#include <string>
#include <string_view>

#include "common/core/fragment_choices.h"
#include "common/picture/view_state.h"

namespace tarvo {

class GroupManager;
struct FragmentChoice;

enum class SelectionCursor { Arrow, Cross, Wait };

// What the one-value dialog shows and which keys its edit takes.
struct OneValueRequest {
  std::string caption;
  std::string label;
  std::string text;            // the edit, with its unit
  bool signedValue = false;    // a minus sign is accepted
  bool massUnit = false;       // Enter appends " kg" before "OK"
};

// How a show command opens the list window: its caption, whether "M" is
// hidden, shown or left as the window makes it, and whether "Numer" is
// hidden (else it is set from the header's "Numer" byte).
struct ListWindowRequest {
  enum class FormatButton { Unchanged, Hidden, Shown };
  std::string caption;
  FormatButton formatButton = FormatButton::Unchanged;
  bool numberHidden = false;
};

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

  // Groups and the fragments by axes, levels and groups.
  // The group manager, modal until the manager's logic closes it.
  virtual void showGroupManager(GroupManager& /*manager*/) {}
  // The one-line text dialog under `caption`; true on "OK" with `text` edited.
  virtual bool editOneLineText(std::string_view /*caption*/, std::string& /*text*/) { return false; }
  // The axes-and-levels or groups check-list; true on "OK" (or "Następna"),
  // with the checks and the keep/remove choice read back into `choice`.
  virtual bool chooseFragmentItems(FragmentChoice& /*choice*/) { return false; }
  virtual void drawElementPickMarks() {}
  // The one-value dialog at the dialog position (stored back when it
  // closes): the edit's text after "OK", nothing after "Anuluj".
  virtual std::optional<std::string> askOneValue(const OneValueRequest& /*request*/) { return std::nullopt; }
  virtual bool decimalPointChosen() const { return false; }  // "Kropka": '.' in numbers shown
  virtual void checkCoordinateReadoutItem() {}               // "Pokaż wsp."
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
  // The list window: "Rysuj" disabled while it is open, the prompter's "?"
  // topic, and the main caption that a new job title changes.
  virtual void setDrawButtonEnabled(bool /*enabled*/) {}
  virtual void showPrompterHelp(std::string_view /*topic*/) {}
  virtual std::string mainCaption() const { return {}; }
  virtual void setMainCaption(const std::string& /*caption*/) {}
  // The show commands: pick marks and read-outs drawn over the present
  // picture.
  virtual void drawNodePickMarks() {}
  virtual void drawCoordinateReadouts() {}
  virtual void drawDimensionLines() {}
  // The cross-hair and the dragged dimension line follow the cursor.
  virtual void updateSketchMarks() {}
  virtual void openDimensionPopup(ScreenPoint /*at*/) {}  // PopupMenuWymiar
  virtual bool menuItemChecked(std::string_view /*name*/) const { return false; }
  virtual void hideListPanel() {}  // the in-place list panel Panel1
  // The input-data list window over PickedItems and the list flag set,
  // modal; freed when it closes.
  virtual void openListWindow(const ListWindowRequest& /*request*/) {}
  // Drawn over the present picture for the lists.
  virtual void drawSupportIcons() {}
  virtual void drawBarLabels() {}
  virtual void drawDependentNodeNumbers() {}
  // The scheme stepper UpDownNrObc made visible for a scheme review.
  virtual void showSchemeStepper(bool /*enabled*/) {}
};

}  // namespace tarvo
