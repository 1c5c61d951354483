// Hinges, nodal hinges, the removal of hinges in too short bars and the
// hinge read-out.

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/hinge_layers.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

using Box = std::array<int, 4>;

THingeTypeRec hingeType(HingeKind kind, float distance = 0, std::array<std::uint8_t, 6> releases = {}) {
  THingeTypeRec t;
  t.hingeKind = static_cast<std::uint8_t>(kind);
  t.distance = distance;
  t.releases = releases;
  return t;
}

class Hinges : public DrawingTest {
 protected:
  void types(const std::vector<THingeTypeRec>& records) {
    ASSERT_TRUE(state.store.job.typed(files::kTYG).writeFresh(records).isOk());
  }
  // One bar of `metres` on the screen from (100, 100) to (300, 100).
  void bar(double metres, int code1, int code2) {
    model({{100, 100}, {300, 100}}, {{1, 2}});
    state.store.editableNodes()[0] = {0, 0, 0};
    state.store.editableNodes()[1] = {metres, 0, 0};
    state.store.editableBars()[0].firstEndCode = static_cast<std::uint8_t>(code1);
    state.store.editableBars()[0].secondEndCode = static_cast<std::uint8_t>(code2);
  }
  std::vector<Box> boxes(Kind kind) const {
    std::vector<Box> out;
    for (const auto& b : canvas.callsOf(kind)) out.push_back({b.x1, b.y1, b.x2, b.y2});
    return out;
  }
};

TEST_F(Hinges, AtDistanceZeroOnTheShortenedEndWhateverTheLength) {
  types({hingeType(HingeKind::Beam)});
  for (double metres : {0.2, 4.0, 50.0}) {
    SCOPED_TRACE(metres);
    bar(metres, 1, 1);
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawHinges(c);
    // "IkonaPrg" 2: the ends move 2 pixels in, the circles have radius 2.
    EXPECT_EQ(boxes(Kind::Ellipse), (std::vector<Box>{{100, 98, 104, 102}, {296, 98, 300, 102}}));
    EXPECT_FALSE(state.display.Skurczone);
  }
}

TEST_F(Hinges, HingeJustShortOfAQuarterIsDrawnAQuarterOfTheWayIn) {
  types({hingeType(HingeKind::Beam, 0.99f)});
  bar(4, 1, 1);
  DrawContext c = context();
  DrawHinges(c);
  // (2 - 0.99) / 2 of the 100 pixels from the middle: 50.5, rounded to even.
  EXPECT_EQ(boxes(Kind::Ellipse), (std::vector<Box>{{148, 98, 152, 102}, {248, 98, 252, 102}}));
}

