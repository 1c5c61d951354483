#include "deded/engine/section_moduli.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "deded/engine/contour_sums.h"
#include "deded/engine/figure_integration.h"

namespace tarvo::deded {

namespace {

constexpr double kBalanced = 0.0001;  // twice the area difference, mm²
constexpr double kFirstStep = 10;     // mm
constexpr int kMaxSteps = 1000;

// A piece of a contour in principal axes: a segment from p1 to p2, or an
// arc about `centre` from angle theta0 turning by sweep.
struct Piece {
  bool arc = false;
  PlanePoint p1, p2;
  PlanePoint centre;
  double radius = 0, theta0 = 0, sweep = 0;
};

struct SearchContour {
  bool hole = false;
  std::vector<Piece> pieces;
};

struct Frame {
  double xc, yc, c, s;
  PlanePoint operator()(const SectionPoint& p) const {
    const double dx = p.x - xc, dy = p.y - yc;
    return {dx * c + dy * s, -dx * s + dy * c};
  }
};

SearchContour chordContour(const std::vector<PlanePoint>& points, bool hole) {
  SearchContour contour{hole, {}};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) contour.pieces.push_back({false, points[i], points[i + 1]});
  return contour;
}

SearchContour exactContour(const ExactPath& path, const Frame& frame, bool hole) {
  SearchContour contour{hole, {}};
  for (const ResolvedPiece& r : resolvePath(path)) {
    Piece piece{r.kind == ExactPiece::Kind::Arc, frame(r.from), frame(r.to)};
    if (piece.arc) {
      piece.centre = frame(r.centre);
      piece.radius = r.radius;
      piece.theta0 = std::atan2(piece.p1.t - piece.centre.t, piece.p1.s - piece.centre.s);
      piece.sweep = r.sweep;
    }
    contour.pieces.push_back(piece);
  }
  return contour;
}

double& along(PlanePoint& p, AxisLine axis) { return axis == AxisLine::S0 ? p.s : p.t; }

void shift(std::vector<SearchContour>& contours, AxisLine axis, double step) {
  for (SearchContour& contour : contours)
    for (Piece& piece : contour.pieces) {
      along(piece.p1, axis) += step;
      along(piece.p2, axis) += step;
      along(piece.centre, axis) += step;
    }
}

// Twice the area (Area) or six times the first moment about the axis
// (Moment) that a piece adds on one side of the axis line.
enum class Measure { Area, Moment };

double lineTerm(const Piece& piece, AxisLine axis, Side side, Measure measure) {
  const auto [q1, q2] = ClipSegmentAtAxis(piece.p1, piece.p2, axis, side);
  if (axis == AxisLine::S0) {
    if (measure == Measure::Area) return -(q2.s - q1.s) * (q1.t + q2.t);
    return -(q1.t - q2.t) * (q1.s * q1.s + q1.s * q2.s + q2.s * q2.s);
  }
  if (measure == Measure::Area) return -(q2.t - q1.t) * (q1.s + q2.s);
  return -(q1.s - q2.s) * (q1.t * q1.t + q1.t * q2.t + q2.t * q2.t);
}

// The angles in (lo, hi) where the arc crosses the axis line.
std::vector<double> crossings(const Piece& arc, AxisLine axis, double lo, double hi) {
  std::vector<double> roots;
  const double offset = axis == AxisLine::S0 ? arc.centre.s : arc.centre.t;
  const double ratio = -offset / arc.radius;
  if (!(std::fabs(ratio) < 1)) return roots;
  double bases[2];
  if (axis == AxisLine::S0) {
    bases[0] = std::acos(ratio);
    bases[1] = -bases[0];
  } else {
    bases[0] = std::asin(ratio);
    bases[1] = std::numbers::pi - bases[0];
  }
  constexpr double kTurn = 2 * std::numbers::pi;
  for (double base : bases)
    for (double k = std::floor((lo - base) / kTurn); base + k * kTurn < hi; k += 1) {
      const double angle = base + k * kTurn;
      if (angle > lo) roots.push_back(angle);
    }
  std::sort(roots.begin(), roots.end());
  return roots;
}

// The arc split where it crosses the axis line; the parts on the kept side
// add their closed-form integrals, the others lie collapsed on the line.
double arcTerm(const Piece& arc, AxisLine axis, Side side, Measure measure) {
  if (arc.radius == 0 || arc.sweep == 0) return 0;
  const double lo = std::min(arc.theta0, arc.theta0 + arc.sweep);
  const double hi = std::max(arc.theta0, arc.theta0 + arc.sweep);
  std::vector<double> bounds{lo};
  for (double angle : crossings(arc, axis, lo, hi)) bounds.push_back(angle);
  bounds.push_back(hi);
  double sum = 0;
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    const double mid = (bounds[i] + bounds[i + 1]) / 2;
    const double u = axis == AxisLine::S0 ? arc.centre.s + arc.radius * std::cos(mid)
                                          : arc.centre.t + arc.radius * std::sin(mid);
    if (side == Side::NonNegative ? u <= 0 : u >= 0) continue;
    const ArcIntegrals in = arcIntegrals(arc.centre.s, arc.centre.t, arc.radius, bounds[i], bounds[i + 1]);
    if (axis == AxisLine::S0) sum += measure == Measure::Area ? -2 * in.vDu : 3 * in.uuDv;
    else sum += measure == Measure::Area ? -2 * in.uDv : 3 * in.vvDu;
  }
  return arc.sweep < 0 ? -sum : sum;
}

