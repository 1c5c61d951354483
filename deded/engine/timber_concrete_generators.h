#pragma once
// Enters the generators of the timber and reinforced-concrete pages (board
// sections and concrete flanged outlines) into a set.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

void addTimberConcreteGenerators(GeneratorSet& set);

}  // namespace tarvo::deded
