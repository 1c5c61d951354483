#include "deded/engine/profile_contours.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "deded/engine/contour_sums.h"

namespace tarvo::deded {

namespace {

SectionPoint unit(SectionPoint from, SectionPoint to) {
  const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  return {dx / length, dy / length};
}

}  // namespace

ExactPath roundedPolygon(std::span<const RoundedCorner> corners) {
  using Kind = ExactPiece::Kind;
  ExactPath path;
  const std::size_t n = corners.size();
  for (std::size_t k = 0; k < n; ++k) {
    const RoundedCorner& c = corners[k];
    if (c.radius <= 0) {
      if (k == 0)
        path.start = c.at;
      else
        path.pieces.push_back({Kind::Line, c.at});
      continue;
    }
    const SectionPoint in = unit(corners[(k + n - 1) % n].at, c.at);
    const SectionPoint out = unit(c.at, corners[(k + 1) % n].at);
    const double turn = std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y);
    const double tangent = c.radius * std::tan(std::fabs(turn) / 2);
    const SectionPoint first{c.at.x - in.x * tangent, c.at.y - in.y * tangent};
    const double side = turn > 0 ? 1 : -1;  // the centre lies inside the turn
    const SectionPoint centre{first.x - side * in.y * c.radius, first.y + side * in.x * c.radius};
    if (k == 0)
      path.start = first;
    else
      path.pieces.push_back({Kind::Line, first});
    path.pieces.push_back({Kind::Arc, centre, turn});
  }
  return path;
}

ExactPath movedPath(const ExactPath& path, double sign, SectionPoint by) {
  const auto move = [&](SectionPoint q) { return SectionPoint{sign * q.x + by.x, sign * q.y + by.y}; };
  ExactPath out{move(path.start), {}};
  for (ExactPiece piece : path.pieces) {
    piece.point = move(piece.point);
    out.pieces.push_back(piece);
  }
  return out;
}

std::vector<SectionPoint> chordPolygon(const ExactPath& path, int arcChords) {
  std::vector<SectionPoint> v{path.start};
  const int n = std::max(arcChords, 1);
  for (const ResolvedPiece& piece : resolvePath(path)) {
    if (piece.kind == ExactPiece::Kind::Line) {
      v.push_back(piece.to);
      continue;
    }
    for (int k = 1; k < n; ++k) {
      const double theta = piece.theta0 + piece.sweep * k / n;
      v.push_back({piece.centre.x + piece.radius * std::cos(theta), piece.centre.y + piece.radius * std::sin(theta)});
    }
    v.push_back(piece.to);
  }
  // The closing line back to the start, or a last piece ending there.
  const auto atStart = [&](SectionPoint p) { return std::hypot(p.x - path.start.x, p.y - path.start.y) < 1e-9; };
  while (v.size() > 1 && atStart(v.back())) v.pop_back();
  return v;
}

int nearestVertex(std::span<const SectionPoint> vertices, SectionPoint p) {
  std::size_t best = 0;
  for (std::size_t k = 1; k < vertices.size(); ++k)
    if (std::hypot(vertices[k].x - p.x, vertices[k].y - p.y) < std::hypot(vertices[best].x - p.x, vertices[best].y - p.y))
      best = k;
  return static_cast<int>(best) + 1;
}

ExactPath iBeamContour(const IBeamDimensions& d) {
  // The lower flange's inner face, y at x from the web axis.
  const auto face = [&](double x) { return -d.h / 2 + d.tf + d.slope * (d.b / 4 - x); };
  const double toe = face(d.b / 2), root = face(d.tw / 2);
  const double x = d.b / 2, w = d.tw / 2, y = d.h / 2;
  const std::vector<RoundedCorner> corners{{{x, -y}, 0},       {{x, toe}, d.r1},  {{w, root}, d.r},  {{w, -root}, d.r},
                                           {{x, -toe}, d.r1},  {{x, y}, 0},       {{-x, y}, 0},      {{-x, -toe}, d.r1},
                                           {{-w, -root}, d.r}, {{-w, root}, d.r}, {{-x, toe}, d.r1}, {{-x, -y}, 0}};
  return roundedPolygon(corners);
}

ExactPath halfIBeamContour(const IBeamDimensions& d) {
  const auto face = [&](double x) { return d.tf + d.slope * (d.b / 4 - x); };
  const double toe = face(d.b / 2), root = face(d.tw / 2);
  const double x = d.b / 2, w = d.tw / 2, y = d.h / 2, q = d.b / 4;
  const std::vector<RoundedCorner> corners{{{x, 0}, 0},     {{x, toe}, d.r1},  {{q, d.tf}, 0},    {{w, root}, d.r},
                                           {{w, y}, 0},     {{-w, y}, 0},      {{-w, root}, d.r}, {{-q, d.tf}, 0},
                                           {{-x, toe}, d.r1}, {{-x, 0}, 0}};
  return roundedPolygon(corners);
}

ExactPath channelContour(const IBeamDimensions& d) {
  const auto face = [&](double x) { return -d.h / 2 + d.tf + d.slope * (d.b / 2 - x); };
  const double toe = face(d.b), root = face(d.tw), y = d.h / 2;
  const std::vector<RoundedCorner> corners{{{0, -y}, 0},        {{d.b, -y}, 0},       {{d.b, toe}, d.r1},
                                           {{d.tw, root}, d.r}, {{d.tw, -root}, d.r}, {{d.b, -toe}, d.r1},
                                           {{d.b, y}, 0},       {{0, y}, 0}};
  return roundedPolygon(corners);
}

