#pragma once
// What the read-out layers share: the job's number format, the lines of the
// next label and the boxed label itself, kept inside the drawing area.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/number_format.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

NumberFormat jobNumberFormat(const EditorState& s);
// FormatResultValue with the job's decimals.
std::string resultValue(const EditorState& s, double value);
// FormatReal in its variable form, width 4, with `decimals`.
std::string variableValue(const EditorState& s, double value, int decimals);

// The pieces joined (appended one by one into a reserved string).
std::string joined(std::initializer_list<std::string_view> pieces);

struct LabelLines {
  std::vector<std::string> lines;
  // Cut to 30 characters.
  void add(std::string line);
  void addValue(const EditorState& s, std::string_view prefix, double value, std::string_view suffix);
};

enum class LabelSide { BelowLeft, BelowRight };

// Draws the lines beside (x, y) and empties them; nothing without lines.
void drawLabel(DrawContext& c, int x, int y, LabelLines& label, LabelSide side = LabelSide::BelowLeft);

}  // namespace tarvo
