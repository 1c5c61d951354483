/*
 * Computes the section at each end of a tapered bar and returns the mean of the two. The distance
 * from the taper point gives the growth g of an end. Circles and tubes are then evaluated by
 * closed formulas, while other families have their outline and hole grown and integrated as
 * polygons, with a separate torsion rule per family. Both ends add into the same SectionValues,
 * which is halved at the end.
 */
#include "kalkor/engine/elements/tapered_section.h"

#include <cmath>
#include <numbers>

namespace tarvo {

namespace {

constexpr double kPi = std::numbers::pi;

// Dimension numbers count from 1.
double dim(const TaperSectionData& d, int k) { return d.dimensions[k - 1]; }

// Twice the area, six times the first moment about x, twelve times the
// second moments about x and y, of a closed polygon (mm powers).
struct PolygonSums {
  double area2 = 0, moment6 = 0, inertiaX12 = 0, inertiaY12 = 0;
};

// A counterclockwise polygon gives positive sums and a clockwise one negative, so a hole must run
// against its outline to be subtracted. A counterclockwise unit square at the origin gives 2, 3, 4
// and 4, that is area 1, first moment 0.5 and second moments 1/3.
void addPolygon(PolygonSums& s, const std::vector<SectionPoint>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const SectionPoint a = p[i], b = p[(i + 1) % n];  // closed by the first point
    const double dx = b.x - a.x, dy = b.y - a.y;
    s.area2 -= dx * (b.y + a.y);
    s.moment6 -= dx * (a.y * a.y + a.y * b.y + b.y * b.y);
    s.inertiaX12 -= dx * (a.y * a.y * a.y + a.y * a.y * b.y + a.y * b.y * b.y + b.y * b.y * b.y);
    s.inertiaY12 += dy * (a.x * a.x * a.x + a.x * a.x * b.x + a.x * b.x * b.x + b.x * b.x * b.x);
  }
}

// Moves a coordinate away from the axis for positive g. Points within 0.001 of the axis stay on
// it.
void growCoordinate(double& c, double g) {
  if (c > 0.001) c += g;
  else if (c < -0.001) c -= g;
}

std::vector<SectionPoint> circle(std::size_t n, double radius, double direction) {
  std::vector<SectionPoint> p(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = direction * 2 * kPi * static_cast<double>(i) / static_cast<double>(n);
    p[i] = {radius * std::cos(t), radius * std::sin(t)};
  }
  return p;
}

void addCircularEnd(SectionValues& v, double diameterMm, double sign) {
  const double D = diameterMm / 1000;
  const double D2 = D * D, D4 = D2 * D2;
  v.A += sign * kPi * D2 / 4;
  v.J += sign * kPi * D4 / 32;
  v.Iy += sign * kPi * D4 / 64;
  v.Iz += sign * kPi * D4 / 64;
}

// Torsion constant of one end [m⁴] by the family's closed-form rule.
double torsionOfEnd(const TaperSectionData& d, double g, double endIy, double endIz) {
  const double t = dim(d, 3);
  // The growth g applies on both sides, hence 2 g; which of the two dimensions grows depends on
  // the family.
  const bool grownH = d.family == TaperFamily::ThinPlate || d.family == TaperFamily::SquareBox ||
                      d.family == TaperFamily::RectangularBox;
  const double H = dim(d, 1) + (grownH ? 2 * g : 0);
  const bool grownB = d.family == TaperFamily::SquareBox || d.family == TaperFamily::ThreePlates ||
                      d.family == TaperFamily::TrapezoidalBox;
  const double B = dim(d, 2) + (grownB ? 2 * g : 0);
  switch (d.family) {
    case TaperFamily::ThinPlate:
      // Thin rectangle rule, height times thickness cubed over 3; the factor 1e12 turns mm⁴ into
      // m⁴.
      return t * t * t * H / 3e12;
    case TaperFamily::PolygonalTube:
      return endIy + endIz;
    case TaperFamily::SquareBox:
    case TaperFamily::RectangularBox: {
      if (!(t > 0)) return 0;
      const double area = (B - t) * (H - t);
      // Closed thin-walled section: four times the squared midline area over the sum of wall
      // length by thickness. For B = H = 110 and t = 10 this is 4 x 10000² / 40 = 1e7 mm⁴, or 1e-5
      // m⁴.
      return 4 * area * area / (2 * (B - t) / t + 2 * (H - t) / t) / 1e12;
    }
    case TaperFamily::ThreePlates:
      return (t * t * t * (B - (dim(d, 6) + dim(d, 7)) / 2) +
              std::pow(dim(d, 6), 3) * dim(d, 4) + std::pow(dim(d, 7), 3) * dim(d, 5)) /
             3e12;
    case TaperFamily::TrapezoidalBox: {
      if (!(t > 0 && dim(d, 6) > 0 && dim(d, 7) > 0)) return 0;
      // The same closed-section rule on a trapezoid: W is its mean midline width, Y the distance
      // between the midlines of the two plates.
      const double W = (dim(d, 9) + dim(d, 8) + 2 * t) / 2;
      const double Y = B - dim(d, 6) / 2 - dim(d, 7) / 2;
      const double slant = std::sqrt(Y * Y + std::pow((dim(d, 9) - dim(d, 8)) / 2, 2));
      const double path = 2 * slant / t + (dim(d, 9) + t) / dim(d, 6) + (dim(d, 8) + t) / dim(d, 7);
      return 4 * (W * Y) * (W * Y) / path / 1e12;
    }
    default:
      return 0;
  }
}

// Adds the section of one end grown by g [mm]; false when it has no area.
bool addEnd(SectionValues& v, const TaperSectionData& d, double g) {
  if (d.family == TaperFamily::SolidCircle || d.family == TaperFamily::CircularTube) {
    addCircularEnd(v, dim(d, 1) + 2 * g, 1);
    // The inner diameter grows as much as the outer one, so the wall thickness stays constant
    // along the bar.
    if (d.family == TaperFamily::CircularTube) addCircularEnd(v, dim(d, 1) - 2 * dim(d, 3) + 2 * g, -1);
    return true;
  }
  std::vector<SectionPoint> outline = d.outline, hole = d.hole;
  if (d.family == TaperFamily::PolygonalTube) {
    outline = circle(d.outline.size(), (dim(d, 1) + 2 * g) / 2, 1);
    hole = circle(d.hole.size(), (dim(d, 1) - 2 * dim(d, 3) + 2 * g) / 2, -1);
  } else {
    for (auto* polygon : {&outline, &hole})
      for (auto& p : *polygon) {
        growCoordinate(p.y, g);
        if (d.family == TaperFamily::SquareBox) growCoordinate(p.x, g);
      }
  }
  PolygonSums s;
  addPolygon(s, outline);
  addPolygon(s, hole);
  const double a = s.area2 / 2e6, S = s.moment6 / 6e9;
  const double endIy = s.inertiaY12 / 12e12;
  if (a == 0) return false;
  // Iz is moved from the x axis to the centroid, which needs the nonzero area checked above; Iy
  // stays about x = 0.
  const double endIz = s.inertiaX12 / 12e12 - S * S / a;
  v.A += a;
  v.Iy += endIy;
  v.Iz += endIz;
  v.J += torsionOfEnd(d, g, endIy, endIz);
  return true;
}

}  // namespace

std::optional<SectionValues> ComputeTaperedSection(const TaperSectionData& data, const Vec3& node1,
                                                   const Vec3& node2, const Vec3& taperPoint,
                                                   double slope) {
  SectionValues v;
  for (const Vec3& end : {node1, node2}) {
    // The slope counts growth of the full dimension, so each side gets half: 20 mm/m at 3 m gives
    // g = 30 mm.
    const double g = slope * norm(end - taperPoint) / 2;
    if (!addEnd(v, data, g)) return std::nullopt;
  }
  v.A /= 2;
  v.J /= 2;
  v.Iy /= 2;
  v.Iz /= 2;
  return v;
}

}  // namespace tarvo
