#include "common/picture/view_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "jobfiles/job_header.h"

namespace tarvo {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kNoLength = 1e-20;

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
Vec3 toVec(const TNodeRec& n) { return {n.x, n.y, n.z}; }

}  // namespace

Matrix3 identityMatrix() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

Matrix3 multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

Matrix3 transpose(const Matrix3& a) {
  Matrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[j][i];
  return r;
}

Vec3 multiply(const Matrix3& a, const Vec3& v) {
  return {dot(a[0], v), dot(a[1], v), dot(a[2], v)};
}

Matrix3 axisRotation(int axis, double degrees) {
  const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
  switch (axis) {
    case 1: return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    case 2: return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    case 3: return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
    default: return identityMatrix();
  }
}

Matrix3 viewMatrixOf(const TJobHeaderRec& header) {
  Matrix3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = header.viewMatrix[static_cast<std::size_t>(3 * i + j)];
  return m;
}

void storeViewMatrix(TJobHeaderRec& header, const Matrix3& m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) header.viewMatrix[static_cast<std::size_t>(3 * i + j)] = m[i][j];
}

void RotateView(int axis, Matrix3& m, double degrees) {
  if (axis < 1 || axis > 3) return;
  const int k = axis - 1;
  const double c1 = m[0][k], c2 = m[1][k], c3 = m[2][k];
  const double r1 = std::sqrt(c1 * c1 + c2 * c2);
  const double r2 = std::sqrt(c1 * c1 + c2 * c2 + c3 * c3);
  if (r2 == 0) return;  // not a view matrix; nothing sensible to turn
  Matrix3 t1 = identityMatrix();
  if (r1 != 0) t1 = {{{c1 / r1, c2 / r1, 0}, {-c2 / r1, c1 / r1, 0}, {0, 0, 1}}};
  const Matrix3 t2 = {{{c3 / r2, 0, -r1 / r2}, {0, 1, 0}, {r1 / r2, 0, c3 / r2}}};
  const Matrix3 t = multiply(t2, t1);  // turns the axis image onto the depth axis
  m = multiply(multiply(multiply(transpose(t), axisRotation(3, degrees)), t), m);
}

