#include "deded/engine/cold_formed.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "deded/engine/catalogue_profile.h"
#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/profile_contours.h"
#include "deded/engine/section_moduli.h"

namespace tarvo::deded {

namespace {

// Chord points of a quarter bend: three chords through 30° and 60° (offsets
// 0.134 and 0.5 of the radius from the tangent lines) or two through 45°
// (`kArcChord`).
constexpr double kNear = 0.134;
constexpr double kHalf = 0.5;
constexpr int kDouble = 1;
constexpr int kSetsEqualAngle = 2;

double cube(double v) { return v * v * v; }

bool onColdFormedPage(const SectionState& state) { return state.PageState == pageCode(SectionPage::ColdFormed); }

bool isDouble(const TSectionDefRec& def) { return def.Option1 == kDouble; }

void writeTexts(TSectionFileRec& rec, double second, double third, double fourth) {
  const double values[] = {second, third, fourth};
  for (std::size_t k = 0; k < 3; ++k)
    rec.Params[k + 1] = firstCharacters(FormatValue(kAutomaticDecimals, "", values[k]), TSectionDefRec::kParamLength);
}

// The last steps of every cold-formed profile once its values are known.
void finishSection(SectionState& state, double t, bool noShearCentre) {
  TSectionPropsRec& p = state.CurrentProps;
  if (onColdFormedPage(state)) FindPlasticAxes(state, 0, 0, p);
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter] = 1;
  if (noShearCentre) state.ResultFlags.flags[SectionResultFlags::kNoShearCentre] = 1;
  TSectionFileRec& rec = state.SectionFigures[0];
  rec.ThicknessG = rec.ThicknessT = t / 10;
  storeProps(state);
  state.SectionDimensions.clear();
}

void dimension(SectionState& state, bool horizontal, int a, int b, int offset, double value) {
  addDimension(state, horizontal ? DimensionAlong::Horizontal : DimensionAlong::Vertical, a, b, offset, value);
}

std::vector<SectionPoint> withMirrorInY(std::vector<SectionPoint> v) {
  for (std::size_t k = v.size(); k-- > 0;) v.push_back(mirroredInY(v[k]));
  return v;
}

// The angle's key on the sets page, where the family picks equal or
// unequal legs and the variant the steel grade.
std::optional<CatalogueKey> setsAngleKey(const TSectionDefRec& def) {
  std::string designation = strippedParam(def, 1) + "x" + strippedParam(def, 2);
  const bool higherGrade = def.Variant == 1;
  const std::string code = def.Family == kSetsEqualAngle ? (higherGrade ? "KRgb" : "KRga")
                                                         : (higherGrade ? "KNgb" : "KNga");
  return CatalogueKey{code, designation};
}

}  // namespace

BuildResult BuildColdChannel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  TProfileRec& buffer = state.ProfileBuffer;
  p.Name = sectionName("C" + lookup.key.designation);
  const double h = buffer.real(1), b = buffer.real(2), t = buffer.real(3), r = buffer.real(5);
  buffer.real(4) = static_cast<float>(t);
  const double tf = t;

  TSectionFileRec& rec = state.SectionFigures[0];
  const double o = r + t, y = -h / 2;
  const std::vector<SectionPoint> v = withMirrorInY({{0, y + o},
                                                     {kNear * o, y + kHalf * o},
                                                     {kHalf * o, y + kNear * o},
                                                     {o, y},
                                                     {b, y},
                                                     {b, y + t},
                                                     {o, y + t},
                                                     {t + kHalf * r, y + t + kNear * r},
                                                     {t + kNear * r, y + t + kHalf * r},
                                                     {t, y + o}});
  setOutline(rec, v, {(o + b) / 2, y + t / 2});
  rec.HoleCount = 0;
  rec.exact.outline = coldChannelContour(h, b, t, r);

  p.Avx = 2 * (b - t - r) * t / 100;
  p.Avy = (h - 2 * r - 2 * t) * t / 100;
  if (buffer.real(13) == 0) {
    p.Jt = cube(t) * (2 * (b - t) + (h - t)) / 30000;
    buffer.real(13) = static_cast<float>(p.Jt);
  }
  p.Wt = p.Jt / (t / 10);
  p.JtRefined = (2 * rectangleTorsion(b - t, t) + rectangleTorsion(h - t, t)) / 10000;
  p.WtRefined = p.JtRefined / (t / 10);
  const double flangeStrip = cube(t) * (b - t) / 12 + std::pow((h - t) / 2, 2) * (b - t) * t;  // mm⁴
  if (p.Jw == 0) {
    const double flange = flangeStrip / 10000, web = cube(h - 2 * t) * t / 12 / 10000;
    p.Jw = (flange * flange + 2 * flange * web) * std::pow(b / 10 - t / 20, 2) / (3 * p.J1);
  }
  p.Ivx = t * cube(h) / 120000;
  p.Ivy = (2 * tf * cube(b) / 12 + std::pow(b / 2 - buffer.real(14), 2) * 2 * tf * b) / 10000;
  p.XT = buffer.real(18) == 0 ? -flangeStrip * (b - t / 2) / (p.J1 * 10000) : -buffer.real(18);
  if (p.W1 == 0) {
    p.W1 = -p.XT * (h - t) / 200;
    p.W2 = (b + p.XT) * (h - t) / 200;
  }
  writeTexts(rec, t, b, h);
  finishSection(state, t, false);
  dimension(state, false, 5, 16, 15, h);
  dimension(state, true, 5, 1, 15, b);
  dimension(state, true, 1, 10, -20, t);
  return {.built = true, .b = b};
}

