#pragma once
// What the read-out labels share: the number format of the job, the box
// style of the output, the drawing area, which coordinates a point label
// shows in each model kind, and the lines of the next label with the boxed
// label itself, kept inside the drawing area.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/number_format.h"
#include "common/geometry/vec3.h"
#include "platform/widgets/canvas_text.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

NumberFormat readoutFormat(const EditorState& s);
ValueLabelStyle readoutLabelStyle(const DrawContext& c);
LabelArea readoutLabelArea(const DrawContext& c);

// The axes (0 X, 1 Y, 2 Z) of a point label: X alone in straight beams; a
// plane truss or frame lying in XZ shows X and Z, so its height is seen (an
// old one left in XY keeps X and Y); X and Y in the other plane kinds; all
// three in space.
std::vector<int> labelAxes(const TJobHeaderRec& header);

// "X=2,500m" lines of a point for those axes.
std::vector<std::string> coordinateLines(const EditorState& s, const Vec3& point);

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

enum class LabelSide { BelowLeft, BelowRight, AboveRight };

// Draws the lines beside (x, y) and empties them; nothing without lines.
void drawLabel(DrawContext& c, int x, int y, LabelLines& label, LabelSide side = LabelSide::BelowLeft);

}  // namespace tarvo