ExactPath angleContour(const AngleDimensions& d) {
  const std::vector<RoundedCorner> corners{{{0, 0}, 0},       {{d.b, 0}, 0},      {{d.b, d.t}, d.r1},
                                           {{d.t, d.t}, d.r}, {{d.t, d.a}, d.r1}, {{0, d.a}, 0}};
  return roundedPolygon(corners);
}

ExactPath teeContour(const TeeDimensions& d) {
  // The web's thickness is measured at half the tee's height, not half the
  // web's length: the tables' areas are of that web.
  const double s = kTeeFaceSlope, mid = d.h / 2;
  // The flange's inner face y = f0 - s x and the web's face x = w0 - s y
  // (right side) meet at the root.
  const double f0 = d.tf + s * d.b / 4, w0 = d.tw / 2 + s * mid;
  const double rootY = (f0 - s * w0) / (1 - s * s), rootX = w0 - s * rootY;
  const double x = d.b / 2, toe = f0 - s * x, tip = w0 - s * d.h, q = d.b / 4, w = d.tw / 2;
  const std::vector<RoundedCorner> corners{
      {{x, 0}, 0},        {{x, toe}, d.r1},        {{q, d.tf}, 0},          {{rootX, rootY}, d.r},
      {{w, mid}, 0},      {{tip, d.h}, d.r2},      {{-tip, d.h}, d.r2},     {{-w, mid}, 0},
      {{-rootX, rootY}, d.r}, {{-q, d.tf}, 0},     {{-x, toe}, d.r1},       {{-x, 0}, 0}};
  return roundedPolygon(corners);
}

ExactPath zeeContour(const IBeamDimensions& d) {
  const double w = d.tw / 2, x = d.b - w, y = d.h / 2, face = y - d.tf;
  const std::vector<RoundedCorner> corners{{{-w, -y}, 0},   {{x, -y}, 0},      {{x, -face}, d.r1}, {{w, -face}, d.r},
                                           {{w, y}, 0},     {{-x, y}, 0},      {{-x, face}, d.r1}, {{-w, face}, d.r}};
  return roundedPolygon(corners);
}

ExactPath coldChannelContour(double h, double b, double t, double r) {
  const double y = h / 2, o = r + t;
  const std::vector<RoundedCorner> corners{{{0, -y}, o},     {{b, -y}, 0},    {{b, -y + t}, 0}, {{t, -y + t}, r},
                                           {{t, y - t}, r},  {{b, y - t}, 0}, {{b, y}, 0},      {{0, y}, o}};
  return roundedPolygon(corners);
}

ExactPath coldAngleContour(double a, double b, double t, double r) {
  const std::vector<RoundedCorner> corners{{{0, 0}, r + t}, {{b, 0}, 0}, {{b, t}, 0},
                                           {{t, t}, r},     {{t, a}, 0}, {{0, a}, 0}};
  return roundedPolygon(corners);
}

ExactContour coldTubeContour(double h, double b, double t, double r) {
  const auto rectangle = [](double width, double height, double radius) {
    const double x = width / 2, y = height / 2;
    const std::vector<RoundedCorner> corners{{{-x, -y}, radius}, {{x, -y}, radius}, {{x, y}, radius}, {{-x, y}, radius}};
    return roundedPolygon(corners);
  };
  return {rectangle(b, h, r + t), rectangle(b - 2 * t, h - 2 * t, r)};
}

ExactPath coldLippedAngleContour(double a, double c, double t, double r) {
  const double o = r + t;
  const std::vector<RoundedCorner> corners{{{0, 0}, o},         {{a, 0}, o},     {{a, c}, 0},         {{a - t, c}, 0},
                                           {{a - t, t}, r},     {{t, t}, r},     {{t, a - t}, r},     {{c, a - t}, 0},
                                           {{c, a}, 0},         {{0, a}, o}};
  return roundedPolygon(corners);
}

ExactPath coldZeeContour(double h, double b, double b2, double c, double t, double r) {
  const double o = r + t, w = t / 2, y = h / 2;
  // The lower half, and the upper half turned through the origin with its
  // flange cut to b2.
  const std::vector<RoundedCorner> corners{
      {{-w, -y}, o},         {{b - w, -y}, o},     {{b - w, -y + c}, 0},     {{b - w - t, -y + c}, 0},
      {{b - w - t, -y + t}, r}, {{w, -y + t}, r},  {{w, y}, o},              {{w - b2, y}, o},
      {{w - b2, y - c}, 0},  {{w - b2 + t, y - c}, 0}, {{w - b2 + t, y - t}, r}, {{-w, y - t}, r}};
  return roundedPolygon(corners);
}

ExactPath coldHatContour(double h, double b, double c, double t, double r) {
  const double o = r + t, w = b / 2, brim = w - t + c;
  const std::vector<RoundedCorner> corners{{{w - t, h - t}, r}, {{w - t, 0}, o},   {{brim, 0}, 0},
                                           {{brim, t}, 0},      {{w, t}, r},       {{w, h}, o},
                                           {{-w, h}, o},        {{-w, t}, r},      {{-brim, t}, 0},
                                           {{-brim, 0}, 0},     {{-w + t, 0}, o},  {{-w + t, h - t}, r}};
  return roundedPolygon(corners);
}

}  // namespace tarvo::deded
