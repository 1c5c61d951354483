// The direction of sections on bars: the completion of an assignment pick,
// "Obróć przekrój.." and "Ustaw przekrój..".

#include "vavez/properties/section_orientation.h"

#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"
#include "vavez/geometry/bar_shear_turns.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

// Finds the picked bars, changes the fields that decide how a section sits on them, and redraws
// the sketch. The small functions on ModelStore do the editing and take bar numbers counted from 1
// without checking them; the commands get those numbers from pickedBars, which does check.
// Commands work in pairs joined by state in CommandData and by pending flags: StartSectionRotation
// opens the pick that RotatePickedSections uses, and SetSectionAxisDirection leads through
// StartSectionAxisPick to ApplySectionAxisToPicked. FinishSectionDirectionPick stands apart: it
// asks for a direction, orients the bars, assigns the section and may divide the bars.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

// Indexed by axis code minus 1: codes 1 to 3 are +X, +Y, +Z and 4 to 6 their opposites, so code 5
// reads entry 4, which is (0, -1, 0).
constexpr std::array<Vec3, 6> kAxisCodeDirections{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};

// Narrower than the test in RotatePickedSections, which takes every kind from SpaceFrame up.
bool isSpatialFrame(ModelKind kind) { return kind == ModelKind::SpaceFrame || kind == ModelKind::Solid; }

// The service is optional; without it PickedItems stays as it was. Callers run this before they
// read the picks.
void applySelectionTool(EditorState& s) {
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
}

// The picked bars that exist and are not hidden, in pick order.
std::vector<std::int32_t> pickedBars(const EditorState& s) {
  std::vector<std::int32_t> out;
  const auto& bars = s.store.BarTable();
  // The range test must come before at(): number 0 would wrap to the largest size_t. A bar picked
  // twice stays in the list twice.
  for (std::int32_t b : s.pick.PickedItems)
    if (b >= 1 && static_cast<std::size_t>(b) <= bars.size() && bars[at(b)].isActive()) out.push_back(b);
  return out;
}

double barLength(const ModelStore& store, const TBarRec& bar) {
  return norm(positionOf(store.node(bar.secondNode)) - positionOf(store.node(bar.firstNodeNumber())));
}

// The four comparisons make the direction of the bars irrelevant: bars 3-7 and 9-7 share node 7
// although both end there.
bool shareNode(const TBarRec& a, const TBarRec& b) {
  const std::int32_t a1 = a.firstNodeNumber(), b1 = b.firstNodeNumber();
  return a1 == b1 || a1 == b.secondNode || a.secondNode == b1 || a.secondNode == b.secondNode;
}

bool hinged(std::uint8_t endCode) { return endCode >= 1 && endCode <= 99; }

// Whether axes can be built for the bar with y′ towards the global axis of
// `axisCode` (1..6): false for a bar that runs along that axis.
bool runsAcross(const ModelStore& store, const TBarRec& bar, std::uint8_t axisCode) {
  // The third point is the first node moved one unit along the global axis. For a bar from (0,0,0)
  // to (0,0,3) and code 3 it is (0,0,1), on the bar's own line, so the three points span no plane;
  // code 6 ends the same way. Code 0 must not get here, as it would index before the table.
  const Vec3 first = positionOf(store.node(bar.firstNodeNumber()));
  Mat3 axes;
  return BuildAxesFromPoints(first, positionOf(store.node(bar.secondNode)), first + kAxisCodeDirections[axisCode - 1u],
                             axes);
}

// A chain link as 16 bits hold it; 0 for a bar number beyond them.
std::int16_t linkTo(std::int32_t bar, bool& dropped) {
  // 32767 still fits, 32768 gives 0. The flag is set here but not cleared, so one variable can
  // gather the result of a whole loop.
  if (bar <= kMaxLinkedBar) return static_cast<std::int16_t>(bar);
  dropped = true;
  return 0;
}

// The y′ axes drawn with the outlines, then the sketch again.
void showAxes(SectionOrientationContext& c, bool shown) {
  c.state.data.SectionAxesShown = shown;
  c.window.redraw();
}

