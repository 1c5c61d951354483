#pragma once
// The course of forces or stresses along a chain of bars: the rows of the
// course window on its paint box, the read-out line across them, and the
// framed inset of the course on a picture put out.

#include <vector>

#include "postra/core/state/chart_values.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

// Where the course window's diagram stands in a paint box `width` pixels
// wide: its columns run from x = 10 to width - 22.
struct CourseWindowPlaces {
  int width = 0;
  double start = 0, end = 0;  // metres
  // The place of column x, and the column of a place.
  double placeAt(int x) const;
  int columnOf(double place) const;
};

// The course window's diagram: the distance axis and one row per entry of
// `rows`; false when a row ran out of columns ("Zwiększ krok analizy").
bool paintCourseRows(ResultsDrawContext& c, const std::vector<CourseRow>& rows, bool sameScale);
// `DrawCourseRow` (row r from 1): its base line, its ordinates, its
// extremes; false when the columns would pass the right edge.
bool DrawCourseRow(ResultsDrawContext& c, int row, const CourseRow& course, bool sameScale);
// `ShowCourseReadout`: the line at x and the value of every row at `place`.
void ShowCourseReadout(ResultsDrawContext& c, const std::vector<CourseRow>& rows, int x, double place);

// `DrawCourseInset`: the course in the place of its window on a picture
// put out by "Rysuj".
void DrawCourseInset(ResultsDrawContext& c);

// The text a course row writes for a value: the number with "kN" (and "m"
// for moments, "/m" for axisymmetric models) in the force mode.
std::string courseValueText(const ResultsDrawContext& c, double value, int component);

}  // namespace tarvo
