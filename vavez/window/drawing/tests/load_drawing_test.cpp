// The point loads of the current scheme: forces, displacements, rotation.

#include "vavez/window/drawing/load_drawing.h"

#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

TNodalForceRec force(std::int32_t node, float px, float py, float pz) {
  TNodalForceRec f;
  f.node = node, f.scheme = 1, f.px = px, f.py = py, f.pz = pz;
  return f;
}

class PointLoads : public LoadDrawingTest {
 protected:
  void draw() {
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawLoads(c);
  }
  // Red: the pen of forces on a white screen.
  std::vector<Stroke> forces() const { return strokesIn(clRed); }
};

TEST_F(PointLoads, ForcesAreScaledByTheLargestVisibleOne) {
  model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}});
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
  state.scheme.SchemeNodalForces = {force(1, 0, 0, -10), force(2, 0, 0, -5)};
  draw();
  ASSERT_EQ(strokesFrom(100, 100).size(), 1u);
  EXPECT_EQ(strokesFrom(100, 100)[0].y2, 130);  // PZ downwards, Lf = 30
  EXPECT_EQ(strokesFrom(200, 100)[0].y2, 115);
  state.store.setNodeVisible(1, false);
  draw();
  EXPECT_TRUE(strokesFrom(100, 100).empty());
  EXPECT_EQ(strokesFrom(200, 100)[0].y2, 130);
}

TEST_F(PointLoads, ForceAtANodeWithASystemFollowsItsAxes) {
  topView();
  model({{100, 100}, {200, 100}}, {{1, 2}});
  state.store.replaceGeometry({{100, -100, 0}, {200, -100, 0}}, state.store.BarTable());
  TNodalSystemRec turned;
  turned.node = 1;
  turned.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
  turned.angleZ = 90;
  state.store.setNodalSystems({turned});
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
  state.scheme.SchemeNodalForces = {force(1, 10, 0, 0), force(2, 10, 0, 0)};
  draw();
  // x' of node 1 is global Y, which points up the screen; node 2 keeps X.
  EXPECT_EQ(std::make_pair(strokesFrom(100, 100)[0].x2, strokesFrom(100, 100)[0].y2), std::make_pair(100, 70));
  EXPECT_EQ(std::make_pair(strokesFrom(200, 100)[0].x2, strokesFrom(200, 100)[0].y2), std::make_pair(230, 100));
}

TEST_F(PointLoads, OnPaperTheReferenceLengthIsAThirdOfAMillimetrePerPixel) {
  model({{100, 100}, {200, 100}}, {{1, 2}});
  state.output.target = OutputTarget::Printer;
  state.output.OutputPixelsPerMm = 10;
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
  state.scheme.SchemeNodalForces = {force(1, 0, 0, 4)};
  DrawContext c = context();
  EXPECT_EQ(forceSymbolLength(c), 100);
  DrawLoads(c);
  EXPECT_EQ(strokesFrom(100, 100).at(0).y2, 0);
}

TEST_F(PointLoads, InitialDisplacementTranslationsAreTwoThirdsOfRotations) {
  topView();
  model({{100, 100}, {200, 100}}, {{1, 2}});
  state.store.replaceGeometry({{100, -100, 0}, {200, -100, 0}}, state.store.BarTable());
  TSupportRec a, b;
  a.node = 1, b.node = 2;
  write(files::kPOD, {a, b});
  state.store.header.supportCount = 2;
  TInitialDisplacementRec u, r;
  u.node = 1, u.scheme = 1, u.ux = 4;
  r.node = 2, r.scheme = 1, r.rx = 2;
  state.scheme.SchemeInitialDisplacements = {u, r};
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::InitialDisplacements, true);
  draw();
  EXPECT_EQ(strokesFrom(100, 100).at(0).x2, 120);
  EXPECT_EQ(strokesFrom(200, 100).at(0).x2, 230);
  EXPECT_EQ(strokesFrom(100, 100).at(0).colour, clGreen);
}

class RotationForces : public PointLoads {
 protected:
  // Node 1 at (200, -100, 0), 100 m from the axis point (100, -100, 0) on
  // X; node 2 on the axis point; 10 kg at each.
  void rotatingModel(int modelKind) {
    topView();
    model({{200, 100}, {100, 100}}, {{1, 2}});
    state.store.replaceGeometry({{200, -100, 0}, {100, -100, 0}}, state.store.BarTable());
    state.store.header.modelKind = static_cast<std::uint8_t>(modelKind);
    write(files::kMAS, {TMassRec{1, 10}, TMassRec{2, 10}});
    TLoadSchemeRec& r = state.scheme.CurrentSchemeRecord;
    r.angularAcceleration = 1;
    r.rotationAxisPointCount = 1;
    r.rotationAxisPoint1 = {100, -100, 0};
  }
};

