#include "platform/widgets/canvas_stamps.h"

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "platform/widgets/covered_pixels.h"

namespace tarvo {

namespace {

// A bar of the tower is a few hundred pixels long; longer lines gain
// nothing from a stamp and would make it large.
constexpr int kLongestOffset = 255;  // fits 9 signed bits of the key
constexpr int kWidestPen = 15;
constexpr std::size_t kPoints = 4;
// Enough for every direction of the arrows of a picture; a picture of
// unique shapes clears it now and then rather than growing without end.
constexpr std::size_t kEntries = 4096;

}  // namespace

std::optional<std::uint64_t> ShapeStamps::keyOf(std::span<const QPoint> points, int width, Qt::PenStyle penStyle) {
  if (points.size() < 2 || points.size() > kPoints || width < 0 || width > kWidestPen) return std::nullopt;
  int style = 0;
  switch (penStyle) {
    case Qt::SolidLine: style = 0; break;
    case Qt::DotLine: style = 1; break;
    case Qt::DashLine: style = 2; break;
    default: return std::nullopt;
  }
  // style 2 bits, width 4 bits, point count 2 bits, then 9 signed bits for
  // each coordinate of each point after the first.
  std::uint64_t key = static_cast<std::uint64_t>(style) | static_cast<std::uint64_t>(width) << 2 |
                      static_cast<std::uint64_t>(points.size() - 2) << 6;
  int shift = 8;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Points at the two ends of the integer range must not wrap round into
    // a short offset.
    const long long dx = static_cast<long long>(points[i].x()) - points[0].x();
    const long long dy = static_cast<long long>(points[i].y()) - points[0].y();
    if (std::llabs(dx) > kLongestOffset || std::llabs(dy) > kLongestOffset) return std::nullopt;
    key |= static_cast<std::uint64_t>(dx & 0x1ff) << shift;
    key |= static_cast<std::uint64_t>(dy & 0x1ff) << (shift + 9);
    shift += 18;
  }
  return key;
}

std::optional<ShapeStamps::Stamp> ShapeStamps::drawAside(std::span<const QPoint> points, int width,
                                                         Qt::PenStyle style) const {
  int left = 0, top = 0, right = 0, bottom = 0;
  for (const QPoint& p : points) {
    const QPoint d = p - points[0];
    left = std::min(left, d.x());
    top = std::min(top, d.y());
    right = std::max(right, d.x());
    bottom = std::max(bottom, d.y());
  }
  // A margin wider than any cap or mitre the pen can add, checked empty
  // below so nothing the pen covers is lost.
  const int margin = 2 * width + 4;
  const QPoint origin(margin - left, margin - top);
  QImage aside(right - left + 2 * margin + 1, bottom - top + 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
  aside.fill(Qt::transparent);
  {
    QPainter p(&aside);
    p.setPen(QPen(Qt::black, width, style, Qt::SquareCap, Qt::MiterJoin));
    QPolygon moved(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) moved[static_cast<int>(i)] = points[i] - points[0] + origin;
    if (points.size() == 2)
      p.drawLine(moved[0], moved[1]);
    else
      p.drawPolyline(moved);
  }
  Stamp stamp;
  stamp.left = left;
  stamp.top = top;
  stamp.right = right;
  stamp.bottom = bottom;
  const auto covered = opaquePixelsAside(aside, origin);
  if (!covered) return std::nullopt;
  for (const QPoint& p : *covered) {
    stamp.offsets.push_back(p.y() * rowPixels_ + p.x());
    stamp.left = std::min(stamp.left, p.x());
    stamp.top = std::min(stamp.top, p.y());
    stamp.right = std::max(stamp.right, p.x());
    stamp.bottom = std::max(stamp.bottom, p.y());
  }
  return stamp;
}

const ShapeStamps::Stamp* ShapeStamps::find(std::span<const QPoint> points, int width, Qt::PenStyle style) {
  const std::optional<std::uint64_t> key = keyOf(points, width, style);
  if (!key) return nullptr;
  auto found = entries_.find(*key);
  if (found == entries_.end()) {
    if (entries_.size() >= kEntries) entries_.clear();
    entries_.emplace(*key, Entry{.seen = true, .stamp = std::nullopt});
    return nullptr;
  }
  Entry& entry = found->second;
  if (entry.seen) {
    entry.seen = false;
    entry.stamp = drawAside(points, width, style);
  }
  return entry.stamp ? &*entry.stamp : nullptr;
}

std::optional<std::vector<QPoint>> opaquePixelsAside(const QImage& aside, QPoint origin) {
  std::vector<QPoint> covered;
  for (int row = 0; row < aside.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(aside.constScanLine(row));
    for (int col = 0; col < aside.width(); ++col) {
      const int alpha = qAlpha(line[col]);
      if (alpha == 0) continue;
      const bool edge = row == 0 || col == 0 || row == aside.height() - 1 || col == aside.width() - 1;
      if (alpha != 255 || edge) return std::nullopt;
      covered.push_back(QPoint(col, row) - origin);
    }
  }
  return covered;
}

}  // namespace tarvo
