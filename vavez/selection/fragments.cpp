#include "vavez/selection/fragments.h"

#include <algorithm>
#include <string_view>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "vavez/selection/fragment_steps.h"

namespace tarvo {

namespace fragment {

void pushView(FragmentContext& c) { c.s.fragment.FragmentHistory.push_back(c.s.store.NodeVisible()); }

void zoomReset(FragmentContext& c) {
  c.s.view.ZoomFactor = 1;
  c.window.resetZoom();
}

void refit(FragmentContext& c) {
  EditorState& s = c.s;
  const ModelStore& st = s.store;
  const bool anyShown = std::any_of(st.NodeVisible().begin(), st.NodeVisible().end(), [](std::uint8_t f) { return f != 0; });
  if (!anyShown && !s.data.WholeModelOutline) return;
  const ViewTables tables{st.NodeTable(), st.BarTable(), st.NodeVisible(), st.BarVisible()};
  const UnderlayOptions underlay{s.display.PokazCAD, s.display.CalyCAD};
  const bool allNodes = s.view.AllNodesFlag;
  // The outline of the whole model is drawn around the fragment, so the
  // picture must hold every node.
  s.view.AllNodesFlag = allNodes || s.data.WholeModelOutline;
  ProjectModel(s.view, tables, st.header, s.data.CadUnderlay, underlay);
  s.view.AllNodesFlag = allNodes;
  (void)CentreView(s.view, tables, viewMatrixOf(st.header), s.data.CadUnderlay, underlay, c.ui, s.view.area.width / 2,
                   s.view.area.height / 2, s.view.ViewCentre.u, s.view.ViewCentre.v);
}

void markFragment(FragmentContext& c) {
  c.window.setFragmentButtonMarked(true);
  c.window.setStatusPanel(7, "Fragment");
}

void setShown(ModelStore& store, Flags nodes, Flags bars) {
  store.setElementFlags({std::move(nodes), std::move(bars), store.NodePickable(), store.BarPickable()});
}

Flags barsFromNodes(const ModelStore& store, const Flags& nodes) {
  const auto& bars = store.BarTable();
  Flags shown(bars.size(), 0);
  for (std::size_t i = 0; i < bars.size(); ++i)
    shown[i] = bars[i].isActive() && isSet(nodes, bars[i].firstNode) && isSet(nodes, bars[i].secondNode);
  return shown;
}

Flags nodesFromBars(const ModelStore& store, const Flags& shownBars) {
  const auto& bars = store.BarTable();
  Flags nodes(store.NodeTable().size(), 0);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (!bars[i].isActive() || i >= shownBars.size() || !shownBars[i]) continue;
    for (std::int32_t n : {bars[i].firstNode, bars[i].secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= nodes.size()) nodes[n - 1] = 1;
  }
  return nodes;
}

double pickTolerance(const EditorState& s) {
  const double t = s.store.header.pickTolerance;
  return t > 0 ? t : 0.01;
}

}  // namespace fragment

using namespace fragment;

bool FragmentMenuState::visible(std::string_view name) const {
  for (const FragmentMenuItem& item : items)
    if (name == item.name) return item.visible;
  return false;
}

FragmentMenuState fragmentMenuFor(const EditorState& s) {
  const ModelStore& st = s.store;
  const ModelKind kind = st.header.kind();
  const int fragmentKind = s.data.FragmentKind;
  const bool fragment = fragmentKind != 0;
  const bool space = isSpaceModel(kind);
  const auto& off = s.data.BarSwitchedOffInScheme;
  const bool schemeSwitchesOff = std::any_of(off.begin(), off.end(), [](std::uint8_t f) { return f != 0; });
  FragmentMenuState m;
  m.items = {
      {"CalyModelFrag", fragment},
      {"FragPodp", st.header.supportCount > 0 && s.display.PokazIkonyPodpor},
      {"AktualnyFrag", schemeSwitchesOff && fragmentKind != 10},
      {"FragOkno", true},
      {"FragWspolrzedne", true},
      {"FragIJK", space},
      {"FragWalec", space},
      {"FragStozek", space},
      {"OsieiPoziomy", st.job.exists("OSI")},
      {"FragGrupyElem", st.job.exists("GRP")},
      {"FragMat", st.header.materialCount > 1},
      {"FragPrz", st.header.sectionCount > 1},
      {"ZarysModelu", fragment},
      {"PokazUsunFrag", fragment},
      {"PokazCalyFrag", fragment},
      {"CofnijF", !s.fragment.FragmentHistory.empty()},
  };
  m.windowCaption = kind == ModelKind::StraightBeam ? "Okno/linia" : "&Wybór obszaru";
  return m;
}

void PrepareFragmentMenu(FragmentContext& c) {
  const FragmentMenuState m = fragmentMenuFor(c.s);
  for (const FragmentMenuItem& item : m.items) c.window.setMenuItemVisible(item.name, item.visible);
  c.window.setMenuItemCaption("FragOkno", m.windowCaption);
}

void ShowFragmentMenu(FragmentContext& c) {
  c.s.fragment.PopupPoint = c.window.cursorScreenPosition();
  if (c.window.prompterShown())
    c.window.showPrompterTopic(c.s.data.FragmentKind != 0 ? "Fragment/Pokaż" : "Fragment/Wybór");
  PrepareFragmentMenu(c);
  c.window.openFragmentMenu(c.s.fragment.PopupPoint);
}

void ShowWholeModel(FragmentContext& c) {
  EditorState& s = c.s;
  s.fragment.FragmentHistory.clear();
  s.display.PokazCAD = s.display.CalyCAD = false;
  c.window.setMenuItemChecked("PokazCAD", false);
  c.window.setMenuItemChecked("CalyCAD", false);
  c.window.setMenuItemChecked("CalyModelFrag", true);
  s.data.WholeModelOutline = false;
  c.window.setMenuItemCaption("PokazCalyFrag", "Pokaz cały");

  // Bars of the active model are all shown; a node of no bar is not.
  Flags bars = s.store.BarVisible();
  for (std::size_t i = 0; i < bars.size(); ++i)
    if (s.store.BarTable()[i].isActive()) bars[i] = 1;
  Flags allActive(bars.size(), 1);
  setShown(s.store, nodesFromBars(s.store, allActive), std::move(bars));

  if (s.data.FragmentKind == 3) {
    const ModelStore& st = s.store;
    ComputeModelExtents(s.view, {st.NodeTable(), st.BarTable(), st.NodeVisible(), st.BarVisible()}, st.header);
  }
  refit(c);
  s.data.FragmentKind = 0;
  s.flags.FragmentPickPending = false;
  c.window.setFragmentButtonMarked(false);
  c.window.setStatusPanel(7, "Cały");
  s.data.SectionBrowsing = false;
  c.window.setSectionBrowser(false, {});
  c.window.redraw();
  c.window.markDataButtons();
}

void RemoveMarkedFromView(FragmentContext& c, const Flags& marks) {
  ModelStore& st = c.s.store;
  Flags bars = barsFromNodes(st, st.NodeVisible());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const TBarRec& bar = st.BarTable()[i];
    if (bar.isActive() && isSet(marks, bar.firstNode) && isSet(marks, bar.secondNode)) bars[i] = 0;
  }
  Flags nodes = nodesFromBars(st, bars);
  setShown(st, std::move(nodes), std::move(bars));
}

