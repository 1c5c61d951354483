#pragma once
// "Wyboczenie": the critical forces and buckling-length coefficients of a
// picked chain of bars about both axes of its section. The chain is cut out
// of the structure and modelled as a beam-column with springs at its nodes
// (supports, removed freedoms, attached bars, the user's answer whether a
// node may sway, or restraints computed from the whole structure).

#include <cstdint>
#include <optional>
#include <vector>

#include "common/geometry/mat3.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// One node of the member in path order. States: 0 free, 1 restrained
// elastically by an attached bar, 2 held by a support or a removed freedom.
struct TMemberNodeRec {
  std::int32_t node = 0;             // 1-based calculation node
  std::int32_t continuationBar = 0;  // 1-based bar continuing the member beyond the node, 0 none
  std::uint8_t stateZ = 0;           // translation along z'
  std::uint8_t stateRotY = 0;        // rotation about y'
  std::uint8_t stateY = 0;           // translation along y'
  std::uint8_t stateRotZ = 0;        // rotation about z'
  std::uint8_t supportKind = 0;      // kind byte of the support type, 0 none
};

// A spring computed from the whole structure. Components: 2 along y', 3
// along z', 5 about y', 6 about z'.
struct TRestraintPointRec {
  std::int32_t node = 0;  // 1-based calculation node
  double stiffness = 0;   // kN/m or kNm/rad
  std::uint8_t component = 0;
};

// The member as the command hands it to the beam-column model.
struct BucklingMember {
  std::vector<std::int32_t> bars;  // 1-based calculation bars in path order
  std::int32_t startNode = 0, endNode = 0;
  std::vector<TMemberNodeRec> nodes;
  Mat3 axes = Mat3::identity();  // columns x', y', z' of the first bar
  std::optional<std::vector<TRestraintPointRec>> exact;
};

struct CriticalForce {
  double coefficient = 1;  // 0 for a member of more than one section or material
  double force = 0;        // kN; 0 when the plane has none
  std::vector<double> shape;  // lateral translation per model node
};

// "Wyboczenie": the pick of the member starts.
void StartCriticalForces(ResultsState& state, ResultsContext& context);
// The end of the buckling pick: the computation and the picture.
void FinishCriticalForces(ResultsState& state, ResultsContext& context);
// The whole computation for the picked path into state.buckling.
void ComputeBucklingLengths(ResultsState& state, ResultsContext& context);

// The member nodes of the picked bars from `start`, with the local axes of
// the first bar; empty when the bars do not form a chain.
BucklingMember memberOf(const ResultsState& state, const std::vector<std::int32_t>& bars, std::int32_t start);
// Supports, removed freedoms and attached bars into the node states.
void collectRestraintStates(const ResultsState& state, BucklingMember& member);

// One bending plane (1: deflection along y', 2: along z'); `simple` takes
// the pin-ended Euler force of the first bar over the distance of the path
// ends.
CriticalForce ComputeCriticalForce(const ResultsState& state, const BucklingMember& member, int direction,
                                   bool simple);

// The restraints of the member's elastically restrained freedoms from the
// whole structure (the picked bars axial only): k = 1 / u under a unit load.
// Nothing when the job is too large for the free memory or the structure
// is singular; both are said ("UWAGA").
std::optional<std::vector<TRestraintPointRec>> ComputeExactRestraints(const ResultsState& state,
                                                                      UserInterface& ui,
                                                                      const BucklingMember& member,
                                                                      std::uint64_t availableBytes);

}  // namespace tarvo
