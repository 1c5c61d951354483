#pragma once
// Supports and layered-subsoil springs as springs in the node axes.
// Supports are not boundary conditions of the static solution: every
// support at a calculation node becomes up to six springs acting only in its
// fixed components, and the reactions are the spring forces. The springs
// are the records of "MacPod.$$$" (TSupportSpringRec, scratch_records.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/support_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/scratch/scratch_records.h"

namespace tarvo {

// Stiffness that stands for a rigid support component.
inline constexpr double kRigidSpringStiffness = 1.0e10;

// Stiffness of the six components of a support type, before the support's
// fixed flags select which of them act: rigid 1e10 in the fixed components;
// elastic kN/mm x 1000 and kNm per degree x 180 / pi; a foundation block
// from its bedding modulus and dimensions; column, wall and unknown kinds
// nothing.
std::array<double, 6> supportTypeStiffness(const TSupportTypeRec& type, const ComponentFlags& fixed);

// One record per support whose node is a calculation node, in .POD order.
// `types` is .TYP (type t at t - 1); a type number outside it gives no
// stiffness. A component acts only where the support is fixed: elsewhere its
// equation number is 0.
std::vector<TSupportSpringRec> BuildSupportSprings(const CalcModel& model, const std::vector<TSupportRec>& supports,
                                                   const std::vector<TSupportTypeRec>& types);

// One record per .WGR spring: its stiffness in UZ at the spring's
// calculation node. A spring at a node that is no calculation node keeps its
// place (the element count includes it) with node and equation 0, so it acts
// nowhere.
std::vector<TSupportSpringRec> BuildSubsoilSprings(const CalcModel& model,
                                                   const std::vector<TSubsoilSpringRec>& springs);

}  // namespace tarvo
