// The "Podłoże" commands.

#include "vavez/properties/subsoil.h"

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "jobfiles/record_tables.h"
#include "jobfiles/structure_flush.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "platform/core/settings_values.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/subsoil_lists.h"
#include "vavez/state/bars_on_screen.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

// These are values of the header's subsoilKind. 0 means no subsoil is described, and DeleteSubsoil
// goes back to it.
constexpr std::uint8_t kWinkler = 3;
constexpr std::uint8_t kHomogeneous = 2;
constexpr const char* kListCaption = "Podłoża";

// The decimal sign comes from the user's settings and minimumNumber from the job header, so
// prompts and captions must take a fresh format whenever either may have changed.
NumberFormat formatOf(const BoundaryContext& c) {
  NumberFormat f;
  f.decimalPoint = readSettingBool(c.settings, setup_key::kClose, "Kropka", false);
  f.minimumNumber = c.state.store.header.minimumNumber;
  return f;
}

bool exists(const BoundaryContext& c, std::string_view extension) { return c.state.store.job.exists(extension); }

// The topic is changed only while the prompter is already on screen; a hidden one is not opened.
void prompterTopic(BoundaryContext& c, std::string_view topic) {
  if (c.window.prompterShown()) c.window.showPrompterTopic(topic);
}

// The types of .TGR; none when it is missing.
Result<std::vector<TSubsoilTypeRec>> filedTypes(const BoundaryContext& c) {
  // A missing file is an ordinary empty list, so an error status from here means that the file
  // exists but could not be read.
  if (!exists(c, files::kTGR.extension())) return std::vector<TSubsoilTypeRec>{};
  return c.state.store.job.readAll(files::kTGR);
}

// The entries in memory, loaded first when they are not.
std::vector<TSubsoilElementRec>& loadedElements(BoundaryContext& c) {
  // The result refers into the optional held by the state. It is an empty list when loading
  // produced none, so callers can add to it at once. The reference must not be kept across
  // SaveSubsoilElements or a reset of the list.
  LoadedList<TSubsoilElementRec>& list = c.state.boundary.SubsoilElements;
  if (!list) LoadSubsoilLists(c);
  if (!list) list.emplace();
  return *list;
}

// The selection tool, when one is installed, is applied first because it may still have to put its
// result into PickedItems. The result is a copy, so callers keep their picks while later steps
// change the state's list.
std::vector<std::int32_t> pickedItems(BoundaryContext& c) {
  EditorState& s = c.state;
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  return s.pick.PickedItems;
}

// The four flag tables are set together, so the visibility of nodes and bars is passed back as it
// is and only what can be picked changes.
void setPickable(ModelStore& store, std::vector<std::uint8_t> nodes, std::vector<std::uint8_t> bars) {
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodes), std::move(bars)});
}

void drawSubsoil(BoundaryContext& c) {
  if (!c.state.boundary.SubsoilElements) LoadSubsoilLists(c);
  c.window.redraw();
}

// The pick of elements for the assignment or the deletion.
void startElementPick(BoundaryContext& c, bool* flag, const std::string& prompt, std::vector<std::uint8_t> bars) {
  EditorState& s = c.state;
  c.window.EnableMainButtons(false, false);
  c.window.SetPickMenuItems(true);
  c.window.startPick({flag, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window, prompt});
  setPickable(s.store, s.store.NodePickable(), std::move(bars));
  c.window.drawElementPickMarks();
}

// Type `number` read into CurrentSubsoilType: the records from the first
// up to the first of that number, the last read staying when none has it.
bool readTypeNumber(BoundaryContext& c, int number) {
  EditorState& s = c.state;
  s.data.CurrentSubsoilTypeNumber = static_cast<std::uint8_t>(std::clamp(number, 0, 255));
  auto types = filedTypes(c);
  if (!types) {
    showError(c.ui, types.status().message());
    return false;
  }
  for (const TSubsoilTypeRec& t : *types) {
    s.data.CurrentSubsoilType = t;
    if (t.typeNumber == number) break;
  }
  return true;
}

}  // namespace

