#pragma once
// The exact contours of the rolled catalogue families, built from their
// published dimensions: straight faces, circular root and toe radii, and the
// sloped inner flange faces of the sloped series at their standard slopes.
// Each contour is counter-clockwise in its generator's frame, all in mm.
// The catalogue builder integrates them for the tabulated values, and the
// generators attach the same contours to their figures.

#include <cmath>
#include <span>
#include <vector>

#include "jobfiles/section_records.h"

namespace tarvo::deded {

// A corner of a polygon rounded by a circular arc tangent to both of its
// sides (radius 0: a sharp corner).
struct RoundedCorner {
  SectionPoint at;
  double radius = 0;
};
// The counter-clockwise polygon of the corners, each rounded by its radius;
// convex corners turn left, re-entrant ones (root fillets) right.
ExactPath roundedPolygon(std::span<const RoundedCorner> corners);

// The vertices of a path's chord polygon, counter-clockwise from its
// start: every line's end, and each arc cut into `arcChords` equal chords
// (its points on the circle), so that the polygon carries the fillets and
// the roundings the exact path has. The closing line back to the start
// adds no vertex.
std::vector<SectionPoint> chordPolygon(const ExactPath& path, int arcChords);

// A path moved: each point p to sign p + by (sign -1 turns it through the
// origin first, which keeps its sense).
ExactPath movedPath(const ExactPath& path, double sign, SectionPoint by);

// Vertices closer in height than this (mm) stand on one level: the ends of
// an arc computed by its angle miss a face by rounding.
inline constexpr double kSameLevel = 1e-6;

// Orders for extremeVertex: the highest vertex, and of those on its level
// the leftmost or the rightmost.
inline bool higherThenFurtherLeft(SectionPoint a, SectionPoint o) {
  return a.y > o.y + kSameLevel || (a.y > o.y - kSameLevel && a.x < o.x);
}
inline bool higherThenFurtherRight(SectionPoint a, SectionPoint o) {
  return a.y > o.y + kSameLevel || (a.y > o.y - kSameLevel && a.x > o.x);
}

// 1-based index of the first vertex that `better` prefers to every other
// (better(a, b): a is preferred to b).
int extremeVertex(std::span<const SectionPoint> vertices, auto better) {
  std::size_t best = 0;
  for (std::size_t k = 1; k < vertices.size(); ++k)
    if (better(vertices[k], vertices[best])) best = k;
  return static_cast<int>(best) + 1;
}

// 1-based index of the vertex nearest to p.
int nearestVertex(std::span<const SectionPoint> vertices, SectionPoint p);

// Slopes of the inner flange faces (rise over run) of the sloped series.
inline constexpr double kIBeamFlangeSlope = 0.14;
inline constexpr double kChannelFlangeSlope = 0.08;
// The GOST channels may be rolled at 4 to 10 %, the GOST I-beams at 6 to
// 12 %; the tabulated areas of both fit the upper end.
inline constexpr double kGostChannelFlangeSlope = 0.10;
inline constexpr double kGostIBeamFlangeSlope = 0.12;

struct IBeamDimensions {
  double h = 0, b = 0, tw = 0, tf = 0;
  double r = 0;      // root radius
  double r1 = 0;     // toe radius (sloped flanges only)
  double slope = 0;  // 0 for parallel flanges
};
// Centred on the origin, flanges along x. A sloped flange has the thickness
// tf at a quarter of its width from its tip.
ExactPath iBeamContour(const IBeamDimensions& d);
// The lower half of that I-beam cut at mid-height, standing on its flange's
// outer face: the flange on 0 <= y <= tf, the web up to y = h/2. Its
// flange faces have a vertex each where tf is measured, at a quarter of
// the width from the tips.
ExactPath halfIBeamContour(const IBeamDimensions& d);

// Back of the web on x = 0, flanges towards +x, mid-height on y = 0. A
// sloped flange has the thickness tf at half the width b from the web's
// back, where the rolling standards measure it.
ExactPath channelContour(const IBeamDimensions& d);

struct AngleDimensions {
  double a = 0;   // leg along y
  double b = 0;   // leg along x
  double t = 0;
  double r = 0;   // root radius
  double r1 = 0;  // toe radius
};
// Heel at the origin, leg b along +x, leg a along +y.
ExactPath angleContour(const AngleDimensions& d);

// Slope of the flange and web faces of rolled tees (each face).
inline constexpr double kTeeFaceSlope = 0.02;

struct TeeDimensions {
  double h = 0, b = 0, tw = 0, tf = 0;
  double r = 0;   // root radius
  double r1 = 0;  // flange toe radius
  double r2 = 0;  // web tip radius
};
// The flange's outer face on y = 0, the web up to y = h. The flange has the
// thickness tf at a quarter of its width from its tip, the web the
// thickness tw at half the height h; both taper at kTeeFaceSlope, and each
// face has a vertex where its thickness is measured.
ExactPath teeContour(const TeeDimensions& d);

// The web centred on the origin, the lower flange towards +x, the upper one
// towards -x; parallel flanges, sharp outer corners.
ExactPath zeeContour(const IBeamDimensions& d);

// Cold-formed profiles: each bend a quarter circle of the inner radius r
// and the outer radius r + t about one centre, every other corner sharp.
// The channel in the rolled channel's frame, the flanges b wide from the
// web's back; the angle from the heel as the rolled angle.
ExactPath coldChannelContour(double h, double b, double t, double r);
ExactPath coldAngleContour(double a, double b, double t, double r);
// The rectangular tube centred on the origin, b along x and h along y; the
// hole counter-clockwise as well.
ExactContour coldTubeContour(double h, double b, double t, double r);
// The lipped equal angle from the heel: legs a along x and y, each ending
// in a lip that reaches c from its leg's outer face; three bends.
ExactPath coldLippedAngleContour(double a, double c, double t, double r);
// The lipped zee with the web's mid-plane on x = 0 and mid-height on
// y = 0: the lower flange b wide towards +x, the upper one b2 wide towards
// -x (both measured over the web), lips reaching c from the flanges' outer
// faces; four bends.
ExactPath coldZeeContour(double h, double b, double b2, double c, double t, double r);
// The hat on its brims (their underside on y = 0), the crown's outer face
// on y = h, the webs' outer faces on x = +-b/2, the brims reaching
// b/2 - t + c to each side; four bends.
ExactPath coldHatContour(double h, double b, double c, double t, double r);

}  // namespace tarvo::deded
