#pragma once
// Hinges on the sketch: circles on the bars at the shortened ends or at the
// hinge's own distance from the node, squares for the highlighted type and
// for nodal hinges, and the read-out of the end zones and hinges of picked
// bars with the local axes they act in.

#include <cstdint>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// Paints the hinges; changes no table. A hinge that would lie in the inner
// half of its bar is left out here: removeHingesInShortBars clears it before
// the screen is painted.
void DrawHinges(DrawContext& c);
void DrawHingeReadout(DrawContext& c);

// Before the screen picture is painted, while "Przeguby" is shown: clears
// the code of every end of a bar on the screen (width x height) whose hinge
// lies at a quarter of the bar or further in, marks the model changed and
// tells the user once. Gives the bars changed; the caller then redraws.
std::vector<std::int32_t> removeHingesInShortBars(EditorState& s, UserInterface& ui, int width, int height);

}  // namespace tarvo
