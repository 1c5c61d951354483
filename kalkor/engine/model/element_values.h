#pragma once
// The plain values a bar element is built from, in the solver's units:
// lengths m, forces kN, so moduli in kPa (kN/m²), densities in t/m³.

namespace tarvo {

// Section values in the bar's local axes: area and shear areas [m²],
// torsion constant and moments of inertia about y' and z' [m⁴].
struct SectionValues {
  double A = 0;
  double Asy = 0;
  double Asz = 0;
  double J = 0;
  double Iy = 0;
  double Iz = 0;
};

// E and G [kPa]; rho the mass density [t/m³] already scaled by the job's
// self-weight-mass multiplier.
struct MaterialValues {
  double E = 0;
  double G = 0;
  double rho = 0;
};

// One material layer of a bar: the first, or the second of a composite bar.
struct BarLayer {
  MaterialValues material;
  SectionValues section;
};

// Multipliers of the bending stiffness about y' and z' (hinge stubs and end
// zones of the calculation model); 1 leaves the section as it is.
struct StiffnessMultipliers {
  double aboutY = 1;
  double aboutZ = 1;
};

}  // namespace tarvo
