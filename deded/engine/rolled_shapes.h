#pragma once
// Rolled channels, angles, tees and zees built from their catalogue
// records, with the chord contour for the sketch and the files and the
// exact contour the plastic search integrates.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

BuildResult BuildRolledChannelTapered(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildRolledChannelParallel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildRolledEqualAngle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildRolledUnequalAngle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildRolledTee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildRolledZee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

}  // namespace tarvo::deded
