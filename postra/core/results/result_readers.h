#pragma once
// The readers of the result quantities: for each, a loader that fills the
// shown table of the picture and getters that give the values at one item
// for a read-out or a list. Each works in two regimes: the shown variant's
// records, or the envelope over every variant (each item's records of all
// variants into PointValues, then CombineAtPoint). Getters give the single
// value, or the maximum, in `first` and the minimum in `second`. A file that
// cannot be read comes back as a Status naming it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/geometry/mat3.h"
#include "platform/core/status.h"
#include "postra/core/results/bar_point_forces.h"
#include "postra/core/results/bar_results.h"
#include "postra/core/results/bar_stiffness.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

using Values6 = std::array<double, 6>;
using Values3 = std::array<double, 3>;

// The contributor tables of the last envelope value a getter gave
// (MaxContributors, MinContributors of its combination): the read-out
// labels under choice among permanent variants and the governing variable
// variants read them. Empty for a shown variant or when nothing governed.
struct GoverningTables {
  std::vector<ContributorRow> max, min;
  bool empty() const { return max.empty() && min.empty(); }
};

// A model node's displacements (m, rad), in its own nodal axes when asked
// for and it has a nodal system.
enum class NodalAxes { Global, Nodal };
Status GetNodeDisplacements(const ResultsState& state, NodalAxes axes, std::int32_t modelNode, Values6& first,
                            Values6& second, GoverningTables* governing = nullptr);

// Translations at relative position x (0..1) of calculation bar `bar`
// (1-based): the interpolation from its end nodes plus, in static results,
// the deflection of the bar held at both ends under its own loads of the
// variant; zero in variants that switch the bar off.
Status GetBarPointDisplacements(const ResultsState& state, std::size_t bar, Values3& first, Values3& second,
                                double x, GoverningTables* governing = nullptr);

// Translations (m) at relative position x of calculation bar `bar`
// (1-based) in every variant of the static results (row v - 1 for variant
// v), as GetBarPointDisplacements takes them, unscaled.
Result<std::vector<Values3>> BarTranslationsInVariants(const ResultsState& state, std::size_t bar, double x);

// The translations of one calculation bar at any place with its records
// read once: the search of the largest displacement between the shown
// points evaluates a bar many times. Values as GetBarPointDisplacements
// gives them: in the shown variant `first` (design values), `second` zero;
// in the envelope the combined maximum and minimum.
class BarDisplacementSampler {
 public:
  // The bar's own loads: `stiffnesses` and `forces` loaded for the state
  // (none for mode shapes), outliving the sampler.
  Status open(const ResultsState& state, std::size_t bar, const BarStiffnesses* stiffnesses,
              const BarPointForces* forces);
  double length() const;
  // At distance x (m) from the start.
  void at(double x, Values3& first, Values3& second);

 private:
  struct Interpolation;
  const ResultsState* state_ = nullptr;
  std::shared_ptr<const Interpolation> bar_;
  std::vector<TNodeDisplacementRec> start_, end_;  // per variant (one in the shown variant)
  std::vector<BarLoads> loads_;
  std::vector<BarForces> startForces_;  // per entry of loads_: the internal forces at the start
  std::vector<BarLoadDeflection::ForceSums> forceSums_;  // per entry of loads_
  std::vector<std::uint8_t> off_;  // per variant: the bar switched off
  bool envelope_ = false;
  CombinationEngine engine_;
};

// ShownDisplacements: calculation nodes, then intermediate points; mm and
// degrees. A single variant takes its bar records from the state's blocks
// (LoadVariantResults reads them first).
Status LoadNodeDisplacements(ResultsState& state);
// The shown mode shape of .PRD, unscaled (single regime only).
Status LoadDynamicDisplacements(ResultsState& state);

// ShownBarEndValues and ShownBarPointValues: N, Ty, Tz, Ms, My, Mz.
Status LoadBarForces(ResultsState& state);
// One end of calculation bar `bar` (1-based).
enum class BarSide { Start, Far };
Status GetBarEndForces(const ResultsState& state, std::size_t bar, BarSide end, Values6& first, Values6& second,
                       GoverningTables* governing = nullptr);
// At distance x * L from the start.
Status GetBarForcesAtPoint(const ResultsState& state, std::size_t bar, Values6& first, Values6& second, double x,
                           GoverningTables* governing = nullptr);

// The forces of one calculation bar at many places with its records read
// once: a list's search of the extremes evaluates hundreds of places per
// bar under each lead component. In the shown variant `first` holds the
// (design) values and `second` zeros; in the envelope the maximum and the
// minimum set under the lead asked for, as GetBarForcesAtPoint gives them
// under the header's lead.
class BarForceSampler {
 public:
  Status open(const ResultsState& state, std::size_t bar);
  double length() const { return length_; }
  // Every variant's forces at distance x (m) from the start; the end forces
  // within 1e-6 m of an end.
  void place(double x);
  // The place's forces under envelope lead `lead` (0 each component alone).
  void combine(int lead, Values6& first, Values6& second);

 private:
  const ResultsState* state_ = nullptr;
  bool envelope_ = false;
  double length_ = 0;
  std::vector<BarLoads> loads_;
  std::vector<BarForces> start_, end_, at_;
  CombinationEngine engine_;
};

// ShownReactions.
Status LoadReactions(ResultsState& state);
// Reaction record `index` (0-based), turned by `axes` (rows onto which the
// forces and moments are projected) when given.
Status GetNodeReactions(const ResultsState& state, const Mat3* axes, std::size_t index, Values6& first,
                        Values6& second, GoverningTables* governing = nullptr);

// The three values (kPa) of one end (0 or 1) of a subsoil element: its
// spring forces in directions 1..3 over its tributary area (0 without area).
Values3 subgradeEndValues(const TFoundationResultRec& r, std::size_t end);

// ShownSubgrade: per subsoil element the reaction (kN/m²) at its two ends.
Status LoadSubgradeReactions(ResultsState& state);
// Subsoil element `element` (0-based) at its end node `node` (model
// number; 0 for the point at relative position x); components whose byte
// of `shownMask` is 0 are zero.
Status GetSubgradeReaction(const ResultsState& state, std::size_t element, std::int32_t node, Values3& first,
                           Values3& second, const std::array<std::uint8_t, 40>& shownMask, double x,
                           GoverningTables* governing = nullptr);

}  // namespace tarvo
