#pragma once
// Effective section values of a mechanically jointed timber beam by the
// gamma method: parts 1 and 3 are fastened to the web (part 2); the slip of
// the fasteners reduces the composite action over the bar's span.

#include <optional>

#include "kalkor/engine/model/element_values.h"

namespace tarvo {

// Jointed timber kinds: 2 web with part 1; 3 part 1, web, part 3; 4 parts 1
// and 3 on both sides of the web; 5 and 6 two webs.
struct TimberSectionData {
  int kind = 0;
  double b1 = 0, h1 = 0;  // part 1 width and height [m] (one side's width for kind 4)
  double b2 = 0, h2 = 0;  // web [m] (one web's width for kinds 5 and 6)
  double b3 = 0, h3 = 0;  // part 3 [m]
  double d1 = 0, d3 = 0;  // fastener diameters of joints 1 and 3 [mm]
  double s1 = 0, s3 = 0;  // fastener spacings [m]
  bool preDrilled1 = false, preDrilled3 = false;
  int class1 = 0, class2 = 0, class3 = 0;  // class numbers of part 1, web, part 3 (common/core/timber_classes.h)
  double further = 0;  // distance dimension of kind 5 [m]
};

// The slip modulus of one joint [N/mm] between parts of classes a and b;
// empty for a number that is no class.
std::optional<double> fastenerSlipModulus(int classA, int classB, double diameterMm, bool preDrilled);

// Values relative to the web's material: A, Asy, Asz [m²], J, Iy, Iz [m⁴]
// (Iz about the axis of composite action). Span 0 means rigid joints. Empty
// for a kind outside 2..6 or a number that is no class.
std::optional<SectionValues> ComputeJointedTimberSection(const TimberSectionData& data, double span);

}  // namespace tarvo
