/*
 * Opens the dialogs that make a moving-load set or extend a stored one, and then arms the pick of
 * its track in the window; other commands just list a set's definition. Start commands prepare the
 * load state and disable the main buttons, and an accepted dialog leads to armTrackPick.
 * CurrentMovingLoad is the working record they share, and TrackOnlyMode and ExistingUserSet tell a
 * stored set from a new one. A dialog left without OK clears TrackOnlyMode and enables the buttons
 * again.
 */
#include "vavez/window/loads/moving_load_commands.h"

#include <QAction>
#include <QFileDialog>

#include "platform/core/file_system.h"
#include "platform/widgets/file_dialog.h"
#include "vavez/lists/list_reading.h"
#include "vavez/loads/moving_sets.h"
#include "vavez/loads/vehicle_loads.h"
#include "vavez/state/pick_dispatcher.h"
#include "vavez/window/drawing/moving_loads.h"
#include "vavez/window/load_dialog_context.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"
#include "vavez/window/lists/t_form_listy.h"
#include "vavez/window/loads/user_set_dialog.h"
#include "vavez/window/loads/vehicle_dialogs.h"

namespace tarvo {

namespace {

constexpr const char* kFilter = "Opis sił ruchomych (*.DRU)";

// A name given without a suffix gets ".DRU".
std::optional<std::filesystem::path> withSuffix(const QString& chosen) {
  // An empty choice counts as no choice. Otherwise "most" becomes "most.DRU", while "most.txt"
  // keeps its own suffix.
  if (chosen.isEmpty()) return std::nullopt;
  std::filesystem::path path = chosen.toStdString();
  if (!path.has_extension()) path += ".DRU";
  return path;
}

}  // namespace

// The two file choices are callables that return a path, or nothing after a cancel. The save and
// read hooks of openUserSetDialog reach them through `dialogs`, so a replacement must keep that
// meaning of an empty result.
MovingLoadFileDialogs defaultMovingLoadFileDialogs() {
  MovingLoadFileDialogs d;
  d.chooseSaveFile = [](QWidget* owner) {
    QFileDialog dialog(owner, QString::fromUtf8("Zapis opisu sił ruchomych"), QString(), QString::fromUtf8(kFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("DRU");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The question of an existing name is the command's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? withSuffix(dialog.selectedFiles().front())
               : std::nullopt;
  };
  d.chooseOpenFile = [](QWidget* owner) {
    OpenFileRequest request;
    request.title = QString::fromUtf8("Czytanie opisu sił ruchomych");
    request.filter = QString::fromUtf8(kFilter);
    request.owner = owner;
    return pickFileToOpen(request);
  };
  return d;
}

// What is kept is the function that gives the window, so the commands ask for the window anew when
// they run.
MovingLoadCommands::MovingLoadCommands(std::function<TFormDane*()> window, const Settings& settings,
                                       UserInterface& ui)
    : window_(std::move(window)), settings_(settings), ui_(ui) {}

double MovingLoadCommands::tolerance() const {
  const EditorState& s = window_()->state;
  const double stored = s.loads.CurrentMovingLoad.pickTolerance;
  // The current set's own tolerance counts when it is above 0; a stored 0 falls back on the model
  // header's.
  return stored > 0 ? stored : s.store.header.pickTolerance;
}

MovingLoadCommands::DialogSetup MovingLoadCommands::dialogSetup(TFormDane& w) const {
  const MainWindowOps main(w, settings_);
  // Callers unpack this by position as format and context, so the order of the two members
  // matters.
  return {loadDialogFormat(w, main.decimalPointChosen()), loadDialogContext(w, settings_, main.prompterShown())};
}

void MovingLoadCommands::StartUserMovingLoad() {
  TFormDane& w = *window_();
  // Both flags must be set before the dialog opens: the request copies TrackOnlyMode, and the OK
  // hook reads ExistingUserSet to tell a new set from an extended one.
  w.state.loads.ExistingUserSet = false;
  w.state.loads.TrackOnlyMode = false;
  w.EnableMainButtons(false, false);
  openUserSetDialog(std::nullopt);
}

void MovingLoadCommands::StartUserSetTrack(const std::string& caption) {
  TFormDane& w = *window_();
  EditorState& s = w.state;
  // The set is found by the number in the caption of the menu item; a caption without one does
  // nothing.
  const std::optional<std::size_t> n = setNumberOfCaption(caption);
  if (!n) return;
  auto set = readMovingLoadSet(s.store.job, *n);
  // A set that cannot be read ends the command before flags, buttons or the current set are
  // touched, so there is nothing to put back.
  if (!set) {
    showError(ui_, set.message());
    return;
  }
  // The set must be current before the stored tracks are shown, because that call redraws the
  // model at once.
  s.loads.CurrentMovingLoad = *set;
  showStoredTracks();
  w.EnableMainButtons(false, false);
  s.loads.TrackOnlyMode = true;
  s.loads.ExistingUserSet = true;
  openUserSetDialog(*set);
}

void MovingLoadCommands::ShowUserSetDefinition(const std::string& caption) {
  const std::optional<std::size_t> n = setNumberOfCaption(caption);
  if (!n) return;
  auto set = readMovingLoadSet(window_()->state.store.job, *n);
  if (!set) {
    showError(ui_, set.message());
    return;
  }
  listSet(*set);
}

void MovingLoadCommands::ShowMovingLoadDefinition() {
  auto sets = readMovingLoadSets(window_()->state.store.job);
  if (!sets) {
    showError(ui_, sets.message());
    return;
  }
  // No <job>.DRU yet (its track pick was left): nothing to list.
  if (!sets->empty()) listSet(sets->front());
}

void MovingLoadCommands::listSet(const TMovingLoadRec& set) {
  TFormDane& w = *window_();
  EditorState& s = w.state;
  // Listing also makes the set the current one, and it stays so after the list is closed.
  s.loads.CurrentMovingLoad = set;
  // The tables are read before the buttons are disabled and the flag is set, so the early return
  // has nothing to undo.
  if (Status st = readListTables(s); !st) {
    showError(ui_, st.message());
    return;
  }
  // The flag tells that the list is of a moving-load definition. It is set just around the
  // ShowListWindow call, so that later lists are not taken for one.
  s.listFlags.MovingLoadDefinitionPending = true;
  w.EnableMainButtons(false, false);
  MainWindowOps main(w, settings_);
  ListWindowContext context{s, main, ui_, settings_, &w, s.ProgramFolder};
  ListWindowOptions options;
  options.caption = QString::fromUtf8("Definicja sił ruchomych");
  options.hideNumberCheck = true;
  options.place = &w.dialogPlace;
  (void)ShowListWindow(context, options);
  w.EnableMainButtons(true, true);
  s.listFlags.MovingLoadDefinitionPending = false;
}

void MovingLoadCommands::StartRoadVehicleLoad() {
  // No stored set is passed, so the dialog opens for a new one.
  window_()->EnableMainButtons(false, false);
  openVehicleDialog(Vehicle::Road, std::nullopt);
}

void MovingLoadCommands::StartRailVehicleLoad() {
  window_()->EnableMainButtons(false, false);
  openVehicleDialog(Vehicle::Rail, std::nullopt);
}

void MovingLoadCommands::StartVehicleTrack() {
  TFormDane& w = *window_();
  EditorState& s = w.state;
  auto sets = readMovingLoadSets(s.store.job);
  if (!sets) {
    showError(ui_, sets.message());
    return;
  }
  std::optional<TMovingLoadRec> stored;
  if (sets->empty()) {
    // The state went on without its file: a new set is made.
    s.store.header.movingLoadKind = 0;
  } else {
    stored = sets->front();
    s.loads.CurrentMovingLoad = *stored;
    showStoredTracks();
  }
  w.EnableMainButtons(false, false);
  // Without a stored set there is nothing to add a track to, so the mode stays off and the dialog
  // defines a whole set.
  s.loads.TrackOnlyMode = stored.has_value();
  // A missing set, or one of another kind than rail, leads to the road dialog.
  const bool rail = stored && stored->kind == static_cast<std::uint8_t>(MovingLoadKind::Rail);
  openVehicleDialog(rail ? Vehicle::Rail : Vehicle::Road, stored);
}

void MovingLoadCommands::showStoredTracks() {
  TFormDane& w = *window_();
  // The check mark and the display setting are two records of the same choice and are changed
  // together, both before the redraw. The menu item may be missing.
  if (QAction* item = w.menuItem(MenuItem::PokazTory)) item->setChecked(true);
  w.state.display.PokazTory = true;
  w.RedrawModel();
}

void MovingLoadCommands::openUserSetDialog(const std::optional<TMovingLoadRec>& stored) {
  TFormDane& w = *window_();
  EditorState& s = w.state;
  // Read before the dialog opens, because both the OK and the save hook need the number. The
  // caller has already disabled the main buttons, so this error path must enable them again.
  auto last = lastSetNumber(s.store.job);
  if (!last) {
    showError(ui_, last.message());
    s.loads.TrackOnlyMode = false;
    w.EnableMainButtons(true, true);
    return;
  }
  // Taken before the dialog, whose OK step may change the header's value; armTrackPick stores it
  // as the state from before the pick.
  const std::uint8_t before = s.store.header.movingLoadKind;
  const auto [format, context] = dialogSetup(w);
  UserSetDialogRequest request;
  request.kind = s.store.header.kind();
  request.tolerance = tolerance();
  request.stored = stored;
  request.trackOnly = s.loads.TrackOnlyMode;
  UserSetDialogHooks hooks;
  // The hook works on copies and writes both back together, when userSetOk refuses nothing. A
  // refusal goes back to the dialog and leaves the set and the header as they were. The last set
  // number is captured by value, the state by reference.
  hooks.ok = [&s, last = *last](const UserSetValues& values, const TrackChoice& track) {
    TMovingLoadRec set = s.loads.CurrentMovingLoad;
    std::uint8_t state = s.store.header.movingLoadKind;
    const SetRefusal refusal = userSetOk(set, state, s.loads.ExistingUserSet, values, track, last);
    if (refusal == SetRefusal::None) {
      s.loads.CurrentMovingLoad = set;
      s.store.header.movingLoadKind = state;
    }
    return refusal;
  };
  // The file gets a copy: the set being made or extended stays as it is.
  hooks.save = [this, &w, last = *last](const UserSetValues& values) {
    const std::optional<std::filesystem::path> path = dialogs.chooseSaveFile(&w);
    if (!path) return;
    // The question is asked just for a file that exists already, and an answer of no leaves that
    // file untouched.
    if (fileSystem().isFile(*path) && !askQuestion(ui_, "Taki opis już istnieje", "Zapisać?")) return;
    if (Status st = writeUserSetFile(*path, buildUserSet(values, last)); !st) showError(ui_, st.message());
  };
  hooks.read = [this, &w]() -> std::optional<TMovingLoadRec> {
    const std::optional<std::filesystem::path> path = dialogs.chooseOpenFile(&w);
    if (!path) return std::nullopt;
    auto set = readUserSetFile(*path);
    if (!set) {
      showError(ui_, set.message());
      return std::nullopt;
    }
    // Whatever kind the file holds, a set read here counts as user defined.
    set->kind = static_cast<std::uint8_t>(MovingLoadKind::UserDefined);
    return *set;
  };
  TFormRuchDow form(context, request, s.loads.UserForceList, std::move(hooks), format, ui_);
  if (form.showModalAt(w.dialogPlace) != ModalResult::OK) {
    // The mode must not outlast the dialog, or the next one could be taken for an extension of a
    // stored set.
    s.loads.TrackOnlyMode = false;
    w.EnableMainButtons(true, true);
    return;
  }
  // The forces entered are dropped after an accepted dialog; leaving it in another way returns
  // earlier and does not clear them.
  s.loads.UserForceList.clear();
  armTrackPick(before, true);
}

void MovingLoadCommands::openVehicleDialog(Vehicle vehicle, const std::optional<TMovingLoadRec>& stored) {
  TFormDane& w = *window_();
  EditorState& s = w.state;
  const std::uint8_t before = s.store.header.movingLoadKind;
  const auto [format, context] = dialogSetup(w);
  VehicleDialogRequest request;
  request.kind = s.store.header.kind();
  request.tolerance = tolerance();
  request.stored = stored;
  // Each step works on copies and keeps them only when it succeeds.
  const auto step = [&s](auto ok) {
    TMovingLoadRec set = s.loads.CurrentMovingLoad;
    std::uint8_t state = s.store.header.movingLoadKind;
    const SetRefusal refusal = ok(set, state);
    if (refusal == SetRefusal::None) {
      s.loads.CurrentMovingLoad = set;
      s.store.header.movingLoadKind = state;
    }
    return refusal;
  };
  const ModelKind kind = request.kind;
  // Declared outside the branches because the two forms are of different types and each lives just
  // inside its own branch.
  ModalResult result;
  if (vehicle == Vehicle::Road) {
    TFormDrogowe form(context, request, format, ui_, [&](const RoadValues& v, const TrackChoice& t) {
      return step([&](TMovingLoadRec& set, std::uint8_t& state) { return roadVehicleOk(set, state, v, t, kind); });
    });
    result = form.showModalAt(w.dialogPlace);
  } else {
    TFormKolej form(context, request, format, ui_, [&](const RailValues& v, const TrackChoice& t) {
      return step([&](TMovingLoadRec& set, std::uint8_t& state) { return railVehicleOk(set, state, v, t, kind); });
    });
    result = form.showModalAt(w.dialogPlace);
  }
  if (result != ModalResult::OK) {
    s.loads.TrackOnlyMode = false;
    w.EnableMainButtons(true, true);
    return;
  }
  // A new rail set starts its pick without tracks drawn over the model. A road set has them drawn
  // in any case, and a rail set when it was stored before.
  armTrackPick(before, vehicle == Vehicle::Road || stored.has_value());
}

void MovingLoadCommands::armTrackPick(std::uint8_t stateBefore, bool drawStoredTracks) {
  TFormDane& w = *window_();
  EditorState& s = w.state;
  s.loads.MovingLoadStateBeforePick = stateBefore;
  const TMovingLoadRec& set = s.loads.CurrentMovingLoad;
  // The last track decides the tool: with 2 tracks entry 1 is looked at, and a value of 1 there
  // means a straight one, picked as a segment; another value means an arc. A set without tracks
  // starts with a segment, and testing the count first keeps the index from going below 0.
  const bool straight = set.trackCount == 0 || set.straightTracks[set.trackCount - 1] == 1;
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
  // The pick keeps a pointer to the pending flag, which therefore has to be the one in the editor
  // state.
  w.startPick({&s.flags.MovingLoadTrackPending, PickTarget::Nodes, PickPurpose::Edit,
               straight ? SelectionTool::Segment : SelectionTool::Arc, "Wybierz tor jazdy"});
  MainWindowOps main(w, settings_);
  main.drawNodePickMarks();
  main.showPrompt("Wybierz tor jazdy");
  // Drawn last, over the model and the node marks.
  if (drawStoredTracks) w.drawOver(DrawTracks);
}

// The slots share ownership of the commands object, so it lives until the last of them is replaced
// or destroyed.
void registerMovingLoadServices(EditorState& state, std::shared_ptr<MovingLoadCommands> commands) {
  LoadServices& l = state.loadServices;
  l.StartUserMovingLoad = [commands] { commands->StartUserMovingLoad(); };
  l.StartUserSetTrack = [commands](const std::string& caption) { commands->StartUserSetTrack(caption); };
  l.ShowUserSetDefinition = [commands](const std::string& caption) { commands->ShowUserSetDefinition(caption); };
  l.ShowMovingLoadDefinition = [commands] { commands->ShowMovingLoadDefinition(); };
  l.StartRoadVehicleLoad = [commands] { commands->StartRoadVehicleLoad(); };
  l.StartRailVehicleLoad = [commands] { commands->StartRailVehicleLoad(); };
  l.StartVehicleTrack = [commands] { commands->StartVehicleTrack(); };
}

}  // namespace tarvo
