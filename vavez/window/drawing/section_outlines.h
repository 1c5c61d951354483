#pragma once
// The real cross-sections on the sketch: each chosen bar's outline at both
// ends joined along the bar, and the flat outline of the section on view with
// its axes in the preview box, the section dialogs and printed figures.

#include <cstdint>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/window/drawing/draw_context.h"

namespace tarvo {

// The square the preview box fits the outline into.
inline constexpr int kSectionPreviewSize = 97;

// Reports, once per section, a section file that exists but cannot be read,
// for the sections the next picture draws. Runs before the screen picture is
// painted, so neither a paint nor a picture or printout shows a message; the
// drawing then shows such bars as bars without a section file.
void reportUnreadableSectionFiles(EditorState& s, UserInterface& ui);

void DrawSectionsOnBars(DrawContext& c, const std::vector<std::int32_t>& bars, bool ownColours);
void DrawSectionOutline(DrawContext& c, int width, int height, int left, int top);
void DrawSectionContours(DrawContext& c, const std::vector<ScreenPoint>& points, int top, int left);

// Overlay row of the sketch: the sections of SectionBars, then, while a
// section is being assigned, those of the picked bars.
void drawShownSections(DrawContext& c);

}  // namespace tarvo
