#pragma once
// The values of the courses drawn on the picture along picked chains of
// nodes: the chosen displacement, reaction or subgrade component at every
// chain entry of the shown variant or envelope, read from the result files
// when a chain is added or the variant changes, so a repaint reads none.

#include "postra/core/state/results_state.h"

namespace tarvo {

// The displacement component of a deflection course: 1..6 for the ticked
// "X" .. "Zz", "X" when none of them is ticked alone.
int courseDisplacementComponent(const ResultsState& state);

// Fills CourseEntryValues and CourseValueUnit for every entry of
// CourseNodes; an unreadable file is shown and leaves them empty.
void ComputeCourseValues(ResultsState& state, UserInterface& ui);

// The chosen displacement component of every calculation node for the
// maps and isolines of plate models (NodeValues, in mm or degrees), from
// the shown displacements: the maxima, or the minima under "Tylko
// minimum".
void PrepareNodeValues(ResultsState& state);

}  // namespace tarvo
