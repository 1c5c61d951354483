#pragma once
// Enters the generators of shapes given by dimensions (the rectangle,
// circle, ellipse, tubes, curved strip and plate sections) into a set.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

void addShapeGenerators(GeneratorSet& set);

}  // namespace tarvo::deded
