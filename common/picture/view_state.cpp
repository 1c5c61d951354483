/*
 * Carries model points through two stages: onto the view plane in metres, then to whole pixels by
 * scale and offsets. ComputeModelExtents must run before ProjectModel, which measures nodes from
 * the extents minimum and picks FitScale. CentreView then derives the offsets and refreshes the
 * stored screen points, while PanView only shifts them. Single points go through modelToPlane and
 * planeToScreen, which reuse the extents, axis shift and projection minimum left in ViewState, so
 * they line up with the nodes. Node and bar numbers are 1-based, the tables 0-based.
 */
#include "common/picture/view_state.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "common/geometry/point_routines.h"

namespace tarvo {

namespace {

// Serves both as the start value of min/max searches and as the "no candidate" scale. ProjectModel
// tests FitScale for equality with it, so fitOf must return exactly this constant.
constexpr double kBig = 1e20;

Vec3 nodePoint(const TNodeRec& n) { return {n.x, n.y, n.z}; }

// An index past the end of the flags counts as not set, so a flag table shorter than its model
// table hides the remainder.
bool flagSet(std::span<const std::uint8_t> flags, std::size_t index) {
  return index < flags.size() && flags[index] != 0;
}

// The smaller of the two fit candidates; a span that is not positive gives
// no candidate (kBig).
double fitOf(double width, double height, double fill, double spanU, double spanV) {
  // For an 800 x 600 area, fill 0.85 and spans 10 and 5, the candidates are 68 and 102; the
  // smaller, 68, lets both directions fit.
  const double a = spanU > 0 ? width * fill / spanU : kBig;
  const double b = spanV > 0 ? height * fill / spanV : kBig;
  return std::min(a, b);
}

ScreenPoint cadPoint(const ViewState& view, double x, double y, const UnderlayOptions& underlay) {
  const double s = view.scale();
  // Subtracts the same model minimum that ProjectModel takes off the nodes. With the whole
  // outline, ProjectModel measures from zero instead, so the coordinates stay as they are.
  if (!underlay.wholeOutline) {
    x -= view.extents.xmin;
    y -= view.extents.ymin;
  }
  return {screenSum(roundToScreen(x * s), -static_cast<long long>(view.OffsetX)),
          screenSum(view.OffsetY, -static_cast<long long>(roundToScreen(y * s)))};
}

}  // namespace

int roundToScreen(double value) {
  constexpr int kLimit = std::numeric_limits<int>::max();
  // NaN is the one value unequal to itself. It has to be caught first, because it would pass both
  // limit tests and reach the cast.
  if (!(value == value)) return 0;
  const double r = std::nearbyint(value);  // default mode: to nearest, halves to even
  // The limits are tested before the cast, since converting a double outside the range of int is
  // undefined. Halves to even means 2.5 gives 2 and 3.5 gives 4.
  if (r >= kLimit) return kLimit;
  if (r <= -kLimit) return -kLimit;
  return static_cast<int>(r);
}

int screenSum(long long a, long long b) {
  constexpr long long kLimit = std::numeric_limits<int>::max();
  // The sum is formed in long long, so two operands of int size cannot overflow before the clamp.
  return static_cast<int>(std::clamp(a + b, -kLimit, kLimit));
}

void ComputeModelExtents(ViewState& view, const ViewTables& tables, const TJobHeaderRec& header) {
  // Starts inverted, minimum above maximum. If no node is visible it stays so, and the xmin <=
  // xmax test below then skips the axis shift.
  ModelExtents e;
  for (std::size_t i = 0; i < tables.nodes.size(); ++i) {
    if (!flagSet(tables.nodeVisible, i)) continue;
    const TNodeRec& n = tables.nodes[i];
    e.xmin = std::min(e.xmin, n.x);
    e.xmax = std::max(e.xmax, n.x);
    e.ymin = std::min(e.ymin, n.y);
    e.ymax = std::max(e.ymax, n.y);
    e.zmin = std::min(e.zmin, n.z);
    e.zmax = std::max(e.zmax, n.z);
  }
  // Cleared on every run, so a shift from an earlier model or axis does not linger when the
  // condition below fails.
  view.axisShiftX = 0;
  const double axis = header.axisymmetricAxisX;
  if (header.kind() == ModelKind::Axisymmetric && e.xmin <= e.xmax &&
      e.xmin != axis && !view.FreezeAxisShift) {
    // The shift has to be taken before xmin is overwritten. With the axis at 0 and nodes from x =
    // 2 to 5, it is -2 and the extents become 0 to 3.
    view.axisShiftX = axis - e.xmin;
    e.xmax += view.axisShiftX;
    e.xmin = axis;
  }
  view.extents = e;
}

void FitCadUnderlay(ViewState& view, std::span<const TCadSegmentRec> cad, double fill) {
  if (cad.empty()) return;
  // The extents are kept between calls and only the scale is computed afresh. Different segments
  // are measured only after cadExtents has been set back to zeros.
  if (view.cadExtents.unset()) {
    CadExtents c{kBig, -kBig, kBig, -kBig};
    for (const TCadSegmentRec& s : cad) {
      c.xmin = std::min({c.xmin, s.x1, s.x2});
      c.xmax = std::max({c.xmax, s.x1, s.x2});
      c.ymin = std::min({c.ymin, s.y1, s.y2});
      c.ymax = std::max({c.ymax, s.y1, s.y2});
    }
    view.cadExtents = c;
  }
  view.FitScale = fitOf(view.area.width, view.area.height, fill, view.cadExtents.xmax - view.cadExtents.xmin,
                        view.cadExtents.ymax - view.cadExtents.ymin);
}

void ProjectModel(ViewState& view, const ViewTables& tables, const TJobHeaderRec& header,
                  std::span<const TCadSegmentRec> cad, const UnderlayOptions& underlay) {
  const double fill = header.fillFactor;
  // This scale stands only when the function returns early, for the whole outline or without
  // nodes. Otherwise the node fit below decides.
  if (underlay.wholeOutline || tables.nodes.empty()) FitCadUnderlay(view, cad, fill);
  if (tables.nodes.empty()) return;

  const Mat3 m = viewMatrixOf(header);
  const Vec3 origin = underlay.wholeOutline ? Vec3{0, 0, 0}
                                            : Vec3{view.extents.xmin, view.extents.ymin, view.extents.zmin};
  view.NodeProjection.resize(tables.nodes.size());
  for (std::size_t i = 0; i < tables.nodes.size(); ++i) {
    const TNodeRec& n = tables.nodes[i];
    // Must stay the same formula as in modelToPlane, or points projected singly would drift from
    // the nodes.
    const Vec3 d{n.x + view.axisShiftX - origin.x, n.y - origin.y, n.z - origin.z};
    view.NodeProjection[i] = {dot(m.row(0), d), dot(m.row(1), d)};
  }
  view.ViewCentre = {view.cadExtents.xmax / 2, view.cadExtents.ymax / 2};
  if (underlay.wholeOutline) return;

  double umin = kBig, umax = -kBig, vmin = kBig, vmax = -kBig;
  int shown = 0;
  for (std::size_t i = 0; i < tables.nodes.size(); ++i) {
    if (!view.AllNodesFlag && !flagSet(tables.nodeVisible, i)) continue;
    const PlanePoint& p = view.NodeProjection[i];
    umin = std::min(umin, p.u);
    umax = std::max(umax, p.u);
    vmin = std::min(vmin, p.v);
    vmax = std::max(vmax, p.v);
    ++shown;
  }
  // Kept for the case where the shown nodes all project onto one point: both spans are then zero,
  // fitOf returns kBig, and the old scale is used again, or 1 if that was 0.
  const double previous = view.FitScale;
  // A single node has no span to fit, so the scale is 1 and the minimum 0.
  if (shown > 1) {
    view.FitScale = fitOf(view.area.width, view.area.height, fill, umax - umin, vmax - vmin);
  } else {
    umin = 0;
    vmin = 0;
    view.FitScale = 1;
    // Without this the maxima would still hold -kBig and give huge negative spans.
    if (shown == 0) umax = vmax = 0;  // no spans to show
  }
  if (view.FitScale == kBig) view.FitScale = previous != 0 ? previous : 1;
  // Hidden nodes are shifted as well, so they may get negative coordinates. The same umin and vmin
  // are stored in the projection, where modelToPlane subtracts them from later points.
  for (PlanePoint& p : view.NodeProjection) {
    p.u -= umin;
    p.v -= vmin;
  }
  view.projection = {umin, vmin, umax - umin, vmax - vmin};
  view.ViewCentre = {view.projection.du / 2, view.projection.dv / 2};
}

void FitScaleToSize(ViewState& view, TJobHeaderRec& header, double widthExtent, double heightExtent,
                    std::optional<double> settingsFill) {
  // The default is written back into the header, so a later ProjectModel with this header uses the
  // same fill factor.
  if (header.fillFactor == 0) header.fillFactor = static_cast<float>(settingsFill.value_or(0.85));
  const double fill = header.fillFactor;
  const double w = view.area.width, h = view.area.height;
  const double a = widthExtent > 0 ? w * fill / widthExtent : kBig;
  const double b = heightExtent > 0 ? h * fill / heightExtent : kBig;
  view.FitScale = std::min(a, b);
  // Centres the picture. With an 800 x 600 area, extents 10 by 5 and scale 68, OffsetX is (680 -
  // 800) / 2 = -60 and OffsetY (340 + 600) / 2 = 470, so the picture covers x 60 to 740 and y 130
  // to 470.
  view.OffsetX = screenSum(roundToScreen(widthExtent * view.FitScale), -view.area.width) / 2;
  view.OffsetY = screenSum(roundToScreen(heightExtent * view.FitScale), view.area.height) / 2;
}

ScreenPoint planeToScreen(const ViewState& view, PlanePoint p) {
  const double s = view.scale();
  // The product is rounded before the offset is applied. Moving an offset by whole pixels
  // therefore moves the points by exactly that much, which PanView relies on.
  return {screenSum(roundToScreen(p.u * s), -static_cast<long long>(view.OffsetX)),
          screenSum(view.OffsetY, -static_cast<long long>(roundToScreen(p.v * s)))};
}

// The matrix must be the one used in the last ProjectModel, because the umin and vmin subtracted
// here belong to that view.
PlanePoint modelToPlane(const ViewState& view, const Mat3& m, const Vec3& point) {
  const Vec3 d{point.x + view.axisShiftX - view.extents.xmin, point.y - view.extents.ymin,
               point.z - view.extents.zmin};
  return {dot(m.row(0), d) - view.projection.umin, dot(m.row(1), d) - view.projection.vmin};
}

ScreenPoint ProjectPointToScreen(const ViewState& view, const Mat3& m, const Vec3& point) {
  return planeToScreen(view, modelToPlane(view, m, point));
}

void ScreenToPlanePoint(const ViewState& view, const TJobHeaderRec& header, int x, int y, Vec3& point) {
  const double s = view.scale();
  // Inverts planeToScreen up to rounding; the scale must not be 0. With scale 68 and offsets -60
  // and 470, pixel (400, 300) gives (5, 2.5). The values count from the projection minimum:
  // neither umin nor the extents minimum is added back.
  const double a = (static_cast<double>(x) + view.OffsetX) / s;
  const double b = (static_cast<double>(view.OffsetY) - y) / s;
  switch (header.viewProjection) {
    case 1: point = {view.WorkPlaneLevel, a, b}; break;
    case 2: point = {a, view.WorkPlaneLevel, b}; break;
    case 3: point = {a, b, view.WorkPlaneLevel}; break;
    default: break;
  }
}

void placeScreenPoints(ViewState& view, std::span<const TBarRec> bars) {
  view.NodeScreenPoints.resize(view.NodeProjection.size());
  for (std::size_t i = 0; i < view.NodeProjection.size(); ++i)
    view.NodeScreenPoints[i] = planeToScreen(view, view.NodeProjection[i]);
  // One entry per bar, so indexes match the bar table; a bar whose node numbers are out of range
  // keeps (0, 0).
  view.BarMidPoints.assign(bars.size(), ScreenPoint{});
  const auto nodeCount = static_cast<std::int32_t>(view.NodeScreenPoints.size());
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const std::int32_t i = bars[b].firstNodeNumber();
    const std::int32_t j = bars[b].secondNode;
    if (i < 1 || i > nodeCount || j < 1 || j > nodeCount) continue;
    const ScreenPoint a = view.NodeScreenPoints[static_cast<std::size_t>(i - 1)];
    const ScreenPoint c = view.NodeScreenPoints[static_cast<std::size_t>(j - 1)];
    view.BarMidPoints[b] = {screenSum(a.x, c.x) / 2, screenSum(a.y, c.y) / 2};
  }
}

