#include "vavez/window/drawing/layer_style.h"

#include "platform/widgets/colours.h"

namespace tarvo {

void slotStyle(DrawContext& c, int penWidth, int penSlot, int fontSlot, const QColor& brush) {
  SetDrawStyle(c, penWidth, c.slot(penSlot), PenStyle::Solid, 8, c.slot(fontSlot), {}, brush, BrushStyle::Solid);
}

NumberFormat labelFormatOf(const EditorState& s) {
  NumberFormat f;
  f.decimals = NumberFormat::decimalsFromHeaderByte(s.store.header.screenDecimals);
  f.minimumNumber = s.store.header.minimumNumber;
  return f;
}

ValueLabelStyle valueLabelStyleOf(const DrawContext& c) {
  ValueLabelStyle style;
  style.box = c.offScreen() ? clWhite : clYellow;
  style.background = c.background;
  style.gap = c.onPaper() ? roundToScreen(2 * c.state.output.OutputPixelsPerMm) : 5;
  return style;
}

LabelArea labelAreaOf(const DrawContext& c) {
  return {c.state.output.PaperOffset.x, c.state.output.PaperOffset.y, c.width, c.height};
}

std::string translatedLabel(const DrawContext& c, std::string_view term, std::string_view suffix) {
  if (c.translateLabel) return c.translateLabel(term, suffix);
  return std::string(term) + std::string(suffix);
}

void drawLabel(DrawContext& c, int x, int y, const std::vector<std::string>& lines, LabelPlacement placement) {
  DrawValueLabel(c.canvas, labelAreaOf(c), x, y, lines, static_cast<int>(lines.size()), placement,
                 valueLabelStyleOf(c));
}

int axisArrowLength(const DrawContext& c) {
  return c.onPaper() ? roundToScreen(5 * c.state.output.OutputPixelsPerMm) : 20;
}

}  // namespace tarvo
