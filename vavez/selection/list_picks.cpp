// Starting and finishing the list picks, and the lists without a pick.

#include "vavez/selection/list_picks.h"

#include <algorithm>
#include <functional>
#include <string>

#include "jobfiles/bound_files.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

using Format = ListWindowRequest::FormatButton;

bool straightBeam(const EditorState& s) { return s.store.modelKind() == ModelKind::StraightBeam; }

void setLoadsToolbar(EditorState& s, bool on) {
  if (s.loadServices.SetLoadsToolbarState) s.loadServices.SetLoadsToolbarState(on);
}

std::vector<std::uint8_t> nodesOf(std::size_t nodeCount, const std::vector<std::int32_t>& nodes) {
  std::vector<std::uint8_t> pickable(nodeCount, 0);
  for (std::int32_t n : nodes)
    if (n >= 1 && static_cast<std::size_t>(n) <= nodeCount) pickable[static_cast<std::size_t>(n - 1)] = 1;
  return pickable;
}

// Bars shown and on screen for which `take` holds.
template <class Take>
std::vector<std::uint8_t> barsOnScreen(const EditorState& s, Take take) {
  const ModelStore& store = s.store;
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  std::vector<std::uint8_t> pickable(store.BarTable().size(), 0);
  for (std::size_t b = 0; b < pickable.size(); ++b)
    if (take(store.BarTable()[b]) &&
        IsBarOnScreen(s.view, tables, s.view.area.width, s.view.area.height, static_cast<std::int32_t>(b + 1)))
      pickable[b] = 1;
  return pickable;
}

struct ListStart {
  const char* topic;
  PickTarget target;
  bool PickFlags::*flag;
  bool finishShown;
  const char* prompt;
};

enum class PickMarks { Nodes, Elements };

void startListPick(SelectionContext& c, const ListStart& start, std::vector<std::uint8_t> nodePickable,
                   std::vector<std::uint8_t> barPickable, const std::function<void()>& beforeMarks = {}) {
  EditorState& s = c.state;
  if (c.window.prompterShown()) c.window.showPrompterTopic(start.topic);
  beginPick(s, {&(s.flags.*start.flag), start.target, PickPurpose::List, SelectionTool::Window, start.prompt});
  c.window.EnableMainButtons(false, false);
  c.window.SetPickMenuItems(true);
  if (start.finishShown) c.window.setFinishVisible(true);
  c.window.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodePickable), std::move(barPickable)});
  if (straightBeam(s)) {
    c.window.redraw();
  } else {
    if (beforeMarks) beforeMarks();
    if (start.target == PickTarget::Nodes)
      c.window.drawNodePickMarks();
    else
      c.window.drawElementPickMarks();
  }
  c.window.showPrompt(start.prompt);
}

enum class WhenEmpty { MainButtons, LoadsToolbar, Nothing };
enum class Picture { Redraw, ClearPromptAndRedraw, DependentNumbers };

struct ListFinish {
  const char* caption;
  Format format;
  bool numberHidden;
  WhenEmpty empty;
  bool toolbarOffBefore;
  bool toolbarOnAfter;
  Picture picture = Picture::Redraw;
};

void finishListPick(SelectionContext& c, const ListFinish& f, std::initializer_list<bool PickFlags::*> flags) {
  EditorState& s = c.state;
  ApplySelectionTool(c);
  auto clearFlags = [&] {
    for (bool PickFlags::*flag : flags) s.flags.*flag = false;
  };
  if (s.pick.PickedItems.empty()) {
    clearFlags();
    if (f.empty == WhenEmpty::MainButtons) c.window.EnableMainButtons(true, true);
    if (f.empty == WhenEmpty::LoadsToolbar) setLoadsToolbar(s, true);
    return;
  }
  if (f.toolbarOffBefore) setLoadsToolbar(s, false);
  s.pick.PickNodes = false;
  s.pick.PickElements = false;
  switch (f.picture) {
    case Picture::Redraw: c.window.redraw(); break;
    case Picture::ClearPromptAndRedraw:
      c.window.showPrompt("");
      c.window.redraw();
      break;
    case Picture::DependentNumbers:
      c.window.showPrompt("");
      c.window.drawDependentNodeNumbers();
      break;
  }
  c.window.openListWindow({f.caption, f.format, f.numberHidden});
  if (f.toolbarOnAfter) setLoadsToolbar(s, true);
  clearFlags();
}

// A list without a pick, under its list-kind flag.
void openUnpickedList(SelectionContext& c, bool& flag, const ListWindowRequest& request) {
  flag = true;
  c.window.openListWindow(request);
  flag = false;
}

template <class T>
std::size_t recordCount(SelectionContext& c, const JobFile<T>& file) {
  const JobFiles& job = c.state.store.job;
  if (!job.exists(file.extension())) return 0;
  auto records = job.readAll(file);
  if (!records.isOk()) {
    showError(c.ui, records.message());
    return 0;
  }
  return records->size();
}

}  // namespace

