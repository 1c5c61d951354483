/*
 * Turns a surface pressure into line loads on bars. Three points give a plane with its own axes,
 * the shown nodes near that plane and within the limits get plane coordinates, and bars whose two
 * end nodes both have such coordinates are grouped into lines at equal position. Each line with
 * bars and a positive width takes the pressure times that width as a line-load type, which is then
 * assigned to its bars. Nodes and bars are numbered from 1 while the tables start at 0, so the
 * code shifts by one between them.
 */
#include "vavez/loads/pressure_loads.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/view_bar_axes.h"
#include "vavez/loads/line_load_files.h"
#include "vavez/loads/line_load_types.h"

namespace tarvo {

namespace {

constexpr double kSamePosition = 1e-6;
// Stands for a missing limit, so one comparison serves bounded and unbounded regions.
constexpr double kUnbounded = 1e20;

bool samePosition(double a, double b) { return std::fabs(a - b) <= kSamePosition; }

Vec3 pointOf(const TNodeRec& n) { return {n.x, n.y, n.z}; }

}  // namespace

std::optional<PressurePlane> pressurePlane(const Vec3& i, const Vec3& j, const Vec3& k) {
  Mat3 axes;
  if (!BuildAxesFromPoints(i, j, k, axes)) return std::nullopt;
  PressurePlane p;
  p.origin = i;
  p.e1 = axes.column(0);
  p.e2 = axes.column(1);
  p.e3 = axes.column(2);
  p.L = dot(j - i, p.e1);
  p.w = dot(k - i, p.e2);
  return p;
}

PressurePoint planeCoordinates(const PressurePlane& plane, const Vec3& p) {
  const Vec3 r = p - plane.origin;
  return {dot(r, plane.e1), dot(r, plane.e2), dot(r, plane.e3)};
}

PressureRegion pressureRegion(const PressurePlane& plane, std::span<const TNodeRec> nodes,
                              std::span<const std::uint8_t> nodeVisible, const RegionLimits& limits) {
  const double lower1 = limits.limitIJ ? 0 : -kUnbounded, upper1 = limits.limitIJ ? plane.L : kUnbounded;
  const double lower2 = limits.limitJK ? 0 : -kUnbounded, upper2 = limits.limitJK ? plane.w : kUnbounded;
  const double tol = limits.tolerance;
  PressureRegion region;
  region.nodes.resize(nodes.size());
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    // Hidden nodes stay empty, and so do nodes beyond the end of the visibility table; bars ending
    // at them drop out of the conversion.
    if (n >= nodeVisible.size() || nodeVisible[n] == 0) continue;
    const PressurePoint p = planeCoordinates(plane, pointOf(nodes[n]));
    // Every bound admits the tolerance: on a wall that is not parallel to
    // the axes a node on a bounding line lies a rounding error outside it.
    if (std::fabs(p.d3) < tol && p.d1 >= lower1 - tol && p.d1 <= upper1 + tol && p.d2 >= lower2 - tol &&
        p.d2 <= upper2 + tol)
      region.nodes[n] = std::array<double, 2>{p.d1, p.d2};
  }
  return region;
}

