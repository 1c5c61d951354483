/*
 * Gives picked nodes their own coordinate systems, and deletes or shows them. DefineNodalSystems
 * fills a shared template from the dialog; with direction nodes, StartDirectionNodePick and
 * TakeDirectionNodes put the picked points into it before the nodes themselves are picked.
 * ApplyNodalSystemToPicked then turns the template into one record per node, and
 * DeleteNodalSystemsOfPicked marks records as deleted. Both change only the table in memory until
 * SaveNodalSystems writes it, whereas deleting everything changes the job's files at once.
 */
#include "vavez/geometry/nodal_systems.h"

#include <unordered_map>

#include "common/geometry/view_bar_axes.h"
#include "jobfiles/bound_files.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/node_moves.h"

namespace tarvo {

namespace {

constexpr const char* kSystemsPrompt = "Węzłowe układy współrzędnych";

void applySelection(EditorState& s) {
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
}

Vec3 placeOf(const ModelStore& store, std::int32_t node) {
  const TNodeRec& n = store.node(node);
  return {n.x, n.y, n.z};
}

bool validNode(const ModelStore& store, std::int32_t node) {
  return node >= 1 && static_cast<std::size_t>(node) <= store.NodeTable().size();
}

// setElementFlags takes all four flag lists together, so the other three are passed back as they
// stand.
void setNodePickable(ModelStore& store, std::vector<std::uint8_t> pickable) {
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(pickable), store.BarPickable()});
}

}  // namespace

bool takesTwoDirectionNodes(ModelKind kind) {
  return kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
}

// Works on a copy of the template, so the same template serves every picked node and only the node
// number and, in plane kinds, the second point differ from record to record.
std::optional<TNodalSystemRec> nodalSystemForNode(const TNodalSystemRec& tmpl, std::int32_t node, const Vec3& at,
                                                  ModelKind kind) {
  TNodalSystemRec r = tmpl;
  r.node = node;
  // A turn is given by its angles alone, so it needs no points and cannot fail the axes test
  // below.
  if (r.kind == static_cast<std::uint8_t>(NodalSystemKind::Rotated)) return r;
  if (r.kind == static_cast<std::uint8_t>(NodalSystemKind::AxisPoint)) {
    const Vec3 d = toVec3(r.axisPoint) - at;
    // The second point keeps the system in the model's plane whichever side
    // of the origin the node lies on.
    switch (kind) {
      case ModelKind::PlaneTruss:
      case ModelKind::PlaneFrame:
        // The solver takes a node's in-plane components of these kinds as
        // x', z' and the turn about y': y' = +Y, one metre beside the node.
        r.planePoint = {at.x, at.y + 1, at.z};
        break;
      case ModelKind::SpaceTruss:
      case ModelKind::SpaceFrame:
      case ModelKind::Solid:
        break;
      default:
        // In the XY plane: z' = +Z.
        r.planePoint[0] = at.x - d.y;
        // The direction turned by 90 degrees: with the node at (0, 0) and the axis point at (3,
        // 4), d is (3, 4) and the second point becomes (-4, 3).
        r.planePoint[1] = at.y + d.x;
        break;
    }
  }
  Mat3 axes;
  // The axes are formed only as a test and then dropped; the record keeps the points, not the
  // matrix.
  if (!BuildAxesFromPoints(at, toVec3(r.axisPoint), toVec3(r.planePoint), axes)) return std::nullopt;
  return r;
}

void NodalSystemCommands::checkSystemsShown() {
  s_.display.UkladyWezlowe = true;
  w_.setMenuItemChecked("UkladyWezlowe", true);
  w_.setMenuItemChecked("PokazUkladyWez", true);
}

// Asks for the kind of system, then starts one of two picks: direction nodes first, or for a turn
// straight away the nodes that get it. The main buttons are disabled before the dialog opens, so
// each way out that starts no pick has to enable them again.
void NodalSystemCommands::DefineNodalSystems() {
  checkSystemsShown();
  w_.redraw();
  w_.EnableMainButtons(false, false);
  w_.SetPickMenuItems(false);
  const std::optional<NodalSystemChoice> choice = dialog_ ? dialog_(s_.store.modelKind()) : std::nullopt;
  if (!choice) {
    w_.EnableMainButtons(true, true);
    return;
  }
  TNodalSystemRec& t = s_.data.NodalSystemTemplate;
  // Without a KIW file the template starts from its defaults; with one, the values last used in it
  // stay as the starting point.
  if (!s_.store.job.exists("KIW")) t = TNodalSystemRec{};
  if (choice->byNodes) {
    t.kind = static_cast<std::uint8_t>(takesTwoDirectionNodes(s_.store.modelKind()) ? NodalSystemKind::TwoPoints
                                                                                      : NodalSystemKind::AxisPoint);
    StartDirectionNodePick();
    return;
  }
  t.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
  t.angleX = choice->angles[0];
  t.angleY = choice->angles[1];
  t.angleZ = choice->angles[2];
  // A turn of zero about all three axes would change nothing, so it ends the command like a
  // cancelled dialog.
  if (t.angleX == 0 && t.angleY == 0 && t.angleZ == 0) {
    w_.EnableMainButtons(true, true);
    return;
  }
  s_.pickData.NodalSystemByNodes = false;
  if (s_.geometryServices.StartNodePick) s_.geometryServices.StartNodePick(7);
}

