#pragma once
// The diagram of the deflection arrow: the sag along the picked segment
// over a base line, with its caption. One routine draws the dialog's paint
// box and the picture put on the clipboard.

#include "platform/widgets/canvas.h"
#include "postra/core/readouts/deflection_arrow.h"

namespace tarvo {

// The dialog's box: cyan, 30 pixels for the largest sag. The clipboard's
// picture: white, 60 pixels, the end points' numbers at the ends.
enum class ArrowSurface { Screen, Clipboard };

inline constexpr int kArrowPictureWidth = 570, kArrowPictureHeight = 146;

void DrawArrowDiagram(Canvas& canvas, const ResultsState& state, const DeflectionArrow& arrow, int width, int height,
                      ArrowSurface surface);

}  // namespace tarvo
