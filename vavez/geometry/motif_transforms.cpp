/*
 * Turns picked points into a plan: a number of copies and a function that places a motif point in
 * the k-th copy. Each planner checks its input first and gives a plan with zero copies, or in one
 * mirror case no plan, when the input cannot be used. Frames and angles are worked out at planning
 * time and captured by value, so a plan outlives its arguments. Rotation and mirror share one
 * routine in a local frame, while a growing spiral stores one frame per copy.
 */
#include "vavez/geometry/motif_transforms.h"

#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"

namespace tarvo {

namespace {

constexpr double kPi = std::numbers::pi;

bool spatial(ModelKind kind) {
  return kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
}

bool inXZPlane(ModelKind kind) { return kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame; }

// A frame whose x axis runs from `origin` towards `onAxis`, built with the
// first of `candidates` off that axis.
std::optional<Mat3> axisFrame(const Vec3& origin, const Vec3& onAxis, const std::vector<Vec3>& candidates) {
  // A turn about x gives the same result wherever y and z point around it, so the first candidate
  // that yields a frame will do.
  for (const Vec3& c : candidates) {
    Mat3 m;
    if (BuildAxesFromPoints(origin, onAxis, c, m)) return m;
  }
  return std::nullopt;
}

// Any point off the line from a to b, for a frame whose y and z do not matter.
std::vector<Vec3> offLine(const Vec3& a) {
  // The offsets run in three different directions, so a line through a can hold at most one of
  // these points.
  return {a + Vec3{1, 0, 0}, a + Vec3{0, 1, 0}, a + Vec3{0, 0, 1}};
}

}  // namespace

Vec3 RotatePointAboutAxis(const Mat3& m, AxisTurn turn, const Vec3& o, const Vec3& p, double s, double c,
                          double shift) {
  const Vec3 x = m.column(0), y = m.column(1), z = m.column(2);
  const Vec3 d = p - o;
  double l0 = dot(d, x), l1 = dot(d, y), l2 = dot(d, z);
  if (turn == AxisTurn::Mirror) {
    l2 = -l2;
  } else {
    l0 += shift;
    // The new y waits in t1 because the next line still needs the old l1. With s = 1 and c = 0 the
    // local point (0, 0, 1) becomes (0, 1, 0).
    const double t1 = l1 * c + l2 * s;
    l2 = -l1 * s + l2 * c;
    l1 = t1;
  }
  return o + l0 * x + l1 * y + l2 * z;
}

MotifPlan linearPlan(const LinearCopy& linear, std::int32_t count) {
  MotifPlan plan;
  const bool moves = linear.step != Vec3{} || linear.scale != Vec3{1, 1, 1};
  if (!moves || count < 1) return plan;
  plan.copies = count;
  plan.transform = [linear](std::int32_t k, const Vec3& p) {
    Vec3 out;
    // The scale grows by equal amounts, not by powers: step 2, pole 1, scale 1.5 and coordinate 3
    // give copy 2 at 2·2 + 1 + 2·(1 + 2·0.5) = 9.
    for (int i = 0; i < 3; ++i)
      out[i] = k * linear.step[i] + linear.pole[i] + (p[i] - linear.pole[i]) * (1 + k * (linear.scale[i] - 1));
    return out;
  };
  return plan;
}

MotifPlan rotationPlan(ModelKind kind, const std::vector<Vec3>& picked, const std::vector<Vec3>& offAxis,
                       double angle, std::int32_t count) {
  MotifPlan plan;
  if (angle == 0 || count < 1 || picked.empty()) return plan;
  const Vec3 a = picked[0];
  std::optional<Mat3> frame;
  if (spatial(kind)) {
    if (picked.size() < 2) return plan;
    frame = axisFrame(a, picked[1], offAxis);
  } else if (inXZPlane(kind)) {
    frame = axisFrame(a, Vec3{a.x, -1, a.z}, offLine(a));
  } else {
    frame = axisFrame(a, a + Vec3{0, 0, 1}, offLine(a));
  }
  if (!frame) return plan;
  plan.copies = count;
  // The shared routine turns from local z towards y; the right-hand turn
  // about x is the opposite sense.
  plan.transform = [m = *frame, a, angle](std::int32_t k, const Vec3& p) {
    const double phi = k * angle * kPi / 180;
    return RotatePointAboutAxis(m, AxisTurn::Rotate, a, p, -std::sin(phi), std::cos(phi), 0);
  };
  return plan;
}

std::optional<MotifPlan> mirrorPlan(ModelKind kind, const std::vector<Vec3>& picked, bool perpendicular) {
  MotifPlan plan;
  const bool space = spatial(kind);
  if (picked.size() < (space ? 3u : 2u)) return plan;
  const Vec3 a = picked[0], b = picked[1];
  Vec3 c;
  if (space) c = picked[2];
  else if (inXZPlane(kind)) c = Vec3{a.x, 1, a.z};
  else c = Vec3{a.x, a.y, 1};
  if (space && perpendicular) {
    Mat3 m;
    if (!BuildAxesFromPoints(a, b, c, m)) return std::nullopt;
    // The normal of the picked plane becomes a direction inside the mirror plane. The second frame
    // still passes through a and b but stands at right angles to the picked plane.
    c = a + m.column(2);
  }
  Mat3 m;
  if (!BuildAxesFromPoints(a, b, c, m)) return plan;
  plan.copies = 1;
  plan.mirrored = true;
  plan.transform = [m, a](std::int32_t, const Vec3& p) { return RotatePointAboutAxis(m, AxisTurn::Mirror, a, p, 0, 0, 0); };
  return plan;
}

std::optional<double> NextSpiralStep(bool logarithmic, double& radius, double theta, double k, double growth,
                                     double startRadius, double length) {
  const double r = radius;
  // Written as negations so that a NaN radius or length is refused as well.
  if (!(r > 0) || !(length > 0)) return std::nullopt;
  // A chord is shorter than its arc, so on a constant radius the answer exceeds length / r and a
  // start at 95 % of that cannot overshoot. The scan then climbs in steps of 1e-5 rad up to a full
  // turn.
  double delta = 0.95 * length / r;
  for (;;) {
    delta += 1e-5;
    // A chord the spiral never reaches within a turn: a constant radius
    // whose diameter is shorter than the length, or too slow a growth.
    if (delta > 2 * kPi) return std::nullopt;
    const double h = logarithmic ? startRadius * std::exp(k * (theta + delta)) : r + delta * growth / (2 * kPi);
    const double dx = h * std::cos(delta) - r, dy = h * std::sin(delta);
    if (std::sqrt(dx * dx + dy * dy) >= length) {
      radius = h;
      return delta;
    }
  }
}

Vec3 SpiralPoint(const Mat3& axes, const Vec3& origin, double a, double b, double c, double d) {
  return origin + (c + d) * axes.column(0) + b * axes.column(1) + a * axes.column(2);
}

Vec3 TransferPoint(const Vec3& point, const Vec3& newOrigin, const Mat3& newAxes, const Mat3& axes,
                   const Vec3& from) {
  return newOrigin + newAxes * transposeTimes(axes, point - from);
}

MotifPlan spiralPlan(const std::vector<Vec3>& picked, const SpiralCopy& spiral) {
  MotifPlan plan;
  if (picked.size() < 3 || spiral.count < 1) return plan;
  const Vec3 p1 = picked[0], o = picked[1];
  Mat3 f;
  if (!BuildAxesFromPoints(o, picked[2], p1, f)) return plan;
  const Vec3 x = f.column(0), y = f.column(1), z = f.column(2);
  const double a1 = dot(p1 - o, x);
  const double r1 = dot(p1 - o, y);
  if (r1 <= 0) return plan;
  const bool byLength = spiral.elementLength > 0;
  // Keeps the argument of asin below at 1 or less.
  if (byLength && spiral.elementLength > 2 * r1) return plan;
  // From chord = 2·r·sin(delta / 2): r1 = 1 and a chord of 1 give 60 degrees, and a turn height of
  // 3 then makes h 0.5 per copy.
  const double delta = byLength ? 2 * std::asin(spiral.elementLength / (2 * r1)) : spiral.elementAngle * kPi / 180;
  const double h = spiral.turnHeight * delta / (2 * kPi);
  plan.copies = spiral.count;

  if (spiral.radiusGrowth == 0) {
    // Every point turns about the axis at its own radius and rises with the
    // copy, keeping its place along the axis relative to the motif.
    plan.transform = [o, x, delta, h](std::int32_t k, const Vec3& p) {
      const Vec3 d = p - o;
      const double axial = dot(d, x);
      const Vec3 radial = d - axial * x;
      const double r = norm(radial);
      // A point on the axis has no radial direction to divide out, so it only rises.
      if (r <= 1e-12) return o + (axial + k * h) * x;
      const Vec3 yp = radial / r, zp = cross(x, yp);
      const double t = k * delta;
      return o + (axial + k * h) * x + r * std::cos(t) * yp + r * std::sin(t) * zp;
    };
    return plan;
  }

  // A growing radius: the frames at the spiral points S, and the motif
  // carried rigidly from the frame at P1 to each.
  const double startRadius = spiral.startRadius > 0 ? spiral.startRadius : r1;
  // Chosen so that e^(2πk) = 1 + growth / 100: a growth of 50 multiplies the radius by 1.5 per
  // turn.
  const double k = spiral.logarithmic ? std::log(1 + spiral.radiusGrowth / 100) / (2 * kPi) : 0;
  std::vector<std::pair<Vec3, Mat3>> frames;
  double theta = 0, r = r1;
  for (std::int32_t step = 1; step <= spiral.count; ++step) {
    double axial;
    if (byLength) {
      const auto step = NextSpiralStep(spiral.logarithmic, r, theta, k, spiral.radiusGrowth,
                                       spiral.logarithmic ? startRadius : r, spiral.elementLength);
      // plan.copies is already set here, so a fresh plan is returned: one step without an angle
      // cancels every copy.
      if (!step) return MotifPlan{};
      theta += *step;
      // Steps of equal length turn through unequal angles as the radius changes, so the rise
      // follows the total angle instead of step · h.
      axial = a1 + theta * spiral.turnHeight / (2 * kPi);
    } else {
      theta += delta;
      r = spiral.logarithmic ? startRadius * std::exp(k * theta) : r + delta * spiral.radiusGrowth / (2 * kPi);
      axial = a1 + step * h;
    }
    const Vec3 ys = std::cos(theta) * y + std::sin(theta) * z;
    const Vec3 s = o + axial * x + r * ys;
    frames.emplace_back(s, Mat3::fromColumns(x, ys, cross(x, ys)));
  }
  plan.transform = [frames = std::move(frames), f, p1](std::int32_t k, const Vec3& p) {
    // Frames are stored from k = 1 and the index is not checked, so k must stay within 1 to
    // copies.
    const auto& [s, axes] = frames[static_cast<std::size_t>(k - 1)];
    return TransferPoint(p, s, axes, f, p1);
  };
  return plan;
}

}  // namespace tarvo
