#pragma once
// Section values of a tapered bar: the mean of the sections at its two ends,
// each grown from the section file's shape by the distance of the end from
// the bar's taper reference point.

#include <array>
#include <optional>
#include <vector>

#include "jobfiles/section_file.h"
#include "kalkor/engine/model/element_values.h"
#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

// The shape families the growth rule knows.
enum class TaperFamily {
  ThinPlate = 0,
  SolidCircle = 1,
  CircularTube = 2,
  PolygonalTube = 3,
  SquareBox = 4,
  RectangularBox = 5,
  ThreePlates = 6,
  TrapezoidalBox = 7,
  Other = 8,  // any other shape: its polygons grow, no torsion term of its own
};

// What a tapered bar needs of its section file.
struct TaperSectionData {
  TaperFamily family = TaperFamily::Other;
  std::vector<SectionPoint> outline;  // mm, principal axes; without the closing repetition of the first point
  std::vector<SectionPoint> hole;     // runs opposite to the outline
  std::array<double, 9> dimensions{};  // dimension k at [k - 1], mm, 0 = not set
};

// slope: mm of growth per m of distance from the taper point. Empty when an
// end's section has no area. Shear areas stay 0 (no shear deformation).
std::optional<SectionValues> ComputeTaperedSection(const TaperSectionData& data, const Vec3& node1,
                                                   const Vec3& node2, const Vec3& taperPoint,
                                                   double slope);

}  // namespace tarvo
