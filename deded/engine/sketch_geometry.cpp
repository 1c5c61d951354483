#include "deded/engine/sketch_geometry.h"

#include <algorithm>
#include <cmath>

namespace tarvo::deded {

namespace {
constexpr double kNoExtentScale = 1e10;
constexpr double kFillShare = 0.8;

std::size_t slotsUsed(std::int32_t count) {
  return static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, kSectionSlots));
}
}  // namespace

std::int32_t roundPixel(double value) { return static_cast<std::int32_t>(std::lround(value)); }

std::vector<int> drawnRecords(const SectionState& section) {
  switch (static_cast<SectionPage>(section.PageState)) {
    case SectionPage::Sets:
    case SectionPage::Composite:
    case SectionPage::Arbitrary:
    case SectionPage::RibbedPlate:
    case SectionPage::Timber: {
      std::vector<int> records;
      const int last = std::min<int>(section.FigureCount, static_cast<int>(section.SectionFigures.size()) - 1);
      for (int j = 1; j <= last; ++j) records.push_back(j);
      return records;
    }
    default:
      return {0};
  }
}

void FitSketchScale(SketchState& sketch, const SectionState& section, int width, int height, int shiftY,
                    double centroidX, double centroidY) {
  std::vector<SectionPoint> points;
  sketch.spans.clear();
  for (int j : drawnRecords(section)) {
    const TSectionFileRec& rec = section.SectionFigures[static_cast<std::size_t>(j)];
    const std::size_t n = slotsUsed(rec.OutlineCount), m = slotsUsed(rec.HoleCount);
    sketch.spans.push_back({j, static_cast<int>(points.size()) + 1, static_cast<int>(n), static_cast<int>(m)});
    points.insert(points.end(), rec.Outline.begin(), rec.Outline.begin() + static_cast<std::ptrdiff_t>(n));
    points.insert(points.end(), rec.Hole.begin(), rec.Hole.begin() + static_cast<std::ptrdiff_t>(m));
  }
  if (points.empty()) {
    sketch.SketchPixels.assign(1, PixelPoint{width / 2, height / 2});
    return;
  }
  if (sketch.SketchZoom == 1.0) {
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const SectionPoint& p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    sketch.SketchOrigin = {minX, minY};
    const double dx = maxX - minX, dy = maxY - minY;
    const double sx = dx > 0 ? kFillShare * width / dx : kNoExtentScale;
    const double sy = dy > 0 ? kFillShare * height / dy : kNoExtentScale;
    sketch.SketchScale = sy < sx ? sy : sx;
  }
  const double factor = sketch.SketchScale * sketch.SketchZoom;
  const auto [ox, oy] = sketch.SketchOrigin;
  std::vector<PixelPoint> uv;
  uv.reserve(points.size());
  std::int32_t maxU = 0, maxV = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const PixelPoint p{roundPixel((points[k].x - ox) * factor), roundPixel((points[k].y - oy) * factor)};
    maxU = k == 0 ? p.X : std::max(maxU, p.X);
    maxV = k == 0 ? p.Y : std::max(maxV, p.Y);
    uv.push_back(p);
  }
  const std::int32_t cX = (width - maxU) / 2, cY = (height - maxV) / 2;
  sketch.SketchCentring = {cX, cY};
  const auto [panX, panY] = sketch.SketchPan;
  sketch.SketchPixels.resize(points.size() + 1);
  sketch.SketchPixels[0] = {roundPixel((centroidX - ox) * factor) + cX + panX,
                            height + panY + shiftY - roundPixel((centroidY - oy) * factor) - cY};
  for (std::size_t k = 0; k < uv.size(); ++k)
    sketch.SketchPixels[k + 1] = {uv[k].X + cX + panX, height + panY + shiftY - uv[k].Y - cY};
}

}  // namespace tarvo::deded
