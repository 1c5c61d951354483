/*
 * Swings the deformed bar model back and forth about its undeformed position. prepareAnimation
 * must come first: it derives a displacement vector per node, the support nodes and the box the
 * swing covers. stepAnimation then moves the frame number, and drawAnimationFrame paints that
 * frame in coordinates relative to the box. The bars and options are read from ResultsState at
 * each drawing, so the node order must stay the one the vectors were prepared with.
 */
#include "postra/picture/animation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/widgets/canvas.h"
#include "postra/picture/deformed_shape.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kMargin = 2;  // the picture reaches 2 pixels past the swing
constexpr int kSupportHalf = 3;

struct Point {
  double x = 0, y = 0;
};

// The segment cut to the box [0, right] x [0, bottom] (Liang-Barsky); none
// when nothing of it lies inside.
std::optional<std::pair<Point, Point>> clipped(Point a, Point b, double right, double bottom) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  // Each pair demands p * t <= q for one side of the box. With a.x = -5, b.x = 15 and right = 10,
  // the pairs (-20, -5) and (20, 15) give t from 0.25 to 0.75, so x runs from 0 to 10.
  const std::pair<double, double> edges[] = {{-dx, a.x}, {dx, right - a.x}, {-dy, a.y}, {dy, bottom - a.y}};
  for (const auto& [p, q] : edges) {
    // The segment runs parallel to this side, so it is either wholly outside it or not limited by
    // it; dividing by p must be avoided.
    if (p == 0) {
      if (q < 0) return std::nullopt;
      continue;
    }
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  return std::pair{Point{a.x + t0 * dx, a.y + t0 * dy}, Point{a.x + t1 * dx, a.y + t1 * dy}};
}

int pixel(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

AnimationFrames prepareAnimation(const ResultsState& state, int paintWidth, int paintHeight) {
  AnimationFrames a;
  a.undeformed = state.picture.view.NodeScreenPoints;
  const auto& displaced = state.picture.DisplacedScreenPoints;
  const std::size_t n = a.undeformed.size();
  a.AnimationVectors.resize(n);
  // With fewer displaced points than nodes the vectors stay zero and the picture stands still.
  if (displaced.size() >= n)
    for (std::size_t k = 0; k < n; ++k)
      a.AnimationVectors[k] = {double(displaced[k].x) - a.undeformed[k].x, double(displaced[k].y) - a.undeformed[k].y};

  // Numbers are stored from 1, so that a value of 0 or less can be skipped when drawing.
  for (const TSupportRec& r : state.model.Supports) a.AnimationSupports.push_back(state.model.calcNodeOf(r.node) + 1);

  // The swing reaches from the displaced points to their mirror images.
  double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
  for (std::size_t k = 0; k < n; ++k) {
    const double x = a.undeformed[k].x, y = a.undeformed[k].y;
    const AnimationFrames::Vector v = a.AnimationVectors[k];
    for (const double sign : {1.0, -1.0}) {
      minX = std::min(minX, x + sign * v.x);
      maxX = std::max(maxX, x + sign * v.x);
      minY = std::min(minY, y + sign * v.y);
      maxY = std::max(maxY, y + sign * v.y);
    }
  }
  // However large the deflection scale, the picture is never larger than
  // the paint box: the covered area is cut to it.
  if (n > 0) {
    const double left = std::max(std::floor(minX), 0.0), top = std::max(std::floor(minY), 0.0);
    const double right = std::min(std::ceil(maxX) + kMargin, paintWidth - 1.0);
    const double bottom = std::min(std::ceil(maxY) + kMargin, paintHeight - 1.0);
    // When the swing lies wholly outside the paint box, the origin and size keep their initial
    // values.
    if (right >= left && bottom >= top) {
      a.AnimationOrigin = {static_cast<int>(left), static_cast<int>(top)};
      a.width = static_cast<int>(right - left) + 1;
      a.height = static_cast<int>(bottom - top) + 1;
    }
  }
  a.AnimationFrame = 0;
  a.AnimationStep = 1;
  return a;
}

void stepAnimation(AnimationFrames& a) {
  // The frames run 0, 1, ... 17, 16, ... 1, 2 and so on: frame 0 is passed once, at the start. The
  // direction is changed after the move, ready for the next call.
  a.AnimationFrame += a.AnimationStep;
  if (a.AnimationFrame >= 17) a.AnimationStep = -1;
  if (a.AnimationFrame <= 1) a.AnimationStep = 1;
}

void drawAnimationFrame(const ResultsState& state, const AnimationFrames& a, Canvas& canvas) {
  const PicturePalette colours = picturePaletteOf(state.BackgroundColour, state.CrossHairColour, true);
  canvas.setPen(colours.background, 1);
  canvas.setPenStyle(PenStyle::Solid);
  canvas.setBrush(colours.background);
  canvas.fill(0, 0, a.width, a.height);
  if (a.width <= 0 || a.height <= 0) return;

  const int f = kAnimationAmplitudes[static_cast<std::size_t>(std::clamp(a.AnimationFrame, 0, 17))];
  std::vector<Point> points(a.undeformed.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    const AnimationFrames::Vector v = a.AnimationVectors[k];
    // The offset is rounded to whole pixels and the box origin taken off: a vector of 7 at 50
    // percent gives 3.5, rounded to 4.
    points[k] = {a.undeformed[k].x + std::nearbyint(v.x * f / 100) - a.AnimationOrigin.x,
                 a.undeformed[k].y + std::nearbyint(v.y * f / 100) - a.AnimationOrigin.y};
  }
  canvas.setPen(colours.model, 1);
  const double right = a.width - 1, bottom = a.height - 1;
  forEachBarSegment<Point>(state.model, points, 0, [&](const Point& p, const Point& q) {
    // Cutting comes before the conversion to int, which would be undefined for coordinates beyond
    // its range at a very large deflection scale.
    if (const auto s = clipped(p, q, right, bottom))
      canvas.line(pixel(s->first.x), pixel(s->first.y), pixel(s->second.x), pixel(s->second.y));
  });
  if (!state.options.supportIcons) return;
  canvas.setBrush(colours.highlight);
  for (const std::int32_t node : a.AnimationSupports) {
    if (node <= 0 || static_cast<std::size_t>(node) > points.size()) continue;
    const Point p = points[static_cast<std::size_t>(node) - 1];
    // A support up to 3 pixels outside still shows part of its square, so it is kept.
    if (p.x < -kSupportHalf || p.y < -kSupportHalf || p.x > right + kSupportHalf || p.y > bottom + kSupportHalf)
      continue;
    canvas.fill(pixel(p.x) - kSupportHalf, pixel(p.y) - kSupportHalf, pixel(p.x) + kSupportHalf,
                pixel(p.y) + kSupportHalf);
  }
}

}  // namespace tarvo