// Element entries take precedence: the layered springs are read only when there is no .EGR. In
// that second case SubsoilElements stays unloaded. A read error is shown and leaves both lists as
// they were.
void LoadSubsoilLists(BoundaryContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  if (exists(c, files::kEGR.extension())) {
    auto filed = store.job.readAll(files::kEGR);
    if (!filed) return showError(c.ui, filed.status().message());
    std::vector<TSubsoilElementRec> kept =
        checkedSubsoilEntries(*filed, store.header.kind(), store.header.barCount, store.header.planeElementCount);
    // When the check drops every entry, the file goes too and the button loses its colour. The
    // list is still set below, empty, so it counts as loaded.
    if (kept.empty()) {
      if (Status st = store.job.remove(files::kEGR.extension()); !st) showError(c.ui, st.message());
      c.window.setSubsoilButtonPurple(false);
    }
    // The current type's own number takes part in the maximum: with current type 2 and entries on
    // types 1 and 3 the number becomes 3, with current type 5 it stays 5.
    int highest = s.data.CurrentSubsoilType.typeNumber;
    for (const TSubsoilElementRec& e : kept) highest = std::max<int>(highest, e.subsoilType);
    s.boundary.SubsoilElements = std::move(kept);
    s.data.CurrentSubsoilTypeNumber = static_cast<std::uint8_t>(highest);
    if (highest != 0) {
      auto types = filedTypes(c);
      if (types && !types->empty()) s.data.CurrentSubsoilType = types->front();
    }
    return;
  }
  if (exists(c, files::kWGR.extension())) {
    auto springs = store.job.readAll(files::kWGR);
    if (!springs) return showError(c.ui, springs.status().message());
    s.boundary.NodeSpringStiffness = layeredSubsoilStiffness(*springs, store.header.nodeCount);
  }
}

// What is offered depends on the files present, the subsoil kind and the read-only mark. Winkler
// subsoil can be defined only when the job has none yet or already has that kind, so two kinds are
// not mixed in one job.
void BuildSubsoilMenu(BoundaryContext& c) {
  EditorState& s = c.state;
  const TJobHeaderRec& h = s.store.header;
  BoundaryWindow& w = c.window;
  const bool readOnly = h.readOnly != 0;
  const bool elements = exists(c, files::kEGR.extension());
  const bool typesFiled = exists(c, files::kTGR.extension());
  const int kind = h.subsoilKind;
  const auto show = [&w](SubsoilItem item, bool visible) { w.setSubsoilItemVisible(item, visible); };
  show(SubsoilItem::PokazPodloze, elements || exists(c, files::kWGR.extension()));
  w.setSubsoilItemChecked(SubsoilItem::PokazPodloze, s.display.PodlozePokaz);
  show(SubsoilItem::Winklera, (kind == 0 || kind == kWinkler) && !readOnly);
  const bool pickTypes = typesFiled && kind != kHomogeneous;
  show(SubsoilItem::ZadajPodloze, pickTypes);
  show(SubsoilItem::UsunAllPodloze, elements);
  show(SubsoilItem::UsunWybPodloze, elements && kind != kHomogeneous);
  show(SubsoilItem::OdczytPodloza, elements || readOnly);
  show(SubsoilItem::ListaPodloza, elements);
  show(SubsoilItem::ListaMiejscPodloza, (elements && kind != kHomogeneous) || readOnly);

  std::vector<TSubsoilTypeRec> types;
  if (typesFiled) {
    // What cannot be read is not offered; the menu opens all the same.
    if (auto read = filedTypes(c)) types = std::move(*read);
  }
  bool unused = false;
  // The comparison uses the entries on disk, the same ones DeleteUnusedSubsoilTypes works from,
  // and not the list in memory. If the types could not be read, `types` is empty and only the
  // entries' own numbers count.
  if ((kind == 1 || kind == kWinkler) && elements)
    if (auto filed = s.store.job.readAll(files::kEGR)) unused = hasUnusedSubsoilTypes(*filed, types);
  show(SubsoilItem::UsunZbednePodloze, unused);

  if (pickTypes) {
    w.fillSubsoilTypeItems(subsoilTypeCaptions(types, kind, formatOf(c)));
    w.showPickList(kListCaption);
  }
  // Drawing also loads the subsoil lists when they are not in memory, so opening the menu can
  // report a damaged .EGR.
  drawSubsoil(c);
}

