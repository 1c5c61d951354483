#pragma once
// Where a printed portal frame lies on its page: every drawn pixel inside
// the figures' frames, each frame at its place and holding the portal at
// its printed scale with 10 mm free on every side.

#include <gtest/gtest.h>

#include <QRectF>
#include <string>
#include <vector>

#include "tests/support/pdf_pixels.h"

namespace tarvo::test {

// A portal of `widthM` x `heightM` metres printed at 1:n in frames at
// `placesMm` (left, top, width, height from the paper's corner), frames
// found as rows drawn at least `frameMm` long: the columns (the long
// vertical runs) are heightM / n high and at least widthM / n apart, and
// keep 10 mm from the frame's sides.
inline void expectPortalsInFrames(const RenderedPage& page, const std::vector<QRectF>& placesMm, int n,
                                  double widthM, double heightM, double frameMm) {
  ASSERT_TRUE(page.valid());
  const std::vector<PixelBox> frames = page.frames(page.mm(frameMm));
  ASSERT_EQ(frames.size(), placesMm.size());
  ASSERT_FALSE(frames.empty());
  // A printer whose printable width differs a little from "PrintSkala"
  // prints every length in one ratio; the layout is checked in its mm.
  const double k = (frames[0].right - frames[0].left) / (placesMm[0].width() * page.pixelsPerMm());
  EXPECT_NEAR(k, 1, 0.02);
  auto at = [&](double mm) { return static_cast<int>(mm * k * page.pixelsPerMm() + 0.5); };
  const int slack = page.mm(0.5) + 1;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("rysunek " + std::to_string(i + 1));
    const PixelBox& f = frames[i];
    const QRectF& mm = placesMm[i];
    EXPECT_NEAR(f.left, page.mm(mm.left()), slack);
    EXPECT_NEAR(f.top, page.mm(placesMm[0].top()) + at(mm.top() - placesMm[0].top()), slack);
    EXPECT_NEAR(f.right - f.left, at(mm.width()), slack);
    EXPECT_NEAR(f.bottom - f.top, at(mm.height()), slack);
    const PixelBox bars = extentOf(page.verticalRunsInside(f, at(heightM * 1000 * 0.8 / n)), true);
    ASSERT_LE(bars.left, bars.right) << "no model in the frame";
    EXPECT_NEAR(bars.bottom - bars.top, at(heightM * 1000 / n), slack);
    EXPECT_GE(bars.right - bars.left, at(widthM * 1000 / n) - slack);
    EXPECT_GE(bars.left - f.left, at(10) - slack);
    EXPECT_GE(f.right - bars.right, at(10) - slack);
    EXPECT_GE(bars.top - f.top, at(10) - slack);
    EXPECT_GE(f.bottom - bars.bottom, at(10) - slack);
  }
  const std::vector<QPoint> outside = page.drawnOutside(frames);
  EXPECT_TRUE(outside.empty()) << outside.size() << " drawn pixels outside the frames, the first at "
                               << outside.front().x() << ", " << outside.front().y();
}

}  // namespace tarvo::test
