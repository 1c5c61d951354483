#pragma once
// The shear centre of a thin-walled open section of one wall thickness,
// from the mid-line of its walls: the pole about which the sectorial
// products with both centroidal axes vanish. Bends are taken as sharp
// corners of the mid-line.

#include <span>

#include "jobfiles/section_records.h"

namespace tarvo::deded {

// `midLine` is the open polyline of the walls' mid-line, end to end (at
// least two points), in mm; the result is in the same frame.
SectionPoint thinWalledShearCentre(std::span<const SectionPoint> midLine);

}  // namespace tarvo::deded
