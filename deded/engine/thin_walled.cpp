#include "deded/engine/thin_walled.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace tarvo::deded {

SectionPoint thinWalledShearCentre(std::span<const SectionPoint> midLine) {
  assert(midLine.size() >= 2);
  // The thickness is the same on every wall, so it cancels: every integral
  // below is over the mid-line's length.
  double length = 0, sx = 0, sy = 0;
  for (std::size_t k = 0; k + 1 < midLine.size(); ++k) {
    const SectionPoint a = midLine[k], b = midLine[k + 1];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    length += l;
    sx += l * (a.x + b.x) / 2;
    sy += l * (a.y + b.y) / 2;
  }
  const SectionPoint centroid{sx / length, sy / length};
  std::vector<SectionPoint> p;
  for (const SectionPoint& q : midLine) p.push_back({q.x - centroid.x, q.y - centroid.y});

  // Second moments about the centroid and sectorial products about it as
  // the pole (dω = x dy - y dx); each integrand is linear or a product of
  // two linear functions along a wall.
  double ixx = 0, iyy = 0, ixy = 0, iwx = 0, iwy = 0, omega = 0;
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    const SectionPoint a = p[k], b = p[k + 1];
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    const double w1 = omega, w2 = omega + a.x * b.y - b.x * a.y;
    const auto product = [l](double f1, double f2, double g1, double g2) {
      return l * (2 * f1 * g1 + f1 * g2 + f2 * g1 + 2 * f2 * g2) / 6;
    };
    ixx += product(a.y, b.y, a.y, b.y);
    iyy += product(a.x, b.x, a.x, b.x);
    ixy += product(a.x, b.x, a.y, b.y);
    iwx += product(w1, w2, a.y, b.y);
    iwy += product(w1, w2, a.x, b.x);
    omega = w2;
  }
  // Moving the pole by (dx, dy) changes ω by -dx y + dy x (and a constant),
  // so the products vanish for this shift.
  const double det = ixx * iyy - ixy * ixy;
  const double dx = (iyy * iwx - ixy * iwy) / det;
  const double dy = (ixy * iwx - ixx * iwy) / det;
  return {centroid.x + dx, centroid.y + dy};
}

}  // namespace tarvo::deded
