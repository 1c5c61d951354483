// Support symbols and the support stiffness read-out.

#include "vavez/window/drawing/support_symbols.h"

#include "vavez/properties/support_lists.h"
#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

TSupportRec support(std::int32_t node, std::uint8_t type, ComponentFlags fixed) {
  TSupportRec r;
  r.node = node;
  r.supportType = type;
  r.fixed = fixed;
  return r;
}

TSupportTypeRec typeOfKind(SupportKind kind) {
  TSupportTypeRec t;
  t.supportKind = static_cast<std::uint8_t>(kind);
  return t;
}

class Supports : public LoadDrawingTest {
 protected:
  // Node 1 inside the area, node 2 on its right border; both hold X, Z and
  // the rotation about Y.
  void twoSupports() {
    model({{100, 150}, {400, 150}}, {{1, 2}});
    write(files::kTYP, {typeOfKind(SupportKind::Rigid)});
    write(files::kPOD, {support(1, 1, {1, 0, 1, 0, 1, 0}), support(2, 1, {1, 0, 1, 0, 1, 0})});
    state.store.header.supportCount = 2;
  }
  void draw() {
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawSupportIcons(c);
  }
  void readout(std::vector<std::int32_t> nodes) {
    for (std::int32_t n : nodes) state.pickData.ReadoutMarks.push_back({n, 0, {}});
    DrawContext c = context();
    DrawSupportReadout(c);
  }
};

TEST_F(Supports, OneLinePerFixedComponentAndNothingOnTheBorder) {
  twoSupports();
  draw();
  // Translations: t = 2 × 15 div 3 = 10 pixels against the axis, in slot 5;
  // the rotation about Y points at the viewer: a cross of half-size 5, slot 2.
  const auto at1 = strokesFrom(100, 150);
  ASSERT_EQ(at1.size(), 2u);
  EXPECT_EQ(at1[0].x2, 90);
  EXPECT_EQ(at1[0].y2, 150);
  EXPECT_EQ(at1[1].x2, 100);
  EXPECT_EQ(at1[1].y2, 160);
  EXPECT_EQ(at1[0].colour, clFuchsia);
  EXPECT_EQ(strokesFrom(95, 145).size(), 1u);
  EXPECT_EQ(strokesFrom(95, 145)[0].colour, clBlue);
  EXPECT_EQ(strokes().size(), 4u);  // nothing of the node on the border
}

// What the numbers keep clear of is what is drawn: each stroke is one of
// the extents' lines, and each line of a cross lies in one of their boxes;
// off screen and on paper, and nothing while the icons are off.
TEST_F(Supports, ExtentsCoverEveryStrokeDrawn) {
  twoSupports();
  for (OutputTarget target : {OutputTarget::Screen, OutputTarget::Printer}) {
    SCOPED_TRACE(static_cast<int>(target));
    state.output.target = target;
    state.output.OutputPixelsPerMm = 11.8;
    draw();
    LabelObstacles extents;
    addSupportIconExtents(context(), extents);
    const auto drawn = strokes();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(extents.lines.size() + extents.boxes.size(), 3u) << "X, Z and the cross of node 1";
    for (const Stroke& k : drawn) {
      bool covered = false;
      for (const ScreenLine& l : extents.lines)
        covered = covered || (l.a == ScreenPoint{k.x1, k.y1} && l.b == ScreenPoint{k.x2, k.y2});
      for (const ScreenRect& b : extents.boxes)
        covered = covered || (std::min(k.x1, k.x2) >= b.left && std::max(k.x1, k.x2) <= b.right &&
                              std::min(k.y1, k.y2) >= b.top && std::max(k.y1, k.y2) <= b.bottom);
      EXPECT_TRUE(covered) << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2;
    }
  }
  state.display.PokazIkonyPodpor = false;
  LabelObstacles none;
  addSupportIconExtents(context(), none);
  EXPECT_TRUE(none.lines.empty() && none.boxes.empty());
}

TEST_F(Supports, SwitchedOffComponentIsSilverOnlyWhileTheSchemeSaysSo) {
  twoSupports();
  state.scheme.SchemeSupportFlags = {{-1, 0, 0, 0, 0, 0}, {}};
  draw();
  EXPECT_EQ(strokesFrom(100, 150)[0].colour, clSilver);
  EXPECT_EQ(strokesFrom(100, 150)[1].colour, clFuchsia);
  state.scheme.SchemeSupportFlags.clear();
  draw();
  EXPECT_EQ(strokesFrom(100, 150)[0].colour, clFuchsia);
}

