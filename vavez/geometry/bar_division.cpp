/*
 * Plans where a bar is cut, appends nodes at those distances and replaces the bar by a chain of
 * parts through them. DivideBars runs this for the picked bars: planBarDivision gives the offsets,
 * splitBarThrough stores the parts and stages their records, and writeGeometrySet writes
 * everything after the loop. The tables change in memory first, under a journal, so a failure at
 * any bar takes back the whole call. StartBarDivision and DivideNextBars only set the mode of the
 * pick; the settings they share with the planning live in the editor state.
 */
#include "vavez/geometry/bar_division.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/picture/view_math.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/bar_record_copies.h"

namespace tarvo {

namespace {

// Turns a number counted from 1 into a table index; zero must not reach it.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

constexpr const char* kDivisionPrompt = "Wybierz belki do podziału";

}  // namespace

// Settles the part count n first and then spaces the points. A maximum element length overrides
// the other settings and never asks the user.
std::optional<std::vector<double>> planBarDivision(const Vec3& start, const Vec3& end, DivisionSettings& d,
                                                   std::int32_t partCount, double maxElementLength,
                                                   double minBarLength,
                                                   const std::function<bool(double remaining)>& divideEqually) {
  const Vec3 delta = end - start;
  const double length = norm(delta);
  std::vector<double> offsets;
  if (length <= 0) return offsets;
  std::int32_t n = 0;
  bool equal = d.EqualParts;
  double first = 0, last = 0;
  int special = 0;
  if (maxElementLength != 0) {
    // An excess of up to 1 percent is tolerated: with a maximum of 5, a bar of 5.04 stays whole.
    if (length <= 1.01 * maxElementLength) return offsets;
    // Length 10 with a maximum of 3 gives n = 4 and parts of 2.5. Length 9 also starts at 4, but
    // the last part would be 0, so with a positive minimal length n drops to 3.
    const double ratio = length / maxElementLength;
    n = static_cast<std::int32_t>(std::trunc(ratio)) + 1;
    // One part less when the last part, L - (n - 1) M, would be shorter
    // than the minimal bar length: a bar of whole lengths keeps parts of M.
    if (n > 1 && length - (n - 1) * maxElementLength < minBarLength) --n;
    equal = true;
  } else {
    if (d.ExtendedDivision && d.MaxPartLength > 0) {
      // std::nearbyint rounds a half to the even integer.
      n = static_cast<std::int32_t>(std::nearbyint(length / d.MaxPartLength));
      if (length - n * d.MaxPartLength > minBarLength) ++n;
    } else {
      n = partCount;
    }
    // Equal parts lose one at a time until they fit: length 1 in 5 parts with a minimum of 0.3
    // goes 0.2, 0.25, 0.333 and stops at 3.
    if (equal) {
      while (n > 1 && length / n < minBarLength) --n;
    } else {
      if (d.NodeAtDistance && d.MeasureAxis >= 1 && d.MeasureAxis <= 3) {
        const double along = std::abs(delta[d.MeasureAxis - 1]);
        // Scales by the bar's slope against the axis: a bar of length 5 that covers 3 along the
        // axis turns a distance of 1.5 into 2.5. A bar square to the axis has no such ratio and
        // keeps the distance as typed.
        if (along > 0) d.FirstPart = length * d.FirstPart / along;
      }
      const double rest = length - d.FirstPart - d.LastPart;
      if (d.FirstPart + d.LastPart >= length || rest < minBarLength) {
        // After a yes, first and last are still 0, so the whole length is shared by the n parts.
        if (!divideEqually(rest)) return std::nullopt;
        equal = true;
      } else {
        // Two end parts of their own need at least one part between them, whatever count was asked
        // for.
        if (d.FirstPart > 0 && d.LastPart > 0 && n < 3) n = 3;
        special = (d.FirstPart > 0 ? 1 : 0) + (d.LastPart > 0 ? 1 : 0);
        first = d.FirstPart;
        last = d.LastPart;
      }
    }
  }
  // Besides the bar that stays whole, this keeps the divisor of the step below above zero.
  if (n <= 1 || n <= special) return offsets;
  const double step = (length - first - last) / (n - special);
  // A first part of its own is the base of the points after it.
  const bool firstOwn = maxElementLength == 0 && !equal && d.FirstPart > 0;
  // Length 10 with a first part of 2, a last of 1 and n = 4 has a step of 3.5 and nodes at 2, 5.5
  // and 9. With a last part alone the step is 3 and the nodes fall at 3, 6 and 9.
  for (std::int32_t j = 1; j < n; ++j) offsets.push_back(firstOwn ? d.FirstPart + (j - 1) * step : j * step);
  return offsets;
}

bool askDivideEqually(UserInterface& ui, double remaining) {
  NumberFormat format;
  return askQuestion(ui, "Powstanie zbyt krótki element (" + FormatReal(RealMode::Variable, 4, remaining, 4, format) + "m)",
                     "Podzielić równo?");
}

// On an error the tables are left as changed and the commit as partly filled, so the caller must
// revert its journal and drop the commit.
Status splitBarThrough(ModelStore& store, EditJournal& journal, std::int32_t bar, std::int32_t start,
                       const std::vector<std::int32_t>& nodes, FileSetCommit& commit) {
  if (nodes.empty()) return Status::ok();
  // A copy, since the first StoreBar below overwrites this record while later parts still need it.
  const TBarRec whole = store.BarTable()[at(bar)];
  // Tells whether the chain runs against the bar's own direction; the end codes and the load
  // records then have to be turned round.
  const bool fromSecond = start == whole.secondNode && start != whole.firstNode;
  const std::int32_t end = fromSecond ? whole.firstNode : whole.secondNode;
  const Vec3 origin = positionOf(store.node(start));
  const double length = norm(positionOf(store.node(end)) - origin);
  // The two zeros are the end codes, so inner joints get none; the loop sets them for the outer
  // ends of the chain.
  BarFields common{whole.directionPoint, whole.material, whole.secondMaterial, whole.section, whole.secondSection,
                   0, 0, whole.taperPoint, whole.axisCode, whole.quarterTurns};
  BarPartCuts cuts;
  std::int32_t previous = start;
  for (std::size_t i = 0; i <= nodes.size(); ++i) {
    const std::int32_t to = i < nodes.size() ? nodes[i] : end;
    BarFields f = common;
    // The code follows the physical end: when starting from the second node, the bar's second code
    // becomes the first code of the first part.
    if (i == 0) f.firstEndCode = fromSecond ? whole.secondEndCode : whole.firstEndCode;
    if (i == nodes.size()) f.secondEndCode = fromSecond ? whole.firstEndCode : whole.secondEndCode;
    if (i == 0) {
      // The first part keeps the bar's number and what StoreBar does not write.
      StoreBar(store, journal, bar, previous, to, f);
    } else {
      // The record is looked up again for each part, because adding a bar may move the table in
      // memory.
      const std::int32_t part = StoreBar(store, journal, store.header.barCount + 1, previous, to, f);
      // A cable stays a cable and a shear bar a shear bar over the whole
      // length; a design length and chain links belong to the first part.
      TBarRec& added = store.editableBars()[at(part)];
      added.kind = whole.kind;
      if (whole.isCable()) added.designLengthOrLimit = whole.designLengthOrLimit;
    }
    // Cuts are fractions of the whole length from the start: nodes at 2 and 5.5 on a bar of 10
    // give 0.2 and 0.55. The 0.5 avoids a division by zero.
    if (i < nodes.size()) cuts.push_back(length > 0 ? norm(positionOf(store.node(to)) - origin) / length : 0.5);
    previous = to;
  }
  const std::int32_t count = store.header.barCount;
  // The bar count before the split, so the new parts are numbered first + 1 to count: 12 bars and
  // two nodes give a count of 14 and parts 13 and 14.
  const auto first = count - static_cast<std::int32_t>(nodes.size());
  if (store.header.schemeCount > 0)
    if (Status s = CopyBarLoadRecords(store.job, store.header, bar, first, count, cuts, commit, fromSecond); !s) return s;
  return CopyBarSubsoilRecords(store.job, bar, first, count, commit);
}

// Callers stage their record files in the same commit beforehand, so those are written together
// with the tables. The revert keeps memory in step with the files after a failed write.
Status writeGeometrySet(ModelStore& store, EditJournal& journal, std::size_t mark, FileSetCommit& commit) {
  stageBarFile(store, commit);
  stageNodeFiles(store, commit);
  stageJobHeader(store, commit);
  Status s = commit.commit();
  if (!s) (void)revertTo(store, journal, mark);
  return s;
}

Status saveStepWithRecords(EditorState& state, const UndoState& undo, const std::vector<KeptJobFile>& before) {
  return saveStepKeepingFiles(state.store.job, undo, state.generalServices.SaveUndoStep, before);
}

void projectNewNodes(EditorState& state, std::int32_t firstNode) {
  const ModelStore& store = state.store;
  const Mat3 m = viewMatrixOf(store.header);
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  // A firstNode past the count projects nothing, as when a join reuses an existing node; the
  // midpoints are still placed, since bars have changed.
  for (std::int32_t n = std::max(firstNode, 1); n <= store.header.nodeCount; ++n) ProjectNode(state.view, tables, m, n);
  placeScreenPoints(state.view, store.BarTable());
}

void BarDivisionCommand::StartBarDivision() {
  w_.EnableMainButtons(false, false);
  // A count below 2 would divide nothing, so the dialog opens with two equal parts.
  if (s_.data.NewBarDivisions < 2) {
    s_.data.NewBarDivisions = 2;
    s_.data.divisionSettings.EqualParts = true;
  }
  // Without a dialog the command behaves as if it had been cancelled.
  if (!dialog_ || !dialog_()) {
    w_.EnableMainButtons(true, true);
    return;
  }
  startPick();
}

void BarDivisionCommand::startPick() {
  const DivisionSettings& d = s_.data.divisionSettings;
  ModelStore& store = s_.store;
  const bool segment = d.NodeAtDistance;
  beginPick(s_, {&s_.pending.DivideBarsPending, PickTarget::Elements, PickPurpose::Edit,
                 segment ? SelectionTool::Segment : SelectionTool::Window, kDivisionPrompt});
  s_.pickData.SplitAtDistance = d.NodeAtDistance;
  // Direction left from an earlier pick would otherwise decide from which end the next bar is
  // measured.
  s_.pickData.SegmentStartNode = s_.pickData.SegmentEndNode = 0;
  w_.EnableMainButtons(false, false);
  if (segment) {
    // A segment is picked between nodes, so the visible nodes are made pickable and their icons
    // switched on.
    store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
    s_.display.IkonyWezlow = true;
    w_.setMenuItemChecked("PokazIkonyWezlow", true);
    w_.setFinishVisible(true);
  } else {
    w_.SetPickMenuItems(!d.ExtendedDivision);
    w_.setMenuItemVisible("ZakonczWybor", true);
    w_.setFinishVisible(true);
    store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarVisible()});
  }
  w_.checkSelectionTool(static_cast<int>(s_.display.tool));
  w_.redraw();
}

