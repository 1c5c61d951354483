#include "deded/engine/ibeam_generators.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "deded/engine/catalogue_profile.h"
#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/profile_contours.h"
#include "deded/engine/profile_values.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/torsion.h"

namespace tarvo::deded {

namespace {

// The sloped flange's inner face rises over its chord by b / 28.56 each side
// of the nominal flange line.
constexpr double kSlopeDivisor = 28.56;
constexpr int kCastellatedFamily = 5;
constexpr int kWeldedWt = 4;
constexpr int kHalfNameTypeLength = 7;
// Chords of each fillet and toe rounding of a half I section's contour:
// four arcs, four corners and the two vertices where tf is measured keep
// within the 36 vertices of a figure.
constexpr int kHalfArcChords = 6;

enum class IShape { Sloped, Parallel, Welded };

struct IBeamSize {
  double h = 0, b = 0, tw = 0, tf = 0, r = 0, r1 = 0;
};

IBeamSize sizeOf(const TProfileRec& buffer) {
  return {buffer.real(1), buffer.real(2), buffer.real(3), buffer.real(4), buffer.real(5), buffer.real(6)};
}

// The first quarter of the outline, counter-clockwise from the lower right
// corner up to the web axis line y = 0 (welded: to the web's face).
std::vector<SectionPoint> quarterOutline(IShape shape, const IBeamSize& s) {
  const double x = s.b / 2, w = s.tw / 2, bottom = -s.h / 2, face = bottom + s.tf;
  switch (shape) {
    case IShape::Sloped: {
      const double rise = s.b / kSlopeDivisor, c = kArcChord;
      return {{x, bottom},
              {x, face - rise - s.r1},
              {x - c * s.r1, face - rise - c * s.r1},
              {x - s.r1, face - rise},
              {w + s.r, face + rise},
              {w + c * s.r, face + rise + c * s.r},
              {w, face + rise + s.r},
              {w, 0}};
    }
    case IShape::Parallel:
      return {{x, bottom}, {x, face}, {w + s.r, face}, {w + kArcChord * s.r, face + kArcChord * s.r}, {w, face + s.r},
              {w, 0}};
    case IShape::Welded:
      return {{x, bottom}, {x, face}, {w, face}};
  }
  return {};
}

// The quarter mirrored into the right half (a last point on the axis not
// repeated), then the right half into the whole.
std::vector<SectionPoint> fullOutline(IShape shape, const IBeamSize& s) {
  std::vector<SectionPoint> v = quarterOutline(shape, s);
  const std::size_t mirrored = shape == IShape::Welded ? v.size() : v.size() - 1;
  for (std::size_t k = mirrored; k-- > 0;) v.push_back(mirroredInY(v[k]));
  for (std::size_t k = v.size(); k-- > 0;) v.push_back(mirroredInX(v[k]));
  return v;
}

// The catalogue family of a rolled I section: the GOST series measures its
// flanges and slopes them as its own standard says.
ProfileShape rolledShape(IShape shape, const CatalogueKey& key) {
  if (shape != IShape::Sloped) return ProfileShape::ParallelIBeam;
  return key.typeCode == "2TGO" ? ProfileShape::GostIBeam : ProfileShape::SlopedIBeam;
}

// The exact contour's dimensions of a rolled I section of the buffer's size.
IBeamDimensions exactDimensions(IShape shape, const CatalogueKey& key, const IBeamSize& s) {
  const ProfileShape family = rolledShape(shape, key);
  const std::vector<double> dims = family == ProfileShape::ParallelIBeam
                                       ? std::vector<double>{s.h, s.b, s.tw, s.tf, s.r}
                                       : std::vector<double>{s.h, s.b, s.tw, s.tf, s.r, s.r1};
  return iBeamDimensions(family, dims);
}

// The junction term of one web-flange junction, cm⁴.
double junctionTerm(const TProfileRec& buffer, const IBeamSize& s) {
  const double d = ComputeJunctionCircleCentred(buffer);
  return std::pow(d, 4) * (s.tw / s.tf) * (0.1 * s.r / s.tf + 0.145) / 10000;
}

bool isCastellated(const TSectionDefRec& def) {
  return def.Page == pageCode(SectionPage::Welded) && def.Family == kCastellatedFamily;
}

BuildResult buildFullSection(IShape shape, const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  TProfileRec& buffer = state.ProfileBuffer;
  const CatalogueKey& key = lookup.key;
  p.Name = sectionName(shape == IShape::Sloped ? "I" + key.designation : key.typeCode + key.designation);
  if (isCastellated(def)) {
    if (const EngineResult castellated = ApplyCastellatedProperties(buffer, def, p, state.ResultFlags);
        castellated.failed) {
      state.SectionDimensions.clear();
      return {.message = castellated.message};
    }
  }
  const bool wt = shape == IShape::Welded && def.Variant == kWeldedWt;
  if (wt) {
    buffer.real(3) = static_cast<float>(paramValue(def, 3));
    const std::string& thickness = def.Params[2];
    p.AuxValue = buffer.real(thickness == " 2.0" ? 19 : thickness == " 2.5" ? 20 : 21);
  }
  const IBeamSize s = sizeOf(buffer);
  const auto [h, b, tw, tf, r, r1] = s;
  const bool rolled = shape != IShape::Welded;
  const double junction = rolled ? junctionTerm(buffer, s) : 0;

  p.Avx = 2 * b * tf / 100;
  if (wt)
    p.Avy = WtShearAreas(def.Params[0], def.Params[2]);
  else
    p.Avy = (shape == IShape::Welded ? h - 2 * tf : h) * tw / 100;
  if (p.Jt == 0) p.Jt = (2 * b * std::pow(tf, 3) + (h - 2 * tf) * std::pow(tw, 3)) / 30000;
  if (shape != IShape::Sloped) buffer.real(13) = static_cast<float>(p.Jt);
  p.Wt = p.Jt / (tf / 10);
  // Both web-flange junctions add their term.
  p.JtRefined = (2 * rectangleTorsion(b, tf) + rectangleTorsion(h - tf, tw)) / 10000 + 2 * junction;
  p.WtRefined = p.JtRefined / (tf / 10);
  if (shape == IShape::Sloped) {
    p.Ivx = std::pow(h, 3) * tw / 120000;
    p.Ivy = std::min(2 * tf * std::pow(b, 3) / 120000, p.J2);
  } else {
    p.Ivx = std::pow(h - 2 * tf, 3) * tw / 12 / 10000;
    p.Ivy = 2 * tf * std::pow(b, 3) / 12 / 10000;
  }
  // The catalogue stores Jw in cm⁶ for every series.
  if (p.Jw == 0) p.Jw = std::pow((h - tf) / 10, 2) * p.J2 / 4;
  if (shape == IShape::Welded)
    p.W1 = (h - tf) * b / 400;
  else if (shape == IShape::Sloped && p.W1 == 0)
    p.W1 = h * b / 400;
  p.W2 = -p.W1;

  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, fullOutline(shape, s), {0, -h / 2 + tf / 2});
  rec.HoleCount = 0;
  if (rolled) rec.exact.outline = iBeamContour(exactDimensions(shape, key, s));
  const std::int32_t ownPage = pageCode(rolled ? SectionPage::Rolled : SectionPage::Welded);
  if (state.PageState == ownPage) {
    FindPlasticAxes(state, 0, 0, p);
    // The corrugated web carries no bending, so its plastic capacity is the
    // flanges' alone, as its stiffness is; the drawn flat web would add up
    // to half as much again.
    if (wt) {
      p.Wplx = b * tf * (h - tf) / 1000;
      p.Wply = tf * b * b / 2 / 1000;
      p.PlasticU = p.PlasticV = 0;
    }
  }
  p.PerimeterOuter = wt ? buffer.real(23) * 1000.0 : ComputeContourPerimeter(state, Contour::Outer);
  state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter] = 1;
  rec.ThicknessG = tf / 10;
  rec.ThicknessT = tw / 10;
  storeProps(state);

