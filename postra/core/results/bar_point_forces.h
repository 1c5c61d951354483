#pragma once
// The moving forces that stand on bars between their nodes. The solver
// places each force of a moving-load scheme (.SRU) on the first active bar
// its point lies on and loads the bar where the force stands; the bar's
// record keeps only the line intensities, so the results program places
// the forces again, by the same rule, and adds them to the bar's loads of
// the variant: every internal force, stress and deflection inside the bar
// then sees them. An added variant carries its components' forces times
// their factors.

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "common/geometry/mat3.h"
#include "platform/core/status.h"
#include "postra/core/results/bar_results.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// The local axes of calculation bar k (0-based) as the solver takes them
// (rows x', y', z' in global axes): the axes of the bar's record intensities
// and end forces.
Mat3 solverBarAxes(const ResultsState& state, std::size_t bar);

// Once at the start: a job whose load schemes hold moving forces that the
// results program places between nodes, while its <job>.SRU is missing,
// empty or damaged, is told so; its bars are then read without those
// forces (ResultsState::MovingForcesUnreadable) rather than failing at
// every reading.
void CheckMovingForceFile(ResultsState& state, UserInterface& ui);

class BarPointForces {
 public:
  // Every bar. A file that cannot be read comes back as a Status naming it.
  Status load(const ResultsState& state);
  // Calculation bar `bar` (0-based) alone.
  Status loadForBar(const ResultsState& state, std::size_t bar);

  // Adds the forces of variant `variant` (1-based) standing on calculation
  // bar `bar` (0-based) to `loads`. The bar's far end `far`, which the
  // values along it then reach, goes with them in a second-order job (with
  // the bar's bending stiffness) and while the forces cannot be read, when
  // the end forces of a moving-load scheme hold forces the loads lack.
  void addTo(BarLoads& loads, std::size_t bar, std::size_t variant, const BarForces& far) const;
  bool empty() const { return forces_.empty(); }

 private:
  Status place(const ResultsState& state, const std::vector<std::size_t>* onlyBar);
  Status loadBending(const ResultsState& state, bool frame, const std::vector<std::size_t>* onlyBar);
  std::size_t key(std::size_t bar, std::size_t variant) const { return variant * bars_ + bar; }

  std::size_t bars_ = 0;
  bool secondOrder_ = false;
  bool forcesMissing_ = false;
  std::vector<std::array<double, 2>> bending_;  // second order: per bar, EI about y' and z'
  std::unordered_map<std::size_t, std::vector<BarPointForce>> forces_;
};

}  // namespace tarvo
