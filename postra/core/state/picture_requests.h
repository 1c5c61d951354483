#pragma once
// What the results core and the window ask of the picture and charts
// subsystem besides drawing: the influence lines, the ends of a chart path
// and of a deflection course, the force courses and the animation. The
// empty ones do nothing until that subsystem fills them, so the callers
// already call them where they belong.

#include "postra/core/state/results_state.h"

namespace tarvo {

inline void StartInfluenceLines(ResultsState&) {}
inline void FinishChartPath(ResultsState&) {}
inline void FinishDeflectionCourse(ResultsState&) {}
inline void ShowForceCourses(ResultsState&) {}
// The window's animation takes the view just drawn.
inline void StartAnimation(ResultsState&, ResultsContext& context) { context.view.startAnimation(); }

}  // namespace tarvo
