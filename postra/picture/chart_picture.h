#pragma once
// The chart of the chart window drawn on any canvas (the window's paint
// box, a picture in memory for a file or the clipboard, the printer page):
// the value axis, the distance axis, the curves with their extremes, and
// off the screen a title block with a sketch of the model.

#include <string>

#include "postra/core/results/chart_titles.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

// What the last drawing placed, for the mouse read-out over the chart.
struct ChartGeometry {
  bool drawn = false;      // false: only the frame and a message
  int axisX = 0;           // the value axis
  int zeroY = 0;           // the distance axis
  int minY = 0;            // where the smallest value lies
  double vmin = 0, vmax = 0, dmax = 0;
  double valueScale = 0;     // pixels per value unit
  double distanceScale = 0;  // pixels per metre or position
  int rightmostCurveX = 0;   // the rightmost point of any curve
};

// The model sketch's frame in paint-box pixels and the size of the paint
// box it was placed in; left < 0: no sketch.
struct ChartSketchFrame {
  int left = -1, top = 0;
  int boxWidth = 1, boxHeight = 1;
};

// The label of an axis tick: the job's number format, or the variable form
// when its fixed decimals cannot tell ticks `step` apart.
std::string axisLabel(const ResultsDrawContext& c, double value, double step);

// The font of the charts and courses: `size` points on the screen and in
// pictures, the paper's font size on paper.
void setChartFont(ResultsDrawContext& c, int size, bool bold, const QColor& colour);

// `PokazWykres`: the chart of the state's chart data in the rectangle
// PictureOrigin .. + (width, height) of the context, with the titles.
ChartGeometry PokazWykres(ResultsDrawContext& c, const ChartTitles& titles, int chartPenWidth,
                          const ChartSketchFrame& sketch = {});

}  // namespace tarvo