SectionViewActions viewActions(SectionOrientationContext& c) {
  // Both callbacks hold the context by reference, so they must not outlive the command that opened
  // the dialog. The scale is stored only while a section is current, but the sketch is redrawn
  // either way.
  return {[&c](std::uint8_t scale) {
            if (c.state.data.CurrentSection > 0) c.state.data.SectionMagnification = scale;
            c.window.redraw();
          },
          [&c](bool shown) { showAxes(c, shown); }};
}

// The bars on screen of the given flags become pickable, the rest not.
void setBarsPickable(ModelStore& store, std::vector<std::uint8_t> pickable, bool nodesFromVisible) {
  // The four lists are visible nodes, visible bars, pickable nodes and pickable bars. Visibility
  // is passed back unchanged; callers size the last list to the bar table.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(),
                         nodesFromVisible ? store.NodeVisible() : store.NodePickable(), std::move(pickable)});
}

}  // namespace

double barsLength(const ModelStore& store, const std::vector<std::int32_t>& bars) {
  double sum = 0;
  for (std::int32_t b : bars) sum += barLength(store, store.BarTable()[at(b)]);
  return sum;
}

bool orientPickedBars(ModelStore& store, const std::vector<std::int32_t>& bars, const PickedBarOrientation& o) {
  auto table = store.editableBars();
  bool dropped = false;
  const std::size_t n = bars.size();
  for (std::size_t i = 0; i < n; ++i) {
    TBarRec& bar = table[at(bars[i])];
    // Code 0 or a code above 6 leaves the orientation alone, and the range test also protects the
    // table lookup in runsAcross.
    if (o.axisCode > 0 && o.axisCode <= 6 && runsAcross(store, bar, o.axisCode)) {
      bar.axisCode = o.axisCode;
      // A direction point takes precedence over the axis code, so one left here would hide the new
      // code.
      bar.directionPoint = 0;
    }
    bar.section = static_cast<std::uint8_t>(o.section);
    // Also cleared for a bar that kept its orientation.
    bar.quarterTurns = 0;
    if (!o.jointedTimber) continue;
    // A bar hinged at both ends stands by itself: it takes its own length and is given no chain
    // links.
    if (hinged(bar.firstEndCode) && hinged(bar.secondEndCode)) {
      bar.designLengthOrLimit = static_cast<float>(barLength(store, bar));
      continue;
    }
    bar.designLengthOrLimit = static_cast<float>(o.designLength);
    if (n < 2) continue;
    // The fields at 24 and 26 hold the previous and the next bar of the chain.
    if (i > 0 && shareNode(bar, table[at(bars[i - 1])])) bar.memberFirstBar = linkTo(bars[i - 1], dropped);
    // For picks 5, 6, 9 where 5 and 6 share a node but 6 and 9 do not, bar 5 gets next 6, bar 6
    // gets previous 5, and bar 9 gets no link. Neighbours are taken from pick order, so the order
    // of picking matters.
    if (i + 1 < n && shareNode(bar, table[at(bars[i + 1])])) bar.memberLastBar = linkTo(bars[i + 1], dropped);
  }
  return dropped;
}

void turnSectionsQuarter(ModelStore& store, const std::vector<std::int32_t>& bars, bool withSystems) {
  // With the systems, the bar's axes turn and the section follows them; this function then leaves
  // the quarter-turn code alone.
  if (withSystems) return RotateBarSystems(store, bars, std::numbers::pi / 2);
  auto table = store.editableBars();
  // The code runs 0 to 3, so a fourth quarter turn brings 3 back to 0.
  for (std::int32_t b : bars) table[at(b)].quarterTurns = static_cast<std::uint8_t>((table[at(b)].quarterTurns + 1) % 4);
}

