#pragma once
// Section values of a tapered bar: the mean of the sections at its two ends,
// each grown from the section file's shape by the distance of the end from
// the bar's taper reference point.

#include <array>
#include <optional>
#include <vector>

#include "jobfiles/section_file.h"
#include "jobfiles/section_shape.h"
#include "kalkor/engine/model/element_values.h"
#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

// slope: mm of growth per m of distance from the taper point. Empty when an
// end's section has no area. Shear areas stay 0 (no shear deformation).
std::optional<SectionValues> ComputeTaperedSection(const TaperSectionData& data, const Vec3& node1,
                                                   const Vec3& node2, const Vec3& taperPoint,
                                                   double slope);

}  // namespace tarvo
