#include "vavez/geometry/imperfections.h"

#include <unordered_map>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/imperfection_geometry.h"
#include "vavez/geometry/node_moves.h"

namespace tarvo {

namespace {

constexpr std::int32_t kDefaultMagnification = 10;

bool spatial(ModelKind kind) {
  return kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
}

std::vector<std::uint8_t> allNodes(const ModelStore& store, bool imperfectOnly,
                                   const std::vector<TImperfectionRec>& records) {
  std::vector<std::uint8_t> pickable(store.NodeTable().size(), imperfectOnly ? 0 : 1);
  if (imperfectOnly)
    for (const TImperfectionRec& r : records)
      if (r.node >= 1 && static_cast<std::size_t>(r.node) <= pickable.size()) pickable[r.node - 1u] = 1;
  return pickable;
}

}  // namespace

ScreenPoint imperfectionScreenOffset(const ViewState& view, const Mat3& m, const Vec3& displacement,
                                     std::int32_t magnification) {
  const Vec3 d = static_cast<double>(magnification) * displacement;
  const double s = view.scale();
  return {roundToScreen(dot(m.row(0), d) * s), roundToScreen(dot(m.row(1), d) * s)};
}

void ImperfectionCommands::LoadImperfections() {
  if (!s_.overlays.NodeImperfections.empty() || !s_.store.job.exists("IMP")) return;
  auto read = s_.store.job.typed(files::kIMP).readAll();
  if (!read) return showError(ui_, read.status().message());
  s_.overlays.NodeImperfections = std::move(*read);
  RescaleImperfections();
}

void ImperfectionCommands::RescaleImperfections() {
  ModelStore& store = s_.store;
  if (store.header.imperfectionScale == 0) {
    store.header.imperfectionScale = kDefaultMagnification;
    FileSetCommit set;
    stageJobHeader(store, set);
    if (Status st = set.commit(); !st) showError(ui_, st.message());
  }
  std::vector<ScreenPoint> offsets(store.NodeTable().size());
  const Mat3 m = viewMatrixOf(store.header);
  for (const TImperfectionRec& r : s_.overlays.NodeImperfections)
    if (r.node >= 1 && static_cast<std::size_t>(r.node) <= offsets.size())
      offsets[r.node - 1u] = imperfectionScreenOffset(s_.view, m, toVec3(r.displacement), store.header.imperfectionScale);
  s_.overlays.ImperfectionScreenOffsets = std::move(offsets);
}

void ImperfectionCommands::SaveImperfections() {
  if (Status st = writeImperfections(s_.store.job.typed(files::kIMP), s_.overlays.NodeImperfections); !st)
    showError(ui_, st.message());
}

void ImperfectionCommands::StartImperfections() {
  w_.EnableMainButtons(false, false);
  TImperfectionRec& t = in_.ImperfectionTemplate;
  if (!dialog_ || !dialog_(t, in_.ImperfectionUnit)) {
    w_.EnableMainButtons(true, true);
    return;
  }
  SelectionTool tool = SelectionTool::Window;
  const auto kind = t.imperfectionKind();
  w_.SetPickMenuItems(true);
  if (kind == ImperfectionKind::Inclination || kind == ImperfectionKind::Bow) {
    const bool segment = t.axes == 0 || t.axes == 1;
    const bool plane = spatial(s_.store.modelKind());
    w_.setMenuItemVisible("OdcinekWybor", segment);
    w_.setMenuItemVisible("PlaszczWybor", plane);
    w_.setMenuItemVisible("OdchylkaWybor", true);
    w_.setMenuItemVisible("ZakonczWybor", true);
    w_.setFinishVisible(true);
    if (segment) tool = SelectionTool::Segment;
    else if (plane) tool = SelectionTool::Plane;
  }
  s_.store.setElementFlags({s_.store.NodeVisible(), s_.store.BarVisible(),
                            allNodes(s_.store, false, s_.overlays.NodeImperfections), s_.store.BarPickable()});
  StartPick(s_, pick_, {&s_.flags.ImperfectionsPending, PickTarget::Nodes, PickPurpose::Edit, tool, "Wybierz węzły"});
  w_.checkSelectionTool(static_cast<int>(tool));
  w_.drawNodePickMarks();
  w_.redraw();
}

void ImperfectionCommands::store(const std::vector<std::pair<std::int32_t, Vec3>>& displacements) {
  auto& records = s_.overlays.NodeImperfections;
  std::unordered_map<std::int32_t, std::size_t> at;
  for (std::size_t i = 0; i < records.size(); ++i) at.emplace(records[i].node, i);
  for (const auto& [node, d] : displacements) {
    TImperfectionRec r = in_.ImperfectionTemplate;
    r.node = node;
    r.displacement = {d.x, d.y, d.z};
    if (auto it = at.find(node); it != at.end()) {
      records[it->second] = r;
    } else {
      at.emplace(node, records.size());
      records.push_back(r);
    }
  }
}

void ImperfectionCommands::AssignImperfectionsToPicked() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  const ModelStore& model = s_.store;
  std::vector<NodePlace> picked;
  for (std::int32_t n : s_.pick.PickedItems)
    if (n >= 1 && static_cast<std::size_t>(n) <= model.NodeTable().size()) {
      const TNodeRec& r = model.node(n);
      picked.push_back({n, {r.x, r.y, r.z}});
    }
  const TImperfectionRec& t = in_.ImperfectionTemplate;
  const Vec3 values = toVec3(t.entered);
  const std::vector<Vec3> points = pickedPointPlaces(s_);
  const bool overPlane = s_.display.tool == SelectionTool::Plane;
  Result<NodeDisplacements> result = NodeDisplacements{};
  switch (t.imperfectionKind().value_or(ImperfectionKind::Eccentricity)) {
    case ImperfectionKind::Vector:
      result = vectorImperfections(picked, values);
      break;
    case ImperfectionKind::Inclination:
      if (!overPlane) result = inclinationAlongSegment(picked, values);
      else if (points.size() >= 3) result = inclinationOverPlane(picked, points[0], points[1], points[2], values.z);
      break;
    case ImperfectionKind::Bow:
      if (!overPlane && points.size() >= 2) result = bowAlongSegment(picked, points[0], points[1], values);
      else if (overPlane && points.size() >= 3) result = bowOverPlane(picked, points[0], points[1], points[2], values.z);
      break;
    case ImperfectionKind::Eccentricity:
      break;
  }
  if (!result) {
    showError(ui_, result.status().message());
    s_.view.PickPoints.clear();
    return;
  }
  store(*result);
  RescaleImperfections();
  w_.redraw();
  SaveImperfections();
  s_.view.PickPoints.clear();
}