void BarDivisionCommand::DivideNextBars() {
  const DivisionSettings& d = s_.data.divisionSettings;
  // Taken as a value before the dialog runs, because d is a reference and shows the new settings
  // afterwards.
  const bool before = d.NodeAtDistance || d.ExtendedDivision;
  if (!dialog_ || !dialog_()) {
    ZakonczWybor(s_, pick_, ui_);
    return;
  }
  s_.pickData.SplitAtDistance = d.NodeAtDistance;
  const bool now = d.NodeAtDistance || d.ExtendedDivision;
  // With the same mode the running pick goes on untouched and just uses the new settings.
  if (now == before) return;
  ModelStore& store = s_.store;
  if (now) {
    store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
    s_.display.tool = SelectionTool::Segment;
  } else {
    store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarVisible()});
    s_.display.tool = SelectionTool::Window;
    s_.display.IkonyWezlow = false;
    w_.setMenuItemChecked("PokazIkonyWezlow", false);
  }
  w_.checkSelectionTool(static_cast<int>(s_.display.tool));
  w_.redraw();
}

void BarDivisionCommand::DivideBars(bool picked) {
  if (!picked && s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  std::vector<std::int32_t> items = std::move(s_.pick.PickedItems);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  s_.pick.PickedItems.clear();
  ModelStore& store = s_.store;
  // The range tests come first, so the table is never read with a number outside it. Inactive bars
  // are dropped without a message.
  std::erase_if(items, [&](std::int32_t b) { return b < 1 || b > store.header.barCount || !store.BarTable()[at(b)].isActive(); });
  if (items.empty()) return;
  DivisionSettings& d = s_.data.divisionSettings;
  // A distance is measured on one bar, so the first one left is kept. The list isn't empty here,
  // which begin() + 1 relies on.
  if (d.NodeAtDistance) items.erase(items.begin() + 1, items.end());
  const PickData& p = s_.pickData;
  auto recordsBefore = readKeptFiles(store.job, perBarRecordExtensions());
  if (!recordsBefore) {
    showError(ui_, recordsBefore.status().message());
    return;
  }
  EditJournal journal;
  FileSetCommit commit;
  const std::int32_t firstNew = store.header.nodeCount + 1;
  bool divided = false;
  for (std::int32_t b : items) {
    // A copy, as appending parts may move the table.
    const TBarRec bar = store.BarTable()[at(b)];
    std::int32_t start = bar.firstNode;
    // A segment left from an earlier pick of the command may not run along
    // this bar: only the bar's own two ends may give its direction.
    if (items.size() == 1) {
      // The segment's start counts if it is an end of the bar and the segment's end is either
      // unset or the bar's other end. Otherwise the bar is measured from its first node.
      const std::int32_t s = p.SegmentStartNode, e = p.SegmentEndNode;
      const bool startIsEnd = s == bar.firstNode || s == bar.secondNode;
      if (startIsEnd && (e == 0 || (e != s && (e == bar.firstNode || e == bar.secondNode)))) start = s;
    }
    const std::int32_t end = start == bar.firstNode ? bar.secondNode : bar.firstNode;
    const Vec3 a = positionOf(store.node(start)), e = positionOf(store.node(end));
    auto offsets = planBarDivision(a, e, d, s_.data.NewBarDivisions, s_.data.MaxElementLength,
                                   store.header.minBarLength, [this](double rest) { return askDivideEqually(ui_, rest); });
    // "Nie" ends the call; what it divided before is written below.
    if (!offsets) break;
    if (offsets->empty()) continue;
    // Offsets exist only for a bar longer than zero, so the division is sound.
    const Vec3 u = (e - a) / norm(e - a);
    std::vector<std::int32_t> nodes;
    for (double offset : *offsets) nodes.push_back(appendNodeAt(store, journal, a + offset * u));
    // All bars stage into one commit. If one fails, the journal goes back to its beginning and the
    // bars divided earlier in this call are undone too.
    if (Status st = splitBarThrough(store, journal, b, start, nodes, commit); !st) {
      (void)revertTo(store, journal, 0);
      showError(ui_, st.message());
      return;
    }
    divided = true;
  }
  // Nodes are appended only for bars that get divided, so there is nothing to revert or write
  // here.
  if (!divided) return;
  projectNewNodes(s_, firstNew);
  store.setModelChanged();
  if (Status st = writeGeometrySet(store, journal, 0, commit); !st) {
    showError(ui_, st.message());
    w_.redraw();
    return;
  }
  // Placing a force at a distance divides the bar on the way: the force
  // run's end records one step for all it divided, with the record files as
  // they were before its first division.
  if (s_.flags.NodalForcesPending) {
    // Set only if still empty: later divisions of the same run must not replace the oldest state.
    if (!s_.data.ForceSplitRecordsBefore) s_.data.ForceSplitRecordsBefore = std::move(*recordsBefore);
    return;
  }
  if (s_.generalServices.SaveUndoStep)
    if (Status undo = saveStepWithRecords(s_, undo_, *recordsBefore); !undo) showError(ui_, undo.message());
  w_.redraw();
}

}  // namespace tarvo
