#include "deded/engine/profile_values.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

#include "deded/engine/contour_sums.h"
#include "deded/engine/thin_walled.h"

namespace tarvo::deded {

namespace {

constexpr double kMm2PerCm2 = 100;
constexpr double kMm4PerCm4 = 1e4;

// A plate of length l and thickness t with `reducedEnds` ends (0, 1 or 2)
// reduced by 0.105 t⁴ each, mm⁴. The producers' tables reduce both ends of
// every flange and leg, as for a free rectangle, whether an end joins
// another plate or not; the junction term adds the corner back.
double plateTorsion(double l, double t, int reducedEnds) {
  return l * t * t * t / 3 - 0.105 * reducedEnds * t * t * t * t;
}

// The junction of a plate of thickness tw ending on a plate of thickness tf
// in a tee, with root radius r: α D⁴, D the circle inscribed there.
double teeJunction(double tw, double tf, double r) {
  const double d = ((r + tw / 2) * (r + tw / 2) + (r + tf) * (r + tf) - r * r) / (2 * r + tf);
  return (tw / tf) * (0.145 + 0.1 * r / tf) * std::pow(d, 4);
}

// The junction of two plates meeting at a corner (angle, channel), with root
// radius r: α D⁴.
double cornerJunction(double t1, double t2, double r) {
  const double d = 2 * ((3 * r + t1 + t2) - std::sqrt(2 * (2 * r + t1) * (2 * r + t2)));
  return (t1 / t2) * (0.07 + 0.076 * r / t2) * std::pow(d, 4);
}

void setContourValues(TProfileRec& rec, const ContourProperties& p) {
  rec.real(10) = static_cast<float>(p.area);
  rec.real(11) = static_cast<float>(p.j1);
  rec.real(12) = static_cast<float>(p.j2);
  rec.real(14) = static_cast<float>(p.xc);
  rec.real(15) = static_cast<float>(p.yc);
  rec.real(16) = static_cast<float>(p.alpha * 180 / std::numbers::pi);
}

void setDimensions(TProfileRec& rec, std::span<const double> dims) {
  for (std::size_t k = 0; k < dims.size(); ++k) rec.reals[k] = static_cast<float>(dims[k]);
}

IBeamDimensions iBeam(ProfileShape shape, std::span<const double> d) { return iBeamDimensions(shape, d); }

// The tee's own values: the producers' formula of the rolled I sections
// for half a section, whose web has one free end.
void teeValues(TProfileRec& rec, std::span<const double> d) {
  const double h = d[0], b = d[1], tw = d[2], tf = d[3], r = d[4];
  const double torsion = plateTorsion(b, tf, 2) + plateTorsion(h - tf, tw, 1) + teeJunction(tw, tf, r);
  rec.real(13) = static_cast<float>(torsion / kMm4PerCm4);
}

}  // namespace

IBeamDimensions iBeamDimensions(ProfileShape shape, std::span<const double> d) {
  switch (shape) {
    case ProfileShape::ParallelIBeam:
      return {d[0], d[1], d[2], d[3], d[4], 0, 0};
    case ProfileShape::SlopedIBeam:
      return {d[0], d[1], d[2], d[3], d[4], d[5], kIBeamFlangeSlope};
    case ProfileShape::SlopedChannel:
      return {d[0], d[1], d[2], d[3], d[4], d[5], kChannelFlangeSlope};
    case ProfileShape::ParallelChannel:
      return {d[0], d[1], d[2], d[3], d[4], 0, 0};
    case ProfileShape::GostChannel:
      // The standard measures tf half-way between the web's face and the
      // tip, tw/2 further out than the contour's reference at b/2.
      return {d[0], d[1], d[2], d[3] + kGostChannelFlangeSlope * d[2] / 2, d[4], d[5], kGostChannelFlangeSlope};
    case ProfileShape::GostIBeam:
      // The standard measures tf at (b - tw)/4 from the tip, tw/4 nearer the
      // tip than the contour's reference at b/4.
      return {d[0], d[1], d[2], d[3] + kGostIBeamFlangeSlope * d[2] / 4, d[4], d[5], kGostIBeamFlangeSlope};
    case ProfileShape::Angle:
    case ProfileShape::Tee:
    case ProfileShape::ColdChannel:
    case ProfileShape::ColdAngle:
    case ProfileShape::ColdTube:
    case ProfileShape::Zee:
    case ProfileShape::WeldedGirder:
    case ProfileShape::ColdLippedAngle:
    case ProfileShape::ColdZee:
    case ProfileShape::ColdZeePair:
    case ProfileShape::ColdHat:
      break;
  }
  assert(false);
  return {};
}

namespace {

void iBeamValues(TProfileRec& rec, const IBeamDimensions& d, const ContourProperties& p) {
  rec.real(13) = static_cast<float>(rolledIBeamTorsion(d.h, d.b, d.tw, d.tf, d.r) / kMm4PerCm4);
  const double arm = (d.h - d.tf) / 10;  // cm, between the flanges' mid-planes
  rec.real(17) = static_cast<float>(p.j2 * arm * arm / 4);
  const double omega = d.b * (d.h - d.tf) / 400;  // cm², at the flange tips
  rec.real(8) = static_cast<float>(omega);
  rec.real(9) = static_cast<float>(-omega);
}

// Simpson's rule, exact for the cubics a thin-walled channel with a
// linearly tapered flange leads to.
template <typename F>
double simpson(F f, double a, double b) {
  return (b - a) / 6 * (f(a) + 4 * f((a + b) / 2) + f(b));
}

void channelValues(TProfileRec& rec, const IBeamDimensions& d, const ContourProperties& p) {
  // The producers' formula of the rolled I sections carried over: each
  // flange a rectangle b x tf, the web between the flanges, and the two
  // corners, whose inscribed circle sees the flange as thick as it is at
  // the web's face.
  const double rootThickness = d.tf + d.slope * (d.b / 2 - d.tw);
  const double torsion = 2 * plateTorsion(d.b, d.tf, 2) + plateTorsion(d.h - 2 * d.tf, d.tw, 0) +
                         2 * cornerJunction(d.tw, rootThickness, d.r);
  rec.real(13) = static_cast<float>(torsion / kMm4PerCm4);
  // Thin-walled channel: flanges of width b - tw/2 and thickness tf at
  // h - tf apart, the web of thickness tw.
  const double hs = d.h - d.tf, bs = d.b - d.tw / 2;
  const double ixMm = p.ix * kMm4PerCm4;
  const double e = bs * bs * hs * hs * d.tf / (4 * ixMm);  // shear centre behind the web's mid-plane
  rec.real(18) = static_cast<float>(d.tw / 2 - e);
  rec.real(8) = static_cast<float>((bs - e) * hs / 200);
  rec.real(9) = static_cast<float>(-e * hs / 200);
  rec.real(17) = static_cast<float>(channelWarping(d) / (kMm4PerCm4 * 100));
}

// The cold-formed generators read their dimensions from the reals their
// Parts name (the channels, angles and tubes h or a, b, t, t again and the
// inner radius as reals 1 to 5) and work out their torsion and warping
// values themselves (reals 13 and 17 stay 0).
void coldFormedDimensions(TProfileRec& rec, ProfileShape shape, std::span<const double> d) {
  rec.reals.fill(0);
  const auto set = [&](std::initializer_list<double> values) {
    int k = 1;
    for (const double v : values) rec.real(k++) = static_cast<float>(v);
  };
  switch (shape) {
    case ProfileShape::ColdZee:
    case ProfileShape::ColdZeePair:
      set({d[0], d[1], d[4], d[2], d[5], d[3]});  // h, b, t, b2, r, c
      break;
    case ProfileShape::ColdHat:
      set({d[0], d[1], d[3], d[2], d[4]});  // h, b, t, c, r
      break;
    default:
      set({d[0], d[1], d[2], d[2], d[3]});
      break;
  }
}

void coldFormedValues(TProfileRec& rec, ProfileShape shape, std::span<const double> d, const ContourProperties& p) {
  coldFormedDimensions(rec, shape, d);
  setContourValues(rec, p);
  switch (shape) {
    case ProfileShape::ColdAngle:
      // The angle's generator exchanges the centroid's coordinates it reads.
      std::swap(rec.real(14), rec.real(15));
      break;
    case ProfileShape::ColdLippedAngle: {
      // Real 18: the shear centre's distance from the centroid along the
      // axis of symmetry, towards the heel.
      const double a = d[0], c = d[1], t = d[2], m = t / 2;
      const SectionPoint mid[] = {{a - m, c}, {a - m, m}, {m, m}, {m, a - m}, {c, a - m}};
      const SectionPoint centre = thinWalledShearCentre(mid);
      rec.real(18) = static_cast<float>(std::numbers::sqrt2 * (p.xc - centre.x));
      break;
    }
    case ProfileShape::ColdZee: {
      // The generator reads the centroid from the upper flange's tip and
      // from the top face downwards.
      const double h = d[0], b2 = d[2], t = d[4];
      rec.real(14) = static_cast<float>(p.xc + b2 - t / 2);
      rec.real(15) = static_cast<float>(h / 2 - p.yc);
      break;
    }
    case ProfileShape::ColdHat: {
      // Real 18: the shear centre above the centroid, on the axis.
      const double h = d[0], b = d[1], c = d[2], t = d[3], m = t / 2, brim = b / 2 - t + c, web = b / 2 - m;
      const SectionPoint mid[] = {{-brim, m}, {-web, m}, {-web, h - m}, {web, h - m}, {web, m}, {brim, m}};
      rec.real(18) = static_cast<float>(thinWalledShearCentre(mid).y - p.yc);
      break;
    }
    default:
      break;
  }
}

// The zee's torsion constant by the producers' formula of the channels:
// two flanges, the web between them and two corners.
void zeeValues(TProfileRec& rec, std::span<const double> d) {
  const double h = d[0], b = d[1], tw = d[2], tf = d[3], r = d[4];
  const double torsion = 2 * plateTorsion(b, tf, 2) + plateTorsion(h - 2 * tf, tw, 0) + 2 * cornerJunction(tw, tf, r);
  rec.real(13) = static_cast<float>(torsion / kMm4PerCm4);
}

// The welded thin-web girder: its web of 2 to 3 mm is corrugated and takes
// no bending, so A, J1, J2, Jt and Jw are the two flanges' alone, one
// record for every web of the height. The web's thickness (real 3) comes
// from the page; reals 19 to 21 hold the mass per metre with a web of
// 2.0, 2.5 and 3.0 mm taken as a flat plate, real 23 the perimeter in m,
// the web's thickness neglected.
void weldedGirderValues(TProfileRec& rec, std::span<const double> d, const ContourProperties& p) {
  constexpr double kSteelKgPerMmM = 7850e-6;  // kg/m of a mm² section
  constexpr double kWebs[] = {2.0, 2.5, 3.0};
  const double hw = d[0], b = d[1], tf = d[2], h = hw + 2 * tf;
  rec.reals.fill(0);
  rec.real(1) = static_cast<float>(h);
  rec.real(2) = static_cast<float>(b);
  rec.real(4) = static_cast<float>(tf);
  setContourValues(rec, p);
  rec.real(13) = static_cast<float>(2 * plateTorsion(b, tf, 2) / kMm4PerCm4);
  const double arm = (h - tf) / 10;  // cm, between the flanges' mid-planes
  rec.real(17) = static_cast<float>(p.j2 * arm * arm / 4);
  const double omega = b * (h - tf) / 400;
  rec.real(8) = static_cast<float>(omega);
  rec.real(9) = static_cast<float>(-omega);
  for (int k = 0; k < 3; ++k) rec.real(19 + k) = static_cast<float>((2 * b * tf + hw * kWebs[k]) * kSteelKgPerMmM);
  rec.real(23) = static_cast<float>(2 * (2 * b + 2 * tf + hw) / 1000);
}

// Two zees nested as the double zee's generator places them: the first
// moved half a wall back and down, the second the first turned through
// the origin.
std::pair<ExactPath, ExactPath> nestedZees(std::span<const double> d) {
  const double t = d[4];
  const ExactPath first = movedPath(coldZeeContour(d[0], d[1], d[2], d[3], t, d[5]), 1, {-t / 2, -t / 2});
  return {first, movedPath(first, -1, {0, 0})};
}

ContourProperties propertiesOfSums(const ContourSums& sums);

void angleValues(TProfileRec& rec, const AngleDimensions& d) {
  const double torsion = plateTorsion(d.b, d.t, 2) + plateTorsion(d.a - d.t, d.t, 2) + cornerJunction(d.t, d.t, d.r);
  rec.real(13) = static_cast<float>(torsion / kMm4PerCm4);
}

}  // namespace

bool coldFormedShape(ProfileShape shape) {
  switch (shape) {
    case ProfileShape::ColdChannel:
    case ProfileShape::ColdAngle:
    case ProfileShape::ColdTube:
    case ProfileShape::ColdLippedAngle:
    case ProfileShape::ColdZee:
    case ProfileShape::ColdZeePair:
    case ProfileShape::ColdHat:
      return true;
    default:
      return false;
  }
}

int dimensionCount(ProfileShape shape) {
  switch (shape) {
    case ProfileShape::ParallelIBeam:
    case ProfileShape::Angle:
    case ProfileShape::ParallelChannel:
      return 5;
    case ProfileShape::ColdChannel:
    case ProfileShape::ColdAngle:
    case ProfileShape::ColdTube:
    case ProfileShape::ColdLippedAngle:
      return 4;
    case ProfileShape::WeldedGirder:
      return 3;
    case ProfileShape::ColdHat:
      return 5;
    case ProfileShape::Zee:
    case ProfileShape::ColdZee:
    case ProfileShape::ColdZeePair:
      return 6;
    case ProfileShape::SlopedIBeam:
    case ProfileShape::SlopedChannel:
    case ProfileShape::GostChannel:
    case ProfileShape::GostIBeam:
      return 6;
    case ProfileShape::Tee:
      return 7;
  }
  return 0;
}

ExactPath profileContour(ProfileShape shape, std::span<const double> d) {
  assert(static_cast<int>(d.size()) == dimensionCount(shape));
  if (shape == ProfileShape::Angle) return angleContour({d[0], d[1], d[2], d[3], d[4]});
  if (shape == ProfileShape::Tee) return teeContour({d[0], d[1], d[2], d[3], d[4], d[5], d[6]});
  if (shape == ProfileShape::ColdChannel) return coldChannelContour(d[0], d[1], d[2], d[3]);
  if (shape == ProfileShape::ColdAngle) return coldAngleContour(d[0], d[1], d[2], d[3]);
  if (shape == ProfileShape::ColdTube) return coldTubeContour(d[0], d[1], d[2], d[3]).outline;
  if (shape == ProfileShape::ColdLippedAngle) return coldLippedAngleContour(d[0], d[1], d[2], d[3]);
  if (shape == ProfileShape::ColdZee) return coldZeeContour(d[0], d[1], d[2], d[3], d[4], d[5]);
  if (shape == ProfileShape::ColdZeePair) return nestedZees(d).first;
  if (shape == ProfileShape::ColdHat) return coldHatContour(d[0], d[1], d[2], d[3], d[4]);
  if (shape == ProfileShape::Zee) return zeeContour({d[0], d[1], d[2], d[3], d[4], d[5], 0});
  if (shape == ProfileShape::WeldedGirder) return iBeamContour({d[0] + 2 * d[2], d[1], 0, d[2], 0, 0, 0});
  if (shape == ProfileShape::SlopedChannel || shape == ProfileShape::GostChannel ||
      shape == ProfileShape::ParallelChannel)
    return channelContour(iBeam(shape, d));
  return iBeamContour(iBeam(shape, d));
}

ExactContour profileExactContour(ProfileShape shape, std::span<const double> d) {
  if (shape == ProfileShape::ColdTube) return coldTubeContour(d[0], d[1], d[2], d[3]);
  return {profileContour(shape, d), {}};
}

ContourProperties profileProperties(ProfileShape shape, std::span<const double> dims) {
  if (shape == ProfileShape::ColdZeePair) {
    const auto [first, second] = nestedZees(dims);
    ContourSums sums = exactPathSums(first);
    sums.add(exactPathSums(second));
    return propertiesOfSums(sums);
  }
  return contourProperties(profileExactContour(shape, dims));
}

ContourProperties contourProperties(const ExactPath& path) { return contourProperties(ExactContour{path, {}}); }

ContourProperties contourProperties(const ExactContour& contour) {
  ContourSums sums = exactPathSums(contour.outline);
  if (!contour.hole.empty()) {
    ContourSums hole = exactPathSums(contour.hole);
    hole.negate();
    sums.add(hole);
  }
  return propertiesOfSums(sums);
}

namespace {

ContourProperties propertiesOfSums(const ContourSums& sums) {
  const AreaMoments m = areaMoments(sums);
  ContourProperties p;
  if (m.area <= 0) return p;
  p.area = m.area / kMm2PerCm2;
  p.xc = m.sy / m.area;
  p.yc = m.sx / m.area;
  const double ix = m.ixx - m.sx * m.sx / m.area;
  const double iy = m.iyy - m.sy * m.sy / m.area;
  const double ixy = m.ixy - m.sx * m.sy / m.area;
  p.ix = ix / kMm4PerCm4;
  p.iy = iy / kMm4PerCm4;
  p.ixy = ixy / kMm4PerCm4;
  const double mean = (ix + iy) / 2, radius = std::sqrt((ix - iy) * (ix - iy) / 4 + ixy * ixy);
  p.j1 = (mean + radius) / kMm4PerCm4;
  p.j2 = (mean - radius) / kMm4PerCm4;
  // Below a relative product of 1e-9 the axes are taken as x and y, so a
  // symmetric section is not turned by rounding.
  p.alpha =
      std::fabs(ixy) <= 1e-9 * (ix + iy) ? (ix >= iy ? 0 : std::numbers::pi / 2) : 0.5 * std::atan2(-2 * ixy, ix - iy);
  return p;
}

}  // namespace

double rolledIBeamTorsion(double h, double b, double tw, double tf, double r) {
  return 2 * plateTorsion(b, tf, 2) + plateTorsion(h - 2 * tf, tw, 0) + 2 * teeJunction(tw, tf, r);
}

TProfileRec profileRecord(ProfileShape shape, const std::string& typeCode, const std::string& designation,
                          std::span<const double> dims) {
  TProfileRec rec;
  rec.typeCode = typeCode;
  rec.designation = designation;
  setDimensions(rec, dims);
  const ContourProperties p = profileProperties(shape, dims);
  setContourValues(rec, p);
  if (coldFormedShape(shape)) {
    coldFormedValues(rec, shape, dims, p);
    return rec;
  }
  switch (shape) {
    case ProfileShape::ParallelIBeam:
    case ProfileShape::SlopedIBeam:
      iBeamValues(rec, iBeam(shape, dims), p);
      break;
    case ProfileShape::GostIBeam: {
      // The torsion and warping formulas take the mean flange thickness.
      IBeamDimensions mean = iBeam(shape, dims);
      mean.tf = dims[3];
      iBeamValues(rec, mean, p);
      break;
    }
    case ProfileShape::Tee:
      teeValues(rec, dims);
      break;
    case ProfileShape::SlopedChannel:
    case ProfileShape::GostChannel:
    case ProfileShape::ParallelChannel:
      channelValues(rec, iBeam(shape, dims), p);
      break;
    case ProfileShape::Zee:
      zeeValues(rec, dims);
      break;
    case ProfileShape::WeldedGirder:
      weldedGirderValues(rec, dims, p);
      break;
    case ProfileShape::Angle:
      // The generators read the leg thickness again as real 4.
      rec.real(4) = static_cast<float>(dims[2]);
      rec.real(5) = static_cast<float>(dims[3]);
      rec.real(6) = static_cast<float>(dims[4]);
      angleValues(rec, {dims[0], dims[1], dims[2], dims[3], dims[4]});
      break;
    default:  // the cold-formed families, above
      break;
  }
  return rec;
}

std::optional<CastellatedValues> normalCastellation(ProfileShape shape, std::span<const double> dims) {
  if (shape != ProfileShape::ParallelIBeam && shape != ProfileShape::SlopedIBeam && shape != ProfileShape::GostIBeam)
    return std::nullopt;
  IBeamDimensions d = iBeam(shape, dims);
  const double opening = d.h;
  d.h *= 1.5;
  // The inner flange face and the root fillet must end above the opening.
  const double rootDepth = d.tf + d.slope * (d.b / 4 - d.tw / 2) + d.r;
  if (d.h / 2 - rootDepth <= opening / 2) return std::nullopt;
  const ContourProperties whole = contourProperties(iBeamContour(d));
  const double web = d.tw * opening;  // mm², the opening's web
  return CastellatedValues{d.h, whole.ix - d.tw * std::pow(opening, 3) / 12 / kMm4PerCm4,
                           whole.area - web / kMm2PerCm2};
}

double channelWarping(const IBeamDimensions& d) {
  // Mid-lines: the web on x = 0 between y = +-hs/2, the flanges from the
  // web's face x = tw/2 to their tips, tapered at the flange slope about
  // their thickness at b/2 from the web's back.
  const double hs = d.h - d.tf, half = hs / 2, from = d.tw / 2, to = d.b - d.tw / 2;
  const auto t = [&](double x) { return d.tf + d.slope * (d.b / 2 - d.tw / 2 - x); };
  const double ix = d.tw * hs * hs * hs / 12 + 2 * simpson([&](double x) { return t(x) * half * half; }, from, to);
  // Sectorial coordinate about the web's mid-point is half * x on the upper
  // flange; the shear centre lies e behind the web.
  const double e = 2 * simpson([&](double x) { return half * x * half * t(x); }, from, to) / ix;
  const double web = d.tw * e * e * hs * hs * hs / 12;
  const double flange = simpson([&](double x) { return std::pow(half * (x - e), 2) * t(x); }, from, to);
  return web + 2 * flange;
}

}  // namespace tarvo::deded
