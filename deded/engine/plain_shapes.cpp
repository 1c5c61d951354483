#include "deded/engine/plain_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/torsion.h"

namespace tarvo::deded {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kExactDrawingCorners = 35;
// From this side ratio on a rectangle is a thin strip: the standard's
// l·t³/3 holds, and the coefficient table ends there too.
constexpr double kStripRatio = 20;

// The timber and reinforced-concrete pages type their sizes in cm.
double pageScale(const TSectionDefRec& def) {
  return def.Page == pageCode(SectionPage::Timber) || def.Page == pageCode(SectionPage::ReinforcedConcrete) ? 10 : 1;
}

void setFlag(SectionState& state, int flag) { state.ResultFlags.flags[static_cast<std::size_t>(flag)] = 1; }

// The eight angles (degrees) inside the first quadrant at which an ellipse
// is drawn: 10° steps for a circle, growing along the quadrant when a > b
// and shrinking when a < b, so the vertices crowd where the curve bends most.
std::array<double, 8> quadrantAngles(double a, double b) {
  double q = 10 * std::min(a, b) / std::max(a, b);
  double d = (10 - q) / 4;
  if (a < b) {
    q += 8 * d;
    d = -d;
  }
  std::array<double, 8> angles{};
  for (int j = 1; j <= 8; ++j) angles[static_cast<std::size_t>(j - 1)] = (2 * q + (j - 1) * d) * j / 2;
  return angles;
}

// 36 vertices counter-clockwise from (a, 0) of the ellipse with semi-axes
// a and b, at the quadrant angles `angles` mirrored into the other three.
std::vector<SectionPoint> ellipsePoints(double a, double b, const std::array<double, 8>& angles) {
  std::vector<SectionPoint> v(36);
  v[0] = {a, 0};
  for (std::size_t j = 1; j <= 8; ++j) {
    const double theta = angles[j - 1] * kPi / 180;
    const double c = std::cos(theta), s = std::sin(theta);
    const double rho = a * b / std::sqrt((b * c) * (b * c) + (a * s) * (a * s));
    v[j] = {rho * c, rho * s};
  }
  v[9] = {0, b};
  for (std::size_t k = 1; k <= 9; ++k) v[20 - k - 1] = mirroredInX(v[k - 1]);
  for (std::size_t k = 2; k <= 18; ++k) v[38 - k - 1] = mirroredInY(v[k - 1]);
  return v;
}

// β³ − 6 (sin β − β cos β)² / (β − sin β cos β) of an arc of half-angle β.
// On shallow arcs its terms cancel to the last digit (at a 2° arc the
// difference is 1.6 % wrong, below 1° it turns negative), so there its
// series is taken; the series' next term is 10⁻¹⁰ of the sum at the switch.
double warpingBracket(double beta) {
  constexpr double kSeriesBelow = 0.25;
  if (beta < kSeriesBelow) {
    const double b2 = beta * beta;
    const double b7 = b2 * b2 * b2 * beta;
    return b7 * (1.0 / 525 + b2 * (4.0 / 23625 + b2 * (26.0 / 3031875 + b2 * 272.0 / 1773646875)));
  }
  const double s = std::sin(beta), c = std::cos(beta);
  return beta * beta * beta - 6 * (s - beta * c) * (s - beta * c) / (beta - s * c);
}

void addEllipseDimensions(SectionState& state, double a, double b) {
  state.SectionDimensions.clear();
  addDimension(state, DimensionAlong::Horizontal, 1, 19, 200, 2 * a);
  addDimension(state, DimensionAlong::Vertical, 10, 28, 200, 2 * b);
}

}  // namespace