// First stage of the definition by nodes. NodalSystemByNodes stays true while the picked points
// are directions, and TakeDirectionNodes clears it when the second stage begins.
void NodalSystemCommands::StartDirectionNodePick() {
  const bool two = takesTwoDirectionNodes(s_.store.modelKind());
  const SelectionTool tool = two ? SelectionTool::Segment : SelectionTool::Window;
  StartPick(s_, pick_, {&s_.flags.NodalSystemPending, PickTarget::Nodes, PickPurpose::Edit, tool,
                        two ? "Wybierz dwa węzły kierunkowe" : "Wybór węzła kierunkowego"});
  s_.pickData.NodalSystemByNodes = true;
  w_.checkSelectionTool(static_cast<int>(tool));
  w_.EnableMainButtons(false, false);
  w_.setFinishVisible(true);
  s_.display.PokazIkonyPodpor = true;
  w_.setMenuItemChecked("PokazIkonyPodpor", true);
  // Every node may serve as a direction node, whether or not it has a system already.
  setNodePickable(s_.store, std::vector<std::uint8_t>(s_.store.NodeTable().size(), 1));
  w_.drawNodePickMarks();
  w_.redraw();
}

// Stores the picked places in the template and turns the running pick into the pick of the nodes
// that get the system. With too few points it returns without touching anything, so the user can
// go on picking.
void NodalSystemCommands::TakeDirectionNodes() {
  const std::vector<Vec3> points = pickedPointPlaces(s_);
  const bool two = takesTwoDirectionNodes(s_.store.modelKind());
  if (points.empty() || (two && points.size() < 2)) return;
  TNodalSystemRec& t = s_.data.NodalSystemTemplate;
  t.axisPoint = {points[0].x, points[0].y, points[0].z};
  // With one direction node the second point is left to nodalSystemForNode, which works it out for
  // each node.
  if (two) t.planePoint = {points[1].x, points[1].y, points[1].z};
  s_.pick.CurrentPrompt = "Wybierz węzły z układem węzłowym";
  s_.pickData.NodalSystemByNodes = false;
  w_.SetPickMenuItems(true);
  s_.display.tool = SelectionTool::Window;
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  // The direction nodes must leave the pick here; otherwise they would count among the nodes that
  // receive the system.
  s_.view.PickPoints.clear();
  s_.pick.PickedItems.clear();
  w_.redraw();
}

// Keeps at most one new record per node: a node that has a record gets it overwritten in place,
// another is appended. All changes are made on a copy and handed to the store together.
void NodalSystemCommands::ApplyNodalSystemToPicked() {
  applySelection(s_);
  const std::vector<std::int32_t> picked = s_.pick.PickedItems;
  if (picked.empty()) return;
  const ModelStore& store = s_.store;
  std::vector<TNodalSystemRec> systems = store.NodalSystems();
  std::unordered_map<std::int32_t, std::size_t> at;
  // If a node has several records, emplace keeps the first index, so that record is the one
  // replaced.
  for (std::size_t i = 0; i < systems.size(); ++i) at.emplace(systems[i].node, i);
  for (std::int32_t node : picked) {
    if (!validNode(store, node)) continue;
    auto record = nodalSystemForNode(s_.data.NodalSystemTemplate, node, placeOf(store, node), store.modelKind());
    // A node whose axes cannot be formed, such as one lying on its own direction point, is passed
    // over and keeps what it had; the others still get their systems.
    if (!record) continue;
    if (auto it = at.find(node); it != at.end()) {
      systems[it->second] = *record;
    } else {
      // The index is taken before push_back, so it points at the record about to be added, and a
      // repeated node finds it instead of adding a second one.
      at.emplace(node, systems.size());
      systems.push_back(*record);
    }
  }
  s_.store.setNodalSystems(std::move(systems));
  checkSystemsShown();
  w_.redraw();
}

