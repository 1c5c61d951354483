// Figures of the arbitrary page: storing and summing them, the drawing
// grid, typed points, closing a drawn contour and changing coordinates.

#include "deded/engine/arbitrary_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "deded/engine/figure_integration.h"

namespace tarvo::deded {
namespace {

SectionState arbitraryState() {
  SectionState state;
  state.PageState = pageCode(SectionPage::Arbitrary);
  return state;
}

// Builds record 0 with `build` and adds it as a figure.
EngineResult addFigure(SectionState& state, auto build) {
  build(state.SectionFigures[0]);
  return FinishArbitraryFigure(state, FigurePlacement::Add);
}

void shift(TSectionFileRec& rec, double dx, double dy) {
  for (int k = 0; k < rec.OutlineCount; ++k)
    rec.Outline[static_cast<std::size_t>(k)].x += dx, rec.Outline[static_cast<std::size_t>(k)].y += dy;
  for (int k = 0; k < rec.HoleCount; ++k)
    rec.Hole[static_cast<std::size_t>(k)].x += dx, rec.Hole[static_cast<std::size_t>(k)].y += dy;
}

TEST(ArbitraryFigures, SquareGetsSaintVenantTorsion) {
  SectionState state = arbitraryState();
  EXPECT_FALSE(addFigure(state, [](TSectionFileRec& r) { BuildRectangleFigure(r, 100, 100, FigureSide::Outer); })
                   .failed);
  ASSERT_EQ(state.FigureCount, 1);
  EXPECT_EQ(state.ActiveFigure, 1);
  EXPECT_NEAR(state.CurrentProps.Jt, 0.141 * 1e8 / 1e4, 1e-9);
  EXPECT_NEAR(state.CurrentProps.A, 100, 1e-9);
  EXPECT_NEAR(state.CurrentProps.Avx, 90, 1e-9);
  EXPECT_NEAR(state.CurrentProps.PerimeterOuter, 400, 1e-9);
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter], 1);
  EXPECT_NEAR(state.SectionFigures[1].Props.Jt, 1410, 1e-9);
}

// A hole takes away stiffness as it takes away area, and never a gain. The
// 200 square less a concentric 100 square is a thick closed wall: on its
// mid-line, a 150 square, Am = 22500 mm², s = 600 mm, t = 50 mm, and
// 4·Am²·t/s + s·t³/3 = 1.6875e8 + 2.5e7 mm⁴ = 19375 cm⁴, below the solid's
// Jt less the hole's (21150 cm⁴), which holds only for circles.
TEST(ArbitraryFigures, HoleFigureSubtractsItsTorsion) {
  SectionState state = arbitraryState();
  ASSERT_FALSE(addFigure(state, [](TSectionFileRec& r) { BuildRectangleFigure(r, 200, 200, FigureSide::Outer); })
                   .failed);
  const double solid = state.CurrentProps.Jt;
  EXPECT_NEAR(solid, 0.141 * 16e8 / 1e4, 1e-6);
  ASSERT_FALSE(addFigure(state, [](TSectionFileRec& r) {
                 BuildRectangleFigure(r, 100, 100, FigureSide::Hole);
                 shift(r, 50, 50);
               }).failed);
  ASSERT_EQ(state.FigureCount, 2);
  EXPECT_TRUE(isHoleFigure(state.SectionFigures[2]));
  EXPECT_NEAR(state.SectionFigures[2].Props.Jt, 1410, 1e-9);
  EXPECT_NEAR(state.CurrentProps.Jt, 19375, 1e-6);
  EXPECT_LT(state.CurrentProps.Jt, 0.141 * (std::pow(200.0, 4) - std::pow(100.0, 4)) / 1e4);
  EXPECT_LT(state.CurrentProps.Jt, solid);
  EXPECT_NEAR(state.CurrentProps.A, 300, 1e-9);
  EXPECT_NEAR(state.CurrentProps.Xc, 100, 1e-9);
  EXPECT_NEAR(state.CurrentProps.J1, (std::pow(200.0, 4) - std::pow(100.0, 4)) / 12 / 1e4, 1e-6);
  EXPECT_EQ(state.CurrentProps.Name, "Dowolna");
}

TEST(ArbitraryFigures, ConcentricCircleHoleIsTheTubeValue) {
  SectionState state = arbitraryState();
  ASSERT_FALSE(
      addFigure(state, [](TSectionFileRec& r) { BuildCircleFigure(r, 100, FigureSide::Outer); }).failed);
  ASSERT_FALSE(addFigure(state, [](TSectionFileRec& r) { BuildCircleFigure(r, 50, FigureSide::Hole); }).failed);
  // Both polygons' polar moments, outer less inner.
  const double polar = 2 * (state.SectionFigures[1].Props.J1 + state.SectionFigures[2].Props.J1);
  EXPECT_NEAR(state.CurrentProps.Jt, polar, 1e-9 * polar);
}