TEST_F(Hinges, HingeAtAQuarterIsRemovedBeforePaintingAndNeverInAPicture) {
  types({hingeType(HingeKind::Beam, 1), hingeType(HingeKind::Beam)});
  bar(4, 1, 2);
  state.display.PrzegubyPokaz = true;

  // A picture of the model draws the hinge that fits and changes nothing.
  state.output.target = OutputTarget::Bitmap;
  DrawContext picture = context();
  DrawHinges(picture);
  EXPECT_EQ(boxes(Kind::Ellipse), (std::vector<Box>{{296, 98, 300, 102}}));
  EXPECT_EQ(state.store.BarTable()[0].firstEndCode, 1);
  EXPECT_FALSE(state.store.modelChanged());

  // Before the screen is painted the hinge goes, with one message.
  state.output.target = OutputTarget::Screen;
  ScriptedUserInterface ui;
  EXPECT_EQ(removeHingesInShortBars(state, ui, 400, 300), std::vector<std::int32_t>{1});
  EXPECT_EQ(state.store.BarTable()[0].firstEndCode, 0);
  EXPECT_EQ(state.store.BarTable()[0].secondEndCode, 2);
  EXPECT_TRUE(state.store.modelChanged());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Przeguby w zbyt krótkich elementach");
  EXPECT_EQ(ui.messages()[0].secondLine, "zostały usunięte");
  EXPECT_TRUE(removeHingesInShortBars(state, ui, 400, 300).empty());
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(Hinges, NoCheckWhileHingesAreNotShownOrTheBarIsOffTheScreen) {
  types({hingeType(HingeKind::Beam, 1)});
  bar(4, 1, 0);
  ScriptedUserInterface ui;
  EXPECT_TRUE(removeHingesInShortBars(state, ui, 400, 300).empty());
  state.display.PrzegubyPokaz = true;
  EXPECT_TRUE(removeHingesInShortBars(state, ui, 50, 50).empty());
  EXPECT_EQ(state.store.BarTable()[0].firstEndCode, 1);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Hinges, HighlightedTypeIsARedSquareAndATypeBeyondTheFileIsTypeOne) {
  types({hingeType(HingeKind::Beam), hingeType(HingeKind::Beam, 1)});
  bar(4, 2, 7);  // type 2 is too far in; type 7 does not exist and reads as type 1
  state.data.HingeTypeHighlight = true;
  state.data.CurrentHingeType = 7;
  DrawContext c = context();
  DrawHinges(c);
  EXPECT_EQ(boxes(Kind::Rectangle), (std::vector<Box>{{293, 95, 303, 105}}));
  EXPECT_TRUE(canvas.callsOf(Kind::Ellipse).empty());
  const auto pens = canvas.callsOf(Kind::Pen);
  EXPECT_TRUE(std::any_of(pens.begin(), pens.end(), [](const auto& p) { return p.colour == clRed; }));
}

TEST_F(Hinges, NodalHingesWithoutTheTypesFile) {
  model({{100, 100}, {300, 100}, {200, 200}}, {{1, 2}});
  state.data.NodalHinges = {2, 3, 1};
  state.store.header.oldNodeHingeCount = 2;  // the third record is not in use
  DrawContext c = context();
  DrawHinges(c);
  // Node 3 is hidden.
  EXPECT_EQ(boxes(Kind::Rectangle), (std::vector<Box>{{298, 98, 302, 102}}));
}

TEST_F(Hinges, ReadoutFirstLineByKind) {
  struct Case {
    const char* name;
    THingeTypeRec type;
    std::string first;
  };
  const Case cases[] = {
      {"ball", hingeType(HingeKind::Ball), "3.Kulowy"},
      {"defined", hingeType(HingeKind::Defined, 0, {0, 1, 0, 0, 0, 1}), "3.Def(y/zz)"},
      {"defined, nothing released", hingeType(HingeKind::Defined), "3.Sztywny)"},
      {"defined, all released", hingeType(HingeKind::Defined, 0, {1, 1, 1, 1, 1, 1}), "3.Przerwa)"},
      {"object", hingeType(HingeKind::Object, 0, {1, 0, 0, 0, 1, 0}), "3.Obiektowy(X/Yy)"},
      {"purlin", hingeType(HingeKind::Purlin), ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    types({hingeType(HingeKind::Beam), hingeType(HingeKind::Beam), k.type});
    bar(4, 3, 0);
    state.pickData.ReadoutMarks = {{1}};
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawHingeReadout(c);
    const auto all = texts();
    // Empty lines are written too; the axis names come first.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[all.size() - 1], k.first);
  }
}

TEST_F(Hinges, ReadoutDistanceAndCapacityLines) {
  THingeTypeRec t = hingeType(HingeKind::Object, 0.5f, {1, 0, 0, 0, 0, 0});
  t.capacities = {10, 0, 0, 0, 0, 5};
  types({t});
  bar(4, 1, 0);
  state.store.header.screenDecimals = 1;
  state.pickData.ReadoutMarks = {{1}};
  DrawContext c = context();
  DrawHingeReadout(c);
  EXPECT_EQ(texts(), (std::vector<std::string>{"1.Obiektowy(X)", "D=0,5m", "X=10,0kN", "Zz=5,0kNm"}));
  EXPECT_EQ(state.data.hingeTypeTemplate.distance, 0.5f);
}

TEST_F(Hinges, ReadoutLabelsGoRoundTheNodeCorners) {
  types({hingeType(HingeKind::Object)});
  // Five bars from node 1 in the middle of the area.
  model({{200, 150}, {300, 150}, {300, 250}, {100, 250}, {100, 50}, {300, 50}},
        {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
  for (TBarRec& b : state.store.editableBars()) b.firstEndCode = 1;
  state.pickData.ReadoutMarks = {{1}, {2}, {3}, {4}, {5}};
  DrawContext c = context();
  DrawHingeReadout(c);
  const auto labels = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(labels.size(), 5u);
  struct Corner {
    bool right, below;
    bool operator==(const Corner&) const = default;
  };
  std::vector<Corner> corners;
  for (const auto& box : labels) corners.push_back({box.x1 > 200, box.y1 > 150});
  EXPECT_EQ(corners, (std::vector<Corner>{{false, true}, {true, true}, {false, false}, {true, false}, {true, false}}));
}

TEST_F(Hinges, EndZoneReadoutLeavesTheShortenedViewAsItWas) {
  types({hingeType(HingeKind::Beam)});
  TBarEndRec zone;
  zone.length = 0.25;
  zone.multiplierY = 2;
  ASSERT_TRUE(state.store.job.typed(files::kKON).writeFresh({zone}).isOk());
  state.display.PokazKonce = true;
  for (bool shortened : {false, true}) {
    SCOPED_TRACE(shortened);
    bar(4, 101, 1);
    state.display.Skurczone = shortened;
    state.pickData.ReadoutMarks = {{1}};
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawHingeReadout(c);
    EXPECT_EQ(state.display.Skurczone, shortened);
    const auto all = texts();
    EXPECT_NE(std::find(all.begin(), all.end(), "Odległość: 0,25m"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "Wokół y`: 2x"), all.end());
  }
}

}  // namespace
}  // namespace tarvo::test
