// Line loads and ordinates stepped along bars.

#include "vavez/window/drawing/distributed_loads.h"

#include "vavez/window/drawing/load_drawing.h"
#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

TLineLoadTypeRec lineType(std::uint8_t kind, float startZ, float endZ) {
  TLineLoadTypeRec t;
  t.kind = kind;
  t.startForce = {0, 0, startZ};
  t.endForce = {0, 0, endZ};
  return t;
}

TLineLoadRec lineLoad(std::int32_t bar, std::int32_t type, float a, float b) {
  TLineLoadRec r;
  r.bar = bar, r.scheme = 1, r.type = type, r.a = a, r.b = b;
  return r;
}

class LineLoads : public LoadDrawingTest {
 protected:
  LineLoads() { state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarLineLoads, true); }
  void draw() {
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawLoads(c);
  }
  // Signed lengths of the arrows (up positive) in the pen of weight loads.
  std::vector<int> arrowLengths() const {
    std::vector<int> out;
    for (const Stroke& s : strokesIn(clRed))
      if (s.width == 1) out.push_back(s.y1 - s.y2);
    return out;
  }
};

TEST_F(LineLoads, UniformLoadDrawsSeventeenArrowsSixPixelsApart) {
  model({{100, 100}, {200, 100}}, {{1, 2}});
  write(files::kTYL, {lineType(1, -2, -2)});
  write(files::kLIB, {lineLoad(1, 1, 1, 1)});
  draw();
  const auto arrows = strokesIn(clRed);
  ASSERT_EQ(arrows.size(), 17u);
  for (std::size_t k = 0; k < arrows.size(); ++k) {
    EXPECT_EQ(arrows[k].x1, 100 + 6 * static_cast<int>(k));
    EXPECT_EQ(arrows[k].y2, 130);  // downwards, Ll = 30
  }
  EXPECT_EQ(arrows.back().x1, 196);
}

TEST_F(LineLoads, ChainOfARisingTypeGrowsAndStaysWithinTheReference) {
  model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}});
  write(files::kTYL, {lineType(1, 0, 10)});
  write(files::kLIB, {lineLoad(1, 1, 0, 0.5f), lineLoad(2, 1, 0.5f, 1)});
  draw();
  const auto lengths = arrowLengths();
  ASSERT_EQ(lengths.size(), 34u);
  for (std::size_t k = 2; k < lengths.size(); ++k) EXPECT_GE(lengths[k], lengths[k - 1]);
  EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), 29);  // ξ = 0.98 of 10 at 30 pixels
}

TEST_F(LineLoads, FallingTypeOnTheFirstBarAloneReachesExactlyTheReference) {
  model({{100, 100}, {200, 100}, {500, 100}}, {{1, 2}, {2, 3}});
  write(files::kTYL, {lineType(1, 10, 0)});
  write(files::kLIB, {lineLoad(1, 1, 0, 0.5f), lineLoad(2, 1, 0.5f, 1)});
  state.store.setNodeVisible(3, false);
  draw();
  const auto lengths = arrowLengths();
  ASSERT_EQ(lengths.size(), 17u);
  EXPECT_EQ(lengths.front(), 30);
}

TEST_F(LineLoads, ThreePixelBarCarriesOneSymbol) {
  model({{100, 100}, {103, 100}}, {{1, 2}});
  write(files::kTYL, {lineType(1, -2, -2)});
  write(files::kLIB, {lineLoad(1, 1, 1, 1)});
  draw();
  ASSERT_EQ(strokesIn(clRed).size(), 1u);
  EXPECT_EQ(strokesIn(clRed)[0].x1, 100);
}

TEST_F(LineLoads, ShownTypeMarksItsBarsThickAndCountsThem) {
  model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}});
  write(files::kTYL, {lineType(1, -2, -2), lineType(2, -1, -1)});
  write(files::kLIB, {lineLoad(1, 1, 1, 1), lineLoad(2, 2, 1, 1)});
  state.scheme.ChosenTypeNumber = 1;
  draw();
  EXPECT_EQ(state.scheme.ShownTypeBarCount, 1);
  std::vector<Stroke> thick;
  for (const Stroke& s : strokes())
    if (s.width == 3) thick.push_back(s);
  ASSERT_EQ(thick.size(), 1u);
  EXPECT_EQ(std::make_tuple(thick[0].x1, thick[0].x2, thick[0].colour), std::make_tuple(100, 200, clRed));
  state.scheme.ChosenTypeNumber = 5;
  draw();
  EXPECT_EQ(state.scheme.ShownTypeBarCount, 0);
}

