/*
 * Turns three picked nodes into bars along an arc. StartArcBars runs the dialog and starts the
 * pick; AddArcBars needs all three points and works on the kept settings. A BarCount of 0 joins
 * nodes that already exist, while another count has arcPoints compute the chain before the store
 * is touched, so a refusal leaves the model unchanged. Both ways copy the direction points before
 * adding one, gather edits in a journal and end in commitChain.
 */
#include "vavez/geometry/arc_bars.h"

#include "vavez/geometry/curve_chain.h"
#include "vavez/geometry/node_moves.h"

namespace tarvo {

namespace {

bool spatialFrame(ModelKind kind) { return kind == ModelKind::SpaceFrame || kind == ModelKind::Solid; }

// The bars' fields: the axis code of modes 1..3, else the direction point
// given (0: none); mode 5 turns the section a quarter.
BarFields arcFields(const ArcSettings& a, std::int32_t directionPoint) {
  BarFields f;
  f.material = a.ArcMaterial;
  f.section = static_cast<std::uint8_t>(a.ArcSection);
  if (a.SectionAxisMode >= 1 && a.SectionAxisMode <= 3) f.axisCode = a.SectionAxisMode;
  else f.directionPoint = directionPoint;
  f.quarterTurns = a.SectionAxisMode == 5 ? 1 : 0;
  return f;
}

bool towardsCentre(const ArcSettings& a) { return a.SectionAxisMode == 4 || a.SectionAxisMode == 5; }

// Appends the point to the direction points; gives its 1-based index.
std::int32_t appendDirectionPoint(ModelStore& store, const Vec3& p) {
  // The size after the push is the index of the new point, so the first point gets 1 and 0 stays
  // free to mean none.
  std::vector<TDirectionPointRec> points = store.DirectionPoints();
  points.push_back({p.x, p.y, p.z});
  store.setDirectionPoints(points);
  return static_cast<std::int32_t>(points.size());
}

std::array<Vec3, 3> threePicks(const EditorState& s) {
  // The three elements are read without a size check, so the caller must first make sure that
  // three points are picked.
  const std::vector<Vec3> p = pickedPointPlaces(s);
  return {p[0], p[1], p[2]};
}

const char* firstPrompt(const ArcSettings& a) {
  return a.ArcGivenBy == 4 || a.ArcGivenBy == 5 ? "Wybierz środek łuku" : "Wybierz początek łuku";
}

}  // namespace

void ArcBarsCommand::StartArcBars() {
  w_.EnableMainButtons(false, false);
  ArcSettings& a = s_.data.arcSettings;
  if (!dialog_ || !dialog_(a)) {
    w_.EnableMainButtons(true, true);
    return;
  }
  // The window steps the prompt through the arc's three points.
  s_.windowPick.ArcPickState = true;
  startThreeNodePick(s_, w_, pick_, &s_.flags.ArcBarsPending, firstPrompt(a));
}

void ArcBarsCommand::AddArcBars() {
  if (s_.view.PickPoints.size() < 3) return;
  const std::array<Vec3, 3> picks = threePicks(s_);
  ArcSettings& a = s_.data.arcSettings;
  if (a.BarCount == 0) {
    joinNodesOnArc(picks);
    return;
  }
  // The settings are passed by reference and may be rewritten here: a parabola raises an odd
  // BarCount, for example.
  ArcChain chain = arcPoints(a, picks);
  if (chain.refusal == ArcRefusal::NeedsAlongArc) {
    if (!askQuestion(ui_, "Musi być równy podział łuku", "Zmienić?")) return;
    // The answer stays in the kept settings, so later arcs do not ask again while it is set. The
    // second call cannot refuse for this reason, which is why the switch below shows no message
    // for it.
    a.DivideAlongArc = 1;
    chain = arcPoints(a, picks);
  }
  switch (chain.refusal) {
    case ArcRefusal::Collinear: showError(ui_, "Trzy węzły na prostej"); return;
    case ArcRefusal::BadSidePoint: showError(ui_, "Zły punkt środkowy"); return;
    case ArcRefusal::BadMiddleNode: showError(ui_, "Zły węzeł pośredni"); return;
    case ArcRefusal::Degenerate:
    case ArcRefusal::NeedsAlongArc: return;
    case ArcRefusal::None: break;
  }
  ModelStore& store = s_.store;
  const std::vector<TDirectionPointRec> directionsBefore = store.DirectionPoints();
  // Only the spatial frames orient a section by a point.
  const std::int32_t direction =
      towardsCentre(a) && spatialFrame(store.modelKind()) ? appendDirectionPoint(store, chain.centre) : 0;
  const BarFields fields = arcFields(a, direction);
  EditJournal journal;
  (void)storeChain(store, journal, ui_, chain.points, [&fields](std::size_t) { return fields; });
  commitChain(s_, ui_, journal, directionsBefore);
  s_.pick.PickNodes = false;
  pick_.projectAndCentre(true);
}

void ArcBarsCommand::joinNodesOnArc(const std::array<Vec3, 3>& picks) {
  // The circle is worked out even when no direction point is needed, because this also rejects
  // three nodes on a line.
  const std::optional<Vec3> centre = circleCentreThrough(picks);
  if (!centre) {
    showError(ui_, "Trzy węzły na prostej");
    return;
  }
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  const std::vector<std::int32_t> nodes = s_.pick.PickedItems;
  ModelStore& store = s_.store;
  const ArcSettings& a = s_.data.arcSettings;
  const std::vector<TDirectionPointRec> directionsBefore = store.DirectionPoints();
  const std::int32_t direction = towardsCentre(a) ? appendDirectionPoint(store, *centre) : 0;
  const BarFields fields = arcFields(a, direction);
  EditJournal journal;
  // Bars follow the order of PickedItems, and a node repeated next to itself gives no bar: 4, 7,
  // 7, 9 makes 4-7 and 7-9. Fewer than two nodes make none.
  for (std::size_t i = 1; i < nodes.size(); ++i)
    if (nodes[i - 1] != nodes[i]) (void)StoreBar(store, journal, store.header.barCount + 1, nodes[i - 1], nodes[i], fields);
  commitChain(s_, ui_, journal, directionsBefore);
  w_.setMenuItemChecked("CalyModelFrag", true);
  // The next three picks make the next arc.
  s_.pick.CurrentPrompt = firstPrompt(a);
  w_.redraw();
}

}  // namespace tarvo