void StartNodeList(SelectionContext& c) {
  const ModelStore& store = c.state.store;
  startListPick(c, {"Lista", PickTarget::Nodes, &PickFlags::NodeListPending, true, "Lista węzłów - wybierz węzły"},
                store.NodeVisible(), std::vector<std::uint8_t>(store.BarTable().size(), 0));
}

void StartBarList(SelectionContext& c) {
  const ModelStore& store = c.state.store;
  startListPick(c, {"Lista", PickTarget::Elements, &PickFlags::BarListPending, true, "Lista belek - wybierz elementy"},
                std::vector<std::uint8_t>(store.NodeTable().size(), 0),
                barsOnScreen(c.state, [](const TBarRec&) { return true; }));
}

void StartSupportList(SelectionContext& c) {
  EditorState& s = c.state;
  std::vector<std::int32_t> supported;
  if (s.store.job.exists(files::kPOD.extension()) && s.store.header.supportCount > 0) {
    auto records = s.store.job.readFirst(files::kPOD, s.store.header.supportCount);
    if (records.isOk())
      for (const TSupportRec& r : *records) supported.push_back(r.node);
    else
      showError(c.ui, records.message());
  }
  s.display.PokazIkonyPodpor = true;
  c.window.setMenuItemChecked("PokazIkonyPodpor", true);
  startListPick(c,
                {"Pokaż/Podpory/Lista", PickTarget::Nodes, &PickFlags::SupportListPending, false,
                 "Lista podpór - wybierz podpory"},
                nodesOf(s.store.NodeTable().size(), supported), std::vector<std::uint8_t>(s.store.BarTable().size(), 0),
                [&c] { c.window.drawSupportIcons(); });
}

void StartHingeList(SelectionContext& c) {
  EditorState& s = c.state;
  const bool nodes = s.store.header.kind() > ModelKind::SpaceFrame;
  const auto hinge = [](std::uint8_t code) { return code >= 1 && code <= 99; };
  std::vector<std::uint8_t> bars =
      barsOnScreen(s, [&hinge](const TBarRec& b) { return hinge(b.firstEndCode) || hinge(b.secondEndCode); });
  const auto used = static_cast<std::size_t>(std::max(0, s.store.header.oldNodeHingeCount));
  const std::vector<std::int32_t> hingeNodes(s.data.NodalHinges.begin(),
                                             s.data.NodalHinges.begin() +
                                                 static_cast<std::ptrdiff_t>(std::min(used, s.data.NodalHinges.size())));
  startListPick(c,
                {"Przeguby/Lista", nodes ? PickTarget::Nodes : PickTarget::Elements, &PickFlags::HingeListPending, true,
                 nodes ? "Lista przegubów - wybierz węzły" : "Lista przegubów - wybierz elementy"},
                nodesOf(s.store.NodeTable().size(), hingeNodes), std::move(bars));
}

void StartNodalForceList(SelectionContext& c) {
  EditorState& s = c.state;
  std::vector<std::int32_t> loaded;
  for (const TNodalForceRec& f : s.scheme.SchemeNodalForces) loaded.push_back(f.node);
  setLoadsToolbar(s, false);
  startListPick(c,
                {"Lista", PickTarget::Nodes, &PickFlags::NodalForceListPending, false,
                 "Lista sił skupionych - wybierz węzły"},
                nodesOf(s.store.NodeTable().size(), loaded), std::vector<std::uint8_t>(s.store.BarTable().size(), 0));
}

void StartMassList(SelectionContext& c) {
  EditorState& s = c.state;
  std::vector<std::int32_t> massed;
  for (const TMassRec& m : s.scheme.ConcentratedMasses) massed.push_back(m.node);
  setLoadsToolbar(s, false);
  startListPick(c,
                {"Lista mas", PickTarget::Nodes, &PickFlags::MassListPending, false,
                 "Lista mas skupionych - wybierz węzły"},
                nodesOf(s.store.NodeTable().size(), massed), std::vector<std::uint8_t>(s.store.BarTable().size(), 0));
}

