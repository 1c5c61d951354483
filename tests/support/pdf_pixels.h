#pragma once
// A printed page rendered to pixels (pdftoppm), read for where its drawing
// lies: the figures' frames, the drawn pixels that are not text, and the
// long straight runs of a model's bars. The words of the page (pdftotext
// -bbox) tell text from drawing, so a caption or a number never counts as a
// bar.

#include <QImage>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "tests/support/pdf_words.h"

namespace tarvo::test {

// A box of pixels, edges included.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool holds(int x, int y, int slack = 0) const {
    return x >= left - slack && x <= right + slack && y >= top - slack && y <= bottom + slack;
  }
};

// A straight run of dark pixels along a row (horizontal) or a column.
struct PixelRun {
  int at = 0;           // the row or the column
  int from = 0, to = 0;  // first and last pixel along it
  int length() const { return to - from + 1; }
};

// The box around vertical runs (`at` a column) or horizontal ones (`at` a
// row); empty (right < left) without runs.
inline PixelBox extentOf(const std::vector<PixelRun>& runs, bool vertical) {
  PixelBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const PixelRun& r : runs) {
    const int x0 = vertical ? r.at : r.from, x1 = vertical ? r.at : r.to;
    const int y0 = vertical ? r.from : r.at, y1 = vertical ? r.to : r.at;
    box = {std::min(box.left, x0), std::min(box.top, y0), std::max(box.right, x1), std::max(box.bottom, y1)};
  }
  return runs.empty() ? PixelBox{} : box;
}

// A page rendered at `dpi` with the boxes of its words, each grown by a
// pixel so that antialiased glyph edges count as text too.
class RenderedPage {
 public:
  RenderedPage(QImage image, int dpi, const std::vector<PdfWord>& words, int page)
      : image_(std::move(image).convertToFormat(QImage::Format_Grayscale8)), dpi_(dpi) {
    const int w = image_.width(), h = image_.height();
    drawn_.assign(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
      const uchar* row = image_.constScanLine(y);
      for (int x = 0; x < w; ++x) drawn_[index(x, y)] = row[x] < kDarkGray;
    }
    const double k = dpi / 72.0;
    for (const PdfWord& word : words) {
      if (word.page != page) continue;
      const int x0 = std::max(static_cast<int>(word.xMin * k) - 1, 0);
      const int y0 = std::max(static_cast<int>(word.yMin * k) - 1, 0);
      const int x1 = std::min(static_cast<int>(word.xMax * k) + 1, w - 1);
      const int y1 = std::min(static_cast<int>(word.yMax * k) + 1, h - 1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) drawn_[index(x, y)] = 0;
    }
  }

  bool valid() const { return !image_.isNull(); }
  double pixelsPerMm() const { return dpi_ / 25.4; }
  int mm(double millimetres) const { return static_cast<int>(millimetres * pixelsPerMm() + 0.5); }
  const QImage& image() const { return image_; }

  // Dark and outside every word: a pixel of a drawing.
  bool drawn(int x, int y) const { return drawn_[index(x, y)] != 0; }

  // The drawn pixels outside every one of `boxes`.
  std::vector<QPoint> drawnOutside(const std::vector<PixelBox>& boxes, int slack = 1) const {
    std::vector<QPoint> found;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (drawn(x, y) &&
            std::none_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) { return b.holds(x, y, slack); }))
          found.push_back({x, y});
    return found;
  }

  // The rectangles drawn as frames: rows whose drawn run is at least
  // `minWidth` pixels long, taken in pairs from the top as a frame's top
  // and bottom line (the two pixel rows of one thick line count once).
  std::vector<PixelBox> frames(int minWidth) const {
    std::vector<PixelRun> rows;
    for (int y = 0; y < image_.height(); ++y)
      for (const PixelRun& r : runsAlongRow(y, 0, image_.width() - 1))
        if (r.length() >= minWidth && (rows.empty() || rows.back().at < y - 2)) rows.push_back(r);
    std::vector<PixelBox> boxes;
    for (std::size_t i = 0; i + 1 < rows.size(); i += 2)
      boxes.push_back({std::min(rows[i].from, rows[i + 1].from), rows[i].at, std::max(rows[i].to, rows[i + 1].to),
                       rows[i + 1].at});
    return boxes;
  }

  // The vertical runs of drawn pixels at least `minLength` long strictly
  // inside `box`, `inset` pixels off its edges (its own lines left out);
  // one per column.
  std::vector<PixelRun> verticalRunsInside(const PixelBox& box, int minLength, int inset = 3) const {
    std::vector<PixelRun> found;
    for (int x = box.left + inset; x <= box.right - inset; ++x)
      for (const PixelRun& r : runsAlongColumn(x, box.top + inset, box.bottom - inset))
        if (r.length() >= minLength) found.push_back(r);
    return found;
  }
  std::vector<PixelRun> horizontalRunsInside(const PixelBox& box, int minLength, int inset = 3) const {
    std::vector<PixelRun> found;
    for (int y = box.top + inset; y <= box.bottom - inset; ++y)
      for (const PixelRun& r : runsAlongRow(y, box.left + inset, box.right - inset))
        if (r.length() >= minLength) found.push_back(r);
    return found;
  }

 private:
  static constexpr int kDarkGray = 160;

  std::vector<PixelRun> runsAlongRow(int y, int from, int to) const {
    std::vector<PixelRun> runs;
    for (int x = std::max(from, 0); x <= std::min(to, image_.width() - 1); ++x) {
      if (!drawn(x, y)) continue;
      if (!runs.empty() && runs.back().to == x - 1)
        runs.back().to = x;
      else
        runs.push_back({y, x, x});
    }
    return runs;
  }
  std::vector<PixelRun> runsAlongColumn(int x, int from, int to) const {
    std::vector<PixelRun> runs;
    for (int y = std::max(from, 0); y <= std::min(to, image_.height() - 1); ++y) {
      if (!drawn(x, y)) continue;
      if (!runs.empty() && runs.back().to == y - 1)
        runs.back().to = y;
      else
        runs.push_back({x, y, y});
    }
    return runs;
  }

  std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * image_.width() + x; }

  QImage image_;
  int dpi_ = 0;
  std::vector<std::uint8_t> drawn_;
};

}  // namespace tarvo::test
