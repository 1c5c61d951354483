#pragma once
// Local stiffness of a space-frame bar and the section values it is built
// from. Local freedoms: node 1 ux, uy, uz, rx, ry, rz, then node 2.

#include <cstdint>
#include <optional>

#include "kalkor/engine/model/element_values.h"
#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

// 12 x 12 local stiffness of a straight prismatic bar of length L [m] with
// moduli E and G [kPa]. With `shearDeformation` and both shear areas above 0
// the Timoshenko terms are used, else Euler-Bernoulli.
Matrix12 BuildBeamLocalStiffness(const SectionValues& s, bool shearDeformation, double L,
                                 double E, double G);

// Section rotation codes 1 and 3 (a quarter or three quarters turn about the
// bar axis) swap the values about y' and z'.
SectionValues turnSection(const SectionValues& s, std::uint8_t rotationCode);

// Bending stiffness multipliers apply to Iy and Iz.
SectionValues applyMultipliers(const SectionValues& s, const StiffnessMultipliers& m);

// A cable carries axial force only.
SectionValues cableSection(const SectionValues& s);

// One layer of a frame bar as its section source gives it: the section table,
// or the values computed for a jointed timber or tapered section.
struct FrameLayerSource {
  MaterialValues material;
  SectionValues section;
  double massArea = 0;  // [m²] the area whose mass the layer carries
};

struct FrameBarSections {
  FrameLayerSource first;
  std::optional<FrameLayerSource> second;  // a composite bar's second material and section
  std::uint8_t rotationCode = 0;           // quarter turns of the section about the bar axis
  StiffnessMultipliers multipliers;        // of the bar, about its own y' and z'
  bool cable = false;                      // bar kinds 2 and 3
};

struct FrameLayers {
  BarLayer first;
  std::optional<BarLayer> second;
  double massPerLength = 0;  // [t/m]
};

// The layers as the bar uses them: each section turned by the bar's rotation
// code, then its bending stiffness scaled by the bar's multipliers (they act
// about the bar's own axes, whatever the section's source, so a hinge stub
// softens both layers); a cable keeps its first layer's area only.
FrameLayers resolveFrameLayers(const FrameBarSections& bar);

}  // namespace tarvo
