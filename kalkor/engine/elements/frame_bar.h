#pragma once
// Element records of a space-frame bar: six freedoms per node.

#include <array>
#include <cstdint>
#include <optional>

#include "kalkor/engine/scratch/element_records.h"
#include "kalkor/engine/model/element_values.h"
#include "kalkor/engine/elements/node_axes_transform.h"

namespace tarvo {

struct FrameBarInput {
  Vec3 axis;                        // node 2 - node 1 [m]
  Mat3 axes;                        // the bar's local axes (frameBarAxes)
  BarLayer first;                   // section values as the bar uses them (see frame_section)
  std::optional<BarLayer> second;   // a composite bar's second material and section
  bool shearDeformation = false;    // bar kind 1
  double massPerLength = 0;         // [t/m], both layers
  std::array<std::int32_t, 12> equations{};  // node 1 UX..RZ, node 2 UX..RZ
  std::optional<double> axialForce;  // [kN] of the previous iteration, second order only
  EndNodeAxes nodeAxes;
};

// Stiffness of both layers, geometric stiffness in the element record only,
// the elastic local stiffness as force matrix. Empty for a bar of zero length.
std::optional<BarElement> buildFrameElement(const FrameBarInput& in);

}  // namespace tarvo
