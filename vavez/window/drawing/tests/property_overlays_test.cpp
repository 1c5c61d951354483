// The property overlays: masses, bar axes, cantilevers and cables, removed
// degrees of freedom, dependent nodes and the subsoil under bars.

#include "vavez/window/drawing/property_overlays.h"

#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

using Segment = std::array<int, 4>;

class PropertyOverlays : public LoadDrawingTest {
 protected:
  std::vector<Segment> segments() const {
    std::vector<Segment> out;
    for (const Stroke& s : strokes()) out.push_back({s.x1, s.y1, s.x2, s.y2});
    return out;
  }
};

TEST_F(PropertyOverlays, MassCirclesFollowTheLargestVisibleMassAndTheSumIsWritten) {
  model({{100, 100}, {200, 100}, {300, 100}, {50, 50}}, {{1, 2}, {2, 3}, {3, 4}});
  state.scheme.ConcentratedMasses = {{1, 100}, {2, 25}, {3, 1}, {4, 1000}};
  state.store.setNodeVisible(4, false);
  draw(DrawMasses);
  std::vector<int> radii;
  for (const auto& e : canvas.callsOf(Kind::Ellipse)) radii.push_back((e.x2 - e.x1) / 2);
  // 100 / 100 × 20, 25 / 100 × 20 and 1 kg at the least radius of 4; the
  // hidden 1000 kg changes neither the largest nor the sum.
  EXPECT_EQ(radii, (std::vector<int>{20, 5, 4}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Suma mas: 126 kg"}));
}

TEST_F(PropertyOverlays, BarAxesAreDrawnFromTheMidpointAsShown) {
  showEveryAxis();
  model({{100, 100}, {200, 100}}, {{1, 2}});
  state.store.editableNodes()[0] = {0, 0, 0};
  state.store.editableNodes()[1] = {100, 0, 0};
  state.overlays.BarAxesShown = {true, true, true};
  draw(DrawBarLocalSystems);
  // x' = X along the bar (16 across for 20), y' = Z (9.6 across, 12 up),
  // z' = −Y (7.2 across, 16 down).
  std::vector<Segment> axes;
  for (const Segment& s : segments())
    if (s[0] == 150 && s[1] == 100) axes.push_back(s);
  ASSERT_EQ(axes.size(), 3u);
  EXPECT_EQ(axes[0], (Segment{150, 100, 166, 100}));
  EXPECT_EQ(axes[1], (Segment{150, 100, 160, 88}));
  EXPECT_EQ(axes[2], (Segment{150, 100, 157, 116}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"x`", "y`", "z`"}));
  // Each label is centred 33 steps out (20 of axis, 6 of head, 7 of gap):
  // 12 by 12 pixels, so 6 left and 6 up of (150 + 26.4, 100),
  // (150 + 15.84, 100 − 19.8) and (150 + 11.88, 100 + 26.4), rounded.
  std::vector<std::array<int, 2>> corners;
  for (const auto& t : canvas.callsOf(Kind::Text)) corners.push_back({t.x1, t.y1});
  EXPECT_EQ(corners, (std::vector<std::array<int, 2>>{{170, 94}, {160, 74}, {156, 120}}));
  state.overlays.BarAxesShown = {false, false, true};
  draw(DrawBarLocalSystems);
  EXPECT_EQ(texts(), (std::vector<std::string>{"z`"}));
}

TEST_F(PropertyOverlays, CantileversAndCablesAreThickBarsOfTheirKinds) {
  model({{100, 100}, {200, 100}, {300, 100}, {300, 200}, {100, 200}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
  const std::uint8_t kinds[] = {0, 1, 2, 3};
  for (std::size_t b = 0; b < 4; ++b) state.store.editableBars()[b].kind = kinds[b];
  draw(DrawCantileverBars);
  EXPECT_EQ(segments(), (std::vector<Segment>{{200, 100, 300, 100}}));
  EXPECT_EQ(strokes()[0].width, 3);
  draw(DrawCableBars);
  EXPECT_EQ(segments(), (std::vector<Segment>{{300, 100, 300, 200}, {300, 200, 100, 200}}));
}

TEST_F(PropertyOverlays, RemovedTranslationIsAShortLineBackAndRotationAboutTheDepthACross) {
  // The fixture shows the XZ plane: Y points away from the viewer.
  model({{100, 100}, {200, 100}}, {{1, 2}});
  TRemovedDofRec r;
  r.node = 1;
  r.removed = {1, 0, 0, 0, 1, 0};  // X and Yy
  state.boundary.RemovedDofs = {r};
  draw(DrawSymmetryConstraints);
  const std::vector<Segment> drawn = segments();
  // Yy: the cross of an axis along the line of sight (5 pixels with large
  // heads); X: 12 pixels along −X.
  EXPECT_EQ(drawn, (std::vector<Segment>{{95, 95, 105, 105}, {105, 95, 95, 105}, {100, 100, 88, 100}}));
}

TEST_F(PropertyOverlays, DependentPairsNeedBothNodesShown) {
  model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}});
  TDependentNodesRec hidden, shown;
  hidden.nodeA = 1, hidden.nodeB = 2;
  shown.nodeA = 1, shown.nodeB = 3;
  state.boundary.DependentNodePairs = {hidden, shown};
  state.store.setNodeVisible(2, false);
  draw(DrawDependentNodes);
  EXPECT_EQ(segments(), (std::vector<Segment>{{100, 100, 300, 100}}));
  std::vector<Segment> squares;
  for (const auto& call : canvas.callsOf(Kind::Rectangle)) squares.push_back({call.x1, call.y1, call.x2, call.y2});
  EXPECT_EQ(squares, (std::vector<Segment>{{98, 98, 103, 103}, {298, 98, 303, 103}}));
}

