#pragma once
// The point transformations of the geometry commands that copy or turn
// points: a turn or a mirror in a local frame (shared by the duplication of
// elements and the rotation and mirror of nodes), and the four ways a
// duplication carries its motif: shifted (optionally scaled about a pole),
// turned about an axis, mirrored in a plane, or carried along a spiral. Each
// way is planned once from the picked points and then maps the k-th copy of
// any point; no widgets, no tables.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/geometry/mat3.h"
#include "common/geometry/vec3.h"
#include "jobfiles/codes.h"

namespace tarvo {

enum class AxisTurn { Rotate, Mirror };

// `frame` holds the unit local axes x, y, z as columns. Rotate: the point is
// shifted by `shift` along x and turned about the x axis through `origin`
// from local z towards local y by the angle whose sine and cosine are s and
// c. Mirror: the point is reflected in the local xy plane through `origin`
// (s, c and shift unused).
Vec3 RotatePointAboutAxis(const Mat3& frame, AxisTurn turn, const Vec3& origin, const Vec3& point, double s,
                          double c, double shift);

// The k-th copy (k = 1..copies) of a point of the motif.
using MotifTransform = std::function<Vec3(std::int32_t k, const Vec3& point)>;

struct MotifPlan {
  std::int32_t copies = 0;  // 0: nothing is copied
  // A mirrored copy runs from the image of the motif bar's second node to
  // the image of its first.
  bool mirrored = false;
  MotifTransform transform;
};

// "Liniowo co": P' = k·d + P0 + (P − P0)·(1 + k·(s − 1)) per coordinate.
struct LinearCopy {
  Vec3 step{};          // d, m
  Vec3 pole{};          // P0, m
  Vec3 scale{1, 1, 1};  // s
};
// Nothing is copied when every step is 0 and every scale 1.
MotifPlan linearPlan(const LinearCopy& linear, std::int32_t count);

// "Obrotowo co": copy k turned by k·angle degrees, right-handed, about the
// axis. Spatial kinds: the axis runs from the first picked point to the
// second, its frame built with the first of `offAxis` (the second end nodes
// of the motif bars, in motif order) off the axis. Kinds 1 and 4: through
// the picked point towards the point with its X and Z and Y = −1 m. The
// other plane kinds: along the normal of their XY plane through the picked
// point, so the copies stay in the plane. Nothing is copied when the axis
// or its frame cannot be formed.
MotifPlan rotationPlan(ModelKind kind, const std::vector<Vec3>& picked, const std::vector<Vec3>& offAxis,
                       double angle, std::int32_t count);

// "Lustrzane odbicie": one copy reflected in the plane through the first two
// picked points and a third (the third picked point in spatial kinds, else
// the first point with Y = 1 m in kinds 1 and 4 or Z = 1 m in the others).
// With `perpendicular` in spatial kinds the third point becomes the first
// plus the unit normal of the picked points' plane; three picked points on
// one line then refuse the mirror (nullopt: nothing is done and the pick
// goes on). A plane that cannot be formed copies nothing.
std::optional<MotifPlan> mirrorPlan(ModelKind kind, const std::vector<Vec3>& picked, bool perpendicular);

// What the spiral dialog gives the spiral copies.
struct SpiralCopy {
  double turnHeight = 0;     // rise per full turn, m
  double elementAngle = 0;   // degrees per copy; used when elementLength is 0
  double elementLength = 0;  // chord of a step in the plane normal to the axis, m
  double startRadius = 0;    // m; 0: the distance of the first point from the axis
  double radiusGrowth = 0;   // per turn: % (logarithmic) or m (Archimedean); 0 constant
  std::int32_t count = 0;
  bool logarithmic = false;
};

// The angle of the next spiral step from radius r at the turned angle θ, so
// that the chord in the plane normal to the axis reaches `length`; `radius`
// becomes the radius at the step's end. Logarithmic: R0·e^(k·(θ + Δ));
// Archimedean: r + Δ·growth/(2π). Nothing, with `radius` unchanged, when the
// radius or the length is not above 0 or no step up to a full turn reaches
// the length (a chord longer than the spiral allows).
std::optional<double> NextSpiralStep(bool logarithmic, double& radius, double theta, double k, double growth,
                                     double startRadius, double length);

// origin + (c + d)·x + b·y + a·z, x, y, z the columns of `axes`: a point of
// a spiral about the x axis at radius r and angle φ from y towards z has
// a = r·sin φ, b = r·cos φ; c is its rise and d the axial place of the
// start.
Vec3 SpiralPoint(const Mat3& axes, const Vec3& origin, double a, double b, double c, double d);

// The coordinates of `point` relative to `from` in the axes `axes` carried
// over to the axes `newAxes` at `newOrigin`.
Vec3 TransferPoint(const Vec3& point, const Vec3& newOrigin, const Mat3& newAxes, const Mat3& axes,
                   const Vec3& from);

// "Spiralnie wokół wybranej dowolnej osi": the first picked point gives the
// radius, the axis runs from the second picked point towards the third.
// Every copy is the motif carried rigidly along the spiral: turned about
// the axis and raised along it, each point keeping its own radius and its
// place along the axis relative to the others. Refused (nothing copied)
// when the axis has no frame, when the first point lies on the axis, or
// when a step by length has no angle (the length above the diameter at
// the first point, or a growing spiral's step that no turn completes).
MotifPlan spiralPlan(const std::vector<Vec3>& picked, const SpiralCopy& spiral);

}  // namespace tarvo
