#pragma once
// The combination sets of <job>.WAR (H + 1 blocks of B + A variant
// records) and their names in <job>.ZES: reading the current set into the
// combination inputs, choosing another set and deleting sets.

#include "jobfiles/load_scheme_record.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// Rebuilds every combination input from the current set's block. A missing
// .WAR, one that cannot be read, or one whose block is short gives the
// fallback inputs (names empty, factors 1, base variants permanent and
// added ones excluded; set 0 of one) with "Nie można odczytać zestawu".
// The model-wide scales of the quantities are forgotten, to be taken again
// over the variants that now enter.
void ReadCombinationSet(ResultsState& state, ResultsContext& context);
// Appends the leaders of a dependent variant from its record; a leader
// outside 1..B+A or equal to the variant itself is dropped.
void AddDependencies(ResultsState& state, std::int32_t variant, const TLoadSchemeRec& record);

// The names of the sets, index k naming set k; empty without .ZES.
std::vector<std::string> combinationSetNames(const ResultsState& state);
// Makes set `index` (0..H) current; the items of "Zestaw atrybutów" carry
// their index, so sets of one name or with "&" in it are told apart. The
// envelope of the chosen set is then shown.
VariantLoad SelectCombinationSet(ResultsState& state, ResultsContext& context, int index);

enum class SetDeletion { AllButCurrent, Current };
// "Usuń zestawy" keeps only the current set's block; "Usuń aktualny" drops
// the current block and its name. .WAR, .ZES and the header are replaced
// together, so a failure leaves all three as they were (and is shown).
void DeleteCombinationSets(ResultsState& state, ResultsContext& context, SetDeletion which);

}  // namespace tarvo
