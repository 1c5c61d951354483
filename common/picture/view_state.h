#pragma once
// The view of the model picture: extents, the parallel projection of the
// nodes onto the view plane, the fit scale and zoom, the screen offsets and
// the screen points every drawing and pick routine reads. One ViewState per
// program; the routines take the model tables they read as parameters and
// never change them.
//
// Screen mapping, with s = FitScale · ZoomFactor: a view-plane point (u, v)
// is shown at x = round(u·s) − OffsetX, y = OffsetY − round(v·s); a model
// point P has u = row 1 of the view matrix applied to (P − extents minimum),
// less umin of the last projection, and v likewise with row 2. Rounding is
// to the nearest integer, halves to even.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "common/picture/view_math.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/job_header.h"

namespace tarvo {

struct PlanePoint {
  double u = 0, v = 0;
};
struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};
struct ScreenLine {
  ScreenPoint a, b;
};
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct ModelExtents {
  double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20, zmin = 1e20, zmax = -1e20;
};
struct ProjectionExtents {
  double umin = 0, vmin = 0, du = 0, dv = 0;
};
struct CadExtents {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool unset() const { return xmin == 0 && xmax == 0 && ymin == 0 && ymax == 0; }
};
struct DrawingArea {
  int left = 0, top = 0, width = 0, height = 0;
};

struct PickPoint {
  std::int32_t number = 0;
  ScreenPoint screen;
  Vec3 model{};
};

// The model tables the view reads. Node n is nodes[n - 1].
struct ViewTables {
  std::span<const TNodeRec> nodes;
  std::span<const TBarRec> bars;
  std::span<const std::uint8_t> nodeVisible;
  std::span<const std::uint8_t> barVisible;
};

// The main window's underlay items.
struct UnderlayOptions {
  bool shown = false;         // "Podkład CAD" checked
  bool wholeOutline = false;  // "Cały zarys CAD" checked
};

struct ViewState {
  ModelExtents extents;
  // Shift added to node X in the picture of an axial-symmetry model whose
  // nodes do not start at the axis: the picture stands at the axis, the
  // model's coordinates stay as they are.
  double axisShiftX = 0;
  std::vector<PlanePoint> NodeProjection;
  ProjectionExtents projection;
  PlanePoint ViewCentre;
  CadExtents cadExtents;
  double FitScale = 1;
  double ZoomFactor = 1;
  int OffsetX = 0, OffsetY = 0;
  DrawingArea area;
  std::vector<ScreenPoint> NodeScreenPoints;
  std::vector<ScreenPoint> BarMidPoints;
  std::vector<ScreenLine> CadScreenLines;
  std::vector<PickPoint> PickPoints;
  double WorkPlaneLevel = 0;
  ScreenRect PickRect;
  ScreenRect ArcScreenRect;
  std::array<std::uint8_t, 3> ProjectionAxes{1, 2, 3};
  bool AllNodesFlag = false;
  bool FreezeAxisShift = false;

  double scale() const { return FitScale * ZoomFactor; }
};

// Nearest integer, halves to even, kept within ±INT_MAX (so it can be
// negated); NaN gives 0.
int roundToScreen(double value);
// a + b kept within ±INT_MAX: screen arithmetic on a point far off the
// screen stays at the edge of the range instead of wrapping round.
int screenSum(long long a, long long b);

// Extents of the shown nodes. For an axial-symmetry model whose minimum X is
// off the header's axis, the picture is shifted to the axis (unless
// FreezeAxisShift): extents minimum at the axis, axisShiftX set; the nodes
// are not touched.
void ComputeModelExtents(ViewState& view, const ViewTables& tables, const TJobHeaderRec& header);

// Extents of the underlay segments, computed once (while all four are 0),
// and the scale that fits them into the drawing area. Nothing without
// segments.
void FitCadUnderlay(ViewState& view, std::span<const TCadSegmentRec> cad, double fill);

// Projects every node with the header's view matrix and fits the shown nodes
// (every node while AllNodesFlag) into the drawing area at the header's fill
// factor; ViewCentre becomes the middle of the projection.
void ProjectModel(ViewState& view, const ViewTables& tables, const TJobHeaderRec& header,
                  std::span<const TCadSegmentRec> cad, const UnderlayOptions& underlay);

// Scale and offsets of a picture of width b and height a (m) in the drawing
// area. A header fill factor of 0 is first taken from `settingsFill` ("Stopien"
// of ZURE\DATE), or 0.85 without it.
void FitScaleToSize(ViewState& view, TJobHeaderRec& header, double widthExtent, double heightExtent,
                    std::optional<double> settingsFill);

ScreenPoint planeToScreen(const ViewState& view, PlanePoint p);
PlanePoint modelToPlane(const ViewState& view, const Mat3& m, const Vec3& point);
ScreenPoint ProjectPointToScreen(const ViewState& view, const Mat3& m, const Vec3& point);

// View-plane point under a screen point in a projection view, with the work
// plane level as the third coordinate; in other views `point` is unchanged.
void ScreenToPlanePoint(const ViewState& view, const TJobHeaderRec& header, int x, int y, Vec3& point);

// The screen points of the projected nodes and the bars' midpoints at the
// present scale and offsets.
void placeScreenPoints(ViewState& view, std::span<const TBarRec> bars);

// Shows view-plane point (u, v) at screen point (x0, y0) and recomputes every
// screen point. With nodes of which none is shown, warns "Brak elementów do
// pokazania" and changes nothing (result false).
bool CentreView(ViewState& view, const ViewTables& tables, const Mat3& m, std::span<const TCadSegmentRec> cad,
                const UnderlayOptions& underlay, UserInterface& ui, int x0, int y0, double u, double v);

// Shifts the picture by (dx, dy) pixels. The caller repaints.
void PanView(ViewState& view, int dx, int dy);

// Projection and screen point of node n (1-based) after it moved or was added.
void ProjectNode(ViewState& view, const ViewTables& tables, const Mat3& m, std::int32_t node);

// Appends a node at the end of the node tables (visible and pickable) and
// projects it; the extents are not recomputed.
void AppendNode(ViewState& view, std::vector<TNodeRec>& nodes, std::vector<std::uint8_t>& nodeVisible,
                std::vector<std::uint8_t>& nodePickable, const Mat3& m, const Vec3& point);

// True when bar `bar` (1-based) is shown and one of its ends lies strictly
// inside the w x h rectangle at the drawing area's top-left corner.
bool IsBarOnScreen(const ViewState& view, const ViewTables& tables, int width, int height, std::int32_t bar);

// The bounding square on the screen of the circle through three arc points;
// an empty rectangle when the points do not span a plane.
void ComputeArcScreenRect(ViewState& view, const Mat3& m, const Vec3& p1, const Vec3& p2, const Vec3& p3);

}  // namespace tarvo
