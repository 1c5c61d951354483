#pragma once
// The shown variant's switches of a variable structure and its result
// blocks, read for the active result modes, and the largest shown values
// the scales and colour ranges are taken from.

#include "postra/core/state/results_state.h"

namespace tarvo {

enum class VariantLoad {
  Loaded,
  Failed,  // a missing or damaged file was reported; the program closes
};

// Reads the blocks of the shown variant (CurrentVariant[0]; the envelope's
// blocks are the combination engine's) of the files the active modes need,
// one read per block, and hands them to the loaders of the shown tables.
VariantLoad LoadVariantResults(ResultsState& state, ResultsContext& context);

// Largest shown displacement and the range of the shown forces, stresses,
// reactions or subgrade values.
void ComputeScaleMaxima(ResultsState& state);

}  // namespace tarvo