TEST_F(RotationForces, TangentialForcesLieInTheModelsPlane) {
  // Space frame: the force turns about Z, along +Y, up the screen.
  rotatingModel(2);
  draw();
  ASSERT_EQ(strokesFrom(200, 100).size(), 1u);
  EXPECT_EQ(std::make_pair(strokesFrom(200, 100)[0].x2, strokesFrom(200, 100)[0].y2), std::make_pair(200, 70));
  // Plane frame: the force lies in XZ, here along Z towards the viewer: a cross.
  rotatingModel(4);
  draw();
  EXPECT_TRUE(strokesFrom(200, 100).empty());
  EXPECT_EQ(strokesFrom(195, 95).size(), 1u);
}

TEST_F(RotationForces, NodeOnTheAxisGetsNoneAndTheSchemesForcesStay) {
  rotatingModel(2);
  state.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
  state.scheme.SchemeNodalForces = {force(2, 5, 0, 0)};
  draw();
  // Node 2 carries only its own force, along X (the axis point's label
  // leader starts there too, in another pen).
  std::vector<Stroke> atAxis;
  for (const Stroke& s : strokesFrom(100, 100))
    if (s.colour == clRed) atAxis.push_back(s);
  ASSERT_EQ(atAxis.size(), 1u);
  EXPECT_EQ(atAxis[0].x2, 130);
  EXPECT_EQ(state.scheme.SchemeNodalForces.size(), 1u);
  EXPECT_EQ(state.scheme.SchemeNodalForces[0].px, 5);
}

TEST_F(RotationForces, WithoutMassesOnlyTheAxisPointIsDrawn) {
  rotatingModel(2);
  std::filesystem::remove(state.store.job.path("MAS"));
  draw();
  EXPECT_TRUE(forces().empty());
  const auto marks = canvas.callsOf(Kind::Rectangle);
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(std::make_pair(marks[0].x1, marks[0].y1), std::make_pair(98, 98));
}

TEST_F(RotationForces, NodeMassesHalveEachBarAndAddTheConcentratedOnes) {
  rotatingModel(2);
  state.store.replaceGeometry({{0, 0, 0}, {2, 0, 0}}, state.store.BarTable());
  TBarRec bar = state.store.BarTable()[0];
  bar.material = bar.section = 1;
  state.store.replaceGeometry(state.store.NodeTable(), {bar});
  TMaterialRec steel;
  steel.unitWeight = 78.48;  // kN/m³: 8 t/m³
  TSectionRec section;
  section.area = 100;  // cm², 0.01 m²
  write(files::kMAT, {steel});
  write(files::kPRZ, {section});
  state.store.header.materialCount = state.store.header.sectionCount = 1;
  // In tonnes, as the solver weighs them: 0.01 m² × 2 m × 8 t/m³ = 0.16 t,
  // half at each end, beside the 10 kg (0.01 t) of each node.
  const auto masses = nodeMasses(state);
  ASSERT_TRUE(masses);
  EXPECT_NEAR((*masses)[0], 0.09, 1e-7);  // 78.48 is kept as a float
  EXPECT_NEAR((*masses)[1], 0.09, 1e-7);  // 78.48 is kept as a float
  // A tapered section whose contours cannot be read: nothing is drawn.
  section.varying = 1;
  section.slope = 5;
  write(files::kPRZ, {section});
  state.store.setTaperPoints({TDirectionPointRec{}});
  bar.taperPoint = 1;
  state.store.replaceGeometry(state.store.NodeTable(), {bar});
  EXPECT_FALSE(nodeMasses(state));
  draw();
  EXPECT_TRUE(canvas.callsOf(Kind::Line).empty());
  EXPECT_TRUE(canvas.callsOf(Kind::Rectangle).empty());
}

TEST_F(PointLoads, SelfWeightMarkStandsAtTheLowerLeftCornerForAnyVersor) {
  model({{100, 100}, {200, 100}}, {{1, 2}});
  for (const std::array<float, 3> versor : {std::array<float, 3>{0, 0, -1}, std::array<float, 3>{1, 0, 0}}) {
    state.scheme.CurrentSchemeRecord.gravity = versor;
    draw();
    const auto outline = canvas.callsOf(Kind::Polyline);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].points.front(), QPoint(20, 280));
    EXPECT_EQ(outline[0].points[3], QPoint(14, 255));
  }
}

}  // namespace
}  // namespace tarvo::test
