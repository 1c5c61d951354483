/*
 * Derives a step from the deflection scale, and carries the value range from the extremes in
 * state.maxima to the dialog's opening state and back into state.dialogs. The extremes must be
 * current before either range function reads them. The two functions that store a choice write
 * separate fields, so their order does not matter.
 */
#include "postra/core/results/scale_and_range.h"

#include <algorithm>
#include <cmath>

#include "postra/core/state/results_number_format.h"

namespace tarvo {

double ScaleStep(double deflectionScale) {
  double c = std::fabs(deflectionScale * 1000);
  // Zero would never leave the multiplying loop below, nor infinity the dividing one.
  if (c == 0 || !std::isfinite(c)) return 1;
  double step = 1;
  if (c < 1) {
    while (c <= 1) {
      c *= 10;
      step /= 10;
    }
  } else if (c > 10) {
    // A scale of 0.25 gives c = 250, then 25 and 2.5, so the step is 100.
    while (c >= 10) {
      c /= 10;
      step *= 10;
    }
  }
  return step;
}

ValueRangeSetup valueRangeSetup(const ResultsState& state) {
  const double largest = state.maxima.rangeMax, smallest = state.maxima.rangeMin;
  const NumberFormat format = resultsNumberFormat(state);
  ValueRangeSetup setup;
  setup.maxText = FormatResultValue(format.decimals, largest, format);
  setup.minText = FormatResultValue(format.decimals, smallest, format);
  if (largest * smallest > 0) {
    setup.signChoicesEnabled = false;
    setup.choice = RangeChoice::Whole;
  } else {
    // Extremes -3 and 5 open as Negative; 0 and 5 as Positive.
    setup.choice = smallest >= 0 ? RangeChoice::Positive : RangeChoice::Negative;
  }
  return setup;
}

void applyValueRange(ResultsState& state, RangeChoice choice, double typedMax, double typedMin) {
  VariantDialogValues& d = state.dialogs;
  const double largest = state.maxima.rangeMax, smallest = state.maxima.rangeMin;
  d.WholeRange = choice == RangeChoice::Whole;
  if (!d.WholeRange) state.modes.DeflectedView = false;
  // Index 0 holds the upper limit, index 1 the lower.
  d.ShownRange = {largest, smallest};
  switch (choice) {
    case RangeChoice::Positive: d.ShownRange[1] = 0; break;
    case RangeChoice::Negative: d.ShownRange[0] = 0; break;
    case RangeChoice::FromTo:
      if (typedMax > smallest && typedMax < largest) d.ShownRange[0] = typedMax;
      if (typedMin > smallest && typedMin < largest) d.ShownRange[1] = typedMin;
      break;
    case RangeChoice::Whole: break;
  }
}

void markRangeWholeElements(ResultsState& state, RangeChoice choice) {
  // A negative count must become 0 before the cast, or it would wrap to a huge size.
  const auto count = static_cast<std::size_t>(std::max(0, state.JobHeader.calcPlaneElementCount));
  state.dialogs.RangeWholeElements.assign(count, choice == RangeChoice::Whole ? 1 : 0);
}

}  // namespace tarvo