Result<PressureConversion> ConvertPressureToLineLoads(const JobFiles& job, const TJobHeaderRec& header,
                                                      PressureDirection direction, const PressureRegion& region,
                                                      const TLineLoadTypeRec& templ, double factor,
                                                      const PressureTarget& target) {
  // Index of the coordinate that is constant along a bar of this direction: d1 for bars across
  // I-J, d2 for bars along it.
  const std::size_t c = direction == PressureDirection::Perpendicular ? 0 : 1;
  auto at = [&](std::int32_t node) -> const std::optional<std::array<double, 2>>& {
    // Static because the lambda returns a reference, which must outlive the call also for a node
    // number out of range.
    static const std::optional<std::array<double, 2>> outside;
    if (node < 1 || static_cast<std::size_t>(node) > region.nodes.size()) return outside;
    return region.nodes[static_cast<std::size_t>(node - 1)];
  };
  double maxC = 0;
  for (const auto& p : region.nodes)
    if (p) maxC = std::max(maxC, (*p)[c]);

  // The bars of the direction inside the region, in bar order, and the
  // positions of their lines; the first position is the line I-J (or the
  // line through I across it).
  struct Selected {
    std::int32_t bar;
    std::array<double, 2> first, second;
  };
  std::vector<Selected> selected;
  std::vector<double> positions{0};
  for (std::size_t b = 0; b < target.bars.size(); ++b) {
    const TBarRec& bar = target.bars[b];
    if (bar.firstNode <= 0 || b >= target.barVisible.size() || target.barVisible[b] == 0) continue;
    const auto& p1 = at(bar.firstNode);
    const auto& p2 = at(bar.secondNode);
    // Both ends must lie in the region and share the constant coordinate; slanting bars are left
    // out.
    if (!p1 || !p2 || !samePosition((*p1)[c], (*p2)[c])) continue;
    selected.push_back({static_cast<std::int32_t>(b + 1), *p1, *p2});
    const double p = (*p1)[c];
    if (std::none_of(positions.begin(), positions.end(), [p](double q) { return samePosition(p, q); }))
      positions.push_back(p);
  }
  PressureConversion out;
  if (selected.empty()) {
    out.noBars = true;
    return out;
  }
  std::sort(positions.begin(), positions.end());
  // When the region reaches past the last bar line, its edge joins as a position without bars, so
  // the strip up to it is still carried.
  if (positions.back() < maxC - kSamePosition) positions.push_back(maxC);

  const std::size_t m = positions.size();
  // Total bar length on each position; a sum of 0 marks a position without bars, which the widths
  // below rely on.
  std::vector<double> sums(m, 0);
  for (const Selected& s : selected)
    for (std::size_t l = 0; l < m; ++l)
      if (samePosition(s.first[c], positions[l]))
        sums[l] += std::hypot(s.second[0] - s.first[0], s.second[1] - s.first[1]);
  // The width of each line: half of each gap beside it, the whole gap where
  // the neighbouring line has no bars (the line I-J or the region's edge).
  std::vector<double> widths(m, 0);
  if (m > 1) {
    widths[0] = (positions[1] - positions[0]) / 2;
    widths[m - 1] = (positions[m - 1] - positions[m - 2]) / 2;
    // Example: bars at 2 and 6 in a region from 0 to 8 give the positions 0, 2, 6, 8, with no bars
    // at 0 and 8. The line at 2 gets 2 + 2 = 4 and the line at 6 gets 2 + 2 = 4, together the full
    // 8.
    for (std::size_t l = 1; l + 1 < m; ++l)
      widths[l] = (positions[l] - positions[l - 1]) / 2 * (sums[l - 1] == 0 ? 2 : 1) +
                  (positions[l + 1] - positions[l]) / 2 * (sums[l + 1] == 0 ? 2 : 1);
  }

  const bool constant = !forcesVary(templ);
  std::string name = templ.name;
  if (const std::size_t bracket = name.find('('); bracket != std::string::npos) name.erase(bracket);
  for (std::size_t l = 0; l < m; ++l) {
    // Skips positions without bars and lines of zero width, so no type is created for them.
    if (!(sums[l] * widths[l] > 0)) continue;
    TLineLoadTypeRec type = templ;
    type.name = name;
    for (std::size_t i = 0; i < 3; ++i) {
      // Pressure times width gives a load per metre: 5 kPa on a 4 m width with factor 0.5 becomes
      // 10 kN/m.
      type.startForce[i] = static_cast<float>(templ.startForce[i] * widths[l] * factor);
      type.endForce[i] = static_cast<float>(templ.endForce[i] * widths[l] * factor);
    }
    type.startMoment = type.endMoment = {};
    auto number = FindOrAddLineLoadType(job, header, type);
    // Leaves at once; lines handled before this one keep the loads already assigned in the list.
    if (!number) return number.status();
    out.types.push_back(*number);
    std::vector<ChainBar> bars;
    // Runs in step with `bars`: entry i holds the two end factors of bar i, so both must be filled
    // together.
    std::vector<std::optional<std::array<float, 2>>> factors;
    for (const Selected& s : selected) {
      if (!samePosition(s.second[c], positions[l])) continue;
      bars.push_back({s.bar, 0, 0, 0});
      factors.push_back(constant ? std::array<float, 2>{1, 1}
                                 : std::array<float, 2>{static_cast<float>(s.first[1]), static_cast<float>(s.second[1])});
    }
    (void)assignLineLoads(*target.list, bars, target.scheme, *number, factors, target.bars.size());
  }
  return out;
}

// The first axis with a non-zero start force decides. For snow on axis index 1, with e1.y = 0 and
// e3.y = 0.8, the factor is 0.8.
double snowFactor(const PressurePlane& plane, const TLineLoadTypeRec& t) {
  double a = 0, b = 0;
  if (t.kind != static_cast<std::uint8_t>(LineLoadKind::Snow)) return 1;
  if (t.startForce[0] != 0) a = plane.e2.y, b = plane.e3.y;
  else if (t.startForce[1] != 0) a = plane.e1.y, b = plane.e3.y;
  else if (t.startForce[2] != 0) a = plane.e1.y, b = plane.e2.y;
  else return 1;
  return std::sqrt(a * a + b * b);
}

}  // namespace tarvo