  state.SectionDimensions.clear();
  switch (shape) {
    case IShape::Sloped:
      addDimension(state, DimensionAlong::Vertical, 1, 15, 15, h);
      addDimension(state, DimensionAlong::Horizontal, 1, 30, 15, b);
      addMidpointDimension(state, false, {30}, {27, 26}, -15, tf);
      addDimension(state, DimensionAlong::Horizontal, 7, 24, -20, tw);
      break;
    case IShape::Parallel:
      addDimension(state, DimensionAlong::Vertical, 1, 11, 15, h);
      addDimension(state, DimensionAlong::Horizontal, 1, 22, 15, b);
      addDimension(state, DimensionAlong::Vertical, 22, 21, -15, tf);
      addDimension(state, DimensionAlong::Horizontal, 5, 18, -20, tw);
      break;
    case IShape::Welded:
      addDimension(state, DimensionAlong::Vertical, 1, 6, 15, h);
      addDimension(state, DimensionAlong::Horizontal, 1, 12, 15, b);
      addDimension(state, DimensionAlong::Vertical, 12, 11, -15, tf);
      addDimension(state, DimensionAlong::Horizontal, 3, 10, -20, tw);
      break;
  }
  return {.built = true, .b = b};
}

BuildResult buildHalfSection(IShape shape, const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound lookup = lookUpProfile(def, state, inputs);
  if (!lookup.found) return lookup.failure;
  TSectionPropsRec& p = state.CurrentProps;
  const CatalogueKey& key = lookup.key;
  p.Name = sectionName(shape == IShape::Sloped ? "1/2I" + key.designation
                                               : "1/2" + key.typeCode.substr(0, kHalfNameTypeLength) + key.designation);
  const IBeamSize s = sizeOf(state.ProfileBuffer);
  const auto [h, b, tw, tf, r, r1] = s;

  // The drawn, saved and handed-back contour is the exact one's chord
  // polygon, fillets included, so that it is the section whose values are
  // shown.
  TSectionFileRec& rec = state.SectionFigures[0];
  rec.exact.outline = halfIBeamContour(exactDimensions(shape, key, s));
  const std::vector<SectionPoint> v = chordPolygon(rec.exact.outline, kHalfArcChords);
  setOutline(rec, v, {0, tf / 2});
  rec.HoleCount = 0;
  p.A /= 2;
  p.Avx = b * tf / 100;
  p.Avy = h / 2 * tw / 100;
  p.J2 /= 2;
  // The moment about the flange-parallel axis and the centroid come from
  // the exact contour; the chords would miss the fillets.
  const ContourProperties exact = contourProperties(rec.exact.outline);
  p.J1 = exact.ix;
  p.Xc = exact.xc;
  p.Yc = exact.yc;
  p.Alpha = 0;
  if (const EngineResult integrated = ComputeFigureProperties(state, p); integrated.failed)
    return {.message = integrated.message};
  if (state.PageState == pageCode(SectionPage::Rolled)) FindPlasticAxes(state, 0, 0, p);
  const double junction = junctionTerm(state.ProfileBuffer, s);
  p.Jt = (b * std::pow(tf, 3) + (h / 2 - tf) * std::pow(tw, 3)) / 30000;
  p.Wt = p.Jt / (tf / 10);
  p.JtRefined = (rectangleTorsion(b, tf) + rectangleTorsion(h / 2 - tf, tw)) / 10000 + junction;
  p.WtRefined = p.JtRefined / (tf / 10);
  p.Ivx = (std::pow(h, 3) * tw / 96 + std::pow(h / 4 - p.Yc, 2) * h * tw / 2) / 10000;
  const double flange = std::pow(b, 3) * tf / 120000;
  p.Ivy = shape == IShape::Sloped ? std::min(flange, p.J2) : flange;
  p.YT = tf / 2;
  p.Jw = p.W1 = p.W2 = 0;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter] = 1;
  rec.ThicknessG = tf / 10;
  rec.ThicknessT = tw / 10;
  storeProps(state);

  // Sketch points: 1 the flange's right corner, the last its left one, the
  // web's top between the two highest, and where tf is measured.
  const int n = static_cast<int>(v.size());
  const int topRight = extremeVertex(v, higherThenFurtherRight);
  const int topLeft = extremeVertex(v, higherThenFurtherLeft);
  const int flangeFace = nearestVertex(v, {-b / 4, tf});
  state.SectionDimensions.clear();
  addDimension(state, DimensionAlong::Vertical, 1, topRight, 15, h / 2);
  addDimension(state, DimensionAlong::Horizontal, 1, n, 15, b);
  addDimension(state, DimensionAlong::Vertical, n, flangeFace, -15, tf);
  addDimension(state, DimensionAlong::Horizontal, topRight, topLeft, 20, tw);
  return {.built = true, .b = b};
}

}  // namespace

double WtShearAreas(const std::string& height, const std::string& thickness) {
  const bool thin = thickness == " 2.0", middle = thickness == " 2.5";
  if (height == " 500") return thin ? 8.5 : 10.63;
  if (height == " 625") return thin ? 10.63 : 13.28;
  if (height == " 750") return thin ? 12.75 : middle ? 15.94 : 19.13;
  if (height == " 1000") return thin ? 17.0 : middle ? 21.25 : 25.5;
  if (height == " 1250") return middle ? 26.56 : 31.88;
  return middle ? 31.88 : 38.25;
}

BuildResult BuildRolledIBeamTapered(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildFullSection(IShape::Sloped, def, state, inputs);
}

BuildResult BuildRolledIBeamParallel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildFullSection(IShape::Parallel, def, state, inputs);
}

BuildResult BuildWeldedSection(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildFullSection(IShape::Welded, def, state, inputs);
}

BuildResult BuildHalfIBeamTapered(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildHalfSection(IShape::Sloped, def, state, inputs);
}

BuildResult BuildHalfIBeamParallel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildHalfSection(IShape::Parallel, def, state, inputs);
}

}  // namespace tarvo::deded
