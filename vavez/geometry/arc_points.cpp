/*
 * Computes the node positions of a circular, elliptic or parabolic arc from three picks and the
 * arc settings. arcPoints sorts the picks into start, end and side, builds axes with x from start
 * to end and y towards the side, and hands them to the routine for the curve. Each routine returns
 * a chain of points or a refusal. The settings are in-out: the circle may fill in the angle and
 * the parabola may raise the bar count.
 */
#include "vavez/geometry/arc_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"

namespace tarvo {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEllipseStep = 0.001 * kPi / 180;  // parameter step of the ellipse search
constexpr double kParabolaStep = 1e-5;              // m, abscissa step of the parabola search
constexpr int kParabolaChords = 100000;             // chords summed for the half-arc length

ArcChain refused(ArcRefusal why) {
  ArcChain chain;
  chain.refusal = why;
  return chain;
}

// The abscissa and ordinate of the centre of the circle through start,
// side and end in the axes at start (x towards the end, y towards the
// side), h being the half chord.
double centreOrdinate(const Vec3& start, const Vec3& side, const Mat3& axes, double h) {
  // This is where the perpendicular bisector of start-side meets x = h. With h = 3 and the side at
  // (3, 1) it gives -3 * (3 - 1.5) + 0.5 = -4, so the radius is 5. The two tests keep tiny values
  // out of the formula, the second one out of its divisor.
  const double t = dot(side - start, axes.column(0)), v = dot(side - start, axes.column(1));
  if (std::abs(t) < 1e-20) return v / 2;
  if (std::abs(v) < 1e-20) return 0;
  return -t / v * (h - t / 2) + v / 2;
}

struct Working {
  Vec3 start, end, side;
  Mat3 axes;  // x from start towards end, y towards the side
};

ArcChain circle(ArcSettings& s, const std::array<Vec3, 3>& q, const Working& w) {
  const int way = s.ArcGivenBy;
  const Vec3 x = w.axes.column(0), y = w.axes.column(1);
  const double h = norm(w.start - w.end) / 2;
  Vec3 centre;
  double radius = 0, c = 0;
  if (way == 5) {
    centre = q[0];
    radius = norm(q[1] - centre);
  } else if (way == 4) {
    centre = q[0];
    radius = s.ArcParameter;
  } else if (way == 1) {
    c = centreOrdinate(w.start, w.side, w.axes, h);
    radius = std::sqrt(h * h + c * c);
  } else {
    // f is the rise above the chord, given directly or as a share of the chord 2h. With h = 3 and
    // f = 1 the radius is 4.5 + 0.5 = 5 and the centre lies at c = -4.
    const double f = way == 2 ? s.ArcParameter : s.ArcParameter * 2 * h;
    radius = h * h / (2 * f) + f / 2;
    c = f - radius;
    // A rise of half the chord is a semicircle, whose end angle falls on the jump of atan2 between
    // 180 and -180 degrees. Setting the angle avoids depending on rounding there.
    if (way == 3 && s.ArcParameter == 0.5 && s.ArcAngle == 0) s.ArcAngle = 180;
  }
  if (way <= 3) centre = w.start + h * x + c * y;
  ArcChain chain;
  chain.centre = centre;

  // Angles are measured from the first point of the arc. About a picked centre the working axes
  // already start there; otherwise they are rebuilt at the computed centre. In a semicircle
  // centre, start and end are in line, so the side point then fixes the plane.
  Mat3 arc = w.axes;
  if (way <= 3 && !BuildAxesFromPoints(centre, w.start, w.end, arc) &&
      !BuildAxesFromPoints(centre, w.start, w.side, arc))
    return refused(ArcRefusal::Degenerate);
  const Vec3 ax = arc.column(0), ay = arc.column(1);
  auto angleOf = [&](const Vec3& p) { return std::atan2(dot(p - centre, ay), dot(p - centre, ax)); };
  auto pointAt = [&](double theta) {
    return centre + (radius * std::cos(theta)) * ax + (radius * std::sin(theta)) * ay;
  };
  const double endAngle = angleOf(q[2]);
  double phi = s.ArcAngle != 0 ? s.ArcAngle * kPi / 180 : endAngle;
  // Here the arc runs the other way round. With h = 3 and a rise of 9 the radius is 5, so the rise
  // exceeds it, and an end angle of about 74 degrees becomes 74 - 360 = -286.
  const bool negativeSide = (way == 1 && dot(q[1] - centre, ay) < 0) || (way == 2 && s.ArcParameter > radius);
  if (negativeSide) phi = s.ArcAngle == 0 ? phi - 2 * kPi : -phi;
  // Beyond half a turn the arc doubles back over its chord, so an abscissa no longer names a
  // single point.
  if (std::abs(phi) > kPi && s.DivideAlongArc == 0) return refused(ArcRefusal::NeedsAlongArc);

  const int n = std::max(s.BarCount, 1);
  if (s.DivideAlongArc != 0) {
    for (int l = 0; l <= n; ++l) chain.points.push_back(pointAt(phi * l / n));
    return chain;
  }
  // Along the chord: the chord of three points runs from the first to the
  // third; an arc about a picked centre takes its own chord.
  const bool ownChord = way == 4 || way == 5;
  const Vec3 from = ownChord ? pointAt(0) : q[0];
  const Vec3 to = ownChord ? pointAt(phi) : q[2];
  const double thetaEnd = ownChord ? phi : endAngle;
  const Vec3 mid = 0.5 * (from + to);
  const double length = norm(from - mid) * 2;
  // A chord without length gives an empty chain and no refusal. The negated test catches NaN too.
  if (!(length > 1e-20)) return chain;
  const Vec3 u = (from - mid) / (length / 2);
  chain.points.push_back(from);
  double lo = 0;
  for (int l = 1; l < n; ++l) {
    // Abscissas run from length / 2 down to -length / 2: a chord of 8 in 4 bars gives 2, 0 and -2.
    const double target = length / 2 - length * l / n;
    auto beyond = [&](double theta) { return dot(pointAt(theta) - mid, u) - target; };
    // The abscissa falls from the previous node to the end: bisection
    // between them always ends, where a stepping search could miss a
    // tangent point.
    double a = lo, b = thetaEnd;
    for (int i = 0; i < 200 && std::abs(b - a) > 1e-15; ++i) {
      const double m = 0.5 * (a + b);
      (beyond(m) > 0 ? a : b) = m;
    }
    lo = 0.5 * (a + b);
    chain.points.push_back(pointAt(lo));
  }
  chain.points.push_back(to);
  return chain;
}

ArcChain ellipse(const ArcSettings& s, const Working& w) {
  const Vec3 x = w.axes.column(0), y = w.axes.column(1);
  // At 90 degrees the start pick is the centre and the whole distance is the half axis; above 90
  // the picks are the two ends of the axis.
  const Vec3 centre = s.ArcAngle == 90 ? w.start : 0.5 * (w.start + w.end);
  double a = norm(w.end - w.start);
  if (s.ArcAngle > 90) a /= 2;
  double b = 0;
  if (s.ArcGivenBy == 1) {
    const double u = dot(w.side - centre, x), v = dot(w.side - centre, y);
    if (u * u >= a * a) return refused(ArcRefusal::BadSidePoint);
    // Solves u²/a² + v²/b² = 1 for b: a = 5, u = 3, v = 2 gives 10 / 4 = 2.5. A side point at or
    // beyond the axis end has no solution and is refused above.
    b = a * v / std::sqrt(a * a - u * u);
  } else if (s.ArcGivenBy == 2) {
    b = s.ArcParameter;
  } else {
    b = 2 * a * s.ArcParameter;
  }
  // k is the number of bars in one quarter. The division drops the remainder, so 10 bars over 360
  // degrees become 2 per quarter, 8 in all.
  int k = s.ArcAngle == 360 ? s.BarCount / 4 : s.ArcAngle == 180 ? s.BarCount / 2 : s.BarCount;
  k = std::max(k, 1);

  // One quarter from (a, 0) to the apex (0, b), in the ellipse's own axes.
  std::vector<std::array<double, 2>> quarter{{a, 0}};
  auto at = [a, b](double theta) { return std::array<double, 2>{a * std::cos(theta), b * std::sin(theta)}; };
  double theta = 0;
  if (s.DivideAlongArc != 0) {
    // Despite its name this is the approximate length of one quarter; for a = b = r it gives πr /
    // 2.
    const double perimeter = kPi / 4 * (1.5 * (a + b) - std::sqrt(a * b));
    const double r0 = s.LengthRatio;
    double g = 1, d = perimeter / k;
    if (r0 != 1 && r0 > 0 && k > 1) {
      // Bar lengths form a geometric series that grows towards the apex. A ratio of 4 with k = 3
      // gives g = 2 and lengths of 1, 2 and 4 sevenths; a ratio of 0.25 is inverted to the same g.
      g = std::pow(r0, 1.0 / (k - 1));
      if (r0 < 1) g = 1 / g;
      d = (g - 1) * perimeter / (std::pow(g, k) - 1);
    }
    for (int i = 1; i < k; ++i) {
      // The reference holds only until the push_back below. theta carries on from node to node,
      // and its limit of a quarter turn ends the search.
      const auto& last = quarter.back();
      std::array<double, 2> p = last;
      while (theta < kPi / 2 && std::hypot(p[0] - last[0], p[1] - last[1]) < d) p = at(theta += kEllipseStep);
      quarter.push_back(p);
      d *= g;
    }
  } else {
    for (int i = 1; i < k; ++i) {
      std::array<double, 2> p = at(theta);
      while (theta < kPi / 2 && p[0] > a - i * a / k) p = at(theta += kEllipseStep);
      quarter.push_back(p);
    }
  }
  // The apex is added exactly, so the last bar takes up whatever the stepping left over.
  quarter.push_back({0, b});

  ArcChain chain;
  chain.centre = centre;
  // Mirrors the quarter by sign. The chain starts at the end pick, not the start, and neighbouring
  // quarters both contain their shared point, so it appears twice in a row.
  auto put = [&](double sx, double sy, bool up) {
    for (int i = 0; i <= k; ++i) {
      const auto& q = quarter[static_cast<std::size_t>(up ? i : k - i)];
      chain.points.push_back(centre + (sx * q[0]) * x + (sy * q[1]) * y);
    }
  };
  put(1, 1, true);
  if (s.ArcAngle >= 180) put(-1, 1, false);
  if (s.ArcAngle >= 360) {
    put(-1, -1, true);
    put(1, -1, false);
  }
  return chain;
}

ArcChain parabola(ArcSettings& s, const Working& w) {
  const Vec3 x = w.axes.column(0), y = w.axes.column(1);
  const Vec3 mid = 0.5 * (w.start + w.end);
  const double chord = norm(w.end - w.start), half = chord / 2;
  const double t = dot(w.side - mid, x), v = dot(w.side - mid, y);
  // The parabola is zero at both ends, so a middle node level with an end would make the divisor
  // of alpha zero.
  if (std::abs(t * t - half * half) <= 1e-12 * half * half) return refused(ArcRefusal::BadMiddleNode);
  // An even count puts a node on the apex; the raised count stays in the caller's settings.
  if (s.BarCount % 2 != 0) ++s.BarCount;
  const int n = std::max(s.BarCount, 2), m = n / 2;
  double alpha = 0, beta = 0;
  if (s.ArcGivenBy == 1) {
    // With half = 4 and the side at t = 2, v = 3, alpha is 3 / (4 - 16) = -0.25 and beta is 4.
    alpha = v / (t * t - half * half);
    beta = -half * half * alpha;
  } else {
    beta = s.ArcGivenBy == 2 ? s.ArcParameter : chord * s.ArcParameter;
    alpha = -(2 / chord) * (2 / chord) * beta;
  }
  auto height = [alpha, beta](double u) { return alpha * u * u + beta; };
  auto distance = [&](double u1, double u2) { return std::hypot(u2 - u1, height(u2) - height(u1)); };

  std::vector<double> u(static_cast<std::size_t>(n + 1));
  u[0] = half;
  if (s.DivideAlongArc != 0) {
    double halfArc = 0;
    for (int i = 0; i < kParabolaChords; ++i)
      halfArc += distance(half - chord * i / (2.0 * kParabolaChords), half - chord * (i + 1) / (2.0 * kParabolaChords));
    const double d = halfArc / m;
    for (int j = 1; j < m; ++j) {
      const double previous = u[static_cast<std::size_t>(j - 1)];
      double next = previous;
      // Each trial is counted from the previous node, so rounding does not pile up, and the search
      // ends once it passes the apex.
      for (int step = 1; next > 0 && distance(previous, next) < d; ++step) next = previous - step * kParabolaStep;
      u[static_cast<std::size_t>(j)] = next;
    }
  } else {
    for (int j = 1; j < m; ++j) u[static_cast<std::size_t>(j)] = half - chord * j / n;
  }
  u[static_cast<std::size_t>(m)] = 0;
  // The second half mirrors the first, so for n = 4 u[3] = -u[1] and u[4] = -u[0]. The chain runs
  // from the end pick to the start.
  for (int j = 1; j <= m; ++j) u[static_cast<std::size_t>(m + j)] = -u[static_cast<std::size_t>(m - j)];

  ArcChain chain;
  chain.centre = mid;
  for (double ui : u) chain.points.push_back(mid + ui * x + (ui == 0 ? beta : height(ui)) * y);
  return chain;
}

}  // namespace

ArcChain arcPoints(ArcSettings& s, const std::array<Vec3, 3>& q) {
  const bool centreFirst = s.ArcGivenBy == 4 || s.ArcGivenBy == 5;
  // With a picked centre the third pick serves as the side; otherwise the second one does.
  Working w{q[0], centreFirst ? q[1] : q[2], centreFirst ? q[2] : q[1], {}};
  if (!BuildAxesFromPoints(w.start, w.end, w.side, w.axes)) return refused(ArcRefusal::Collinear);
  if (s.ArcKind == 2) return ellipse(s, w);
  if (s.ArcKind == 3) return parabola(s, w);
  return circle(s, q, w);
}

std::optional<Vec3> circleCentreThrough(const std::array<Vec3, 3>& q) {
  Mat3 axes;
  // The middle element is the side point and the last is the end, the order in which the picks
  // arrive.
  if (!BuildAxesFromPoints(q[0], q[2], q[1], axes)) return std::nullopt;
  const double h = norm(q[0] - q[2]) / 2;
  return q[0] + h * axes.column(0) + centreOrdinate(q[0], q[1], axes, h) * axes.column(1);
}

}  // namespace tarvo
