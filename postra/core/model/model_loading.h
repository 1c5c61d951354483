#pragma once
// Loading the calculation model of a computed job at start: the tables of
// calc_model.h from .WES, .BES, .KIE, .KIZ, .KIW, .KIG and .POD, checked
// against the header's counts, and the recomputation of the added variants
// after a run.

#include "postra/core/state/results_state.h"

namespace tarvo {

enum class ModelLoad {
  Loaded,
  NoCalcNodes,  // "Powtórz obliczenia" was shown
  Failed,       // a missing or damaged file was reported
};

// Builds every table of the model but the switches of a variable
// structure. A record that names a node or bar outside its table is
// skipped; a .WES host that is no calculation node leaves the node's own
// coordinates. A .WES coordinate that is no sane number, a .BES bar whose
// end is no calculation node, and node counts of the header that the node
// files cannot hold are refused with a message naming the file. After a run (header byte 359 = 0) the result files the added
// variants are computed from are checked first, so a damaged job is left
// as it was.
ModelLoad LoadModelAtStart(ResultsState& state, ResultsContext& context);

// The header's count of calculation bars (+312) against the records of
// .BES, before the start sizes its first table of one entry per bar: a
// file that cannot hold them is told as missing or damaged, as its reading
// would tell it.
bool CalcBarCountMatchesFile(const ResultsState& state, UserInterface& ui);

}  // namespace tarvo
