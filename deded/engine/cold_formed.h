#pragma once
// Cold-formed catalogue profiles: plain and lipped channels, angles, lipped
// angles, lipped zees and hats, their bends drawn as chords. The catalogue's
// values are of the true arcs, and so is each profile's exact contour, from
// which the plastic moduli are integrated. The double lipped channel and
// the double zee keep their second profile in the hole slots, which the
// engine counts as material.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

BuildResult BuildColdChannel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildColdLippedChannel(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildColdAngle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildColdLippedAngle(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildColdZee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildColdHat(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

}  // namespace tarvo::deded
