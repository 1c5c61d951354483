/*
 * Lets a caller that holds only the state and a canvas use the drawing routines that work on a
 * ResultsDrawContext. Each wrapper builds a new context with a default PictureOutput and hands it
 * on, so nothing a routine stores in the context outlives the call, except what goes through the
 * caller's legend pointer.
 */
#include "postra/picture/picture_services.h"

#include <cmath>

#include "platform/widgets/canvas.h"
#include "postra/picture/pick_marks.h"

namespace tarvo {

namespace {

ResultsDrawContext screenContext(Canvas& canvas, const ResultsState& state, int width, int height) {
  return makeResultsDrawContext(canvas, state, PictureOutput{}, nullptr, width, height);
}

}  // namespace

void DrawResultsPicture(const ResultsState& state, Canvas& canvas, int width, int height,
                        LegendPanelContent* legend, std::vector<ScreenRect> covered) {
  ResultsDrawContext c = screenContext(canvas, state, width, height);
  c.legend = legend;
  c.covered = std::move(covered);
  DrawResultsPicture(c);
}

void DrawLoadingMessage(const ResultsState& state, Canvas& canvas, int width, int height) {
  ResultsDrawContext c = screenContext(canvas, state, width, height);
  DrawLoadingMessage(c);
}

void ShowPrompt(const ResultsState& state, Canvas& canvas, int width, std::string_view text, int height) {
  ResultsDrawContext c = screenContext(canvas, state, width, height);
  ShowPrompt(c, text);
}

ScreenRect workingFieldRectangle(double fill, int width, int height) {
  auto round = [](double x) { return static_cast<int>(std::lround(x)); };
  // Half of the unfilled share goes to each side: fill 0.8 in a 1000 x 600 picture gives 100, 60,
  // 900, 540. A fill above 1 puts the corners outside the picture.
  return {round((1 - fill) * width / 2), round((1 - fill) * height / 2), round((1 + fill) * width / 2),
          round((1 + fill) * height / 2)};
}

void drawWorkingField(const ResultsState& state, Canvas& canvas, int width, int height) {
  const ScreenRect r = workingFieldRectangle(state.JobHeader.fillFactor, width, height);
  // The pen has to stand out from the background: colour 0 takes white, other values black.
  canvas.setPen(state.BackgroundColour == 0 ? Qt::white : Qt::black, 1);
  canvas.line(r.left, r.top, r.right, r.top);
  canvas.line(r.right, r.top, r.right, r.bottom);
  canvas.line(r.right, r.bottom, r.left, r.bottom);
  canvas.line(r.left, r.bottom, r.left, r.top);
}

}  // namespace tarvo
