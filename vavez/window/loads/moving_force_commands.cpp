/*
 * Fills the service slots for moving and field forces with commands that work on the current
 * scheme's lists. A call builds a short-lived Commands on the window of that moment, while the
 * force template outlives the calls and is shared by them. Editing, deleting and listing take two
 * steps: a start command arms a window pick with a pending flag, and the matching picked command
 * later takes the forces inside PickRect and collapses that rectangle. Commands reach the lists
 * through moving() and field(), which fill them before use.
 */
#include "vavez/window/loads/moving_force_commands.h"

#include <QAction>
#include <memory>

#include "jobfiles/bound_files.h"
#include "vavez/loads/moving_forces.h"
#include "vavez/window/load_dialog_context.h"
#include "vavez/window/main_window.h"
#include "vavez/window/loads/moving_force_dialog.h"
#include "vavez/window/list_window_open.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

constexpr const char* kPrompt = "Wybierz siły";

// What every command here works on.
struct Commands {
  EditorState& s;
  TFormDane& w;
  const Settings& settings;
  UserInterface& ui;
  // The force "Siła ruchoma" opens with: the last one entered or edited,
  // Fz downwards; all zero until then.
  TMovingForceRec& MovingForceTemplate;

  // The scheme's lists, read from their files unless they hold edits. A
  // damaged file leaves its list empty, as the drawing takes it.
  std::vector<TMovingForceRec>& moving() {
    (void)fillSchemeList(s.store.job, files::kSRU, s.data.CurrentScheme, s.scheme.SchemeMovingForces);
    // The reference is to the scheme's own list, so what a command changes through it is changed
    // in the editor state.
    return s.scheme.SchemeMovingForces;
  }
  std::vector<TMovingForceRec>& field() {
    (void)fillSchemeList(s.store.job, files::kSPR, s.data.CurrentScheme, s.scheme.SchemeFieldForces);
    return s.scheme.SchemeFieldForces;
  }

  void toolbarOff() {
    if (s.loadServices.SetLoadsToolbarState) s.loadServices.SetLoadsToolbarState(0);
  }

  // "Siła ruchoma" showing `shown`; after "OK" the template holds the force
  // entered, with the current scheme.
  bool askForce(const TMovingForceRec& shown) {
    const MainWindowOps main(w, settings);
    MovingForceDialogRequest request{s.store.header.kind(), s.store.header.planeInXZ != 0, shown};
    TFormNowaSilaR form(loadDialogContext(w, settings, main.prompterShown()), request,
                        loadDialogFormat(w, main.decimalPointChosen()));
    // Leaving the dialog without OK returns before the template is assigned, so askForce itself
    // changes nothing then.
    if (form.showModalAt(w.dialogPlace) != ModalResult::OK) return false;
    MovingForceTemplate = form.force(s.data.CurrentScheme);
    return true;
  }

  void ShowMovingForcesMenu() {
    // Browsing schemes changes nothing; field forces cannot be edited.
    const bool editing = !s.scheme.BrowseMode;
    const bool moving = !this->moving().empty();
    const auto show = [this](const char* item, bool visible) {
      // An item the window does not have is passed over.
      if (QAction* a = w.menuItemNamed(item)) a->setVisible(visible);
    };
    show("DodajRuch", editing);
    // Editing needs at least one moving force, while deleting stays on offer with an empty list.
    show("EdytujRuch", editing && moving);
    show("UsunRuch", editing);
  }

