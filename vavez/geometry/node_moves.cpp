/*
 * Carries node commands from the menu state through the pick of nodes or construction points to
 * the moved coordinates. A pick leaves its nodes in the editor state; a move run takes them over
 * as working nodes, builds a session that also finds the direction points to carry, lets the
 * dialog act on it, then projects, writes and saves an undo step. CarriedNodes does the same
 * carrying for any mapping of places. Node, bar and direction point numbers are 1-based
 * throughout, while the tables and flag lists behind them start at 0.
 */
#include "vavez/geometry/node_moves.h"

#include <algorithm>
#include <cctype>

#include "common/core/number_text.h"
#include "common/picture/view_math.h"
#include "vavez/core/model_writers.h"

namespace tarvo {

namespace {

// Turns a 1-based number into a table index. The number 0 wraps to the largest size_t, so a bare
// upper bound check rejects it as well.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number - 1); }

bool spatial(ModelKind kind) {
  return kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
}

// Bars are oriented by direction points in these kinds.
bool withDirectionPoints(const ModelStore& store) {
  const ModelKind kind = store.modelKind();
  return kind == ModelKind::PlaneFrame || kind == ModelKind::Grillage || kind == ModelKind::SpaceFrame ||
         (kind == ModelKind::Solid && store.header.barCount > 0);
}

// One row per kind of node pick. A kind without a row, such as 2, starts no pick.
struct NodePickRow {
  int kind;
  std::string_view topic;  // empty: none
  // A member pointer, so the constant table can name a flag before an editor state exists;
  // StartNodePick binds it to the state's flags.
  bool PickFlags::*flag;   // nullptr: the command set its own before
  std::string_view prompt;
};
constexpr NodePickRow kNodePicks[] = {
    {1, "Węzły/Przesuń", &PickFlags::MoveNodesPending, "Przesuwanie węzłów - wybierz węzły"},
    {3, "", &PickFlags::JoinNodesPending, "Łączenie węzłów - wybierz węzły"},
    {4, "Węzły/Odbij w lustrze", &PickFlags::MirrorNodesPending, "Lustrzane odbicie - wybierz węzły"},
    {5, "Węzły/Na prostej", nullptr, "Węzły na prostej - wybierz węzły"},
    {6, "Węzły/Na łuku", nullptr, "Węzły na łuku - wybierz węzły"},
    {7, "", &PickFlags::NodalSystemPending, "Układy węzłowe - wybierz węzły"},
};

}  // namespace

std::vector<MenuItemSetting> BuildNodesMenu(const EditorState& state, const NodesMenuInput& in) {
  const ModelStore& store = state.store;
  const ModelKind kind = store.modelKind();
  const int k = static_cast<int>(kind);
  // A node is an end when some bar, hidden ones included, begins or ends at it.
  std::vector<std::uint8_t> end(store.NodeTable().size(), 0);
  // firstNodeNumber() is used here instead of the raw firstNode, which is 0 or less on bars that
  // the move code skips. A node held just by a hidden bar therefore counts as used.
  for (const TBarRec& b : store.BarTable())
    for (std::int32_t n : {b.firstNodeNumber(), b.secondNode})
      if (n >= 1 && at(n) < end.size()) end[at(n)] = 1;
  // True when at least one node has no bar. With five nodes and bars 1-2 and 2-4 the marks are
  // 1,1,0,1,0, so nodes 3 and 5 enable the purge; an empty node table gives false.
  const bool spare = std::find(end.begin(), end.end(), 0) != end.end();
  const bool systems = in.nodalSystemsFile, imperfections = in.imperfectionsFile;
  return {
      {"PokazIkonyWezlow", true, state.display.IkonyWezlow},
      {"UstawSzerokosc", k > 6},
      {"PromienMin", kind == ModelKind::Axisymmetric},
      {"UsunZbedneWez", spare},
      {"LustroProstopadle", spatial(kind)},
      {"UkladyWez", true, systems},
      {"UsunWszystkieKier", systems},
      {"UsunWybraneKier", systems},
      {"PokazUkladyWez", systems},
      {"CzytajUkladyWez", systems},
      {"Imperfekcje", (k >= 1 && k <= 6) || kind == ModelKind::Solid, imperfections},
      {"PokazImp", imperfections},
      {"OdczytWImp", imperfections},
      {"OdczytTImp", imperfections},
      {"UsunWImp", imperfections},
      {"UsunImp", imperfections},
  };
}

// Checks the beginning of the text before parsing: blanks, one optional sign, one optional comma
// or point, then a digit. "-,5" passes to ParseReal, while "-", "," and "abc" give nullopt, so a
// caller can tell no number from a typed zero.
std::optional<double> typedNumber(std::string_view text) {
  // For a text of blanks alone the search gives npos; the min caps it at the length, leaving an
  // empty text instead of cutting past the end.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i < text.size() && (text[i] == ',' || text[i] == '.')) ++i;
  // The cast to unsigned char is needed because isdigit is undefined for negative char values,
  // which letters outside ASCII can have.
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  return ParseReal(text);
}

// Marks the given nodes in a table first, so each bar end is tested in one lookup. With nodes 1
// and 2, a bar 1-2 gives its direction point, while a bar 2-5 gives none because its other end
// stays in place.
std::vector<std::int32_t> carriedDirectionPoints(const ModelStore& store, const std::vector<std::int32_t>& nodes) {
  std::vector<std::int32_t> points;
  if (!withDirectionPoints(store)) return points;
  std::vector<std::uint8_t> working(store.NodeTable().size(), 0);
  for (std::int32_t n : nodes)
    if (n >= 1 && at(n) < working.size()) working[at(n)] = 1;
  auto isWorking = [&](std::int32_t n) { return n >= 1 && at(n) < working.size() && working[at(n)]; };
  for (const TBarRec& bar : store.BarTable()) {
    if (bar.firstNode <= 0 || bar.directionPoint <= 0) continue;
    if (!isWorking(bar.firstNode) || !isWorking(bar.secondNode)) continue;
    // Several bars may share a direction point. Listing it once matters: the callers move each
    // listed point once per entry, so a duplicate would be shifted twice.
    if (std::find(points.begin(), points.end(), bar.directionPoint) == points.end()) points.push_back(bar.directionPoint);
  }
  return points;
}

// A node's place is read from the model now, not from the pick, so a node moved since it was
// picked gives its present coordinates. A number outside the node table falls back to the stored
// point.
std::vector<Vec3> pickedPointPlaces(const EditorState& state) {
  const ModelStore& store = state.store;
  std::vector<Vec3> points;
  for (const PickPoint& p : state.view.PickPoints)
    points.push_back(p.number >= 1 && at(p.number) < store.NodeTable().size() ? positionOf(store.node(p.number)) : p.model);
  return points;
}

void lockPickedPointNodes(EditorState& state) {
  ModelStore& store = state.store;
  std::vector<std::uint8_t> pickable = store.NodePickable();
  for (const PickPoint& p : state.view.PickPoints)
    if (p.number >= 1 && at(p.number) < pickable.size()) pickable[at(p.number)] = 0;
  // The four flag lists are set together, so the three that do not change are passed back as they
  // are.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(pickable), store.BarPickable()});
}

// The tool is set twice, in the display state and as the window's checked tool, and the two have
// to agree.
void askForWorkingNodes(EditorState& state, SelectionWindow& window, UserInterface& ui, std::string_view secondLine,
                        std::string_view prompt) {
  window.SetPickMenuItems(true);
  state.display.tool = SelectionTool::Window;
  window.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  showInformation(ui, "Wybieraj węzły,", secondLine);
  state.pick.CurrentPrompt = std::string(prompt);
  state.pending.PromptShown = true;
  window.redraw();
}

// The model is marked changed before writing, so the mark stands even if the write fails. The else
// belongs to the failed write: an undo step is tried after a successful write, and just when the
// service is set.
void writeNodesWithStep(EditorState& state, UserInterface& ui) {
  ModelStore& store = state.store;
  store.setModelChanged();
  if (Status st = WriteNodeFiles(store); !st) showError(ui, st.message());
  else if (state.generalServices.SaveUndoStep)
    if (Status undo = state.generalServices.SaveUndoStep(); !undo) showError(ui, undo.message());
}

// The caller passes the prompt in because it may have cleared the current one during the run, as
// MovePickedNodes does.
void endNodeRun(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui,
                const std::string& prompt) {
  state.pick.WorkingNodes.clear();
  pick.projectAndCentre(true);
  writeNodesWithStep(state, ui);
  state.pick.CurrentPrompt = prompt;
  state.pending.PromptShown = true;
  window.SetPickMenuItems(true);
  window.redraw();
}

// Index 0 stands for the whole group and steps into the list from either side. With count 3, down
// from 3 gives 4 and wraps to 1, "Pierwszy"; up from 1 or from 0 gives 3, "Ostatni". A list of one
// node is always "Pierwszy", as that test comes first.
std::string_view stepCurrentNode(std::int32_t& k, std::int32_t count, bool up) {
  k += up ? -1 : 1;
  if (k > count) k = 1;
  if (k < 1) k = count;
  return k == 1 ? "Pierwszy" : k == count ? "Ostatni" : "Następny";
}

// The direction points are looked up from nodes_, not from the parameter, which has been moved
// from by then. This relies on nodes_ being declared before directionPoints_ in the class.
CarriedNodes::CarriedNodes(EditorState& state, std::vector<std::int32_t> nodes)
    : s_(state), nodes_(std::move(nodes)), directionPoints_(carriedDirectionPoints(state.store, nodes_)) {}

// The mapping is applied to each place as it stands at the call, so repeated calls add up. An
// index past the end of the list changes nothing.
void CarriedNodes::transform(const std::function<Vec3(const Vec3&)>& map, std::int32_t index) {
  EditJournal journal;  // the command's undo step takes the run back
  ModelStore& store = s_.store;
  if (index >= 1) {
    if (static_cast<std::size_t>(index) > nodes_.size()) return;
    const std::int32_t n = nodes_[static_cast<std::size_t>(index - 1)];
    moveNode(store, journal, n, map(positionOf(store.node(n))));
    return;
  }
  for (std::int32_t n : nodes_) moveNode(store, journal, n, map(positionOf(store.node(n))));
  // Leaves early so that the direction point table is not copied and set again for nothing.
  if (directionPoints_.empty()) return;
  std::vector<TDirectionPointRec> points = store.DirectionPoints();
  for (std::int32_t p : directionPoints_) {
    if (at(p) >= points.size()) continue;
    TDirectionPointRec& d = points[at(p)];
    const Vec3 moved = map({d.x, d.y, d.z});
    d = {moved.x, moved.y, moved.z};
  }
  // The points are changed in a copy and handed back as a whole table, once, after the loop.
  store.setDirectionPoints(std::move(points));
}

// Projects the working nodes alone, with the view matrix taken from the header at the call;
// direction points are not projected.
void CarriedNodes::projectNodes() {
  const ModelStore& store = s_.store;
  const Mat3 m = viewMatrixOf(store.header);
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  for (std::int32_t n : nodes_) ProjectNode(s_.view, tables, m, n);
}

// Besides collecting the points to carry, construction has a side effect on the editor state: bars
// with exactly one end among the nodes are listed for checking, before any move is made. As in
// CarriedNodes, nodes_ must be declared before directionPoints_.
NodeMoveSession::NodeMoveSession(EditorState& state, std::vector<std::int32_t> nodes)
    : s_(state), nodes_(std::move(nodes)), directionPoints_(carriedDirectionPoints(state.store, nodes_)) {
  ModelStore& store = s_.store;
  if (!withDirectionPoints(store)) return;
  std::vector<std::uint8_t> working(store.NodeTable().size(), 0);
  for (std::int32_t n : nodes_)
    if (n >= 1 && at(n) < working.size()) working[at(n)] = 1;
  auto isWorking = [&](std::int32_t n) { return n >= 1 && at(n) < working.size() && working[at(n)]; };
  const auto& bars = store.BarTable();
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const TBarRec& bar = bars[b];
    if (bar.firstNode <= 0 || bar.directionPoint <= 0) continue;
    // The bar keeps its direction point while one end moves, so its
    // section may have turned: shown for checking at "Zakończ".
    if ((isWorking(bar.firstNode) ? 1 : 0) + (isWorking(bar.secondNode) ? 1 : 0) != 1) continue;
    // The list lives in the editor state and is added to by each session, so a bar met in an
    // earlier run is not entered again. Bar numbers are 1-based: the bar at index 6 is entered as
    // 7.
    auto& check = s_.pickData.MovedNodesBars;
    const auto number = static_cast<std::int32_t>(b + 1);
    if (std::find(check.begin(), check.end(), number) == check.end()) check.push_back(number);
  }
}

