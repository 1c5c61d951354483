// "Obroty": the speed or acceleration of a rotation about an axis, the
// division of the bars into short elements, the pick of the axis, and the
// fields of the scheme record that hold them.

#include "vavez/loads/displacement_mass_commands.h"

#include "vavez/loads/command_context.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

bool kindIn(ModelKind k, std::initializer_list<ModelKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

bool lengthRowShown(const EditorState& s) {
  const ModelKind k = s.store.header.kind();
  if (k >= ModelKind::StraightBeam && k <= ModelKind::SpaceFrame) return true;
  return k == ModelKind::Solid && s.store.header.barCount > 0 && s.store.header.planeElementCount == 0;
}

void resetCaption(DMContext& c) { c.window.setWindowCaption(c.window.startCaption()); }

// Every shown bar divided into equal parts no longer than the maximum
// element length. The division settings of the bar commands are lent: a
// node at a distance or first and last parts left there by an earlier
// division would divide only the first bar, or ask about each bar. A length
// that is not positive asks for no division: the settings' own part count
// would otherwise cut every bar.
void divideShownBars(EditorState& s) {
  if (!s.geometryServices.DivideBars || !(s.data.MaxElementLength > 0)) return;
  s.pick.PickedItems.clear();
  const auto& bars = s.store.BarTable();
  for (std::size_t b = 0; b < bars.size(); ++b)
    if (bars[b].firstNode > 0) s.pick.PickedItems.push_back(static_cast<std::int32_t>(b + 1));
  DivisionSettings& d = s.data.divisionSettings;
  const DivisionSettings kept = d;
  d.NodeAtDistance = false;
  d.EqualParts = true;
  s.geometryServices.DivideBars(true);
  d = kept;
  s.pick.PickedItems.clear();
}

}  // namespace

void EditRotationLoad(DMContext& c, bool edit) {
  EditorState& s = c.state;
  TLoadSchemeRec& r = s.scheme.CurrentSchemeRecord;
  DisplacementMassData& d = s.displacementMass;
  const ModelKind kind = s.store.header.kind();
  s.store.setModelChanged();
  commandToolbar(c, false);
  const bool hasRotation = r.rotationSpeed > 0 || r.angularAcceleration != 0;
  if (r.rotationSpeed == 0 && r.angularAcceleration == 0) {
    d.RotationDraft = {10, 1.0};
    s.data.MaxElementLength = 1.0;
  } else {
    d.RotationDraft = {r.rotationSpeed, r.angularAcceleration};
    s.data.MaxElementLength = r.rotationMaxElementLength;
  }
  c.window.EnableMainButtons(false, false);
  RotationRequest request;
  request.kind = kind;
  request.view = !edit;
  request.speed = d.RotationDraft[0];
  request.acceleration = d.RotationDraft[1];
  request.maxElementLength = s.data.MaxElementLength;
  request.lengthShown = lengthRowShown(s);
  request.hasRotation = hasRotation;
  request.twoAxisPoints = r.rotationAxisPointCount == 2;
  const RotationAnswer answer = c.extra.editRotation(request);
  const bool ok = edit && answer.end == RotationEnd::OK;
  if (ok) {
    d.RotationDraft = {answer.speedChosen ? answer.speed : 0.0, answer.speedChosen ? 0.0 : answer.acceleration};
    c.window.SetPickMenuItems(false);
    if (kind == ModelKind::Axisymmetric) {
      // The axis of an axisymmetric model is its Y axis: no pick.
      PickPoint first, second;
      second.model = {0, 1, 0};
      s.view.PickPoints = {first, second};
    } else {
      const bool twoNodes = kindIn(kind, {ModelKind::SpaceTruss, ModelKind::SpaceFrame, ModelKind::Solid}) ||
                            answer.inPlaneXY;
      if (kind > ModelKind::SpaceTruss) {
        s.data.MaxElementLength = answer.maxElementLength;
        divideShownBars(s);
      }
      s.flags.RotationLoadPending = true;
      c.window.startPick({&s.flags.RotationLoadPending, PickTarget::Nodes, PickPurpose::Edit,
                          twoNodes ? SelectionTool::Segment : SelectionTool::Window, "Wybór osi obrotu"});
      ModelStore& store = s.store;
      store.setElementFlags({store.NodeVisible(), store.BarVisible(),
                             std::vector<std::uint8_t>(store.NodeTable().size(), 1), store.BarPickable()});
      c.extra.offerOnlyTool(twoNodes ? "OdcinekWybor" : "OknoWybor");
      c.forces.showPrompt("Wybór osi obrotu");
      c.window.redraw();
    }
  } else {
    s.flags.RotationLoadPending = false;
    commandToolbar(c, true);
    // Only the button "Usuń" deletes a rotation; the close box leaves it.
    if (edit && answer.end == RotationEnd::Removed) {
      r.rotationSpeed = 0;
      r.angularAcceleration = 0;
      s.scheme.SchemeChanged = true;
      SchemeContext sc = c.scheme();
      RefreshLoadKindButtons(sc);
      resetCaption(c);
    }
  }
  c.window.EnableMainButtons(true, true);
  if (ok && kind == ModelKind::Axisymmetric) AssignRotationLoad(c);
}

void AssignRotationLoad(DMContext& c) {
  EditorState& s = c.state;
  const auto points = s.view.PickPoints;
  if (points.empty()) return;
  const auto& nodes = s.store.NodeTable();
  auto at = [&](const PickPoint& p) -> std::array<double, 3> {
    if (p.number >= 1 && static_cast<std::size_t>(p.number) <= nodes.size()) {
      const TNodeRec& n = nodes[static_cast<std::size_t>(p.number - 1)];
      return {n.x, n.y, n.z};
    }
    return {p.model.x, p.model.y, p.model.z};
  };
  TLoadSchemeRec& r = s.scheme.CurrentSchemeRecord;
  const DisplacementMassData& d = s.displacementMass;
  r.name = kRotationSchemeName;
  r.rotationSpeed = static_cast<float>(d.RotationDraft[0]);
  r.angularAcceleration = static_cast<float>(d.RotationDraft[1]);
  r.rotationMaxElementLength = static_cast<float>(s.data.MaxElementLength);
  r.rotationAxisPointCount = static_cast<std::int32_t>(points.size());
  r.rotationAxisPoint1 = at(points[0]);
  if (points.size() == 2) r.rotationAxisPoint2 = at(points[1]);
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  SchemeContext sc = c.scheme();
  ShowSchemeCaption(sc);
  RefreshLoadKindButtons(sc);
  s.pick.CurrentPrompt.clear();
  c.window.finishPick();
  s.flags.RotationLoadPending = false;
  s.pick.PickNodes = false;
  s.pick.PickActive = false;
  s.view.PickPoints.clear();
  commandToolbar(c, true);
  c.window.SetPickMenuItems(false);
  c.window.redraw();
}

}  // namespace tarvo
