#pragma once
// Integration of figure contours into section properties: one figure's area,
// centroid and principal moments, the sum of several figures by the
// parallel-axis rule, contour perimeters, and the rigid move of a figure of
// a composite section. Coordinates in mm; areas stored in cm², moments in
// cm⁴, angles in radians.
//
// Whatever way a contour was drawn, an outline counts as material and a
// hole as a hole: their sums are turned to the positive and the negative
// sign. A double profile keeps its second outline in the hole slots; that
// contour counts as material.

#include <span>
#include <vector>

#include "deded/engine/contour_sums.h"
#include "deded/engine/engine_messages.h"
#include "deded/engine/section_state.h"

namespace tarvo::deded {

// A cold-formed double lipped channel or double zee, known by its
// definition fields.
bool isDoubleProfile(const TSectionFileRec& rec);

// The vertices the computations read: outline slots 1..OutlineCount - 1 (the
// closing slot left out), and the hole's HoleCount vertices; both clamped to
// the record's capacity.
std::span<const SectionPoint> outlineVertices(const TSectionFileRec& rec);
std::span<const SectionPoint> holeVertices(const TSectionFileRec& rec);

// Integrates the contour of record 0, fills the fields of props that are
// still exactly 0 (Xc, Yc, Alpha, A, J1, J2) and copies props into record
// 0's Props. A contour enclosing no area fails with MessageId::ZeroArea:
// record 0's Props become zero and props stays as it was.
EngineResult ComputeFigureProperties(SectionState& state, TSectionPropsRec& props);

// Whether SumComposite turns a principal axis at a right angle back to 0,
// exchanging the two principal moments.
enum class RightAngle { Keep, Swap };

// Sums the figures (records 1..FigureCount on the pages built of figures,
// record 0 otherwise) into A, J1, J2, Xc, Yc, Alpha and the perimeters of
// props. Nothing when props has no name or the total area is 0.
void SumComposite(const SectionState& state, RightAngle rightAngle, TSectionPropsRec& props);

enum class Contour { Outer, Hole };
// Perimeter of record 0's outer contour or hole, mm, each closed back to its
// first vertex. A double profile's second outline counts as outer.
double ComputeContourPerimeter(const SectionState& state, Contour contour);

struct FigureMove {
  bool flipY = false;  // mirror in the x axis through the insertion point ("Lustro X")
  bool flipX = false;  // mirror in the y axis ("Lustro Y")
  double dx = 0, dy = 0;  // shift, mm
  double angleDeg = 0;    // counter-clockwise about the insertion point
};
// Mirrors, rotates and shifts figure record `index` in place: its contours
// (the exact one too), centroid, principal angle, insertion point and
// rotation. A, J1 and J2 stay as they are.
void TransformFigure(SectionState& state, int index, const FigureMove& move);

}  // namespace tarvo::deded
