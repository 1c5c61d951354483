/*
 * Carries out two pick-driven commands: marking bars for shear deformation and turning their local
 * systems. A Start method sets which bars can be picked and begins the pick; SetBarShear or
 * RotateBarSystemsOfPicked then works on the picked items. Marks and space-frame turns change the
 * tables in memory, while a reversal in the other model kinds goes through a journal and a
 * FileSetCommit and is written at once. Bar lists pass through activeOf before the tables are
 * edited, so the editing loops can index without further checks.
 */
#include "vavez/geometry/bar_shear_turns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "platform/core/record_bytes.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/geometry/bar_record_copies.h"

namespace tarvo {

namespace {

// Bar numbers count from 1. Number 0 would wrap to a huge index, so callers must pass numbers
// already checked.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

constexpr std::uint8_t kShearKind = static_cast<std::uint8_t>(BarKind::ShearDeformation);

// The next axis code of a quarter turn about the global axis (0 X, 1 Y,
// 2 Z) a bar lies along; a code off that axis's cycle stays.
std::uint8_t nextAxisCode(int axis, std::uint8_t code) {
  // On axis 0, code 3 becomes 5 and code 6 wraps to 2. Codes 1 and 4 are absent from that row and
  // come back unchanged.
  static constexpr std::uint8_t cycles[3][4] = {{2, 3, 5, 6}, {1, 3, 4, 6}, {1, 2, 4, 5}};
  const auto& cycle = cycles[axis];
  for (int i = 0; i < 4; ++i)
    if (cycle[i] == code) return cycle[(i + 1) % 4];
  return code;
}

// Keeps the order of the list, which BarsApart relies on, and does not remove duplicates. The
// range test comes first so that the table is not indexed with a bad number.
std::vector<std::int32_t> activeOf(const ModelStore& store, const std::vector<std::int32_t>& bars) {
  std::vector<std::int32_t> out;
  for (std::int32_t b : bars)
    if (b >= 1 && b <= store.header.barCount && store.BarTable()[at(b)].isActive()) out.push_back(b);
  return out;
}

}  // namespace

// The tolerance is needed because collinear bars of different lengths can give axes that differ in
// their last digits; an exact test would give each of them its own direction point.
bool AxesDiffer(const Mat3& a, const Mat3& b) {
  for (std::size_t i = 0; i < a.v.size(); ++i)
    if (std::abs(a.v[i] - b.v[i]) > 1e-6) return true;
  return false;
}

// Looks at the neighbour in the list only, so the result depends on picking order. Bars 1-2 and
// 2-3 listed in a row touch; with another bar between them they are not compared.
bool BarsApart(const ModelStore& store, const std::vector<std::int32_t>& picked, std::size_t k) {
  if (k == 0 || k >= picked.size()) return true;
  const TBarRec& a = store.BarTable()[at(picked[k])];
  const TBarRec& b = store.BarTable()[at(picked[k - 1])];
  const std::int32_t a1 = a.firstNodeNumber(), b1 = b.firstNodeNumber();
  return a1 != b1 && a1 != b.secondNode && a.secondNode != b1 && a.secondNode != b.secondNode;
}

void RotateBarSystems(ModelStore& store, const std::vector<std::int32_t>& picked, double turnAngle) {
  const std::vector<std::int32_t> bars = activeOf(store, picked);
  // A working copy: points are appended to it, so numbers held by other bars stay valid, and the
  // store receives it after the loop.
  std::vector<TDirectionPointRec> points = store.DirectionPoints();
  // The axis codes step for a turn of +π/2 alone. The −π/2 used by turnBarSystemsQuarter takes the
  // direction-point path, even for a bar that has a code.
  const bool quarterUp = std::abs(turnAngle - std::numbers::pi / 2) < 1e-6;
  std::optional<Mat3> previous;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    TBarRec& bar = store.editableBars()[at(bars[k])];
    if (bar.axisCode != 0 && quarterUp) {
      const Vec3 d = positionOf(store.node(bar.secondNode)) - positionOf(store.node(bar.firstNode));
      for (int axis = 0; axis < 3; ++axis) {
        const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
        // The bar lies along `axis` when its extent in both other directions is practically zero.
        // A skew bar matches none and keeps its code.
        if (std::abs(d[o1]) <= 1e-6 && std::abs(d[o2]) <= 1e-6) bar.axisCode = nextAxisCode(axis, bar.axisCode);
      }
      bar.directionPoint = 0;
      bar.quarterTurns = 0;
      continue;
    }
    Mat3 axes;
    // The axes are read while the bar still has its old point and codes, and against the working
    // copy, because earlier bars may already refer to points the store lacks.
    if (!GetBarLocalAxes(bar, store.NodeTable(), points, axes)) continue;
    // Collinear bars in a row share one point; a bar that turns away or
    // stands apart gets its own.
    if (!previous || points.empty() || AxesDiffer(axes, *previous) || BarsApart(store, bars, k)) {
      // The new point lies one rotated y′ away from the first node. For −π/2 the cosine is 0 and
      // the sine −1, so it is the node minus z′.
      const Vec3 p = positionOf(store.node(bar.firstNode)) + std::cos(turnAngle) * axes.column(1) +
                     std::sin(turnAngle) * axes.column(2);
      points.push_back({p.x, p.y, p.z});
    }
    // The size is the 1-based number of the last point, whether it was just added or is shared
    // with the bar before.
    bar.directionPoint = static_cast<std::int32_t>(points.size());
    bar.axisCode = 0;
    bar.quarterTurns = 0;
    // These are the axes before the turn. That suffices for comparison, since every bar in the
    // call turns by the same angle.
    previous = axes;
  }
  store.setDirectionPoints(std::move(points));
}

