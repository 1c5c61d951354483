#include "deded/engine/figure_integration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvo::deded {

namespace {

constexpr double kTieBreak = 0.0001;     // relative product of inertia taken as 0
constexpr double kEqualMoments = 0.000001;
constexpr double kRightAngle = 0.0001;   // rad

std::size_t clampedCount(std::int32_t count) {
  return static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, kSectionSlots));
}

void fillIfZero(double& field, double value) {
  if (field == 0) field = value;
}

// The principal angle of central moments; 0 when they cannot tell one.
double principalAngle(double ix, double iy, double ixy) {
  if (std::fabs(ixy) < kEqualMoments && std::fabs(ix - iy) < kEqualMoments) return 0;
  return 0.5 * std::atan2(-2 * ixy, ix - iy);
}

// Moves every point of an exact path; a mirror reverses the arcs' turn.
void transformPath(ExactPath& path, auto map, bool mirrored) {
  if (path.empty()) return;
  path.start = map(path.start);
  for (ExactPiece& piece : path.pieces) {
    piece.point = map(piece.point);
    if (mirrored) piece.sweep = -piece.sweep;
  }
}

void transformRecord(TSectionFileRec& rec, auto map, bool mirrored) {
  for (std::size_t k = 0; k < clampedCount(rec.OutlineCount); ++k) rec.Outline[k] = map(rec.Outline[k]);
  for (std::size_t k = 0; k < clampedCount(rec.HoleCount); ++k) rec.Hole[k] = map(rec.Hole[k]);
  SectionPoint centroid = map(SectionPoint{rec.Props.Xc, rec.Props.Yc});
  rec.Props.Xc = centroid.x;
  rec.Props.Yc = centroid.y;
  transformPath(rec.exact.outline, map, mirrored);
  transformPath(rec.exact.hole, map, mirrored);
}

}  // namespace

bool isDoubleProfile(const TSectionFileRec& rec) {
  return rec.Page == pageCode(SectionPage::ColdFormed) && (rec.Variant == 2 || rec.Variant == 8) && rec.Option1 == 1;
}

std::span<const SectionPoint> outlineVertices(const TSectionFileRec& rec) {
  const std::size_t slots = clampedCount(rec.OutlineCount);
  return {rec.Outline.data(), slots == 0 ? 0 : slots - 1};
}

std::span<const SectionPoint> holeVertices(const TSectionFileRec& rec) {
  return {rec.Hole.data(), clampedCount(rec.HoleCount)};
}

EngineResult ComputeFigureProperties(SectionState& state, TSectionPropsRec& props) {
  TSectionFileRec& rec = state.SectionFigures[0];
  ContourSums sums = polygonSums(outlineVertices(rec));
  if (sums.a < 0) sums.negate();
  ContourSums hole = polygonSums(holeVertices(rec));
  const bool holeIsMaterial = isDoubleProfile(rec);
  if (holeIsMaterial ? hole.a < 0 : hole.a > 0) hole.negate();
  sums.add(hole);

  const AreaMoments m = areaMoments(sums);
  if (m.area == 0) {
    rec.Props = TSectionPropsRec{};
    return EngineResult::failure(MessageId::ZeroArea);
  }
  const double ix = m.ixx - m.sx * m.sx / m.area;
  const double iy = m.iyy - m.sy * m.sy / m.area;
  double ixy = m.ixy - m.sx * m.sy / m.area;
  if ((ix < iy && std::fabs(ixy / ix) < kTieBreak) || (iy < ix && std::fabs(ixy / iy) < kTieBreak)) ixy = 0;
  const double angle = principalAngle(ix, iy, ixy);

  fillIfZero(props.Xc, m.sy / m.area);
  fillIfZero(props.Yc, m.sx / m.area);
  fillIfZero(props.Alpha, angle);
  fillIfZero(props.A, m.area / 100);

  const double r = std::sqrt((ix - iy) * (ix - iy) + 4 * ixy * ixy) / 2;
  const double mean = (ix + iy) / 2;
  const double jMax = (mean + r) / 10000, jMin = (mean - r) / 10000;
  if (std::fabs(std::fabs(props.Alpha) - std::numbers::pi / 2) >= kRightAngle) {
    fillIfZero(props.J1, jMax);
    fillIfZero(props.J2, jMin);
  } else {
    // The principal axis lies on y: J1 stays the moment about the axis at
    // Alpha, now 0.
    fillIfZero(props.J1, jMin);
    fillIfZero(props.J2, jMax);
    props.Alpha = 0;
  }
  rec.Props = props;
  return EngineResult::success();
}

