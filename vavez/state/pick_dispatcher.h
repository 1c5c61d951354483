#pragma once
// The second half of every command that picks: PickFinished hands a complete
// pick step to the routine of the pending command, walking three ordered
// tables (read-outs, actions, lists; one row per flag with its routine and
// how the command ends), and ZakonczWybor ("Zakończ") completes the command,
// saves changed geometry and clears every flag, list, prompt and tool. Both
// work on the editor's state; what they change in the window goes through
// PickWindow, so they run without widgets.

#include <functional>
#include <string_view>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// How a command ends: "Zakończ" by the user, its own routine, or the
// dispatcher after its step.
enum class Ending { User, Self, Dispatcher };
enum class StepEnd { Continue, Return };
class PickWindow;

struct DispatchRow {
  const char* id;  // "R2", "A43", "L7"
  bool (*isOn)(const EditorState&);
  // Calls the row's slot; Return skips the rest of the dispatch.
  std::function<StepEnd(EditorState&, PickWindow&)> apply;
  Ending ending;
};

struct DispatchTables {
  std::vector<DispatchRow> readouts;  // R1..R21
  std::vector<DispatchRow> actions;   // A0..A88
  std::vector<DispatchRow> lists;     // L1..L15
};
const DispatchTables& dispatchTables();

// What the dispatcher and "Zakończ" change in the window.
class PickWindow {
 public:
  virtual ~PickWindow() = default;
  virtual void setDefaultCursor() = 0;
  // The keep/remove popup of a fragment pick at the cursor.
  virtual void openFragmentPopup() = 0;
  virtual void zoomToRectangle() = 0;
  virtual void redraw() = 0;
  virtual void markDataButtons() = 0;
  virtual void enableMainButtons(bool enabled) = 0;
  virtual void showPrompterTopic(std::string_view topic) = 0;
  // Hides "Zakończ" in the menu and the pick items, names the window tool
  // "Wybór oknem", unchecks "Ikony węzłów".
  virtual void resetPickMenu() = 0;
  // Extents (when asked), projection and centring of the shown model.
  virtual void projectAndCentre(bool computeExtents) = 0;
  virtual void showPickListPanel() = 0;
  // Unchecks "Siatka", enables "Powiększ" and "M".
  virtual void resetViewControls() = 0;
  virtual void hideSectionPanel() = 0;
  virtual bool loadsPanelShown() const = 0;
  virtual void enableSchemeUpDown() = 0;
  virtual void hideFinishButton() = 0;
  // A pick starts: the tool checked, "Zakończ" shown, the prompt drawn.
  virtual void startPickControls(SelectionTool tool) = 0;
  // Unchecks "Pokaż przekrój.." once a section read-out has ended; inert
  // by default, for windows without the item.
  virtual void uncheckShowSection() {}
};

// Where the selection tools search: the dragged rectangle, or for a click
// (a rectangle without width and height) the square of ± ClickTolerance.
ScreenRect pickSearchArea(const EditorState& s);
// The selection slot on that area; 0 while the slot is empty.
std::int32_t pickInWindow(EditorState& s, int mode);

// A pick step is complete.
void PickFinished(EditorState& s, PickWindow& w, UserInterface& ui);
// "Zakończ". A failed write of changed geometry is shown with its file and
// leaves GeometryChanged on, so the next "Zakończ" or "Zamknij" writes again.
void ZakonczWybor(EditorState& s, PickWindow& w, UserInterface& ui);

// What a start routine asks of the pick.
// Forces are found by their own points, so neither nodes nor bars are marked.
enum class PickTarget { Nodes, Elements, Forces };
enum class PickPurpose { Edit, Readout, List };
struct PickStart {
  bool* flag = nullptr;  // the command's pending-action flag
  PickTarget target = PickTarget::Nodes;
  PickPurpose purpose = PickPurpose::Edit;
  SelectionTool tool = SelectionTool::Window;
  std::string prompt;
};

// The one routine every start routine calls: sets the flag, the pick, the
// tool, the prompt and the mode, and starts every step of the pick from a
// clean state, so the dispatcher finds what it relies on.
void StartPick(EditorState& s, PickWindow& w, const PickStart& start);
// StartPick's part in the state alone, for starts whose window steps
// differ (the list picks show their own controls and pick marks).
void beginPick(EditorState& s, const PickStart& start);

}  // namespace tarvo
