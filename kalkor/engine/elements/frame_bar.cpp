/*
 * Builds the element record of a space-frame bar by adding the local stiffness of its one or two
 * layers, lumping its mass and turning the result into node axes. Stiffness and force matrix start
 * out equal; a nonzero axial force then resets the bending terms of both. The turn has to come
 * last, because those terms are set in the bar's local axes.
 */
#include "kalkor/engine/elements/frame_bar.h"

#include "kalkor/engine/elements/frame_element.h"
#include "kalkor/engine/elements/beam_column.h"

namespace tarvo {

namespace {

bool hasShearDeformation(const BarLayer& layer) {
  return layer.section.Asy > 0 && layer.section.Asz > 0 && layer.material.G > 0;
}

}  // namespace

std::array<BendingPlane, 2> frameBendingPlanes(const FrameBarInput& in) {
  std::array<BendingPlane, 2> planes;
  // One layer lacking shear values switches shear off for both, since the sum would otherwise
  // cover only part of the bar.
  const bool shear = in.shearDeformation && hasShearDeformation(in.first) && (!in.second || hasShearDeformation(*in.second));
  auto add = [&](const BarLayer& l) {
    planes[0].EI += l.material.E * l.section.Iz;
    planes[1].EI += l.material.E * l.section.Iy;
    if (!shear) return;
    planes[0].shearStiffness += l.material.G * l.section.Asy;
    planes[1].shearStiffness += l.material.G * l.section.Asz;
  };
  add(in.first);
  if (in.second) add(*in.second);
  return planes;
}

std::optional<BarElement> buildFrameElement(const FrameBarInput& in) {
  const double L = norm(in.axis);
  // Written as a negation so that a NaN length is refused too; the stiffness below divides by
  // powers of L.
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
  // Half the bar's mass per entry: 0.2 t/m over 5 m gives 0.5 t.
  m.masses.fill(in.massPerLength * L / 2);
  m.equations = in.equations;

  auto& f = e.forces;
  f.dofPerNode = 6;
  f.axes = in.axes;
  f.forces = k;
  f.equations = in.equations;

  // A bar without axial force keeps the first-order matrices as they are.
  if (in.axialForce && *in.axialForce != 0) {
    const auto planes = frameBendingPlanes(in);
    setBeamColumnBending(m.stiffness, *in.axialForce, L, planes[0], planes[1]);
    setBeamColumnBending(f.forces, *in.axialForce, L, planes[0], planes[1]);
  }
  TransformToNodeAxes(e, in.axes, in.nodeAxes);
  return e;
}

}  // namespace tarvo
