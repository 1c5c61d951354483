// "Ciśnienia": the dialog, the three-node pick and the conversion of the
// pressure into line loads on the bars of the picked plane.

#include "vavez/loads/line_load_commands.h"

#include "vavez/loads/line_load_steps.h"
#include "vavez/loads/pressure_loads.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

using namespace line_load_steps;

// Runs the dialog, turns the answer into the line-load template CurrentLineLoadType and starts the
// pick of three nodes. AssignPressureLoad later reads that template and the stored settings, so
// both must stay unchanged during the pick.
void StartPressureLoad(LineLoadContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  s.pickData.CursorPoint = {};
  toolbar(c, false);
  // Set before the dialog opens, so both early exits have to clear it; on success it stays set for
  // the pick, which is given its address.
  s.flags.PressurePending = true;
  c.window.EnableMainButtons(false, false);
  const auto answer = c.lines.editPressure(d.pressureSettings, modelKind(s));
  SchemeContext sc = c.scheme();
  auto end = [&] {
    ShowSchemeCaption(sc);
    RefreshLoadKindButtons(sc);
    s.pick.PickedItems.clear();
  };
  if (!answer) {
    s.pick.PickNodes = false;
    s.flags.PressurePending = false;
    c.window.EnableMainButtons(true, true);
    toolbar(c, true);
    end();
    return;
  }
  PressureSettings& p = d.pressureSettings;
  p = *answer;
  // A pressure that varies across I-J has no single value for the parallel direction here, so that
  // direction is switched off. With 5 and 8 kPa and just `parallel` chosen, no direction remains
  // and the test below refuses the input.
  if (p.onLineIJ != p.atOneMetre) p.parallel = false;
  if ((p.onLineIJ == 0 && p.atOneMetre == 0) || (!p.perpendicular && !p.parallel)) {
    s.flags.PressurePending = false;
    refuseType(c);
    end();
    return;
  }
  const NumberFormat format = formatOf(c);
  const bool varies = p.onLineIJ != p.atOneMetre;
  TLineLoadTypeRec& t = d.CurrentLineLoadType;
  t = TLineLoadTypeRec{};
  t.name = "Parcie " + FormatResultValue(kVariableDecimals, p.onLineIJ, format);
  if (varies) t.name += "/" + FormatResultValue(kVariableDecimals, p.atOneMetre, format);
  // The "(" ends the part of the name that the conversion keeps: it cuts there before storing a
  // type for each bar line.
  t.name = cutLineLoadName(t.name + "kPa(");
  auto put = [&](LineLoadKind kind, std::size_t axis) {
    t.kind = static_cast<std::uint8_t>(kind);
    // The start value is the pressure on I-J and the end value the one a metre away from it. With
    // 5 and 8, a bar end 2 m from I-J stands for 5 + 2 * 3 = 11 kPa.
    t.startForce[axis] = static_cast<float>(p.onLineIJ);
    t.endForce[axis] = static_cast<float>(p.atOneMetre);
  };
  for (std::size_t i = 0; i < 3; ++i) {
    if (p.weight[i]) put(LineLoadKind::Weight, i);
    if (p.snow[i]) put(LineLoadKind::Snow, i);
  }
  // The two wind flags belong to axis indices 1 and 2, hence the shift by one; index 0 has no wind
  // flag.
  for (std::size_t i = 0; i < 2; ++i)
    if (p.wind[i]) put(LineLoadKind::Wind, i + 1);

  std::string prompt = modelKind(s) == ModelKind::Plate ? "Ciągłe (" : "Ciśnienie (";
  prompt += FormatReal(RealMode::Variable, 0, p.onLineIJ, kVariableDecimals, format);
  if (varies) prompt += "/" + FormatReal(RealMode::Variable, 0, p.atOneMetre, kVariableDecimals, format);
  prompt += "kPa) - wybierz trzy węzły";
  c.window.startPick({&s.flags.PressurePending, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Arc, prompt});
  setPickable(s, std::vector<std::uint8_t>(s.store.NodeTable().size(), 1), s.store.BarPickable());
  c.window.SetPickMenuItems(true);
  hideTools(c, {"OknoWybor", "WielokatWybor", "OdcinekWybor", "LamanaWybor"});
  c.forces.drawNodePickMarks();
  c.forces.showPrompt(prompt);
  end();
}

// Converts the pressure once three points are picked; with fewer it returns and keeps them. A
// point without a valid node number, or three points that span no plane, empties the pick but
// leaves PressurePending set, so picking can go on.
void AssignPressureLoad(LineLoadContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  const auto& points = s.view.PickPoints;
  if (points.size() < 3) return;
  const ModelStore& store = s.store;
  const std::int32_t ids[] = {points[0].number, points[1].number, points[2].number};
  std::array<Vec3, 3> at{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (ids[i] < 1 || static_cast<std::size_t>(ids[i]) > store.NodeTable().size()) {
      s.view.PickPoints.clear();
      return;
    }
    const TNodeRec& n = store.node(ids[i]);
    at[i] = {n.x, n.y, n.z};
  }
  const auto plane = pressurePlane(at[0], at[1], at[2]);
  if (!plane) {
    // Three other nodes may be clicked until "Zakończ".
    s.view.PickPoints.clear();
    return;
  }
  loadLists(c);
  const PressureSettings& p = d.pressureSettings;
  const PressureRegion region =
      pressureRegion(*plane, store.NodeTable(), store.NodeVisible(), {p.limitIJ, p.limitJK, store.header.pickTolerance});
  const TLineLoadTypeRec templ = d.CurrentLineLoadType;
  // With both directions chosen each carries half, so the area is not loaded twice: 6 kPa becomes
  // 3 kPa on the perpendicular bars and 3 kPa on the parallel ones, before any snow factor.
  const double factor = p.perpendicular && p.parallel ? 0.5 : 1;
  const PressureTarget target{store.BarTable(), store.BarVisible(), d.CurrentScheme, &s.scheme.SchemeBeamLineLoads};
  // Writes straight into the open scheme's list through `target`. An error or a direction without
  // bars is reported to the user and does not stop the other direction.
  auto convert = [&](PressureDirection direction, double f) {
    auto done = ConvertPressureToLineLoads(store.job, store.header, direction, region, templ, f, target);
    if (!done) showError(c.ui, done.message());
    else if (done->noBars) showWarning(c.ui, "W wybranym obszarze", "nie ma elementów");
  };
  if (p.perpendicular) convert(PressureDirection::Perpendicular, factor);
  if (p.parallel) convert(PressureDirection::Parallel, factor * snowFactor(*plane, templ));

  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  // Judged by the whole list, so line loads that stood there before this command also set the load
  // kind. A scheme name already given is kept.
  const bool loads = !s.scheme.SchemeBeamLineLoads.empty();
  if (loads) s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarLineLoads, true);
  if (loads && s.scheme.CurrentSchemeRecord.name.empty()) s.scheme.CurrentSchemeRecord.name = "Liniowe z parcia";
  s.pick.PickNodes = false;
  s.pick.PickActive = false;
  s.flags.PressurePending = false;
  s.pick.CurrentPrompt.clear();
  d.CurrentLineLoadTypeNo = 0;
  SchemeContext sc = c.scheme();
  RefreshLoadKindButtons(sc);
  tickBarAxes(c, false);
  c.window.redraw();
  c.window.SetPickMenuItems(false);
  toolbar(c, true);
  s.view.PickPoints.clear();
}

}  // namespace tarvo
