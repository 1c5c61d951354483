#pragma once
// The simple read-outs of the show menu ("Pokaż"): coordinates of nodes,
// distances between two nodes and user dimensions, each a pick command whose
// finish the dispatcher runs; and the two settings the menu edits, the pick
// tolerance and the hinge icon size, once their dialogs gave a value.

#include <string_view>

#include "postra/core/state/results_state.h"

namespace tarvo {

// "Czytaj wsp.": the picked nodes join CoordinateReadouts (by FinishSelection).
void StartCoordinateReadout(ResultsState& state, ResultsContext& context);
// "Usuń wybrane" of "Współrzędne": only nodes with a read-out can be picked.
void StartRemoveCoordinateReadouts(ResultsState& state, ResultsContext& context);
// Every read-out of a picked node goes, all its repeats with it.
void RemoveCoordinateReadouts(ResultsState& state, ResultsContext& context);

// "Odległości": two nodes by the segment tool; the old places go first.
void StartDistanceReadout(ResultsState& state, ResultsContext& context);

// "Nowy wymiar": two nodes by the segment tool, then the line's place.
void StartDimension(ResultsState& state, ResultsContext& context);
// Finish of a dimension's two nodes: a new dimension, vertical when the
// nodes share the screen x, else horizontal when they share y; otherwise
// its direction is asked (dimensionDirectionOpen) before it is placed.
void PlaceDimension(ResultsState& state, ResultsContext& context);
// The newest dimension waits for "Poziomo" or "Pionowo" of PopupMenuWymiar.
bool dimensionDirectionOpen(const ResultsState& state);
enum class DimensionDirection { Horizontal, Vertical };
void chooseDimensionDirection(ResultsState& state, ResultsContext& context, DimensionDirection direction);
// The press that places the newest dimension at the cursor: its projection,
// offset and value.
void PickDimensionNodes(ResultsState& state, ResultsContext& context);
// "Usuń wybrane" of "Wymiary".
void StartRemoveDimension(ResultsState& state, ResultsContext& context);
// Every dimension whose line's middle lies in the pick rectangle goes, and
// with them every dimension of value 0.
void RemoveDimension(ResultsState& state, ResultsContext& context);
// The middle of a dimension's line on the screen.
ScreenPoint dimensionMiddle(const ResultsState& state, const DimensionRec& d);

// The pick of "Linie wpływu" of forces once its options were confirmed: a
// node of a frame ("Wybierz węzeł") or a bar of a truss ("Wybierz pręt").
void startBarInfluencePick(ResultsState& state, ResultsContext& context);
// `FinishElementPick`: a picked node offers the bars that end at it ("Wybierz
// element" when several do); the picked or only bar is charted.
void FinishElementPick(ResultsState& state, ResultsContext& context);

// The new pick tolerance (m) into the state and the job header.
void setPickTolerance(ResultsState& state, double tolerance);

// `SetHingeIconSize` after "OK": the typed size (an integer 0..255) becomes
// the hinge icon size and "Przeguby" is ticked; a size below 5 is also
// stored in CLOSE "IkonaPrg". Any other text is refused ("UWAGA") and the
// size kept; false then.
bool applyHingeIconSize(ResultsState& state, ResultsContext& context, std::string_view typed);
// The edit's text of the hinge icon dialog: the size plus 1.
std::string hingeIconSizeText(const ResultsState& state);

}  // namespace tarvo