// The main buttons are disabled while the dialog is open and enabled again on cancel or a failed
// store. On success they stay disabled, because the pick of elements follows at once.
void DefineWinklerSubsoil(BoundaryContext& c) {
  EditorState& s = c.state;
  c.window.EnableMainButtons(false, false);
  WinklerRequest request;
  request.kind = s.store.header.kind();
  request.type = s.data.CurrentSubsoilType;
  request.minimumNumber = s.store.header.minimumNumber;
  const auto answer = c.window.EditWinklerSubsoil(request);
  if (!answer) return c.window.EnableMainButtons(true, true);
  s.data.CurrentSubsoilType = *answer;
  // The description is cut to 40 characters before StoreSubsoilType puts the type into a record.
  s.data.CurrentSubsoilType.description = cutToCharacters(answer->description, 40);
  if (!StoreSubsoilType(c)) return c.window.EnableMainButtons(true, true);
  StartSubsoilPick(c);
}

bool StoreSubsoilType(BoundaryContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  auto types = filedTypes(c);
  if (!types) {
    showError(c.ui, types.status().message());
    return false;
  }
  TSubsoilTypeRec& type = s.data.CurrentSubsoilType;
  // The description and the maximum element length are not compared. An answer that differs from a
  // stored type only in these gets that type's number, and the stored record keeps its old values.
  int number = findRecordNumber(*types, type, subsoilTypeMatches);
  // The header is changed in memory before it is staged, so each failure below must put this copy
  // back; otherwise the job would claim Winkler subsoil that was never written.
  const TJobHeaderRec before = store.header;
  store.header.subsoilKind = kWinkler;
  FileSetCommit set;
  if (number == 0) {
    // An element keeps its type number in one byte.
    if (types->size() >= static_cast<std::size_t>(kMaxSubsoilTypes)) {
      store.header = before;
      showWarning(c.ui, "Najwyżej 255 typów podłoża");
      return false;
    }
    // Numbers follow the position in the file: with two types stored, the new one is number 3 and
    // goes to the end.
    number = static_cast<int>(types->size()) + 1;
    type.typeNumber = static_cast<std::uint8_t>(number);
    types->push_back(type);
  }
  // The types and the header go into one commit, so the subsoil kind on disk cannot change without
  // the type that belongs to it.
  set.replace(store.job.path(files::kTGR.extension()), encodeRecords(*types));
  stageJobHeader(store, set);
  if (Status st = set.commit(); !st) {
    store.header = before;
    showError(c.ui, st.message());
    return false;
  }
  // A type equal to a stored one is that one, while the dialog's maximum
  // element length still governs this assignment's division.
  type.typeNumber = static_cast<std::uint8_t>(number);
  s.data.CurrentSubsoilTypeNumber = static_cast<std::uint8_t>(number);
  return true;
}

// CurrentSubsoilType must be set before this call, since the prompt quotes its bedding. Only bars
// on screen can be picked; the assignment itself happens later, in AssignSubsoilToPicked.
void StartSubsoilPick(BoundaryContext& c) {
  EditorState& s = c.state;
  std::string prompt = "Wybierz elementy";
  if (s.store.header.subsoilKind == kWinkler)
    prompt = "Wybierz elementy na podłożu Winklera C=" +
             FormatReal(RealMode::Fixed, 4, s.data.CurrentSubsoilType.bedding, 2, formatOf(c)) + "MPa/m";
  startElementPick(c, &s.flags.SubsoilPending, prompt, barsOnScreen(s));
}

void PickSubsoilTypeFromMenu(BoundaryContext& c, int number) {
  c.window.hidePickList();
  prompterTopic(c, "Podpory/Zadaj");
  if (readTypeNumber(c, number)) StartSubsoilPick(c);
}

void SelectSubsoilTypeFromList(BoundaryContext& c) {
  // List rows count from 0 and types from 1, so row 2 asks for type 3.
  if (readTypeNumber(c, c.window.pickListRow() + 1)) StartSubsoilPick(c);
}