void lPolygon(TSectionFileRec& rec, double dx) {
  // 100 wide, 120 high, legs 20 thick, typed point by point.
  const DrawingGrid grid = makeDrawingGrid(100, 5, 266);
  std::vector<DrawnPoint> points;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 20.0}, {20.0, 20.0}, {20.0, 120.0}, {0.0, 120.0},
                      {0.0, 0.0}})
    points.push_back({.x = x + dx, .y = y});
  storeDrawnContour(rec, points, DrawnWith::TypedPoints, FigureSide::Outer, grid);
}

void rectangleAt(TSectionFileRec& rec, double w, double h, double dx, double dy, FigureSide side) {
  BuildRectangleFigure(rec, w, h, side);
  shift(rec, dx, dy);
}

// A hole takes stiffness only from a figure whose own torsion constant is
// known and that holds it; the section's Jt is never negative and never
// above that of its solid figures less the holes it takes; with no figure
// that gives one, Jt is 0 and marked as not computed.
TEST(ArbitraryFigures, HolesNeverMakeTheTorsionConstantNegative) {
  using Build = std::function<void(TSectionFileRec&)>;
  struct Case {
    const char* name;
    std::vector<Build> solids;
    Build hole;
    bool holeCounts;
    bool computed;
  } cases[] = {
      {"L polygon with a 10 x 10 hole in its leg", {[](TSectionFileRec& r) { lPolygon(r, 0); }},
       [](TSectionFileRec& r) { rectangleAt(r, 10, 10, 40, 5, FigureSide::Hole); }, false, false},
      {"box as a rectangle less a rectangle", {[](TSectionFileRec& r) { rectangleAt(r, 100, 60, 0, 0, FigureSide::Outer); }},
       [](TSectionFileRec& r) { rectangleAt(r, 80, 40, 10, 10, FigureSide::Hole); }, true, true},
      {"hole beside the rectangle", {[](TSectionFileRec& r) { rectangleAt(r, 100, 60, 0, 0, FigureSide::Outer); }},
       [](TSectionFileRec& r) { rectangleAt(r, 10, 10, 200, 200, FigureSide::Hole); }, false, true},
      {"hole in the polygon beside a rectangle",
       {[](TSectionFileRec& r) { rectangleAt(r, 100, 60, 0, 0, FigureSide::Outer); },
        [](TSectionFileRec& r) { lPolygon(r, 300); }},
       [](TSectionFileRec& r) { rectangleAt(r, 10, 10, 340, 5, FigureSide::Hole); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionState state = arbitraryState();
    for (const Build& solid : c.solids) addFigure(state, solid);
    double solidJt = 0;
    for (int f = 1; f <= state.FigureCount; ++f) solidJt += state.SectionFigures[static_cast<std::size_t>(f)].Props.Jt;
    ASSERT_FALSE(addFigure(state, c.hole).failed);
    const double holeJt = state.SectionFigures.back().Props.Jt;
    ASSERT_GT(holeJt, 0);
    const TSectionPropsRec& p = state.CurrentProps;
    EXPECT_GT(p.Jt, c.computed ? 0 : -1);
    if (c.holeCounts) {
      EXPECT_LE(p.Jt, solidJt - holeJt + 1e-9 * solidJt);
    } else {
      EXPECT_NEAR(p.Jt, solidJt, 1e-9 * (1 + solidJt));
    }
    EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoTorsionValues], c.computed ? 0 : 1);
  }
}

// A box 100 x 200 with walls 10 thick, drawn as a rectangle less a
// rectangle: a thin closed wall. Bredt's value on the mid-line, a 90 x 190
// rectangle: Am = 17100 mm², s = 2·(90 + 190) = 560 mm, Jt = 4·Am²·t/s =
// 2088.6 cm⁴ and Wt = 2·Am·t = 342 cm³; the solid less the hole would give
// 2391 cm⁴. One value, the figures': no code rule's value beside it.
TEST(ArbitraryFigures, ThinBoxIsBredtsClosedCell) {
  SectionState state = arbitraryState();
  ASSERT_FALSE(addFigure(state, [](TSectionFileRec& r) { rectangleAt(r, 100, 200, 0, 0, FigureSide::Outer); }).failed);
  ASSERT_FALSE(addFigure(state, [](TSectionFileRec& r) { rectangleAt(r, 80, 180, 10, 10, FigureSide::Hole); }).failed);
  const double am = 90 * 190.0, s = 2 * (90 + 190.0), t = 10;
  const double bredt = 4 * am * am * t / s / 1e4;
  EXPECT_NEAR(bredt, 2088.6, 0.05);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_LE(p.Jt, bredt * (1 + 1e-12));
  EXPECT_NEAR(p.Jt, bredt, 1e-9 * bredt);
  EXPECT_NEAR(p.Wt, 2 * am * t / 1e3, 1e-9);
  EXPECT_EQ(p.JtRefined, p.Jt);
  EXPECT_EQ(p.WtRefined, p.Wt);
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoTorsionValues], 0);
  EXPECT_GT(state.SectionFigures[1].Props.Jt - state.SectionFigures[2].Props.Jt, 2300);

  // A second hole in the same figure, here in its wall, leaves a section
  // no sum of figures knows: not computed rather than a wrong value.
  ASSERT_FALSE(addFigure(state, [](TSectionFileRec& r) { rectangleAt(r, 4, 4, 3, 50, FigureSide::Hole); }).failed);
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoTorsionValues], 1);
  EXPECT_EQ(state.CurrentProps.Jt, 0);
}