// An empty list gives the origin, which avoids a division by zero.
Vec3 NodeMoveSession::mean() const {
  Vec3 sum{};
  if (nodes_.empty()) return sum;
  for (std::int32_t n : nodes_) sum += positionOf(s_.store.node(n));
  return sum / static_cast<double>(nodes_.size());
}

void NodeMoveSession::moveTo(std::int32_t node, const Vec3& to) {
  moveNode(s_.store, journal_, node, to);
  journal_.entries.clear();  // one run is undone by its undo step, not by the journal
}

// Each call adds to the current places, so two steps of 0.5 move a node by 1. A single node leaves
// the direction points where they are; a move of the whole group shifts them by the same vector,
// keeping their position relative to the nodes.
void NodeMoveSession::moveByStep(const Vec3& move, std::int32_t index) {
  if (index >= 1) {
    if (static_cast<std::size_t>(index) > nodes_.size()) return;
    const std::int32_t n = nodes_[static_cast<std::size_t>(index - 1)];
    moveTo(n, positionOf(s_.store.node(n)) + move);
    return;
  }
  for (std::int32_t n : nodes_) moveTo(n, positionOf(s_.store.node(n)) + move);
  if (directionPoints_.empty()) return;
  std::vector<TDirectionPointRec> points = s_.store.DirectionPoints();
  for (std::int32_t p : directionPoints_) {
    if (at(p) >= points.size()) continue;
    TDirectionPointRec& d = points[at(p)];
    d.x += move.x;
    d.y += move.y;
    d.z += move.z;
  }
  s_.store.setDirectionPoints(std::move(points));
}

