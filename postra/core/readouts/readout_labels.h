#pragma once
// The contents of the read-out labels of the results picture: for each
// kept read-out place the lines of its box (displacements, forces,
// stresses, reactions with their sum), the zero places of a force
// component along a bar, and the section sketches of a stress read-out.
// They are computed here, before a paint, from the places, the options
// and the result files, and kept in the state until the variant, the
// mode, the options or the places change; the picture only places them.

#include "common/core/user_interface.h"
#include "common/geometry/mat3.h"
#include "postra/core/readouts/readout_marks.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/pick_state.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// The read-out whose marks the picture of the present mode draws: the
// mode's read-out while it is pending (a read-out running or its "Stare
// odczyty" ticked); none otherwise.
std::optional<PendingAction> shownReadout(const ResultsState& state);

// The options a read-out uses: its own with the full menu range ("M"
// down); otherwise the components ticked in the result menus, mode 2 for
// forces and stresses and every other option off.
TReadoutOptionsRec effectiveReadoutOptions(const ResultsState& state, PendingAction readout);

// Computes the kept marks of the shown read-out when what they come from
// changed (clears them when no read-out is shown). A section file that is
// missing or bad is said once for the present places.
void PrepareReadouts(ResultsState& state, UserInterface& ui);

// The marks of one read-out for the given options.
ReadoutMarks deflectionReadoutMarks(const ResultsState& state, const TReadoutOptionsRec& options);
ReadoutMarks forceReadoutMarks(const ResultsState& state, const TReadoutOptionsRec& options);
// `said` lists the sections whose file was already said missing or bad.
ReadoutMarks stressReadoutMarks(const ResultsState& state, UserInterface& ui, const TReadoutOptionsRec& options,
                                std::vector<std::int32_t>& said);
ReadoutMarks reactionReadoutMarks(const ResultsState& state, const TReadoutOptionsRec& options);
// The subgrade read-out: per node place one label for each run of subsoil
// elements meeting there with equal values (quadrants 1 to 4), per bar
// place the first element of the bar at the place; on a layered subsoil
// the value of each picked node.
ReadoutMarks subgradeReadoutMarks(const ResultsState& state, const TReadoutOptionsRec& options);
// The lines of one subgrade label: the components that are not zero, in
// kPa, the tangential ones named ("St=", or "Stx=" and "Stz=" in a space
// frame).
std::vector<std::string> subgradeLabelLines(const ResultsState& state, const Values3& first, const Values3& minima);

// The axes of a support (columns x`, y`, z`): turned about Z by the
// record's angle, else those of the node's nodal system, else the global
// axes. The reactions of the record are given in them.
struct SupportAxes {
  Mat3 axes = Mat3::identity();
  bool own = false;
};
SupportAxes supportAxesOf(const ResultsState& state, const TReactionRec& record);

// The sums of the shown reactions over the visible supports in global
// axes, maxima (or the variant) in 0-5 and minima in 6-11: every force of
// every visible support, the moments only of the components that are
// shown and lie in the shown range.
std::array<double, 12> reactionSums(const ResultsState& state);

// The line that names the variants governing the envelope built by choice
// among permanent variants: "max:" n "/min:" m, "max:" n or "min:" m by the
// envelope's display, n and m the entries of column `column` (1-based) of
// the first rows of the contributor tables. Empty when the envelope is not
// built so or both tables are empty.
std::string governingVariantLine(const ResultsState& state, const GoverningTables& governing, int column);
// The same line for the variants `max` and `min` themselves.
std::string governingVariantLine(const ResultsState& state, std::int32_t max, std::int32_t min);

// The zero places of force component `component` (1..6) along calculation
// bar `bar` (0-based): the distances from the first node (steps of
// 0.01 m) where the value reached or crossed zero since the previous step.
std::vector<double> zeroPlacesAlongBar(const ResultsState& state, std::size_t bar, int component);

}  // namespace tarvo
