/*
 * Forms the local stiffness of a frame bar and prepares the section values that go into it.
 * resolveFrameLayers turns each layer's section, scales its bending stiffness and, for a cable,
 * strips the first layer to its area. BuildBeamLocalStiffness works on one layer per call, so the
 * matrix of a composite bar is the sum of two results.
 */
#include "kalkor/engine/elements/frame_element.h"

#include <utility>

namespace tarvo {

Matrix12 BuildBeamLocalStiffness(const SectionValues& s, bool shearDeformation, double L,
                                 double E, double G) {
  double phiY = 0, phiZ = 0;
  if (shearDeformation && s.Asy > 0 && s.Asz > 0 && G > 0) {
    // Ratio of bending to shear flexibility; where it stays 0 the terms below reduce to those of
    // Euler-Bernoulli.
    phiY = 12 * E * s.Iz / (G * s.Asy * L * L);
    phiZ = 12 * E * s.Iy / (G * s.Asz * L * L);
  }
  Matrix12 k;
  const double axial = E * s.A / L;
  k.setSymmetric(0, 0, axial);
  k.setSymmetric(6, 6, axial);
  k.setSymmetric(0, 6, -axial);

  // Bending in the x'y' plane: uy with rz.
  const double bz = E * s.Iz / (1 + phiY);
  k.setSymmetric(1, 1, 12 * bz / (L * L * L));
  k.setSymmetric(7, 7, 12 * bz / (L * L * L));
  k.setSymmetric(1, 7, -12 * bz / (L * L * L));
  k.setSymmetric(1, 5, 6 * bz / (L * L));
  k.setSymmetric(1, 11, 6 * bz / (L * L));
  k.setSymmetric(5, 7, -6 * bz / (L * L));
  k.setSymmetric(7, 11, -6 * bz / (L * L));
  // With phiY 1, bz is half of E Iz, so the near end gets 2.5 E Iz / L and the far end 0.5,
  // against 4 and 2 without shear.
  k.setSymmetric(5, 5, (4 + phiY) * bz / L);
  k.setSymmetric(11, 11, (4 + phiY) * bz / L);
  k.setSymmetric(5, 11, (2 - phiY) * bz / L);

  // Bending in the x'z' plane: uz with ry (opposite sign convention).
  const double by = E * s.Iy / (1 + phiZ);
  k.setSymmetric(2, 2, 12 * by / (L * L * L));
  k.setSymmetric(8, 8, 12 * by / (L * L * L));
  k.setSymmetric(2, 8, -12 * by / (L * L * L));
  k.setSymmetric(2, 4, -6 * by / (L * L));
  k.setSymmetric(2, 10, -6 * by / (L * L));
  k.setSymmetric(4, 8, 6 * by / (L * L));
  k.setSymmetric(8, 10, 6 * by / (L * L));
  k.setSymmetric(4, 4, (4 + phiZ) * by / L);
  k.setSymmetric(10, 10, (4 + phiZ) * by / L);
  k.setSymmetric(4, 10, (2 - phiZ) * by / L);

  const double torsion = G * s.J / L;
  k.setSymmetric(3, 3, torsion);
  k.setSymmetric(9, 9, torsion);
  k.setSymmetric(3, 9, -torsion);
  return k;
}

SectionValues turnSection(const SectionValues& s, std::uint8_t rotationCode) {
  if (rotationCode != 1 && rotationCode != 3) return s;
  SectionValues t = s;
  std::swap(t.Asy, t.Asz);
  std::swap(t.Iy, t.Iz);
  return t;
}

SectionValues applyMultipliers(const SectionValues& s, const StiffnessMultipliers& m) {
  SectionValues t = s;
  t.Iy *= m.aboutY;
  t.Iz *= m.aboutZ;
  return t;
}

SectionValues cableSection(const SectionValues& s) {
  SectionValues t;
  t.A = s.A;
  return t;
}

FrameLayers resolveFrameLayers(const FrameBarSections& bar) {
  // Turning comes first because the multipliers belong to the bar's axes: Iy 100 and Iz 20 under
  // code 1 with aboutY 0.5 become Iy 10 and Iz 100.
  const auto shape = [&](const SectionValues& s) {
    return applyMultipliers(turnSection(s, bar.rotationCode), bar.multipliers);
  };
  FrameLayers out;
  out.first.material = bar.first.material;
  out.first.section = shape(bar.first.section);
  if (bar.cable) out.first.section = cableSection(out.first.section);
  // Taken from massArea, not section.A, so stripping a cable's section leaves its mass unchanged.
  out.massPerLength = bar.first.massArea * bar.first.material.rho;
  if (bar.second) {
    out.second = BarLayer{bar.second->material, shape(bar.second->section)};
    out.massPerLength += bar.second->massArea * bar.second->material.rho;
  }
  return out;
}

}  // namespace tarvo
