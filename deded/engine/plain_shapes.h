#pragma once
// Solid rectangle, circle and ellipse, the elliptic tube and the curved
// strip, from the dimensions of a definition. The rectangle and the circle
// also serve the timber and reinforced-concrete pages, whose texts are cm.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

// Height H from text 1 and width B from text 2; out values h = H, b = B (mm).
BuildResult BuildRectangle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
// Diameter from text 1; exact values with a 35-gon drawn, or the integrated
// polygon of the inputs' corner count.
BuildResult BuildCircle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
// Width 2a (text 1) and height 2b (text 2).
BuildResult BuildEllipse(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
// The ellipse of texts 1 and 2 with the wall of text 5.
BuildResult BuildEllipticTube(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
// Inner radius (text 1), thickness (text 2) and angle in degrees (text 3)
// of a strip curved about the origin, starting on the positive x axis.
BuildResult BuildArc(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

}  // namespace tarvo::deded
