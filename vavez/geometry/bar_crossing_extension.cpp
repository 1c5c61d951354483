/*
 * Joins two crossing bars through a shared node and prolongs a bar by a new one in the same line.
 * Each command has a start method that sets up the pick and a second method that acts on
 * PickedItems, so the start must come first. Both edit the tables in memory under a journal,
 * project the new nodes, and then write the files as one set. The undo step is saved after a
 * successful write. The extension length lives in the editor state, where the start method and
 * ExtendNextBars put it and ExtendBar reads it for each bar.
 */
#include "vavez/geometry/bar_crossing_extension.h"

#include <cmath>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/geometry/view_bar_axes.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/geometry/bar_record_copies.h"

namespace tarvo {

namespace {

// Bar numbers start at 1 and table indexes at 0; the number must already be known to be at least
// 1.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

// The range is tested before the table is read, so a zero or stale number gives false.
bool activeBar(const ModelStore& store, std::int32_t b) {
  return b >= 1 && b <= store.header.barCount && store.BarTable()[at(b)].isActive();
}

}  // namespace

// Works in axes laid on bar A, with x' along it and b1 in the x'y' plane, which turns the crossing
// into a plane problem: find where B's y' becomes 0.
std::optional<double> crossingOnFirstBar(const Vec3& a1, const Vec3& a2, const Vec3& b1, const Vec3& b2,
                                         double tolerance) {
  Mat3 axes;
  if (!BuildAxesFromPoints(a1, a2, b1, axes)) return std::nullopt;
  auto local = [&](const Vec3& p) {
    const Vec3 d = p - a1;
    return Vec3{dot(d, axes.column(0)), dot(d, axes.column(1)), dot(d, axes.column(2))};
  };
  const Vec3 p = local(b1), q = local(b2);
  // b1 helped to build the axes, so the height of b2 alone decides whether the bars share a plane.
  if (std::abs(q.z) >= tolerance) return std::nullopt;
  const double lengthA = norm(a2 - a1), lengthB = norm(b2 - b1);
  double x = 0;
  // A B square to A has one x' along its whole length. Otherwise x comes from the slope: with p at
  // (2, 3) and q at (4, -1), x = 2 - 2 * 3 / -4 = 3.5.
  if (std::abs(q.x - p.x) < tolerance) x = q.x;
  else if (std::abs(q.y - p.y) > tolerance) x = p.x - (q.x - p.x) * p.y / (q.y - p.y);
  else return std::nullopt;
  // The line of A meets B where its y' is 0; a B that only reaches A, or
  // stops short of it, has no inner point there.
  if (std::abs(q.y - p.y) <= tolerance) return std::nullopt;
  // The fraction of B at which it meets A's line: for y' of 3 and -1 it is 3 / 4. With both ends
  // on one side it falls outside 0 to 1, for example 1.5 for 3 and 1, and the test on B's two
  // pieces refuses it.
  const double t = p.y / (p.y - q.y);
  if (!(x > tolerance && x < lengthA - tolerance)) return std::nullopt;
  if (!(t * lengthB > tolerance && (1 - t) * lengthB > tolerance)) return std::nullopt;
  return x;
}

void BarCrossingExtensionCommands::StartJoinCrossingBars() {
  if (w_.prompterShown()) w_.showPrompterTopic("Elementy/Połącz");
  beginPick(s_, {&s_.flags.JoinCrossingBarsPending, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window,
                 "Wybierz belki przecinające się"});
  w_.EnableMainButtons(false, false);
  w_.SetPickMenuItems(true);
  for (const char* tool : {"OdcinekWybor", "LamanaWybor", "LukWybor"}) w_.setMenuItemVisible(tool, false);
  w_.setFinishVisible(true);
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  ModelStore& store = s_.store;
  // The bars' visible flags are passed in the last place too, where the division command's segment
  // pick passes the pickable ones.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarVisible()});
  w_.redraw();
}

// Picks that can't be joined end in a redraw without a message. Files are touched only after both
// splits have succeeded in memory.
void BarCrossingExtensionCommands::JoinCrossingBars() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  const std::vector<std::int32_t> picked = s_.pick.PickedItems;
  if (picked.size() < 2) return;
  ModelStore& store = s_.store;
  const std::int32_t a = picked[0], b = picked[1];
  if (a == b || !activeBar(store, a) || !activeBar(store, b)) {
    w_.redraw();
    return;
  }
  // Copies, because the splits rewrite these records while the original end nodes are still
  // needed.
  const TBarRec barA = store.BarTable()[at(a)], barB = store.BarTable()[at(b)];
  const Vec3 a1 = positionOf(store.node(barA.firstNode)), a2 = positionOf(store.node(barA.secondNode));
  const Vec3 b1 = positionOf(store.node(barB.firstNode)), b2 = positionOf(store.node(barB.secondNode));
  const double tolerance = store.header.pickTolerance;
  const auto x = crossingOnFirstBar(a1, a2, b1, b2, tolerance);
  if (!x) {
    w_.redraw();
    return;
  }
  // x is a length, so it is divided by the length of A to give a fraction. A crossing was found,
  // so that length isn't zero.
  const Vec3 point = a1 + (*x / norm(a2 - a1)) * (a2 - a1);
  const std::int32_t firstNew = store.header.nodeCount + 1;
  EditJournal journal;
  // A node already at the crossing is the join's node.
  const std::int32_t node = findOrAppendNode(store, journal, point, tolerance);
  // The search may return an end node of either bar. Splitting there would make a part that starts
  // and ends at the same node, so the join is given up.
  for (std::int32_t end : {barA.firstNode, barA.secondNode, barB.firstNode, barB.secondNode})
    if (node == end) {
      (void)revertTo(store, journal, 0);
      w_.redraw();
      return;
    }
  // Must be read before the set is written, since the undo step needs the record files as they
  // were.
  auto recordsBefore = readKeptFiles(store.job, perBarRecordExtensions());
  if (!recordsBefore) {
    (void)revertTo(store, journal, 0);
    showError(ui_, recordsBefore.status().message());
    w_.redraw();
    return;
  }
  FileSetCommit commit;
  // The first split keeps number a and appends its new part at the end of the table, so b still
  // names the second bar. Both splits stage into one commit, so the join is written as one set.
  Status st = splitBarThrough(store, journal, a, barA.firstNode, {node}, commit);
  if (st) st = splitBarThrough(store, journal, b, barB.firstNode, {node}, commit);
  if (st) {
    projectNewNodes(s_, firstNew);
    store.setModelChanged();
    // writeGeometrySet takes the tables back itself when it fails, so the other branch reverts
    // only for a failed split.
    st = writeGeometrySet(store, journal, 0, commit);
  } else {
    (void)revertTo(store, journal, 0);
  }
  if (!st) showError(ui_, st.message());
  else if (s_.generalServices.SaveUndoStep)
    if (Status undo = saveStepWithRecords(s_, undo_, *recordsBefore); !undo) showError(ui_, undo.message());
  w_.redraw();
}

