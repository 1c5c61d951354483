// Bar-end zones: where their squares stand and the zones that do not fit.

#include "vavez/window/drawing/bar_end_zones.h"

#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

class BarEndZones : public LoadDrawingTest {
 protected:
  // One bar of exactly 1 m shown 100 pixels long, its start in zone record 1.
  BarEndZones() {
    model({{100, 100}, {200, 100}}, {{1, 2}});
    state.store.editableNodes()[0] = {0, 0, 0};
    state.store.editableNodes()[1] = {1, 0, 0};
    state.store.editableBars()[0].firstEndCode = 101;
    state.display.PokazKonce = true;
  }
  void zone(double length) {
    TBarEndRec r;
    r.length = length;
    write(files::kKON, {r});
  }
  std::vector<std::array<int, 4>> squares() {
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawBarEnds(c);
    std::vector<std::array<int, 4>> out;
    for (const auto& call : canvas.callsOf(Kind::Rectangle)) out.push_back({call.x1, call.y1, call.x2, call.y2});
    return out;
  }
  ScriptedUserInterface ui;
};

TEST_F(BarEndZones, AZoneOfAQuarterOfItsBarIsClearedBeforePaintingWithOneMessage) {
  zone(0.25);
  EXPECT_EQ(removeEndZonesInShortBars(state, ui, 400, 300), std::vector<std::int32_t>{1});
  EXPECT_EQ(state.store.BarTable()[0].firstEndCode, 0);
  EXPECT_TRUE(state.store.modelChanged());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Końce w zbyt krótkich elementach");
  EXPECT_EQ(ui.messages()[0].secondLine, "zostały usunięte");
  // The record itself stays in the file.
  EXPECT_EQ(state.store.job.readAll(files::kKON)->size(), 1u);
  EXPECT_TRUE(removeEndZonesInShortBars(state, ui, 400, 300).empty());
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(BarEndZones, PaintingNeverChangesTheModel) {
  zone(0.25);
  // Into a picture: the zone that does not fit is left out, the bar keeps it.
  state.output.target = OutputTarget::Bitmap;
  EXPECT_TRUE(squares().empty());
  EXPECT_EQ(state.store.BarTable()[0].firstEndCode, 101);
  EXPECT_FALSE(state.store.modelChanged());
}

TEST_F(BarEndZones, AZoneThatFitsStandsItsLengthFromTheEnd) {
  zone(0.2499);
  EXPECT_TRUE(removeEndZonesInShortBars(state, ui, 400, 300).empty());
  // Midpoint 150 moved toward the start by rnd((0.5 − 0.2499) / 0.5 × −50) = −25;
  // half size 2 × "IkonaPrg".
  const int b = 2 * state.symbols.IkonaPrg;
  EXPECT_EQ(squares(), (std::vector<std::array<int, 4>>{{125 - b, 100 - b, 125 + b, 100 + b}}));
}

TEST_F(BarEndZones, AZoneOfNoLengthSitsAtTheShortenedEndWhileSkurczoneIsOff) {
  zone(0);
  state.display.Skurczone = false;
  const int b = 2 * state.symbols.IkonaPrg;
  const int shortened = 100 + state.symbols.IkonaPrg;
  EXPECT_EQ(squares(), (std::vector<std::array<int, 4>>{{shortened - b, 100 - b, shortened + b, 100 + b}}));
  EXPECT_FALSE(state.display.Skurczone);
}

}  // namespace
}  // namespace tarvo::test
