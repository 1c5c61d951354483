#pragma once
// The section of a stress read-out in a square box next to its place: the
// outline of the section in its principal axes, the zero line of the
// normal stress, the largest and the smallest stress and the bar number.

#include "postra/core/readouts/readout_marks.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

// Half the side of the box in pixels.
int sectionBoxHalfSide(const ResultsDrawContext& c);

// Where the box of a place at (x, y) stands: beside the place on the side
// the sketch asks, kept wholly inside the picture. Its centre.
ScreenPoint sectionBoxCentre(const ResultsDrawContext& c, const SectionSketch& sketch, int x, int y);

// Draws the sketch for the place at (x, y); nothing when the place lies
// outside the picture.
void DrawSectionStresses(ResultsDrawContext& c, const SectionSketch& sketch, int x, int y);

}  // namespace tarvo