BuildResult BuildRectangle(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const std::string heightText = strippedParam(def, 1);
  const std::string widthText = strippedParam(def, 2);
  const double H = ParseReal(heightText) * pageScale(def);
  const double B = ParseReal(widthText) * pageScale(def);
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = sectionName(widthText + "x" + heightText);

  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, {{B / 2, H / 2}, {-B / 2, H / 2}, {-B / 2, -H / 2}, {B / 2, -H / 2}}, {0, 0});
  p.Dim[0] = H;
  p.Dim[3] = B;
  p.A = H * B / 100;
  p.Avx = p.Avy = 0.9 * p.A;
  p.J1 = B * H * H * H / 120000;
  p.J2 = H * B * B * B / 120000;
  p.JtRefined = ComputeRectangleTorsion(p.WtRefined, H, B) / 10000;
  const double longSide = std::max(H, B), shortSide = std::min(H, B);
  if (longSide >= kStripRatio * shortSide) {
    p.Jt = longSide * std::pow(shortSide, 3) / 30000;
    p.Wt = longSide * shortSide * shortSide / 3000;
  } else {
    // The thin-strip rule overrates stocky rectangles (2.37 times for a
    // square), and this Jt is the one the frame analysis takes.
    p.Jt = p.JtRefined;
    p.Wt = p.WtRefined;
  }
  p.Ivx = B * std::pow(0.9 * H, 3) / 120000;
  p.Ivy = H * std::pow(0.9 * B, 3) / 120000;
  p.PerimeterOuter = 2 * (H + B);
  rec.ThicknessG = rec.ThicknessT = shortSide / 10;

  // A board of a multi-part timber section gets no plastic axes of its own.
  const bool wholeSection =
      shownOnShapesPage(state) || (state.PageState == pageCode(SectionPage::Timber) && def.Family == 0) ||
      (state.PageState == pageCode(SectionPage::ReinforcedConcrete) && (def.Family == 1 || def.Family == 2));
  if (wholeSection) FindPlasticAxes(state, 0, 0, p);
  setFlag(state, SectionResultFlags::kNoInnerPerimeter);
  state.SectionDimensions.clear();
  addDimension(state, DimensionAlong::Vertical, 1, 4, 15, H);
  addDimension(state, DimensionAlong::Horizontal, 3, 4, 15, B);
  storeProps(state);
  state.SectionUnsaved = true;
  return {.built = true, .b = B, .h = H};
}

BuildResult BuildCircle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  const std::string diameterText = strippedParam(def, 1);
  const double D = ParseReal(diameterText) * pageScale(def);
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = sectionName("Fi " + diameterText);
  p.Dim[0] = D;

  const int n = inputs.exactFormulas ? kExactDrawingCorners : clampedPolygonCount(inputs.circlePointCount);
  std::vector<SectionPoint> vertices;
  for (int k = 0; k < n; ++k) {
    const double phi = 2 * kPi * k / n;
    vertices.push_back({D / 2 * std::cos(phi), D / 2 * std::sin(phi)});
  }
  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, vertices, {0, 0});

  state.SectionDimensions.clear();
  if (inputs.exactFormulas) {
    p.A = kPi * D * D / 400;
    p.J1 = p.J2 = kPi * std::pow(D, 4) / 640000;
    p.Wcx = p.Wtx = p.Wcy = p.Wty = p.J1 / (D / 20);
    p.Wplx = p.Wply = D * D * D / 6000;
    p.PerimeterOuter = kPi * D;
    setFlag(state, SectionResultFlags::kNoInnerPerimeter);
    addDimension(state, DimensionAlong::Horizontal, 1, 19, 200, D);
  } else {
    if (const EngineResult integrated = ComputeFigureProperties(state, p); integrated.failed)
      return {.message = integrated.message};
    p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
    FindPlasticAxes(state, 0, 0, p);
  }
  p.Avx = p.Avy = p.A;
  p.Jt = p.J1 + p.J2;
  p.Wt = p.Jt / (D / 20);
  rec.ThicknessG = rec.ThicknessT = 0;
  storeProps(state);
  state.SectionUnsaved = true;
  return {.built = true};
}

BuildResult BuildEllipse(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const std::string widthText = strippedParam(def, 1);
  const std::string heightText = strippedParam(def, 2);
  const double a = ParseReal(widthText) / 2, b = ParseReal(heightText) / 2;
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = sectionName("E " + widthText + "/" + heightText);

  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, ellipsePoints(a, b, quadrantAngles(a, b)), {0, 0});
  p.A = kPi * a * b / 100;
  p.J1 = kPi * a * b * b * b / 40000;
  p.J2 = kPi * a * a * a * b / 40000;
  p.Jt = kPi * std::pow(a * b, 3) / (a * a + b * b) / 10000;
  if (shownOnShapesPage(state)) FindPlasticAxes(state, 0, 0, p);
  p.Wcx = p.Wtx = p.J1 / (b / 10);
  p.Wcy = p.Wty = p.J2 / (a / 10);
  p.Wt = a > b ? kPi * a * b * b / 2000 : kPi * b * a * a / 2000;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  rec.ThicknessG = rec.ThicknessT = 0;
  setFlag(state, SectionResultFlags::kNoInnerPerimeter);
  addEllipseDimensions(state, a, b);
  storeProps(state);
  state.SectionUnsaved = true;
  return {.built = true};
}