BuildResult BuildColdLippedChannel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  const TProfileRec& buffer = state.ProfileBuffer;
  p.Name = sectionName(lookup.key.designation);
  const double h = buffer.real(1), b = buffer.real(2), t = buffer.real(3), c = buffer.real(4);
  const bool pair = isDouble(def);

  TSectionFileRec& rec = state.SectionFigures[0];
  const double y = -h / 2;
  const std::vector<SectionPoint> v = withMirrorInY({{0, y + t},
                                                     {kNear * t, y + kHalf * t},
                                                     {kHalf * t, y + kNear * t},
                                                     {t, y},
                                                     {b - t, y},
                                                     {b - kHalf * t, y + kNear * t},
                                                     {b - kNear * t, y + kHalf * t},
                                                     {b, y + t},
                                                     {b, y + c},
                                                     {b - t, y + c},
                                                     {b - t, y + t},
                                                     {t, y + t}});
  setOutline(rec, v, {b / 2, y + t / 2});
  rec.HoleCount = 0;
  if (pair) {
    std::vector<SectionPoint> second;
    for (const SectionPoint& q : v) second.push_back(mirroredInX(q));
    setHole(rec, second);
  }
  // The catalogue describes the pair; one channel has half its area and
  // J1, and its own J2.
  if (pair) {
    p.Xc = 0;
    p.Jt = (4 * cube(t) * (c - t / 2 + b - t) + cube(2 * t) * (h - t)) / 30000;
    p.Wt = p.Jt / (2 * t / 10);
  } else {
    p.A /= 2;
    p.J1 /= 2;
    p.J2 = buffer.real(19);
    p.Jt = cube(t) * (2 * (c - t / 2) + 2 * (b - t) + (h - t)) / 30000;
    p.Wt = p.Jt / (t / 10);
  }
  writeTexts(rec, t, b, h);
  finishSection(state, t, true);
  dimension(state, false, 5, 20, 30, h);
  if (pair)
    dimension(state, true, 8, 32, 20, 2 * b);
  else
    dimension(state, true, 1, 8, 20, b);
  dimension(state, true, 16, 15, 10, t);
  dimension(state, false, 9, 5, 10, c);
  return {.built = true, .b = b};
}

