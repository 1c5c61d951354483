// Support overlays: supports of the chosen type, nonlinear supports and
// their read-out, the kind read-out, and the section-direction picture.

#include "vavez/window/drawing/support_overlays.h"

#include "platform/core/byte_codec.h"
#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

using Box = std::array<int, 4>;

TSupportRec support(std::int32_t node, std::uint8_t type, std::uint8_t second = 0) {
  TSupportRec r;
  r.node = node, r.supportType = type, r.secondSupportType = second;
  return r;
}

class SupportOverlays : public LoadDrawingTest {
 protected:
  SupportOverlays() {
    model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}});
    state.store.header.screenDecimals = 255;
  }
  void supports(const std::vector<TSupportRec>& list) {
    write(files::kPOD, list);
    state.store.header.supportCount = static_cast<std::int32_t>(list.size());
  }
  std::vector<Box> boxes() const {
    std::vector<Box> out;
    for (const auto& call : canvas.callsOf(Kind::Rectangle)) out.push_back({call.x1, call.y1, call.x2, call.y2});
    return out;
  }
  // The lines of the yellow label boxes, without the prompt.
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (const std::string& t : texts())
      if (t != "Podpory nieliniowe") out.push_back(t);
    return out;
  }
};

TEST_F(SupportOverlays, SupportsWhoseFirstOrSecondTypeIsChosenAreFramed) {
  supports({support(1, 2), support(2, 1, 2), support(3, 1)});
  state.scheme.ChosenTypeNumber = 2;
  draw(DrawSupportsOfType);
  EXPECT_EQ(boxes(), (std::vector<Box>{{95, 95, 105, 105}, {195, 95, 205, 105}}));
}

TEST_F(SupportOverlays, NonlinearReadOutLines) {
  TSupportRec fixedZ = support(1, 1);
  fixedZ.fixed = {0, 0, 1, 0, 0, 0};
  TSupportRec fixedXZ = support(2, 1);
  fixedXZ.fixed = {1, 0, 1, 0, 0, 0};
  supports({fixedZ, fixedXZ});
  TNonlinearSupportRec a;
  a.node = 1, a.active = 1;
  a.frictionKind = 3, a.friction = 0.3f;  // along Z, the only fixed direction
  a.components[2] = {1, 1, 1, 1, 50, 20, 10, 2, 3};
  TNonlinearSupportRec b;
  b.node = 2, b.active = 1;
  b.frictionKind = 3, b.friction = 0.5f;
  b.components[0] = {1, 0, 1, 1, 0, 20, 10, 2, 3};
  write(files::kNPD, {a, b});
  state.display.PokazNielinP = true;
  draw(DrawNonlinearSupports);
  EXPECT_EQ(boxes(), (std::vector<Box>{{95, 95, 105, 105}, {195, 95, 205, 105}}));
  EXPECT_TRUE(labels().empty());
  state.flags.NonlinearSupportReadoutPending = true;
  state.pickData.ReadoutMarks = {{1}};
  draw(DrawNonlinearSupports);
  // One-sided, so the limit and the gap show one value each.
  EXPECT_EQ(labels(), (std::vector<std::string>{"=0,3Z", "Z.Jstr.(50kN)", "Z.Gran.(20kN)", "Z.Luz (2mm)"}));
  state.pickData.ReadoutMarks = {{2}};
  draw(DrawNonlinearSupports);
  EXPECT_EQ(labels(), (std::vector<std::string>{"X=0,5Z", "X.Gran.(20/10kN)", "X.Luz (2/3mm)"}));
}

TEST_F(SupportOverlays, KindReadOutByTypeKind) {
  TSupportTypeRec spring, block, column;
  spring.supportKind = 2;
  block.supportKind = 5;
  block.blockDimensions = {2, 1.5, 1};
  column.supportKind = 3;
  column.columnKind = 1;
  column.value1 = 0.3, column.value2 = 0.4, column.value3 = 3;
  write(files::kTYP, {spring, block, column});
  supports({support(1, 1), support(2, 2), support(3, 3)});
  state.flags.SupportReadoutPending = true;
  for (auto [node, expected] : std::vector<std::pair<std::int32_t, std::string>>{
           {1, "Podatna"}, {2, "Fundament (2/1,5)"}, {3, "Słup (0,3/0,4)"}}) {
    state.pickData.ReadoutMarks = {{node}};
    draw(DrawSupportKindReadout);
    EXPECT_EQ(texts(), std::vector<std::string>{expected});
  }
  // A column with both data sets shows two lines; the first set has three values.
  encodeF64(column.raw.data() + 88, 0.2);
  encodeF64(column.raw.data() + 96, 0.25);
  encodeF64(column.raw.data() + 104, 4);
  write(files::kTYP, {spring, block, column});
  draw(DrawSupportKindReadout);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Słup (0,25/4)", "Słup (0,3/0,4)"}));
}

TEST_F(SupportOverlays, SectionAxesOnlyInSpaceModels) {
  topView();
  state.store.replaceGeometry({{100, -100, 0}, {200, -100, 0}, {300, -100, 0}}, state.store.BarTable());
  state.store.editableBars()[0].axisCode = 3;  // +Z: z' = x' × Z = −Y, y' = Z
  state.pick.PickedItems = {2};
  state.overlays.SectionAxesBars = {1};
  draw(DrawSectionOrientation);
  EXPECT_EQ(strokes().size(), 1u);  // the picked bar, thick, and no axes in a plane frame
  EXPECT_EQ(strokes()[0].width, 3);
  state.store.header.modelKind = 6;
  draw(DrawSectionOrientation);
  std::vector<Box> fromMid;
  for (const Stroke& s : strokes())
    if (s.x1 == 150 && s.y1 == 100) fromMid.push_back({s.x1, s.y1, s.x2, s.y2});
  // Top view: y' = Z points at the viewer (a cross), z' = −Y is down the screen.
  EXPECT_EQ(fromMid, (std::vector<Box>{{150, 100, 150, 120}}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"z`"}));
}

}  // namespace
}  // namespace tarvo::test
