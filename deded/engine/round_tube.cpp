#include "deded/engine/round_tube.h"

#include <cmath>
#include <numbers>

#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/section_moduli.h"

namespace tarvo::deded {

namespace {

constexpr int kExactDrawingCorners = 35;
// The results picture draws the circle 322 pixels across (0.8 of its 403
// pixel side), so a dimension line 180 pixels off the centre's height runs
// about 20 pixels outside it and its text stays off the hatched wall: the
// diameter below the tube, the wall above it.
constexpr int kDiameterOffset = 180;
constexpr int kWallOffset = -180;

std::vector<SectionPoint> circlePoints(int n, double radius) {
  std::vector<SectionPoint> points;
  for (int k = 0; k < n; ++k) {
    const double phi = 2 * std::numbers::pi * k / n;
    points.push_back({radius * std::cos(phi), radius * std::sin(phi)});
  }
  return points;
}

void setExactValues(TSectionPropsRec& p, double D, double t) {
  const double d = D - 2 * t;
  const double pi = std::numbers::pi;
  p.A = (D * D - d * d) * pi / 400;
  p.J1 = p.J2 = (std::pow(D, 4) - std::pow(d, 4)) * pi / 640000;
  p.Wcx = p.Wtx = p.Wcy = p.Wty = p.J1 / (D / 20);
  p.Wplx = p.Wply = (D * D * D - d * d * d) / 6000;
  p.Ivx = p.Ivy = 2 * t * std::pow(D - t, 3) / 120000;
  p.Jt = 2 * p.J1;
  p.Wt = p.Jt / (D / 20);
  p.PerimeterOuter = pi * D;
  p.PerimeterInner = pi * d;
}

}  // namespace

BuildResult BuildRoundTube(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  const std::string diameterText = strippedParam(def, 1);
  const std::string wallText = strippedParam(def, 2);
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = sectionName("R " + diameterText + "/" + wallText);
  const double D = ParseReal(diameterText);
  const double t = ParseReal(wallText);
  if (D / 2 < t) return {.message = MessageId::WallTooThick};

  const int n = inputs.exactFormulas ? kExactDrawingCorners : clampedPolygonCount(inputs.circlePointCount);
  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, circlePoints(n, D / 2), {D / 2 - t / 2, 0});
  setHole(rec, clockwiseFromFirst(circlePoints(n, D / 2 - t)));
  p.Dim[0] = D;
  p.Dim[2] = t;
  p.Avx = p.Avy = 2 * t * (D - t) / 100;

  state.SectionDimensions.clear();
  if (inputs.exactFormulas) {
    setExactValues(p, D, t);
    addDimension(state, DimensionAlong::Horizontal, 1, 19, kDiameterOffset, D);
    addDimension(state, DimensionAlong::Horizontal, 1, 38, kWallOffset, t);
  } else {
    if (const EngineResult integrated = ComputeFigureProperties(state, p); integrated.failed)
      return {.message = integrated.message};
    p.Jt = p.J1 + p.J2;
    p.Wt = p.Jt / (D / 20);
    p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
    p.PerimeterInner = ComputeContourPerimeter(state, Contour::Hole);
    FindPlasticAxes(state, 0, 0, p);
  }
  rec.ThicknessG = rec.ThicknessT = 0;
  storeProps(state);
  state.SectionUnsaved = true;
  return {.built = true, .D = D};
}

}  // namespace tarvo::deded
