/*
 * Draws the small beam sketches shown on the template buttons. Each template is reduced to
 * supports at fractions of the beam's length and perhaps one hinge; drawBeamTemplate scales these
 * to the given area, and beamTemplatePicture supplies a transparent image to draw on.
 */
#include "vavez/window/geometry/straight_beam_pictures.h"

#include <array>
#include <vector>

namespace tarvo {

namespace {

enum class Mark { Pin, Roller, Clamp, ClampRight };

// A support under (or beside) the beam at x; h is the symbol's height.
void drawSupport(Canvas& c, Mark mark, int x, int y, int h) {
  // A symbol height of 10 gives a base width of 6 in whole pixels.
  const int w = h * 2 / 3;
  if (mark == Mark::Clamp || mark == Mark::ClampRight) {
    const int side = mark == Mark::Clamp ? -1 : 1;
    c.line(x, y - h, x, y + h);
    // Hatching on the outer side of the wall, 3 pixels out and 3 down per stroke; a height of 10
    // gives seven strokes.
    for (int k = -h; k < h; k += 3) c.line(x, k + y, x + side * 3, k + y + 3);
    return;
  }
  const std::array<QPoint, 3> triangle{QPoint(x, y), QPoint(x - w / 2, y + h), QPoint(x + w / 2, y + h)};
  c.polygon(triangle);
  // The gap of 3 pixels under the triangle is what tells a roller from a pin.
  const int ground = mark == Mark::Roller ? y + h + 3 : y + h;
  c.line(x - w / 2 - 2, ground, x + w / 2 + 2, ground);
}

}  // namespace

void drawBeamTemplate(Canvas& c, BeamTemplate shape, const QRect& area) {
  // A picture 76 wide spans x = 6 to 69, so the fraction 0.7 falls at 6 + 44 = 50.
  const int left = area.left() + 6, right = area.right() - 6;
  const int y = area.top() + area.height() * 2 / 5;
  const int h = std::max(4, area.height() / 4);
  auto at = [&](double fraction) { return left + static_cast<int>((right - left) * fraction); };
  c.setPen(Qt::black, 1);
  c.setPenStyle(PenStyle::Solid);
  c.setBrush(Qt::white);
  c.setBrushStyle(BrushStyle::Solid);
  using T = BeamTemplate;
  std::vector<std::pair<double, Mark>> marks;
  // A negative value means that the template has no hinge.
  double hinge = -1;
  switch (shape) {
    case T::B1: marks = {{0, Mark::Pin}, {1, Mark::Roller}}; break;
    case T::B2: marks = {{0, Mark::Pin}, {0.7, Mark::Roller}}; break;
    case T::B3: marks = {{0.3, Mark::Pin}, {0.7, Mark::Roller}}; break;
    case T::B4: marks = {{0, Mark::Pin}, {0.5, Mark::Roller}, {1, Mark::Roller}}; break;
    case T::B5: marks = {{0, Mark::Pin}, {0.3, Mark::Roller}, {0.7, Mark::Roller}, {1, Mark::Roller}}; break;
    case T::W1: marks = {{0, Mark::Clamp}}; break;
    case T::W2: marks = {{0, Mark::Clamp}, {1, Mark::Roller}}, hinge = 0.7; break;
    case T::W3: marks = {{0, Mark::Clamp}, {0.7, Mark::Roller}}, hinge = 0.3; break;
    case T::W4: marks = {{0, Mark::Clamp}, {1, Mark::ClampRight}}; break;
    case T::D: break;
  }
  c.setPen(Qt::black, 2);
  c.line(left, y, right, y);
  c.setPen(Qt::black, 1);
  for (const auto& [fraction, mark] : marks) drawSupport(c, mark, at(fraction), y, h);
  if (hinge >= 0) {
    const int x = at(hinge), r = 3;
    // Drawn after the beam, so that its white fill covers the line.
    c.ellipse(x - r, y - r, x + r + 1, y + r + 1);
  }
}

QImage beamTemplatePicture(BeamTemplate shape, QSize size) {
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be filled before drawing.
  picture.fill(Qt::transparent);
  {
    ImageCanvas canvas(picture);
    drawBeamTemplate(canvas, shape, QRect(QPoint(0, 0), size));
  }
  return picture;
}

}  // namespace tarvo