BuildResult BuildEllipticTube(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const std::string widthText = strippedParam(def, 1);
  const std::string heightText = strippedParam(def, 2);
  const std::string wallText = strippedParam(def, 5);
  const double a = ParseReal(widthText) / 2, b = ParseReal(heightText) / 2, t = ParseReal(wallText);
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = sectionName("E " + widthText + "/" + heightText + "/" + wallText);

  // The hole is taken at the outline's angles, so each wall chord lies
  // opposite its outline chord.
  const std::array<double, 8> angles = quadrantAngles(a, b);
  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, ellipsePoints(a, b, angles), {a - t / 2, 0});
  setHole(rec, clockwiseFromFirst(ellipsePoints(a - t, b - t, angles)));
  const double ai = a - t, bi = b - t;
  p.A = kPi * (a * b - ai * bi) / 100;
  p.J1 = kPi * (a * b * b * b - ai * bi * bi * bi) / 40000;
  p.J2 = kPi * (a * a * a * b - ai * ai * ai * bi) / 40000;
  if (shownOnShapesPage(state)) FindPlasticAxes(state, 0, 0, p);
  p.Wcx = p.Wtx = p.J1 / (b / 10);
  p.Wcy = p.Wty = p.J2 / (a / 10);
  p.Xc = p.Yc = p.Alpha = 0;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  p.PerimeterInner = ComputeContourPerimeter(state, Contour::Hole);
  // Closed thin wall on the mid-line ellipse, whose length is taken as the
  // mean of the two perimeters.
  const double enclosed = kPi * (a - t / 2) * (b - t / 2);
  p.Jt = 8 * enclosed * enclosed * t / (p.PerimeterOuter + p.PerimeterInner) / 10000;
  p.Wt = 2 * enclosed * t / 1000;
  rec.ThicknessG = rec.ThicknessT = 0;
  addEllipseDimensions(state, a, b);
  storeProps(state);
  state.SectionUnsaved = true;
  return {.built = true};
}

BuildResult BuildArc(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const double R = ParseReal(def.Params[0]);
  const double t = ParseReal(def.Params[1]);
  const double angleDeg = ParseReal(def.Params[2]);
  const double alpha = angleDeg * kPi / 180;
  const double beta = alpha / 2;
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = sectionName("Łuk " + def.Params[0] + "/" + def.Params[1] + "/" + def.Params[2]);

  constexpr int kChords = 17;
  std::vector<SectionPoint> vertices;
  for (int j = 0; j <= kChords; ++j) {
    const double phi = j * alpha / kChords;
    vertices.push_back({(R + t) * std::cos(phi), (R + t) * std::sin(phi)});
  }
  for (int j = 0; j <= kChords; ++j) {
    const double phi = alpha - j * alpha / kChords;
    vertices.push_back({R * std::cos(phi), R * std::sin(phi)});
  }
  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, vertices, {R + t / 2, t / 2});
  if (const EngineResult integrated = ComputeFigureProperties(state, p); integrated.failed)
    return {.message = integrated.message};
  if (shownOnShapesPage(state)) FindPlasticAxes(state, 0, 0, p);

  // An open thin arc: every value is taken on the mid-line radius.
  const double Rm = R + t / 2;
  p.Jt = t * t * t * Rm * alpha / 30000;
  p.Wt = p.Jt / (t / 10);
  const double s = std::sin(beta), c = std::cos(beta);
  const double twist = s - beta * c;
  const double spread = beta - s * c;
  p.Jw = 2.0 / 3 * std::pow(Rm, 5) * t * warpingBracket(beta) / 1e6;
  const double e = 2 * Rm * twist / spread;
  p.XT = e * c;
  p.YT = e * s;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  rec.ThicknessG = rec.ThicknessT = t / 10;
  setFlag(state, SectionResultFlags::kNoInnerPerimeter);
  rec.Params[1] = FormatValue(kAutomaticDecimals, "", t);
  rec.Params[2] = FormatValue(kAutomaticDecimals, "", angleDeg);
  rec.Params[3] = FormatValue(kAutomaticDecimals, "", R);
  state.SectionDimensions.clear();
  addDimension(state, DimensionAlong::Horizontal, 1, 36, 15, t);
  storeProps(state);
  state.SectionUnsaved = true;
  return {.built = true};
}

}  // namespace tarvo::deded
