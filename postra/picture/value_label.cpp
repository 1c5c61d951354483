#include "postra/picture/value_label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/core/number_format.h"
#include "common/picture/view_math.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

void DrawValueLabel(ResultsDrawContext& c, int x, int y, std::span<const std::string> lines, bool highlight,
                    bool right, bool below) {
  if (lines.empty()) return;
  if (!(x > c.left() && x < c.left() + c.width && y > c.top() && y < c.top() + c.height)) return;
  const QColor brush = c.offScreen() ? QColor(Qt::white) : highlight ? QColor(Qt::yellow) : QColor(Qt::cyan);
  int w = 0;
  for (const std::string& line : lines) w = std::max(w, c.canvas.textWidth(line));
  w += 10;
  const int th = lineHeight(c);
  const int h = static_cast<int>(lines.size()) * th + 2;
  const int gap = c.onPaper() ? roundToScreen(2 * c.output.PixelsPerMm) : 5;
  int bx = right ? x + gap : x - gap - w;
  int by = below ? y + gap : y - gap - h;
  bx = std::clamp(bx, c.left(), std::max(c.left(), c.left() + c.width - w));
  by = std::clamp(by, c.top(), std::max(c.top(), c.top() + c.height - h));
  const bool darkLeader = c.colours.background == QColor(Qt::white) || c.colours.background == QColor(Qt::cyan);
  c.setPen(darkLeader ? QColor(Qt::black) : QColor(Qt::white), 1);
  c.canvas.line(x, y, right ? bx : bx + w, below ? by : by + h);
  c.setPen(Qt::black, 1);
  c.canvas.setBrush(brush);
  c.canvas.setBrushStyle(BrushStyle::Solid);
  c.canvas.rectangle(bx, by, bx + w, by + h);
  c.canvas.setFontColour(Qt::black);
  for (std::size_t k = 0; k < lines.size(); ++k)
    c.canvas.text(bx + (w - c.canvas.textWidth(lines[k])) / 2, by + 1 + static_cast<int>(k) * th, lines[k]);
}

void UpdateExtremePlaces(ExtremePlaces& e, ScreenPoint point, double value) {
  if (value >= e.largest) e.largest = value, e.maxPlace = point;
  if (value <= e.smallest) e.smallest = value, e.minPlace = point;
}

void labelExtremes(ResultsDrawContext& c, const ExtremePlaces& e, std::string_view unit, bool largestBelow) {
  if (e.largest < -1e19) return;
  const NumberFormat format = resultsNumberFormat(c.state);
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background, BrushStyle::Solid);
  auto line = [&](double v) {
    return std::vector<std::string>{
        cutToCharacters(FormatResultValue(format.decimals, v, format) + std::string(unit), kLabelLineLength)};
  };
  DrawValueLabel(c, e.maxPlace.x, e.maxPlace.y, line(e.largest), false, true, largestBelow);
  if (std::fabs(e.smallest - e.largest) > 0.001)
    DrawValueLabel(c, e.minPlace.x, e.minPlace.y, line(e.smallest), false, true, !largestBelow);
}

void DrawCentredMessage(ResultsDrawContext& c, std::string_view text) {
  SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 12, c.colours.highlight, {true}, c.colours.background,
               BrushStyle::Clear);
  const int x = c.left() + c.width / 2 - c.canvas.textWidth(text) / 2;
  const int y = c.top() + c.height / 2 - 10 - c.canvas.textHeight(text) / 2;
  c.canvas.text(x, y, text);
}

}  // namespace tarvo
