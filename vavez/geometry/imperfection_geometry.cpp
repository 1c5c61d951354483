#include "vavez/geometry/imperfection_geometry.h"

#include <cmath>

#include "common/geometry/point_routines.h"
#include "common/geometry/view_bar_axes.h"

namespace tarvo {

namespace {

constexpr double kSmall = 1e-6;

struct Frame {
  Vec3 x, y, z;
};

bool frameOf(const Vec3& origin, const Vec3& onX, const Vec3& inXY, Frame& f) {
  Mat3 axes;
  if (!BuildAxesFromPoints(origin, onX, inXY, axes)) return false;
  f = {axes.column(0), axes.column(1), axes.column(2)};
  return true;
}

}  // namespace

NodeDisplacements vectorImperfections(const std::vector<NodePlace>& picked, const Vec3& values) {
  NodeDisplacements out;
  for (const NodePlace& p : picked) out.emplace_back(p.node, values);
  return out;
}

NodeDisplacements inclinationAlongSegment(const std::vector<NodePlace>& picked, const Vec3& values) {
  NodeDisplacements out;
  for (std::size_t i = 1; i < picked.size(); ++i)
    out.emplace_back(picked[i].node, norm(picked[i].at - picked[0].at) * values);
  return out;
}

Result<NodeDisplacements> inclinationOverPlane(const std::vector<NodePlace>& picked, const Vec3& p1, const Vec3& p2,
                                               const Vec3& p3, double rate) {
  Frame f;
  if (!frameOf(p1, p2, p3, f)) return Status::invalid(kCollinearPlaneError);
  NodeDisplacements out;
  for (const NodePlace& p : picked) {
    const double e = std::fabs(dot(p.at - p1, f.y));
    if (e <= kSmall) continue;
    out.emplace_back(p.node, (rate * e) * f.z);
  }
  return out;
}

Result<NodeDisplacements> bowAlongSegment(const std::vector<NodePlace>& picked, const Vec3& p1, const Vec3& p2,
                                          const Vec3& bow) {
  const Vec3 apex = 0.5 * (p1 + p2) + bow;
  Frame f;
  if (!frameOf(p1, p2, apex, f)) return Status::invalid(kBowError);
  const double c = dot(p2 - p1, f.x) / 2;
  const double rise = dot(apex - p1, f.y);
  if (std::fabs(rise) <= kSmall * kSmall) return Status::invalid(kBowError);
  const double r = (rise * rise + c * c) / (2 * rise);
  const Vec3 centre = p1 + c * f.x + (rise - r) * f.y;
  Frame g;
  if (!frameOf(centre, p1, p2, g)) return Status::invalid(kBowError);
  NodeDisplacements out;
  for (std::size_t i = 1; i + 1 < picked.size(); ++i) {
    const Vec3& at = picked[i].at;
    const double phi = AngleBetween(centre, p1, at);
    if (std::fabs(phi) <= kSmall) continue;
    const Vec3 q = centre + std::fabs(r) * (std::cos(phi) * g.x + std::sin(phi) * g.y);
    out.emplace_back(picked[i].node, q - at);
  }
  return out;
}

Result<NodeDisplacements> bowOverPlane(const std::vector<NodePlace>& picked, const Vec3& p1, const Vec3& p2,
                                       const Vec3& p3, double rise) {
  Frame f;
  if (!frameOf(p1, p2, p3, f)) return Status::invalid(kCollinearPlaneError);
  if (rise == 0) return Status::invalid(kBowError);
  // A negative rise is the positive one mirrored in the plane.
  const double side = rise < 0 ? -1.0 : 1.0;
  const double rf = std::fabs(rise);
  const double b = dot(p3 - p1, f.y) / 2;
  const double r = (rf * rf + b * b) / (2 * rf);
  const double h = rf - r;
  NodeDisplacements out;
  for (const NodePlace& p : picked) {
    const Vec3 d = p.at - p1;
    const double u = dot(d, f.x), v = dot(d, f.y);
    const double dist = std::hypot(b - v, h);
    if (dist == 0 || std::fabs(dist - r) <= kSmall) continue;
    const double w = b - (b - v) * r / dist;
    const double t = h - h * r / dist;
    out.emplace_back(p.node, p1 + u * f.x + w * f.y + (side * t) * f.z - p.at);
  }
  return out;
}

}  // namespace tarvo
