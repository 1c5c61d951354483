#include "postra/picture/pick_overlay.h"

#include <QColor>

#include "platform/widgets/canvas.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

namespace {

QColor colourOf(ColourRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

constexpr ColourRef kSilver = 0xC0C0C0;

}  // namespace

void drawPickOverlay(const ResultsState& state, Canvas& canvas, int width, int height) {
  const PickState& pick = state.pick;
  const ViewState& view = state.picture.view;
  if (pick.windowDrag) {
    const ScreenRect& r = view.PickRect;
    canvas.setPen(colourOf(kSilver), 1);
    canvas.line(r.left, r.top, r.right, r.top);
    canvas.line(r.right, r.top, r.right, r.bottom);
    canvas.line(r.right, r.bottom, r.left, r.bottom);
    canvas.line(r.left, r.bottom, r.left, r.top);
    return;
  }
  const ScreenPoint c = pick.cursor;
  if (c == ScreenPoint{} || !(state.later.PickActive || state.picture.pickRunning)) return;
  canvas.setPen(colourOf(state.CrossHairColour), 1);
  if (!pick.dimensionPlacing) {
    canvas.line(0, c.y, width - 1, c.y);
    canvas.line(c.x, 0, c.x, height - 1);
  }
  const auto& points = view.PickPoints;
  for (std::size_t k = 1; k < points.size(); ++k)
    canvas.line(points[k - 1].screen.x, points[k - 1].screen.y, points[k].screen.x, points[k].screen.y);
  if (!points.empty()) canvas.line(points.back().screen.x, points.back().screen.y, c.x, c.y);
}

}  // namespace tarvo
