#include "vavez/window/drawing/draw_context.h"

#include <array>
#include <cmath>

#include "platform/core/settings_values.h"
#include "platform/widgets/colours.h"

namespace tarvo {

namespace {

constexpr const char* kPrinterKey = "DRUKARKA";

// The printer settings of a context that may have none.
int readInteger(const Settings* settings, const char* key, const char* name, int fallback) {
  return settings ? readSettingInt(*settings, key, name, fallback) : fallback;
}

bool readBool(const Settings* settings, const char* key, const char* name) {
  return settings && readSettingBool(*settings, key, name, false);
}

}  // namespace

QColor backgroundColourOf(int index) {
  static const std::array<QColor, 8> table{clWhite, clGreen, clOlive, clTeal, clGray, clNavy, clMaroon, clBlack};
  return index >= 0 && index < 8 ? table[static_cast<std::size_t>(index)] : clWhite;
}

QColor crossHairColourOf(int index) {
  static const std::array<QColor, 8> table{clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clGray, clSilver};
  return index >= 0 && index < 8 ? table[static_cast<std::size_t>(index)] : clBlack;
}

std::optional<QColor> cadColourOf(int number) {
  static const std::array<QColor, 16> table{clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,
                                            clTeal,  clGray,   clSilver, clRed,   clLime, clYellow,
                                            clBlue,  clFuchsia, clAqua,  clWhite};
  if (number < 1 || number > 16) return std::nullopt;
  return table[static_cast<std::size_t>(number - 1)];
}

DrawContext makeDrawContext(Canvas& canvas, EditorState& state, const Settings* settings, int width, int height) {
  DrawContext c{canvas, state, settings, width, height};
  c.translateLabel = state.translateLabel;
  const bool paper = state.output.target != OutputTarget::Screen;
  // Pictures and printouts are drawn on white.
  c.background = paper ? clWhite : backgroundColourOf(state.output.backgroundIndex);
  c.crossHair = crossHairColourOf(state.output.crossHairIndex);
  const bool colourOutput = !paper || readBool(settings, kPrinterKey, "Kolorowa");
  c.colours = SetDrawingColours(c.background, colourOutput);
  return c;
}

void SetDrawStyle(DrawContext& c, int penWidth, const QColor& penColour, PenStyle penStyle, int fontSize,
                  const QColor& fontColour, FontStyle fontStyle, const QColor& brushColour, BrushStyle brushStyle) {
  QColor pen = penColour, font = fontColour;
  int width = penWidth, size = fontSize;
  if (c.onPaper()) {
    if (c.state.output.DrawingFontSize == 0) c.state.output.DrawingFontSize = 8;
    size = c.state.output.DrawingFontSize;
    width = penWidth * readInteger(c.settings, kPrinterKey, "GrLini", 1);
    if (!readBool(c.settings, kPrinterKey, "Kolorowa")) pen = font = clBlack;
  }
  c.penColour = pen;
  c.penWidth = width;
  c.canvas.setPen(pen, width);
  c.canvas.setFontColour(font);
  CanvasFont canvasFont;
  canvasFont.pointSize = size;
  canvasFont.bold = fontStyle.bold;
  c.canvas.setFont(canvasFont);
  c.canvas.setPenStyle(penStyle);
  c.canvas.setBrush(brushColour);
  c.canvas.setBrushStyle(brushStyle);
}

void setSlotPen(DrawContext& c, int slot, int width) {
  SetDrawStyle(c, width, c.slot(slot), PenStyle::Solid, 8, c.slot(2), {}, c.background, BrushStyle::Solid);
}

int symbolSize(const DrawContext& c, int pixels, int divisor) {
  if (!c.onPaper()) return pixels;
  return roundToScreen(pixels * c.state.output.OutputPixelsPerMm / divisor);
}

ViewTables tablesOf(const ModelStore& store) {
  return {store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
}

ViewTables tablesOf(const EditorState& s) { return tablesOf(s.store); }

double barLength(const EditorState& s, const TBarRec& bar) {
  const TNodeRec& a = s.store.node(bar.firstNode);
  const TNodeRec& b = s.store.node(bar.secondNode);
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

int forceSymbolLength(const DrawContext& c) { return symbolSize(c, c.state.symbols.IkonaSS, 3); }
int lineLoadSymbolLength(const DrawContext& c) { return symbolSize(c, c.state.symbols.IkonaSL, 3); }

}  // namespace tarvo
