#include "postra/picture/picture_services.h"

#include <array>
#include <cmath>

#include "platform/widgets/canvas.h"

namespace tarvo {

namespace {

QColor colourOf(ColourRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

constexpr int kPromptHeight = 18;

}  // namespace

std::string_view selectionToolName(int tool) {
  static constexpr std::array<std::string_view, 6> kNames = {"Okno",      "Odcinek",  "Łamana",
                                                             "Trzy węzły", "Wielokąt", "Płaszczyną"};
  return tool >= 1 && tool <= 6 ? kNames[static_cast<std::size_t>(tool - 1)] : std::string_view();
}

void DrawResultsPicture(const ResultsState& state, Canvas& canvas, int width, int height) {
  const QColor background = colourOf(state.BackgroundColour);
  canvas.setPen(background, 1);
  canvas.setBrush(background);
  canvas.rectangle(0, 0, width, height);
}

void DrawLoadingMessage(Canvas& canvas, int width, int height) {
  canvas.setFontColour(Qt::black);
  const int w = canvas.textWidth(kLoadingText);
  canvas.text((width - w) / 2, height / 2, kLoadingText);
}

void ShowPrompt(const ResultsState& state, Canvas& canvas, int width, std::string_view text, int /*height*/) {
  const QColor background = colourOf(state.BackgroundColour);
  canvas.setPen(background, 1);
  canvas.setBrush(background);
  canvas.rectangle(0, 0, width, kPromptHeight);
  if (text.empty()) return;
  canvas.setFontColour(state.BackgroundColour == 0 ? Qt::white : Qt::black);
  canvas.text(4, 2, text);
  const std::string_view tool = selectionToolName(state.later.selectionTool);
  if (state.later.ShowToolInPrompt && !tool.empty()) canvas.text(width - canvas.textWidth(tool) - 4, 2, tool);
}

ScreenRect workingFieldRectangle(double fill, int width, int height) {
  auto round = [](double x) { return static_cast<int>(std::lround(x)); };
  return {round((1 - fill) * width / 2), round((1 - fill) * height / 2), round((1 + fill) * width / 2),
          round((1 + fill) * height / 2)};
}

void drawWorkingField(const ResultsState& state, Canvas& canvas, int width, int height) {
  const ScreenRect r = workingFieldRectangle(state.JobHeader.fillFactor, width, height);
  canvas.setPen(state.BackgroundColour == 0 ? Qt::white : Qt::black, 1);
  canvas.line(r.left, r.top, r.right, r.top);
  canvas.line(r.right, r.top, r.right, r.bottom);
  canvas.line(r.right, r.bottom, r.left, r.bottom);
  canvas.line(r.left, r.bottom, r.left, r.top);
}

}  // namespace tarvo
