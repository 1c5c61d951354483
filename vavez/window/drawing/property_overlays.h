#pragma once
// The model's properties over the sketch, each switched on from a "Pokaż"
// item or drawn by a property command after its change: masses with their
// sum, the local axes of bars, cantilever and cable bars, removed degrees of
// freedom, dependent nodes and the subsoil under bars. None keeps state.

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawMasses(DrawContext& c);
void DrawBarLocalSystems(DrawContext& c);
void DrawCantileverBars(DrawContext& c);
void DrawCableBars(DrawContext& c);
void DrawSymmetryConstraints(DrawContext& c);
void DrawDependentNodes(DrawContext& c);
void DrawDependentNodeNumbers(DrawContext& c);
void DrawSubsoil(DrawContext& c);

}  // namespace tarvo
