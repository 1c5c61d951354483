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
#include <memory>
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

// The forces of the base schemes as placed: by scheme (1-based) times the
// bar count plus the bar (0-based), in file order.
struct PlacedMovingForces {
  std::size_t bars = 0;
  std::unordered_map<std::size_t, std::vector<BarPointForce>> byKey;
};

// Once at the start, after the model: reads <job>.SRU, places its forces
// on the bars and keeps them in ResultsState::movingForces. A job whose
// load schemes hold moving forces while the file is missing, empty or
// damaged (a record cut, a value that is no number or beyond 1e30) is told
// so once; its bars are then read without those forces
// (ResultsState::MovingForcesUnreadable). A force whose scheme lies above
// the job's schemes is left out and named once; one of scheme 0 or below
// is a deleted entry, left out without a word.
void CheckMovingForceFile(ResultsState& state, UserInterface& ui);

class BarPointForces {
 public:
  // The forces as the start placed them (placed from the file here for a
  // state that has not been through the start). A file that cannot be read
  // comes back as a Status naming it.
  Status load(const ResultsState& state);
  // The same forces; a second-order bar's stiffness for bar `bar` (0-based) alone.
  Status loadForBar(const ResultsState& state, std::size_t bar);

  // Adds the forces of variant `variant` (1-based) standing on calculation
  // bar `bar` (0-based) to `loads`. The bar's far end `far`, which the
  // values along it then reach, goes with them in a second-order job (with
  // the bar's bending stiffness) and while the forces cannot be read, when
  // the end forces of a moving-load scheme hold forces the loads lack. An
  // added variant carries its components' forces times their factors.
  void addTo(BarLoads& loads, std::size_t bar, std::size_t variant, const BarForces& far) const;
  bool empty() const { return !placed_ || placed_->byKey.empty(); }

 private:
  Status prepare(const ResultsState& state, const std::vector<std::size_t>* onlyBar);
  Status loadBending(const ResultsState& state, std::size_t bars, const std::vector<std::size_t>* onlyBar);
  void append(BarLoads& loads, std::size_t bar, std::size_t scheme, double factor) const;

  std::shared_ptr<const PlacedMovingForces> placed_;
  std::size_t schemes_ = 0;
  bool secondOrder_ = false;
  bool forcesMissing_ = false;
  std::vector<std::array<double, 2>> bending_;  // second order: per bar, EI about y' and z'
  // Added variant -> its components (base schemes) with their factors.
  std::unordered_map<std::size_t, std::unordered_map<std::size_t, double>> factors_;
};

}  // namespace tarvo
