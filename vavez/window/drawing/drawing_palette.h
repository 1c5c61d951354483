#pragma once
// The eight colours the overlays of the model picture draw with, chosen from
// the background colour and whether the output is in colour.

#include <QColor>
#include <array>

namespace tarvo {

// Entries 1..8 (entry 0 unused).
using DrawingPalette = std::array<QColor, 9>;

DrawingPalette SetDrawingColours(const QColor& background, bool colourOutput);

}  // namespace tarvo