bool CentreView(ViewState& view, const ViewTables& tables, const Mat3& m, std::span<const TCadSegmentRec> cad,
                const UnderlayOptions& underlay, UserInterface& ui, int x0, int y0, double u, double v) {
  // An empty node table passes, so a picture made of the underlay alone can still be centred.
  if (!tables.nodes.empty()) {
    bool anyShown = false;
    for (std::size_t i = 0; i < tables.nodes.size() && !anyShown; ++i) anyShown = flagSet(tables.nodeVisible, i);
    if (!anyShown) {
      showWarning(ui, "Brak elementów do pokazania");
      return false;
    }
  }
  const double s = view.scale();
  // Solves the screen mapping for the offsets, so that (u, v) falls on (x0, y0). The scale is read
  // as it stands, so callers change ZoomFactor first; everything below depends on the new offsets.
  view.OffsetX = screenSum(roundToScreen(u * s), -static_cast<long long>(x0));
  view.OffsetY = screenSum(roundToScreen(v * s), y0);

  placeScreenPoints(view, tables.bars);

  for (PickPoint& p : view.PickPoints) p.screen = ProjectPointToScreen(view, m, p.model);

  if (underlay.shown && !cad.empty()) {
    view.CadScreenLines.clear();
    for (const TCadSegmentRec& seg : cad)
      view.CadScreenLines.push_back({cadPoint(view, seg.x1, seg.y1, underlay), cadPoint(view, seg.x2, seg.y2, underlay)});
  }
  return true;
}

