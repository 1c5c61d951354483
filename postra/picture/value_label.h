#pragma once
// The value labels and the "nothing to show" message of the result layers.

#include <span>
#include <string>
#include <string_view>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

// The lines in a box next to (x, y), joined to it by a leader; nothing when
// the point is not strictly inside the picture. The box goes right or left
// of the point and below or above it, and is moved inside the picture's
// frame; one that would lie under a panel of the window (the context's
// covered parts) goes to another side of the point.
void DrawValueLabel(ResultsDrawContext& c, int x, int y, std::span<const std::string> lines, bool highlight,
                    bool right, bool below);

// A result layer's one message centred in the picture, in bold.
void DrawCentredMessage(ResultsDrawContext& c, std::string_view text);

// The largest and smallest value met and where they were drawn.
struct ExtremePlaces {
  double largest = -1e20, smallest = 1e20;
  ScreenPoint maxPlace, minPlace;
};
// A later equal value moves the place.
void UpdateExtremePlaces(ExtremePlaces& e, ScreenPoint point, double value);
// The largest value and, when the smallest differs from it by more than
// 0.001, the smallest, each followed by the unit, in boxes beside their
// places on the side of the picture's middle (right of a place in the left
// half): the largest below its place or above it.
void labelExtremes(ResultsDrawContext& c, const ExtremePlaces& e, std::string_view unit, bool largestBelow);

inline constexpr std::string_view kZeroValues = " Zerowe wartości ";

}  // namespace tarvo
