#pragma once
// The square or rectangular hollow section with rounded corners: typed on
// the shapes page, or a catalogue profile of the cold-formed page and the
// tube sets, looked up in PROFILE.DAT by its designation and wall.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

// Out values b (width, along x) and h (height, along y), mm. A catalogue
// profile that is not there fails with the lookup's message and builds
// nothing.
BuildResult BuildRectTube(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

}  // namespace tarvo::deded
