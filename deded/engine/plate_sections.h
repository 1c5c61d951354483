#pragma once
// Sections welded from flat plates typed on the shapes page: I, box,
// channel, tee and cross. Each integrates its contour and adds the torsion
// and stability values of thin plates; the box and the channel refuse
// plates that do not fit together, building nothing.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

BuildResult BuildPlateIBeam(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
// Fails with SpacingTooLarge when the webs do not fit on a flange.
BuildResult BuildPlateBox(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
// Fails with RecessTooLarge when the recess leaves no room for the web.
BuildResult BuildPlateChannel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildPlateTee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildPlateCross(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

}  // namespace tarvo::deded
