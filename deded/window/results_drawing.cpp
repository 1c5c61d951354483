#include "deded/window/results_drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "deded/engine/figure_integration.h"
#include "platform/widgets/colours.h"

namespace tarvo::deded {

namespace {

constexpr int kStepLimit = 100000;

int sizeFactor(Surface surface) { return surface == Surface::Paper ? 3 : 1; }

struct Direction {
  double x, y;
};

// The first point of the ray from `from` that leaves the box, stepping one
// pixel at a time from step `first`.
PixelPoint rayEnd(PixelPoint from, Direction dir, int first, const PictureBox& box) {
  PixelPoint p = from;
  for (int k = first; k < kStepLimit; ++k) {
    p = {from.X + roundPixel(k * dir.x), from.Y + roundPixel(k * dir.y)};
    if (p.X < box.margin || p.X >= box.width - box.margin || p.Y < box.margin || p.Y > box.height - box.margin)
      break;
  }
  return p;
}

std::vector<QPoint> slotPolygon(const SketchState& sketch, int first, int count, const PictureBox& box) {
  std::vector<QPoint> points;
  for (int k = 0; k < count; ++k) {
    const PixelPoint& p = sketch.SketchPixels[static_cast<std::size_t>(first + k)];
    points.emplace_back(p.X + box.offsetX, p.Y + box.offsetY);
  }
  return points;
}

void cross(Canvas& canvas, PixelPoint at, int arm) {
  canvas.line(at.X - arm, at.Y, at.X + arm, at.Y);
  canvas.line(at.X, at.Y + arm, at.X, at.Y - arm);
}

// A name of the drawing written at (x, y) unless that would take it out of
// the picture's area: it is moved back inside, a third of the margin from
// the edge, so on paper it never crosses the frame between the picture and
// the text column.
void nameInside(Canvas& canvas, const PictureBox& box, int x, int y, const char* name) {
  const int gap = box.margin / 3;
  const int left = box.offsetX + gap, top = box.offsetY + gap;
  const int right = std::max(left, box.offsetX + box.width - gap - canvas.textWidth(name));
  const int bottom = std::max(top, box.offsetY + box.height - gap - canvas.textHeight(name));
  canvas.text(std::clamp(x, left, right), std::clamp(y, top, bottom), name);
}

void letterBelowLeft(Canvas& canvas, PixelPoint at, const char* letter) {
  canvas.text(at.X - canvas.textWidth(letter) - 2, at.Y + 1, letter);
}

// The horizontal drawing in coordinates along the line (u) and across it
// (v); the vertical one calls it with x and y exchanged.
struct Axis {
  bool vertical;
  int& u(std::array<std::int32_t, 2>& p) const { return vertical ? p[1] : p[0]; }
  int& v(std::array<std::int32_t, 2>& p) const { return vertical ? p[0] : p[1]; }
  void line(Canvas& c, int u1, int v1, int u2, int v2) const {
    if (vertical) c.line(v1, u1, v2, u2);
    else c.line(u1, v1, u2, v2);
  }
  void head(Canvas& c, int u, int v, HeadBody body, Surface s) const {
    if (vertical) DrawArrowheadVertical(c, v, u, body, s);
    else DrawArrowheadHorizontal(c, u, v, body, s);
  }
};

void drawDimension(Canvas& canvas, TSectionDimRec& entry, int width, int height, int offset, Surface surface,
                   Axis ax) {
  const int d = sizeFactor(surface);
  const QColor colour = surface == Surface::Paper ? clBlack : clBlue;
  canvas.setPen(colour, 1);
  canvas.setFontColour(colour);
  const std::string text = dimensionValueText(entry.Value);
  const int tw = canvas.textWidth(text), th = canvas.textHeight(text);
  const int extent = ax.vertical ? th : tw;     // the text's length along the line
  const int across = ax.vertical ? height : width;
  const int along = ax.vertical ? width : height;  // the limit the line is kept inside

  std::array<std::int32_t, 2> pa = entry.PointA, la = entry.LineA, pb = entry.PointB, lb = entry.LineB;
  const bool swapped = ax.vertical ? ax.u(pb) < ax.u(pa) : ax.u(pa) > ax.u(pb);
  if (swapped) {
    std::swap(pa, pb);
    std::swap(la, lb);
  }
  const int e = swapped ? -15 * d - extent : 15 * d;
  const int l = ax.v(la) > ax.v(pa) ? 5 * d : -5 * d;
  int lineV = ax.v(la);
  if (l > 0 && lineV + l > along + offset) lineV = along + offset - l - 5 * d;
  if (l < 0 && lineV + l < offset) lineV = offset - l + 5 * d;
  const int l2 = lineV > ax.v(pb) ? 5 * d : -5 * d;
  ax.line(canvas, ax.u(pa), ax.v(pa) + l, ax.u(la), lineV + l);
  ax.line(canvas, ax.u(pb), ax.v(pb) + l2, ax.u(lb), lineV + l2);

  const int first = ax.u(la), second = ax.u(lb), distance = second - first, middle = (first + second) / 2;
  // Where the text goes along the line, and the text point's position.
  int textU = middle - extent / 2, atU = middle;
  bool keepAt = false;
  if (extent + 30 * d < distance) {
    ax.line(canvas, first, lineV, second, lineV);
    ax.head(canvas, first, lineV, HeadBody::Positive, surface);
    ax.head(canvas, second, lineV, HeadBody::Negative, surface);
    keepAt = !ax.vertical;
  } else {
    ax.line(canvas, first - 20 * d, lineV, second + 20 * d, lineV);
    ax.head(canvas, first, lineV, HeadBody::Negative, surface);
    ax.head(canvas, second, lineV, HeadBody::Positive, surface);
    if (extent + 4 * d >= distance) {
      const bool room = across > extent + 4 * d;
      const int end = room ? ax.u(entry.LineB) : ax.u(entry.LineA);
      textU = end + e;
      atU = ax.vertical ? (room ? end + e + extent / 2 : end + e - extent / 2) : end + e + extent / 2;
    }
  }
  // The text stays inside the picture even where the line runs along its
  // edge (a tube's height at the box's side).
  const int textV = std::clamp(ax.vertical ? lineV - 3 * d - tw / 2 : lineV - 6 * d, offset,
                               std::max(offset, offset + along - (ax.vertical ? tw : th)));
  if (ax.vertical) canvas.text(textV, textU, text);
  else canvas.text(textU, textV, text);
  if (!keepAt) ax.u(entry.TextAt) = atU;
  ax.v(entry.TextAt) = lineV;
  ax.v(entry.LineA) = lineV;
  ax.v(entry.LineB) = lineV;
  canvas.setPen(clBlack, 1);
  canvas.setFontColour(clBlack);
}

}  // namespace

PixelPoint pixelOfPoint(const SketchState& sketch, int height, double x, double y) {
  const double f = sketch.SketchScale * sketch.SketchZoom;
  return {roundPixel((x - sketch.SketchOrigin[0]) * f) + sketch.SketchCentring[0] + sketch.SketchPan[0],
          height + sketch.SketchPan[1] - roundPixel((y - sketch.SketchOrigin[1]) * f) - sketch.SketchCentring[1]};
}

void DrawSectionPicture(Canvas& canvas, const SketchState& sketch, const SectionState& section, const PictureBox& box,
                        Surface surface) {
  const int outlineWidth = surface == Surface::Paper ? 4 : 2;
  for (const SketchRecordSpan& span : sketch.spans) {
    const TSectionFileRec& rec = section.SectionFigures[static_cast<std::size_t>(span.record)];
    canvas.setPen(clBlack, outlineWidth);
    canvas.setBrush(clBlack);
    canvas.setBrushStyle(BrushStyle::BackDiagonal);
    if (span.outlineCount > 0)
      canvas.polygon(slotPolygon(sketch, span.firstPixel, std::max(span.outlineCount - 1, 1), box));
    if (span.holeCount > 0) {
      // A double profile's second outline sits in the hole slots: material.
      if (!isDoubleProfile(rec)) canvas.setBrush(clWhite);
      canvas.polygon(slotPolygon(sketch, span.firstPixel + span.outlineCount, span.holeCount, box));
    }
  }

  canvas.setBrush(clWhite);
  canvas.setPen(clBlack, 1);
  const PixelPoint c = sketch.SketchPixels[0];
  const double ca = std::cos(section.CurrentProps.Alpha), sa = std::sin(section.CurrentProps.Alpha);
  auto ray = [&](PixelPoint from, Direction dir, int first) {
    const PixelPoint end = rayEnd(from, dir, first, box);
    return std::pair{from, end};
  };
  auto draw = [&](std::pair<PixelPoint, PixelPoint> r) {
    canvas.line(r.first.X + box.offsetX, r.first.Y + box.offsetY, r.second.X + box.offsetX, r.second.Y + box.offsetY);
    return PixelPoint{r.second.X + box.offsetX, r.second.Y + box.offsetY};
  };
  const PixelPoint xEnd = draw(ray(c, {ca, -sa}, 11));
  nameInside(canvas, box, xEnd.X - (surface == Surface::Paper ? 15 : 8), xEnd.Y - 8, "x/z");
  draw(ray(c, {-ca, sa}, 2));
  const PixelPoint yEnd = draw(ray(c, {-sa, -ca}, 2));
  nameInside(canvas, box, yEnd.X, yEnd.Y - 8, "y");
  draw(ray(c, {sa, ca}, 2));

  if (section.PageState == pageCode(SectionPage::Timber)) return;
  canvas.setPen(clPurple, 1);
  canvas.setFontColour(clPurple);
  const double s = sketch.SketchScale;
  const TSectionPropsRec& p = section.CurrentProps;
  if (p.PlasticU != 0) {
    const PixelPoint a{c.X - roundPixel(p.PlasticU * s * ca), c.Y + roundPixel(p.PlasticU * s * sa)};
    const PixelPoint from = rayEnd(a, {sa, ca}, 2, box), to = rayEnd(a, {-sa, -ca}, 2, box);
    const PixelPoint end = draw({from, to});
    nameInside(canvas, box, end.X - 5, end.Y - 8, "pl");
  }
  if (p.PlasticV != 0) {
    const PixelPoint b{c.X + roundPixel(p.PlasticV * s * sa), c.Y + roundPixel(p.PlasticV * s * ca)};
    const PixelPoint from = rayEnd(b, {-ca, sa}, 2, box), to = rayEnd(b, {ca, -sa}, 2, box);
    const PixelPoint end = draw({from, to});
    nameInside(canvas, box, end.X, end.Y - 5, "pl");
  }
}

void DrawReferenceMarks(Canvas& canvas, const SketchState& sketch, const SectionState& section, const UserAxes& axes,
                        int height, int offsetX, int offsetY, int crossSize, Surface surface) {
  auto moved = [&](PixelPoint p) { return PixelPoint{p.X + offsetX, p.Y + offsetY}; };
  const PixelPoint o = moved(pixelOfPoint(sketch, height, 0, 0));
  if (surface == Surface::Screen) {
    canvas.line(o.X - 5, o.Y, o.X + 50, o.Y);
    canvas.line(o.X, o.Y + 5, o.X, o.Y - 50);
    DrawArrowheadHorizontal(canvas, o.X + 50, o.Y, HeadBody::Negative, surface);
    DrawArrowheadVertical(canvas, o.X, o.Y - 50, HeadBody::Positive, surface);
    // Below the arrow's end, clear of a dimension's text at the height
    // of the origin beside a narrow section.
    canvas.text(o.X + 50 - canvas.textWidth("X"), o.Y + 2, "X");
    canvas.text(o.X - 3, o.Y - canvas.textHeight("Y") - 50, "Y");
  }
  letterBelowLeft(canvas, o, "P");
  const PixelPoint c = moved(sketch.SketchPixels[0]);
  cross(canvas, c, crossSize);
  letterBelowLeft(canvas, c, "S");
  const TSectionPropsRec& p = section.CurrentProps;
  if (section.ResultFlags.flags[SectionResultFlags::kNoShearCentre] == 0 &&
      section.PageState < pageCode(SectionPage::Timber) &&
      (std::abs(p.Xc - p.XT) > 1 || std::abs(p.Yc - p.YT) > 1)) {
    const PixelPoint t = moved(pixelOfPoint(sketch, height, p.XT, p.YT));
    cross(canvas, t, crossSize);
    letterBelowLeft(canvas, t, "T");
  }
  if (!axes.on) return;
  if (surface == Surface::Screen) {
    canvas.setPen(clBlue, 1);
    canvas.setFontColour(clBlue);
  }
  const PixelPoint u = moved(pixelOfPoint(sketch, height, axes.Xo, axes.Yo));
  const double phi = axes.angle * 3.14159265358979323846 / 180;
  const double cf = std::cos(phi), sf = std::sin(phi);
  auto at = [&](double length, double dx, double dy) {
    return PixelPoint{u.X + roundPixel(length * dx), u.Y + roundPixel(length * dy)};
  };
  const PixelPoint xAxis = at(crossSize, cf, -sf), yAxis = at(crossSize, -sf, -cf);
  canvas.line(u.X, u.Y, xAxis.X, xAxis.Y);
  const PixelPoint xText = at(crossSize + 5, cf, -sf);
  canvas.text(xText.X, xText.Y, "X");
  canvas.line(u.X, u.Y, yAxis.X, yAxis.Y);
  const PixelPoint yText = at(crossSize + 5, -sf, -cf);
  canvas.text(yText.X, yText.Y, "Y");
}

void DrawHorizontalDimension(Canvas& canvas, TSectionDimRec& entry, int width, int height, int offset,
                             Surface surface) {
  drawDimension(canvas, entry, width, height, offset, surface, Axis{false});
}

void DrawVerticalDimension(Canvas& canvas, TSectionDimRec& entry, int width, int height, int offset, Surface surface) {
  drawDimension(canvas, entry, width, height, offset, surface, Axis{true});
}

void DrawArrowheadHorizontal(Canvas& canvas, int x, int y, HeadBody body, Surface surface) {
  const int s = body == HeadBody::Positive ? 1 : -1;
  const bool paper = surface == Surface::Paper;
  const int rows = paper ? 6 : 2, step = paper ? 6 : 4, length = paper ? 38 : 12;
  for (int i = 1; i <= rows; ++i) {
    canvas.line(x + step * i * s, y - i, x + length * s, y - i);
    canvas.line(x + step * i * s, y + i, x + length * s, y + i);
  }
}

void DrawArrowheadVertical(Canvas& canvas, int x, int y, HeadBody body, Surface surface) {
  const int s = body == HeadBody::Positive ? 1 : -1;
  const bool paper = surface == Surface::Paper;
  const int rows = paper ? 6 : 2, step = paper ? 6 : 4, length = paper ? 38 : 12;
  for (int i = 1; i <= rows; ++i) {
    canvas.line(x - i, y + step * i * s, x - i, y + length * s);
    canvas.line(x + i, y + step * i * s, x + i, y + length * s);
  }
}

}  // namespace tarvo::deded
