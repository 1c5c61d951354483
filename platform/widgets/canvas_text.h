#pragma once
// Text measures the canvas does not give yet, and the boxed value label with
// a leader line that read-outs of both the editor and the results program
// draw beside a point of the picture.

#include <span>
#include <string>
#include <string_view>

#include <QColor>

#include "platform/widgets/canvas.h"

namespace tarvo {

// Line height of the recording canvas, so label layouts can be checked by hand.
inline constexpr int kRecordedTextHeight = RecordingCanvas::kTextHeight;
// Type size of value labels in pixels: 8 points at 96 dots per inch.
inline constexpr int kLabelFontPixels = 11;

// Sets the type size where the canvas has one (image canvas); the recording
// canvas keeps its fixed measures.
void setCanvasFontPixels(Canvas& canvas, int pixels);
// Height of a line of text of that type size on the canvas.
int canvasLineHeight(const Canvas& canvas, int fontPixels);

struct LabelArea {
  int left = 0, top = 0, width = 0, height = 0;
};

// Where the box stands relative to its point.
struct LabelPlacement {
  bool right = false;  // to the right of the point, else to the left
  bool below = false;  // below the point, else above
};

struct ValueLabelStyle {
  QColor box;         // yellow on the screen, white off it
  QColor background;  // of the picture: the leader line is white unless this is white
  int gap = 5;        // between the point and the box, pixels
};

// Draws the first `count` lines in a box beside (x, y), moved back inside the
// area, with a leader line from the point to the box's nearest corner.
// Nothing is drawn unless the point lies strictly inside the area.
void DrawValueLabel(Canvas& canvas, const LabelArea& area, int x, int y, std::span<const std::string> lines,
                    int count, LabelPlacement placement, const ValueLabelStyle& style);

}  // namespace tarvo
