#pragma once
// The prompt line at the top of the sketch (what to pick next, the active
// selection tool, the division of new bars) and the information boxes of the
// found node and of bars.

#include <cstdint>
#include <string>

#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// Writes `prompt` as the current prompt; an empty one wipes the old prompt
// line in the background colour. Width is that of the drawing area.
void ShowPrompt(DrawContext& c, int width, const std::string& prompt);
// The box of FoundNode: its square, and its coordinates below to the left.
void DrawNodeInfo(DrawContext& c);
// Bar `bar` in red, 4 pixels wide, with its number, nodes, materials and
// sections; the end nodes' numbers above them.
void DrawBarInfo(DrawContext& c, std::int32_t bar);
// DrawBarInfo for every read-out mark while elements are picked.
void DrawBarInfoList(DrawContext& c);

}  // namespace tarvo