void ImperfectionCommands::DeleteImperfections(bool all) {
  if (all) {
    if (!askQuestion(ui_, "Usunąć wszystkie imperfekcje?")) return;
    if (s_.store.job.exists("IMP"))
      if (Status st = s_.store.job.typed(files::kIMP).remove(); !st) return showError(ui_, st.message());
    s_.overlays.NodeImperfections.clear();
    s_.overlays.ImperfectionScreenOffsets.reset();
    s_.display.PokazImp = false;
    w_.setMenuItemChecked("PokazImp", false);
    w_.redraw();
    return;
  }
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  for (std::int32_t n : s_.pick.PickedItems)
    for (TImperfectionRec& r : s_.overlays.NodeImperfections)
      if (r.node == n) r.node = 0;
  SaveImperfections();
  RescaleImperfections();
  w_.redraw();
}

void ImperfectionCommands::pickImperfectNodes(bool* flag, PickPurpose purpose) {
  LoadImperfections();
  s_.display.PokazImp = true;
  w_.setMenuItemChecked("PokazImp", true);
  s_.store.setElementFlags({s_.store.NodeVisible(), s_.store.BarVisible(),
                            allNodes(s_.store, true, s_.overlays.NodeImperfections), s_.store.BarPickable()});
  StartPick(s_, pick_, {flag, PickTarget::Nodes, purpose, SelectionTool::Window, "Wybierz węzły z imperfekcjami"});
  w_.SetPickMenuItems(true);
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  w_.EnableMainButtons(false, false);
  w_.drawNodePickMarks();
  w_.redraw();
}

void ImperfectionCommands::StartImperfectionDeletePick() {
  pickImperfectNodes(&s_.flags.DeleteImperfectionsPending, PickPurpose::Edit);
}

void ImperfectionCommands::StartImperfectionReadout(int mode) {
  pickImperfectNodes(mode == 1 ? &s_.flags.ImperfectionValueReadoutPending : &s_.flags.ImperfectionTypeReadoutPending,
                     PickPurpose::Readout);
}

void ImperfectionCommands::ShowImperfectionScale() {
  w_.EnableMainButtons(false, false);
  ModelStore& store = s_.store;
  if (scale_) {
    if (const std::optional<std::int32_t> chosen = scale_(store.header.imperfectionScale)) {
      store.header.imperfectionScale = *chosen;
      FileSetCommit set;
      stageJobHeader(store, set);
      if (Status st = set.commit(); !st) showError(ui_, st.message());
      RescaleImperfections();
      w_.redraw();
    }
  }
  w_.EnableMainButtons(true, true);
}

}  // namespace tarvo
