#include "common/picture/view_math.h"

#include <algorithm>
#include <cmath>

#include "jobfiles/job_header.h"

namespace tarvo {

namespace {

Vec3 toVec(const TNodeRec& n) { return {n.x, n.y, n.z}; }

// Far above what rounding leaves after many turns, or a matrix written with
// a float's seven digits by another tool; far below what makes a picture
// visibly wrong.
constexpr double kRotationTolerance = 1e-4;

}  // namespace

bool isViewRotation(const Mat3& m) {
  if (!std::all_of(m.v.begin(), m.v.end(), [](double v) { return std::isfinite(v); })) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(dot(m.row(i), m.row(j)) - (i == j ? 1.0 : 0.0)) > kRotationTolerance) return false;
  return dot(cross(m.row(0), m.row(1)), m.row(2)) > 0;
}

Mat3 defaultViewMatrix(ModelKind kind) {
  const bool inXZ = kind == ModelKind::PlaneFrame || kind == ModelKind::PlaneTruss || kind == ModelKind::SpaceFrame;
  return standardViewDirection(ViewDirectionKind::Projection, inXZ ? 2 : 3).matrix;
}

Mat3 viewMatrixOf(const TJobHeaderRec& header) {
  const Mat3 m{header.viewMatrix};
  return isViewRotation(m) ? m : defaultViewMatrix(header.kind());
}

void storeViewMatrix(TJobHeaderRec& header, const Mat3& m) { header.viewMatrix = m.v; }

void RotateView(int axis, Mat3& m, double degrees) {
  if (axis < 1 || axis > 3) return;
  const int k = axis - 1;
  const double c1 = m(0, k), c2 = m(1, k), c3 = m(2, k);
  const double r1 = std::sqrt(c1 * c1 + c2 * c2);
  const double r2 = std::sqrt(c1 * c1 + c2 * c2 + c3 * c3);
  if (r2 == 0) return;  // not a view matrix; nothing sensible to turn
  Mat3 t1 = Mat3::identity();
  if (r1 != 0) t1 = Mat3::fromRows({c1 / r1, c2 / r1, 0}, {-c2 / r1, c1 / r1, 0}, {0, 0, 1});
  const Mat3 t2 = Mat3::fromRows({c3 / r2, 0, -r1 / r2}, {0, 1, 0}, {r1 / r2, 0, c3 / r2});
  const Mat3 t = t2 * t1;  // turns the axis image onto the depth axis
  m = transpose(t) * axisRotation(3, degrees) * t * m;
}

ViewDirection standardViewDirection(ViewDirectionKind kind, int code) {
  ViewDirection d;
  if (code < 1 || code > 3) return d;
  if (kind == ViewDirectionKind::Axonometric) {
    d.verticalAxis = static_cast<std::uint8_t>(code);
    d.matrix = Mat3::identity();
    switch (code) {
      case 1:
        RotateView(3, d.matrix, 90);
        RotateView(2, d.matrix, 30);
        RotateView(1, d.matrix, 40);
        break;
      case 2:
        RotateView(1, d.matrix, 30);
        RotateView(2, d.matrix, 40);
        break;
      case 3:
        RotateView(1, d.matrix, -60);
        RotateView(3, d.matrix, -40);
        break;
    }
    return d;
  }
  d.projection = static_cast<std::uint8_t>(code);
  switch (code) {
    case 1:  // onto YZ: Y across, Z up, X towards the viewer
      d.matrix(0, 1) = 1;
      d.matrix(1, 2) = 1;
      d.matrix(2, 0) = 1;
      d.projectionAxes = {2, 3, 1};
      break;
    case 2:  // onto XZ: X across, Z up, -Y in depth
      d.matrix(0, 0) = 1;
      d.matrix(1, 2) = 1;
      d.matrix(2, 1) = -1;
      d.projectionAxes = {1, 3, 2};
      break;
    case 3:
      d.matrix = Mat3::identity();
      d.projectionAxes = {1, 2, 3};
      break;
  }
  return d;
}

void SetViewDirection(TJobHeaderRec& header, ViewDirectionKind kind, int code) {
  const ViewDirection d = standardViewDirection(kind, code);
  storeViewMatrix(header, d.matrix);
  header.viewProjection = d.projection;
  header.axonometricView = d.verticalAxis;
}

void SetNewFrameView(TJobHeaderRec& header) {
  const ModelKind kind = header.kind();
  const bool plane = kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame;
  if (plane) header.planeInXZ = 1;
  const bool inXZ = plane || kind == ModelKind::SpaceFrame;
  SetViewDirection(header, ViewDirectionKind::Projection,
                   static_cast<int>(inXZ ? ViewProjection::OntoXZ : ViewProjection::OntoXY));
}

bool GetBarLocalAxes(const TBarRec& bar, std::span<const TNodeRec> nodes,
                     std::span<const TDirectionPointRec> directionPoints, Mat3& axes) {
  const std::int32_t first = bar.firstNodeNumber();
  const std::int32_t second = bar.secondNode;
  const auto count = static_cast<std::int32_t>(nodes.size());
  if (first < 1 || first > count || second < 1 || second > count) return false;
  std::optional<Vec3> point;
  if (bar.directionPoint > 0) {
    if (bar.directionPoint > static_cast<std::int32_t>(directionPoints.size())) return false;
    const TDirectionPointRec& p = directionPoints[static_cast<std::size_t>(bar.directionPoint - 1)];
    point = Vec3{p.x, p.y, p.z};
  }
  const Vec3 a = toVec(nodes[static_cast<std::size_t>(first - 1)]);
  const Vec3 b = toVec(nodes[static_cast<std::size_t>(second - 1)]);
  const std::optional<Mat3> found = viewBarAxes(a, b, bar.axisCode, point);
  if (!found) return false;
  axes = *found;
  return true;
}

Mat3 BuildNodalSystemAxes(const TNodalSystemRec& system, std::span<const TNodeRec> nodes) {
  Mat3 result = Mat3::identity();
  if (system.kind != static_cast<std::uint8_t>(NodalSystemKind::Rotated)) {
    if (system.node < 1 || system.node > static_cast<std::int32_t>(nodes.size())) return result;
    Mat3 axes;
    if (nodalSystemAxesAt(system, toVec(nodes[static_cast<std::size_t>(system.node - 1)]), axes)) result = axes;
    return result;
  }
  nodalSystemAxesAt(system, Vec3{}, result);
  return result;
}

bool nodalSystemAxesAt(const TNodalSystemRec& system, const Vec3& node, Mat3& axes) {
  if (system.kind != static_cast<std::uint8_t>(NodalSystemKind::Rotated))
    return BuildAxesFromPoints(node, toVec3(system.axisPoint), toVec3(system.planePoint), axes);
  axes = Mat3::identity();
  const float angles[3] = {system.angleX, system.angleY, system.angleZ};
  for (int k = 0; k < 3; ++k)
    if (angles[k] != 0) {
      axes = axisRotation(k + 1, angles[k]);
      break;
    }
  return true;
}

}  // namespace tarvo
