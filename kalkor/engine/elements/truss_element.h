#pragma once
// Element records of a truss bar: axial stiffness only, three translations
// per node.

#include <array>
#include <cstdint>
#include <optional>

#include "kalkor/engine/scratch/element_records.h"
#include "kalkor/engine/model/element_values.h"
#include "kalkor/engine/elements/node_axes_transform.h"

namespace tarvo {

struct TrussBarInput {
  Vec3 axis;                          // node 2 - node 1 [m]
  BarLayer first;
  std::optional<BarLayer> second;     // a composite bar's second material and section
  std::array<std::int32_t, 3> equations1{};  // UX, UY, UZ of node 1
  std::array<std::int32_t, 3> equations2{};
  std::optional<double> axialForce;   // [kN] of the previous iteration, second order only
  EndNodeAxes nodeAxes;
};

// Axes from the general reference vector; stiffness of both layers; force
// row 0 of the first layer only, so the reported axial force is that layer's
// share; masses of both layers. Empty for a bar of zero length.
std::optional<BarElement> buildTrussElement(const TrussBarInput& in);

}  // namespace tarvo