  void AddMovingForce() {
    s.store.header.modelChanged = 1;
    s.scheme.SchemeChanged = true;
    w.EnableMainButtons(false, false);
    std::vector<TMovingForceRec>& list = moving();
    const bool ok = askForce(MovingForceTemplate);
    if (ok) {
      const ForcePlacing placed = addMovingForce(s.store, list, MovingForceTemplate, ui);
      // The scheme record is marked as having moving forces when the force really went into the
      // list, as a new one or in place of another. With another result the record stays as it was.
      if (placed == ForcePlacing::Appended || placed == ForcePlacing::Replaced)
        s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::MovingForces, true);
    }
    w.EnableMainButtons(true, true);
    if (ok) w.RedrawModel();
  }

  // The pick receives the address of the flag, so the flag must outlive this call; callers pass
  // members of the state's flags, not locals.
  void startWindowPick(bool& flag, PickPurpose purpose) {
    w.startPick({&flag, PickTarget::Forces, purpose, SelectionTool::Window, kPrompt});
  }

  // `remove`: "Usuń wybrane", else "Edytuj siłę..".
  void StartDeleteMovingForces(bool remove) {
    w.EnableMainButtons(false, false);
    startWindowPick(remove ? s.flags.DeleteMovingForcesPending : s.flags.EditMovingForcePending, PickPurpose::Edit);
  }
  // Field forces are only deleted: no command edits them.
  void StartDeleteFieldForces(bool remove) {
    if (!remove) return;
    w.EnableMainButtons(false, false);
    startWindowPick(s.flags.DeleteFieldForcesPending, PickPurpose::Edit);
  }
  void StartListMovingForces() {
    // Moving forces come first: the field forces are listed when the scheme has no moving force at
    // all. The choice is made here, at the start, and the flag carries it to the end of the pick.
    bool& flag = moving().empty() ? s.flags.FieldForceListPending : s.flags.MovingForceListPending;
    toolbarOff();
    w.EnableMainButtons(false, true);
    startWindowPick(flag, PickPurpose::List);
  }

  void EditPickedMovingForce() {
    w.EnableMainButtons(false, false);
    toolbarOff();
    std::vector<TMovingForceRec>& list = moving();
    const std::vector<std::size_t> inside = forcesInWindow(s, list, WindowBorder::Outside);
    // Equal left and right edges mean that there is no window, which is how listPicked reads them.
    // The forces must be collected before this line.
    s.view.PickRect.left = s.view.PickRect.right;
    if (inside.empty()) return;
    s.scheme.SchemeChanged = true;
    // With several forces in the window just the first one found is edited, so indices 2 and 5
    // lead to force 2.
    const std::size_t picked = inside.front();
    // The list keeps Fz with the sign opposite to the dialog's, so a stored -10 is shown as 10.
    // The template takes the picked force before the dialog opens and keeps it even after a
    // cancel.
    MovingForceTemplate = withVerticalFlipped(list[picked]);
    if (!askForce(MovingForceTemplate)) return;
    if (replaceMovingForce(s.store, list[picked], MovingForceTemplate, ui) == ForcePlacing::Replaced)
      w.RedrawModel();
  }

  void deletePicked(std::vector<TMovingForceRec>& list) {
    (void)deleteForcesInWindow(s, list);
    // Collapsed after the deletion, which still needs the window's edges.
    s.view.PickRect.left = s.view.PickRect.right;
    w.RedrawModel();
  }

  void listPicked(std::vector<TMovingForceRec>& list, bool& flag, const char* caption) {
    s.pick.CurrentPrompt.clear();
    s.pick.PickedItems.clear();
    ScreenRect& r = s.view.PickRect;
    if (r.left != r.right) {
      // The list window gets force numbers counted from 1, so index 0 becomes 1. Without a window
      // PickedItems stays empty, having been cleared above.
      for (std::size_t i : forcesInWindow(s, list, WindowBorder::Inside))
        s.pick.PickedItems.push_back(static_cast<std::int32_t>(i + 1));
      r.left = r.right;
    }
    w.RedrawModel();
    openList(caption);
    // The flag is still set while the list is opened, and is cleared before the pick is ended.
    flag = false;
    w.ZakonczWyborClick();
  }

  void openList(const char* caption) {
    openListWindowOver(w, settings, ui, {caption, ListWindowRequest::FormatButton::Unchanged, true});
  }
};

}  // namespace

void registerMovingForceServices(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                                 UserInterface& ui) {
  // One template serves all the slots and lives as long as one of them does. Its scheme number
  // starts at 0, which makes the first dialog show its default values.
  const auto forceTemplate = std::make_shared<TMovingForceRec>();
  // Turns a routine into a slot. The inner function takes whatever arguments the slot has, none or
  // a mode number, and asks for the window at the call, doing nothing when there is none. State,
  // settings and ui are held by reference, so they must outlive the slots.
  const auto run = [&state, window, &settings, &ui, forceTemplate](auto routine) {
    return [&state, window, &settings, &ui, forceTemplate, routine](auto... mode) {
      TFormDane* w = window();
      if (!w) return;
      Commands c{state, *w, settings, ui, *forceTemplate};
      routine(c, mode...);
    };
  };
  LoadServices& l = state.loadServices;
  l.ShowMovingForcesMenu = run([](Commands& c) { c.ShowMovingForcesMenu(); });
  l.AddMovingForce = run([](Commands& c) { c.AddMovingForce(); });
  // Mode 1 starts a deletion; another number starts the edit of a force.
  l.StartDeleteMovingForces = run([](Commands& c, int mode) { c.StartDeleteMovingForces(mode == 1); });
  l.StartDeleteFieldForces = run([](Commands& c, int mode) { c.StartDeleteFieldForces(mode == 1); });
  l.StartListMovingForces = run([](Commands& c) { c.StartListMovingForces(); });
  l.EditPickedMovingForce = run([](Commands& c) { c.EditPickedMovingForce(); });
  l.DeletePickedMovingForces = run([](Commands& c) { c.deletePicked(c.moving()); });
  l.DeletePickedFieldForces = run([](Commands& c) { c.deletePicked(c.field()); });
  l.ListPickedMovingForces =
      run([](Commands& c) { c.listPicked(c.moving(), c.s.flags.MovingForceListPending, "Siły ruchome"); });
  l.ListPickedFieldForces =
      run([](Commands& c) { c.listPicked(c.field(), c.s.flags.FieldForceListPending, "Siły z pliku"); });
}

}  // namespace tarvo
