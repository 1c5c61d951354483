#pragma once
// The transient marks of a pick drawn over the finished picture: the
// cross-hair through the cursor point, the rubber band from the pick points
// to the cursor, the rectangle of a window being dragged, and the frame
// of the node a buckling question is asked about. They are
// drawn afresh from the pick state on every paint, so moving the cursor
// leaves nothing of the old marks behind.

namespace tarvo {

class Canvas;
struct ResultsState;

void drawPickOverlay(const ResultsState& state, Canvas& canvas, int width, int height);

}  // namespace tarvo
