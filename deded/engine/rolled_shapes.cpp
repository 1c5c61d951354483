#include "deded/engine/rolled_shapes.h"

#include <cmath>
#include <vector>

#include "deded/engine/catalogue_profile.h"
#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/profile_contours.h"
#include "deded/engine/profile_values.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/torsion.h"

namespace tarvo::deded {

namespace {

constexpr int kNormalChannel = 0;
constexpr int kGostChannel = 4;
constexpr int kPnZee = 0;
// Chords of each fillet and rounding of a tee's contour: its six arcs, two
// corners and four vertices where thicknesses are measured make the 36
// vertices a figure holds.
constexpr int kTeeArcChords = 4;

struct Size {
  double h = 0, b = 0, tw = 0, tf = 0, r = 0, r1 = 0, r2 = 0;
};

Size sizeOf(const TProfileRec& buffer) {
  return {buffer.real(1), buffer.real(2), buffer.real(3), buffer.real(4),
          buffer.real(5), buffer.real(6), buffer.real(7)};
}

double cube(double v) { return v * v * v; }

// Junction terms, cm⁴: a wall ending on the middle of another (tee) or two
// walls meeting at a corner; D the inscribed circle's diameter.
double teeJunction(double d, double t1, double t2, double r) {
  return std::pow(d, 4) * (t1 / t2) * (0.1 * r / t2 + 0.145) / 10000;
}
double cornerJunction(double d, double t1, double t2, double r) {
  return std::pow(d, 4) * (t1 / t2) * (0.076 * r / t2 + 0.07) / 10000;
}

bool onRolledPage(const SectionState& state) { return state.PageState == pageCode(SectionPage::Rolled); }

// The closing steps every rolled shape takes after its values.
void finishSection(SectionState& state, double thicknessG, double thicknessT) {
  TSectionFileRec& rec = state.SectionFigures[0];
  state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter] = 1;
  rec.ThicknessG = thicknessG / 10;
  rec.ThicknessT = thicknessT / 10;
  storeProps(state);
}

BuildResult buildChannel(bool sloped, const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  TProfileRec& buffer = state.ProfileBuffer;
  const CatalogueKey& key = lookup.key;
  std::string name = key.typeCode + key.designation;
  if (sloped && def.Variant == kNormalChannel) name = "C" + key.designation;
  if (sloped && def.Variant == kGostChannel) name = "GOST" + key.designation;
  p.Name = sectionName(name);
  const auto [h, b, tw, tf, r, r1, r2] = sizeOf(buffer);

  const double junction = cornerJunction(ComputeJunctionCircleCorner(buffer), tw, tf, r);
  p.Avx = 2 * b * tf / 100;
  p.Avy = h * tw / 100;
  if (p.Jt == 0) p.Jt = (2 * (b - tw) * cube(tf) + h * cube(tw)) / 30000;
  buffer.real(13) = static_cast<float>(p.Jt);
  p.Wt = p.Jt / (tf / 10);
  // One corner term for each of the two web-flange junctions.
  p.JtRefined = (2 * rectangleTorsion(b - tw, tf) + rectangleTorsion(h, tw)) / 10000 + 2 * junction;
  p.WtRefined = p.JtRefined / (tf / 10);
  const double flangeStrip = (b - tw) * cube(tf) / 12 + std::pow((h - tf) / 2, 2) * (b - tw) * tf;  // mm⁴
  if (p.Jw == 0) {
    const double web = cube(h) * tw / 12 / 10000, flange = flangeStrip / 10000, e = (b - tw / 2) / 10;
    p.Jw = e * e * (flange * flange + 2 * flange * web) / (3 * p.J1);
  }
  p.Ivx = cube(h) * tw / 12 / 10000;
  p.Ivy = (2 * tf * cube(b) / 12 + 2 * tf * b * std::pow(b / 2 - p.Xc, 2)) / 10000;
  if (p.XT == 0) {
    p.XT = -(b - tw / 2) * flangeStrip / (p.J1 * 10000);
    if (!sloped) p.XT -= tw / 2;
  }

  TSectionFileRec& rec = state.SectionFigures[0];
  const double c = kArcChord, bottom = -h / 2, face = bottom + tf;
  std::vector<SectionPoint> v;
  if (sloped) {
    const double s = b / 50;
    v = {{0, bottom},          {b, bottom},           {b, face - s - r1},       {b - c * r1, face - s - c * r1},
         {b - r1, face - s},   {tw + r, face + s},    {tw + c * r, face + s + c * r}, {tw, face + s + r}};
  } else {
    v = {{0, bottom}, {b, bottom}, {b, face}, {tw + r, face}, {tw + c * r, face + c * r}, {tw, face + r}};
  }
  for (std::size_t k = v.size(); k-- > 0;) v.push_back(mirroredInY(v[k]));
  setOutline(rec, v, {b / 2, bottom + tf / 2});
  rec.HoleCount = 0;
  // The GOST channels state tf where their standard measures it, at another
  // slope: the catalogue's own contour keeps the figure and the record alike.
  if (sloped && def.Variant == kGostChannel)
    rec.exact.outline = profileContour(ProfileShape::GostChannel, std::vector<double>{h, b, tw, tf, r, r1});
  else
    rec.exact.outline = channelContour({h, b, tw, tf, r, sloped ? r1 : 0, sloped ? kChannelFlangeSlope : 0});
  if (onRolledPage(state)) FindPlasticAxes(state, 0, 0, p);
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  finishSection(state, tf, tw);
  const double texts[] = {tw, b, h, tf};
  for (std::size_t k = 0; k < 4; ++k) rec.Params[k + 1] = FormatValue(kAutomaticDecimals, "", texts[k]);

  state.SectionDimensions.clear();
  const int n = static_cast<int>(v.size());  // the last vertex mirrors the first
  addDimension(state, DimensionAlong::Vertical, 2, n - 1, 30, h);
  addDimension(state, DimensionAlong::Horizontal, 1, 2, 15, b);
  if (sloped)
    addMidpointDimension(state, false, {2}, {5, 6}, 15, tf);
  else
    addDimension(state, DimensionAlong::Vertical, 2, 3, 15, tf);
  addDimension(state, DimensionAlong::Horizontal, sloped ? 8 : 6, 1, -20, tw);
  return {.built = true, .b = b};
}

BuildResult buildAngle(bool equal, const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  TProfileRec& buffer = state.ProfileBuffer;
  p.Name = sectionName("L" + lookup.key.designation);
  const Size size = sizeOf(buffer);
  const double a = size.h, b = size.b, t = size.tw, tf = size.tf, r = size.r, r1 = size.r1;

  TSectionFileRec& rec = state.SectionFigures[0];
  const double c = kArcChord;
  const std::vector<SectionPoint> v{{0, 0},           {b, 0},           {b, t - r1},         {b - c * r1, t - c * r1},
                                    {b - r1, t},      {t + r, t},       {t + c * r, t + c * r}, {t, t + r},
                                    {t, a - r1},      {t - c * r1, a - c * r1}, {t - r1, a},  {0, a}};
  setOutline(rec, v, {b / 2, tf / 2});
  rec.HoleCount = 0;
  rec.exact.outline = angleContour({a, b, t, r, r1});
  const double junction = cornerJunction(ComputeJunctionCircleCorner(buffer), t, tf, r);
  p.Avx = b * tf / 100;
  p.Avy = a * t / 100;
  if (p.Jt == 0) p.Jt = ((b - t / 2) * cube(tf) + (a - tf / 2) * cube(t)) / 30000;
  buffer.real(13) = static_cast<float>(p.Jt);
  p.Wt = p.Jt / (t / 10);
  p.JtRefined = (rectangleTorsion(b - t / 2, tf) + rectangleTorsion(a - tf / 2, t)) / 10000 + junction;
  p.WtRefined = p.JtRefined / (t / 10);
  p.XT = p.YT = t / 2;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  if (onRolledPage(state)) FindPlasticAxes(state, 0, 0, p);
  finishSection(state, t, t);

  state.SectionDimensions.clear();
  addDimension(state, DimensionAlong::Vertical, 1, 12, -15, a);
  addDimension(state, DimensionAlong::Horizontal, 1, 2, 15, b);
  addDimension(state, DimensionAlong::Vertical, 2, 5, 15, t);
  if (equal) return {.built = true, .b = b, .t = t};
  return {.built = true, .b = b, .a = a, .t = t};
}

}  // namespace

