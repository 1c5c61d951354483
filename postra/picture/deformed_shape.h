#pragma once
// The deflection mode's layer: the deformed bars of a variant or of the
// envelope's maxima and minima, the mark of the largest displacement and
// the concentrated masses of a mode shape.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

// Walks the shown bars of the model as segments between consecutive points
// of `points` (the calculation nodes then the intermediate points of the
// bars, bar after bar, from `offset`): a bar without intermediate points is
// one segment, one with n of them n + 1. A bar whose points are missing is
// skipped.
template <typename Point>
void forEachBarSegment(const ResultsModel& model, std::span<const Point> points, std::size_t offset,
                       const std::function<void(const Point&, const Point&)>& segment);

void DrawDeflections(ResultsDrawContext& c);
void DrawDeformedShape(ResultsDrawContext& c);
void DrawMassCircles(ResultsDrawContext& c);

template <typename Point>
void forEachBarSegment(const ResultsModel& m, std::span<const Point> points, std::size_t offset,
                       const std::function<void(const Point&, const Point&)>& segment) {
  std::size_t row = m.calcNodeCount();
  for (std::size_t k = 0; k < m.CalcBars.size(); ++k) {
    const auto count = k < m.IntermediatePointCounts.size()
                           ? static_cast<std::size_t>(std::max(m.IntermediatePointCounts[k], 0))
                           : 0;
    const std::size_t first = row;
    row += count;
    if (!IsBarShown(m, k + 1)) continue;
    const TBarRec& bar = m.CalcBars[k];
    const auto a = offset + static_cast<std::size_t>(std::abs(bar.firstNode) - 1);
    const auto b = offset + static_cast<std::size_t>(bar.secondNode - 1);
    if (a >= points.size() || b >= points.size() || offset + first + count > points.size()) continue;
    const Point* previous = &points[a];
    for (std::size_t j = 0; j < count; ++j) {
      segment(*previous, points[offset + first + j]);
      previous = &points[offset + first + j];
    }
    segment(*previous, points[b]);
  }
}

}  // namespace tarvo