// Σ |outer| - Σ |hole| over the contours, on one side of the axis line.
double sideSum(const std::vector<SearchContour>& contours, AxisLine axis, Side side, Measure measure) {
  double total = 0;
  for (const SearchContour& contour : contours) {
    double sum = 0;
    for (const Piece& piece : contour.pieces)
      sum += piece.arc ? arcTerm(piece, axis, side, measure) : lineTerm(piece, axis, side, measure);
    total += contour.hole ? -std::fabs(sum) : std::fabs(sum);
  }
  return total;
}

void searchAxis(std::vector<SearchContour>& contours, AxisLine axis, double& modulus, double& offsetOut) {
  double step = kFirstStep, previous = 0, offset = 0, d = 0;
  int k = 0;
  do {
    ++k;
    d = sideSum(contours, axis, Side::NonPositive, Measure::Area) -
        sideSum(contours, axis, Side::NonNegative, Measure::Area);
    if (std::fabs(d) <= kBalanced) break;
    if (previous == 0) step = d > 0 ? kFirstStep : -kFirstStep;
    if (d * previous < 0) step = -step / 2;
    previous = d;
    offset += step;
    shift(contours, axis, step);
  } while (std::fabs(d) > kBalanced && k != kMaxSteps);
  if (k >= kMaxSteps) return;
  const double t1 = sideSum(contours, axis, Side::NonNegative, Measure::Moment);
  const double t0 = sideSum(contours, axis, Side::NonPositive, Measure::Moment);
  modulus = (t1 + t0) / 6000;
  offsetOut = offset;
}

}  // namespace

std::pair<PlanePoint, PlanePoint> ClipSegmentAtAxis(PlanePoint p1, PlanePoint p2, AxisLine axis, Side side) {
  if (axis == AxisLine::T0) {
    auto [q1, q2] = ClipSegmentAtAxis({p1.t, p1.s}, {p2.t, p2.s}, AxisLine::S0, side);
    return {{q1.t, q1.s}, {q2.t, q2.s}};
  }
  const bool crossing = p1.s * p2.s < 0;
  const double c = crossing && p1.t != p2.t ? (p1.t * p2.s - p2.t * p1.s) / (p2.s - p1.s) : p1.t;
  auto beyond = [side](double s) { return side == Side::NonNegative ? s < 0 : s > 0; };
  PlanePoint q1 = p1, q2 = p2;
  for (PlanePoint* q : {&q1, &q2})
    if (beyond(q->s)) {
      q->s = 0;
      if (crossing) q->t = c;
    }
  return {q1, q2};
}

void FindPlasticAxes(const SectionState& state, int first, int last, TSectionPropsRec& props) {
  if (props.Name.empty()) return;
  const Frame frame{props.Xc, props.Yc, std::cos(props.Alpha), std::sin(props.Alpha)};
  const int end = std::min(last, static_cast<int>(state.SectionFigures.size()) - 1);

  std::vector<PlanePoint> all;
  std::vector<SearchContour> contours;
  for (int r = std::max(first, 0); r <= end; ++r) {
    const TSectionFileRec& rec = state.SectionFigures[r];
    const bool holeIsMaterial = isDoubleProfile(rec);
    const std::size_t n = static_cast<std::size_t>(std::clamp<std::int32_t>(rec.OutlineCount, 0, kSectionSlots));
    const std::size_t m = holeVertices(rec).size();
    std::vector<PlanePoint> outline, hole;
    for (std::size_t k = 0; k + 1 < n; ++k) outline.push_back(frame(rec.Outline[k]));
    if (n > 0) outline.push_back(frame(rec.Outline[0]));
    for (std::size_t k = 0; k < m; ++k) hole.push_back(frame(rec.Hole[k]));
    if (m > 0) hole.push_back(frame(rec.Hole[0]));
    all.insert(all.end(), outline.begin(), outline.end());
    all.insert(all.end(), hole.begin(), hole.end());

    if (!rec.exact.outline.empty()) contours.push_back(exactContour(rec.exact.outline, frame, false));
    else if (!outline.empty()) contours.push_back(chordContour(outline, false));
    if (!rec.exact.hole.empty()) contours.push_back(exactContour(rec.exact.hole, frame, !holeIsMaterial));
    else if (!hole.empty()) contours.push_back(chordContour(hole, !holeIsMaterial));
  }
  if (all.empty()) return;

  double sMax = -1e20, sMin = 1e20, tMax = -1e20, tMin = 1e20;
  for (const PlanePoint& p : all) {
    sMax = std::max(sMax, p.s);
    sMin = std::min(sMin, p.s);
    tMax = std::max(tMax, p.t);
    tMin = std::min(tMin, p.t);
  }
  // An extreme fibre on the axis itself would divide by zero.
  if (sMax == 0) sMax = 1;
  if (tMax == 0) tMax = 1;
  if (sMin == 0) sMin = -1;
  if (tMin == 0) tMin = -1;
  props.Wcx = props.J1 / (std::fabs(tMax) / 10);
  props.Wtx = props.J1 / (std::fabs(tMin) / 10);
  props.Wcy = props.J2 / (std::fabs(sMax) / 10);
  props.Wty = props.J2 / (std::fabs(sMin) / 10);

  searchAxis(contours, AxisLine::S0, props.Wply, props.PlasticU);
  searchAxis(contours, AxisLine::T0, props.Wplx, props.PlasticV);
}

}  // namespace tarvo::deded
