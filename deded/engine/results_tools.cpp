#include "deded/engine/results_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarvo::deded {

namespace {

constexpr int kOverallGap = 20;     // pixels from the extreme point to an overall dimension
constexpr int kExtensionStart = 10;  // pixels an extension line stays off a point given by index

int signOf(int x) { return (x > 0) - (x < 0); }

bool validPixel(const SketchState& sketch, int index) {
  return index >= 0 && index < static_cast<int>(sketch.SketchPixels.size());
}

PixelPoint pixel(const SketchState& sketch, int index) { return sketch.SketchPixels[static_cast<std::size_t>(index)]; }

PixelPoint midpoint(PixelPoint a, PixelPoint b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

std::array<std::int32_t, 2> pair(PixelPoint p) { return {p.X, p.Y}; }

// The pixel an end of a dimension hangs from and where its extension line
// starts; false when an anchor names no pixel.
bool projectEnd(const SketchState& sketch, bool horizontal, int offset, int anchor1, int anchor2, PixelPoint& end,
                PixelPoint& start) {
  if (!validPixel(sketch, anchor1) || (anchor2 != 0 && !validPixel(sketch, std::abs(anchor2)))) return false;
  end = anchor2 > 0 ? midpoint(pixel(sketch, anchor1), pixel(sketch, anchor2)) : pixel(sketch, anchor1);
  start = end;
  if (anchor2 < 0) {
    start = pixel(sketch, -anchor2);
    (horizontal ? start.Y : start.X) -= kExtensionStart * signOf(offset);
  }
  return true;
}

void projectOverall(SectionState& state, const SketchState& sketch) {
  struct Extreme {
    double value;
    int pixel = 0;
  };
  Extreme minX{1e10}, maxX{-1e10}, minY{1e10}, maxY{-1e10};
  for (const SketchRecordSpan& span : sketch.spans) {
    if (span.record < 1) continue;
    const TSectionFileRec& rec = state.SectionFigures[static_cast<std::size_t>(span.record)];
    for (int k = 0; k < span.outlineCount; ++k) {
      const SectionPoint& p = rec.Outline[static_cast<std::size_t>(k)];
      const int index = span.firstPixel + k;
      if (p.x < minX.value) minX = {p.x, index};
      if (p.x > maxX.value) maxX = {p.x, index};
      if (p.y < minY.value) minY = {p.y, index};
      if (p.y > maxY.value) maxY = {p.y, index};
    }
  }
  state.SectionDimensions.clear();
  if (minX.pixel == 0) return;
  TSectionDimRec width;
  width.Horizontal = 1;
  width.PointA = {pixel(sketch, minX.pixel).X, pixel(sketch, minY.pixel).Y};
  width.LineA = {width.PointA[0], width.PointA[1] + kOverallGap};
  width.PointB = {pixel(sketch, maxX.pixel).X, width.PointA[1]};
  width.LineB = {width.PointB[0], width.PointB[1] + kOverallGap};
  width.TextAt = {(width.LineA[0] + width.LineB[0]) / 2, (width.LineA[1] + width.LineB[1]) / 2};
  width.Value = maxX.value - minX.value;
  TSectionDimRec height;
  height.Horizontal = 0;
  height.PointA = {pixel(sketch, maxX.pixel).X, pixel(sketch, maxY.pixel).Y};
  height.LineA = {height.PointA[0] + kOverallGap, height.PointA[1]};
  height.PointB = {height.PointA[0], pixel(sketch, minY.pixel).Y};
  height.LineB = {height.PointB[0] + kOverallGap, height.PointB[1]};
  height.TextAt = {(height.LineA[0] + height.LineB[0]) / 2, (height.LineA[1] + height.LineB[1]) / 2};
  height.Value = maxY.value - minY.value;
  state.SectionDimensions = {width, height};
}

}  // namespace

std::string dimensionValueText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", std::abs(value));
  std::string text = buffer;
  if (const auto zero = text.find(".0"); zero != std::string::npos) text.erase(zero);
  if (const auto point = text.find('.'); point != std::string::npos) text[point] = ',';
  return " " + text + " ";
}

