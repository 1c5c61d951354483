#pragma once
// The steps of the axes of the chart window and of the courses: each step
// is one of 1, 2, 5 times a power of ten, chosen so that the range gets a
// few intervals. Numbers only; the drawing places them.

#include <vector>

namespace tarvo {

// The value axis: step s, first label S (a multiple of s not above the
// smallest value) and the n steps up to the first label not below the
// largest value; labels S + j s for j = 0..n. A range below 1e-6 has no
// axis (count 0).
struct ValueAxisSteps {
  double step = 0;
  double start = 0;
  int count = 0;
};
ValueAxisSteps valueAxisSteps(double vmin, double vmax);

// The distance axis: step and the k labels step x j, j = 1..k.
struct DistanceAxisSteps {
  double step = 0;
  int count = 0;
};
DistanceAxisSteps distanceAxisSteps(double dmax);

// Pixels per metre (or per position) of the distance axis: a chart on the
// screen or in a bitmap leaves 30 pixels right of the curves; on paper the
// curves end where the grid lines end, `gridMargin` pixels before the
// right edge of the chart (x0 + width).
double screenDistanceScale(int width, int axisX, double dmax);
double paperDistanceScale(int x0, int width, int gridMargin, int axisX, double dmax);

// The tick spacing of a course: the first of 1, 2, 5 x 10^k from 1e-4 on
// that divides the length into fewer than six parts.
double courseTickSpacing(double length);
// The inner ticks of the course window: g, 2g, ... up to (but not at) the
// last whole multiple of g in the length.
std::vector<double> courseWindowTicks(double length);

}  // namespace tarvo
