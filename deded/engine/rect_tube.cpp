#include "deded/engine/rect_tube.h"

#include <cmath>

#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/profile_contours.h"
#include "deded/engine/section_moduli.h"

namespace tarvo::deded {

namespace {

// Chord points of a quarter arc at 30° and 60°, as offsets from the two
// tangent lines in units of the radius.
constexpr double kNear = 0.134;
constexpr double kHalf = 0.5;

struct TubeSize {
  double b = 0, h = 0, t = 0, r = 0;  // mm; r the inner corner radius
};

bool isSquareCatalogueTube(const TSectionDefRec& def) {
  return (def.Page == pageCode(SectionPage::ColdFormed) && def.Variant == 10) ||
         (def.Page == pageCode(SectionPage::Sets) && def.Family == 5);
}

// Counter-clockwise from the middle of the bottom face, outer corner
// radius r + t.
std::vector<SectionPoint> outlinePoints(const TubeSize& s) {
  const double c = s.t + s.r;
  std::vector<SectionPoint> v(20);
  v[0] = {0, -s.h / 2};
  v[1] = {s.b / 2 - c, -s.h / 2};
  v[2] = {s.b / 2 - kHalf * c, -s.h / 2 + kNear * c};
  v[3] = {s.b / 2 - kNear * c, -s.h / 2 + kHalf * c};
  v[4] = {s.b / 2, -s.h / 2 + c};
  v[5] = {s.b / 2, 0};
  for (std::size_t k = 1; k <= 5; ++k) v[12 - k - 1] = mirroredInY(v[k - 1]);
  for (std::size_t k = 2; k <= 10; ++k) v[22 - k - 1] = mirroredInX(v[k - 1]);
  return v;
}

// Clockwise from the top face's right end, corner radius r.
std::vector<SectionPoint> holePoints(const TubeSize& s) {
  const double x = s.b / 2 - s.t, y = s.h / 2 - s.t;
  std::vector<SectionPoint> v(16);
  v[0] = {x - s.r, y};
  v[1] = {x - kHalf * s.r, y - kNear * s.r};
  v[2] = {x - kNear * s.r, y - kHalf * s.r};
  v[3] = {x, y - s.r};
  for (std::size_t k = 1; k <= 4; ++k) v[9 - k - 1] = mirroredInY(v[k - 1]);
  for (std::size_t k = 1; k <= 8; ++k) v[17 - k - 1] = mirroredInX(v[k - 1]);
  return v;
}

}  // namespace

BuildResult BuildRectTube(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  const bool typed = def.Page == pageCode(SectionPage::Shapes);
  TubeSize size;
  std::string key;
  if (typed) {
    const std::string widthText = strippedParam(def, 1);
    const std::string wallText = strippedParam(def, 2);
    const bool rectangular = def.Variant == 3;
    const std::string heightText = rectangular ? strippedParam(def, 3) : widthText;
    size = {ParseReal(widthText), ParseReal(heightText), ParseReal(wallText), paramValue(def, 5)};
    state.ProfileBuffer.real(1) = static_cast<float>(size.h);
    state.ProfileBuffer.real(2) = static_cast<float>(size.b);
    state.ProfileBuffer.real(3) = static_cast<float>(size.t);
    state.ProfileBuffer.real(5) = static_cast<float>(size.r);
    key = (def.Variant == 2 ? widthText : heightText) + "x" + widthText + "x" + wallText;
  } else {
    key = strippedParam(def, 1) + "x" + strippedParam(def, 2);
    const ProfileLookupResult lookup =
        ReadProfileRecord(ProfileCatalogue(inputs.installFolder), isSquareCatalogueTube(def) ? "RKg" : "RPg", key,
                          state.ProfileBuffer, state.CurrentProps);
    if (!lookup.found()) return {.message = lookup.message};
    const TProfileRec& found = state.ProfileBuffer;
    size = {found.real(2), found.real(1), found.real(3), found.real(5)};
  }
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = sectionName("R " + key);
  const auto [b, h, t, r] = size;

  TSectionFileRec& rec = state.SectionFigures[0];
  const std::vector<SectionPoint> outline = outlinePoints(size);
  setOutline(rec, outline, {(outline[0].x + outline[1].x) / 2, -h / 2 + t / 2});
  setHole(rec, holePoints(size));
  // A catalogue tube's values are of its true arcs; so are its plastic
  // moduli. A typed one is integrated from the chords it is drawn with.
  if (!typed) rec.exact = coldTubeContour(h, b, t, r);
  if (typed) {
    if (const EngineResult integrated = ComputeFigureProperties(state, p); integrated.failed)
      return {.message = integrated.message};
  }
  p.Avx = 2 * (b - t) * t / 100;
  p.Avy = 2 * (h - t) * t / 100;
  if (state.PageState == pageCode(SectionPage::ColdFormed) || shownOnShapesPage(state))
    FindPlasticAxes(state, 0, 0, p);
  p.Ivx = 2 * t * std::pow(h - t, 3) / 120000;
  p.Ivy = 2 * t * std::pow(b - t, 3) / 120000;
  // Closed thin wall on the mid-line rectangle (Bredt).
  const double enclosed = (h - t) * (b - t);
  p.Jt = 4 * enclosed * enclosed / (2 * (h - t) / t + 2 * (b - t) / t) / 10000;
  p.Wt = 2 * enclosed * t / 1000;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  p.PerimeterInner = ComputeContourPerimeter(state, Contour::Hole);
  rec.ThicknessG = rec.ThicknessT = 0;
  storeProps(state);

  state.SectionDimensions.clear();
  addDimension(state, DimensionAlong::Vertical, 12, 20, -200, h);
  addDimension(state, DimensionAlong::Horizontal, 5, 17, 200, b);
  addDimension(state, DimensionAlong::Horizontal, 5, 26, -20, t);
  // A catalogue profile leaves the section as saved as it was.
  if (typed) state.SectionUnsaved = true;
  return {.built = true, .b = b, .h = h};
}

}  // namespace tarvo::deded
