/*
 * Loads a section's outline and dimensions from its file and computes the section values and
 * stress points of that shape enlarged by an offset, as needed along a tapered bar.
 * ReadSectionFile fills the shape; ComputeSectionStressPoints then takes it with any offset e, so
 * one read serves many positions. Codes 1 and 2 use closed circle formulas, the others integrate
 * the grown polygons and then pick shear areas, torsion values and stress points by code. Shape
 * dimensions are in mm, areas and moments come out in cm units.
 */
#include "postra/core/results/tapered_section_stresses.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/core/number_text.h"
#include "jobfiles/section_shape.h"

namespace tarvo {

namespace {

constexpr double kPi = std::numbers::pi;

// k counts from 1.
double dim(const TaperSectionData& d, int k) { return d.dimensions[static_cast<std::size_t>(k - 1)]; }

template <std::size_t N>
std::int32_t copyPoints(const std::vector<SectionPoint>& from, std::array<SectionPoint, N>& to) {
  const std::size_t n = std::min(from.size(), N);
  std::copy_n(from.begin(), n, to.begin());
  return static_cast<std::int32_t>(n);
}

// The grown coordinate of a point: away from the axis, a point on it stays.
double grow(double c, double e) {
  // The 0.001 band keeps rounding noise from pushing an axis point sideways: with e = 2, 50
  // becomes 52, -50 becomes -52 and 0.0005 becomes 0.
  if (c > 0.001) return c + e;
  if (c < -0.001) return c - e;
  return 0;
}

// Sums over a closed polygon (mm): twice its area, six times its first
// moment about the first axis, twelve times its second moments.
struct PolygonSums {
  double area2 = 0, moment6 = 0, inertia1x12 = 0, inertia2x12 = 0;
};

// Edge integrals are signed by direction: a counter-clockwise polygon adds and a clockwise one
// subtracts, so a hole must run against its outline.
void addPolygon(PolygonSums& s, const std::vector<SectionPoint>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const SectionPoint a = p[i], b = p[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y;
    s.area2 -= dx * (b.y + a.y);
    s.moment6 -= dx * (a.y * a.y + a.y * b.y + b.y * b.y);
    s.inertia2x12 -= dx * (a.y * a.y * a.y + a.y * a.y * b.y + a.y * b.y * b.y + b.y * b.y * b.y);
    s.inertia1x12 += dy * (a.x * a.x * a.x + a.x * a.x * b.x + a.x * b.x * b.x + b.x * b.x * b.x);
  }
}

// Direction 1 runs counter-clockwise and -1 clockwise, which makes the circle count as a hole in
// addPolygon.
std::vector<SectionPoint> circle(std::int32_t n, double diameter, double direction) {
  std::vector<SectionPoint> p(static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t k = 0; k < p.size(); ++k) {
    const double t = direction * 2 * kPi * static_cast<double>(k) / static_cast<double>(n);
    p[k] = {diameter / 2 * std::cos(t), diameter / 2 * std::sin(t)};
  }
  return p;
}

void setStressPoints(TSectionRec& r, const std::vector<SectionPoint>& points) {
  const std::size_t n = std::min<std::size_t>(points.size(), TSectionRec::kMaxOutlinePoints);
  r.outlinePointCount = static_cast<std::int32_t>(n);
  for (std::size_t i = 0; i < n; ++i) r.outline[i] = {points[i].x, points[i].y};
}

bool circularSection(const TSectionShapeRec& s, TSectionRec& r, double F) {
  const double D = (s.mainDimension + F) / 10;  // cm
  // One tenth of the cm⁴ values, so the stress points in cm give the same
  // stresses as the other codes' points in mm.
  auto add = [&](double d, double sign) {
    r.area += sign * kPi * d * d / 4;
    r.torsionConstant += sign * kPi * std::pow(d, 4) / 320;
    r.inertiaY += sign * kPi * std::pow(d, 4) / 640;
    r.inertiaZ += sign * kPi * std::pow(d, 4) / 640;
  };
  add(D, 1);
  // The bore grows by the same F as the outside, so the wall keeps its thickness.
  if (s.code == 2) add((F + s.mainDimension - 2 * s.thickness) / 10, -1);
  // Written as a negation so that NaN is refused as well as zero and negative areas.
  if (!(r.area > 0)) return false;
  const double H = s.thickness;
  // H is in mm and D in cm: a tube with D = 10 and H = 5 gets 2 * 5 * 9.5 / 10 = 9.5 cm².
  r.shearAreaY = r.shearAreaZ = s.code == 1 ? r.area : 2 * H * (D - H / 10) / 10;
  // The 200 turns the diameter in mm into a radius in cm and also undoes the tenth in
  // torsionConstant.
  r.furtherConstant96 = r.torsionConstant / (F + s.mainDimension) * 200;
  std::vector<SectionPoint> points(8);
  for (std::size_t k = 0; k < 8; ++k)
    points[k] = {D / 2 * std::cos(static_cast<double>(k) * kPi / 4), D / 2 * std::sin(static_cast<double>(k) * kPi / 4)};
  setStressPoints(r, points);
  return true;
}

}  // namespace

bool ReadSectionFile(TSectionShapeRec& shape, const std::filesystem::path& jobBase, int sectionNumber) {
  const auto file = readSectionFile(MakeSectionFileName(jobBase, sectionNumber));
  if (!file) return false;
  const TaperSectionData d = taperSectionData(*file, ParseReal);
  // Cleared only after a successful read: a failed one leaves the caller's shape untouched, and no
  // dimension of an earlier section survives.
  shape = TSectionShapeRec{};
  // The solver's family of any other outline is the rectangle's code here.
  shape.code = d.family == TaperFamily::Other ? 0 : static_cast<std::uint8_t>(d.family);
  shape.outlineCount = copyPoints(d.outline, shape.outline);
  shape.holeCount = copyPoints(d.hole, shape.hole);
  shape.headerPointCount = d.headerPointCount;
  shape.torsionDivisor = d.torsionDivisor;
  shape.torsionFactor = d.torsionFactor;
  shape.cornerRadius = d.cornerRadius;
  switch (shape.code) {
    case 0:
      // These indices count from 0 and go to the file's own dimensions, not through dim().
      shape.mainDimension = file->dimensions[0];
      shape.thickness = file->dimensions[3];
      break;
    case 1:
    case 2:
    case 3:
      shape.mainDimension = dim(d, 1);
      shape.thickness = dim(d, 3);
      break;
    case 4:
    case 5:
      shape.mainDimension = dim(d, 1);
      shape.secondDimension = dim(d, 2);
      shape.thickness = dim(d, 3);
      break;
    default:
      shape.secondDimension = dim(d, 2);
      shape.thickness = dim(d, 3);
      shape.flangeWidth1 = dim(d, 4);
      shape.flangeWidth2 = dim(d, 5);
      shape.flangeThickness1 = dim(d, 6);
      shape.flangeThickness2 = dim(d, 7);
      // The numbers are crossed on purpose of pairing: spacing 1 goes with flange thickness 1 in
      // the torsion formula below, spacing 2 with thickness 2.
      shape.webSpacing1 = dim(d, 9);
      shape.webSpacing2 = dim(d, 8);
      break;
  }
  return true;
}

bool ComputeSectionStressPoints(const TSectionShapeRec& s, TSectionRec& r, double e) {
  // The slope is the one value of r that outlives the reset.
  const double slope = r.slope;
  r = TSectionRec{};
  r.slope = slope;
  // Each side moves by e, so a full dimension changes by twice that.
  const double F = 2 * e;
  if (s.code == 1 || s.code == 2) return circularSection(s, r, F);

  std::vector<SectionPoint> outline(s.outline.begin(), s.outline.begin() + std::clamp(s.outlineCount, 0, 37));
  std::vector<SectionPoint> hole(s.hole.begin(), s.hole.begin() + std::clamp(s.holeCount, 0, 37));
  double D = s.mainDimension, K = s.secondDimension;
  const double H = s.thickness;
  if (s.code == 3) {
    outline = circle(s.outlineCount, F + D, 1);
    hole = circle(s.holeCount, F + D - 2 * H, -1);
    D += F;
  } else {
    for (auto* polygon : {&outline, &hole})
      for (SectionPoint& p : *polygon) {
        p.y = grow(p.y, e);
        // Only code 4 grows in both directions; the others change in y alone and keep their
        // widths.
        p.x = s.code == 4 ? grow(p.x, e) : (std::fabs(p.x) <= 0.001 ? 0 : p.x);
      }
    // The nominal dimensions must follow the polygon, since the formulas and stress points below
    // use them: D = 200 with e = 10 becomes 220.
    if (s.code == 0 || s.code == 4) D += F;
    if (s.code >= 4) K += F;
  }
  PolygonSums sums;
  addPolygon(sums, outline);
  addPolygon(sums, hole);
  // Halved for the area and divided by 100 for cm²: a 100 x 200 mm rectangle sums to 40000 and
  // gives 200 cm².
  r.area = sums.area2 / 200;
  if (!(r.area > 0)) return false;
  const double moment = sums.moment6 / 6000;
  r.inertiaY = sums.inertia1x12 / 120000;
  // Moves the second moment to the centroid in y. inertiaY has no such shift, so it relies on the
  // section being balanced about x = 0.
  r.inertiaZ = sums.inertia2x12 / 120000 - moment * moment / r.area;

  double& J = r.torsionConstant;
  double& W = r.furtherConstant96;
  switch (s.code) {
    case 0:
      r.shearAreaY = r.shearAreaZ = 0.9 * r.area;
      // Thin strip formula, thickness cubed times length over 3, brought to cm⁴; H does not grow
      // with the offset.
      J = H * H * H * D / 30000;
      W = s.torsionDivisor != 0 ? J / s.torsionDivisor : 0;
      outline.resize(std::min<std::size_t>(outline.size(), 4));
      setStressPoints(r, outline);
      break;
    case 3:
      r.shearAreaY = r.shearAreaZ = 2 * H * (D - H) / 100;
      J = r.inertiaY + r.inertiaZ;
      W = J / D * 20;  // D > 0 here: a circle of no size has no area
      // A coarse polygon supplies its own corners; a finer one is replaced by eight points 45
      // degrees apart, in mm here.
      if (outline.size() < 9) {
        setStressPoints(r, outline);
      } else {
        std::vector<SectionPoint> points(8);
        for (std::size_t k = 0; k < 8; ++k)
          points[k] = {D / 2 * std::cos(static_cast<double>(k) * kPi / 4), D / 2 * std::sin(static_cast<double>(k) * kPi / 4)};
        setStressPoints(r, points);
      }
      break;
    case 4:
    case 5: {
      r.shearAreaY = 2 * H * (D - H) / 100;
      r.shearAreaZ = 2 * H * (K - H) / 100;
      // Area within the wall centre lines, for the closed cell formula 4a²/(sum of length over
      // thickness). With K = D = 100 and H = 10, a = 8100, J = 729 cm⁴ and W = 162 cm³.
      const double a = (K - H) * (D - H);
      J = H != 0 ? 4 * a * a / (2 * (K - H) / H + 2 * (D - H) / H) / 10000 : 0;
      W = 2 * H * a / 1000;
      // hr is the outer corner radius and c its 45 degree projection, which puts the corner points
      // on the rounding: D = 100, H = R = 10 gives x = 50 - 20 + 14.14 = 44.14.
      const double R = s.cornerRadius, c = 0.7071 * (H + R), hr = H + R;
      setStressPoints(r, {{D / 2, 0},
                          {D / 2 - hr + c, K / 2 - hr + c},
                          {0, K / 2},
                          {hr - D / 2 - c, K / 2 - hr + c},
                          {-D / 2, 0},
                          {hr - D / 2 - c, hr - K / 2 - c},
                          {0, -K / 2},
                          {D / 2 - hr + c, hr - K / 2 - c}});
      break;
    }
    default: {
      const double b1 = s.flangeWidth1, b2 = s.flangeWidth2, t1 = s.flangeThickness1, t2 = s.flangeThickness2;
      // Web height between the flange centre lines.
      const double web = K - (t1 + t2) / 2;
      r.shearAreaZ = (b1 * t1 + b2 * t2) / 100;
      if (s.code == 6) {
        r.shearAreaY = web * H / 100;
        J = (H * H * H * web + t1 * t1 * t1 * b1 + t2 * t2 * t2 * b2) / 30000;
        W = H != 0 ? J / H * 10 : 0;
      } else {
        const double s1 = s.webSpacing1, s2 = s.webSpacing2;
        r.shearAreaY = 2 * web * H / 100;
        const double hm = K - t1 / 2 - t2 / 2;
        // The cell is a trapezoid: the mean centre distance of the webs times the height between
        // flange centres. The webs may slant, hence the square root for their length below.
        const double am = (s1 + s2 + 2 * H) / 2 * hm;
        J = H != 0 && t1 != 0 && t2 != 0
                ? 4 * am * am / (2 * std::sqrt(std::pow((s1 - s2) / 2, 2) + hm * hm) / H + (s1 + H) / t1 + (s2 + H) / t2) /
                      10000
                : 0;
        W = (s1 + s2 + 2 * H) * hm * s.torsionFactor / 100;
      }
      // The flange corners, with flange 1 at positive y; unequal flanges give unequal widths at
      // the two ends.
      setStressPoints(r, {{b1 / 2, K / 2}, {-b1 / 2, K / 2}, {-b2 / 2, -K / 2}, {b2 / 2, -K / 2}});
      break;
    }
  }
  // A torsion constant whose formula divides by zero is not known: its
  // stress is marked as not computable, never infinite.
  if (!std::isfinite(J)) J = 0;
  if (!std::isfinite(W)) W = 0;
  return true;
}

}  // namespace tarvo
