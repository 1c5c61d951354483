/*
 * Assembles a two-node axial bar in its own axes, with up to two layers acting in parallel, and
 * turns the finished element into the node axes as the last step.
 */
#include "kalkor/engine/elements/truss_element.h"

#include "common/geometry/bar_transformation.h"
#include "kalkor/engine/elements/geometric_stiffness.h"

namespace tarvo {

std::optional<BarElement> buildTrussElement(const TrussBarInput& in) {
  const double L = norm(in.axis);
  if (!(L > 0)) return std::nullopt;
  const auto axes = BuildBarTransformation(in.axis, generalReferenceVector(in.axis));
  if (!axes) return std::nullopt;

  const double k1 = in.first.material.E * in.first.section.A / L;
  const double k2 = in.second ? in.second->material.E * in.second->section.A / L : 0.0;
  double massPerLength = in.first.section.A * in.first.material.rho;
  if (in.second) massPerLength += in.second->section.A * in.second->material.rho;

  BarElement e;
  auto& m = e.matrices;
  m.dofPerNode = 3;
  m.stiffness.setSymmetric(0, 0, k1 + k2);
  m.stiffness.setSymmetric(3, 3, k1 + k2);
  m.stiffness.setSymmetric(0, 3, -(k1 + k2));
  // Half the mass goes to each end, equal in all three directions, so it needs no turning.
  m.masses.fill(massPerLength * L / 2);
  for (int i = 0; i < 3; ++i) {
    m.equations[i] = in.equations1[i];
    m.equations[3 + i] = in.equations2[i];
  }

  auto& f = e.forces;
  f.dofPerNode = 3;
  // Row 0 gives k1 times (u2 - u1), positive when the bar lengthens.
  f.forces(0, 0) = -k1;
  f.forces(0, 3) = k1;
  f.equations = m.equations;

  // This term is added along the bar's local directions, so it has to come before the
  // transformation.
  if (in.axialForce) addTrussGeometricStiffness(m.stiffness, *in.axialForce, L);
  TransformToNodeAxes(e, *axes, in.nodeAxes);
  return e;
}

}  // namespace tarvo