void SumComposite(const SectionState& state, RightAngle rightAngle, TSectionPropsRec& props) {
  if (props.Name.empty()) return;
  static constexpr std::int32_t kFigurePages[] = {3, 5, 6, 7, 8};
  const bool ofFigures = std::ranges::find(kFigurePages, state.PageState) != std::end(kFigurePages);
  const int last = std::min<int>(state.FigureCount, static_cast<int>(state.SectionFigures.size()) - 1);
  const int first = ofFigures ? 1 : 0;
  const int end = ofFigures ? last : 0;

  double area = 0, ay = 0, ax = 0, ix = 0, iy = 0, ixy = 0, outer = 0, inner = 0;
  for (int f = first; f <= end; ++f) {
    const TSectionPropsRec& p = state.SectionFigures[f].Props;
    const double c = std::cos(p.Alpha), s = std::sin(p.Alpha);
    area += p.A;
    ay += p.A * p.Yc;
    ax += p.A * p.Xc;
    ix += p.A * (p.Yc / 10) * (p.Yc / 10) + c * c * p.J1 + s * s * p.J2;
    iy += p.A * (p.Xc / 10) * (p.Xc / 10) + s * s * p.J1 + c * c * p.J2;
    ixy += p.A * p.Xc * p.Yc / 100 - s * c * (p.J1 - p.J2);
    outer += p.PerimeterOuter;
    inner += p.PerimeterInner;
  }
  if (area == 0) return;
  const double xc = ax / area, yc = ay / area;
  ixy -= area * (xc / 10) * (yc / 10);
  ix -= area * (yc / 10) * (yc / 10);
  iy -= area * (xc / 10) * (xc / 10);
  const double r = std::sqrt((ix - iy) * (ix - iy) + 4 * ixy * ixy) / 2;
  const double mean = (ix + iy) / 2;
  double jMax = mean + r, jMin = mean - r;
  double angle = principalAngle(ix, iy, ixy);
  if (rightAngle == RightAngle::Swap && std::fabs(std::fabs(angle) - std::numbers::pi / 2) < kRightAngle) {
    angle = 0;
    std::swap(jMax, jMin);
  }
  props.A = area;
  props.J1 = jMax;
  props.J2 = jMin;
  props.Xc = xc;
  props.Yc = yc;
  props.Alpha = angle;
  props.PerimeterOuter = outer;
  props.PerimeterInner = inner;
}

namespace {

double closedLength(std::span<const SectionPoint> v) {
  if (v.size() < 2) return 0;
  double length = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const SectionPoint& a = v[i];
    const SectionPoint& b = v[(i + 1) % v.size()];
    length += std::hypot(b.x - a.x, b.y - a.y);
  }
  return length;
}

}  // namespace

double ComputeContourPerimeter(const SectionState& state, Contour contour) {
  const TSectionFileRec& rec = state.SectionFigures[0];
  const double outline = closedLength(outlineVertices(rec));
  const double hole = closedLength(holeVertices(rec));
  if (isDoubleProfile(rec)) return contour == Contour::Outer ? outline + hole : 0;
  return contour == Contour::Outer ? outline : hole;
}

void TransformFigure(SectionState& state, int index, const FigureMove& move) {
  TSectionFileRec& rec = state.SectionFigures.at(static_cast<std::size_t>(index));
  const double ix = rec.InsertX, iy = rec.InsertY;
  transformRecord(rec, [&](SectionPoint p) { return SectionPoint{p.x - ix, p.y - iy}; }, false);
  if (move.flipY) {
    transformRecord(rec, [](SectionPoint p) { return SectionPoint{p.x, -p.y}; }, true);
    rec.Props.Alpha = -rec.Props.Alpha;
  }
  if (move.flipX) {
    transformRecord(rec, [](SectionPoint p) { return SectionPoint{-p.x, p.y}; }, true);
    rec.Props.Alpha = std::numbers::pi - rec.Props.Alpha;
  }
  const double theta = move.angleDeg * std::numbers::pi / 180;
  const double c = std::cos(theta), s = std::sin(theta);
  transformRecord(
      rec,
      [&](SectionPoint p) { return SectionPoint{c * p.x - s * p.y + move.dx + ix, s * p.x + c * p.y + move.dy + iy}; },
      false);
  rec.Props.Alpha += theta;
  rec.InsertX = ix + move.dx;
  rec.InsertY = iy + move.dy;
  rec.Rotation += move.angleDeg;
}

}  // namespace tarvo::deded
