/*
 * Provides the geometry for editing and placing a CAD underlay: turning its segments, clipping
 * them to a window, moving them to a new origin and fitting a drawing on screen. The functions
 * keep no state and work on the values passed in. placeCadSegments scales first and clips
 * afterwards, so its window and origin are in scaled units.
 */
#include "vavez/geometry/cad_underlay_edit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvo {

// Turns about the origin, then shifts everything so the smallest x and y are 0. At 90 degrees
// (0,0)-(2,1) becomes (0,0)-(-1,2), then (1,0)-(0,2), with extents 1 by 2. An empty list leaves
// `extents` as it was.
void rotateCadSegments(std::vector<TCadSegmentRec>& segments, double degrees, CadExtents& extents) {
  if (segments.empty()) return;
  const double a = degrees * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  double xmin = 1e20, ymin = 1e20, xmax = -1e20, ymax = -1e20;
  auto turn = [&](double& x, double& y) {
    // Both results are computed before x is overwritten, because y needs the old x.
    const double tx = x * c - y * s, ty = x * s + y * c;
    x = tx;
    y = ty;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  };
  for (TCadSegmentRec& g : segments) {
    turn(g.x1, g.y1);
    turn(g.x2, g.y2);
  }
  for (TCadSegmentRec& g : segments) {
    g.x1 -= xmin;
    g.x2 -= xmin;
    g.y1 -= ymin;
    g.y2 -= ymin;
  }
  extents = {0, xmax - xmin, 0, ymax - ymin};
}

// Narrows the range t0 to t1 of the segment bound by bound. For x from 0 to 10 and a window from 2
// to 6, t0 = 0.2 and t1 = 0.6.
std::optional<TCadSegmentRec> clipCadSegment(const TCadSegmentRec& g, const CadWindow& w) {
  const double dx = g.x2 - g.x1, dy = g.y2 - g.y1;
  double t0 = 0, t1 = 1;
  // Each bound as p·t <= q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {g.x1 - w.left, w.right - g.x1, g.y1 - w.bottom, w.top - g.y1};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this bound: the segment is wholly outside or the bound cuts nothing. Skipping
    // also avoids dividing by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  TCadSegmentRec out = g;
  if (t0 > 0) {
    out.x1 = g.x1 + t0 * dx;
    out.y1 = g.y1 + t0 * dy;
  }
  if (t1 < 1) {
    out.x2 = g.x1 + t1 * dx;
    out.y2 = g.y1 + t1 * dy;
  }
  return out;
}

// Equal bounds are corrected too: lower 5, upper 5, step 1 gives 6.
double orderedUpperBound(double lower, double upper, double step) { return upper > lower ? upper : lower + step; }

std::vector<TCadSegmentRec> placeCadSegments(const std::vector<TCadSegmentRec>& segments, double unit,
                                             bool keepWhole, const CadWindow& window, double originX,
                                             double originY) {
  std::vector<TCadSegmentRec> out;
  out.reserve(segments.size());
  for (const TCadSegmentRec& g : segments) {
    TCadSegmentRec scaled{unit * g.x1, unit * g.y1, unit * g.x2, unit * g.y2};
    double ox = originX, oy = originY;
    // A clipped underlay is measured from the window's lower left corner, and the given origin is
    // ignored.
    if (!keepWhole) {
      auto clipped = clipCadSegment(scaled, window);
      if (!clipped) continue;
      scaled = *clipped;
      ox = window.left;
      oy = window.bottom;
    }
    out.push_back({scaled.x1 - ox, scaled.y1 - oy, scaled.x2 - ox, scaled.y2 - oy});
  }
  return out;
}

CadFit fitCadWindow(double width, double height, int drawingWidth, int drawingHeight, double fill) {
  // A zero size puts no limit on the scale; if both are zero the scale becomes 1.
  const double sx = width > 0 ? drawingWidth * fill / width : 1e20;
  const double sy = height > 0 ? drawingHeight * fill / height : 1e20;
  CadFit f;
  f.scale = std::min(sx, sy);
  if (f.scale >= 1e20) f.scale = 1;
  // Screen x = u·scale - offsetX, screen y = offsetY - v·scale.
  f.offsetX = static_cast<int>(std::lround(width * f.scale / 2 - drawingWidth / 2.0));
  // For 200 by 100 in a 400 by 400 drawing with fill 0.9, the scale is 1.8 and the offsets are -20
  // and 290, so x runs from 20 to 380.
  f.offsetY = static_cast<int>(std::lround(drawingHeight / 2.0 + height * f.scale / 2));
  return f;
}

// Projection 1 measures y by z, 2 measures x by z, and other values fall back to x by y.
PlaneSize modelPlaneSize(const ModelExtents& e, int projection) {
  switch (projection) {
    case 1: return {e.ymax - e.ymin, e.zmax - e.zmin};
    case 2: return {e.xmax - e.xmin, e.zmax - e.zmin};
    default: return {e.xmax - e.xmin, e.ymax - e.ymin};
  }
}

}  // namespace tarvo