TEST(ArbitraryFigures, FigureBeyondTheFileLimitIsRefused) {
  SectionState state = arbitraryState();
  state.FigureCount = kMaxFigures - 1;
  state.SectionFigures.resize(kMaxFigures);
  for (int f = 1; f < kMaxFigures; ++f) BuildRectangleFigure(state.SectionFigures[f], 10, 10, FigureSide::Outer);
  ASSERT_FALSE(addFigure(state, [](TSectionFileRec& r) { BuildRectangleFigure(r, 10, 10, FigureSide::Outer); })
                   .failed);
  EXPECT_EQ(state.FigureCount, kMaxFigures);
  const EngineResult refused =
      addFigure(state, [](TSectionFileRec& r) { BuildRectangleFigure(r, 10, 10, FigureSide::Outer); });
  EXPECT_TRUE(refused.failed);
  EXPECT_EQ(refused.message, MessageId::TooManyFigures);
  EXPECT_EQ(state.FigureCount, kMaxFigures);
  EXPECT_EQ(messageText(MessageId::TooManyFigures).detail, "Najwyżej 255");
}

TEST(ArbitraryFigures, DegenerateContourIsStoredWithZeroValues) {
  SectionState state = arbitraryState();
  const DrawingGrid grid = makeDrawingGrid(100, 5, 266);
  const std::vector<DrawnPoint> points{{.pixel = grid.origin}, {.pixel = grid.origin}};
  storeDrawnContour(state.SectionFigures[0], points, DrawnWith::TypedPoints, FigureSide::Outer, grid);
  const EngineResult result = FinishArbitraryFigure(state, FigurePlacement::Add);
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.message, MessageId::ZeroArea);
  ASSERT_EQ(state.FigureCount, 1);
  EXPECT_EQ(state.SectionFigures[1].Props.A, 0);
  EXPECT_EQ(state.SectionFigures[1].Props.Name, "Wielokąt Z");
}

TEST(DrawingGrid, RowsColumnsAndScale) {
  const DrawingGrid grid = makeDrawingGrid(100, 5, 266);
  EXPECT_EQ(grid.cells, 20);
  EXPECT_EQ(grid.rows(), 21);
  EXPECT_EQ(grid.columns(), 25);
  EXPECT_DOUBLE_EQ(grid.scale, 100.0 * 21 / (20 * 266));
  EXPECT_EQ(grid.rowPixel(20), roundPixel(266.0 / 21 * 20.5));
  EXPECT_EQ(grid.origin, (PixelPoint{grid.columnPixel(0), grid.rowPixel(20)}));

  const DrawingGrid coarse = makeDrawingGrid(100, 30, 266);
  EXPECT_EQ(coarse.cells, 3);
  EXPECT_NEAR(coarse.areaHeight / coarse.cells, 33.33, 0.01);
}

// The grid and the scale divide by the step and the area height.
TEST(DrawingGrid, ZeroStepOrHeightStaysFinite) {
  for (const auto& [height, step] : {std::pair{100.0, 0.0}, std::pair{0.0, 5.0}, std::pair{0.0, 0.0}}) {
    const DrawingGrid grid = makeDrawingGrid(height, step, 266);
    EXPECT_GE(grid.cells, 1);
    EXPECT_TRUE(std::isfinite(grid.scale));
    EXPECT_GT(grid.scale, 0);
  }
}

TEST(DrawingGrid, NearestNodeTakesTheLowerIndexOnATie) {
  const DrawingGrid grid = makeDrawingGrid(100, 5, 266);
  for (int j = 0; j + 1 < grid.columns(); ++j) {
    const int left = grid.columnPixel(j), right = grid.columnPixel(j + 1);
    if ((right - left) % 2 != 0) continue;
    EXPECT_EQ(grid.nearestColumn((left + right) / 2), j);
  }
  EXPECT_EQ(grid.nearestColumn(-5000), 0);
  EXPECT_EQ(grid.nearestRow(grid.rowPixel(7) + 1), 7);
}