void turnBarSystemsQuarter(ModelStore& store, const std::vector<std::int32_t>& picked, bool withSection) {
  const std::vector<std::int32_t> bars = activeOf(store, picked);
  // RotateBarSystems zeroes quarterTurns, so the codes are saved first. A section staying in place
  // goes from 1 to 2, and from 3 back to 0.
  std::vector<std::uint8_t> codes;
  for (std::int32_t b : bars) codes.push_back(store.BarTable()[at(b)].quarterTurns);
  RotateBarSystems(store, bars, -std::numbers::pi / 2);
  // The system turned a quarter back: a section that stays in place sits a
  // quarter further on in it.
  for (std::size_t i = 0; i < bars.size(); ++i)
    store.editableBars()[at(bars[i])].quarterTurns =
        static_cast<std::uint8_t>(withSection ? codes[i] : (codes[i] + 1) % 4);
}

// Changes the bar table through the journal first and reads the loads afterwards, so a failure to
// read them returns with the bars already reversed. The caller must then revert the journal.
Status reverseBars(ModelStore& store, EditJournal& journal, const std::vector<std::int32_t>& picked,
                   FileSetCommit& commit) {
  const std::vector<std::int32_t> bars = activeOf(store, picked);
  for (std::int32_t b : bars) {
    // A copy, because StoreBar rewrites this record while its old values are still needed.
    const TBarRec bar = store.BarTable()[at(b)];
    // A second section of 0 marks a bar that is not tapered. Swapping it would leave the bar with
    // 0 as its main section.
    const bool tapered = bar.secondSection != 0;
    BarFields f{bar.directionPoint, bar.material, bar.secondMaterial,
                tapered ? bar.secondSection : bar.section, tapered ? bar.section : bar.secondSection,
                bar.secondEndCode, bar.firstEndCode, bar.taperPoint, bar.axisCode, bar.quarterTurns};
    StoreBar(store, journal, b, bar.secondNode, bar.firstNode, f);
  }
  const JobFiles& job = store.job;
  const auto path = job.path("LIB");
  if (store.header.schemeCount == 0 || !job.exists("LIB")) return Status::ok();
  // The loads come from disk, not from the set, so `commit` is expected to hold no staged LIB, as
  // with the fresh one from reverseBarsWritten.
  auto loads = job.readAll(files::kLIB);
  if (!loads) return loads.status();
  bool changed = false;
  for (TLineLoadRec& load : *loads)
    if (std::find(bars.begin(), bars.end(), load.bar) != bars.end() && load.a != load.b) {
      std::swap(load.a, load.b);
      changed = true;
    }
  if (changed) commit.replace(path, encodeRecords(*loads));
  return Status::ok();
}

