#pragma once
// The read-outs of picked items as label boxes on the sketch: masses,
// concentrated forces, line loads, temperatures and increments, shrinkage,
// tensioning, initial displacements, cables, removed degrees of freedom,
// dependent nodes and subsoil. Each draws the labels of every read-out mark
// and keeps nothing between redraws.

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawMassReadout(DrawContext& c);
void DrawNodalForceReadout(DrawContext& c);
void DrawLineLoadReadout(DrawContext& c);
void DrawTemperatureReadout(DrawContext& c);
void DrawShrinkageReadout(DrawContext& c);
void DrawTensioningReadout(DrawContext& c);
void DrawDisplacementReadout(DrawContext& c);
void DrawCableReadout(DrawContext& c);
void DrawRemovedDofReadout(DrawContext& c);
void DrawDependentNodeReadout(DrawContext& c);
void DrawSubsoilReadout(DrawContext& c);

}  // namespace tarvo