BuildResult BuildColdAngle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  const bool sets = def.Page == pageCode(SectionPage::Sets);
  ProfileFound lookup;
  if (sets) {
    // The sets page has no key of its own in the catalogue key function.
    const CatalogueKey key = *setsAngleKey(def);
    const ProfileLookupResult found = ReadProfileRecord(ProfileCatalogue(inputs.installFolder), key.typeCode,
                                                        key.designation, state.ProfileBuffer, state.CurrentProps);
    lookup = {key, {.message = found.message}, found.found()};
    if (!lookup.found) state.SectionDimensions.clear();
  } else {
    lookup = lookUpProfile(def, state, inputs);
  }
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  TProfileRec& buffer = state.ProfileBuffer;
  p.Name = sectionName(lookup.key.designation);
  const bool equal = sets ? def.Family == kSetsEqualAngle : (def.Variant == 3 || def.Variant == 4);
  if (equal) buffer.real(2) = buffer.real(1);
  const double a = buffer.real(1), b = buffer.real(2), t = buffer.real(3), r = buffer.real(5);

  TSectionFileRec& rec = state.SectionFigures[0];
  const double o = t + r;
  std::vector<SectionPoint> v{{kHalf * o, kNear * o}, {o, 0}, {b, 0}, {b, t}, {o, t}, {t + kHalf * r, t + kNear * r}};
  for (std::size_t k = 6; k-- > 0;) v.push_back({v[k].y, v[k].x});
  if (!equal) v[8].y = v[9].y = a;
  setOutline(rec, v, {(v[1].x + v[2].x) / 2, t / 2});
  rec.HoleCount = 0;
  // The unequal angle's values are integrated from these chords below; the
  // equal one's are the catalogue's, of the arcs.
  if (equal) rec.exact.outline = coldAngleContour(a, b, t, r);

  p.Jt = cube(t) * (a + b) / 30000;
  p.Wt = p.Jt / (t / 10);
  if (equal) {
    p.Yc = p.Xc;
    p.Alpha = std::numbers::pi / 4;
  } else {
    std::swap(p.Xc, p.Yc);
    if (const EngineResult integrated = ComputeFigureProperties(state, p); integrated.failed)
      return {.message = integrated.message};
  }
  p.XT = p.YT = t / 2;
  finishSection(state, t, false);
  dimension(state, false, 3, 9, 15, a);
  dimension(state, true, 3, 11, 15, b);
  dimension(state, true, 9, 10, 20, t);
  return {.built = true, .b = b, .a = a, .t = t};
}

BuildResult BuildColdLippedAngle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  const TProfileRec& buffer = state.ProfileBuffer;
  const std::string& key = lookup.key.designation;
  // The leg length written twice: "40x" in front of "40x15x2".
  const std::size_t x = key.find('x');
  p.Name = sectionName((x == std::string::npos ? key : key.substr(0, x + 1)) + key);
  const double a = buffer.real(1), c = buffer.real(2), t = buffer.real(3), r = buffer.real(5);

  TSectionFileRec& rec = state.SectionFigures[0];
  const double o = t + r;
  std::vector<SectionPoint> v{{kHalf * o, kNear * o},
                              {o, 0},
                              {a - o, 0},
                              {a - kHalf * o, kNear * o},
                              {a - kNear * o, kHalf * o},
                              {a, o},
                              {a, c},
                              {a - t, c},
                              {a - t, o},
                              {a - t - kNear * r, t + kHalf * r},
                              {a - t - kHalf * r, t + kNear * r},
                              {a - o, t},
                              {o, t},
                              {t + kHalf * r, t + kNear * r}};
  for (std::size_t k = 14; k-- > 0;) v.push_back({v[k].y, v[k].x});
  setOutline(rec, v, {(v[1].x + v[2].x) / 2, t / 2});
  rec.HoleCount = 0;
  rec.exact.outline = coldLippedAngleContour(a, c, t, r);

  p.Jt = 2 * cube(t) * (a + c) / 30000;
  p.Wt = p.Jt / (t / 10);
  const double shearCentre = p.Xc - std::cos(std::numbers::pi / 4) * p.XT;
  p.XT = p.YT = shearCentre;
  p.Yc = p.Xc;
  p.Alpha = std::numbers::pi / 4;
  finishSection(state, t, false);
  dimension(state, true, 22, 26, -15, c);
  dimension(state, true, 7, 27, -15, a);
  dimension(state, true, 7, 8, 20, t);
  return {.built = true};
}

