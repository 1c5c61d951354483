#pragma once
// The geometry of the model picture that needs no picture: the view matrix
// and its standard directions, and the local axes of bars and nodal systems
// read from the model's records. Rows of the view matrix give the screen's
// u, v and depth.

#include <array>
#include <cstdint>
#include <span>

#include "common/geometry/view_bar_axes.h"
#include "jobfiles/geometry_records.h"

namespace tarvo {

// The view matrix kept in the job header (9 f64, row by row) and back. The
// editor and the results program only ever store turns of a standard view,
// so a stored matrix that is not a rotation (not finite, scaled, sheared,
// mirrored or zero) was damaged outside them; it could throw the picture
// off the integer screen or distort it, so the kind's default view stands
// in for it.
struct TJobHeaderRec;
Mat3 viewMatrixOf(const TJobHeaderRec& header);
// Finite, orthonormal rows within rounding, right-handed.
bool isViewRotation(const Mat3& m);
// The projection a new frame of the kind starts with: onto XZ for the plane
// frame, the plane truss and the space frame, onto XY for the others.
Mat3 defaultViewMatrix(ModelKind kind);
void storeViewMatrix(TJobHeaderRec& header, const Mat3& m);

// Turns the view about global axis k (1..3) by degrees: m becomes m·R_k(θ),
// the model shown turned about that axis. Built by turning the image of the
// axis onto the depth axis, so it also works for the axis that points
// straight at the viewer.
void RotateView(int axis, Mat3& m, double degrees);

// Axonometric views with X, Y or Z vertical, and projections onto YZ, XZ, XY.
enum class ViewDirectionKind { Axonometric, Projection };

struct ViewDirection {
  Mat3 matrix{};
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
// The view a new frame of the header's kind starts in: the plane truss and
// the plane frame lie in XZ (their plane flag set) and, like the space
// frame, are drawn onto XZ; the other kinds onto XY.
void SetNewFrameView(TJobHeaderRec& header);

// Local axes of a bar as the picture shows them (viewBarAxes; columns are
// the axes). These may differ from the axes the solver gives a bar without
// direction point and axis code: see viewBarAxes. False when a referenced
// node or point is missing or the axes cannot be formed.
bool GetBarLocalAxes(const TBarRec& bar, std::span<const TNodeRec> nodes,
                     std::span<const TDirectionPointRec> directionPoints, Mat3& axes);

// Axes of a nodal coordinate system (identity when they cannot be formed).
Mat3 BuildNodalSystemAxes(const TNodalSystemRec& system, std::span<const TNodeRec> nodes);
// The same axes at a node given by its place: true for the angle kind, else
// whether the points span a plane (`axes` is written either way).
bool nodalSystemAxesAt(const TNodalSystemRec& system, const Vec3& node, Mat3& axes);

}  // namespace tarvo
