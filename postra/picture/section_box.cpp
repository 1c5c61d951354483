/*
 * Draws one stress read-out as a square box joined to its place by a line. DrawSectionStresses
 * takes the half side t first, since the scale, the centre and nearly every distance inside the
 * box are multiples of it. Later strokes lie over earlier ones: the filled box, the joining line,
 * the outline, the zero lines, the texts, and last the frame again. Section y grows upwards and
 * screen y downwards, hence the opposite signs in the two coordinates.
 */
#include "postra/picture/section_box.h"

#include <algorithm>
#include <cmath>

#include "common/picture/view_state.h"

namespace tarvo {

namespace {

int r(double v) { return roundToScreen(v); }

// The scale and offsets that put the contours in the box.
struct SketchScale {
  // Pixels per unit of the section's coordinates; cu and cv are the middle of the contours in
  // those pixels.
  double s = 1;
  int cu = 0, cv = 0;
};

SketchScale scaleOf(const SectionSketch& sketch, int t) {
  double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
  for (const auto& contour : sketch.contours)
    for (const SectionPoint& p : contour) {
      umin = std::min(umin, p.x), umax = std::max(umax, p.x);
      vmin = std::min(vmin, p.y), vmax = std::max(vmax, p.y);
    }
  SketchScale out;
  // With no points the limits are still crossed, and the default scale of 1 without offsets is
  // returned.
  if (umin > umax) return out;
  const double du = umax - umin, dv = vmax - vmin;
  // The larger extent takes 1.43 t of the box's 2 t. With t = 60 and a section 100 wide and 200
  // high, s = 85.8 / 200 = 0.429.
  out.s = 1.43 * t / (dv >= du ? dv : du);
  out.cu = r((umax + umin) * out.s / 2);
  out.cv = r((vmax + vmin) * out.s / 2);
  return out;
}

}  // namespace

int sectionBoxHalfSide(const ResultsDrawContext& c) { return c.onPaper() ? r(14 * c.output.PixelsPerMm) : 60; }

// The centre stands 1.2 t away in both directions, so with t = 60 the nearest corner is 12 pixels
// from the place, unless the picture's edge pushes the box back.
ScreenPoint sectionBoxCentre(const ResultsDrawContext& c, const SectionSketch& sketch, int x, int y) {
  const int t = sectionBoxHalfSide(c);
  int X = sketch.left ? x - r(1.2 * t) : x + r(1.2 * t);
  int Y = sketch.above ? y - r(1.2 * t) : y + r(1.2 * t);
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow. In a picture narrower than the box, the box starts at the left edge.
  X = std::clamp(X, c.left() + t, std::max(c.left() + t, c.left() + c.width - t));
  Y = std::clamp(Y, c.top() + t, std::max(c.top() + t, c.top() + c.height - t));
  return {X, Y};
}

void DrawSectionStresses(ResultsDrawContext& c, const SectionSketch& sketch, int x, int y) {
  if (x < c.left() || x > c.left() + c.width || y < c.top() || y > c.top() + c.height) return;
  const int t = sectionBoxHalfSide(c);
  const SketchScale k = scaleOf(sketch, t);
  const auto [X, Y] = sectionBoxCentre(c, sketch, x, y);
  c.setPen(Qt::black, 1);
  c.canvas.setPenStyle(PenStyle::Solid);
  c.canvas.setBrush(c.offScreen() ? QColor(Qt::white) : QColor(Qt::cyan));
  c.canvas.rectangle(X - t, Y - t, X + t, Y + t);
  // This line runs over the picture outside the box, so its colour is chosen against the picture's
  // background. It ends just inside the corner facing the place.
  c.setPen(c.colours.background == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white), 1);
  c.canvas.line(x, y, sketch.left ? X + r(0.95 * t) : X - r(0.95 * t), sketch.above ? Y + r(0.95 * t) : Y - r(0.95 * t));
  c.setPen(Qt::black, 1);
  auto outlinePoint = [&](const SectionPoint& p) { return QPoint(X + r(p.x * k.s) - k.cu, Y - r(p.y * k.s) + k.cv); };
  // Stress points lie 1.2 times as far from the section's origin as outline points: 50 pixels
  // become 60. The offsets are not enlarged.
  auto stressPoint = [&](const SectionPoint& p) {
    return ScreenPoint{X + r(1.2 * p.x * k.s) - k.cu, Y - r(1.2 * p.y * k.s) + k.cv};
  };
  for (const auto& contour : sketch.contours) {
    std::vector<QPoint> points;
    for (const SectionPoint& p : contour) points.push_back(outlinePoint(p));
    // The first point is repeated to close the outline.
    if (!points.empty()) points.push_back(points.front());
    c.canvas.polyline(points);
  }
  const int reach = r(0.91 * t);
  for (const SketchSeries& series : sketch.series) {
    if (sketch.horizontalZeroLine) {
      c.canvas.line(X - r(0.82 * t), Y, X + r(0.82 * t), Y);
      continue;
    }
    if (!series.zeroLine) continue;
    ScreenPoint a = stressPoint(series.zeroLine->first), b = stressPoint(series.zeroLine->second);
    if (a.x <= 0 || a.y <= 0) continue;
    // The zero line is stretched across the box. A vertical one runs from top to bottom; one whose
    // ends differ in height by less than reach runs from side to side, each end keeping its
    // height. Steeper lines keep their own ends.
    if (a.x == b.x) {
      a.y = Y - reach, b.y = Y + reach;
    } else if (std::abs(a.y - b.y) < reach) {
      a.x = X - reach, b.x = X + reach;
    }
    c.canvas.line(a.x, a.y, b.x, b.y);
  }
  CanvasFont font;
  font.pointSize = c.onPaper() ? c.output.PaperFontSize : 8;
  c.canvas.setFont(font);
  c.canvas.setFontColour(Qt::black);
  c.canvas.setBrushStyle(BrushStyle::Clear);
  if (!sketch.largestText.empty()) {
    const ScreenPoint lp = stressPoint(sketch.largestAt), sp = stressPoint(sketch.smallestAt);
    const std::string largest = sketch.largestText + "MPa", smallest = sketch.smallestText + "MPa";
    const int top = Y - r(0.98 * t), bottom = Y + r(0.74 * t);
    auto leftAligned = [&](const std::string& text, int ty) { c.canvas.text(X - reach, ty, text); };
    auto rightAligned = [&](const std::string& text, int ty) { c.canvas.text(X + reach - c.canvas.textWidth(text), ty, text); };
    auto centred = [&](const std::string& text, int ty) { c.canvas.text(X - c.canvas.textWidth(text) / 2, ty, text); };
    // At equal heights the points cannot choose a row, so the largest goes to the top and the
    // smallest to the bottom, each on its own point's side.
    if (lp.y == sp.y) {
      if (lp.x < sp.x) leftAligned(largest, top), rightAligned(smallest, bottom);
      else rightAligned(largest, top), leftAligned(smallest, bottom);
    } else {
      // Only these two kinds move the texts sideways; for the others a text is centred in the row
      // of its point.
      const bool space = c.kind() == ModelKind::SpaceFrame || c.kind() == ModelKind::Solid;
      auto place = [&](const std::string& text, ScreenPoint own, ScreenPoint other) {
        const int ty = own.y < Y ? top : bottom;
        if (!space || own.x == other.x) centred(text, ty);
        else if (own.x < other.x) leftAligned(text, ty);
        else rightAligned(text, ty);
      };
      place(largest, lp, sp);
      place(smallest, sp, lp);
    }
  }
  const std::string number = " " + std::to_string(sketch.barNumber) + " ";
  c.canvas.text(X - c.canvas.textWidth(number) / 2, Y - c.canvas.textHeight(number) / 2, number);
  // The brush must be clear here, or the closing frame would paint over the finished sketch.
  c.canvas.setBrushStyle(BrushStyle::Clear);
  c.canvas.rectangle(X - t, Y - t, X + t, Y + t);
}

}  // namespace tarvo