void applySectionAxis(ModelStore& store, const std::vector<std::int32_t>& bars, std::uint8_t choice,
                      const std::optional<Vec3>& node) {
  auto table = store.editableBars();
  // Handled before the loop below, because runsAcross cannot take code 0. Without a node nothing
  // changes.
  if (choice == 0) {
    if (!node) return;
    auto points = store.DirectionPoints();
    points.push_back({node->x, node->y, node->z});
    // Taken after the push, the size is the new point's number counted from 1: with four points
    // stored it is 5. Zero stays free to mean no direction point.
    const auto point = static_cast<std::int32_t>(points.size());
    store.setDirectionPoints(std::move(points));
    for (std::int32_t b : bars) {
      table[at(b)].directionPoint = point;
      table[at(b)].axisCode = 0;
    }
    return;
  }
  if (choice > 6) return;
  for (std::int32_t b : bars) {
    TBarRec& bar = table[at(b)];
    if (!runsAcross(store, bar, choice)) continue;
    bar.axisCode = choice;
    bar.directionPoint = 0;
    bar.quarterTurns = 0;
  }
}

void FinishSectionDirectionPick(SectionOrientationContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  ModelStore& store = s.store;
  applySelectionTool(s);
  // The filtered list replaces the picks, since the later steps read PickedItems again.
  s.pick.PickedItems = pickedBars(s);
  if (s.pick.PickedItems.empty()) return;
  const TSectionRec record = d.CurrentSectionRecord;
  const ModelKind kind = store.modelKind();
  const bool spatial = isSpatialFrame(kind);
  const bool variable = record.varying != 0;
  const bool jointed = record.timberKind != 0;
  const double length = barsLength(store, s.pick.PickedItems);
  s.overlays.SectionOrientationShown = true;
  c.window.redraw();

  bool linkDropped = false;
  // Kept because the bars are changed before the assignment is known to succeed.
  const std::vector<TBarRec> before(store.BarTable().begin(), store.BarTable().end());
  // A constant section in a plane model skips the direction step and goes straight to assignment.
  if (spatial || variable) {
    // When the user has chosen not to be asked, the axis and lengths stored earlier are used.
    if (d.AskSectionDirection) {
      SectionDirectionRequest request;
      request.variableCaption = kind < ModelKind::SpaceFrame;
      request.axisShown = spatial;
      request.axis = d.divisionSettings.SectionAxis;
      request.lengthShown = variable || jointed;
      request.timber = jointed;
      // Jointed timber proposes the total of the picked bars, so three bars of 2 m offer 6 m.
      // Otherwise a stored element length is offered, if there is one.
      if (jointed)
        request.length = length;
      else if (d.MaxElementLength > 0)
        request.length = d.MaxElementLength;
      request.scaleShown = record.hasOutline != 0;
      request.scale = d.SectionMagnification;
      request.drawAxes = d.DirectionDialogAxes;
      request.actions.scale = [&d](std::uint8_t scale) { d.SectionMagnification = scale; };
      request.actions.axes = [&c](bool shown) {
        EditorState& st = c.state;
        st.data.DirectionDialogAxes = shown;
        if (shown)
          st.overlays.SectionAxesBars = st.pick.PickedItems;
        else
          st.overlays.SectionAxesBars.clear();
        c.window.redraw();
      };
      const auto answer = c.window.ChooseSectionDirection(request);
      s.overlays.SectionOrientationShown = false;
      s.overlays.SectionAxesBars.clear();
      if (!answer) {
        // The empty pick list marks the cancel: both the orienting and the assignment below test
        // for it.
        s.pick.PickedItems.clear();
      } else {
        d.AskSectionDirection = answer->askAgain;
        d.SectionDirectionDeclined = !answer->askAgain;
        // Outside spatial frames the axis is stored as 0, which makes orientPickedBars keep the
        // orientation.
        d.divisionSettings.SectionAxis = spatial ? answer->axis : 0;
        d.SectionMagnification = answer->scale;
        if (jointed)
          d.TimberDesignLength = answer->length;
        else if (variable)
          d.MaxElementLength = answer->length;
      }
    }
    if (!s.pick.PickedItems.empty())
      linkDropped = orientPickedBars(store, s.pick.PickedItems,
                                     {d.CurrentSection, d.divisionSettings.SectionAxis, jointed, d.TimberDesignLength});
  }

  if (!s.pick.PickedItems.empty()) {
    SectionContext sections = c.sections();
    if (!AssignSectionToPickedBars(sections)) {
      // Puts back the section, axes, design lengths and links that orientPickedBars wrote.
      std::copy(before.begin(), before.end(), store.editableBars().begin());
      return;
    }
    if (linkDropped) showWarning(c.ui, "Belki o numerach powyżej 32767", "nie zostały połączone");
    if (variable && d.MaxElementLength > 0 && s.geometryServices.DivideBars) {
      // The picks are saved across the division, then the bars it added join them: a count going
      // from 10 to 13 adds 11, 12 and 13.
      const std::vector<std::int32_t> kept = s.pick.PickedItems;
      const std::int32_t count = store.header.barCount;
      s.geometryServices.DivideBars(true);
      s.pick.PickedItems = kept;
      for (std::int32_t b = count + 1; b <= store.header.barCount; ++b) s.pick.PickedItems.push_back(b);
    }
  }
  // A cancelled dialog also comes here, with no bar changed.
  c.window.setFinishVisible(true);
  s.overlays.SectionOrientationShown = false;
  s.overlays.SectionAxesBars.clear();
  d.SectionAxesShown = true;
  CollectSectionBars(s);
  c.window.redraw();
}

