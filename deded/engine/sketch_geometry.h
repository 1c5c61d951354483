#pragma once
// The sketch's geometry without widgets: the contour points of the drawn
// records mapped into a pixel box, the centroid first. The paint, the
// double click and the read-outs walk `SketchPixels` with the same
// per-record counts, so the mapping lives here once.

#include <array>
#include <cstdint>
#include <vector>

#include "deded/engine/section_state.h"

namespace tarvo::deded {

struct PixelPoint {
  std::int32_t X = 0;  // to the right
  std::int32_t Y = 0;  // downwards
  bool operator==(const PixelPoint&) const = default;
};

// One drawn record's share of `SketchPixels`: its outline slots (the
// closing slot included) then its hole vertices.
struct SketchRecordSpan {
  int record = 0;         // index into SectionFigures
  int firstPixel = 0;     // index of its first outline point
  int outlineCount = 0;   // n
  int holeCount = 0;      // m
};

// A picked contour point whose coordinates the sketch writes beside it.
struct ReadoutPoint {
  int pixel = 0;         // index into SketchPixels
  int figure = 0;        // record of SectionFigures
  int outlinePoint = 0;  // 1-based outline slot, 0 none
  int holePoint = 0;     // 1-based hole vertex, 0 none
};

// The sketch's view and the last fit. Zoom and pan are set by the zoom
// commands; origin and scale are those of the last fit at zoom 1.
struct SketchState {
  double SketchZoom = 1.0;
  std::array<std::int32_t, 2> SketchPan{};
  std::array<double, 2> SketchOrigin{1e10, 1e10};  // mm
  double SketchScale = 1.0;                        // pixels per mm
  std::array<std::int32_t, 2> SketchCentring{};
  std::vector<PixelPoint> SketchPixels{PixelPoint{}};  // index 0 the centroid
  std::vector<SketchRecordSpan> spans;
  std::vector<ReadoutPoint> ReadoutPoints;
};

// The records the sketch draws: the figures on the sets, composite,
// arbitrary, ribbed-plate and timber pages, else record 0 alone.
std::vector<int> drawnRecords(const SectionState& section);

// Maps the drawn records' contour points and the centroid (mm) into a box
// of width × height pixels, the section's y upwards, moved `shiftY` pixels
// down. At zoom 1 the origin and scale are fitted anew (80 % of the box);
// at any other zoom those of the last zoom-1 fit stay. With no points the
// centroid goes to the box centre and nothing else changes.
void FitSketchScale(SketchState& sketch, const SectionState& section, int width, int height, int shiftY,
                    double centroidX, double centroidY);

// Rounded to the nearest integer, halves away from zero.
std::int32_t roundPixel(double value);

}  // namespace tarvo::deded
