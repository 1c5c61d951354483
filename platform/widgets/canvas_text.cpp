#include "platform/widgets/canvas_text.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace tarvo {

void setCanvasFontPixels(Canvas& canvas, int pixels) {
  if (auto* image = dynamic_cast<PainterCanvas*>(&canvas)) {
    image->setFontPixelSize(pixels);
  }
}

int canvasLineHeight(const Canvas& canvas, int fontPixels) {
  if (dynamic_cast<const RecordingCanvas*>(&canvas)) return kRecordedTextHeight;
  QFont font;
  font.setPixelSize(fontPixels);
  return QFontMetrics(font).height();
}

void DrawValueLabel(Canvas& canvas, const LabelArea& area, int x, int y, std::span<const std::string> lines,
                    int count, LabelPlacement placement, const ValueLabelStyle& style) {
  if (!(area.left < x && x < area.left + area.width && area.top < y && y < area.top + area.height)) return;
  count = std::clamp(count, 0, static_cast<int>(lines.size()));
  if (count == 0) return;
  const auto shown = lines.first(static_cast<std::size_t>(count));

  canvas.setPen(Qt::black, 1);
  canvas.setBrush(style.box);
  setCanvasFontPixels(canvas, kLabelFontPixels);
  canvas.setFontColour(Qt::black);

  int widest = 0;
  for (const std::string& line : shown) widest = std::max(widest, canvas.textWidth(line));
  const int lineHeight = canvasLineHeight(canvas, kLabelFontPixels);
  const int width = widest + 10;
  const int height = count * lineHeight + 2;

  int left = placement.right ? x + style.gap : x - width - style.gap;
  if (left < area.left) left = area.left + 1;
  if (left + width > area.left + area.width) left = area.left + area.width - width - 1;
  int top = placement.below ? y + style.gap : y - height - style.gap;
  if (top < area.top) top = area.top + 1;
  if (top + height > area.top + area.height) top = area.top + area.height - height;

  canvas.rectangle(left, top, left + width, top + height);
  canvas.setPen(style.background == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white), 1);
  canvas.line(x, y, placement.right ? left : left + width, placement.below ? top : top + height);
  for (int i = 0; i < count; ++i) {
    const std::string& line = shown[static_cast<std::size_t>(i)];
    canvas.text(left + (width - canvas.textWidth(line)) / 2, top + i * lineHeight + 1, line);
  }
}

}  // namespace tarvo
