#include "kalkor/engine/elements/frame_bar.h"

#include "kalkor/engine/elements/frame_element.h"
#include "kalkor/engine/elements/geometric_stiffness.h"

namespace tarvo {

std::optional<BarElement> buildFrameElement(const FrameBarInput& in) {
  const double L = norm(in.axis);
  if (!(L > 0)) return std::nullopt;

  Matrix12 k = BuildBeamLocalStiffness(in.first.section, in.shearDeformation, L,
                                       in.first.material.E, in.first.material.G);
  if (in.second)
    k += BuildBeamLocalStiffness(in.second->section, in.shearDeformation, L,
                                 in.second->material.E, in.second->material.G);

  BarElement e;
  auto& m = e.matrices;
  m.dofPerNode = 6;
  m.stiffness = k;
  m.masses.fill(in.massPerLength * L / 2);
  m.equations = in.equations;

  auto& f = e.forces;
  f.dofPerNode = 6;
  f.axes = in.axes;
  f.forces = k;
  f.equations = in.equations;

  if (in.axialForce) addBeamGeometricStiffness(m.stiffness, *in.axialForce, L);
  TransformToNodeAxes(e, in.axes, in.nodeAxes);
  return e;
}

}  // namespace tarvo