TEST_F(Supports, WithoutIconsOnlyFaultySupportSquaresAreDrawn) {
  twoSupports();
  state.display.PokazIkonyPodpor = false;
  state.data.MarkedSupportNodes = {1};
  draw();
  EXPECT_TRUE(strokes().empty());
  const auto squares = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(squares.size(), 1u);
  EXPECT_EQ(std::tie(squares[0].x1, squares[0].y1, squares[0].x2, squares[0].y2), std::make_tuple(96, 146, 104, 154));
}

TEST_F(Supports, ReadoutReadsTheLaterRecordOfANode) {
  model({{100, 150}, {200, 150}}, {{1, 2}});
  TSupportTypeRec elastic = typeOfKind(SupportKind::Elastic);
  elastic.translationStiffness = {5, 0, 0};
  write(files::kTYP, {typeOfKind(SupportKind::Rigid), elastic});
  write(files::kPOD, {support(1, 1, {1, 0, 0, 0, 0, 0}), support(1, 2, {1, 0, 0, 0, 0, 0})});
  state.store.header.supportCount = 2;
  readout({1});
  EXPECT_EQ(texts(), (std::vector<std::string>{"X=5kN/mm"}));
}

TEST_F(Supports, TurnedPlaneFrameSupportReadsLocalNamesWithZThird) {
  model({{100, 150}, {200, 150}}, {{1, 2}});
  TSupportRec r = support(1, 1, {1, 0, 1, 0, 1, 0});
  r.turned = 1;
  r.angle = 30;
  write(files::kTYP, {typeOfKind(SupportKind::Rigid)});
  write(files::kPOD, {r});
  state.store.header.supportCount = 1;
  readout({1});
  const auto t = texts();
  // The three local axes are labelled first, then the label's lines.
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(t.end() - 3, t.end()),
            (std::vector<std::string>{"x`=Sztywna", "Z=Sztywna", "yy`=Sztywna"}));
}

TEST_F(Supports, FoundationAsksTheServiceAndColumnsReadRigid) {
  model({{100, 150}, {200, 150}}, {{1, 2}});
  write(files::kTYP, {typeOfKind(SupportKind::Foundation), typeOfKind(SupportKind::Column)});
  write(files::kPOD, {support(1, 1, {1, 0, 0, 0, 1, 0}), support(2, 2, {1, 0, 0, 0, 0, 0})});
  state.store.header.supportCount = 2;
  int asked = 0;
  state.propertyServices.ComputeFoundationStiffness = [&](const TSupportTypeRec& t) {
    ++asked;
    EXPECT_EQ(t.supportKind, static_cast<std::uint8_t>(SupportKind::Foundation));
    return std::array<double, 6>{1.5, 2, 3, 4, 2.5, 6};
  };
  readout({1, 2});
  EXPECT_EQ(asked, 1);
  // The column after the foundation shows no value left from it.
  EXPECT_EQ(texts(), (std::vector<std::string>{"X=1,5kN/mm", "Yy=2,5kNm/°", "X=Sztywna"}));
}

TEST_F(Supports, FoundationBlockReadsItsSpringsInAPlaneFrame) {
  // 2 x 3 x 1 m on C = 10 MPa/m: kX = C·Y·Z = 30, kZ = C·X·Y = 60 kN/mm,
  // kYY = C·Y·(X³ + Z³)/12 per radian = 22.5 MNm, 392.7 kNm per degree.
  model({{100, 150}, {200, 150}}, {{1, 2}});
  TSupportTypeRec block = typeOfKind(SupportKind::Foundation);
  block.beddingModulus = 10;
  block.blockDimensions = {2, 3, 1};
  write(files::kTYP, {block});
  write(files::kPOD, {support(1, 1, {1, 0, 1, 0, 1, 0})});
  state.store.header.supportCount = 1;
  state.propertyServices.ComputeFoundationStiffness = ComputeFoundationStiffness;
  readout({1});
  EXPECT_EQ(texts(), (std::vector<std::string>{"X=30kN/mm", "Z=60kN/mm", "Yy=392,7kNm/°"}));
}

TEST_F(Supports, TypeBeyondTheFileDrawsNoLabelAndTheOthersGoOn) {
  model({{100, 150}, {200, 150}}, {{1, 2}});
  write(files::kTYP, {typeOfKind(SupportKind::Rigid)});
  write(files::kPOD, {support(1, 7, {1, 0, 0, 0, 0, 0}), support(2, 1, {0, 0, 1, 0, 0, 0})});
  state.store.header.supportCount = 2;
  readout({1, 2});
  EXPECT_EQ(texts(), (std::vector<std::string>{"Z=Sztywna"}));
}

}  // namespace
}  // namespace tarvo::test
