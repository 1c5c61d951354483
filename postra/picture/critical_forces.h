#pragma once
// The buckling line of a picked chain of bars as an ordinate diagram along
// the chain, with the critical forces and buckling-length coefficients in a
// label between the chain's first and last picked nodes.

#include <string_view>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

inline constexpr std::string_view kZeroBucklingLine = " Wartości zerowe ";

void DrawCriticalForces(ResultsDrawContext& c);

}  // namespace tarvo