ViewDirection standardViewDirection(ViewDirectionKind kind, int code) {
  ViewDirection d;
  if (code < 1 || code > 3) return d;
  if (kind == ViewDirectionKind::Axonometric) {
    d.verticalAxis = static_cast<std::uint8_t>(code);
    d.matrix = identityMatrix();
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
      d.matrix[0][1] = 1;
      d.matrix[1][2] = 1;
      d.matrix[2][0] = 1;
      d.projectionAxes = {2, 3, 1};
      break;
    case 2:  // onto XZ: X across, Z up, -Y in depth
      d.matrix[0][0] = 1;
      d.matrix[1][2] = 1;
      d.matrix[2][1] = -1;
      d.projectionAxes = {1, 3, 2};
      break;
    case 3:
      d.matrix = identityMatrix();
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

bool BuildAxesFromPoints(const Vec3& origin, const Vec3& onX, const Vec3& inXY, Matrix3& axes) {
  const Vec3 x = minus(onX, origin);
  const Vec3 d = minus(inXY, origin);
  const Vec3 z = cross(x, d);
  const Vec3 y = cross(z, x);
  const double lx = length(x), ly = length(y), lz = length(z);
  if (lx <= kNoLength || ly <= kNoLength || lz <= kNoLength) return false;
  for (int i = 0; i < 3; ++i) {
    axes[i][0] = x[i] / lx;
    axes[i][1] = y[i] / ly;
    axes[i][2] = z[i] / lz;
  }
  return true;
}

bool GetBarLocalAxes(const TBarRec& bar, std::span<const TNodeRec> nodes,
                     std::span<const TDirectionPointRec> directionPoints, Matrix3& axes) {
  const std::int32_t first = bar.firstNodeNumber();
  const std::int32_t second = bar.secondNode;
  const auto count = static_cast<std::int32_t>(nodes.size());
  if (first < 1 || first > count || second < 1 || second > count) return false;
  const Vec3 a = toVec(nodes[static_cast<std::size_t>(first - 1)]);
  const Vec3 b = toVec(nodes[static_cast<std::size_t>(second - 1)]);
  if (bar.directionPoint > 0) {
    if (bar.directionPoint > static_cast<std::int32_t>(directionPoints.size())) return false;
    const TDirectionPointRec& p = directionPoints[static_cast<std::size_t>(bar.directionPoint - 1)];
    return BuildAxesFromPoints(a, b, {p.x, p.y, p.z}, axes);
  }
  Vec3 third = a;
  switch (bar.axisCode) {
    case 1: third[0] += 1; break;
    case 2: third[1] += 1; break;
    case 3: third[2] += 1; break;
    case 4: third[0] -= 1; break;
    case 5: third[1] -= 1; break;
    case 6: third[2] -= 1; break;
    default:
      if (std::fabs(b[0] - a[0]) < 0.01) third[0] += 1;
      else third[2] += 1;
  }
  return BuildAxesFromPoints(a, b, third, axes);
}

Matrix3 BuildNodalSystemAxes(const TNodalSystemRec& system, std::span<const TNodeRec> nodes) {
  Matrix3 result = identityMatrix();
  if (system.kind != static_cast<std::uint8_t>(NodalSystemKind::Rotated)) {
    if (system.node < 1 || system.node > static_cast<std::int32_t>(nodes.size())) return result;
    Matrix3 axes{};
    if (BuildAxesFromPoints(toVec(nodes[static_cast<std::size_t>(system.node - 1)]), system.axisPoint,
                            system.planePoint, axes))
      result = axes;
    return result;
  }
  const float angles[3] = {system.angleX, system.angleY, system.angleZ};
  for (int k = 0; k < 3; ++k)
    if (angles[k] != 0) return axisRotation(k + 1, angles[k]);
  return result;
}

double AngleBetween(const Vec3& apex, const Vec3& first, const Vec3& second) {
  const Vec3 a = minus(first, apex), b = minus(second, apex);
  const double la = length(a), lb = length(b);
  if (la == 0 || lb == 0) return 0;
  return std::acos(std::clamp(dot(a, b) / (la * lb), -1.0, 1.0));
}

Vec3 OffsetPointSideways(const Vec3& p, const Vec3& q) {
  constexpr double kQuarter = std::numbers::pi / 4;
  const double t = std::atan2(q[1] - p[1], q[0] - p[0]);
  Vec3 r = p;
  if (t > -kQuarter && t < kQuarter) r[1] += 1;
  else if (t >= kQuarter && t <= 3 * kQuarter) r[0] -= 1;
  else if (t >= -3 * kQuarter && t <= -kQuarter) r[0] += 1;
  else r[1] -= 1;
  return r;
}

bool arcCircleThrough(const Vec3& p1, const Vec3& p2, const Vec3& p3, ArcCircle& circle) {
  Matrix3 axes{};
  if (!BuildAxesFromPoints(p1, p2, p3, axes)) return false;
  const Vec3 x{axes[0][0], axes[1][0], axes[2][0]};
  const Vec3 y{axes[0][1], axes[1][1], axes[2][1]};
  const double d = length(minus(p2, p1)) / 2;
  const Vec3 r = minus(p3, p1);
  const double c = dot(r, x), b = dot(r, y);
  double f = 0;
  if (std::fabs(c) < kNoLength) f = b / 2;
  else if (std::fabs(b) < kNoLength) f = 0;
  else f = b / 2 - (c / b) * (d - c / 2);
  for (int i = 0; i < 3; ++i) circle.centre[i] = p1[i] + d * x[i] + f * y[i];
  circle.radius = std::sqrt(d * d + f * f);
  return true;
}

}  // namespace tarvo
