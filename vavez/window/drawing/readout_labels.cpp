#include "vavez/window/drawing/readout_labels.h"

#include "platform/widgets/colours.h"

namespace tarvo {

NumberFormat readoutFormat(const EditorState& s) {
  NumberFormat f;
  f.decimals = NumberFormat::decimalsFromHeaderByte(s.store.header.screenDecimals);
  f.minimumNumber = s.store.header.minimumNumber;
  return f;
}

ValueLabelStyle readoutLabelStyle(const DrawContext& c) {
  ValueLabelStyle style;
  style.box = c.offScreen() ? clWhite : clYellow;
  style.background = c.background;
  style.gap = c.onPaper() ? roundToScreen(2 * c.state.output.OutputPixelsPerMm) : 5;
  return style;
}

LabelArea readoutLabelArea(const DrawContext& c) {
  return {c.state.output.PaperOffset.x, c.state.output.PaperOffset.y, c.width, c.height};
}

std::vector<int> labelAxes(const TJobHeaderRec& header) {
  const ModelKind kind = header.kind();
  if (kind == ModelKind::StraightBeam) return {0};
  if (isPlaneBarModel(kind)) return header.planeInXZ == 1 ? std::vector<int>{0, 2} : std::vector<int>{0, 1};
  if (liesInXY(kind)) return {0, 1};
  return {0, 1, 2};
}

std::vector<std::string> coordinateLines(const EditorState& s, const Vec3& point) {
  const double values[3] = {point.x, point.y, point.z};
  std::vector<std::string> lines;
  const NumberFormat format = readoutFormat(s);
  for (int a : labelAxes(s.store.header))
    AddLabelLine(lines, s.ComponentNames[static_cast<std::size_t>(a)] + "=", "m", values[a], format);
  return lines;
}

std::string resultValue(const EditorState& s, double value) {
  const NumberFormat f = readoutFormat(s);
  return FormatResultValue(f.decimals, value, f);
}

std::string variableValue(const EditorState& s, double value, int decimals) {
  return FormatReal(RealMode::Variable, 4, value, decimals, readoutFormat(s));
}

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view p : pieces) size += p.size();
  std::string text;
  text.reserve(size);
  for (std::string_view p : pieces) text.append(p);
  return text;
}

void LabelLines::add(std::string line) {
  // Cut by characters: a byte cut could split "°" or a Polish letter.
  lines.push_back(line.size() > kLabelLineLength ? cutToCharacters(line, kLabelLineLength) : std::move(line));
}

void LabelLines::addValue(const EditorState& s, std::string_view prefix, double value, std::string_view suffix) {
  add(joined({prefix, resultValue(s, value), suffix}));
}

void drawLabel(DrawContext& c, int x, int y, LabelLines& label, LabelSide side) {
  if (label.lines.empty()) return;
  DrawValueLabel(c.canvas, readoutLabelArea(c), x, y, label.lines, static_cast<int>(label.lines.size()),
                 {side != LabelSide::BelowLeft, side != LabelSide::AboveRight}, readoutLabelStyle(c));
  label.lines.clear();
}

}  // namespace tarvo
