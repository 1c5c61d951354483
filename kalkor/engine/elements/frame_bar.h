#pragma once
// Element records of a space-frame bar: six freedoms per node.

#include <array>
#include <cstdint>
#include <optional>

#include "kalkor/engine/elements/beam_column.h"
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

// Stiffness of both layers, the same in the element record and as force
// matrix. With an axial force (second order) both bending planes are the
// beam-column's under it, so the end forces of the displacements include
// the force N across the bar's axis of its sway; the first-order matrices
// where it is 0 or absent. Empty for a bar of zero length.
std::optional<BarElement> buildFrameElement(const FrameBarInput& in);

// Bending stiffness of both layers together, x'y' (EIz) first, then x'z'
// (EIy); the shear stiffness only with shear deformation in every layer.
std::array<BendingPlane, 2> frameBendingPlanes(const FrameBarInput& in);

}  // namespace tarvo
