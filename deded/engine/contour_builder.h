#pragma once
// Small pieces the generators of shapes given by dimensions share: reading
// a definition's texts, filling the contours of record 0, dimension entries
// and the closing steps every such generator takes.

#include <string>
#include <vector>

#include "deded/engine/section_state.h"

namespace tarvo::deded {

// `Params` k (1-based) of the definition with its unit suffix taken off.
std::string strippedParam(const TSectionDefRec& def, int k);
// The number in `Params` k after the suffix is taken off, mm as typed.
double paramValue(const TSectionDefRec& def, int k);

// Fills the outline slots of record 0 with the vertices and the closing
// slot after them (a point inside the material).
void setOutline(TSectionFileRec& rec, const std::vector<SectionPoint>& vertices, SectionPoint closing);
void setHole(TSectionFileRec& rec, const std::vector<SectionPoint>& vertices);

// Offset of the 45° point of a quarter arc from its tangent lines, in units
// of the radius, as the drawings of the rolled and cold-formed profiles
// have always used it (1 - 1/√2 rounded).
inline constexpr double kArcChord = 0.293;

// Vertex k of a contour mirrored in the y axis (x negated) or the x axis.
inline SectionPoint mirroredInX(SectionPoint p) { return {-p.x, p.y}; }
inline SectionPoint mirroredInY(SectionPoint p) { return {p.x, -p.y}; }

enum class DimensionAlong { Vertical = 0, Horizontal = 1 };
// Appends an entry between two points of the sketch's numbering (outline
// slots first, then hole vertices); the other fields stay zero.
void addDimension(SectionState& state, DimensionAlong along, int pointA, int pointB, int offset, double value);

// The page the shapes generators find their plastic axes on.
inline bool shownOnShapesPage(const SectionState& state) {
  return state.PageState == pageCode(SectionPage::Shapes);
}

// Copies `CurrentProps` into record 0 after the generator's last value.
inline void storeProps(SectionState& state) { state.SectionFigures[0].Props = state.CurrentProps; }

// The name cut to the capacity of the properties' name field.
std::string sectionName(const std::string& utf8);

}  // namespace tarvo::deded

namespace tarvo::deded {

inline constexpr int kMinPolygonCount = 3;
inline constexpr int kMaxPolygonCount = kSectionSlots - 1;  // a closing slot after the vertices
// The corner count of a circular shape drawn as a polygon, kept within
// what a figure's slots hold.
int clampedPolygonCount(int count);

// The same vertices clockwise, still starting at the first.
std::vector<SectionPoint> clockwiseFromFirst(const std::vector<SectionPoint>& counterClockwise);

}  // namespace tarvo::deded
