#pragma once
// Small pieces the symbol and read-out layers share: the usual style call
// by colour slots, the number format of labels, the value-label box of the
// output, and the translation of a label term.

#include <string>
#include <string_view>

#include "common/core/number_format.h"
#include "platform/widgets/canvas_text.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// SetDrawStyle with pen and font from colour slots, 8 points, no font style
// and a solid brush of `brush`.
void slotStyle(DrawContext& c, int penWidth, int penSlot, int fontSlot, const QColor& brush);

// The job's decimals (header +406) and minimum number (+444).
NumberFormat labelFormatOf(const EditorState& s);
ValueLabelStyle valueLabelStyleOf(const DrawContext& c);
LabelArea labelAreaOf(const DrawContext& c);
// The term and suffix in the output's language.
std::string translatedLabel(const DrawContext& c, std::string_view term, std::string_view suffix);
// A value label of all `lines` at (x, y).
void drawLabel(DrawContext& c, int x, int y, const std::vector<std::string>& lines, LabelPlacement placement);

// The length of the axis arrows of nodal systems and read-outs: 20 pixels,
// on paper rnd(5 × OutputPixelsPerMm).
int axisArrowLength(const DrawContext& c);

}  // namespace tarvo
