/*
 * Supplies the steps shared by the thermal commands: finding picked or shown items and their
 * places, setting what can be picked, and starting or ending a pick. Items are numbered from 1 and
 * the flag lists from 0, and the helpers here convert between the two. For a field, startFieldPick
 * opens the pick, and pickedFieldShares later turns the picked points into shares.
 */
#include "vavez/loads/thermal_steps.h"

#include "common/core/number_text.h"
#include "vavez/loads/command_context.h"
#include "vavez/state/bars_on_screen.h"

namespace tarvo::thermal_steps {

NumberFormat formatOf(ThermalContext& c) { return commandNumberFormat(c); }
void toolbar(ThermalContext& c, bool on) { commandToolbar(c, on); }
void prompterTopic(ThermalContext& c, std::string_view topic) { commandPrompterTopic(c, topic); }

// Zero, including negative zero, is written as a plain "0" without going through the formatter.
std::string valueText(double value, const NumberFormat& format) {
  return value == 0 ? std::string("0") : FormatReal(RealMode::Variable, 0, value, kVariableDecimals, format);
}

// Applies the selection tool first, if one is installed, so the list is up to date. The result
// refers to the live list: clearing PickedItems empties it for the caller too.
const std::vector<std::int32_t>& pickedItems(EditorState& s) {
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  return s.pick.PickedItems;
}

// setElementFlags takes four lists at once, so the visibility flags are handed back as they are.
void setPickable(EditorState& s, std::vector<std::uint8_t> nodes, std::vector<std::uint8_t> bars) {
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodes), std::move(bars)});
}

// Numbers outside 1 to count are ignored and duplicates do no harm: count 4 with items 2, 4 and 7
// gives 0, 1, 0, 1.
std::vector<std::uint8_t> flagsOf(std::size_t count, const std::vector<std::int32_t>& items) {
  std::vector<std::uint8_t> flags(count, 0);
  for (std::int32_t n : items)
    if (n >= 1 && static_cast<std::size_t>(n) <= count) flags[static_cast<std::size_t>(n - 1)] = 1;
  return flags;
}

std::vector<std::int32_t> shownNodes(const EditorState& s) {
  std::vector<std::int32_t> nodes;
  const auto& visible = s.store.NodeVisible();
  for (std::size_t n = 0; n < visible.size() && n < s.store.NodeTable().size(); ++n)
    if (visible[n]) nodes.push_back(static_cast<std::int32_t>(n + 1));
  return nodes;
}

std::vector<std::int32_t> barsOnScreenList(const EditorState& s) {
  std::vector<std::int32_t> bars;
  const std::vector<std::uint8_t> on = barsOnScreen(s);
  for (std::size_t b = 0; b < on.size(); ++b)
    if (on[b]) bars.push_back(static_cast<std::int32_t>(b + 1));
  return bars;
}

// Passes the number on unchecked, so callers must hold a valid one; pickPointPlace tests the range
// first.
Vec3 nodePlace(const EditorState& s, std::int32_t node) {
  const TNodeRec& n = s.store.node(node);
  return {n.x, n.y, n.z};
}

Vec3 barMidpoint(const EditorState& s, std::int32_t bar) {
  const auto& centres = s.store.BarCentres();
  if (bar < 1 || static_cast<std::size_t>(bar) > centres.size()) return {};
  const auto& c = centres[static_cast<std::size_t>(bar - 1)];
  return {c[0], c[1], c[2]};
}

// A point with a valid node number takes the node's coordinates; otherwise its own model position
// counts. Nothing is returned when fewer than n + 1 points were picked.
std::optional<Vec3> pickPointPlace(const EditorState& s, std::size_t n) {
  const auto& points = s.view.PickPoints;
  if (n >= points.size()) return std::nullopt;
  const PickPoint& p = points[n];
  if (p.number >= 1 && static_cast<std::size_t>(p.number) <= s.store.NodeTable().size())
    return nodePlace(s, p.number);
  return p.model;
}

// Constant offers the restart item, Segment and Arc the two items for deviation and finishing, and
// Reference neither. Visible items of the target sort become pickable, and the other sort keeps
// its flags.
void startFieldPick(ThermalContext& c, const FieldPick& p) {
  EditorState& s = c.state;
  c.window.SetPickMenuItems(p.mode == FieldMode::Constant);
  c.window.startPick({p.flag, p.target, PickPurpose::Edit, p.tool, p.prompt});
  if (p.mode == FieldMode::Constant) {
    c.forces.showRestartItem(p.restart);
  } else if (p.mode != FieldMode::Reference) {
    c.thermal.setMenuItemVisible("OdchylkaWybor", true);
    c.thermal.setMenuItemVisible("ZakonczWybor", true);
  }
  if (p.target == PickTarget::Nodes) setPickable(s, s.store.NodeVisible(), s.store.BarPickable());
  else setPickable(s, s.store.NodePickable(), s.store.BarVisible());
  c.window.redraw();
}

// A reference needs three points, and a missing one ends quietly. g is a copy, so the caller's
// geometry stays as it was.
std::optional<std::vector<double>> pickedFieldShares(ThermalContext& c, FieldMode mode, const std::vector<Vec3>& places,
                                                     FieldGeometry g) {
  if (mode == FieldMode::Reference)
    for (std::size_t i = 0; i < 3; ++i) {
      const auto p = pickPointPlace(c.state, i);
      if (!p) return std::nullopt;
      g.reference[i] = *p;
    }
  auto shares = fieldShares(mode, places, g);
  if (!shares) showError(c.ui, "Trzy węzły na prostej");
  return shares;
}

void afterDeleteAll(ThermalContext& c) {
  c.state.scheme.SchemeChanged = true;
  c.state.store.setModelChanged();
  SchemeContext sc = c.scheme();
  RefreshLoadKindButtons(sc);
  c.window.redraw();
}

void endWithoutPick(ThermalContext& c, bool& pending) {
  // A dialog reopened by "Cofnij" and left ends the running pick too.
  pending = false;
  // Takes back what the start commands did before the dialog, when they switched off the toolbar
  // and the main buttons.
  c.window.finishPick();
  c.window.SetPickMenuItems(false);
  c.window.EnableMainButtons(true, true);
  toolbar(c, true);
  c.window.redraw();
}

void nameAndRefresh(ThermalContext& c, const char* name) {
  TLoadSchemeRec& rec = c.state.scheme.CurrentSchemeRecord;
  // Fills an empty name only: a scheme first named "Pole temperatur" keeps that name when
  // increments are added.
  if (rec.name.empty()) rec.name = name;
  SchemeContext sc = c.scheme();
  ShowSchemeCaption(sc);
  RefreshLoadKindButtons(sc);
}

}  // namespace tarvo::thermal_steps
