/*
 * Draws the pick marks from the state alone, choosing one kind at most: a window drag shuts out
 * the dimension band, and that shuts out the cross-hair with its pick line. Only the square round
 * the questioned node can stand beside them.
 */
#include "postra/picture/pick_overlay.h"

#include <QColor>

#include "platform/widgets/canvas.h"
#include "postra/core/state/results_state.h"
#include "postra/picture/picture_messages.h"

namespace tarvo {

void drawPickOverlay(const ResultsState& state, Canvas& canvas, int width, int height) {
  const PickState& pick = state.pick;
  const ViewState& view = state.picture.view;
  ResultsDrawContext c = makeResultsDrawContext(canvas, state, PictureOutput{}, nullptr, width, height);
  // Node numbers start at 1: number 1 is point index 0, and 0 or less means no node.
  if (const std::int32_t node = state.drawing.questionedNode; node > 0) {
    if (const auto p = nodePoint(state, static_cast<std::size_t>(node - 1))) {
      c.setPen(c.colours.highlight, 2);
      canvas.setBrushStyle(BrushStyle::Clear);
      canvas.rectangle(p->x - 4, p->y - 4, p->x + 4, p->y + 4);
    }
  }
  if (pick.windowDrag) {
    const ScreenRect& r = view.PickRect;
    c.setPen(c.colours.silver, 1);
    canvas.line(r.left, r.top, r.right, r.top);
    canvas.line(r.right, r.top, r.right, r.bottom);
    canvas.line(r.right, r.bottom, r.left, r.bottom);
    canvas.line(r.left, r.bottom, r.left, r.top);
    return;
  }
  // A default cursor point stands for no cursor; the drag above needs only PickRect.
  if (pick.cursor == ScreenPoint{}) return;
  if (pick.dimensionPlacing) {
    DrawDimensionRubberBand(c);
    return;
  }
  if (!(state.later.PickActive || state.picture.pickRunning)) return;
  DrawCrossHair(c);
  DrawSelectionRubberBand(c);
}

}  // namespace tarvo
