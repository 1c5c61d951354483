#pragma once
// The geometry of the model picture that needs no picture: the view matrix
// and its standard directions, local axes of bars and nodal systems, and the
// small point routines of the pick tools. Matrices are row-major [row][col].

#include <array>
#include <cstdint>
#include <span>

#include "jobfiles/geometry_records.h"

namespace tarvo {

using Vec3 = std::array<double, 3>;
using Matrix3 = std::array<std::array<double, 3>, 3>;

Matrix3 identityMatrix();
Matrix3 multiply(const Matrix3& a, const Matrix3& b);
Matrix3 transpose(const Matrix3& a);
Vec3 multiply(const Matrix3& a, const Vec3& v);
// Right-handed rotation about global axis k (1 X, 2 Y, 3 Z) by degrees.
Matrix3 axisRotation(int axis, double degrees);

// The view matrix kept in the job header (9 f64, row by row) and back.
struct TJobHeaderRec;
Matrix3 viewMatrixOf(const TJobHeaderRec& header);
void storeViewMatrix(TJobHeaderRec& header, const Matrix3& m);

// Turns the view about global axis k (1..3) by degrees: m becomes m·R_k(θ),
// the model shown turned about that axis. Built by turning the image of the
// axis onto the depth axis, so it also works for the axis that points
// straight at the viewer.
void RotateView(int axis, Matrix3& m, double degrees);

// Axonometric views with X, Y or Z vertical, and projections onto YZ, XZ, XY.
enum class ViewDirectionKind { Axonometric, Projection };

struct ViewDirection {
  Matrix3 matrix{};
  std::uint8_t projection = 0;     // header byte 1: 0 none, 1 YZ, 2 XZ, 3 XY
  std::uint8_t verticalAxis = 0;   // header byte 2: 1 X, 2 Y, 3 Z, 0 none
  // The global axis (1..3) shown horizontally, vertically and in depth in a
  // projection; zeros for an axonometric view.
  std::array<std::uint8_t, 3> projectionAxes{};
};

// The standard view of a code 1..3; any other code gives a zero matrix.
ViewDirection standardViewDirection(ViewDirectionKind kind, int code);
// The view stored in the header (matrix and both codes); the caller writes
// the header and projects the model again.
void SetViewDirection(TJobHeaderRec& header, ViewDirectionKind kind, int code);

// Columns of `axes` are the unit local axes x, y, z: x from origin to
// `onX`, z normal to the plane of the three points, y = z × x. False, with
// `axes` not to be used, when the points do not span a plane.
bool BuildAxesFromPoints(const Vec3& origin, const Vec3& onX, const Vec3& inXY, Matrix3& axes);

// Local axes of a bar: its direction point when it has one, else the first
// node moved one metre along the axis code (1..6 = +X +Y +Z -X -Y -Z; 0: +X
// for a bar whose ends differ in X by less than 0.01 m, else +Z). False when
// a referenced node or point is missing or the axes cannot be formed.
bool GetBarLocalAxes(const TBarRec& bar, std::span<const TNodeRec> nodes,
                     std::span<const TDirectionPointRec> directionPoints, Matrix3& axes);

// Axes of a nodal coordinate system (identity when they cannot be formed).
Matrix3 BuildNodalSystemAxes(const TNodalSystemRec& system, std::span<const TNodeRec> nodes);

// Angle P1-P0-P2 in radians; 0 when either arm has no length.
double AngleBetween(const Vec3& apex, const Vec3& first, const Vec3& second);

// P with one coordinate changed by one metre, to the left of the direction
// P→Q seen in the XY plane.
Vec3 OffsetPointSideways(const Vec3& p, const Vec3& q);

// The circle through three points of an arc pick, in model space. False when
// the points do not span a plane.
struct ArcCircle {
  Vec3 centre{};
  double radius = 0;
};
bool arcCircleThrough(const Vec3& p1, const Vec3& p2, const Vec3& p3, ArcCircle& circle);

}  // namespace tarvo
