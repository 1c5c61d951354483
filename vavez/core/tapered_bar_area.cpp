#include "vavez/core/tapered_bar_area.h"

#include <cmath>
#include <vector>

namespace tarvo {

namespace {

double away(double v, double d) { return v > 0 ? v + d : v - d; }

// Twice the signed area of the closed polygon, mm².
double doubledSignedArea(const std::vector<SectionPoint>& points, double d) {
  if (points.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SectionPoint& a = points[i];
    const SectionPoint& b = points[(i + 1) % points.size()];  // the closing repetition of the first point
    sum += away(a.x, d) * away(b.y, d) - away(b.x, d) * away(a.y, d);
  }
  return sum;
}

double endArea(const TNodeRec& node, const TDirectionPointRec& taperPoint, double slope, const SectionFigure& contour) {
  const double g = std::sqrt((node.x - taperPoint.x) * (node.x - taperPoint.x) + (node.y - taperPoint.y) * (node.y - taperPoint.y) +
                             (node.z - taperPoint.z) * (node.z - taperPoint.z));
  const double d = slope * g / 2;
  const double doubled = doubledSignedArea(contour.outline, d) + doubledSignedArea(contour.hole, d);
  return std::fabs(doubled) / 2 / 1'000'000;
}

}  // namespace

double ComputeTaperedBarArea(const TNodeRec& firstNode, const TNodeRec& secondNode, double slope,
                             const TDirectionPointRec& taperPoint, const SectionFigure& contour) {
  return (endArea(firstNode, taperPoint, slope, contour) + endArea(secondNode, taperPoint, slope, contour)) / 2;
}

}  // namespace tarvo