TEST_F(LineLoads, WindPenDependsOnTheModelKind) {
  for (const auto& [kind, pen] : {std::pair{5, clRed}, std::pair{4, clGreen}}) {
    SCOPED_TRACE(kind);
    state.store.header.modelKind = static_cast<std::uint8_t>(kind);
    model({{100, 100}, {200, 100}}, {{1, 2}});
    state.scheme.SchemeBeamLineLoads.clear();
    TLineLoadTypeRec wind = lineType(4, 0, 0);
    wind.startForce = wind.endForce = {0, 1, 0};
    write(files::kTYL, {wind});
    write(files::kLIB, {lineLoad(1, 1, 1, 1)});
    draw();
    EXPECT_EQ(strokesIn(pen).size(), 17u);
  }
}

TEST_F(LineLoads, SwitchedOffBarIsLeftOutOfThePictureAndTheReference) {
  model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}});
  write(files::kTYL, {lineType(1, -2, -2), lineType(1, -4, -4)});
  write(files::kLIB, {lineLoad(1, 1, 1, 1), lineLoad(2, 2, 1, 1)});
  draw();
  EXPECT_EQ(arrowLengths().front(), -15);
  state.data.BarSwitchedOffInScheme = {0, 1};
  draw();
  const auto lengths = arrowLengths();
  ASSERT_EQ(lengths.size(), 17u);
  EXPECT_EQ(lengths.front(), -30);
}

class Ordinates : public LineLoads {};

TEST_F(Ordinates, PositiveIncrementDrawsAlongMinusY) {
  model({{100, 100}, {200, 100}}, {{1, 2}});
  TTemperatureIncrementRec r;
  r.bar = 1, r.scheme = 1, r.increment1 = 10;
  state.scheme.SchemeBeamIncrements = {r};
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarTemperatureIncrements, true);
  draw();
  const auto marks = strokesIn(clPurple);
  ASSERT_EQ(marks.size(), 26u);  // every 4 pixels from 0 to 100
  EXPECT_EQ(std::make_pair(marks[0].x2, marks[0].y2), std::make_pair(100, 120));
}

TEST_F(Ordinates, ShrinkageOnASwitchedOffBarIsStillDrawn) {
  model({{100, 100}, {200, 100}}, {{1, 2}});
  TShrinkageRec r;
  r.bar = 1, r.scheme = 1, r.strain = 0.5f;
  state.scheme.SchemeBeamShrinkage = {r};
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarShrinkage, true);
  state.data.BarSwitchedOffInScheme = {1};
  draw();
  const auto marks = strokesIn(clGreen);
  ASSERT_EQ(marks.size(), 26u);
  EXPECT_EQ(marks[0].y2, 70);
}

TEST_F(Ordinates, NodeTemperaturesFollowTheBarBetweenItsNodes) {
  model({{100, 100}, {200, 100}}, {{1, 2}});
  state.scheme.SchemeNodeTemperatures = {{1, 1, 10}, {2, 1, -10}};
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodeTemperatures, true);
  draw();
  EXPECT_EQ(strokesFrom(100, 100).at(0).y2, 80);  // +10 at Lt = 20 along y'
  EXPECT_EQ(strokesFrom(100, 100).at(0).colour, clRed);
  EXPECT_EQ(strokesFrom(196, 100).at(0).colour, clBlue);
}

// Model kind 10 edits its temperatures as pairs: the first of each pair
// being edited is drawn, not an older copy.
TEST_F(Ordinates, PairsBeingEditedAreDrawnOnModelKind10) {
  state.store.header.modelKind = static_cast<std::uint8_t>(ModelKind::Solid);
  model({{100, 100}, {200, 100}}, {{1, 2}});
  state.scheme.SchemeNodeTemperatures = {{1, 1, -30}, {2, 1, 30}};
  state.scheme.SchemeNodeTemperaturePairs = {{1, 1, 10, 5}, {2, 1, -10, -5}};
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodeTemperatures, true);
  draw();
  EXPECT_EQ(strokesFrom(100, 100).at(0).colour, clRed);
  EXPECT_EQ(strokesFrom(196, 100).at(0).colour, clBlue);
  ASSERT_EQ(state.scheme.SchemeNodeTemperatures.size(), 2u);
  EXPECT_EQ(state.scheme.SchemeNodeTemperatures[0].temperature, 10);
}

}  // namespace
}  // namespace tarvo::test
