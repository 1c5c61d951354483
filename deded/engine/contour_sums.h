#pragma once
// Line integrals of closed contours by Green's theorem: polygons of chords,
// and exact paths of lines and circular arcs. The sums are kept in the
// scaled form of the polygon rule (twice the area, six times the first
// moments, twelve times the second moments, 24 times the product), so a
// contour's chords and its exact path add up alike. All in mm.

#include <span>
#include <vector>

#include "jobfiles/section_records.h"

namespace tarvo::deded {

struct ContourSums {
  double a = 0;    // 2 A
  double sx = 0;   // 6 ∫y dA
  double sy = 0;   // 6 ∫x dA
  double ixx = 0;  // 12 ∫y² dA
  double iyy = 0;  // 12 ∫x² dA
  double ixy = 0;  // 24 ∫xy dA
  void add(const ContourSums& other);
  void negate();
};

// The polygon of the vertices, closed from the last back to the first.
ContourSums polygonSums(std::span<const SectionPoint> vertices);
// The path's lines and arcs, closed back to its start.
ContourSums exactPathSums(const ExactPath& path);

// Area (mm²), first moments (mm³) and second moments (mm⁴) about the origin
// of a contour's sums, counter-clockwise positive.
struct AreaMoments {
  double area = 0;
  double sx = 0;   // ∫y dA
  double sy = 0;   // ∫x dA
  double ixx = 0;  // ∫y² dA
  double iyy = 0;  // ∫x² dA
  double ixy = 0;  // ∫xy dA
};
AreaMoments areaMoments(const ContourSums& sums);

// An exact path's piece with both ends known.
struct ResolvedPiece {
  ExactPiece::Kind kind = ExactPiece::Kind::Line;
  SectionPoint from, to;
  SectionPoint centre;  // arcs
  double radius = 0;    // arcs
  double theta0 = 0;    // arcs: angle of `from` about the centre
  double sweep = 0;     // arcs
};

// The pieces one after the other, with the closing line back to the start
// when the last piece ends elsewhere.
std::vector<ResolvedPiece> resolvePath(const ExactPath& path);

// ∫ f(θ) g(θ) h(θ)... over an arc of a circle is a trigonometric polynomial;
// these give the four integrals of the plastic search over θ in [a, b] for
// the circle u = cu + r cos θ, v = cv + r sin θ: ∫ v du, ∫ u dv, ∫ u² dv,
// ∫ v² du.
struct ArcIntegrals {
  double vDu = 0, uDv = 0, uuDv = 0, vvDu = 0;
};
ArcIntegrals arcIntegrals(double cu, double cv, double r, double a, double b);

}  // namespace tarvo::deded
