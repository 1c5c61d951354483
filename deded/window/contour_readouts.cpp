#include "deded/window/contour_readouts.h"

#include <algorithm>

#include "common/core/number_format.h"
#include "deded/engine/number_text.h"
#include "platform/widgets/colours.h"

namespace tarvo::deded {

namespace {
constexpr std::size_t kReadoutLength = 30;
}

void DrawCallout(Canvas& canvas, int x, int y, const std::vector<std::string>& lines, int width, int height,
                 CalloutSide side, int textHeight) {
  if (lines.empty()) return;
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, canvas.textWidth(line));
  const int boxWidth = widest + 5;
  const int n = static_cast<int>(lines.size());
  int left = side == CalloutSide::Right ? x + 5 : x - boxWidth - 5;
  int top = y + 5;
  if (!(0 < left && left < width && 0 < top && top < height)) return;
  if (left + boxWidth > width) left = width - boxWidth - 2;
  if (top + n * textHeight + 4 > height) top = height - n * textHeight - 3;
  canvas.rectangle(left, top, left + boxWidth, top + n * textHeight + 2);
  canvas.line(x, y, side == CalloutSide::Right ? left : left + boxWidth, top);
  for (int i = 0; i < n; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    canvas.text(left + (boxWidth - canvas.textWidth(line)) / 2, top + i * textHeight + 1, line);
  }
}

void DrawContourReadouts(Canvas& canvas, const SketchState& sketch, const SectionState& section, int width,
                         int height, int textHeight) {
  canvas.setPen(clBlack, 1);
  canvas.setFontColour(clBlack);
  canvas.setBrush(clWhite);
  for (const ReadoutPoint& r : sketch.ReadoutPoints) {
    if (r.figure < 0 || r.figure >= static_cast<int>(section.SectionFigures.size())) continue;
    if (r.pixel < 0 || r.pixel >= static_cast<int>(sketch.SketchPixels.size())) continue;
    const TSectionFileRec& rec = section.SectionFigures[static_cast<std::size_t>(r.figure)];
    SectionPoint p;
    if (r.holePoint > 0 && r.holePoint <= kSectionSlots) p = rec.Hole[static_cast<std::size_t>(r.holePoint - 1)];
    else if (r.outlinePoint > 0 && r.outlinePoint <= kSectionSlots)
      p = rec.Outline[static_cast<std::size_t>(r.outlinePoint - 1)];
    else continue;
    const std::vector<std::string> lines{cutToCharacters(FormatValue(1, "", p.x), kReadoutLength),
                                         cutToCharacters(FormatValue(1, "", p.y), kReadoutLength)};
    const PixelPoint at = sketch.SketchPixels[static_cast<std::size_t>(r.pixel)];
    DrawCallout(canvas, at.X, at.Y, lines, width, height, p.x >= 0 ? CalloutSide::Right : CalloutSide::Left,
                textHeight);
  }
}

}  // namespace tarvo::deded
