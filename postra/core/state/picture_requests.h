#pragma once
// What the results core and the window ask of the picture and charts
// subsystem besides drawing: saving the picture, the influence lines, the
// ends of a chart path and of a deflection course, the force courses and
// the animation. Each does nothing until that subsystem
// fills it, so the callers already call it where it belongs.

namespace tarvo {

struct ResultsState;

inline void SavePicture(ResultsState&) {}
inline void StartInfluenceLines(ResultsState&) {}
inline void FinishChartPath(ResultsState&) {}
inline void FinishDeflectionCourse(ResultsState&) {}
inline void ShowForceCourses(ResultsState&) {}
inline void StartAnimation(ResultsState&) {}

}  // namespace tarvo
