#include "vavez/window/drawing/redraw_model.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/bar_ends.h"
#include "vavez/window/drawing/bar_wireframe.h"
#include "vavez/window/drawing/pick_aids.h"
#include "vavez/window/drawing/pick_path.h"
#include "vavez/window/drawing/prompt_line.h"
#include "vavez/window/drawing/hinge_layers.h"
#include "vavez/window/drawing/nodal_systems.h"
#include "vavez/window/drawing/number_layers.h"
#include "vavez/window/drawing/vector_symbols.h"
#include "vavez/window/drawing/load_drawing.h"
#include "vavez/window/drawing/load_readouts.h"
#include "vavez/window/drawing/scheme_number_readout.h"
#include "vavez/window/drawing/support_symbols.h"
#include "vavez/window/drawing/property_overlays.h"
#include "vavez/window/drawing/bar_end_zones.h"
#include "vavez/window/drawing/imperfection_layers.h"
#include "vavez/window/drawing/support_overlays.h"
#include "vavez/window/drawing/section_outlines.h"
#include "vavez/window/drawing/moving_loads.h"
#include "vavez/window/drawing/layer_style.h"

namespace tarvo {

namespace {

const EditorState& st(const DrawContext& c) { return c.state; }

void drawHingeBars(DrawContext& c) {
  setSlotPen(c, 3, 2);
  const auto& bars = c.state.store.BarTable();
  const auto& points = c.state.view.NodeScreenPoints;
  for (std::int32_t b : c.state.pick.WorkingNodes) {
    if (b < 1 || static_cast<std::size_t>(b) > bars.size()) continue;
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (bar.firstNode < 1 || bar.secondNode < 1 || static_cast<std::size_t>(bar.firstNode) > points.size() ||
        static_cast<std::size_t>(bar.secondNode) > points.size())
      continue;
    const ScreenPoint a = points[static_cast<std::size_t>(bar.firstNode - 1)];
    const ScreenPoint e = points[static_cast<std::size_t>(bar.secondNode - 1)];
    c.canvas.line(a.x, a.y, e.x, e.y);
  }
}

void previewStyle(DrawContext& c) {
  SetDrawStyle(c, 2, c.slot(3), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
}

bool marked(const std::vector<std::int32_t>& items, std::int32_t node) {
  return node >= 1 && static_cast<std::size_t>(node) <= items.size() && items[static_cast<std::size_t>(node - 1)] > 0;
}

void drawAxesLevelsPreview(DrawContext& c) {
  previewStyle(c);
  const auto& bars = c.state.store.BarTable();
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (bar.firstNode <= 0 || !marked(c.state.pick.PickedItems, bar.firstNode) ||
        !marked(c.state.pick.PickedItems, bar.secondNode))
      continue;
    if (auto e = GetBarScreenEnds(c, b)) c.canvas.line(e->p1.x, e->p1.y, e->p2.x, e->p2.y);
  }
}

void drawChosenGroups(DrawContext& c) {
  previewStyle(c);
  const EditorState& s = c.state;
  const auto& bars = s.store.BarTable();
  const ViewTables tables{s.store.NodeTable(), bars, s.store.NodeVisible(), s.store.BarVisible()};
  const auto& groups = s.data.ChosenGroups;
  for (std::int32_t b = 1; b <= static_cast<std::int32_t>(bars.size()); ++b) {
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (std::find(groups.begin(), groups.end(), bar.group) == groups.end()) continue;
    if (!IsBarOnScreen(s.view, tables, c.width, c.height, b)) continue;
    if (auto e = GetBarScreenEnds(c, b)) c.canvas.line(e->p1.x, e->p1.y, e->p2.x, e->p2.y);
  }
}

// The list commands number bars in the bar kinds and nodes in the plate and
// solid kinds.
void drawPickedByKind(DrawContext& c) {
  if (st(c).store.header.kind() < ModelKind::Axisymmetric)
    DrawPickedElementNumbers(c);
  else
    DrawPickedNodeNumbers(c);
}

// Subsoil in the plate and solid kinds lies on nodes, and only once its
// springs file exists.
void drawPickedSubsoil(DrawContext& c) {
  if (st(c).store.header.kind() < ModelKind::Axisymmetric)
    DrawPickedElementNumbers(c);
  else if (fileSystem().isFile(st(c).store.job.path("WGR")))
    DrawPickedNodeNumbers(c);
}

bool cadUnderlayInView(const DrawContext& c) {
  const EditorState& s = c.state;
  if (!s.display.PokazCAD || s.data.CadUnderlay.empty()) return false;
  const ModelKind kind = s.store.header.kind();
  const int projection = s.store.header.viewProjection;
  if (isSpaceModel(kind)) {
    const int plane = s.store.header.underlayPlane == 0 ? 3 : s.store.header.underlayPlane;
    return projection == plane;
  }
  return projection == 3;
}

// The bars the running bar drawing has made so far, thick, and the nodes
// its last step made, so the user sees what "Zakończ" will keep.
void drawNewBarRun(DrawContext& c) {
  const EditorState& s = c.state;
  setSlotPen(c, 2, 2);
  DrawBarRange(c, s.data.barCountAtCommandStart + 1, s.store.header.barCount);
  if (s.data.NewNodesFrom > 0) DrawNewNodeMarks(c);
}

// The point tools pick elements through their nodes.
void drawElementPicks(DrawContext& c) {
  const SelectionTool tool = c.state.display.tool;
  if (tool == SelectionTool::Segment || tool == SelectionTool::Polyline || tool == SelectionTool::Arc)
    DrawNodePickMarks(c);
  else
    DrawElementPickMarks(c);
}

RedrawTables makeStandardTables() {
  RedrawTables t;
  t.emptyModel = {
      {"axes icon", [](const DrawContext&) { return true; }, DrawAxesIcon},
      {"grid", [](const DrawContext& c) { return st(c).display.SiatkaWybor && st(c).store.header.viewProjection != 0; },
       DrawGrid},
      {"cad", [](const DrawContext& c) { return !st(c).data.CadUnderlay.empty(); }, DrawCadUnderlay},
      // A new model's drawing starts here: the prompt says what to click.
      {"prompt", [](const DrawContext& c) { return !st(c).pick.CurrentPrompt.empty() && !c.offScreen(); },
       [](DrawContext& c) { ShowPrompt(c, c.width, c.state.pick.CurrentPrompt); }},
  };
  t.overlays = {
      {"1", [](const DrawContext& c) { return st(c).display.PodlozePokaz && !st(c).output.loadsPanelShown; }, DrawSubsoil},
      {"2", [](const DrawContext& c) { return st(c).flags.SubsoilReadoutPending; }, DrawSubsoilReadout},
      {"3", [](const DrawContext& c) { return st(c).display.PokazWiezy; }, DrawSymmetryConstraints},
      {"4", [](const DrawContext& c) { return st(c).display.WezZalpokaz; }, DrawDependentNodes},
      {"5", [](const DrawContext& c) { return st(c).flags.RemovedDofReadoutPending; }, DrawRemovedDofReadout},
      {"6", [](const DrawContext& c) { return st(c).flags.DependentNodeReadoutPending; },
       DrawDependentNodeReadout},
      {"7", [](const DrawContext& c) { return st(c).flags.DistanceReadoutPending; }, DrawDistanceReadout},
      {"8",
       [](const DrawContext& c) {
         const PickFlags& p = st(c).flags;
         return p.MoveNodesPending || p.RotateNodesPending || p.MirrorNodesPending || p.MoveAlongLinePending;
       },
       DrawPickedNodeMarks},
      {"9", [](const DrawContext& c) { return st(c).flags.DuplicatePending; }, DrawWorkingBars},
      {"10", [](const DrawContext& c) { return !st(c).data.CollectedBars.empty(); }, DrawCollectedBars},
      {"11", [](const DrawContext& c) { return st(c).data.ShownMaterial > 0; }, DrawBarsOfMaterial},
      {"material map", [](const DrawContext& c) { return st(c).display.PokazMat; }, DrawMaterialMap},
      {"12",
       [](const DrawContext& c) {
         return st(c).display.PokazPrz && st(c).data.ShownSection > 0 && !st(c).data.SectionBars.empty();
       },
       drawShownSections},
      {"13", [](const DrawContext& c) { return st(c).flags.NodalSystemPending; }, DrawDirectionPointMarks},
      {"14", [](const DrawContext& c) { return st(c).display.NumeryWezlowPok; }, DrawNodeNumbers},
      {"15", [](const DrawContext& c) { return st(c).display.NumeryBelekPok; }, DrawBarNumbers},
      {"16", [](const DrawContext& c) { return !st(c).pick.CurrentPrompt.empty() && !c.offScreen(); },
       [](DrawContext& c) { ShowPrompt(c, c.width, c.state.pick.CurrentPrompt); }},
      {"17", [](const DrawContext& c) { return st(c).data.FoundNode > 0; }, DrawNodeInfo},
      {"18", [](const DrawContext& c) { return st(c).data.FoundBar > 0; },
       [](DrawContext& c) { DrawBarInfo(c, c.state.data.FoundBar); }},
      {"19", [](const DrawContext& c) { return st(c).flags.BarDescriptionPending; }, DrawBarInfoList},
      {"20", [](const DrawContext& c) { return !st(c).pickData.ConstructionPoints.empty(); }, DrawConstructionLine},
      {"21", [](const DrawContext& c) { return st(c).display.UkladyWezlowe; }, DrawNodalSystems},
      {"22", [](const DrawContext& c) { return st(c).flags.NodalSystemReadoutPending; }, DrawNodalSystemReadout},
      {"23", [](const DrawContext& c) { return st(c).display.PrzegubyPokaz; }, DrawHinges},
      {"24", [](const DrawContext& c) { return st(c).display.PokazKonce; }, DrawBarEnds},
      {"25", [](const DrawContext& c) { return st(c).pending.HingeNodesPending; }, drawHingeBars},
      {"26", [](const DrawContext& c) { return st(c).flags.HingeReadoutPending; }, DrawHingeReadout},
      {"27", [](const DrawContext& c) { return st(c).flags.SupportStiffnessReadoutPending; },
       DrawSupportReadout},
      {"28", [](const DrawContext& c) { return st(c).flags.SupportReadoutPending; }, DrawSupportKindReadout},
      {"29", [](const DrawContext& c) { return st(c).flags.SupportTypeReadPending && st(c).scheme.ChosenTypeNumber > 0; },
       DrawSupportsOfType},
      {"30", [](const DrawContext& c) { return st(c).display.PokazNielinP; }, DrawNonlinearSupports},
      {"31", [](const DrawContext& c) { return st(c).display.PokazMasy; }, DrawMasses},
      {"32", [](const DrawContext& c) { return st(c).flags.MassReadoutPending; }, DrawMassReadout},
      {"33", [](const DrawContext& c) { return st(c).data.CurrentScheme > 0; }, DrawLoads},
      {"34", [](const DrawContext& c) { return st(c).flags.SchemeNumberReadoutPending; },
       DrawSchemeNumberReadout},
      {"35", [](const DrawContext& c) { return st(c).display.UkladyBelek; }, DrawBarLocalSystems},
      {"36", [](const DrawContext& c) { return st(c).BarsWithoutSystemFound; }, DrawBarsWithoutLocalSystem},
      {"37", [](const DrawContext& c) { return st(c).TooShortBarsFound; }, DrawTooShortBars},
      {"38", [](const DrawContext& c) { return st(c).flags.MovingForceReadoutPending; }, DrawMovingForceReadout},
      {"39", [](const DrawContext& c) { return st(c).flags.FieldForceReadoutPending; }, DrawFieldForceReadout},
      {"40", [](const DrawContext& c) { return st(c).flags.NodalForceReadoutPending; }, DrawNodalForceReadout},
      {"41", [](const DrawContext& c) { return st(c).flags.LineLoadReadoutPending; }, DrawLineLoadReadout},
      {"42", [](const DrawContext& c) { return st(c).flags.TemperatureReadoutPending; },
       DrawTemperatureReadout},
      {"43", [](const DrawContext& c) { return st(c).flags.ShrinkageReadoutPending; }, DrawShrinkageReadout},
      {"44", [](const DrawContext& c) { return st(c).flags.TensioningReadoutPending; }, DrawTensioningReadout},
      {"45", [](const DrawContext& c) { return st(c).flags.DisplacementReadoutPending; },
       DrawDisplacementReadout},
      {"46", [](const DrawContext& c) { return st(c).flags.ImperfectionValueReadoutPending; },
       DrawImperfectionValueReadout},
      {"47", [](const DrawContext& c) { return st(c).flags.ImperfectionTypeReadoutPending; },
       DrawImperfectionTypeReadout},
      {"48",
       [](const DrawContext& c) {
         return st(c).flags.SchemeNumberReadoutPending || st(c).pending.LoadDistributionPending;
       },
       DrawLoadTypeLegend},
      {"49", [](const DrawContext& c) { return st(c).display.PokazBT; }, DrawCantileverBars},
      {"50", [](const DrawContext& c) { return st(c).display.PokazCieg; }, DrawCableBars},
      {"51", [](const DrawContext& c) { return st(c).flags.CableReadoutPending; }, DrawCableReadout},
      {"52", [](const DrawContext& c) { return st(c).flags.NodeListPending; }, DrawPickedNodeNumbers},
      {"53", [](const DrawContext& c) { return st(c).flags.BarListPending; }, DrawPickedElementNumbers},
      {"54", [](const DrawContext& c) { return st(c).flags.SupportListPending; }, DrawPickedNodeNumbers},
      {"55", [](const DrawContext& c) { return st(c).data.SectionNumbersShown; }, DrawBarLabels},
      {"56", [](const DrawContext& c) { return st(c).flags.SubsoilListPending; }, drawPickedSubsoil},
      {"57", [](const DrawContext& c) { return st(c).flags.RemovedDofListPending; }, DrawPickedNodeNumbers},
      {"58", [](const DrawContext& c) { return st(c).flags.DependentNodeListPending; }, DrawDependentNodeNumbers},
      {"59", [](const DrawContext& c) { return st(c).flags.HingeListPending; }, drawPickedByKind},
      {"60", [](const DrawContext& c) { return st(c).flags.NodalForceListPending || st(c).flags.MassListPending; },
       DrawPickedNodeNumbers},
      {"61", [](const DrawContext& c) { return st(c).flags.LineLoadListPending; }, drawPickedByKind},
      {"62", [](const DrawContext& c) { return st(c).flags.TemperatureListPending; }, DrawPickedNodeNumbers},
      {"63", [](const DrawContext& c) { return st(c).flags.IncrementListPending; }, DrawPickedElementNumbers},
      {"64", [](const DrawContext& c) { return st(c).flags.ShrinkageListPending; }, DrawPickedElementNumbers},
      {"65", [](const DrawContext& c) { return st(c).flags.TensioningListPending; }, DrawPickedElementNumbers},
      {"66", [](const DrawContext& c) { return st(c).flags.DisplacementListPending; }, DrawPickedNodeNumbers},
      {"67", [](const DrawContext& c) { return st(c).display.PokazTory; }, DrawTracks},
      {"68", [](const DrawContext& c) { return !c.offScreen() && st(c).pick.PickElements; }, drawElementPicks},
      {"69", [](const DrawContext& c) { return !c.offScreen() && st(c).pick.PickNodes; }, DrawNodePickMarks},
      {"new bars", [](const DrawContext& c) { return !c.offScreen() && st(c).pending.NewBarsPending; }, drawNewBarRun},
      {"70", [](const DrawContext& c) { return st(c).overlays.SectionOrientationShown; }, DrawSectionOrientation},
      {"71", [](const DrawContext& c) { return st(c).display.PodlozePokaz && st(c).output.loadsPanelShown; },
       DrawSubsoil},
      {"72", [](const DrawContext&) { return true; }, DrawSupportIcons},
  };
  t.layers = {
      {"8.1", [](const DrawContext& c) { return st(c).display.SiatkaWybor; }, DrawGrid},
      {"8.2", [](const DrawContext& c) { return st(c).data.AxesLevelsPreview; }, drawAxesLevelsPreview},
      {"8.3", [](const DrawContext& c) { return !st(c).data.ChosenGroups.empty(); }, drawChosenGroups},
      {"8.4", [](const DrawContext& c) { return st(c).display.PokazImp; }, DrawImperfectionMarks},
      {"8.5", cadUnderlayInView, DrawCadUnderlay},
      {"8.6",
       [](const DrawContext& c) { return !st(c).pickData.CoordinateReadouts.empty() && st(c).display.PokazWsp; },
       DrawCoordinateReadouts},
      {"8.7", [](const DrawContext&) { return true; }, DrawAxesIcon},
      {"8.8", [](const DrawContext& c) { return st(c).display.Gabaryty; }, DrawOverallDimensions},
      {"8.9", [](const DrawContext& c) { return st(c).display.PokazWym; }, DrawDimensionLines},
  };
  return t;
}

void runRows(DrawContext& c, const std::vector<LayerRow>& rows) {
  for (const LayerRow& row : rows)
    if (row.layer && row.condition(c)) row.layer(c);
}

NumberFormat headerFormat(const EditorState& s) {
  NumberFormat f;
  f.decimals = NumberFormat::decimalsFromHeaderByte(s.store.header.screenDecimals);
  f.minimumNumber = s.store.header.minimumNumber;
  return f;
}

std::string variable(double value, const EditorState& s) {
  return FormatReal(RealMode::Variable, 0, value, 4, headerFormat(s));
}

// The material's line, or nothing when its record cannot be read.
std::optional<std::string> materialLine(const EditorState& s) {
  // A missing or short file leaves the line out rather than stopping the picture.
  const auto records = s.store.job.readFirst(files::kMAT, s.data.ShownMaterial);
  if (!records || records->size() < static_cast<std::size_t>(s.data.ShownMaterial)) return std::nullopt;
  const TMaterialRec& m = records->back();
  std::string line = "Materiał: " + std::to_string(s.data.ShownMaterial) + " (" + m.name;
  if (m.orthotropic) {
    static const char* kNames[6] = {"D11", "D12", "D13", "D22", "D23", "D33"};
    for (int i = 0; i < 6; ++i) line += std::string("; ") + kNames[i] + "=" + variable(m.elasticity[static_cast<std::size_t>(i)], s);
    line += "MPa";
  } else {
    line += "; " + m.standard + "; E=" + variable(m.elasticModulus, s) + "MPa; ni=" + variable(m.poissonOrShearModulus, s);
  }
  line += "; g=" + variable(m.unitWeight, s) + "kN/m3; a=" + variable(m.thermalExpansion, s) + " 1/°C)";
  return line;
}

std::optional<std::pair<std::string, std::string>> sectionLines(const EditorState& s) {
  const auto records = s.store.job.readFirst(files::kPRZ, s.data.ShownSection);
  if (!records || records->size() < static_cast<std::size_t>(s.data.ShownSection)) return std::nullopt;
  const TSectionRec& p = records->back();
  std::string second = "A=" + variable(p.area, s) + "cm2";
  if (s.store.header.kind() > ModelKind::SpaceTruss)
    second += "; Js=" + variable(p.torsionConstant, s) + "cm4; Jy=" + variable(p.inertiaY, s) + "cm4; Jz=" +
              variable(p.inertiaZ, s) + "cm4";
  return std::pair{"Przekrój: " + std::to_string(s.data.ShownSection) + " (" + p.name + ")", second};
}

}  // namespace

const RedrawTables& standardRedrawTables() {
  static const RedrawTables tables = makeStandardTables();
  return tables;
}

RedrawOutcome RedrawModel(DrawContext& c) { return RedrawModel(c, standardRedrawTables()); }

RedrawOutcome RedrawModel(DrawContext& c, const RedrawTables& tables) {
  EditorState& s = c.state;
  const ScreenPoint o = s.output.PaperOffset;
  if (!c.offScreen()) {
    SetDrawStyle(c, 1, c.background, PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
    c.canvas.rectangle(o.x, o.y, o.x + c.width, o.y + c.height);
  } else {
    SetDrawStyle(c, 1, c.slot(1), PenStyle::Solid, 8, c.slot(2), {}, clWhite, BrushStyle::Clear);
    c.canvas.rectangle(o.x, o.y, o.x + c.width, o.y + c.height);
  }
  const bool hasNodes = s.store.header.nodeCount > 0;
  if (s.pick.PickActive && hasNodes) DrawPanFrame(c);
  if (s.output.ModelLoading) {
    DrawLoadingMessage(c, "Czytanie danych o modelu");
    return {};
  }
  if (!hasNodes) {
    runRows(c, tables.emptyModel);
    return {};
  }
  if (!s.view.NodeScreenPoints.empty()) {
    DrawBars(c);
    if (s.output.dragging || s.output.BarsOnlyRedraw) return {};
    runRows(c, tables.overlays);
  }
  runRows(c, tables.layers);
  RedrawOutcome outcome;
  if (c.offScreen())
    DrawFooter(c);
  else
    outcome.showCounts = true;
  outcome.crossCursor = s.pick.PickActive && s.display.tool == SelectionTool::Polygon;
  return outcome;
}

std::string schemeSumsLine(const EditorState& s) {
  static const char* kNames[6] = {"PX=", "PY=", "PZ=", "MX=", "MY=", "MZ="};
  static const char* kUnits[6] = {"kN/", "kN/", "kN/", "kNm/", "kNm/", "kNm"};
  const NumberFormat format = headerFormat(s);
  std::string pieces;
  for (std::size_t i = 0; i < 6; ++i) {
    const double v = s.data.SchemeLoadSums[i];
    if (std::fabs(v) > s.store.header.minimumNumber)
      pieces += kNames[i] + FormatResultValue(format.decimals, v, format) + kUnits[i];
  }
  if (pieces.empty()) return {};
  if (pieces.back() == '/') pieces.pop_back();
  return "Sumy: " + pieces;
}

void DrawFooter(DrawContext& c) {
  EditorState& s = c.state;
  const int x0 = s.output.PaperOffset.x, y0 = s.output.PaperOffset.y;
  const int w = c.width, h = c.height;
  const int m = roundToScreen(s.output.OutputPixelsPerMm);
  auto footerStyle = [&](int fontSize) {
    SetDrawStyle(c, 1, c.slot(3), PenStyle::Solid, fontSize, c.slot(1), {}, c.background, BrushStyle::Solid);
  };
  footerStyle(s.output.DrawingFontSize);
  const int th = c.canvas.textHeight("1");
  // The lines at the top left stack one text height apart, so a scheme, a
  // material and a section shown at once stay readable. The top labels keep
  // from the frame's top line the margin the others keep from its sides.
  const int top = y0 + m;
  int y = top;
  auto topLine = [&](const std::string& text) {
    c.canvas.text(x0 + m, y, text);
    y += th;
  };
  if (s.output.loadsPanelShown) {
    topLine("Schemat: " + std::to_string(s.data.CurrentScheme) + " (" + s.scheme.CurrentSchemeRecord.name + ")");
    const std::string sums = schemeSumsLine(s);
    if (!sums.empty()) {
      footerStyle(8);
      c.canvas.text(x0 + w / 2 - c.canvas.textWidth(sums) / 2, top, sums);
    }
  }
  footerStyle(s.output.DrawingFontSize);
  if (s.data.ShownMaterial > 0)
    if (auto line = materialLine(s)) topLine(*line);
  if (s.data.ShownSection > 0 && !s.data.SectionBrowsing)
    if (auto lines = sectionLines(s)) {
      topLine(lines->first);
      topLine(lines->second);
    }
  if (!s.output.listPicture && s.store.header.viewProjection != 0 && !s.output.pictureToFile) {
    const std::string scale = translatedLabel(c, "Skala", " 1:") + std::to_string(s.output.DrawingScale);
    c.canvas.text(x0 + w - c.canvas.textWidth(scale) - m, top, scale);
  }
  if (!s.output.pictureCaption.empty())
    c.canvas.text(x0 + w / 2 - c.canvas.textWidth(s.output.pictureCaption) / 2, y0 + h - 2 * th,
                  s.output.pictureCaption);
  QString job = QString::fromStdString(translatedLabel(c, "Zadanie", ": ") + s.JobName);
  if (!s.store.header.drawingsWithoutDate) job.prepend("(" + QDate::currentDate().toString("dd.MM.yyyy") + ") ");
  c.canvas.text(x0 + m, y0 + h - roundToScreen(1.1 * th), job.toStdString());
}

}  // namespace tarvo
