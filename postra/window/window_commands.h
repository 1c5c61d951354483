#pragma once
// Commands of the results window's side panel that do more than call one
// routine: the variant up-down, the section up-down, the hand-overs to the
// model editor and to the solver, and the working field. They run without
// widgets; the window forwards to them and applies what they return.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "postra/core/combination/variant_choice.h"
#include "postra/core/state/results_state.h"

class QWidget;

namespace tarvo {

enum class StepDirection { Down = -1, Up = 1 };

// True when the picture can show both extremes of the envelope at once; a
// colour map, isolines, a colour distribution of forces or stresses, and
// the subgrade of a plate outside a course pick show one extreme only.
bool bothExtremesShown(const ResultsState& state);

// "UpDownNrWar": the next or previous variant (mode shape in dynamics),
// wrapping at both ends, or for the envelope the next display of its
// extremes.
VariantLoad UpDownNrWarClick(ResultsState& state, ResultsContext& context, StepDirection direction);

// "UpDownPrz": the section shown by the fragment of sections, wrapping at
// both ends of the header's 32-bit section count.
std::int32_t UpDownPrzClick(ResultsState& state, std::int32_t shown, StepDirection direction);

// "Dane": the model editor takes the job over. The bar flags are brought
// up to date for a changed model of a kind below 7; the header is not
// written. True when the editor started and the window is to close.
bool SpeedButtonDaneClick(ResultsState& state, ResultsContext& context);

// "Nieliniowe": true when a derived job was written and the solver started
// on it; the window then closes, else it stays on the same job (a failed
// start leaves the derived job on disk and JobPath on the shown job).
bool SpeedButtonNielinioweClick(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

// The dialog's edit text for the header's fill factor ("  85%").
std::string workingFieldText(const TJobHeaderRec& header);
// "OK" of "Pole robocze": a value strictly between 30 and 96 per cent
// becomes the fill factor, is written and refits the view; other values
// change nothing. True when the fill factor changed.
bool applyWorkingField(ResultsState& state, ResultsContext& context, std::string_view text);

// "Lista mnożników" and "Lista atrybutów": the multipliers and attributes of
// every variant of the current combination set, as the list window shows
// them (number, name, the (+) and (-) factors, the multiplier, the
// attribute, and the groups of a conditional variant).
struct AttributeList {
  std::string caption;
  std::vector<std::string> lines;
};
AttributeList ListMultipliersAndAttributes(const ResultsState& state);

// "Suflera": every topic flag takes the new state of the item.
void togglePrompter(ResultsState& state);

}  // namespace tarvo