void NodalSystemCommands::SaveNodalSystems() {
  ModelStore& store = s_.store;
  // On a failed write the pending flags stay set and the table in memory is kept, so the changes
  // are not lost.
  if (Status st = writeNodalSystems(store.job.typed(files::kKIW), store.NodalSystems()); !st) {
    showError(ui_, st.message());
    return;
  }
  s_.flags.NodalSystemPending = false;
  s_.flags.DeleteNodalSystemsPending = false;
  s_.pickData.NodalSystemByNodes = false;
  // The table is read back so that memory holds what the file holds; with no file left it becomes
  // empty.
  std::vector<TNodalSystemRec> reloaded;
  if (store.job.exists("KIW")) {
    auto read = store.job.typed(files::kKIW).readAll();
    if (!read) return showError(ui_, read.status().message());
    reloaded = std::move(*read);
  }
  store.setNodalSystems(std::move(reloaded));
}

void NodalSystemCommands::ShowNodalSystems() {
  ModelStore& store = s_.store;
  if (store.job.exists("KIW")) {
    auto read = store.job.typed(files::kKIW).readAll();
    if (read) store.setNodalSystems(std::move(*read));
    else showError(ui_, read.status().message());
  }
  // The prompt stands only while the sketch is redrawn.
  w_.showPrompt(kSystemsPrompt);
  w_.redraw();
  w_.showPrompt({});
}

// Shared by the readout and the deletion: only nodes with a record of non-zero kind can be picked,
// and `flag` tells which command the pick belongs to.
void NodalSystemCommands::pickNodesWithSystem(bool* flag, PickPurpose purpose, const char* prompt) {
  ModelStore& store = s_.store;
  std::vector<std::uint8_t> pickable(store.NodeTable().size(), 0);
  for (const TNodalSystemRec& r : store.NodalSystems())
    if (r.kind != 0 && validNode(store, r.node)) pickable[static_cast<std::size_t>(r.node - 1)] = 1;
  setNodePickable(store, std::move(pickable));
  StartPick(s_, pick_, {flag, PickTarget::Nodes, purpose, SelectionTool::Window, prompt});
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  w_.EnableMainButtons(false, true);
  w_.setDrawButtonEnabled(true);
  w_.SetPickMenuItems(true);
  w_.setFinishVisible(true);
  checkSystemsShown();
  w_.drawNodePickMarks();
  w_.redraw();
}

void NodalSystemCommands::StartNodalSystemReadout() {
  pickNodesWithSystem(&s_.flags.NodalSystemReadoutPending, PickPurpose::Readout, kSystemsPrompt);
  if (w_.prompterShown()) w_.showPrompterTopic("Węzły/Układy węzłowe/Odczyt");
}

void NodalSystemCommands::DeleteNodalSystems(int mode) {
  ModelStore& store = s_.store;
  if (mode == 1) {
    if (w_.prompterShown()) w_.showPrompterTopic("Węzły/Układy węzłowe/Usuń wszystkie");
    if (!askQuestion(ui_, "Usunąć wszystkie układy węzłowe?")) return;
    FileSetCommit set;
    // The removal and the job header go into one commit, and the table in memory is emptied only
    // after it succeeds.
    set.remove(store.job.path("KIW"));
    stageJobHeader(store, set);
    if (Status st = set.commit(); !st) return showError(ui_, st.message());
    store.setNodalSystems({});
    w_.redraw();
    return;
  }
  if (w_.prompterShown()) w_.showPrompterTopic("Węzły/Układy węzłowe/Usuń");
  pickNodesWithSystem(&s_.flags.DeleteNodalSystemsPending, PickPurpose::Edit, "Wybierz węzłowe układy współrzędnych");
}

// Marks the records as deleted instead of erasing them, and makes their nodes unpickable so that
// the same pick cannot take them again.
void NodalSystemCommands::DeleteNodalSystemsOfPicked() {
  applySelection(s_);
  if (s_.pick.PickedItems.empty()) return;
  ModelStore& store = s_.store;
  std::vector<TNodalSystemRec> systems = store.NodalSystems();
  std::vector<std::uint8_t> pickable = store.NodePickable();
  for (std::int32_t node : s_.pick.PickedItems) {
    for (TNodalSystemRec& r : systems)
      if (r.node == node) r.kind = static_cast<std::uint8_t>(NodalSystemKind::Deleted);
    // Node n has its flag at index n - 1; the list's own length is checked too, as it may differ
    // from the node table's.
    if (validNode(store, node) && static_cast<std::size_t>(node) <= pickable.size())
      pickable[static_cast<std::size_t>(node - 1)] = 0;
  }
  store.setNodalSystems(std::move(systems));
  setNodePickable(store, std::move(pickable));
  checkSystemsShown();
  w_.redraw();
}

}  // namespace tarvo
