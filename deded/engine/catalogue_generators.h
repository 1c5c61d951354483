#pragma once
// Registers the generators of catalogue profiles: rolled, welded and
// cold-formed.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

void addCatalogueGenerators(GeneratorSet& set);

}  // namespace tarvo::deded