TEST(DrawingGrid, ClickedPolygonStoresExactGridCoordinates) {
  const DrawingGrid grid = makeDrawingGrid(100, 5, 266);
  std::vector<DrawnPoint> points;
  for (auto [column, row] : {std::pair{0, 20}, {4, 20}, {4, 18}, {0, 20}})
    points.push_back({.pixel = {grid.columnPixel(column), grid.rowPixel(row)}, .column = column, .row = row});
  TSectionFileRec rec;
  storeDrawnContour(rec, points, DrawnWith::Grid, FigureSide::Outer, grid);
  ASSERT_EQ(rec.OutlineCount, 4);
  const SectionPoint expected[] = {{0, 0}, {20, 0}, {20, 10}, {0, 0}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(rec.Outline[k].x, expected[k].x, 1e-12) << k;
    EXPECT_NEAR(rec.Outline[k].y, expected[k].y, 1e-12) << k;
  }
  EXPECT_EQ(rec.Family, -1);
  EXPECT_EQ(rec.Props.Name, "Wielokąt Z");

  // A hole takes the node pixels: the node and the origin each rounded to
  // a pixel.
  storeDrawnContour(rec, points, DrawnWith::Grid, FigureSide::Hole, grid);
  ASSERT_EQ(rec.HoleCount, 4);
  EXPECT_EQ(rec.OutlineCount, 0);
  EXPECT_NEAR(rec.Hole[2].x, 20, grid.scale);
  EXPECT_NEAR(rec.Hole[2].y, 10, grid.scale);
  EXPECT_EQ(rec.Props.Name, "Wielokąt W");
}

TEST(TypedPoints, PresetsAndResultsOfTheFourModes) {
  const SectionPoint previous{10, 20};
  EXPECT_EQ(pointFromTyped(EntryMode::Absolute, EntryAxes::Cartesian, {3, 4}, previous), (SectionPoint{3, 4}));
  EXPECT_EQ(pointFromTyped(EntryMode::Relative, EntryAxes::Cartesian, {3, 4}, previous), (SectionPoint{13, 24}));
  const SectionPoint up = pointFromTyped(EntryMode::Relative, EntryAxes::Polar, {50, 90}, {0, 0});
  EXPECT_NEAR(up.x, 0, 1e-12);
  EXPECT_NEAR(up.y, 50, 1e-12);
  const SectionPoint polar = pointFromTyped(EntryMode::Absolute, EntryAxes::Polar, {2, 180}, previous);
  EXPECT_NEAR(polar.x, -2, 1e-12);

  const TypedPoint preset = typedPreset(EntryMode::Relative, EntryAxes::Polar, 10, 25, previous);
  EXPECT_NEAR(preset.first, 5, 1e-12);
  EXPECT_NEAR(preset.second, 90, 1e-12);
  const TypedPoint back = typedPreset(EntryMode::Relative, EntryAxes::Cartesian, 13, 24, previous);
  EXPECT_EQ(back.first, 3);
  EXPECT_EQ(back.second, 4);
}

TEST(CoordinateChange, MovesThePickedPointsAndSumsAgain) {
  SectionState state = arbitraryState();
  ASSERT_FALSE(addFigure(state, [](TSectionFileRec& r) {
                 BuildRectangleFigure(r, 20, 10, FigureSide::Outer);
                 shift(r, 10, 0);
               }).failed);
  // Slots 1 and 2 of the outline at x = 10 and 30.
  const std::vector<ReadoutPoint> picked{{.figure = 1, .outlinePoint = 1}, {.figure = 1, .outlinePoint = 2}};
  EXPECT_EQ(readoutCoordinates(state, picked[0]).x, 10);
  EXPECT_EQ(readoutCoordinates(state, picked[1]).x, 30);
  ChangePointCoordinates(state, picked, CoordinateChange::AddX, 10);
  EXPECT_EQ(state.SectionFigures[1].Outline[0].x, 20);
  EXPECT_EQ(state.SectionFigures[1].Outline[1].x, 40);
  // The bottom edge moved, the top did not: a trapezoid now.
  EXPECT_NEAR(state.CurrentProps.A, 2, 1e-9);
  EXPECT_EQ(state.SectionFigures[1].Props.Jt, 0);

  ChangePointCoordinates(state, picked, CoordinateChange::SetY, -5);
  EXPECT_EQ(state.SectionFigures[1].Outline[1].y, -5);
  EXPECT_NEAR(state.CurrentProps.A, 20 * 15 / 100.0, 1e-9);  // base 20, height 15
}

}  // namespace
}  // namespace tarvo::deded
