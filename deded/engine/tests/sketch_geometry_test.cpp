#include "deded/engine/sketch_geometry.h"

#include <gtest/gtest.h>

namespace tarvo::deded {
namespace {

// A w × h mm rectangle as record 0 of the page "Proste", corner at (x0, y0).
SectionState rectangleSection(double w, double h, double x0 = 0, double y0 = 0) {
  SectionState s;
  s.PageState = pageCode(SectionPage::Shapes);
  TSectionFileRec& rec = s.SectionFigures[0];
  rec.Outline[0] = {x0, y0};
  rec.Outline[1] = {x0 + w, y0};
  rec.Outline[2] = {x0 + w, y0 + h};
  rec.Outline[3] = {x0, y0 + h};
  rec.Outline[4] = {x0, y0};
  rec.OutlineCount = 5;
  return s;
}

TEST(FitSketchScale, RectangleInTheSketchBox) {
  // 0.8 · 157 / 100 = 1.256 px/mm; 126 × 63 pixels; cX = (157 − 126) div 2.
  const SectionState s = rectangleSection(100, 50, -50, -25);
  SketchState sketch;
  FitSketchScale(sketch, s, 157, 157, 0, 0, 0);
  EXPECT_DOUBLE_EQ(sketch.SketchScale, 0.8 * 157 / 100);
  EXPECT_EQ(sketch.SketchCentring[0], 15);
  EXPECT_EQ(sketch.SketchCentring[1], (157 - 63) / 2);
  ASSERT_EQ(sketch.SketchPixels.size(), 6u);
  EXPECT_EQ(sketch.SketchPixels[1], (PixelPoint{15, 157 - 47}));       // (−50, −25)
  EXPECT_EQ(sketch.SketchPixels[3], (PixelPoint{15 + 126, 157 - 47 - 63}));  // (50, 25)
  // The centroid (0, 0): R(50 · 1.256) = 63, R(25 · 1.256) = 31.
  EXPECT_EQ(sketch.SketchPixels[0], (PixelPoint{15 + 63, 157 - 31 - 47}));
  ASSERT_EQ(sketch.spans.size(), 1u);
  EXPECT_EQ(sketch.spans[0].outlineCount, 5);
  EXPECT_DOUBLE_EQ(sketch.SketchOrigin[0], -50);
}

TEST(FitSketchScale, ZoomKeepsTheLastFitAndShiftMovesDown) {
  SectionState s = rectangleSection(100, 50);
  SketchState sketch;
  FitSketchScale(sketch, s, 157, 157, 0, 50, 25);
  const double scale = sketch.SketchScale;
  // A bigger section fitted at zoom 2 keeps the zoom-1 origin and scale.
  s = rectangleSection(400, 50, 10, 10);
  sketch.SketchZoom = 2;
  FitSketchScale(sketch, s, 157, 157, 0, 0, 0);
  EXPECT_DOUBLE_EQ(sketch.SketchScale, scale);
  EXPECT_DOUBLE_EQ(sketch.SketchOrigin[0], 0);
  // Corner (10, 10) → u = R(10 · 1.256 · 2) = 25; max u = R(410 · 2.512) = 1030.
  EXPECT_EQ(sketch.SketchCentring[0], (157 - 1030) / 2);
  EXPECT_EQ(sketch.SketchPixels[1].X, 25 + (157 - 1030) / 2);

  // The library picture: 100 × 100, four pixels lower than without shift.
  SketchState plain, shifted;
  const SectionState r = rectangleSection(100, 50);
  FitSketchScale(plain, r, 100, 100, 0, 0, 0);
  FitSketchScale(shifted, r, 100, 100, 4, 0, 0);
  for (std::size_t k = 0; k < plain.SketchPixels.size(); ++k) {
    EXPECT_EQ(shifted.SketchPixels[k].X, plain.SketchPixels[k].X);
    EXPECT_EQ(shifted.SketchPixels[k].Y, plain.SketchPixels[k].Y + 4);
  }
}

TEST(FitSketchScale, EmptySectionAndZeroExtent) {
  SectionState empty;
  SketchState sketch;
  sketch.SketchScale = 3;
  FitSketchScale(sketch, empty, 157, 131, 0, 0, 0);
  ASSERT_EQ(sketch.SketchPixels.size(), 1u);
  EXPECT_EQ(sketch.SketchPixels[0], (PixelPoint{78, 65}));
  EXPECT_DOUBLE_EQ(sketch.SketchScale, 3);

  // A flat strip: no extent in y, so x sets the scale.
  const SectionState strip = rectangleSection(100, 0);
  FitSketchScale(sketch, strip, 157, 157, 0, 0, 0);
  EXPECT_DOUBLE_EQ(sketch.SketchScale, 1.256);
}

TEST(DrawnRecords, FiguresOnTheMultiFigurePagesElseRecordZero) {
  SectionState s;
  s.SectionFigures.resize(3);
  s.FigureCount = 2;
  for (SectionPage page : {SectionPage::Sets, SectionPage::Composite, SectionPage::Arbitrary,
                           SectionPage::RibbedPlate, SectionPage::Timber}) {
    s.PageState = pageCode(page);
    EXPECT_EQ(drawnRecords(s), (std::vector<int>{1, 2}));
  }
  for (SectionPage page : {SectionPage::Rolled, SectionPage::Shapes, SectionPage::ReinforcedConcrete}) {
    s.PageState = pageCode(page);
    EXPECT_EQ(drawnRecords(s), (std::vector<int>{0}));
  }
}

}  // namespace
}  // namespace tarvo::deded
