#pragma once
// What the results core and the window ask of the picture and charts
// subsystem besides drawing: the influence lines, the ends of a chart path
// and of a deflection course, the force courses and the animation. The
// windows they open are reached through ResultsView.

#include <string_view>

#include "postra/core/state/results_state.h"

namespace tarvo {

// "Linie wpływu" of displacements (mode 1), reactions (7) or subgrade
// reactions (8), set in InfluenceLineMode: the case dialog, then the node
// pick.
void StartInfluenceLines(ResultsState& state, ResultsContext& context);
// The end of a chart pick or of an influence line's pick: the chart data
// and the chart window.
void FinishChartPath(ResultsState& state, ResultsContext& context);
// The end of a deflection course's pick: the picked nodes become one more
// chain of CourseNodes, drawn on the picture.
void FinishDeflectionCourse(ResultsState& state, ResultsContext& context);
// Said when the places picked for a course are joined by no chain of bars.
inline constexpr std::string_view kNoBarChain = "Wybranych miejsc nie łączy łańcuch prętów";
// The end of the pick of a chain of bars: its course of forces or stresses
// in the course window; a pick of two or more places that finds no bar
// between them says kNoBarChain.
void ShowForceCourses(ResultsState& state, ResultsContext& context);
// The window's animation takes the view just drawn.
inline void StartAnimation(ResultsState&, ResultsContext& context) { context.view.startAnimation(); }

}  // namespace tarvo