void ShowNodeList(SelectionContext& c) {
  finishListPick(c, {"Współrzędne węzłów", Format::Unchanged, false, WhenEmpty::MainButtons, false, false},
                 {&PickFlags::NodeListPending});
}
void ShowBarList(SelectionContext& c) {
  finishListPick(c, {"Lista elementowa", Format::Hidden, false, WhenEmpty::MainButtons, false, false},
                 {&PickFlags::BarListPending});
}
void ShowSupportList(SelectionContext& c) {
  finishListPick(c, {"Warunki podporowe", Format::Hidden, false, WhenEmpty::MainButtons, false, false},
                 {&PickFlags::SupportListPending});
}
void ShowHingeList(SelectionContext& c) {
  finishListPick(c, {"Lista przegubów", Format::Hidden, false, WhenEmpty::MainButtons, false, false},
                 {&PickFlags::HingeListPending});
}
void ShowMassList(SelectionContext& c) {
  finishListPick(c, {"Masy skupione", Format::Unchanged, false, WhenEmpty::MainButtons, false, false},
                 {&PickFlags::MassListPending});
}
void ShowRemovedDofList(SelectionContext& c) {
  finishListPick(c, {"Odebrane stopnie swobody", Format::Hidden, false, WhenEmpty::MainButtons, false, false},
                 {&PickFlags::RemovedDofListPending});
}
void ShowNodalForceList(SelectionContext& c) {
  finishListPick(c, {"Siły skupione", Format::Unchanged, false, WhenEmpty::LoadsToolbar, true, true},
                 {&PickFlags::NodalForceListPending});
}
void ShowLineLoadList(SelectionContext& c) {
  finishListPick(c, {"Lista sił liniowych", Format::Hidden, false, WhenEmpty::LoadsToolbar, true, true},
                 {&PickFlags::LineLoadListPending});
}
void ShowTemperatureList(SelectionContext& c, int temperatures) {
  finishListPick(c,
                 {temperatures == 1 ? "Temperatury węzłowe" : "Przyrosty temperatur", Format::Shown, false,
                  WhenEmpty::LoadsToolbar, true, false},
                 {&PickFlags::TemperatureListPending, &PickFlags::IncrementListPending});
}
void ShowShrinkageList(SelectionContext& c) {
  finishListPick(c, {"Lista skurczów", Format::Shown, false, WhenEmpty::LoadsToolbar, true, false},
                 {&PickFlags::ShrinkageListPending});
}
void ShowTensioningList(SelectionContext& c) {
  finishListPick(c, {"Lista naciągów", Format::Shown, false, WhenEmpty::LoadsToolbar, true, false},
                 {&PickFlags::TensioningListPending});
}
void ShowInitialDisplacementList(SelectionContext& c) {
  finishListPick(c, {"Przemieszczenia wstępne", Format::Shown, false, WhenEmpty::LoadsToolbar, true, false},
                 {&PickFlags::DisplacementListPending});
}
void ShowDependentNodeList(SelectionContext& c) {
  finishListPick(c,
                 {"Wezły zależne", Format::Hidden, true, WhenEmpty::Nothing, false, false, Picture::DependentNumbers},
                 {&PickFlags::DependentNodeListPending});
}
void ShowSubsoilPlaceList(SelectionContext& c) {
  finishListPick(c,
                 {"Podłoże", Format::Unchanged, false, WhenEmpty::Nothing, false, false, Picture::ClearPromptAndRedraw},
                 {&PickFlags::SubsoilListPending});
}

void ShowSectionList(SelectionContext& c) {
  EditorState& s = c.state;
  s.pick.PickedItems.clear();
  for (const TBarRec& b : s.store.BarTable()) s.pick.PickedItems.push_back(b.section);
  s.data.SectionNumbersShown = true;
  c.window.drawBarLabels();
  c.window.openListWindow({"Lista przekrojów", Format::Unchanged, true});
  s.pick.PickedItems.clear();
  s.data.SectionNumbersShown = false;
  c.window.redraw();
}

void ShowSupportTypeList(SelectionContext& c) {
  EditorState& s = c.state;
  s.pick.PickedItems.assign(recordCount(c, files::kTYP), 0);
  openUnpickedList(c, s.listFlags.SupportTypeListPending, {"Lista typów podpór", Format::Hidden, true});
}

void ShowLineLoadTypeList(SelectionContext& c) {
  EditorState& s = c.state;
  s.pick.PickedItems.assign(recordCount(c, files::kTYL), 0);
  setLoadsToolbar(s, false);
  openUnpickedList(c, s.listFlags.LineLoadTypeListPending, {"Typy obciążeń liniowych", Format::Hidden, true});
  setLoadsToolbar(s, true);
}

void ShowSchemeSumsList(SelectionContext& c) {
  EditorState& s = c.state;
  s.pick.PickedItems.assign(static_cast<std::size_t>(std::max(0, s.store.header.schemeCount)), 0);
  openUnpickedList(c, s.listFlags.SchemeSumsListPending, {"Sumy sił w schematach", Format::Unchanged, true});
}

void ShowSubsoilList(SelectionContext& c) {
  EditorState& s = c.state;
  const int kind = s.store.header.subsoilKind;
  s.pick.PickedItems.assign(kind == 3 ? recordCount(c, files::kTGR) : 0, 0);
  const char* caption = kind > 2 ? "Podłoże Winklera" : kind == 2 ? "Podłoże jednorodne" : "Podłoże uwarstwione";
  openUnpickedList(c, s.listFlags.SubsoilTypeListPending, {caption, Format::Shown, true});
}

void ShowReport(SelectionContext& c) {
  openUnpickedList(c, c.state.listFlags.ReportListPending, {"Raport", Format::Hidden, true});
}

}  // namespace tarvo
