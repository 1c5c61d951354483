#pragma once
// The pixels a pen covers along a short line or an open outline, kept per
// shape so a picture in memory can take them without the painter. Aliased
// drawing with whole-pixel end points is the same wherever it is moved by
// whole pixels, as long as nothing is cut at the picture's edges, so the
// pixels found once by drawing a shape aside serve every later copy of it.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <QPen>
#include <QPoint>

namespace tarvo {

class ShapeStamps {
 public:
  // Offsets are counted in pixels of a picture whose rows are `rowPixels`
  // apart.
  explicit ShapeStamps(qsizetype rowPixels) : rowPixels_(rowPixels) {}

  // What the pen covers, from the first point: the pixels as offsets into
  // the picture's memory and the box around them and around the points.
  struct Stamp {
    std::vector<qsizetype> offsets;
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
  };

  // The stamp of the polyline through `points` (two to four) drawn with
  // a square-capped, mitred pen of that width and style; null while the painter must draw it: a shape seen for the first
  // time (a picture of unique lines would pay for finding its pixels), one
  // too long or too wide to keep, or one whose pixels are partly covered.
  const Stamp* find(std::span<const QPoint> points, int width, Qt::PenStyle style);

 private:
  static std::optional<std::uint64_t> keyOf(std::span<const QPoint> points, int width, Qt::PenStyle style);
  std::optional<Stamp> drawAside(std::span<const QPoint> points, int width, Qt::PenStyle style) const;

  struct Entry {
    bool seen = false;  // a second use finds the pixels
    std::optional<Stamp> stamp;
  };
  qsizetype rowPixels_;
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace tarvo
