#pragma once
// The rebuild: a definition is turned into a section by the one generator
// its page, family and variant select, and only when it differs from the
// definition last built. Generators are registered by id; an id without a
// generator yet builds nothing, like a definition no row matches.

#include <cstdint>
#include <optional>

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

// The generator of a definition's page, family and variant; none when no
// row matches.
std::optional<GeneratorId> dispatchGenerator(std::int32_t page, std::int32_t family, std::int32_t variant);

// The generators this engine has so far.
GeneratorSet standardGenerators();

struct BuildOutcome {
  bool rebuilt = false;                  // the definition differed from the last one built
  std::optional<GeneratorId> generator;  // the row's generator, none when no row matches
  BuildResult result;
};

// Rebuilds the section from `CurrentDefinition` when it differs from
// `PreviousDefinition` (or asks for a rebuild with `ForceRebuild`). An
// unchanged definition restores `CurrentProps` from `SavedProps`. The sketch
// is the caller's to fit afterwards.
BuildOutcome BuildSection(SectionState& state, const GeneratorSet& generators, const BuildInputs& inputs);

// Whether the catalogue describes the profile `def` is built from: a trial
// build on a state of its own, so the shown section is left alone. A
// definition built without the catalogue, or failing for another reason,
// counts as described.
bool catalogueDescribes(const TSectionDefRec& def, const GeneratorSet& generators, const BuildInputs& inputs);

struct DefinitionDimensions {
  double first = 0, second = 0, third = 0;  // Params 3, 4, 5
};
// The numbers in texts 3, 4 and 5 of the definition: on the composite,
// arbitrary and ribbed-plate pages the shift x, shift y (mm) and rotation
// (degrees).
DefinitionDimensions ReadDefinitionDimensions(const TSectionDefRec& def);

// Moves the active figure by the definition's shift, rotation and mirror
// commands, then sums all figures 1..FigureCount into `props`.
void BuildCompositeSection(SectionState& state, int activeFigure, const TSectionDefRec& def, TSectionPropsRec& props);

}  // namespace tarvo::deded