void AssignSubsoilToPicked(BoundaryContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  const std::vector<std::int32_t> picked = pickedItems(c);
  if (picked.empty()) return;
  // The change mark must precede the save, because SaveSubsoilElements writes the header only when
  // the model is marked changed.
  store.setModelChanged();
  assignSubsoilType(loadedElements(c), picked, s.data.CurrentSubsoilTypeNumber);
  c.window.setSubsoilButtonPurple(true);
  // The entries are filed before the division below. Saving also unloads the list, so the drawing
  // at the end reads it again, with the entries of the divided bars.
  SaveSubsoilElements(c);

  // Bars longer than the type's element length are divided; the division
  // carries each bar's entry to its new parts. The minimal bar length is
  // lowered for it only.
  const double length = s.data.CurrentSubsoilType.maxElementLength;
  if (length > 0 && isBarModel(store.header.kind()) && s.geometryServices.DivideBars) {
    s.data.divisionSettings.EqualParts = true;
    s.data.MaxElementLength = length;
    const float minimal = store.header.minBarLength;
    // With a maximum element length of 1.5 the minimum is 0.5 during the division. The old value
    // is kept in `minimal` and put back straight afterwards.
    store.header.minBarLength = static_cast<float>(length / 3);
    // The division takes its bars from PickedItems, so the list copied at the start is put back
    // for it.
    s.pick.PickedItems = picked;
    s.geometryServices.DivideBars(true);
    store.header.minBarLength = minimal;
    // The division wrote the header with the lowered length.
    if (Status st = writeJobHeader(store.job.path("OGL"), store.header); !st) showError(c.ui, st.message());
  }
  s.display.PodlozePokaz = true;
  c.window.checkShowSubsoil();
  drawSubsoil(c);
}

// The flush decides what happens to the file: a list that was not loaded writes nothing and leaves
// the header alone, while a deleted file also takes the colour off the button.
void SaveSubsoilElements(BoundaryContext& c) {
  EditorState& s = c.state;
  auto flushed = flushSubsoilElements(s.store.job, s.boundary.SubsoilElements);
  if (!flushed) return showError(c.ui, flushed.status().message());
  if (*flushed == FlushOutcome::FileDeleted) c.window.setSubsoilButtonPurple(false);
  if (*flushed != FlushOutcome::NotLoaded && s.store.header.modelChanged != 0)
    if (Status st = writeJobHeader(s.store.job.path("OGL"), s.store.header); !st) showError(c.ui, st.message());
}

// With `all` false nothing is deleted here: only bars that have an entry are made pickable, and
// DeleteSubsoilOfPicked clears the picked ones. With `all` true the user is asked first and the
// files go at once.
void DeleteSubsoil(BoundaryContext& c, bool all) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  if (!all) {
    std::vector<TSubsoilElementRec>& elements = loadedElements(c);
    drawSubsoil(c);
    // Entries already cleared carry bar 0 and fail the range test, so their bars cannot be picked
    // again.
    std::vector<std::uint8_t> bars(store.BarTable().size(), 0);
    if (isBarModel(store.header.kind()))
      for (const TSubsoilElementRec& e : elements)
        if (e.bar >= 1 && static_cast<std::size_t>(e.bar) <= bars.size()) bars[static_cast<std::size_t>(e.bar - 1)] = 1;
    startElementPick(c, &s.flags.DeleteSubsoilPending, "Usuwanie podłoża - wybierz elementy", std::move(bars));
    return;
  }
  if (!askQuestion(c.ui, "Usunąć opis podłoża", "wraz z jego parametrami")) return;
  const TJobHeaderRec before = store.header;
  store.setModelChanged();
  store.header.subsoilKind = 0;
  std::fill(store.header.subsoilVariantData.begin(), store.header.subsoilVariantData.begin() + 4, 0);
  // The removals and the changed header form one commit. If it fails, the header in memory is
  // restored and the lists, still untouched, agree with the files.
  FileSetCommit set;
  for (const char* extension : {"SGR", "ZMG", "EGR", "TGR"})
    if (store.job.exists(extension)) set.remove(store.job.path(extension));
  stageJobHeader(store, set);
  if (Status st = set.commit(); !st) {
    store.header = before;
    return showError(c.ui, st.message());
  }
  // The state in memory is emptied only after the commit has succeeded.
  s.data.CurrentSubsoilType = {};
  s.data.CurrentSubsoilTypeNumber = 0;
  s.boundary.SubsoilElements.reset();
  c.window.setSubsoilButtonPurple(false);
  c.window.hidePickList();
  c.window.redraw();
}

// Entries are cleared in memory only; UpdateSubsoilButtonColour files them when the command ends.
// Several picks can therefore follow one another before anything is written.
void DeleteSubsoilOfPicked(BoundaryContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  const std::vector<std::int32_t> picked = pickedItems(c);
  if (picked.empty()) return;
  store.setModelChanged();
  const std::vector<std::int32_t> cleared = clearSubsoilEntries(loadedElements(c), picked);
  if (isBarModel(store.header.kind())) {
    // Bars just cleared lose their pick mark, so the next pick offers only those still on subsoil.
    std::vector<std::uint8_t> bars = store.BarPickable();
    for (std::int32_t b : cleared)
      if (b >= 1 && static_cast<std::size_t>(b) <= bars.size()) bars[static_cast<std::size_t>(b - 1)] = 0;
    setPickable(store, store.NodePickable(), std::move(bars));
  }
  c.window.redraw();
}

