#pragma once
// The words of the chart window: the components it offers for the chart's
// mode and model kind with the component code each stands for, the
// variants it offers, and the caption, units and status line of a chart.

#include <string>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

struct ChartComponentItem {
  std::string caption;
  int component = 1;
};

// The components of the shown chart: displacements, bar-end forces of an
// influence line (a grillage's T, Ms, Mg are 2, 4, 6, as the picture's force
// items and the course give them), reactions of the supported components,
// subgrade reactions.
std::vector<ChartComponentItem> chartComponentItems(const ResultsState& state);
// "- RX -" gives "RX": the first two "-" and every blank removed.
std::string StripComponentName(std::string text);

// The variant list: frequencies of a mode-shape job, "Max", "Min", "Razem"
// of the envelope, or the number and name of every variant.
std::vector<std::string> chartVariantItems(const ResultsState& state);

struct ChartTitles {
  std::string caption;
  std::string valueUnit;
  std::string distanceUnit;
  std::string status;
};
// `SetChartTitles`: the caption and the axes' units of the chart and the
// description of its values.
ChartTitles SetChartTitles(const ResultsState& state);

}  // namespace tarvo
