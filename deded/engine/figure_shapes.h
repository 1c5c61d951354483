#pragma once
// The standard shapes of the arbitrary page as plain polygons: each builder
// writes one figure record (Page 6, its kind in Family, its dimensions as
// texts in Params 1 and 2) with either an outline (slots counter-clockwise,
// the last slot repeating the first) or a hole (vertices clockwise), and
// the torsion values each kind of shape gets once it is integrated.
// Lengths in mm, angles in degrees.

#include "deded/engine/section_state.h"

namespace tarvo::deded {

// What a figure of the arbitrary page is: material or a hole in it.
enum class FigureSide { Outer, Hole };

// The shape kinds stored in `Family`.
enum class FigureShape : std::int32_t {
  Polygon = -1,
  Hexagon = 0,
  Rectangle = 1,
  Triangle = 2,
  Circle = 3,
  HalfCircle = 4,
  Sector = 5,
  Segment = 6,
};

// Each builder clears `rec` first.
void BuildHexagonFigure(TSectionFileRec& rec, double side, FigureSide figureSide);
void BuildRectangleFigure(TSectionFileRec& rec, double width, double height, FigureSide figureSide);
// `kind` 0 equilateral, 1 isosceles, 2 any; the apex stands at the height
// above the base, seen from the first base corner at `angleDeg`.
void BuildTriangleFigure(TSectionFileRec& rec, double base, double height, double angleDeg, int kind,
                         FigureSide figureSide);
void BuildCircleFigure(TSectionFileRec& rec, double radius, FigureSide figureSide);
void BuildHalfCircleFigure(TSectionFileRec& rec, double radius, FigureSide figureSide);
// Sector and segment are symmetric about the y axis; the sector's centre
// and the circle's centre of the segment are the origin.
void BuildSectorFigure(TSectionFileRec& rec, double radius, double angleDeg, FigureSide figureSide);
void BuildSegmentFigure(TSectionFileRec& rec, double radius, double angleDeg, FigureSide figureSide);

// The arc of a sector or segment is cut into this many chords.
int arcChordCount(double angleDeg);

// Saint-Venant factor c of a circular sector's Jt = c·r⁴, interpolated in
// a table of central angles 0..360.
double sectorTorsionFactor(double angleDeg);

// The torsion values of an integrated figure of the arbitrary page, from
// its kind and the dimensions in its Params 1 and 2: `Jt` (cm⁴) and `Wt`
// (cm³) into `props`, or the flags "no torsion values" where the shape has
// none. A hole gets the positive values of its shape; the sum subtracts it.
void setShapeTorsion(const TSectionFileRec& rec, TSectionPropsRec& props, SectionResultFlags& flags);

}  // namespace tarvo::deded