void FragmentBySupports(FragmentContext& c) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  c.window.setMenuItemChecked("FragPodp", true);
  auto supports = st.job.readAll(files::kPOD);
  if (!supports) {
    showError(c.ui, supports.message());
    return;
  }
  Flags nodes(st.NodeTable().size(), 0);
  for (const TSupportRec& support : *supports)
    if (isSet(st.NodeVisible(), support.node)) nodes[support.node - 1] = 1;
  setShown(st, std::move(nodes), Flags(st.BarTable().size(), 0));
  s.data.FragmentKind = 9;
  c.window.setFragmentButtonMarked(true);
  c.window.setStatusPanel(7, "Podpory");
  zoomReset(c);
  refit(c);
  c.window.redraw();
}

void ShowSchemeStructure(FragmentContext& c) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  const Flags& off = s.data.BarSwitchedOffInScheme;
  Flags nodes(st.NodeTable().size(), 0);
  if (!off.empty()) {
    Flags working(st.BarTable().size(), 1);
    for (std::size_t i = 0; i < working.size() && i < off.size(); ++i) working[i] = off[i] == 0;
    nodes = nodesFromBars(st, working);
  }
  setShown(st, std::move(nodes), st.BarVisible());
  s.data.FragmentKind = 10;
  markFragment(c);
  refit(c);
  c.window.redraw();
}

void ShowRemovedPart(FragmentContext& c) {
  EditorState& s = c.s;
  ModelStore& st = s.store;
  const ViewTables tables{st.NodeTable(), st.BarTable(), st.NodeVisible(), st.BarVisible()};
  const auto& barTable = st.BarTable();
  Flags bars = st.BarVisible();
  Flags nodes(st.NodeTable().size(), 0);
  for (std::size_t i = 0; i < barTable.size(); ++i) {
    if (!barTable[i].isActive()) continue;
    const bool shown = IsBarOnScreen(s.view, tables, s.view.area.width, s.view.area.height, static_cast<std::int32_t>(i + 1));
    bars[i] = !shown;
    if (shown) continue;
    for (std::int32_t n : {barTable[i].firstNode, barTable[i].secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= nodes.size()) nodes[n - 1] = 1;
  }
  setShown(st, std::move(nodes), std::move(bars));
  refit(c);
  c.window.redraw();
}

void ToggleWholeFragment(FragmentContext& c) {
  EditorState& s = c.s;
  s.data.WholeModelOutline = !s.data.WholeModelOutline;
  refit(c);
  c.window.redraw();
  if (s.data.WholeModelOutline) {
    c.window.setMenuItemCaption("PokazCalyFrag", "Pokaz fragment");
    c.window.openFragmentMenu(s.fragment.PopupPoint);
  } else {
    c.window.setMenuItemCaption("PokazCalyFrag", "Pokaz cały");
  }
}

void UndoFragment(FragmentContext& c) {
  EditorState& s = c.s;
  auto& history = s.fragment.FragmentHistory;
  // A view stored before nodes were added or deleted belongs to another
  // numbering; showing it would show other nodes, so the whole model is
  // shown instead.
  if (history.size() <= 1 || history.back().size() != s.store.NodeTable().size()) {
    ShowWholeModel(c);
    return;
  }
  Flags nodes = std::move(history.back());
  history.pop_back();
  Flags bars = barsFromNodes(s.store, nodes);
  setShown(s.store, std::move(nodes), std::move(bars));
  refit(c);
  c.window.redraw();
}

}  // namespace tarvo