Status reverseBarsWritten(EditorState& state, const UndoState& undo, const std::vector<std::int32_t>& bars) {
  ModelStore& store = state.store;
  // Must be read before the write below replaces the files, as the undo step needs the old
  // contents. A failure here returns before anything has changed.
  auto recordsBefore = readKeptFiles(store.job, perBarRecordExtensions());
  if (!recordsBefore) return recordsBefore.status();
  EditJournal journal;
  FileSetCommit commit;
  Status st = reverseBars(store, journal, bars, commit);
  // Mark 0 covers the whole journal, which is new here, so a revert undoes the complete reversal.
  if (st)
    st = writeGeometrySet(store, journal, 0, commit);
  else
    (void)revertTo(store, journal, 0);
  if (st && state.generalServices.SaveUndoStep) st = saveStepWithRecords(state, undo, *recordsBefore);
  return st;
}

void BarShearTurnCommands::StartShearPick(int set) {
  if (w_.prompterShown()) w_.showPrompterTopic("Elementy/Ścinanie belek");
  beginPick(s_, {set ? &s_.flags.ShearOnPending : &s_.flags.ShearOffPending, PickTarget::Elements, PickPurpose::Edit,
                 SelectionTool::Window,
                 set ? "Wybierz belki w których będzie uwzględnione ścinanie"
                     : "Wybierz belki w których nie będzie uwzględnione ścinanie"});
  s_.display.PokazBT = true;
  w_.setMenuItemChecked("PokazBT", true);
  w_.EnableMainButtons(false, false);
  w_.SetPickMenuItems(true);
  w_.setFinishVisible(true);
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  ModelStore& store = s_.store;
  // Marking offers every visible bar; removing narrows this to bars that carry the mark.
  std::vector<std::uint8_t> pickable = store.BarVisible();
  if (!set)
    for (std::size_t i = 0; i < pickable.size(); ++i)
      if (store.BarTable()[i].kind != kShearKind) pickable[i] = 0;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  w_.redraw();
}

void BarShearTurnCommands::SetBarShear(bool set) {
  // Must run before PickedItems is read, so that a selection still held by the tool is counted.
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  ModelStore& store = s_.store;
  const std::vector<std::int32_t> bars = activeOf(store, s_.pick.PickedItems);
  if (bars.empty()) return;
  s_.display.PokazBT = true;
  w_.setMenuItemChecked("PokazBT", true);
  // Bars that lose their mark are also taken out of the pickable ones, so a continuing pick keeps
  // offering marked bars alone.
  std::vector<std::uint8_t> pickable = store.BarPickable();
  for (std::int32_t b : bars) {
    TBarRec& bar = store.editableBars()[at(b)];
    if (set) {
      // A cable's limit force would read as a design length.
      if (bar.isCable()) bar.designLengthOrLimit = 0;
      bar.kind = kShearKind;
    } else if (bar.kind == kShearKind) {
      // Reached for shear bars only, so a cable among the picked bars keeps its kind and force.
      bar.kind = 0;
      pickable[at(b)] = 0;
    }
  }
  if (!set) store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  store.setModelChanged();
  w_.redraw();
}

void BarShearTurnCommands::StartBarSystemRotation() {
  w_.hideListPanel();
  if (w_.prompterShown()) w_.showPrompterTopic("Obrót układu belki");
  beginPick(s_, {nullptr, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window, "Obrót układu wsp.belki"});
  w_.EnableMainButtons(false, true);
  w_.SetPickMenuItems(true);
  w_.setFinishVisible(true);
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  ModelStore& store = s_.store;
  // BarVisible is passed twice on purpose: the last argument is what can be picked, here all
  // visible bars whatever their kind.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarVisible()});
  s_.display.UkladyBelek = true;
  w_.setMenuItemChecked("UkladyBelek", true);
  w_.redraw();
}

void BarShearTurnCommands::RotateBarSystemsOfPicked() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  ModelStore& store = s_.store;
  const std::vector<std::int32_t> bars = activeOf(store, s_.pick.PickedItems);
  if (bars.empty()) return;
  store.setModelChanged();
  // A space frame leaves the turning to the dialog, which gets the filtered list. In the other
  // kinds this call itself reverses the bars and writes them.
  if (store.modelKind() == ModelKind::SpaceFrame) {
    s_.pending.GeometryChanged = true;
    if (dialog_) dialog_(bars);
    w_.redraw();
    return;
  }
  if (Status st = reverseBarsWritten(s_, undo_, bars); !st) showError(ui_, st.message());
  w_.redraw();
}

}  // namespace tarvo
