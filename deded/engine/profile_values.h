#pragma once
// The catalogue record of one profile computed from its published
// dimensions: area, centroid, principal moments and angle from the exact
// contour, and the torsion and warping constants by the closed formulas of
// the producers' tables. Every value in the unit and frame its generator
// reads (areas cm², moments cm⁴, Jw cm⁶, lengths mm).

#include <optional>
#include <span>
#include <string>

#include "deded/engine/profile_contours.h"
#include "deded/engine/profile_record.h"

namespace tarvo::deded {

// The families whose dimensions a catalogue table can give.
enum class ProfileShape {
  ParallelIBeam,  // h b tw tf r
  SlopedIBeam,    // h b tw tf r r1 (flange slope 14 %)
  SlopedChannel,  // h b tw tf r r1 (flange slope 8 %)
  GostChannel,    // h b tw tf r r1 (flange slope 10 %, tf half-way along the flange's inner face)
  GostIBeam,      // h b tw tf r r1 (flange slope 12 %, tf at (b - tw)/4 from the flange's tip)
  Angle,          // a b t r r1
  Tee,            // h b tw tf r r1 r2 (faces at 2 %, r2 the web tip's radius)
  ParallelChannel,  // h b tw tf r (parallel flange faces, sharp toes)
  ColdChannel,      // h b t r (r the inner bend radius, the outer one r + t)
  ColdAngle,        // a b t r (a along y, b along x; one bend)
  ColdTube,         // h b t r (r the inner corner radius, the outer one r + t)
  Zee,              // h b tw tf r r1 (parallel flanges, b over the web)
  WeldedGirder,     // hw b tf (the web's height between the flanges; flanges b x tf)
  ColdLippedAngle,  // a c t r (legs a, lips reaching c)
  ColdZee,          // h b b2 c t r (lower flange b, upper b2, lips c)
  ColdZeePair,      // h b b2 c t r (two zees of those dimensions nested)
  ColdHat,          // h b c t r (crown b over the webs, brims reaching c)
};

// How many dimensions a row of the family's table holds.
int dimensionCount(ProfileShape shape);

// The cold-formed families, whose generators work out their torsion and
// warping values themselves.
bool coldFormedShape(ProfileShape shape);

// The family's exact contour of the dimensions (in the order above); the
// tube's hole in `hole`. The welded girder's is its two flanges joined by a
// web of no thickness; the nested zees' is the first of the two.
ExactPath profileContour(ProfileShape shape, std::span<const double> dims);
ExactContour profileExactContour(ProfileShape shape, std::span<const double> dims);

// The contour dimensions of an I or channel family (not angles or tees):
// the slope of its flanges and the thickness where the contour measures it.
IBeamDimensions iBeamDimensions(ProfileShape shape, std::span<const double> dims);

// The record of a profile; `dims` as dimensionCount says.
TProfileRec profileRecord(ProfileShape shape, const std::string& typeCode, const std::string& designation,
                          std::span<const double> dims);

// The castellated beam of the normal cut made from a rolled I section: the
// web cut along a zigzag between a quarter and three quarters of the height
// (flat parts h/4 long, inclined ones at 60°), the halves shifted by half a
// tooth and welded web tip to web tip. The beam is 1.5 h high; its
// hexagonal openings are h high, so the tees above and below them are h/4
// deep. Values of the section through an opening.
struct CastellatedValues {
  double height = 0;  // mm
  double j1 = 0;      // cm⁴, about the strong axis
  double area = 0;    // cm²
};
// Nothing when the tees would not clear the root fillets (h/4 too shallow
// for the flange and its radius) or the family is not an I section.
std::optional<CastellatedValues> normalCastellation(ProfileShape shape, std::span<const double> dims);

// Section properties of an exact contour (mm in, catalogue units out).
struct ContourProperties {
  double area = 0;       // cm²
  double xc = 0, yc = 0;  // mm
  double ix = 0, iy = 0, ixy = 0;  // about the centroid, cm⁴
  double j1 = 0, j2 = 0;           // principal, cm⁴, j1 the larger
  double alpha = 0;                // rad, the axis of j1
};
ContourProperties contourProperties(const ExactPath& path);
// The outline less its hole (both counter-clockwise).
ContourProperties contourProperties(const ExactContour& contour);
// The properties of the family's contour of the dimensions, hole included.
ContourProperties profileProperties(ProfileShape shape, std::span<const double> dims);

// Saint-Venant torsion constant of a rolled I or H section, mm⁴: the
// flanges and web as rectangles and the two web-flange junctions.
double rolledIBeamTorsion(double h, double b, double tw, double tf, double r);

// Warping constant of a rolled channel, mm⁶: the thin-walled channel whose
// flanges keep their slope and run from the web's face to their tips.
double channelWarping(const IBeamDimensions& d);

}  // namespace tarvo::deded
