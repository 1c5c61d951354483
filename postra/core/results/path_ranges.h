#pragma once
// Values along the path of a chart (PathNodes, calculation nodes 1-based,
// PathSegments the node count of each picked segment): deflections,
// reactions and subgrade ratios of the shown variant or of the envelope,
// with the unit they are in. The charts call these without widgets.
//
// A file that cannot be read is shown and leaves the output empty.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

// The menu checks the chart routines read.
struct ChartChoices {
  // Checks of "X", "Y", "Z", "Xx", "Yy", "Zz" of the deflection menu, and
  // the block they are loaded into.
  std::array<std::uint8_t, 6> deflectionChecks{1, 0, 0, 0, 0, 0};
  std::array<std::uint8_t, 6> DeflectionReadoutComponents{1, 0, 0, 0, 0, 0};
  int reactionComponent = 1;   // 1..3: "RX", "RY", "RZ"
  bool reactionMoments = false;  // the components are those of "Mom.utwier."
  bool unitReactions = false;    // "Jednostkowe": per metre of path
  std::string ValueUnit;
};

// Loads the block from the checks, unless the full menu is on and the
// number of checked components is not exactly one.
void SetDeflectionComponents(ResultsState& state, ChartChoices& chart);

// Translations in mm, rotations in degrees; for the envelope either extreme
// alone, or the maxima followed by the minima.
void ComputeDeflectionRange(ResultsState& state, ChartChoices& chart, UserInterface& ui, std::vector<double>& out);
void ComputeForceRange(ResultsState& state, ChartChoices& chart, UserInterface& ui, std::vector<double>& out);
// The value of each calculation node (0-based) on a layered subsoil: the
// stiffness over the ratio of its .WGR spring; 0 where no spring with a
// ratio stands. Empty without <job>.WGR.
Result<std::vector<double>> layeredSubgradeNodeValues(const ResultsState& state);
// Each path node that .WGR gives a ratio; other entries stay as they are.
void ComputeSubgradeRange(ResultsState& state, ChartChoices& chart, UserInterface& ui, std::vector<double>& out);

}  // namespace tarvo
