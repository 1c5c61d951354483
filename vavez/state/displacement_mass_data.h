#pragma once
// What the initial-displacement, ground-deformation, mass and rotation
// commands keep between their runs: the last values entered, so that each
// dialog opens with them, and the numbers that link a pick to its type.

#include <array>
#include <cstdint>

#include "jobfiles/load_type_records.h"

namespace tarvo {

struct DisplacementMassData {
  // UX, UY, UZ (mm) and RX, RY, RZ (degrees) last entered; all 0 at start.
  std::array<float, 6> DisplacementTemplate{};
  // The ground-deformation type being entered or shown; it keeps the last
  // shape, values, direction and description between commands.
  TDisplacementTypeRec CurrentDisplacementType = [] {
    TDisplacementTypeRec t;
    t.shape = TDisplacementTypeRec::kLinear;
    t.axis = 1;
    return t;
  }();
  std::int32_t CurrentDisplacementTypeNo = 0;  // record of .TYW, 1-based
  bool PlanePick = false;                      // three clicked nodes fix a plane
  double LastMass = 0;                         // kg; 0 offers 1
  // The rotation dialog's speed (rev/min) and acceleration (1/s²) until the
  // axis is picked.
  std::array<double, 2> RotationDraft{};
  double ModelMass = 0;  // kg, from the last mass computation
};

}  // namespace tarvo
