/*
 * Draws arrows, turning arrows and dimension heads on the results picture, and tells whether a
 * segment shows in it. DrawArrow draws a shaft with heads, or a mark when the direction vanishes
 * in the picture; addArrowExtent repeats its choices to report the space taken to the label
 * placing. Directions have y upwards while the screen has it downwards, hence the minus signs on
 * y. Helpers that change the pen put its colour and width back, because callers go on drawing with
 * it.
 */
#include "postra/picture/draw_primitives.h"

#include <QPoint>
#include <array>
#include <cmath>

namespace tarvo {

namespace {

int rnd(double v) { return roundToScreen(v); }

// Cosine and sine of 45 degrees, rounded: it puts the ends of the turning arrow on the diagonals
// of its circle.
constexpr double kDiagonal = 0.707;

// A turning arrow of radius r about (x, y): counter-clockwise for a
// positive length, except in the XZ projection whose vertical axis is the
// other way round.
void drawMomentArc(ResultsDrawContext& c, int x, int y, double length) {
  const int r = turningArrowRadius(length);
  const int d = rnd(kDiagonal * r);
  const bool xz = c.state.JobHeader.viewProjection == 2;
  // The inequality acts as an exclusive or: length 5 turns clockwise in projection 2 and
  // counter-clockwise elsewhere, and -5 does the reverse.
  const bool anticlockwise = (length > 0) != xz;
  const int width = c.penWidth;
  const QColor colour = c.penColour;
  c.setPen(colour, 2);
  if (anticlockwise) {
    // The tail at the lower right is joined to the centre and the head sits at the upper left. In
    // the other branch the head is on the first of the two end points, not the second.
    c.canvas.arc(x - r, y - r, x + r, y + r, x + d, y + d, x - d, y - d);
    c.canvas.line(x + d, y + d, x, y);
    c.setPen(colour, 1);
    const int a = x - d, b = y - d;
    const std::array<QPoint, 4> head{QPoint(a - 3, b - 3), QPoint(a - 8, b + 8), QPoint(a + 3, b + 3), QPoint(a, b)};
    c.canvas.polyline(head);
  } else {
    c.canvas.arc(x - r, y - r, x + r, y + r, x + d, y - d, x - d, y + d);
    c.canvas.line(x - d, y + d, x, y);
    c.setPen(colour, 1);
    const int a = x + d, b = y - d;
    const std::array<QPoint, 4> head{QPoint(a + 3, b - 3), QPoint(a + 8, b + 8), QPoint(a - 3, b + 3), QPoint(a, b)};
    c.canvas.polyline(head);
  }
  c.setPen(colour, width);
}

}  // namespace

// A length that rounds to zero still gets radius 3, so the arrow does not vanish: -12 gives 12 and
// 0.3 gives 3.
int turningArrowRadius(double length) { return rnd(std::fabs(length)) == 0 ? 3 : rnd(std::fabs(length)); }

// Draws one head with its base at (x, y) and moves pos on to the tip, backwards for a length that
// is not positive. The base corners lie across the direction: at (100, 50) with direction (1, 0),
// head length 6 and half width 2, the tip is (106, 50) and the corners are (100, 48) and (100,
// 52).
void DrawArrowHead(ResultsDrawContext& c, int x, int y, int& pos, double length, double dirX, double dirY,
                   int headLength, int halfWidth) {
  const int width = c.penWidth;
  const QColor colour = c.penColour;
  const int h = length > 0 ? headLength : -headLength;
  pos += h;
  const QPoint tip(x + rnd(h * dirX), y - rnd(h * dirY));
  const QPoint a(x - rnd(halfWidth * dirY), y - rnd(halfWidth * dirX));
  const QPoint b(x + rnd(halfWidth * dirY), y + rnd(halfWidth * dirX));
  // The shaft under the head is rubbed out first.
  c.setPen(c.colours.background, 1);
  c.canvas.line(x, y, tip.x(), tip.y());
  c.setPen(colour, 1);
  const std::array<QPoint, 4> outline{a, tip, b, a};
  c.canvas.polyline(outline);
  c.setPen(colour, width);
}

// On return x and y stand at the last tip, or at the centre of the label if there is one, so a
// caller can carry on from there. An arrow without a direction in the picture leaves them
// unchanged and draws neither heads nor label.
void DrawArrow(ResultsDrawContext& c, int& x, int& y, double length, double dirX, double dirY, int headCount,
               std::string_view label, ArrowForm form) {
  const bool paper = c.onPaper();
  const double ppm = c.output.PixelsPerMm;
  if (std::fabs(dirX) <= 1e-6 && std::fabs(dirY) <= 1e-6) {
    if (form.plateMark && c.kind() == ModelKind::Plate) {
      const int width = c.penWidth;
      c.setPen(c.penColour, 1);
      if (paper) {
        const int h = rnd(ppm / 2);
        c.canvas.rectangle(x - h, y - h, x + h, y + h);
      } else {
        c.canvas.rectangle(x - 2, y - 2, x + 3, y + 3);
      }
      c.setPen(c.penColour, width);
    } else if (!form.momentArc) {
      const int e = paper ? rnd(ppm) : form.bigHead ? 5 : 3;
      if (c.penWidth > 1) c.setPen(c.penColour, paper ? 4 : 2);
      c.canvas.line(x - e, y - e, x + e, y + e);
      c.canvas.line(x - e, y + e, x + e, y - e);
    } else {
      drawMomentArc(c, x, y, length);
    }
    return;
  }
  c.canvas.line(x, y, x + rnd(dirX * length), y - rnd(dirY * length));
  int p = rnd(length);
  if (c.penWidth != 1) p += length > 0 ? 1 : -1;
  int halfWidth = 2, headLength = 6;
  if (paper) {
    if (form.bigHead && headCount == 1) halfWidth = rnd(ppm), headLength = rnd(3 * ppm);
    else if (form.bigHead) halfWidth = rnd(4.0 / 3.0 * ppm), headLength = rnd(2 * ppm);
    else halfWidth = rnd(2.0 / 3.0 * ppm), headLength = rnd(2 * ppm);
  } else if (form.bigHead) {
    halfWidth = 4;
    headLength = headCount == 1 ? 12 : 6;
  }
  // Each call advances p, so the next head starts at the tip of the one before. With length 30, a
  // pen of width 1 and two heads of 6, the tips fall at 36 and 42, and a screen label is centred
  // at 49.
  for (int k = 0; k < headCount; ++k)
    DrawArrowHead(c, x + rnd(dirX * p), y - rnd(dirY * p), p, length, dirX, dirY, headLength, halfWidth);
  if (!label.empty()) {
    p += paper ? rnd(2 * ppm) : 7;
    const int cx = x + rnd(dirX * p), cy = y - rnd(dirY * p);
    c.canvas.text(cx - c.canvas.textWidth(label) / 2, cy - c.canvas.textHeight(label) / 2, label);
  }
  const int nx = x + rnd(dirX * p), ny = y - rnd(dirY * p);
  x = nx;
  y = ny;
}

// The same places as DrawArrow draws at.
void addArrowExtent(const ResultsDrawContext& c, int x, int y, double length, double dirX, double dirY,
                    ArrowForm form, LabelObstacles& into) {
  const bool paper = c.onPaper();
  const double ppm = c.output.PixelsPerMm;
  if (std::fabs(dirX) > 1e-6 || std::fabs(dirY) > 1e-6) {
    into.lines.push_back({{x, y}, {x + rnd(dirX * length), y - rnd(dirY * length)}});
    return;
  }
  // The order of these cases and their sizes must follow the marks in DrawArrow. On screen 3
  // covers the plate square, which reaches from -2 to +3.
  int r = 0;
  if (form.plateMark && c.kind() == ModelKind::Plate) r = paper ? rnd(ppm / 2) : 3;
  else if (!form.momentArc) r = paper ? rnd(ppm) : form.bigHead ? 5 : 3;
  else r = turningArrowRadius(length);
  into.boxes.push_back({x - r, y - r, x + r, y + r});
}

// The edges of the picture count as outside, so a segment that only touches or runs along one does
// not show.
bool SegmentInPicture(const ResultsDrawContext& c, ScreenPoint p1, ScreenPoint p2) {
  const double left = c.left(), top = c.top(), right = left + c.width, bottom = top + c.height;
  auto inside = [&](double x, double y) { return left < x && x < right && top < y && y < bottom; };
  if (inside(p1.x, p1.y) || inside(p2.x, p2.y)) return true;
  // The box of the segment missing the picture rejects it at once.
  if (std::max(p1.x, p2.x) <= left || std::min(p1.x, p2.x) >= right || std::max(p1.y, p2.y) <= top ||
      std::min(p1.y, p2.y) >= bottom)
    return false;
  // Clips the segment to the picture (Liang-Barsky); a part of positive
  // length left whose middle lies strictly inside shows.
  const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
  // With a picture from 0 to 100, a segment from (-10, 50) to (110, 50) has both ends outside; the
  // clip leaves t from 1/12 to 11/12, and the middle (50, 50) is inside.
  double t0 = 0, t1 = 1;
  if (!clipSegmentToBox(p1.x, p1.y, dx, dy, left, top, right, bottom, t0, t1)) return false;
  if (t1 - t0 <= 0) return false;
  const double tm = (t0 + t1) / 2;
  return inside(p1.x + tm * dx, p1.y + tm * dy);
}

// The tip is at x and the body lies on the side toRight names, so the head points the other way.
// Pairs of lines start further back as they leave row y but end together, which makes a filled
// wedge: on paper the first pair spans 6 to 38 and the sixth 36 to 38.
void DrawDimensionArrowH(ResultsDrawContext& c, int x, bool toRight, int y) {
  const int s = toRight ? 1 : -1;
  if (c.onPaper()) {
    for (int i = 1; i <= 6; ++i) {
      c.canvas.line(x + s * 6 * i, y - i, x + s * 38, y - i);
      c.canvas.line(x + s * 6 * i, y + i, x + s * 38, y + i);
    }
    return;
  }
  for (int i = 1; i <= 2; ++i) {
    c.canvas.line(x + s * 4 * i, y - i, x + s * 12, y - i);
    c.canvas.line(x + s * 4 * i, y + i, x + s * 12, y + i);
  }
}

// The same wedge with the axes exchanged: downward puts the body below the tip at y, so the head
// points up.
void DrawDimensionArrowV(ResultsDrawContext& c, int x, bool downward, int y) {
  const int s = downward ? 1 : -1;
  if (c.onPaper()) {
    for (int i = 1; i <= 6; ++i) {
      c.canvas.line(x - i, y + s * 6 * i, x - i, y + s * 38);
      c.canvas.line(x + i, y + s * 6 * i, x + i, y + s * 38);
    }
    return;
  }
  for (int i = 1; i <= 2; ++i) {
    c.canvas.line(x - i, y + s * 4 * i, x - i, y + s * 12);
    c.canvas.line(x + i, y + s * 4 * i, x + i, y + s * 12);
  }
}

}  // namespace tarvo
