#pragma once
// The deflection arrow: the sags of a picked segment's points measured from
// the chord through its two end points, per component and row set, the
// direction shown and the largest sag; the start and the end of its pick.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

enum class ArrowAxis { X = 1, Y, Z, LocalY, LocalZ, Max };

struct DeflectionArrow {
  // Per picked point the sags fX, fY, fZ (mm); with "Pokaż razem" the
  // minima's rows follow the maxima's.
  std::vector<std::array<double, 3>> ArrowComponents;
  // Per row the sag in the chosen direction and the point's straight
  // distance from the first point (m).
  std::vector<std::pair<double, double>> ArrowValues;
  ArrowAxis ArrowDirection = ArrowAxis::X;
  // The bar joining the first point and the next picked node (1-based);
  // none when no bar does.
  std::optional<std::int32_t> ArrowBar;
  std::array<double, 3> ArrowMaxima{};
  double ArrowMax = 0;
  double length = 0;          // L: from the first to the last point, m
  std::size_t points = 0;     // rows of one set
  bool twoSets = false;       // the minima follow
  std::vector<std::int32_t> pointNumbers;  // the picked points, 1-based rows of the calculation nodes
};

// The sags of the picked points (PickedItems) from the shown displacements,
// the initial direction (X, then Y or Z when larger) and its values.
DeflectionArrow buildDeflectionArrow(const ResultsState& state);
// A direction button: the values and the largest of them. The local
// directions turn the sags by ArrowBar's axes (kinds 3-6 also for "Max").
void setArrowDirection(const ResultsState& state, DeflectionArrow& arrow, ArrowAxis axis);

// The caption of the diagram: "fZ=6mm; f/L=1/1000"; empty when the
// largest sag is 0.
std::string arrowCaption(const ResultsState& state, const DeflectionArrow& arrow);

// Which direction buttons the dialog shows and enables.
struct ArrowButtons {
  std::array<bool, 6> visible{}, enabled{};  // X, Y, Z, y`, z`, Max
};
ArrowButtons arrowButtons(ModelKind kind, bool hasBar);

// "Strzałka ugięć": a pick of a segment.
void StartDeflectionArrow(ResultsState& state, ResultsContext& context);
// The dispatcher's end of the pick: the dialog over the picked segment; a
// segment of zero length is refused.
void FinishDeflectionArrow(ResultsState& state, ResultsContext& context);

}  // namespace tarvo
