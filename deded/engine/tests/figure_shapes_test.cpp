// The point lists of the standard shapes and their torsion values.

#include "deded/engine/figure_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "deded/engine/figure_integration.h"
#include "deded/engine/tests/shape_fixtures.h"

namespace tarvo::deded {
namespace {

constexpr double kPi = std::numbers::pi;

double angleOf(const SectionPoint& p) { return std::atan2(p.y, p.x) * 180 / kPi; }

TEST(FigureShapes, EquilateralTriangleApexAndOrientation) {
  TSectionFileRec rec;
  BuildTriangleFigure(rec, 100, 86.6, 60, 0, FigureSide::Outer);
  ASSERT_EQ(rec.OutlineCount, 4);
  EXPECT_NEAR(rec.Outline[2].x, 86.6 * std::cos(kPi / 3) / std::sin(kPi / 3), 1e-9);
  EXPECT_NEAR(rec.Outline[2].x, 50, 0.002);  // 0.866 rounds √3 / 2
  EXPECT_DOUBLE_EQ(rec.Outline[2].y, 86.6);
  EXPECT_EQ(rec.Props.Name, "Tr 100_86,6");
  EXPECT_GT(test::signedArea(outlineVertices(rec)), 0);

  BuildTriangleFigure(rec, 100, 86.6, 60, 0, FigureSide::Hole);
  EXPECT_EQ(rec.OutlineCount, 0);
  ASSERT_EQ(rec.HoleCount, 3);
  EXPECT_LT(test::signedArea(holeVertices(rec)), 0);
}

// The arc is cut into R(φ / 10) chords, at least 4 and at most 34.
TEST(FigureShapes, SectorAndSegmentChords) {
  struct Case {
    double angle;
    int chords;
  };
  for (const Case c : {Case{60, 6}, Case{360, 34}, Case{20, 4}, Case{135, 14}}) {
    TSectionFileRec sector;
    BuildSectorFigure(sector, 100, c.angle, FigureSide::Outer);
    EXPECT_EQ(sector.OutlineCount, c.chords + 3) << c.angle;
    EXPECT_NEAR(angleOf(sector.Outline[0]), 90 - c.angle / 2, 1e-9);
    EXPECT_NEAR(angleOf(sector.Outline[1]) - angleOf(sector.Outline[0]), c.angle / c.chords, 1e-9) << c.angle;
    EXPECT_EQ(sector.Outline[static_cast<std::size_t>(c.chords + 1)], (SectionPoint{0, 0}));
    EXPECT_EQ(sector.Outline[static_cast<std::size_t>(c.chords + 2)], sector.Outline[0]);
    BuildSectorFigure(sector, 100, c.angle, FigureSide::Hole);
    EXPECT_EQ(sector.HoleCount, c.chords + 2);

    TSectionFileRec segment;
    BuildSegmentFigure(segment, 100, c.angle, FigureSide::Outer);
    EXPECT_EQ(segment.OutlineCount, c.chords + 2);
    BuildSegmentFigure(segment, 100, c.angle, FigureSide::Hole);
    EXPECT_EQ(segment.HoleCount, c.chords + 1);
  }
}

TEST(FigureShapes, CirclePerimeterIsThirtySixChords) {
  SectionState state;
  BuildCircleFigure(state.SectionFigures[0], 100, FigureSide::Outer);
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 37);
  EXPECT_NEAR(ComputeContourPerimeter(state, Contour::Outer), 36 * 2 * 100 * std::sin(5 * kPi / 180), 1e-9);
  BuildCircleFigure(state.SectionFigures[0], 100, FigureSide::Hole);
  EXPECT_EQ(state.SectionFigures[0].HoleCount, 36);
  EXPECT_NEAR(ComputeContourPerimeter(state, Contour::Hole), 36 * 2 * 100 * std::sin(5 * kPi / 180), 1e-9);
}

TEST(FigureShapes, OtherPointLists) {
  TSectionFileRec rec;
  BuildHexagonFigure(rec, 50, FigureSide::Outer);
  EXPECT_EQ(rec.OutlineCount, 7);
  EXPECT_EQ(rec.Props.Name, "6K 50");
  EXPECT_NEAR(rec.Outline[1].x, 25, 1e-12);
  EXPECT_NEAR(rec.Outline[1].y, 50 * std::sqrt(3.0) / 2, 1e-12);
  BuildHalfCircleFigure(rec, 100, FigureSide::Outer);
  EXPECT_EQ(rec.OutlineCount, 20);
  EXPECT_NEAR(rec.Outline[18].x, -100, 1e-12);
  BuildHalfCircleFigure(rec, 100, FigureSide::Hole);
  EXPECT_EQ(rec.HoleCount, 19);
  EXPECT_NEAR(rec.Hole[0].x, -100, 1e-12);
  BuildRectangleFigure(rec, 30, 20, FigureSide::Outer);
  EXPECT_EQ(rec.OutlineCount, 5);
  EXPECT_EQ(rec.Page, pageCode(SectionPage::Arbitrary));
  EXPECT_EQ(rec.Family, 1);
  EXPECT_EQ(rec.Params[0], "30");
  EXPECT_EQ(rec.Params[1], "20");
  EXPECT_EQ(rec.Props.Name, "Pr 30x20");
}

TEST(FigureShapes, SectorTorsionTable) {
  EXPECT_NEAR(sectorTorsionFactor(135), 0.0823 + 45 * (0.2976 - 0.0823) / 90, 1e-12);
  EXPECT_NEAR(sectorTorsionFactor(135), 0.18995, 1e-12);
  EXPECT_DOUBLE_EQ(sectorTorsionFactor(180), 0.2976);
  EXPECT_DOUBLE_EQ(sectorTorsionFactor(360), 0.8781);
  EXPECT_DOUBLE_EQ(sectorTorsionFactor(0), 0);
}

TEST(FigureShapes, TorsionByKind) {
  struct Case {
    void (*build)(TSectionFileRec&);
    double jt, wt;
    bool noValues;
  };
  const double a = 100;
  const Case cases[] = {
      {[](TSectionFileRec& r) { BuildHexagonFigure(r, 100, FigureSide::Outer); }, 1.035 * 1e4,
       0.567 * std::sqrt(3.0) * 1e3, false},
      {[](TSectionFileRec& r) { BuildTriangleFigure(r, 100, 86.6, 60, 0, FigureSide::Outer); },
       std::sqrt(3.0) * 1e4 / 80, 1e3 / 20, false},
      {[](TSectionFileRec& r) { BuildTriangleFigure(r, 100, 50, 45, 1, FigureSide::Outer); }, 0, 0, true},
      {[](TSectionFileRec& r) { BuildHalfCircleFigure(r, 100, FigureSide::Outer); }, 0.2976e4,
       0.2976e4 / 8.5, false},
      {[](TSectionFileRec& r) { BuildSectorFigure(r, 100, 180, FigureSide::Outer); }, 0.2976e4, 0.2976e4 / 8.5,
       false},
      {[](TSectionFileRec& r) { BuildSectorFigure(r, 100, 135, FigureSide::Outer); }, 0.18995e4, 0, false},
      // A 270° segment: its height t = (1 + sin 45°)·a.
      {[](TSectionFileRec& r) { BuildSegmentFigure(r, 100, 270, FigureSide::Outer); },
       1e4 * (2.5952 * (1 + std::sqrt(0.5)) / 2 - 1),
       1e4 * (2.5952 * (1 + std::sqrt(0.5)) / 2 - 1) / ((0.3 * (1 + std::sqrt(0.5)) / 2 + 0.7) * a) * 10, false},
      {[](TSectionFileRec& r) { BuildSegmentFigure(r, 100, 120, FigureSide::Outer); }, 0, 0, true},
  };
  for (const Case& c : cases) {
    TSectionFileRec rec;
    c.build(rec);
    TSectionPropsRec props;
    SectionResultFlags flags;
    setShapeTorsion(rec, props, flags);
    EXPECT_NEAR(props.Jt, c.jt, 1e-9 * std::max(1.0, c.jt)) << rec.Props.Name;
    EXPECT_NEAR(props.Wt, c.wt, 1e-9 * std::max(1.0, c.wt)) << rec.Props.Name;
    EXPECT_EQ(flags.flags[1] == 1 && flags.flags[2] == 1, c.noValues) << rec.Props.Name;
  }
}

}  // namespace
}  // namespace tarvo::deded