// Increments come first and the common coordinate is set over them: a node at X = 2 with an
// increment of 1 and a common X of 5 ends at 5, not 6. Without a checked axis the typed
// coordinates are ignored, even for one node.
void NodeMoveSession::apply(const NodeMoveEntry& entry) {
  if (entry.increments) moveByStep(*entry.increments, 0);
  if (entry.commonAxis < 0 || entry.commonAxis > 2) return;
  const bool one = nodes_.size() == 1;
  for (std::int32_t n : nodes_) {
    Vec3 p = positionOf(s_.store.node(n));
    for (int axis = 0; axis < 3; ++axis) {
      const auto& value = entry.common[static_cast<std::size_t>(axis)];
      // With several nodes just the checked axis is taken, otherwise they would fall onto one
      // place. Given X = 4 and Y = 7 with Y checked, a group gets Y = 7 and keeps its own X
      // values; a single node gets both.
      if (value && (one || axis == entry.commonAxis)) p[axis] = *value;
    }
    moveTo(n, p);
  }
}

void NodeMoveSession::projectNodes() {
  const ModelStore& store = s_.store;
  const Mat3 m = viewMatrixOf(store.header);
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  for (std::int32_t n : nodes_) ProjectNode(s_.view, tables, m, n);
}

void NodeCommands::StartNodePick(int kind) {
  const auto row = std::find_if(std::begin(kNodePicks), std::end(kNodePicks), [kind](const NodePickRow& r) { return r.kind == kind; });
  // An unknown kind leaves before any state is touched, so a pick already running goes on
  // undisturbed.
  if (row == std::end(kNodePicks)) return;
  if (!row->topic.empty() && w_.prompterShown()) w_.showPrompterTopic(row->topic);
  // A null flag is handed on as a null pointer for the kinds whose command has set its own flag
  // beforehand.
  beginPick(s_, {row->flag ? &(s_.flags.*(row->flag)) : nullptr, PickTarget::Nodes, PickPurpose::Edit,
                 SelectionTool::Window, std::string(row->prompt)});
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  w_.EnableMainButtons(false, false);
  w_.SetPickMenuItems(true);
  w_.setMenuItemVisible("CofnijKrok", undo_.undoStep > 1);
  w_.setFinishVisible(true);
  ModelStore& store = s_.store;
  // Node visibility is copied into node pickability: every visible node can be picked again,
  // including those locked by lockPickedPointNodes, and hidden ones cannot.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
  w_.redraw();
}

