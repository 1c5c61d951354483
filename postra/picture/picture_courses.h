#pragma once
// The courses on the picture: along every picked chain of nodes the values
// of its entries drawn as ordinates at regular screen steps across the
// straight line from the chain's first to its last node, the largest
// labelled, with the title line of a displacement course.

#include <string>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

void DrawCoursesOnPicture(ResultsDrawContext& c);
void DrawCourseTitle(ResultsDrawContext& c);
std::string courseTitle(const ResultsDrawContext& c);

// One ordinate of a course walk: the place on the screen and its value.
struct CourseSample {
  ScreenPoint place;
  double value = 0;
};
struct CourseWalk {
  std::vector<CourseSample> samples;
  CourseSample largest;  // of the entries reached, by magnitude
};
// The walk along one chain whose entries stand at `points` with `values`:
// along the longer screen coordinate from the first point (plus `shift`)
// in steps of `step` while the last point lies ahead.
CourseWalk walkCourse(std::span<const ScreenPoint> points, std::span<const double> values, int step, int shift);

}  // namespace tarvo
