#pragma once
// Added variants: user-defined combinations of base variants, stored as
// components in <job>.DOD, given a record in every block of <job>.WAR and
// computed into blocks of their own at the end of .PRS, .SWB, .SWR and
// .SWG, so every reader treats them as one more load case.

#include <string>
#include <vector>

#include "jobfiles/results_program_records.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// Sums the components' result blocks of added variant `variant` (read once
// each, in ascending order) and writes the variant's block of every result
// file once, at record (variant - 1) x count. A component above B adds
// nothing; a repeated one keeps its later factor.
Status ComputeAddedVariants(const ResultsState& state, std::int32_t variant);

// Every record of <job>.DOD before anything is computed from it: a missing
// or empty file while the header counts added variants, a factor that is
// not finite, a variant outside B+1..B+A or a component outside 1..B is
// reported with the file and the record ("BŁĄD"). False then.
bool CheckAddedVariantFile(const ResultsState& state, UserInterface& ui);

struct AddedComponent {
  std::int32_t component = 0;
  double factor = 0;
};

struct AddedVariantDefinition {
  std::int32_t variant = 0;  // B + A + 1 for a new variant
  std::vector<AddedComponent> components;  // in list order
  std::string description;  // at most 40 characters are kept
};

enum class DefinitionResult { Stored, Refused, Failed };

// "OK" of "Wariant dodany". Refused, with every file as it was: a component
// outside 1..B ("BŁĄD" naming it) or no component with a factor other than
// 0 ("Nie zdefiniowano nowego wariantu"). Otherwise .DOD, .WAR and the
// header are replaced together, and only then the result blocks are
// written; the variant becomes the shown one and the combination inputs
// are read again. Failed when the files could not be replaced (shown; they
// stay as they were) or the results could not be written (shown).
DefinitionResult StoreAddedVariant(ResultsState& state, ResultsContext& context,
                                   const AddedVariantDefinition& definition);

// The components of added variant `variant` as .DOD lists them.
std::vector<TAddedVariantRec> componentsOf(const ResultsState& state, std::int32_t variant);

enum class AddedDeletion { All, Current };
// "Usuń dodane" and "Usuń aktualny" after their question; a file that
// cannot be read or replaced is shown and nothing changes.
// Failed when the reload of the shown variant reported a damaged file.
VariantLoad DeleteAddedVariants(ResultsState& state, ResultsContext& context, AddedDeletion which);

// "Lista składników": the caption "Składniki wariantu: v/k" (variant v, the
// k-th added one) and one line per component, "c.(f) name".
struct ComponentList {
  std::string caption;
  std::vector<std::string> lines;
};
ComponentList ListVariantComponents(const ResultsState& state);

// The factor text of a component line: "1,0" for a bare 1, else two
// decimals with a comma.
std::string factorText(double factor);

}  // namespace tarvo