void DeleteUnusedSubsoilTypes(BoundaryContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  if (!exists(c, files::kEGR.extension())) return;
  auto elements = store.job.readAll(files::kEGR);
  if (!elements) return showError(c.ui, elements.status().message());
  auto types = filedTypes(c);
  if (!types) return showError(c.ui, types.status().message());
  // The table must be made before removeUnusedSubsoilTypes, which renumbers these very entries. It
  // is needed again below for the list in memory.
  const std::vector<std::uint8_t> renumbered = subsoilRenumbering(*elements);
  removeUnusedSubsoilTypes(*elements, *types);
  // Entries and types are committed together, since new numbers in one file with old ones in the
  // other would join bars to the wrong types.
  FileSetCommit set;
  set.replace(store.job.path(files::kEGR.extension()), encodeRecords(*elements));
  if (types->empty()) {
    if (exists(c, files::kTGR.extension())) set.remove(store.job.path(files::kTGR.extension()));
  } else {
    set.replace(store.job.path(files::kTGR.extension()), encodeRecords(*types));
  }
  if (Status st = set.commit(); !st) return showError(c.ui, st.message());
  // A loaded list follows the files only after the commit: if types 1 and 3 were in use, an entry
  // of type 3 now says 2.
  if (auto& list = s.boundary.SubsoilElements)
    for (TSubsoilElementRec& e : *list) e.subsoilType = renumbered[e.subsoilType];
  c.window.hidePickList();
}

// Models of a kind above SpaceFrame are read by nodes that have springs in .WGR, the others by
// bars that have an entry. `list` changes only the flag, the purpose and the prompt.
void StartSubsoilReadout(BoundaryContext& c, bool list) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  s.pickData.ReadoutMarks.clear();
  c.window.EnableMainButtons(false, true);
  c.window.SetPickMenuItems(true);
  bool* flag = list ? &s.flags.SubsoilListPending : &s.flags.SubsoilReadoutPending;
  const PickPurpose purpose = list ? PickPurpose::List : PickPurpose::Readout;
  const std::string ending = list ? " do listy" : " do odczytu";
  if (store.header.kind() > ModelKind::SpaceFrame) {
    // Nodes start as not pickable and only those with a spring record are marked. If .WGR is
    // missing or unreadable, no node can be picked.
    std::vector<std::uint8_t> nodes(static_cast<std::size_t>(std::max(store.header.nodeCount, 0)), 0);
    if (exists(c, files::kWGR.extension())) {
      if (auto springs = store.job.readAll(files::kWGR))
        for (const TSubsoilSpringRec& r : *springs)
          if (r.node >= 1 && static_cast<std::size_t>(r.node) <= nodes.size()) nodes[static_cast<std::size_t>(r.node - 1)] = 1;
      // The stiffness values are loaded along with the marks, so they can be at hand once nodes
      // are picked.
      if (s.boundary.NodeSpringStiffness.empty()) LoadSubsoilLists(c);
    }
    c.window.startPick({flag, PickTarget::Nodes, purpose, SelectionTool::Window, "Wybierz węzły" + ending});
    setPickable(store, std::move(nodes), store.BarPickable());
    c.window.drawNodePickMarks();
    return;
  }
  std::vector<std::uint8_t> bars(store.BarTable().size(), 0);
  for (const TSubsoilElementRec& e : loadedElements(c))
    if (e.bar >= 1 && static_cast<std::size_t>(e.bar) <= bars.size()) bars[static_cast<std::size_t>(e.bar - 1)] = 1;
  c.window.startPick({flag, PickTarget::Elements, purpose, SelectionTool::Window, "Wybierz elementy" + ending});
  setPickable(store, store.NodePickable(), std::move(bars));
  c.window.drawElementPickMarks();
}

void UpdateSubsoilButtonColour(BoundaryContext& c) {
  // Saving comes first because it may delete .EGR when no entries are left; the colour is then
  // taken from the files that remain.
  SaveSubsoilElements(c);
  c.window.setSubsoilButtonPurple(exists(c, files::kEGR.extension()) || exists(c, files::kWGR.extension()));
}

}  // namespace tarvo
