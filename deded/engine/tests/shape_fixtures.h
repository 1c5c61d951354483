#pragma once
// Definitions of shapes given by dimensions, built the way the window
// builds them (through the dispatch table), and closed forms the shape
// tests compare with.

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "deded/engine/contour_sums.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/section_build.h"

namespace tarvo::deded::test {

// A state showing `page` whose definition holds the texts 1, 2, ... given.
inline SectionState shapeState(SectionPage page, int family, int variant, const std::vector<std::string>& texts) {
  SectionState state;
  state.PageState = pageCode(page);
  TSectionDefRec& def = state.CurrentDefinition;
  def.Page = pageCode(page);
  def.Family = family;
  def.Variant = variant;
  for (std::size_t k = 0; k < texts.size(); ++k) def.Params[k] = texts[k];
  return state;
}

inline BuildOutcome buildShape(SectionState& state, const BuildInputs& inputs = {}) {
  return BuildSection(state, standardGenerators(), inputs);
}

inline BuildInputs exactFormulas() { return {.exactFormulas = true}; }
inline BuildInputs polygonOf(int corners) { return {.circlePointCount = corners}; }

// Regular n-gon of circumradius r centred on the origin: area (mm²) and
// moment of inertia about any centroidal axis (mm⁴), from its n triangles
// at the centre.
struct PolygonValues {
  double area, moment;
};
inline PolygonValues regularPolygonValues(int n, double r) {
  const double theta = 2 * std::numbers::pi / n;
  return {n * r * r * std::sin(theta) / 2, n * std::pow(r, 4) * std::sin(theta) * (2 + std::cos(theta)) / 24};
}

// Signed area of a contour, mm²: positive counter-clockwise.
inline double signedArea(std::span<const SectionPoint> vertices) { return polygonSums(vertices).a / 2; }

// A dimension entry that a previous build left, to see whether a failed
// build keeps it.
inline void leaveStaleDimension(SectionState& state) {
  state.SectionDimensions.assign(1, TSectionDimRec{.Offset = 77});
}

}  // namespace tarvo::deded::test
