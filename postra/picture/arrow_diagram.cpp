/*
 * Draws the sag along the picked segment as vertical strokes over a base line. A stroke's pixel is
 * turned into a distance along the chord, the sag there is interpolated between stored points, and
 * ArrowMax scales it to pixels. Strokes hanging below the left half of the line move the caption
 * and end numbers out of their way.
 */
#include "postra/picture/arrow_diagram.h"

#include <cmath>
#include <string>


namespace tarvo {

namespace {

const QColor kNavy(0, 0, 128);

// The sag at distance d along the chord of row set `set`, linear between
// the neighbouring points; intervals of no length are passed over.
double sagAt(const DeflectionArrow& a, std::size_t set, double d) {
  // The sets lie one after the other in ArrowValues: with 5 points, set 1 takes rows 5 to 9.
  const std::size_t first = set * a.points;
  for (std::size_t j = first; j + 1 < first + a.points; ++j) {
    const auto [f0, s0] = a.ArrowValues[j];
    const auto [f1, s1] = a.ArrowValues[j + 1];
    if (s1 == s0) continue;
    // The min and max let the distances run either way. Between (2, 0) and (6, 10), d = 5 gives 4.
    if (d >= std::min(s0, s1) && d <= std::max(s0, s1)) return f0 + (f1 - f0) * (d - s0) / (s1 - s0);
  }
  return 0;
}

}  // namespace

void DrawArrowDiagram(Canvas& c, const ResultsState& s, const DeflectionArrow& a, int width, int height,
                      ArrowSurface surface) {
  const bool screen = surface == ArrowSurface::Screen;
  const QColor back = screen ? QColor(0, 255, 255) : QColor(255, 255, 255);
  const int scale = screen ? 30 : 60;
  c.setBrushStyle(BrushStyle::Solid);
  c.setBrush(back);
  c.setPen(back, 1);
  c.fill(0, 0, width, height);
  const int base = height / 2;
  c.setPen(kNavy, 2);
  c.line(10, base, width - 10, base);
  // Leaving here also keeps the scaling below from dividing by zero.
  if (a.ArrowMax == 0) {
    c.setFont({"", 0, 10, true});
    c.setFontColour(QColor(0, 0, 255));
    const std::string text = " Zerowe wartości ";
    c.text((width - c.textWidth(text)) / 2, (height - c.textHeight(text)) / 2, text);
    return;
  }
  const std::size_t sets = a.twoSets ? 2 : 1;
  const int span = width - 20;
  bool downFirstHalf = false;
  c.setPen(screen ? back.darker(300) : QColor(0, 0, 0), 1);
  for (int x = 10; x <= width - 10; x += 4) {
    const double d = span > 0 ? a.length * (x - 10) / span : 0;
    for (std::size_t set = 0; set < sets; ++set) {
      const int h = static_cast<int>(std::lround(sagAt(a, set, d) * scale / a.ArrowMax));
      if (h == 0) continue;
      // The second set stands 2 pixels to the right, midway between the 4-pixel strokes of the
      // first.
      const int at = x + 2 * static_cast<int>(set);
      // Canvas y grows downwards, so a positive sag rises above the base line.
      c.line(at, base, at, base - h);
      if (h < 0 && x - 10 < span / 2) downFirstHalf = true;
    }
  }
  const std::string caption = arrowCaption(s, a);
  c.setFont({"", 0, 8, false});
  c.setFontColour(kNavy);
  const int captionY = downFirstHalf ? 10 : height - 20;
  c.text(10, captionY, caption);
  if (screen) {
    c.setBrush(QColor(255, 255, 0));
    c.setPen(QColor(0, 0, 0), 1);
    c.rectangle(8, base - 2, 13, base + 3);
    return;
  }
  // The end points by their places in the calculation-node table.
  const std::string first = std::to_string(a.pointNumbers.front()), last = std::to_string(a.pointNumbers.back());
  const int y = downFirstHalf ? base + 4 : base - 4 - c.textHeight(first);
  c.text(10, y, first);
  c.text(width - 10 - c.textWidth(last), y, last);
}

}  // namespace tarvo
