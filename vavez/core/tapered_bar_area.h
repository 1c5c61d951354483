#pragma once
// Mean cross-section area of a tapered bar, whose section widens in
// proportion to the distance from its taper point (.KIZ).

#include <cstdint>

#include "jobfiles/geometry_records.h"
#include "jobfiles/section_file.h"

namespace tarvo {

// `contour`: the outline and hole of the bar's section (mm), supplied by the
// caller's section reader. At each end, every contour coordinate moves away
// from zero by slope x g / 2, g the distance in m from the end node to the
// taper point; the end's area is the shoelace area of the outline less the
// hole (the hole runs the other way round). Result: the mean of the two end
// areas, m².
double ComputeTaperedBarArea(const TNodeRec& firstNode, const TNodeRec& secondNode, double slope,
                             const TDirectionPointRec& taperPoint, const SectionFigure& contour);

}  // namespace tarvo
