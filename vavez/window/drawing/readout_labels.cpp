#include "vavez/window/drawing/readout_labels.h"

#include "platform/widgets/canvas_text.h"
#include "platform/widgets/colours.h"

namespace tarvo {

NumberFormat jobNumberFormat(const EditorState& s) {
  NumberFormat f;
  f.decimals = NumberFormat::decimalsFromHeaderByte(s.store.header.screenDecimals);
  f.minimumNumber = s.store.header.minimumNumber;
  return f;
}

std::string resultValue(const EditorState& s, double value) {
  const NumberFormat f = jobNumberFormat(s);
  return FormatResultValue(f.decimals, value, f);
}

std::string variableValue(const EditorState& s, double value, int decimals) {
  return FormatReal(RealMode::Variable, 4, value, decimals, jobNumberFormat(s));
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
  if (line.size() > kLabelLineLength) line.resize(kLabelLineLength);
  lines.push_back(std::move(line));
}

void LabelLines::addValue(const EditorState& s, std::string_view prefix, double value, std::string_view suffix) {
  add(joined({prefix, resultValue(s, value), suffix}));
}

void drawLabel(DrawContext& c, int x, int y, LabelLines& label, LabelSide side) {
  if (label.lines.empty()) return;
  const ScreenPoint o = c.state.output.PaperOffset;
  const LabelArea area{o.x, o.y, c.width, c.height};
  ValueLabelStyle style;
  style.box = c.offScreen() ? clWhite : clYellow;
  style.background = c.background;
  DrawValueLabel(c.canvas, area, x, y, label.lines, static_cast<int>(label.lines.size()),
                 {side == LabelSide::BelowRight, true}, style);
  label.lines.clear();
}

}  // namespace tarvo