BuildResult BuildRolledChannelTapered(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildChannel(true, def, state, inputs);
}

BuildResult BuildRolledChannelParallel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildChannel(false, def, state, inputs);
}

BuildResult BuildRolledEqualAngle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildAngle(true, def, state, inputs);
}

BuildResult BuildRolledUnequalAngle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildAngle(false, def, state, inputs);
}

BuildResult BuildRolledTee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  TProfileRec& buffer = state.ProfileBuffer;
  p.Name = sectionName("T" + lookup.key.designation);
  const auto [h, b, tw, tf, r, r1, r2] = sizeOf(buffer);

  const double junction = teeJunction(ComputeJunctionCircleCentred(buffer), tw, tf, r);
  p.Avx = b * tf / 100;
  p.Avy = h * tw / 100;
  p.Jt = (b * cube(tf) + (h - tf) * cube(tw)) / 30000;
  p.Wt = p.Jt / (tf / 10);
  p.JtRefined = (rectangleTorsion(b, tf) + rectangleTorsion(h - tf, tw)) / 10000 + junction;
  p.WtRefined = p.JtRefined / (tf / 10);
  p.YT = tf / 2;
  p.Ivx = (cube(h - tf) * tw / 12 + std::pow((h + tf) / 2 - p.Yc, 2) * (h - tf) * tw) / 10000;
  p.Ivy = cube(b) * tf / 12 / 10000;

  // The drawn, saved and handed-back contour is the exact one's chord
  // polygon, fillets and roundings included, so that it is the section
  // whose values are shown.
  TSectionFileRec& rec = state.SectionFigures[0];
  rec.exact.outline = teeContour({h, b, tw, tf, r, r1, r2});
  const std::vector<SectionPoint> v = chordPolygon(rec.exact.outline, kTeeArcChords);
  setOutline(rec, v, {0, tf / 2});
  rec.HoleCount = 0;
  if (onRolledPage(state)) FindPlasticAxes(state, 0, 0, p);
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  finishSection(state, tf, tw);

  // Sketch points: 1 the flange's right corner, the last its left one, and
  // the vertices where the contour's thicknesses are measured.
  const int n = static_cast<int>(v.size());
  const int topLeft = extremeVertex(v, higherThenFurtherLeft);
  const int flangeFace = nearestVertex(v, {b / 4, tf});
  const double mid = (h + tf) / 2;
  state.SectionDimensions.clear();
  addDimension(state, DimensionAlong::Vertical, n, topLeft, -15, h);
  addDimension(state, DimensionAlong::Horizontal, 1, n, 15, b);
  addDimension(state, DimensionAlong::Vertical, 1, flangeFace, 15, tf);
  addDimension(state, DimensionAlong::Horizontal, nearestVertex(v, {tw / 2, mid}), nearestVertex(v, {-tw / 2, mid}), 0,
               tw);
  return {.built = true, .b = b};
}

