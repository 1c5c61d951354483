#pragma once
// Supports and layered-subsoil springs as springs in the node axes.
// Supports are not boundary conditions of the static solution: every
// support at a calculation node becomes up to six springs acting only in its
// fixed components, and the reactions are the spring forces.
//
// "MacPod.$$$", TSupportSpringRec, 88 bytes: first one record per support at
// a calculation node in .POD order, then one per .WGR record.
//    0: 6 x ext  spring stiffness UX, UY, UZ [kN/m], RX, RY, RZ [kNm/rad], node axes
//   60: 6 x i32  equation number of each component, 0 where it has no spring
//   84: i32      calculation node of the support or layered-subsoil spring

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/support_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"

namespace tarvo {

inline constexpr const char* kSupportSpringFileName = "MacPod.$$$";
// Stiffness that stands for a rigid support component.
inline constexpr double kRigidSpringStiffness = 1.0e10;

struct TSupportSpringRec {
  static constexpr std::size_t kSize = 88;
  std::array<double, 6> stiffness{};
  EquationSix equations{};
  std::int32_t node = 0;

  static TSupportSpringRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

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
