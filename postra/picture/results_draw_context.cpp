/*
 * Prepares what the layers draw with and turns table entries into screen points.
 * makeResultsDrawContext chooses the palette once for the output; SetDrawStyle later sets pen,
 * font and brush for each element and reads the printer settings again. barEnds goes through
 * shownNodePoint to nodePoint, and an index outside the tables comes back as nullopt, which
 * callers must test. Indices passed in are 0-based, while node numbers stored in the tables are
 * 1-based.
 */
#include "postra/picture/results_draw_context.h"

#include <cmath>

#include "common/picture/view_math.h"
#include "platform/core/settings_values.h"
#include "postra/core/results/component_masks.h"

namespace tarvo {

namespace {

constexpr const char* kPrinterKey = "DRUKARKA";

// Red sits in the lowest byte: 0x800000 gives QColor(0, 0, 128), a navy. Bits above the lowest 24
// are ignored.
QColor colourOf(ColourRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

PicturePalette picturePaletteOf(ColourRef background, ColourRef crossHair, bool colourOutput) {
  // Entries 1..8, then the pick marks' fill (9), their frame (10) and the
  // undeformed model (11).
  const auto p = drawingColoursOf(background, colourOutput);
  PicturePalette c;
  c.background = colourOf(background);
  c.crossHair = colourOf(crossHair);
  c.model = colourOf(p[1]);
  c.text = colourOf(p[2]);
  c.highlight = colourOf(p[3]);
  c.silver = colourOf(p[4]);
  c.fuchsia = colourOf(p[5]);
  c.purple = colourOf(p[6]);
  c.green = colourOf(p[7]);
  c.lime = colourOf(p[8]);
  c.iconFill = colourOf(p[9]);
  c.iconFrame = colourOf(p[10]);
  c.undeformed = colourOf(p[11]);
  return c;
}

// Without a translator the two parts are joined with no separator, so a suffix must bring its own
// space.
std::string ResultsDrawContext::label(std::string_view term, std::string_view suffix) const {
  if (translateLabel) return translateLabel(term, suffix);
  std::string out(term);
  out += suffix;
  return out;
}

void ResultsDrawContext::setPen(const QColor& colour, int width) {
  penColour = colour;
  penWidth = width;
  canvas.setPen(colour, width);
}

void drawDiagramStroke(ResultsDrawContext& c, ScreenPoint from, ScreenPoint to) {
  c.canvas.line(from.x, from.y, to.x, to.y);
  c.DiagramStrokes.push_back({from, to});
}

ResultsDrawContext makeResultsDrawContext(Canvas& canvas, const ResultsState& state, const PictureOutput& output,
                                          const Settings* settings, int width, int height) {
  // The values follow the member order of ResultsDrawContext; swapping width and height there
  // would still compile. Canvas, state and settings are referred to, not copied, and must outlive
  // the context.
  ResultsDrawContext c{canvas, state, output, width, height, settings};
  if (output.target == OutputTarget::Screen) {
    c.colours = picturePaletteOf(state.BackgroundColour, state.CrossHairColour, true);
  } else {
    // Without settings the printer gets the black-and-white palette.
    const bool colour = output.target == OutputTarget::Bitmap ||
                        (settings && readSettingBool(*settings, kPrinterKey, "Kolorowa", false));
    c.colours = picturePaletteOf(0xFFFFFF, state.CrossHairColour, colour);
  }
  return c;
}

void SetDrawStyle(ResultsDrawContext& c, int penWidth, const QColor& penColour, PenStyle penStyle, int fontSize,
                  const QColor& fontColour, TextStyle textStyle, const QColor& brushColour, BrushStyle brushStyle) {
  int width = penWidth, size = fontSize;
  QColor pen = penColour, font = fontColour;
  if (c.onPaper()) {
    size = c.output.PaperFontSize;
    // Read at each call: the printer settings may change between pages.
    if (penWidth == 1) width = c.settings ? readSettingInt(*c.settings, kPrinterKey, "GrLini", 1) : 1;
    if (!(c.settings && readSettingBool(*c.settings, kPrinterKey, "Kolorowa", false))) pen = font = Qt::black;
  }
  // Set through the context, so the remembered pen is the one after the printer's substitutions,
  // not the one asked for.
  c.setPen(pen, width);
  c.canvas.setFontColour(font);
  CanvasFont f;
  f.pointSize = size;
  f.bold = textStyle.bold;
  c.canvas.setFont(f);
  c.canvas.setPenStyle(penStyle);
  c.canvas.setBrush(brushColour);
  c.canvas.setBrushStyle(brushStyle);
}

// Off paper the divisor is ignored and the fraction is cut, so 6.8 gives 6. On paper 6 pixels at
// 10 per mm with divisor 4 give 15.
int paperSize(const ResultsDrawContext& c, double pixels, double divisor) {
  if (!c.onPaper()) return static_cast<int>(pixels);
  return roundToScreen(pixels * c.output.PixelsPerMm / divisor);
}

std::optional<ScreenPoint> nodePoint(const ResultsState& state, std::size_t node) {
  const auto& points = state.picture.view.NodeScreenPoints;
  if (node >= points.size()) return std::nullopt;
  return points[node];
}

bool nodeShown(const ResultsState& state, std::size_t node) {
  const auto& visible = state.model.NodeVisible;
  return node < visible.size() && visible[node] != 0;
}

bool displacedView(const ResultsState& state) {
  return state.modes.DeflectionMode && state.modes.DeflectedView && state.variants.CurrentVariant[0] > 0;
}

std::optional<ScreenPoint> shownNodePoint(const ResultsState& state, std::size_t node, bool displaced) {
  const auto& moved = state.picture.DisplacedScreenPoints;
  // A node past the end of the displaced table falls back to its undeformed point.
  if (displaced && node < moved.size()) return moved[node];
  return nodePoint(state, node);
}

std::optional<ScreenLine> barEnds(const ResultsState& state, std::size_t bar, bool displaced) {
  const auto& bars = state.model.CalcBars;
  if (bar >= bars.size()) return std::nullopt;
  // The first node may be stored with a minus sign, which is dropped: -3 and 4 give indices 2 and
  // 3. A negative second node makes the bar have no ends.
  const auto a = std::abs(bars[bar].firstNode), b = bars[bar].secondNode;
  if (a < 1 || b < 1) return std::nullopt;
  const auto p = shownNodePoint(state, static_cast<std::size_t>(a - 1), displaced);
  const auto q = shownNodePoint(state, static_cast<std::size_t>(b - 1), displaced);
  if (!p || !q) return std::nullopt;
  return ScreenLine{*p, *q};
}

// Searches the number-to-node table backwards: for node 4 it looks for the value 5 and returns the
// lowest number holding it. Slot 0 is skipped, which leaves 0 free to mean none. Each call walks
// the table.
std::int32_t modelNodeNumber(const ResultsState& state, std::size_t node) {
  const auto& index = state.model.NodeIndexOfNumber;
  for (std::size_t n = 1; n < index.size(); ++n)
    if (index[n] == static_cast<std::int32_t>(node + 1)) return static_cast<std::int32_t>(n);
  return 0;
}

// The third row, the depth, is dropped, so a direction along the line of sight comes out as about
// (0, 0).
ScreenDirection screenDirectionOf(const ResultsState& state, const Vec3& d) {
  const Mat3 m = viewMatrixOf(state.JobHeader);
  return {dot(m.row(0), d), dot(m.row(1), d)};
}

bool ticked(const ResultsState& state, ResultMenu menu, ModeItem item) {
  const auto& rows = state.resultMenus.menus[static_cast<std::size_t>(menu)];
  const auto found = rows.find(item);
  return found != rows.end() && found->second.checked;
}

// Measure after the font is set; SetDrawStyle can change the answer.
int lineHeight(const ResultsDrawContext& c) { return c.canvas.textHeight("1"); }

}  // namespace tarvo