TEST_F(PropertyOverlays, DependentNodeNumbersStandAboveBothNodesOfThePickedNodesPair) {
  model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}});
  TDependentNodesRec pair;
  pair.nodeA = 3, pair.nodeB = 1;
  state.boundary.DependentNodePairs = {pair};
  state.pick.PickedItems = {1, 2};
  draw(DrawDependentNodeNumbers);
  std::vector<std::pair<std::string, ScreenPoint>> written;
  for (const auto& call : canvas.callsOf(Kind::Text)) written.push_back({call.text, {call.x1, call.y1}});
  EXPECT_EQ(written, (std::vector<std::pair<std::string, ScreenPoint>>{{"3", {300, 86}}, {"1", {100, 86}}}));
}

class Subsoil : public PropertyOverlays {
 protected:
  Subsoil() {
    model({{100, 100}, {200, 100}, {100, 200}, {200, 200}}, {{1, 2}, {3, 4}});
    state.store.header.subsoilKind = 3;
    TSubsoilTypeRec soft, stiff;
    soft.typeNumber = 1, soft.bedding = 10;
    stiff.typeNumber = 2, stiff.bedding = 20;
    write(files::kTGR, {soft, stiff});
    TSubsoilElementRec a, b;
    a.bar = 1, a.subsoilType = 1;
    b.bar = 2, b.subsoilType = 2;
    write(files::kEGR, {a, b});
  }
};

TEST_F(Subsoil, OrdinatesFollowTheModulusOnTheSideOfMinusY) {
  draw(DrawSubsoil);
  // y' of a bar along X is +Z, up the screen; every 6 pixels over 100.
  std::vector<Segment> first, second;
  for (const Segment& s : segments()) (s[1] == 100 ? first : second).push_back(s);
  ASSERT_EQ(first.size(), 17u);
  ASSERT_EQ(second.size(), 17u);
  EXPECT_EQ(first.front(), (Segment{100, 100, 100, 115}));
  EXPECT_EQ(first.back(), (Segment{196, 100, 196, 115}));
  EXPECT_EQ(second.front(), (Segment{100, 200, 100, 230}));
  // Read from the file, as the subsoil commands keep them.
  ASSERT_TRUE(state.boundary.SubsoilElements);
  EXPECT_EQ(state.boundary.SubsoilElements->size(), 2u);
}

TEST_F(Subsoil, DiscModelsAndAMissingFileDrawNothing) {
  state.store.header.modelKind = 8;
  draw(DrawSubsoil);
  EXPECT_TRUE(segments().empty());
  state.store.header.modelKind = 4;
  state.boundary.SubsoilElements.reset();
  ASSERT_TRUE(fileSystem().remove(state.store.job.path("EGR")).isOk());
  draw(DrawSubsoil);
  EXPECT_TRUE(segments().empty());
}

}  // namespace
}  // namespace tarvo::test
