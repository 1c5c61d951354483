#pragma once
// The dotted frame 50 pixels inside a picture with the word "Shift" at its
// top-left corner, shown while a pick runs in the editor's and the results
// program's pictures: near that frame Shift scrolls the picture.

#include <QColor>

#include "platform/widgets/canvas.h"

namespace tarvo {

// Brush of the picture's background, pen of the cross-hair's colour.
void drawShiftFrame(Canvas& canvas, int width, int height, const QColor& background, const QColor& crossHair);

}  // namespace tarvo
