/*
 * Prepares the geometry of a section sketch in two independent steps. The first turns the figures
 * of a section file into open contours, moved to the centroid and rotated by the principal angle,
 * or returns an error text instead. The second walks the stress points once round the section and
 * gives the two ends of the line where the stress changes sign.
 */
#include "postra/core/readouts/section_sketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvo {

namespace {

constexpr std::int32_t kRibbedPlatePage = 7;  // only its second figure is the section

// A round shape whose circles grow along a tapered bar.
bool roundShape(const SectionFileData& f) { return f.choice1 == 1 || (f.choice1 == 2 && f.choice2 == 0); }

std::vector<SectionPoint> circle(double radius, std::size_t count) {
  std::vector<SectionPoint> out;
  for (std::size_t j = 0; j < count; ++j) {
    const double a = 2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(count);
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

}  // namespace

SketchContours sectionSketchContours(const SectionFileData& file, const TSectionRec& record, double e) {
  SketchContours out;
  const bool tapered = record.slope != 0;
  const double y0 = record.furtherConstants128[0], z0 = record.furtherConstants128[1];
  const double phi = record.furtherConstants128[2];
  const double c = std::cos(phi), s = std::sin(phi);
  // Values within 0.001 of the axis stay put, since they have no outward side. With e = 5, 100
  // becomes 105 and -100 becomes -105.
  auto outwards = [e](double x) { return x > 0.001 ? x + e : x < -0.001 ? x - e : x; };
  auto principal = [&](SectionPoint p) {
    double y = p.x, z = outwards(p.y);
    if (tapered && file.choice1 == 2 && file.choice2 == 2) y = outwards(y);
    // The enlargement is done before this shift and rotation, so it acts along the file's own axes
    // and not along the principal ones.
    return SectionPoint{(y - y0) * c + (z - z0) * s, -(y - y0) * s + (z - z0) * c};
  };
  for (std::size_t f = 0; f < file.figures.size(); ++f) {
    if (file.page == kRibbedPlatePage && f != 1) continue;
    const SectionFigure& figure = file.figures[f];
    // The stored outline repeats its first point at the end.
    const std::size_t count = figure.outline.empty() ? 0 : figure.outline.size() - 1;
    if (count < 3) continue;
    std::vector<SectionPoint> outline, hole;
    if (tapered && roundShape(file)) {
      const double r = file.dimensions[0] / 2, w = file.dimensions[2];
      // Both circles grow by the same e, so the wall keeps its thickness: dimensions of 200 and 10
      // with e = 5 give radii 105 and 95.
      outline = circle(r + e, count);
      if (!figure.hole.empty()) hole = circle(r - w + e, figure.hole.size());
    } else {
      for (std::size_t i = 0; i < count; ++i) outline.push_back(principal(figure.outline[i]));
      for (const SectionPoint& p : figure.hole) hole.push_back(principal(p));
    }
    out.contours.push_back(std::move(outline));
    if (!hole.empty()) out.contours.push_back(std::move(hole));
  }
  double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
  for (const auto& contour : out.contours)
    for (const SectionPoint& p : contour) {
      umin = std::min(umin, p.x), umax = std::max(umax, p.x);
      vmin = std::min(vmin, p.y), vmax = std::max(vmax, p.y);
    }
  // A shape flat in one direction still passes. Clearing the contours keeps the result to either
  // contours or an error, not both.
  if (out.contours.empty() || !(umax - umin > 0 || vmax - vmin > 0)) {
    out.contours.clear();
    out.error = kBadSectionDescription;
  }
  return out;
}

std::optional<std::pair<SectionPoint, SectionPoint>> zeroLineCrossings(const std::vector<SectionPoint>& points,
                                                                       const std::vector<double>& stresses) {
  const std::size_t n = std::min(points.size(), stresses.size());
  if (n < 2) return std::nullopt;
  const auto [lo, hi] = std::minmax_element(stresses.begin(), stresses.begin() + static_cast<std::ptrdiff_t>(n));
  if (!(*lo < 0 && *hi > 0)) return std::nullopt;
  std::optional<SectionPoint> start, end;
  for (std::size_t i = 0; i < n; ++i) {
    // The index wraps, so the side from the last point back to the first is tested too.
    const double a = stresses[i], b = stresses[(i + 1) % n];
    if (a == 0) {
      if (!start) {
        start = points[i];
      } else {
        end = points[i];
        break;
      }
    } else if (a * b < 0) {
      const SectionPoint p = points[i], q = points[(i + 1) % n];
      // The signs differ, so a - b cannot be 0. Stresses 30 and -10 give t = 0.75, three quarters
      // of the way from p to q.
      const double t = a / (a - b);
      const SectionPoint z{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
      if (!start) start = z;
      else end = z;
    }
  }
  if (!start || !end) return std::nullopt;
  return std::pair{*start, *end};
}

}  // namespace tarvo
