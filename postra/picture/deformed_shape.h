#pragma once
// The deflection mode's layer: the deformed bars of a variant or of the
// envelope's maxima and minima, the mark of the largest displacement and
// the concentrated masses of a mode shape.

#include "postra/picture/results_draw_context.h"

namespace tarvo {

void DrawDeflections(ResultsDrawContext& c);
void DrawDeformedShape(ResultsDrawContext& c);
void DrawMassCircles(ResultsDrawContext& c);

}  // namespace tarvo