void PanView(ViewState& view, int dx, int dy) {
  auto shift = [dx, dy](ScreenPoint& p) {
    p.x = screenSum(p.x, dx);
    p.y = screenSum(p.y, dy);
  };
  for (ScreenPoint& p : view.NodeScreenPoints) shift(p);
  for (ScreenPoint& p : view.BarMidPoints) shift(p);
  for (ScreenLine& l : view.CadScreenLines) {
    shift(l.a);
    shift(l.b);
  }
  for (PickPoint& p : view.PickPoints) shift(p.screen);
  // OffsetX is subtracted in the mapping, so it moves against dx, while OffsetY moves with dy.
  view.OffsetX = screenSum(view.OffsetX, -static_cast<long long>(dx));
  view.OffsetY = screenSum(view.OffsetY, dy);
  const double s = view.scale();
  // The plane point in the middle moves against the drag: at scale 68, dx = 34 lowers u by 0.5.
  view.ViewCentre.u -= dx / s;
  view.ViewCentre.v += dy / s;
}

void ProjectNode(ViewState& view, const ViewTables& tables, const Mat3& m, std::int32_t node) {
  if (node < 1 || node > static_cast<std::int32_t>(tables.nodes.size())) return;
  const auto i = static_cast<std::size_t>(node - 1);
  // A node just appended has no slot yet. Scale, offsets and extents stay untouched, so the rest
  // of the picture does not move.
  if (view.NodeProjection.size() <= i) view.NodeProjection.resize(i + 1);
  if (view.NodeScreenPoints.size() <= i) view.NodeScreenPoints.resize(i + 1);
  view.NodeProjection[i] = modelToPlane(view, m, nodePoint(tables.nodes[i]));
  view.NodeScreenPoints[i] = planeToScreen(view, view.NodeProjection[i]);
}