BuildResult BuildColdZee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  const TProfileRec& buffer = state.ProfileBuffer;
  // Named with the thickness as typed, though a x,75 wall is keyed by its
  // whole millimetres.
  p.Name = sectionName(strippedParam(def, 1) + "x" + strippedParam(def, 2));
  const double h = buffer.real(1), b = buffer.real(2), t = buffer.real(3), b2 = buffer.real(4), r = buffer.real(5),
               c = buffer.real(6);
  const bool pair = isDouble(def);

  TSectionFileRec& rec = state.SectionFigures[0];
  const double o = t + r, y = -h / 2, k = kArcChord;
  std::vector<SectionPoint> v{{0, y + o},          {k * o, y + k * o},         {o, y},
                              {b - o, y},          {b - k * o, y + k * o},     {b, y + o},
                              {b, y + c},          {b - t, y + c},             {b - t, y + o},
                              {b - t - k * r, y + t + k * r}, {b - o, y + t}, {o, y + t},
                              {t + k * r, y + t + k * r},     {t, y + o}};
  for (SectionPoint& q : v) q.x -= t / 2;
  for (std::size_t j = 0; j < 14; ++j) v.push_back({-v[j].x, -v[j].y});
  for (std::size_t j = 18; j <= 25; ++j) v[j - 1].x += b - b2;
  const SectionPoint closing{(v[2].x + v[3].x) / 2, y + t / 2};
  rec.exact.outline = coldZeeContour(h, b, b2, c, t, r);
  if (pair) {
    for (SectionPoint& q : v) q = {q.x - t / 2, q.y - t / 2};
    std::vector<SectionPoint> second;
    for (const SectionPoint& q : v) second.push_back({-q.x, -q.y});
    setOutline(rec, v, closing);
    setHole(rec, second);
    // The second zee is the hole's contour, and material.
    rec.exact.outline = movedPath(rec.exact.outline, 1, {-t / 2, -t / 2});
    rec.exact.hole = movedPath(rec.exact.outline, -1, {0, 0});
  } else {
    setOutline(rec, v, closing);
    rec.HoleCount = 0;
  }

  if (pair) {
    p.Xc = p.Yc = 0;
    p.Jt = (cube(t) * (4 * c + 2 * (b + b2)) + cube(2 * t) * h) / 30000;
    p.Wt = p.Jt / (2 * t / 10);
  } else {
    p.Xc -= b2 - t / 2;
    p.Yc = h / 2 - p.Yc;
    p.Jt = cube(t) * (h + b + b2 + 2 * c) / 30000;
    p.Wt = p.Jt / (t / 10);
  }
  // The perimeter counts a double zee's second outline too.
  finishSection(state, t, true);
  if (!pair) {
    dimension(state, false, 4, 17, 40, h);
    dimension(state, true, 7, 1, -15, b);
    dimension(state, false, 4, 7, 25, c);
    dimension(state, true, 22, 21, 15, t);
    dimension(state, true, 21, 15, 30, b2);
  }
  return {.built = true};
}

BuildResult BuildColdHat(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  const TProfileRec& buffer = state.ProfileBuffer;
  p.Name = sectionName(lookup.key.designation);
  // The shear centre lies on the axis of symmetry.
  p.YT = p.Yc + p.XT;
  p.XT = 0;
  const double h = buffer.real(1), b = buffer.real(2), t = buffer.real(3), c = buffer.real(4), r = buffer.real(5);

  TSectionFileRec& rec = state.SectionFigures[0];
  const double o = t + r, k = kArcChord, w = b / 2;
  std::vector<SectionPoint> v{{w - o, h - t},      {w - t - k * r, h - t - k * r}, {w - t, h - o},
                              {w - t, o},          {w - t + k * o, k * o},         {w + r, 0},
                              {w - t + c, 0},      {w - t + c, t},                 {w + r, t},
                              {w + k * r, t + k * r}, {w, o},                      {w, h - o},
                              {w - k * o, h - k * o}, {w - o, h}};
  for (std::size_t j = 14; j-- > 0;) v.push_back(mirroredInX(v[j]));
  setOutline(rec, v, {w + r, t / 2});
  rec.HoleCount = 0;
  rec.exact.outline = coldHatContour(h, b, c, t, r);

  p.Jt = cube(t) * (b + 2 * h + 2 * c) / 30000;
  p.Wt = p.Jt / (t / 10);
  writeTexts(rec, t, h, b);
  finishSection(state, t, false);
  dimension(state, false, 7, 14, 20, h);
  dimension(state, true, 12, 17, -30, b);
  dimension(state, true, 7, 4, 15, c);
  dimension(state, false, 21, 22, -15, t);
  return {.built = true};
}

}  // namespace tarvo::deded