std::optional<double> BarCrossingExtensionCommands::askLength() {
  NumberFormat format;
  format.decimalPoint = w_.decimalPointChosen();
  const double length = s_.data.ExtensionLength;
  // A stored length of 0 means none was given yet, and 1 m is offered.
  OneValueRequest request{"Przedłużanie", "Długość belki",
                          length != 0 ? FormatReal(RealMode::Fixed, 4, length, 2, format) + " m" : "1 m"};
  auto text = w_.askOneValue(request);
  if (!text) return std::nullopt;
  return ParseReal(*text);
}

void BarCrossingExtensionCommands::StartBarExtension() {
  if (w_.prompterShown()) w_.showPrompterTopic("Elementy/Przedłuż");
  w_.EnableMainButtons(false, false);
  const auto length = askLength();
  if (!length) {
    w_.EnableMainButtons(true, true);
    return;
  }
  // Stored before the check, so a length refused below is what the next question offers.
  s_.data.ExtensionLength = *length;
  ModelStore& store = s_.store;
  // Compared as the header keeps the minimum, so a length typed equal to it is equal.
  if (!(static_cast<float>(*length) > store.header.minBarLength)) {
    showWarning(ui_, "Za mała długość belki");
    w_.EnableMainButtons(true, true);
    return;
  }
  beginPick(s_, {&s_.pending.ExtendBarsPending, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Segment,
                 "Wybierz belki"});
  // Cleared so that a segment from an earlier pick can't give this one its direction.
  s_.pickData.SegmentStartNode = s_.pickData.SegmentEndNode = 0;
  w_.SetPickMenuItems(false);
  w_.setMenuItemVisible("ZakonczWybor", true);
  w_.setFinishVisible(true);
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Segment));
  std::vector<std::uint8_t> bars(store.BarTable().size(), 0);
  for (std::size_t i = 0; i < bars.size(); ++i) bars[i] = store.BarTable()[i].isActive() ? 1 : 0;
  // All nodes are passed as pickable, because the direction is given by picking a segment between
  // nodes; of the bars, the active ones are.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(),
                         std::vector<std::uint8_t>(store.NodeTable().size(), 1), std::move(bars)});
  s_.display.IkonyWezlow = true;
  w_.setMenuItemChecked("PokazIkonyWezlow", true);
  w_.redraw();
}

