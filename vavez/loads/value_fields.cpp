/*
 * Each place gets a number that fieldValue can blend between the start and end values. fieldShares
 * picks the measure by mode; only the reference mode builds axes from three points and can fail.
 * referenceTurnsIntoPlane tells from the model kind which of those axes to measure along.
 */
#include "vavez/loads/value_fields.h"

#include "common/geometry/view_bar_axes.h"

namespace tarvo {

std::vector<double> segmentShares(const std::vector<Vec3>& places, const Vec3& start, const Vec3& end) {
  const double length = norm(end - start);
  std::vector<double> shares(places.size(), 0.0);
  if (length == 0) return shares;
  // Shares are not clamped: on a 4 m segment a place 6 m from the start gets 1.5, and one 1 m
  // behind the start gets 0.25.
  for (std::size_t i = 0; i < places.size(); ++i) shares[i] = norm(places[i] - start) / length;
  return shares;
}

std::vector<double> arcShares(const std::vector<Vec3>& places) {
  std::vector<double> running(places.size(), 0.0);
  // Steps of 3 m and 1 m give running sums 0, 3, 4 and so shares 0, 0.75, 1.
  for (std::size_t i = 1; i < places.size(); ++i) running[i] = running[i - 1] + norm(places[i] - places[i - 1]);
  const double total = running.empty() ? 0 : running.back();
  for (double& s : running) s = total == 0 ? 0 : s / total;
  return running;
}

std::optional<Vec3> referenceDirection(const std::array<Vec3, 3>& ijk, bool turnIntoPlane) {
  Mat3 axes;
  if (!BuildAxesFromPoints(ijk[0], ijk[1], ijk[2], axes)) return std::nullopt;
  // Turning the normal z -90° about x (I-J) brings it onto y, which lies
  // in the plane and points to the side of K.
  return axes.column(turnIntoPlane ? 1 : 2);
}

std::optional<std::vector<double>> fieldShares(FieldMode mode, const std::vector<Vec3>& places,
                                               const FieldGeometry& g) {
  switch (mode) {
    case FieldMode::Segment: return segmentShares(places, g.segmentStart, g.segmentEnd);
    case FieldMode::Arc: return arcShares(places);
    case FieldMode::Reference: {
      const auto n = referenceDirection(g.reference, g.turnIntoPlane);
      if (!n) return std::nullopt;
      std::vector<double> shares;
      shares.reserve(places.size());
      for (const Vec3& p : places) shares.push_back(g.H == 0 ? 0 : dot(p - g.reference[0], *n) / g.H);
      return shares;
    }
    case FieldMode::Constant: break;
  }
  return std::vector<double>(places.size(), 0.0);
}

bool referenceTurnsIntoPlane(ModelKind kind) {
  return kind != ModelKind::SpaceTruss && kind != ModelKind::SpaceFrame && kind != ModelKind::Solid;
}

}  // namespace tarvo