BuildResult BuildRolledZee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  TProfileRec& buffer = state.ProfileBuffer;
  p.Name = sectionName("Z" + lookup.key.designation);
  const auto [h, b, tw, tf, r, r1, r2] = sizeOf(buffer);

  TSectionFileRec& rec = state.SectionFigures[0];
  const double c = kArcChord, x = b - tw / 2, w = tw / 2, bottom = -h / 2, face = bottom + tf;
  std::vector<SectionPoint> v{{-w, bottom},   {x, bottom},     {x, face - r1},          {x - c * r1, face - c * r1},
                              {x - r1, face}, {w + r, face},   {w + c * r, face + c * r}, {w, face + r}};
  for (std::size_t k = 0; k < 8; ++k) v.push_back({-v[k].x, -v[k].y});
  setOutline(rec, v, {(b - tw) / 2, bottom + tf / 2});
  rec.HoleCount = 0;
  rec.exact.outline = zeeContour({h, b, tw, tf, r, r1, 0});
  p.Avx = 2 * b * tf / 100;
  p.Avy = h * tw / 100;
  if (def.Option1 == kPnZee) {
    // The moments come from the contour whatever the catalogue holds; the
    // exact one, since the chords miss the fillets.
    const ContourProperties exact = contourProperties(rec.exact.outline);
    p.J1 = exact.j1;
    p.J2 = exact.j2;
    if (p.Alpha == 0) p.Alpha = exact.alpha;
    if (const EngineResult integrated = ComputeFigureProperties(state, p); integrated.failed)
      return {.message = integrated.message};
  }
  const double junction = cornerJunction(ComputeJunctionCircleCorner(buffer), tw, tf, r);
  if (p.Jt == 0) p.Jt = (2 * (b - tw / 2) * cube(tf) + (h - tf) * cube(tw)) / 30000;
  p.Wt = p.Jt / (tf / 10);
  p.JtRefined = (2 * rectangleTorsion(b - tw / 2, tf) + rectangleTorsion(h - tf, tw)) / 10000 + 2 * junction;
  p.WtRefined = p.JtRefined / (tf / 10);
  const double hs = h - tf;
  p.W2 = -p.W2;
  if (p.W1 == 0) {
    const double e = hs / 2 * std::tan(p.Alpha);
    p.W1 = (b - e) * hs / 200;
    p.W2 = -e * hs / 200;
  }
  if (p.Jw == 0) p.Jw = cube(b) * hs * hs * tw * (b + 2 * hs) / (12 * (2 * b + hs)) / 1000000;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  if (onRolledPage(state)) FindPlasticAxes(state, 0, 0, p);
  finishSection(state, tf, tw);

  state.SectionDimensions.clear();
  addDimension(state, DimensionAlong::Vertical, 10, 1, -15, h);
  addDimension(state, DimensionAlong::Horizontal, 1, 2, 15, b);
  addDimension(state, DimensionAlong::Vertical, 5, 2, -15, tf);
  addDimension(state, DimensionAlong::Horizontal, 8, 1, -20, tw);
  addDimension(state, DimensionAlong::Horizontal, 10, 2, -15, 2 * b - tw);
  return {.built = true, .b = b};
}

}  // namespace tarvo::deded