void AppendNode(ViewState& view, std::vector<TNodeRec>& nodes, std::vector<std::uint8_t>& nodeVisible,
                std::vector<std::uint8_t>& nodePickable, const Mat3& m, const Vec3& point) {
  nodes.push_back(TNodeRec{point.x, point.y, point.z});
  // Fills any gap in a shorter flag table with 0 before the new node's own flag is set.
  nodeVisible.resize(nodes.size(), 0);
  nodeVisible.back() = 1;
  nodePickable.resize(nodes.size(), 0);
  nodePickable.back() = 1;
  // The spans are taken only after the vectors have grown, because growth may move their storage.
  ViewTables tables{nodes, {}, nodeVisible, {}};
  ProjectNode(view, tables, m, static_cast<std::int32_t>(nodes.size()));
}

bool IsBarOnScreen(const ViewState& view, const ViewTables& tables, int width, int height, std::int32_t bar) {
  if (tables.bars.empty() || tables.nodes.empty() || bar < 1 || bar > static_cast<std::int32_t>(tables.bars.size()))
    return false;
  const TBarRec& b = tables.bars[static_cast<std::size_t>(bar - 1)];
  const auto nodeCount = static_cast<std::int32_t>(tables.nodes.size());
  if (b.firstNode <= 0 || b.firstNode > nodeCount || b.secondNode < 1 || b.secondNode > nodeCount) return false;
  if (!flagSet(tables.barVisible, static_cast<std::size_t>(bar - 1))) return false;
  const auto i = static_cast<std::size_t>(b.firstNode - 1), j = static_cast<std::size_t>(b.secondNode - 1);
  if (!flagSet(tables.nodeVisible, i) || !flagSet(tables.nodeVisible, j)) return false;
  // The screen points can lag behind the node table until they are placed again.
  if (view.NodeScreenPoints.size() <= std::max(i, j)) return false;
  auto inside = [&](ScreenPoint p) {
    return p.x > view.area.left && p.x < view.area.left + width && p.y > view.area.top &&
           p.y < view.area.top + height;
  };
  // Only the ends are tested, so a bar that crosses the rectangle with both ends outside counts as
  // off the screen.
  return inside(view.NodeScreenPoints[i]) || inside(view.NodeScreenPoints[j]);
}

void ComputeArcScreenRect(ViewState& view, const Mat3& m, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  ArcCircle circle;
  if (!arcCircleThrough(p1, p2, p3, circle)) {
    view.ArcScreenRect = {};
    return;
  }
  const ScreenPoint c = ProjectPointToScreen(view, m, circle.centre);
  // The radius is scaled without the view matrix, so the square keeps its size however the
  // circle's plane is tilted.
  const int k = roundToScreen(circle.radius * view.scale());
  view.ArcScreenRect = {screenSum(c.x, -static_cast<long long>(k)), screenSum(c.y, -static_cast<long long>(k)),
                        screenSum(c.x, k), screenSum(c.y, k)};
}

}  // namespace tarvo
