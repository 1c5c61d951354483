// The searches, the element description, the coordinate and distance
// read-outs and the centre of an arc.

#include "vavez/selection/show_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/core/number_text.h"
#include "common/geometry/point_routines.h"
#include "common/picture/view_math.h"
#include "vavez/selection/selection_internal.h"

namespace tarvo {

namespace {

bool straightBeam(const EditorState& s) { return s.store.modelKind() == ModelKind::StraightBeam; }

void topic(SelectionContext& c, std::string_view name) {
  if (c.window.prompterShown()) c.window.showPrompterTopic(name);
}

void checkTool(SelectionContext& c, SelectionTool tool) {
  c.state.display.tool = tool;
  c.window.checkSelectionTool(static_cast<int>(tool));
}

// Only the shown nodes can be picked.
void nodesPickableAsShown(ModelStore& store) {
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
}

// A straight beam is drawn anew; other kinds get the marks over the picture.
void showNodePickMarks(SelectionContext& c) {
  if (straightBeam(c.state))
    c.window.redraw();
  else
    c.window.drawNodePickMarks();
}

// The number typed into the search dialog, rounded half to even; nothing
// when the dialog was cancelled or the text is no number in range.
std::optional<std::int32_t> askNumber(SelectionContext& c, const char* caption, const char* label,
                                      std::int32_t lastFound, std::int32_t count) {
  OneValueRequest request;
  request.caption = caption;
  request.label = label;
  request.text = std::to_string(lastFound == 0 ? 1 : lastFound);
  const auto text = c.window.askOneValue(request);
  if (!text) return std::nullopt;
  const double n = std::nearbyint(ParseReal(*text));
  if (!std::isfinite(n) || n < 1 || n > static_cast<double>(count)) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

Vec3 pickPointModel(const EditorState& s, const PickPoint& p) {
  if (p.number >= 1 && static_cast<std::size_t>(p.number) <= s.store.NodeTable().size())
    return selection::nodePoint(s, p.number);
  return p.model;
}

}  // namespace

void FindNode(SelectionContext& c) {
  EditorState& s = c.state;
  topic(c, "Pokaż/Węzły/Szukaj");
  const auto count = static_cast<std::int32_t>(s.store.NodeTable().size());
  if (const auto n = askNumber(c, " Węzły", "Numer węzła", s.data.LastFoundNode, count)) {
    s.data.FoundNode = *n;
    s.data.LastFoundNode = *n;
    c.window.redraw();
  }
  s.data.FoundNode = 0;
}

void FindBar(SelectionContext& c) {
  EditorState& s = c.state;
  topic(c, "Pokaż/Elementy/Szukaj");
  const auto count = static_cast<std::int32_t>(s.store.BarTable().size());
  if (const auto n = askNumber(c, " Elementy", "Numer belki", s.data.LastFoundBar, count)) {
    // A first node of 0 marks a hidden bar as well as a negative one; such
    // a bar has no node to draw from.
    if (s.store.BarTable()[static_cast<std::size_t>(*n - 1)].firstNode <= 0) {
      showInformation(c.ui, "Element jest usunięty");
    } else {
      s.data.FoundBar = *n;
      s.data.LastFoundBar = *n;
      c.window.redraw();
    }
  }
  s.data.FoundBar = 0;
}

void StartBarDescription(SelectionContext& c) {
  EditorState& s = c.state;
  topic(c, "Pokaż/Elementy/Opis");
  s.pick.PickActive = true;
  s.pick.PickElements = true;
  s.pending.ReadoutMode = true;
  s.flags.BarDescriptionPending = true;
  c.window.EnableMainButtons(false, true);
  c.window.setFinishVisible(true);
  checkTool(c, SelectionTool::Window);
  s.pending.PromptShown = true;
  c.window.setMenuItemVisible("OknoWybor", true);
  c.window.setMenuItemVisible("OdcinekWybor", true);
  ModelStore& store = s.store;
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  std::vector<std::uint8_t> pickable(store.BarTable().size(), 0);
  for (std::size_t b = 0; b < pickable.size(); ++b)
    pickable[b] = IsBarOnScreen(s.view, tables, s.view.area.width, s.view.area.height, static_cast<std::int32_t>(b + 1)) ? 1 : 0;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  if (straightBeam(s))
    c.window.redraw();
  else
    c.window.drawElementPickMarks();
  c.window.showPrompt("Opis elementu - wybierz element");
}

void StartCoordinateReadout(SelectionContext& c) {
  EditorState& s = c.state;
  topic(c, "Pokaż/Współrzędne");
  s.pick.PickActive = true;
  s.flags.CoordinateReadoutPending = true;
  s.pick.PickNodes = true;
  c.window.EnableMainButtons(false, true);
  c.window.SetPickMenuItems(true);
  checkTool(c, SelectionTool::Window);
  s.pending.PromptShown = true;
  nodesPickableAsShown(s.store);
  showNodePickMarks(c);
  c.window.drawCoordinateReadouts();
  c.window.showPrompt("Odczyt współrzędnych - wybierz węzły");
}

void StartRemoveCoordinateReadouts(SelectionContext& c) {
  EditorState& s = c.state;
  s.pick.PickActive = true;
  s.flags.RemoveCoordinateReadoutPending = true;
  s.pick.PickNodes = true;
  c.window.EnableMainButtons(false, true);
  c.window.SetPickMenuItems(true);
  checkTool(c, SelectionTool::Window);
  s.pending.PromptShown = true;
  ModelStore& store = s.store;
  const std::vector<std::uint8_t>& shown = store.NodeVisible();
  std::vector<std::uint8_t> pickable(shown.size(), 0);
  for (std::int32_t n : s.pickData.CoordinateReadouts)
    if (n >= 1 && static_cast<std::size_t>(n) <= pickable.size())
      pickable[static_cast<std::size_t>(n - 1)] = shown[static_cast<std::size_t>(n - 1)];
  store.setElementFlags({shown, store.BarVisible(), std::move(pickable), store.BarPickable()});
  s.display.PokazWsp = true;
  c.window.checkCoordinateReadoutItem();
  // The marks go over the picture in every kind: only the read-out nodes
  // carry them, and a whole redraw would hide which those are.
  c.window.drawNodePickMarks();
  c.window.drawCoordinateReadouts();
  c.window.showPrompt("Usuwanie odczytów wsp. - wybierz węzły");
}

void RemoveCoordinateReadouts(SelectionContext& c) {
  ApplySelectionTool(c);
  EditorState& s = c.state;
  const std::vector<std::int32_t>& picked = s.pick.PickedItems;
  if (picked.empty()) return;
  std::vector<std::int32_t> kept;
  for (std::int32_t n : s.pickData.CoordinateReadouts)
    if (n > 0 && std::find(picked.begin(), picked.end(), n) == picked.end()) kept.push_back(n);
  s.pickData.CoordinateReadouts = std::move(kept);
  c.window.redraw();
}

void StartDistanceReadout(SelectionContext& c) {
  EditorState& s = c.state;
  topic(c, "Pokaż/Odległości");
  s.pick.PickActive = true;
  s.flags.DistanceReadoutPending = true;
  s.pick.PickNodes = true;
  c.window.EnableMainButtons(false, true);
  c.window.setFinishVisible(true);
  checkTool(c, SelectionTool::Segment);
  s.pending.PromptShown = true;
  nodesPickableAsShown(s.store);
  showNodePickMarks(c);
  c.window.showPrompt("Odczyt odległości - wybierz węzły");
}

void StartArcCentre(SelectionContext& c) {
  EditorState& s = c.state;
  topic(c, "Pokaż/Środek łuku");
  s.pending.ReadoutMode = true;
  s.pick.PickActive = true;
  s.flags.ArcCentreReadoutPending = true;
  s.pick.PickNodes = true;
  c.window.EnableMainButtons(false, true);
  checkTool(c, SelectionTool::Arc);
  s.pending.PromptShown = false;
  nodesPickableAsShown(s.store);
  showNodePickMarks(c);
  c.window.drawCoordinateReadouts();
  c.window.showPrompt("Środek łuku - wybierz trzy węzły");
}

void ShowArcCentre(SelectionContext& c) {
  EditorState& s = c.state;
  const std::vector<PickPoint>& points = s.view.PickPoints;
  if (points.size() < 3) return;
  const Vec3 p1 = pickPointModel(s, points[0]);
  const Vec3 p2 = pickPointModel(s, points[1]);
  const Vec3 p3 = pickPointModel(s, points[2]);
  s.pick.PickNodes = false;
  s.pick.PickActive = false;
  s.pending.PromptShown = false;
  c.window.showPrompt("");
  // The chord runs from the first to the third point; the second is the
  // arc's middle point.
  ArcCircle circle;
  if (!arcCircleThrough(p1, p3, p2, circle)) {
    showWarning(c.ui, "Trzy węzły na prostej");
    return;
  }
  ModelStore& store = s.store;
  const std::int32_t node = store.appendNode(TNodeRec{circle.centre.x, circle.centre.y, circle.centre.z});
  s.pickData.CoordinateReadouts.push_back(node);
  s.display.PokazWsp = true;
  c.window.checkCoordinateReadoutItem();
  // The node is part of the model like any other new node: "Zakończ" writes
  // it with an undo step, and the close keeps it.
  s.pending.GeometryChanged = true;
  store.setModelChanged();
  ViewState& view = s.view;
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  ComputeModelExtents(view, tables, store.header);
  const UnderlayOptions underlay{s.display.PokazCAD, s.display.CalyCAD};
  ProjectModel(view, tables, store.header, s.data.CadUnderlay, underlay);
  (void)CentreView(view, tables, viewMatrixOf(store.header), s.data.CadUnderlay, underlay, c.ui, view.area.width / 2,
                   view.area.height / 2, view.ViewCentre.u, view.ViewCentre.v);
  c.window.redraw();
}

}  // namespace tarvo
