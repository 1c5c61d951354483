#include "deded/engine/contour_sums.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace tarvo::deded {

namespace {

// A trigonometric polynomial Σ c[k] cos kθ + s[k] sin kθ. The integrands
// over an arc are products of at most five such factors of order 1, so
// order 5 holds every product exactly and its integral is closed.
struct TrigPoly {
  static constexpr int kOrder = 5;
  std::array<double, kOrder + 1> c{}, s{};  // s[0] unused

  static TrigPoly cosine(double constant, double amplitude) {
    TrigPoly p;
    p.c[0] = constant;
    p.c[1] = amplitude;
    return p;
  }
  static TrigPoly sine(double constant, double amplitude) {
    TrigPoly p;
    p.c[0] = constant;
    p.s[1] = amplitude;
    return p;
  }
};

TrigPoly operator*(const TrigPoly& p, const TrigPoly& q) {
  TrigPoly r;
  auto addCos = [&r](int k, double v) { r.c[std::abs(k)] += v; };
  auto addSin = [&r](int k, double v) {  // sin(-kθ) = -sin kθ
    if (k > 0) r.s[k] += v;
    else if (k < 0) r.s[-k] -= v;
  };
  for (int i = 0; i <= TrigPoly::kOrder; ++i)
    for (int j = 0; j <= TrigPoly::kOrder; ++j) {
      const double cc = p.c[i] * q.c[j], ss = p.s[i] * q.s[j], sc = p.s[i] * q.c[j], cs = p.c[i] * q.s[j];
      if (cc == 0 && ss == 0 && sc == 0 && cs == 0) continue;
      assert(i + j <= TrigPoly::kOrder);
      addCos(i - j, (cc + ss) / 2);
      addCos(i + j, (cc - ss) / 2);
      addSin(i + j, (sc + cs) / 2);
      addSin(i - j, (sc - cs) / 2);
    }
  return r;
}

double integrate(const TrigPoly& p, double a, double b) {
  double sum = p.c[0] * (b - a);
  for (int k = 1; k <= TrigPoly::kOrder; ++k)
    sum += (p.c[k] * (std::sin(k * b) - std::sin(k * a)) - p.s[k] * (std::cos(k * b) - std::cos(k * a))) / k;
  return sum;
}

ContourSums edgeSums(const SectionPoint& p1, const SectionPoint& p2) {
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  const double dx = x2 - x1, dy = y2 - y1;
  ContourSums e;
  e.a = -dx * (y1 + y2);
  e.sx = -dx * (y1 * y1 + y1 * y2 + y2 * y2);
  e.sy = dy * (x1 * x1 + x1 * x2 + x2 * x2);
  e.ixx = -dx * (y1 * y1 * y1 + y1 * y1 * y2 + y1 * y2 * y2 + y2 * y2 * y2);
  e.iyy = dy * (x1 * x1 * x1 + x1 * x1 * x2 + x1 * x2 * x2 + x2 * x2 * x2);
  e.ixy = -dx * (x1 * (3 * y1 * y1 + 2 * y1 * y2 + y2 * y2) + x2 * (y1 * y1 + 2 * y1 * y2 + 3 * y2 * y2));
  return e;
}

// The same forms as edgeSums (−2∫y dx, −3∫y² dx, 3∫x² dy, −4∫y³ dx,
// 4∫x³ dy, −12∫xy² dx), so lines and arcs of one path sum consistently.
ContourSums arcSums(const ResolvedPiece& arc) {
  const TrigPoly x = TrigPoly::cosine(arc.centre.x, arc.radius);
  const TrigPoly y = TrigPoly::sine(arc.centre.y, arc.radius);
  const TrigPoly dx = TrigPoly::sine(0, -arc.radius);
  const TrigPoly dy = TrigPoly::cosine(0, arc.radius);
  const double a = arc.theta0, b = arc.theta0 + arc.sweep;
  ContourSums e;
  e.a = -2 * integrate(y * dx, a, b);
  e.sx = -3 * integrate(y * y * dx, a, b);
  e.sy = 3 * integrate(x * x * dy, a, b);
  e.ixx = -4 * integrate(y * y * y * dx, a, b);
  e.iyy = 4 * integrate(x * x * x * dy, a, b);
  e.ixy = -12 * integrate(x * y * y * dx, a, b);
  return e;
}

}  // namespace

void ContourSums::add(const ContourSums& o) {
  a += o.a;
  sx += o.sx;
  sy += o.sy;
  ixx += o.ixx;
  iyy += o.iyy;
  ixy += o.ixy;
}

void ContourSums::negate() {
  a = -a;
  sx = -sx;
  sy = -sy;
  ixx = -ixx;
  iyy = -iyy;
  ixy = -ixy;
}

ContourSums polygonSums(std::span<const SectionPoint> vertices) {
  ContourSums sums;
  if (vertices.empty()) return sums;
  for (std::size_t i = 0; i < vertices.size(); ++i)
    sums.add(edgeSums(vertices[i], vertices[(i + 1) % vertices.size()]));
  return sums;
}

std::vector<ResolvedPiece> resolvePath(const ExactPath& path) {
  std::vector<ResolvedPiece> pieces;
  if (path.empty()) return pieces;
  SectionPoint at = path.start;
  for (const ExactPiece& piece : path.pieces) {
    ResolvedPiece r;
    r.kind = piece.kind;
    r.from = at;
    if (piece.kind == ExactPiece::Kind::Line) {
      r.to = piece.point;
    } else {
      r.centre = piece.point;
      r.radius = std::hypot(at.x - piece.point.x, at.y - piece.point.y);
      r.theta0 = std::atan2(at.y - piece.point.y, at.x - piece.point.x);
      r.sweep = piece.sweep;
      r.to = {r.centre.x + r.radius * std::cos(r.theta0 + r.sweep), r.centre.y + r.radius * std::sin(r.theta0 + r.sweep)};
    }
    at = r.to;
    pieces.push_back(r);
  }
  if (!(at == path.start)) pieces.push_back({ExactPiece::Kind::Line, at, path.start});
  return pieces;
}

ContourSums exactPathSums(const ExactPath& path) {
  ContourSums sums;
  for (const ResolvedPiece& piece : resolvePath(path))
    sums.add(piece.kind == ExactPiece::Kind::Line ? edgeSums(piece.from, piece.to) : arcSums(piece));
  return sums;
}

AreaMoments areaMoments(const ContourSums& s) {
  return {s.a / 2, s.sx / 6, s.sy / 6, s.ixx / 12, s.iyy / 12, s.ixy / 24};
}

ArcIntegrals arcIntegrals(double cu, double cv, double r, double a, double b) {
  const TrigPoly u = TrigPoly::cosine(cu, r);
  const TrigPoly v = TrigPoly::sine(cv, r);
  const TrigPoly du = TrigPoly::sine(0, -r);
  const TrigPoly dv = TrigPoly::cosine(0, r);
  return {integrate(v * du, a, b), integrate(u * dv, a, b), integrate(u * u * dv, a, b), integrate(v * v * du, a, b)};
}

}  // namespace tarvo::deded
