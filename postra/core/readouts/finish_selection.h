#pragma once
// `FinishSelection`: the end step of the pick of the coordinate,
// deflection, force, stress, reaction and subgrade read-outs, which turns
// the picked items into kept read-out places (or coordinate read-outs) and
// opens the full list the read-out asks for.

#include <string_view>

#include "postra/core/state/results_state.h"

namespace tarvo {

// The list the end of a read-out's pick opens, by the first case that
// applies (the full range "M" down), or none.
enum class ReadoutFollowUp {
  None,
  AllVariantDeflections,  // ListAllVariantDeflections
  FullForceReadout,       // FullForceReadout
  FullForceList,          // FullForceList
  FullStressList,         // FullStressList
  FullReactionReadout,    // ListFullReactionReadout
  ReactionValues,         // ListReactionValues
  SubgradeValues,         // ListSubgradeValues
  GoverningVariants,      // ShowGoverningVariants
};

// The read-out whose pick runs (deflection, force, stress, reaction,
// subgrade, in that order), or none.
std::optional<PendingAction> pendingReadout(const ResultsState& state);

// What follows the places of this finish; `pickedCount` is the number of
// items the pick gave.
ReadoutFollowUp readoutFollowUp(const ResultsState& state, std::size_t pickedCount);

// Said when a read-out's pick finds neither a node nor a bar.
inline constexpr std::string_view kNothingAtPick = "W wybranym miejscu nie ma węzła ani pręta";

void FinishSelection(ResultsState& state, ResultsContext& context);

// `AddDistanceReadout`: the distance between the first two picked nodes
// becomes a place (first node, second node) and is drawn.
void AddDistanceReadout(ResultsState& state, ResultsContext& context);

}  // namespace tarvo