void ProjectDimensions(SectionState& state, const SketchState& sketch) {
  const std::int32_t page = state.PageState;
  if (page >= pageCode(SectionPage::Composite) && page <= pageCode(SectionPage::Timber)) {
    projectOverall(state, sketch);
    return;
  }
  for (TSectionDimRec& d : state.SectionDimensions) {
    const bool horizontal = d.Horizontal != 0;
    PixelPoint a, startA, b, startB;
    if (!projectEnd(sketch, horizontal, d.Offset, d.AnchorA1, d.AnchorA2, a, startA)) continue;
    if (!projectEnd(sketch, horizontal, d.Offset, d.AnchorB1, d.AnchorB2, b, startB)) continue;
    PixelPoint lineA = a;
    (horizontal ? lineA.Y : lineA.X) += d.Offset;
    PixelPoint lineB = b;
    (horizontal ? lineB.Y : lineB.X) = horizontal ? lineA.Y : lineA.X;
    d.LineA = pair(lineA);
    d.LineB = pair(lineB);
    d.PointA = pair(startA);
    d.PointB = pair(startB);
    d.TextAt = pair(midpoint(lineA, lineB));
  }
}

NearestPoint FindNearestContourPoint(const SectionState& state, const SketchState& sketch, int height, int mouseX,
                                     int mouseY) {
  const double f = sketch.SketchScale * sketch.SketchZoom;
  const double x = (mouseX - sketch.SketchPan[0] - sketch.SketchCentring[0]) / f + sketch.SketchOrigin[0];
  const double y = (height - sketch.SketchCentring[1] + sketch.SketchPan[1] - mouseY) / f + sketch.SketchOrigin[1];
  NearestPoint best;
  double least = 1e10;
  auto consider = [&](const SectionPoint& p, int index) {
    const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    if (d < least) {
      least = d;
      best = {index, p.x, p.y};
    }
  };
  for (const SketchRecordSpan& span : sketch.spans) {
    const TSectionFileRec& rec = state.SectionFigures[static_cast<std::size_t>(span.record)];
    for (int k = 0; k < span.outlineCount; ++k) consider(rec.Outline[static_cast<std::size_t>(k)], span.firstPixel + k);
    for (int k = 0; k < span.holeCount; ++k)
      consider(rec.Hole[static_cast<std::size_t>(k)], span.firstPixel + span.outlineCount + k);
  }
  return best;
}

void DeleteDimensionsInRect(SectionState& state, int left, int top, int right, int bottom) {
  auto& list = state.SectionDimensions;
  for (std::size_t k = list.size(); k-- > 0;) {
    const auto [x, y] = list[k].TextAt;
    if (left < x && x < right && top < y && y < bottom) list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

TSectionDimRec newDimension(bool horizontal, const NearestPoint& a, const NearestPoint& b, PixelPoint pixelA,
                            PixelPoint pixelB, PixelPoint mouse) {
  TSectionDimRec d;
  d.Horizontal = horizontal ? 1 : 0;
  d.AnchorA1 = a.index;
  d.AnchorB1 = b.index;
  d.PointA = pair(pixelA);
  d.PointB = pair(pixelB);
  d.LineA = horizontal ? std::array{pixelA.X, mouse.Y} : std::array{mouse.X, pixelA.Y};
  d.LineB = horizontal ? std::array{pixelB.X, mouse.Y} : std::array{mouse.X, pixelB.Y};
  d.TextAt = {(d.LineA[0] + d.LineB[0]) / 2, (d.LineA[1] + d.LineB[1]) / 2};
  d.Value = horizontal ? std::abs(a.x - b.x) : std::abs(a.y - b.y);
  return d;
}

void AddThickness(std::vector<double>& list, double t) {
  for (double entry : list)
    if (std::abs(entry - t) < 0.01) return;
  list.insert(std::upper_bound(list.begin(), list.end(), t), t);
}

BredtTorsion ComputeBredtTorsion(const std::vector<PixelPoint>& points, const std::vector<double>& thickness,
                                 double scale) {
  BredtTorsion b;
  double twiceArea = 0;
  double thinnest = 1e10;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const double dx = points[k + 1].X - points[k].X, dy = points[k + 1].Y - points[k].Y;
    const double t = k < thickness.size() ? thickness[k] : 0;
    const double length = std::sqrt(dx * dx + dy * dy) / scale;
    if (length > 0) b.R += length / t;
    // Pixel y grows downwards, so the sum is taken with the opposite sign.
    twiceArea -= dx * (points[k + 1].Y + points[k].Y);
    thinnest = std::min(thinnest, t);
  }
  b.Am = twiceArea / 2 / (scale * scale);
  b.Jt = b.R > 0 ? 4 * b.Am * b.Am / b.R / 10000 : 0;
  b.Wt = points.size() > 1 ? std::abs(b.Am) * 2 * thinnest / 1000 : 0;
  return b;
}

}  // namespace tarvo::deded
