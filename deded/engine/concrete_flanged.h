#pragma once
// The concrete outline of a reinforced-concrete tee or double tee: web,
// flanges and haunches typed in cm on the reinforced-concrete page.
// Reinforcement takes no part; only the concrete is computed.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

// Texts (cm): 1 H, 2 B (web), 3 top haunch, 4 bottom haunch, 5 top flange
// width, 6 bottom flange width, 7 top flange height, 8 bottom flange
// height. A flange width of 0 takes the web's.
BuildResult BuildConcreteFlanged(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

}  // namespace tarvo::deded
