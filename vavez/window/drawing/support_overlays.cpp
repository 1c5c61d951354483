#include "vavez/window/drawing/support_overlays.h"

#include <array>
#include <string>
#include <vector>

#include "common/geometry/view_bar_axes.h"
#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "platform/core/byte_codec.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/layer_style.h"
#include "vavez/window/drawing/prompt_line.h"
#include "vavez/window/drawing/readout_labels.h"
#include "vavez/window/drawing/support_symbols.h"
#include "vavez/window/drawing/vector_symbols.h"

namespace tarvo {

namespace {

enum SupportKind : std::uint8_t { kRigid = 1, kSpring = 2, kColumn = 3, kWall = 4 };

bool visibleNode(const EditorState& s, std::int32_t n) {
  const auto& v = s.store.NodeVisible();
  return n >= 1 && static_cast<std::size_t>(n) <= v.size() &&
         static_cast<std::size_t>(n) <= s.view.NodeScreenPoints.size() && v[static_cast<std::size_t>(n - 1)] != 0;
}

ScreenPoint screenOf(const EditorState& s, std::int32_t n) { return s.view.NodeScreenPoints[static_cast<std::size_t>(n - 1)]; }

std::vector<TSupportRec> supports(const EditorState& s) {
  auto read = s.store.job.readFirst(files::kPOD, s.store.header.supportCount);
  return read ? *read : std::vector<TSupportRec>{};
}

// Per node the place (0-based) of its last support record in `list`; -1: none.
std::vector<int> supportOfNode(const EditorState& s, const std::vector<TSupportRec>& list) {
  std::vector<int> of(static_cast<std::size_t>(std::max(s.store.header.nodeCount, 0)), -1);
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k].node >= 1 && list[k].node <= s.store.header.nodeCount) of[list[k].node - 1u] = static_cast<int>(k);
  return of;
}

std::string value(const EditorState& s, double v) { return FormatReal(RealMode::Variable, 4, v, 4, readoutFormat(s)); }

void frame(DrawContext& c, ScreenPoint p) { c.canvas.rectangle(p.x - 5, p.y - 5, p.x + 5, p.y + 5); }

// The label lines of a nonlinear support: friction first, then each active
// component's one-sided, limited and gap lines.
void nonlinearLines(const DrawContext& c, const TNonlinearSupportRec& r, const TSupportRec& support,
                    LabelLines& label) {
  const EditorState& s = c.state;
  if (r.frictionKind != 0 && r.frictionKind <= 3) {
    const int along = r.frictionKind - 1;
    std::string line;
    for (int k = 0; k < 3; ++k)
      if (k != along && support.fixed[static_cast<std::size_t>(k)]) line += s.ComponentNames[static_cast<std::size_t>(k)] + ",";
    if (!line.empty()) line.pop_back();
    label.add(joined({line, "=", value(s, r.friction), s.ComponentNames[static_cast<std::size_t>(along)]}));
  }
  for (std::size_t k = 0; k < 6; ++k) {
    const NonlinearComponent& m = r.components[k];
    if (!m.active) continue;
    const std::string name = s.ComponentNames[k] + ".";
    if (m.oneSided) label.add(joined({name, "Jstr.(", value(s, m.threshold), "kN)"}));
    if (m.limited)
      label.add(joined({name, "Gran.(", value(s, m.upperLimit), m.oneSided ? "" : "/",
                        m.oneSided ? "" : value(s, m.lowerLimit), "kN)"}));
    if (m.gap)
      label.add(joined({name, translatedLabel(c, "Luz", " ("), value(s, m.gapStart), m.oneSided ? "" : "/",
                        m.oneSided ? "" : value(s, m.gapEnd), "mm)"}));
  }
}

// "term (a/b)".
std::string pair(const DrawContext& c, std::string_view term, double a, double b) {
  return joined({translatedLabel(c, term, " ("), value(c.state, a), "/", value(c.state, b), ")"});
}

double rawF64(const TSupportTypeRec& t, std::size_t offset) { return decodeF64(t.raw.data() + offset); }

// The lines of a support type by its kind: two data sets of a column or
// wall when both are given, else one line.
void kindLines(const DrawContext& c, const TSupportTypeRec& t, LabelLines& label) {
  const double first = rawF64(t, 88);
  const bool firstTwoValues = t.raw[75] != 0;
  auto column = [&](double a, double b, double d, bool twoValues) {
    return twoValues ? pair(c, "Słup", a, b) : pair(c, "Słup", b, d);
  };
  if (first > 0 && t.value1 > 0) {
    if (t.supportKind == kColumn) {
      label.add(column(first, rawF64(t, 96), rawF64(t, 104), firstTwoValues));
      label.add(column(t.value1, t.value2, t.value3, t.columnKind != 0));
    } else if (t.supportKind == kWall) {
      label.add(pair(c, "Ściana", first, rawF64(t, 96)));
      label.add(pair(c, "Ściana", t.value1, t.value2));
    } else {
      label.add({});
      label.add({});
    }
    return;
  }
  switch (t.supportKind) {
    case kRigid: label.add(translatedLabel(c, "Sztywna", "")); break;
    case kSpring: label.add(translatedLabel(c, "Podatna", "")); break;
    case kColumn: label.add(column(t.value1, t.value2, t.value3, t.columnKind != 0)); break;
    case kWall: label.add(pair(c, "Ściana", t.value1, t.value2)); break;
    default: label.add(pair(c, "Fundament", t.blockDimensions[0], t.blockDimensions[1])); break;
  }
}

}  // namespace