void StartSectionRotation(SectionOrientationContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  // The section on view is the one turned.
  const std::int32_t section = s.data.ShownSection;
  if (section <= 0) return;
  if (s.data.CurrentSection != section) {
    SectionContext sections = c.sections();
    if (!makeSectionCurrent(sections, section, 0)) return;
  }
  s.pending.GeometryChanged = true;
  c.window.startPick({&s.flags.SectionRotationPending, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window,
                      "Obracanie przekroju"});
  c.window.EnableMainButtons(false, false);
  c.window.SetPickMenuItems(true);
  c.window.setFinishVisible(true);
  const auto on = barsOnScreen(s);
  std::vector<std::uint8_t> pickable(store.BarTable().size(), 0);
  s.data.SectionBars.clear();
  for (std::size_t b = 0; b < pickable.size(); ++b) {
    if (store.BarTable()[b].section != section) continue;
    // SectionBars takes every bar of the section, but a bar becomes pickable only when it is on
    // screen and flagged visible.
    pickable[b] = on[b] && b < store.BarVisible().size() ? store.BarVisible()[b] : 0;
    s.data.SectionBars.push_back(static_cast<std::int32_t>(b + 1));
  }
  setBarsPickable(store, std::move(pickable), true);
  s.display.PokazPrz = true;
  c.window.setItemChecked(SectionItem::PokazPrz, true);
  s.data.ShownSection = section;
  s.data.SectionAxesShown = false;
  c.window.redraw();
  c.window.drawPickMarks(true);
}

void RotatePickedSections(SectionOrientationContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  applySelectionTool(s);
  const std::vector<std::int32_t> bars = pickedBars(s);
  if (bars.empty()) return;
  // Marked before the dialog opens, since its buttons change the model at once.
  store.setModelChanged();
  SectionTurnRequest request;
  request.scale = s.data.SectionMagnification;
  // The stored angle is in radians with the opposite sign: 0.5236 is shown as -30.
  request.angleDegrees = std::round(-s.data.CurrentSectionRecord.furtherConstants128[2] * 180 / std::numbers::pi);
  request.drawAxes = s.data.SectionAxesShown;
  request.spatial = store.modelKind() >= ModelKind::SpaceFrame;
  request.actions = viewActions(c);
  // The callbacks keep their own copy of the bar list, so repeated presses turn the same bars and
  // add up.
  request.turnQuarter = [&c, bars](bool withSystems) {
    turnSectionsQuarter(c.state.store, bars, withSystems);
    c.window.redraw();
  };
  request.turnByAngle = [&c, bars](double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    if (angle != 0) RotateBarSystems(c.state.store, bars, angle);
    c.window.redraw();
  };
  const auto reverse = [&c, bars](bool aboutZ) {
    // An empty undo state stands in when the context carries none.
    const UndoState none;
    const Status written = reverseBarsWritten(c.state, c.undo ? *c.undo : none, bars);
    if (!written) {
      showError(c.ui, written.message());
    } else if (aboutZ) {
      // Reversing a bar about y′ flips x′ and z′. A further half turn about the bar flips y′ and
      // z′, so z′ is back and x′ and y′ are flipped, which is a half turn about z′.
      RotateBarSystems(c.state.store, bars, std::numbers::pi);
    }
    c.window.redraw();
  };
  request.reverseAboutY = [reverse] { reverse(false); };
  request.reverseAboutZ = [reverse] { reverse(true); };
  c.window.TurnSections(request);
  showAxes(c, false);
}

