#pragma once
// The figures of the arbitrary page without widgets: storing a built or
// drawn figure and summing the section, the snapping grid the polygons are
// drawn on, typed points, closing a drawn contour, and changing the
// coordinates of picked points. Lengths in mm, pixels in the sketch box.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "deded/engine/engine_messages.h"
#include "deded/engine/figure_shapes.h"
#include "deded/engine/sketch_geometry.h"

namespace tarvo::deded {

// The section file keeps the figure count in one byte.
inline constexpr int kMaxFigures = 255;

// A figure of the arbitrary page that has only a hole.
bool isHoleFigure(const TSectionFileRec& rec);

// The section's torsion from its figures 1..FigureCount: the sum over the
// figures whose shape gives a Jt. A solid figure holding one hole figure is
// a closed cell: its solid's Jt less the hole's, never above the closed
// wall's value between them (Bredt's on the mid-line, plus the open-wall
// part where the wall is thick). A hole takes stiffness only from a
// figure whose own is known; a figure holding several holes leaves the
// section's torsion not computed, as does a section whose figures give none
// (a drawn polygon has none, and a hole alone is no section to twist).
struct FigureTorsion {
  double jt = 0;         // cm⁴, the figures' Jt (a profile's by the code rule)
  double jtRefined = 0;  // cm⁴, the figures' refined values where they have one
  double wt = 0;         // cm³, of a single closed cell where Bredt's value holds; else 0
};
std::optional<FigureTorsion> figureTorsionSums(const SectionState& state);
std::optional<double> figureTorsionSum(const SectionState& state);
// Sets `props.Jt` and `props.JtRefined` from figureTorsionSums, and marks
// the torsion values as not computed (0) when the figures give none.
void setFigureTorsion(const SectionState& state, TSectionPropsRec& props, SectionResultFlags& flags);

enum class FigurePlacement { Add, ReplaceActive };
// Integrates record 0, gives it its shape's torsion values, perimeters and
// flags, adds it as the new last figure or puts it in place of the active
// one, and sums the section into `CurrentProps`. A figure beyond
// kMaxFigures is refused (TooManyFigures) and nothing changes; a contour
// with no area is stored with zero properties and reported (ZeroArea).
EngineResult FinishArbitraryFigure(SectionState& state, FigurePlacement placement);

// The grid of nodes polygons are drawn on: `cells` + 1 rows and `cells` + 5
// columns of square cells, filling the sketch box's height. The area
// height and step are taken as at least 1 mm so that the grid and the
// scale never divide by zero.
struct DrawingGrid {
  double areaHeight = 100;  // mm
  int cells = 20;
  int boxHeight = 0;        // pixels
  double scale = 1;         // mm per pixel
  PixelPoint origin;        // the bottom-left node, (0, 0) mm

  int rows() const { return cells + 1; }
  int columns() const { return cells + 5; }
  int rowPixel(int row) const;        // rows counted from the top
  int columnPixel(int column) const;
  // The node nearest to a pixel; of two equally near the lower index.
  int nearestRow(int y) const;
  int nearestColumn(int x) const;
  double xOf(int pixelX) const { return (pixelX - origin.X) * scale; }
  double yOf(int pixelY) const { return (origin.Y - pixelY) * scale; }
  PixelPoint pixelOf(double x, double y) const;
};
DrawingGrid makeDrawingGrid(double areaHeight, double gridStep, int boxHeight);

// A point placed while drawing: its pixels, its grid node (grid on) or its
// typed coordinates (grid off).
struct DrawnPoint {
  PixelPoint pixel;
  int column = 0, row = 0;
  double x = 0, y = 0;
};

enum class EntryMode { Absolute = 0, Relative = 1 };
enum class EntryAxes { Cartesian = 0, Polar = 1 };
struct TypedPoint {
  double first = 0, second = 0;  // x and y, or the radius and the angle in degrees
};
// The values the coordinate dialog offers for a click at (x, y) mm after
// the point `previous`.
TypedPoint typedPreset(EntryMode mode, EntryAxes axes, double x, double y, SectionPoint previous);
// The point the typed values give after `previous`.
SectionPoint pointFromTyped(EntryMode mode, EntryAxes axes, TypedPoint typed, SectionPoint previous);

// Record 0 from a drawn contour whose last point repeats the first: an
// outline with exact grid coordinates, or a hole from the node pixels;
// typed points as typed.
enum class DrawnWith { Grid, TypedPoints };
void storeDrawnContour(TSectionFileRec& rec, std::span<const DrawnPoint> points, DrawnWith drawnWith,
                       FigureSide side, const DrawingGrid& grid);

enum class CoordinateChange { None = 0, AddX = 1, AddY = 2, SetX = 3, SetY = 4 };
// The points' coordinates, mm, as a figure's outline slot or hole vertex.
SectionPoint readoutCoordinates(const SectionState& state, const ReadoutPoint& point);
// Changes the picked points, integrates every figure again (their torsion
// values become 0, so the section's Jt is marked as not computed) and sums
// the section into `CurrentProps`.
void ChangePointCoordinates(SectionState& state, std::span<const ReadoutPoint> points, CoordinateChange kind,
                            double value);

}  // namespace tarvo::deded