void DrawSupportsOfType(DrawContext& c) {
  const EditorState& s = c.state;
  SetDrawStyle(c, 3, c.slot(3), PenStyle::Solid, 8, c.slot(3), {}, c.background, BrushStyle::Solid);
  const std::int32_t chosen = s.scheme.ChosenTypeNumber;
  for (const TSupportRec& r : supports(s))
    if (visibleNode(s, r.node) && (r.supportType == chosen || r.secondSupportType == chosen))
      frame(c, screenOf(s, r.node));
}

void DrawNonlinearSupports(DrawContext& c) {
  EditorState& s = c.state;
  if (!s.store.job.exists(files::kNPD.extension())) return;
  const std::vector<TSupportRec> list = supports(s);
  if (!s.flags.NonlinearSupportPending && !s.flags.NonlinearSupportReadoutPending && !s.display.PokazNielinP) return;
  auto records = s.store.job.readAll(files::kNPD);
  if (records) {
    LabelLines label;
    for (const TNonlinearSupportRec& r : *records) {
      if (!r.active || !visibleNode(s, r.node)) continue;
      for (const TSupportRec& support : list) {
        if (support.node != r.node) continue;
        SetDrawStyle(c, 3, c.slot(2), PenStyle::Solid, 8, c.slot(3), {}, c.background, BrushStyle::Solid);
        const ScreenPoint p = screenOf(s, r.node);
        frame(c, p);
        if (!s.flags.NonlinearSupportReadoutPending) continue;
        const auto& marks = s.pickData.ReadoutMarks;
        if (std::none_of(marks.begin(), marks.end(), [&](const ReadoutMark& m) { return m.item == r.node; })) continue;
        nonlinearLines(c, r, support, label);
        drawLabel(c, p.x, p.y, label);
      }
    }
  }
  ShowPrompt(c, c.width, translatedLabel(c, "Podpory nieliniowe", ""));
}

void DrawSupportKindReadout(DrawContext& c) {
  EditorState& s = c.state;
  if (s.pickData.ReadoutMarks.empty()) return;
  const auto systems = nodalSystemsForDrawing(s);
  const auto systemOf = nodeSystemMap(systems, s.store.header.nodeCount);
  const std::vector<TSupportRec> list = supports(s);
  const std::vector<int> supportOf = supportOfNode(s, list);
  std::vector<TSupportTypeRec> types;
  if (auto read = s.store.job.readAll(files::kTYP)) types = std::move(*read);
  const int length = c.onPaper() ? roundToScreen(s.symbols.IkonaPdp * s.output.OutputPixelsPerMm / 5)
                                 : s.symbols.IkonaPdp;
  static constexpr std::array<const char*, 3> kNames{"x`", "y`", "z`"};
  LabelLines label;
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) {
    const std::int32_t n = mark.item;
    if (!visibleNode(s, n) || n > s.store.header.nodeCount || supportOf[n - 1u] < 0) continue;
    const TSupportRec& support = list[static_cast<std::size_t>(supportOf[n - 1u])];
    const ScreenPoint p = screenOf(s, n);
    const ScreenAxes axes = GetSupportAxes(s, systems, systemOf[n - 1u], support);
    if (axes.ok) {
      SetDrawStyle(c, 1, c.slot(3), PenStyle::Solid, 8, c.slot(3), {}, c.background, BrushStyle::Solid);
      for (int a = 0; a < 3; ++a)
        DrawVectorSymbol(c, p.x, p.y, length, axes.m(0, a), axes.m(1, a), 1, kNames[static_cast<std::size_t>(a)]);
    }
    if (!s.flags.SupportReadoutPending) continue;
    if (support.supportType < 1 || support.supportType > types.size()) continue;
    kindLines(c, types[support.supportType - 1u], label);
    drawLabel(c, p.x, p.y, label);
  }
}

void DrawSectionOrientation(DrawContext& c) {
  const EditorState& s = c.state;
  SetDrawStyle(c, 3, c.slot(3), PenStyle::Solid, 8, clBlue, {}, clWhite, BrushStyle::Solid);
  const ViewTables tables = tablesOf(s);
  const auto& bars = s.store.BarTable();
  for (std::int32_t b : s.pick.PickedItems) {
    if (!IsBarOnScreen(s.view, tables, c.width, c.height, b)) continue;
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    const ScreenPoint p1 = screenOf(s, bar.firstNode), p2 = screenOf(s, bar.secondNode);
    c.canvas.line(p1.x, p1.y, p2.x, p2.y);
  }
  const ModelKind kind = s.store.header.kind();
  if (!hasSpaceFrameBars(kind) || s.overlays.SectionAxesBars.empty()) return;
  SetDrawStyle(c, 1, c.slot(2), PenStyle::Solid, 8, clBlue, {}, clWhite, BrushStyle::Solid);
  const Mat3 v = viewMatrixOf(s.store.header);
  for (std::int32_t b : s.overlays.SectionAxesBars) {
    if (!IsBarOnScreen(s.view, tables, c.width, c.height, b) || static_cast<std::size_t>(b) > s.view.BarMidPoints.size())
      continue;
    // Bars without a direction point or an axis code have the default axes.
    Mat3 axes;
    if (!GetBarLocalAxes(bars[static_cast<std::size_t>(b - 1)], s.store.NodeTable(), s.store.DirectionPoints(), axes))
      continue;
    const Mat3 m = v * axes;
    const ScreenPoint p = s.view.BarMidPoints[static_cast<std::size_t>(b - 1)];
    DrawVectorSymbol(c, p.x, p.y, 20, m(0, 1), m(1, 1), 1, "y`");
    DrawVectorSymbol(c, p.x, p.y, 20, m(0, 2), m(1, 2), 1, "z`");
  }
}

}  // namespace tarvo