void SetSectionAxisDirection(SectionOrientationContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  c.window.EnableMainButtons(false, false);
  c.window.hidePickPanel();
  // Cleared so that a node from an earlier run cannot be applied.
  d.SectionAxisNode = 0;
  SectionAxisRequest request{d.SectionAxisChoice, d.SectionMagnification, d.SectionAxesShown, viewActions(c)};
  const auto choice = c.window.ChooseSectionAxis(request);
  if (!choice) return c.window.EnableMainButtons(true, true);
  d.SectionAxisChoice = *choice;
  s.flags.SectionAxisPending = false;
  s.flags.SectionAxisNodePending = true;
  s.pick.PickActive = true;
  c.window.setFinishVisible(true);
  // A global axis needs no node, so the bar pick starts at once and clears the node flag set
  // above.
  if (*choice != 0) return StartSectionAxisPick(c);
  c.window.startPick({&s.flags.SectionAxisNodePending, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Window,
                      "Wybierz węzeł kierunkowy"});
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
  c.window.redraw();
}

void StartSectionAxisPick(SectionOrientationContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  if (d.SectionAxisChoice == 0) {
    std::int32_t node = 0;
    if (!s.view.PickPoints.empty()) {
      node = s.view.PickPoints.front().number;
    } else {
      applySelectionTool(s);
      if (!s.pick.PickedItems.empty()) node = s.pick.PickedItems.front();
    }
    // Without a valid node the command returns early and the node pick stays pending.
    if (node < 1 || node > s.store.header.nodeCount) return;
    d.SectionAxisNode = node;
  }
  c.window.uncheckNodeIcons();
  s.flags.SectionAxisNodePending = false;
  c.window.startPick({&s.flags.SectionAxisPending, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window,
                      "Wybierz elementy"});
  std::vector<std::uint8_t> pickable(s.store.BarTable().size(), 0);
  // Limits the pick to the bars gathered in SectionBars; numbers outside the table are skipped.
  for (std::int32_t b : d.SectionBars)
    if (b >= 1 && static_cast<std::size_t>(b) <= pickable.size()) pickable[at(b)] = 1;
  setBarsPickable(s.store, std::move(pickable), false);
  c.window.SetPickMenuItems(true);
  c.window.showUndoItem("Skala i kierunek");
  c.window.redraw();
}

void ApplySectionAxisToPicked(SectionOrientationContext& c) {
  EditorState& s = c.state;
  applySelectionTool(s);
  const std::vector<std::int32_t> bars = pickedBars(s);
  if (bars.empty()) return;
  s.store.setModelChanged();
  std::optional<Vec3> node;
  const std::int32_t n = s.data.SectionAxisNode;
  // For choices 1 to 6 the node number is still 0 from SetSectionAxisDirection, so the optional
  // stays empty and applySectionAxis does not read it.
  if (n >= 1 && n <= s.store.header.nodeCount) node = positionOf(s.store.node(n));
  applySectionAxis(s.store, bars, s.data.SectionAxisChoice, node);
  c.window.redraw();
}

}  // namespace tarvo
