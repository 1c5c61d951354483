/*
 * Draws a closed dotted rectangle set 50 pixels in from each side of a picture, then labels its
 * top-left corner.
 */
#include "platform/widgets/shift_frame.h"

#include <QPoint>

#include "platform/widgets/colours.h"

namespace tarvo {

void drawShiftFrame(Canvas& canvas, int width, int height, const QColor& background, const QColor& crossHair) {
  const int w = width, h = height;
  canvas.setBrush(background);
  canvas.setPen(crossHair, 1);
  canvas.setPenStyle(PenStyle::Dot);
  const QPoint frame[] = {{50, 50}, {w - 50, 50}, {w - 50, h - 50}, {50, h - 50}, {50, 50}};
  canvas.polyline(frame);
  canvas.setPenStyle(PenStyle::Solid);
  canvas.setFontColour(clBlue);
  CanvasFont font;
  font.pointSize = 8;
  canvas.setFont(font);
  // Half the measured size is taken off because text starts at its top-left; this centres it on
  // (50, 50).
  canvas.text(50 - canvas.textWidth("Shift") / 2, 50 - canvas.textHeight("A") / 2, "Shift");
}

}  // namespace tarvo
