#pragma once
// Internal forces from the displacements of a solve: bar-end forces, support
// reactions, layered-subsoil spring forces and foundation-element results,
// each from one element record and the displacement vector of one case
// (equation e at e - 1). The record types are those of the result files.

#include <array>
#include <cstdint>
#include <span>

#include "jobfiles/result_records.h"
#include "jobfiles/support_records.h"
#include "kalkor/engine/iteration/corrections.h"
#include "kalkor/engine/scratch/element_records.h"
#include "kalkor/engine/elements/foundation_elements.h"
#include "kalkor/engine/elements/node_axes_transform.h"
#include "kalkor/engine/loads/load_vectors.h"
#include "kalkor/engine/elements/support_springs.h"

namespace tarvo {

// The displacement of equation `equation` (0 for none).
inline double displacementOf(std::span<const double> x, std::int32_t equation) {
  return equation > 0 && static_cast<std::size_t>(equation) <= x.size() ? x[static_cast<std::size_t>(equation - 1)] : 0.0;
}

// Adds the elastic end forces to a bar's record, which holds the negated
// fixed-end forces of its loads. Frames: every end force j gains
// sum_k M(j, k) u(k) with M the force matrix (both layers). Trusses: end 1
// loses the first layer's axial force row 0 x u and end 2 is its negative.
void addElasticEndForces(TBarForcesRec& record, const TBarForceMatrixRec& forceMatrix, std::span<const double> x);

// Nonlinear statics: a bar the iteration left out carries the axial force of
// its correction record.
void setCorrectedAxialForce(TBarForcesRec& record, const TCorrectionRec& correction);

// A frame bar's record of a second-order solution that met a negative pivot:
// span loads and end forces cleared.
void clearBarForces(TBarForcesRec& record);

// Nonlinear statics only: the support's correction record.
struct ReactionCorrection {
  const TCorrectionRec* record = nullptr;
};

// Each component j of the support's spring record with a spring in the case
// (`acting`) and an equation: reaction = stored value (the share of imposed
// displacements) - k(j) u(j), state Acting. In nonlinear statics a component
// whose correction flag is positive takes the correction's value instead
// (state Acting when it is 0, SwitchedOff for flag 1, Friction otherwise),
// and an acting one outside its gap (flag 255) is SwitchedOff. Components
// without spring or equation get 0 and keep their state.
void updateReaction(TReactionRec& record, const TSupportSpringRec& spring, const ComponentFlags& acting,
                    std::span<const double> x, const TCorrectionRec* correction = nullptr);

// The force of a layered-subsoil spring: -k u of its UZ equation.
TSpringResultRec springResult(const TSubsoilSpringRec& spring, const TSupportSpringRec& record,
                              std::span<const double> x);

struct FoundationResultInput {
  bool switchedOff = false;                 // left out of this case: forces 0
  const TCorrectionRec* correction = nullptr;  // nonlinear statics
  bool setStates = false;                   // nonlinear statics with .EGR present
  std::size_t normalDirection = 1;          // 0-based local direction normal to the soil
  double layerValue = 0;                    // layered subsoil: the element's "Hmax.$$$" value
};

// Spring forces k(i) d(i) with d = A u the node's displacements turned into
// the element's directions (A its direction matrix, the same that turns the
// springs into the node axes for the assembly); in nonlinear statics a
// direction whose correction flag is 1 takes minus the correction value.
TFoundationResultRec foundationResult(const TFoundationElementRec& element, std::span<const double> x,
                                      const FoundationResultInput& input);

// A bar resting on subsoil: the spring forces of its two nodes are added to
// its end forces and, as linearly varying intensities, to its span loads.
void addFoundationToBarForces(TBarForcesRec& record, const TFoundationResultRec& result, double length);

// Where a load that stretches a bar by itself (temperature, shrinkage,
// tensioning) enters its fixed-end axial forces: N1 gains and N2 loses the
// force of both layers of a composite frame bar, whose force matrix holds
// the stiffness of both layers.
void addAxialEndForces(BarSpanLoads& span, double firstLayer, double secondLayer);

}  // namespace tarvo
