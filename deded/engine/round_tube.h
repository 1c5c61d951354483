#pragma once
// The circular hollow section from its outer diameter (text 1) and wall
// (text 2), for the rolled, welded and shapes pages and the round-tube
// sets. Exact mode takes every value from the annulus formulas and draws a
// 35-gon; polygon mode integrates the n-gon and its hole.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

// Out value D (mm). A wall thicker than the radius fails with WallTooThick;
// the name is then all that was written.
BuildResult BuildRoundTube(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

}  // namespace tarvo::deded
