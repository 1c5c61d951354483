#include "deded/engine/ribbed_plate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/plain_shapes.h"
#include "deded/engine/section_moduli.h"

namespace tarvo::deded {

namespace {

constexpr std::size_t kPlate = 1;
constexpr std::size_t kRib = 2;
constexpr double kAxisTolerance = 0.001;  // rad

bool isRolled(const TSectionFileRec& rib) { return rib.Page == pageCode(SectionPage::Rolled); }
bool isColdFormed(const TSectionFileRec& rib) { return rib.Page == pageCode(SectionPage::ColdFormed); }
bool isShape(const TSectionFileRec& rib) { return rib.Page == pageCode(SectionPage::Shapes); }
bool isChannel(const TSectionFileRec& rib) {
  return (isRolled(rib) && rib.Family == 1) || (isColdFormed(rib) && rib.Variant >= 0 && rib.Variant <= 2);
}
bool isHat(const TSectionFileRec& rib) { return isColdFormed(rib) && rib.Variant == 9; }
bool isCurvedStrip(const TSectionFileRec& rib) { return isShape(rib) && rib.Family == 3; }

double param(const TSectionFileRec& rec, int k) { return ParseReal(rec.Params[static_cast<std::size_t>(k - 1)]); }

// Back to the frame its page built it in: the moves so far undone.
void unplace(SectionState& state) {
  const TSectionFileRec& rib = state.SectionFigures[kRib];
  TransformFigure(state, static_cast<int>(kRib), {.dx = -rib.InsertX, .dy = -rib.InsertY, .angleDeg = -rib.Rotation});
  TSectionFileRec& placed = state.SectionFigures[kRib];
  placed.InsertX = placed.InsertY = placed.Rotation = 0;
}

struct Extent {
  double height = 0, width = 0;
};
Extent extentOf(const TSectionFileRec& rec) {
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  auto take = [&](std::span<const SectionPoint> points) {
    for (const SectionPoint& p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  };
  take(outlineVertices(rec));
  take(holeVertices(rec));
  if (minX > maxX) return {};
  return {maxY - minY, maxX - minX};
}

// The product of inertia of figures 1 and 2 about the centroid of both,
// cm⁴, and that centroid's y, mm.
struct Product {
  double ixy = 0, yc = 0;
};
Product productOfInertia(const SectionState& state) {
  double area = 0, ax = 0, ay = 0, ixy = 0;
  for (std::size_t f : {kPlate, kRib}) {
    const TSectionPropsRec& p = state.SectionFigures[f].Props;
    const double c = std::cos(p.Alpha), s = std::sin(p.Alpha);
    area += p.A;
    ax += p.A * p.Xc;
    ay += p.A * p.Yc;
    ixy += p.A * p.Xc * p.Yc / 100 - s * c * (p.J1 - p.J2);
  }
  if (area == 0) return {};
  return {ixy - ax * ay / area / 100, ay / area};
}

// The sideways shift that makes the product of inertia vanish. It is linear
// in the shift s: Ixy(s) = Ixy(0) + s·A_rib·(y_rib − Yc), Yc staying put.
// A rib at the height of the whole's centroid cannot turn the axes.
double alignmentShift(const SectionState& state) {
  const Product whole = productOfInertia(state);
  const TSectionPropsRec& rib = state.SectionFigures[kRib].Props;
  const double lever = rib.A * (rib.Yc - whole.yc);
  if (std::fabs(lever) < 1e-9 * std::max(1.0, std::fabs(rib.A))) return 0;
  return -100 * whole.ixy / lever;
}

void closedCellTorsion(const TSectionFileRec& rib, double tp, TSectionPropsRec& props) {
  double q = 0, p = 0, am = 0, jt = 0;
  if (isCurvedStrip(rib)) {
    q = p = param(rib, 2);
    const double rm = param(rib, 4) + q / 2;
    const double phi = param(rib, 3) * std::numbers::pi / 180;
    const double chord = 2 * rm * std::sin(phi / 2);
    am = rm * rm * (phi - std::sin(phi)) / 2 + chord * tp / 2;
    jt = 4 * am * am / (chord / tp + rm * phi / q);
  } else {
    q = param(rib, 2);
    p = isRolled(rib) ? param(rib, 5) : q;
    const double w = param(rib, 4) - p;
    const double d = param(rib, 3) + tp / 2 - q / 2;
    am = w * d;
    jt = 4 * am * am / (2 * d / p + w / q + w / tp);
  }
  props.Jt = jt / 10000;
  props.Wt = 2 * am * std::min({tp, q, p}) / 1000;
}

}  // namespace

RibPlacement ribPlacement(const TSectionFileRec& rib, double height, double width, bool turned90) {
  if (isRolled(rib)) {
    if (rib.Family == 1 && turned90) return {-width, 90};
    if (rib.Family >= 2 && rib.Family <= 6) return {-height, 0};
    return {-height / 2, 0};
  }
  if (isColdFormed(rib)) {
    if (rib.Variant <= 2 && turned90) return {-width, 90};
    if (rib.Variant >= 3 && rib.Variant <= 6) return {-height, 0};
    if (rib.Variant == 7) return {-width, 0};
    if (rib.Variant == 9) return {0, 180};
    return {-height / 2, 0};
  }
  if (isCurvedStrip(rib)) {
    const double phi = param(rib, 3);
    return {param(rib, 1) * std::cos(phi / 2 * std::numbers::pi / 180), -90 - phi / 2};
  }
  return {-param(rib, 1) / 2, 0};
}

bool ribFormsClosedCell(const TSectionFileRec& rib, bool turned90) {
  return (isChannel(rib) && turned90) || isHat(rib) || isCurvedStrip(rib);
}

void BuildRibbedPlate(SectionState& state, bool turned90) {
  if (state.SectionFigures.size() <= kRib) return;
  const double tp = param(state.SectionFigures[kPlate], 1);
  unplace(state);
  const TSectionFileRec& rib = state.SectionFigures[kRib];
  const Extent extent = extentOf(rib);
  const RibPlacement place = ribPlacement(rib, extent.height, extent.width, turned90);
  TransformFigure(state, static_cast<int>(kRib), {.dy = place.dy - tp / 2, .angleDeg = place.angleDeg});

  TSectionPropsRec& props = state.CurrentProps;
  props = TSectionPropsRec{};
  props.Name = firstCharacters("Żebro " + rib.Props.Name, 20);
  SumComposite(state, RightAngle::Keep, props);
  if (const double s = alignmentShift(state); s != 0) {
    TransformFigure(state, static_cast<int>(kRib), {.dx = s});
    SumComposite(state, RightAngle::Keep, props);
  }
  if (std::fabs(std::fabs(props.Alpha) - std::numbers::pi / 2) < kAxisTolerance) {
    props.Alpha = 0;
    std::swap(props.J1, props.J2);
  }

  const TSectionFileRec& placed = state.SectionFigures[kRib];
  const TSectionPropsRec& own = placed.Props;
  const bool quarterTurn = place.angleDeg == 90;
  props.A = own.A;
  props.Avx = quarterTurn ? own.Avy : own.Avx;
  props.Avy = quarterTurn ? own.Avx : own.Avy;
  props.J2 = own.J2;
  props.Jt = own.Jt;
  if (ribFormsClosedCell(placed, turned90)) closedCellTorsion(placed, tp, props);
  else if (placed.ThicknessG > 0) props.Wt = props.Jt / placed.ThicknessG;

  FindPlasticAxes(state, static_cast<int>(kRib), static_cast<int>(kRib), props);
  props.PerimeterOuter = own.PerimeterOuter;
  state.ResultFlags.clear();
  for (int flag : {3, 4, 5}) state.ResultFlags.flags[static_cast<std::size_t>(flag)] = 1;
}

BuildResult buildRibbedPlateSection(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  if (state.FigureCount != 2 || state.SectionFigures.size() <= kRib) return {};
  TSectionDefRec plate;
  plate.Page = def.Page;
  const std::string thickness = FormatValue(kAutomaticDecimals, "", ParseReal(def.Params[0]));
  const std::string width = FormatValue(kAutomaticDecimals, "", ParseReal(def.Params[1]));
  plate.Params[0] = thickness;
  plate.Params[1] = width;
  BuildResult result = BuildRectangle(plate, state, inputs);
  TSectionFileRec& rec = state.SectionFigures[kPlate];
  rec = state.SectionFigures[0];
  rec.Params[0] = thickness;
  rec.Params[1] = width;
  BuildRibbedPlate(state, inputs.turned90);
  state.SectionFigures[0].Props = state.CurrentProps;
  result.built = state.CurrentProps.A != 0;
  return result;
}

}  // namespace tarvo::deded