void NodeCommands::SetNodePickPrompt(int kind) {
  PickState& p = s_.pick;
  p.PickActive = p.PickNodes = true;
  p.PickElements = false;
  w_.EnableMainButtons(false, false);
  s_.CoordinateEditMask = {true, true, true};
  w_.SetPickMenuItems(false);
  const bool space = spatial(s_.store.modelKind());
  std::string_view prompt;
  // The segment tool, which suits two points, is the default; the cases below replace it where one
  // or three points are needed.
  SelectionTool tool = SelectionTool::Segment;
  switch (kind) {
    case 0:
      // In a plane model the rotation axis is seen as a single point, so the window tool is
      // enough. In space the axis takes two points, and a rotation of nodes asks for a further
      // node that fixes the plane.
      if (!space) {
        prompt = "Wybierz punkt osi obrotu";
        tool = SelectionTool::Window;
      } else if (s_.flags.RotateNodesPending) {
        prompt = "Wybierz dwa punkty osi obrotu i węzeł płaszczyzny";
        tool = SelectionTool::Plane;
      } else {
        prompt = "Wybierz dwa punkty osi obrotu";
      }
      break;
    case 1:
      // A mirror is a plane given by three points in space, but a line given by two points in a
      // flat model.
      prompt = space ? "Wybierz trzy punkty lustra" : "Wybierz dwa punkty lustra";
      tool = space ? SelectionTool::Arc : SelectionTool::Segment;
      break;
    case 2: prompt = "Wybierz dwa punkty kierunkowe"; break;
    case 3:
      prompt = s_.flags.SpiralTemplatePending ? "Wybieranie promienia i osi spirali" : "Wybierz trzy punkty kierunkowe";
      tool = SelectionTool::Arc;
      break;
    default: return;
  }
  p.CurrentPrompt = std::string(prompt);
  s_.pending.PromptShown = true;
  s_.display.tool = tool;
  w_.checkSelectionTool(static_cast<int>(tool));
  w_.setMenuItemVisible("ZakonczWybor", true);
  w_.setFinishVisible(true);
  ModelStore& store = s_.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
  s_.pickData.MirrorAxisReady = true;
  // Points left from an earlier pick must go, since pickedPointPlaces and lockPickedPointNodes
  // read this whole list in pick order.
  s_.view.PickPoints.clear();
  w_.redraw();
}

