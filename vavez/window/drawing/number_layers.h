#pragma once
// Numbers and marks written over the bars: the numbers of all nodes or bars,
// the numbers of the items a list command picked, the squares on the nodes a
// node command works on, thick lines over the bars of the shown material and
// over the bars a bar command works on, and the coordinate read-outs.

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

void DrawBarsOfMaterial(DrawContext& c);
// "Pokaż materiał": each bar in the colour of its (first) material, with a
// legend of the materials' names. "Mapa" and "Brzegi" show bar models alike:
// a bar's region is the bar itself.
void DrawMaterialMap(DrawContext& c);
QColor materialColour(std::int32_t material);
void DrawPickedNodeNumbers(DrawContext& c);
void DrawPickedElementNumbers(DrawContext& c);
void DrawNodeNumbers(DrawContext& c);
void DrawBarNumbers(DrawContext& c);
void DrawCoordinateReadouts(DrawContext& c);
void DrawWorkingBars(DrawContext& c);
void DrawCollectedBars(DrawContext& c);
void DrawPickedNodeMarks(DrawContext& c);

}  // namespace tarvo
