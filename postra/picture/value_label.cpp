#include "postra/picture/value_label.h"

#include <algorithm>
#include <cmath>
#include <utility>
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
  // Inside the picture's frame, whose line stays whole; a box taller or
  // wider than the picture keeps its top or left edge in.
  auto placed = [&](bool toRight, bool toBelow) {
    const int left = toRight ? x + gap : x - gap - w;
    const int top = toBelow ? y + gap : y - gap - h;
    return ScreenRect{std::clamp(left, c.left() + 1, std::max(c.left() + 1, c.left() + c.width - 1 - w)),
                      std::clamp(top, c.top() + 1, std::max(c.top() + 1, c.top() + c.height - 1 - h)), 0, 0};
  };
  // On the screen a box under a panel of the window turns to another side
  // of its point, the side that leaves least of it covered.
  auto coveredArea = [&](const ScreenRect& box) {
    long long area = 0;
    for (const ScreenRect& r : c.covered) {
      const int across = std::min(box.left + w, r.right) - std::max(box.left, r.left);
      const int down = std::min(box.top + h, r.bottom) - std::max(box.top, r.top);
      if (across > 0 && down > 0) area += static_cast<long long>(across) * down;
    }
    return area;
  };
  ScreenRect box = placed(right, below);
  bool boxRight = right, boxBelow = below;
  for (const auto& [r, b] : {std::pair{!right, below}, std::pair{right, !below}, std::pair{!right, !below}}) {
    if (coveredArea(box) == 0) break;
    const ScreenRect other = placed(r, b);
    if (coveredArea(other) < coveredArea(box)) box = other, boxRight = r, boxBelow = b;
  }
  // Covered on every side: just past the edge of the panel it lies under.
  for (const ScreenRect& r : c.covered) {
    if (coveredArea(box) == 0) break;
    for (const auto& [left, top] : {std::pair{box.left, r.bottom + 1}, std::pair{box.left, r.top - 1 - h},
                                    std::pair{r.right + 1, box.top}, std::pair{r.left - 1 - w, box.top}}) {
      const ScreenRect other{std::clamp(left, c.left() + 1, std::max(c.left() + 1, c.left() + c.width - 1 - w)),
                             std::clamp(top, c.top() + 1, std::max(c.top() + 1, c.top() + c.height - 1 - h)), 0, 0};
      if (coveredArea(other) < coveredArea(box)) box = other;
    }
  }
  const int bx = box.left, by = box.top;
  const bool darkLeader = c.colours.background == QColor(Qt::white) || c.colours.background == QColor(Qt::cyan);
  c.setPen(darkLeader ? QColor(Qt::black) : QColor(Qt::white), 1);
  c.canvas.line(x, y, boxRight ? bx : bx + w, boxBelow ? by : by + h);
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
  // A box stands towards the middle of the picture: the screen and the
  // paper, which both centre the model, then put it on the same side of its
  // place, and a place near the right edge keeps its box inside the frame.
  auto towardsMiddle = [&c](ScreenPoint place) { return place.x <= c.left() + c.width / 2; };
  DrawValueLabel(c, e.maxPlace.x, e.maxPlace.y, line(e.largest), false, towardsMiddle(e.maxPlace), largestBelow);
  if (std::fabs(e.smallest - e.largest) > 0.001)
    DrawValueLabel(c, e.minPlace.x, e.minPlace.y, line(e.smallest), false, towardsMiddle(e.minPlace),
                   !largestBelow);
}

void DrawCentredMessage(ResultsDrawContext& c, std::string_view text) {
  SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 12, c.colours.highlight, {true}, c.colours.background,
               BrushStyle::Clear);
  const int x = c.left() + c.width / 2 - c.canvas.textWidth(text) / 2;
  const int y = c.top() + c.height / 2 - 10 - c.canvas.textHeight(text) / 2;
  c.canvas.text(x, y, text);
}

}  // namespace tarvo