// Runs once per complete pick and ends ready for the next one. The selection tool is applied
// before the picks are read, and with nothing picked the prompt and the working nodes stay as they
// were.
void NodeCommands::MovePickedNodes() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  // Kept in a local copy because the next line clears it; endNodeRun puts it back for the next
  // pick.
  const std::string prompt = s_.pick.CurrentPrompt;
  s_.pick.CurrentPrompt.clear();
  w_.SetPickMenuItems(false);
  s_.pick.WorkingNodes = std::move(s_.pick.PickedItems);
  // A moved-from vector is valid but its content is not specified, so it is cleared to make sure
  // the next pick starts empty.
  s_.pick.PickedItems.clear();
  // The session takes its own copy of the node list, so it stays usable when the working nodes in
  // the state are cleared.
  NodeMoveSession session(s_, s_.pick.WorkingNodes);
  w_.redraw();
  // A dialog closed without an entry skips just apply. The steps made while it was open have
  // already changed the model, so the projection, the writing and the undo step below run in
  // either case.
  if (dialog_) {
    if (const auto entry = dialog_(session)) session.apply(*entry);
  }
  s_.data.CurrentNodeIndex = 0;

  session.projectNodes();
  endNodeRun(s_, w_, pick_, ui_, prompt);
}

}  // namespace tarvo