void BarCrossingExtensionCommands::ExtendBar() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  ModelStore& store = s_.store;
  PickData& p = s_.pickData;
  const std::int32_t b = s_.pick.PickedItems.front();
  // Taken and cleared at once, even if the method then returns, so the next bar needs a direction
  // of its own.
  const std::int32_t from = p.SegmentStartNode;
  p.SegmentStartNode = p.SegmentEndNode = 0;
  if (!activeBar(store, b)) return;
  const TBarRec bar = store.BarTable()[at(b)];
  // Only a segment that starts at one of the bar's ends says which way the
  // bar goes on.
  if (from != bar.firstNode && from != bar.secondNode) return;
  const std::int32_t end = from == bar.firstNode ? bar.secondNode : bar.firstNode;
  const Vec3 s = positionOf(store.node(from)), d = positionOf(store.node(end));
  EditJournal journal;
  // The unit direction from the start node to the far end, times the length, is added to the far
  // end: a bar from (0, 0, 0) to (4, 0, 0) prolonged by 1 gets its node at (5, 0, 0).
  const std::int32_t node = appendNodeAt(store, journal, d + (s_.data.ExtensionLength / norm(d - s)) * (d - s));
  // The new bar has the bar's properties and no hinges; the bar keeps its
  // end code at the extended end.
  const BarFields fields{bar.directionPoint, bar.material, bar.secondMaterial, bar.section, bar.secondSection,
                         0, 0, bar.taperPoint, bar.axisCode, bar.quarterTurns};
  // A number one past the count adds a bar; the picked bar's record isn't rewritten.
  StoreBar(store, journal, store.header.barCount + 1, end, node, fields);
  projectNewNodes(s_, node);
  store.setModelChanged();
  // Nothing else is staged in this commit, so it holds the bar file, the node files and the
  // header, and the step is saved without record files.
  FileSetCommit commit;
  if (Status st = writeGeometrySet(store, journal, 0, commit); !st) showError(ui_, st.message());
  else if (s_.generalServices.SaveUndoStep)
    if (Status undo = s_.generalServices.SaveUndoStep(); !undo) showError(ui_, undo.message());
  w_.redraw();
}

void BarCrossingExtensionCommands::ExtendNextBars() {
  const auto length = askLength();
  if (!length) {
    ZakonczWybor(s_, pick_, ui_);
    return;
  }
  const float minimum = s_.store.header.minBarLength;
  // A zero or negative length would make a bar of no length even where the
  // job has no minimal length.
  if (*length <= 0) {
    showWarning(ui_, "Za mała długość belki");
    return;
  }
  // A positive length below the minimum is raised to it with a notice, and the pick goes on: 0.3
  // with a minimum of 0.5 becomes 0.5. The refusal above leaves the former length in force.
  s_.data.ExtensionLength = *length;
  if (static_cast<float>(*length) < minimum) {
    s_.data.ExtensionLength = minimum;
    NumberFormat format;
    format.decimalPoint = w_.decimalPointChosen();
    showInformation(ui_, "Przyjęto długość: " + FormatReal(RealMode::Fixed, 4, minimum, 4, format) + "m");
  }
}

}  // namespace tarvo
