#pragma once
// Built-up sets of two to four equal profiles: I-beams, channels, round,
// square and rectangular tubes, equal and unequal angles. Each builds one
// profile with the generator of its family, copies it into figures 1..n,
// places the copies by the arrangement (`Option3`), sums them and replaces
// the values summing cannot give. A spacing below the arrangement's minimum
// is raised to it and its text left in `SetSpacingH` / `SetSpacingV`.

#include <optional>

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

// `profiles` holds the single-profile generators the sets call. A profile
// that is not found or is refused fails the set with the profile's message
// and leaves nothing of an earlier build: no figures, no dimensions, no
// spacing texts.
BuildResult BuildIBeamSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                          const GeneratorSet& profiles);
BuildResult BuildChannelSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                            const GeneratorSet& profiles);
BuildResult BuildRoundTubeSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                              const GeneratorSet& profiles);
BuildResult BuildSquareTubeSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                               const GeneratorSet& profiles);
BuildResult BuildRectTubeSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                             const GeneratorSet& profiles);
BuildResult BuildEqualAngleSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                               const GeneratorSet& profiles);
BuildResult BuildUnequalAngleSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                                 const GeneratorSet& profiles);

// The generator of a set's single profile, by family, source (`Option2`)
// and series (`Variant`).
std::optional<GeneratorId> setProfileGenerator(const TSectionDefRec& def);

// Enters the seven set builders; they take their profiles from the
// catalogue and shape generators.
void addSetGenerators(GeneratorSet& set);

}  // namespace tarvo::deded
