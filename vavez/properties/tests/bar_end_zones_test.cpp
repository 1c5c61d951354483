// End zones: stored once, placed through the hinge pick, refused beyond what
// an end byte can name, and "Zastąp" turning beam hinges into zones.

#include "vavez/properties/hinge_tables.h"
#include "vavez/properties/tests/hinge_fixture.h"

namespace tarvo::test {
namespace {

// An end code for a zone is 100 plus its number in .KON. The stored zone of 0.3 is number 1, so
// the new one of 0.2 becomes number 2 and the bar end reads 102. Defining the same zone again must
// find that record instead of adding a third.
TEST_F(HingeTest, TheSameZoneTwiceGivesOneRecordAndOneByte) {
  customise = [](JobBuilder& b) { b.append("KON", zone(0.3, 1, 1)); };
  load(3);
  window.zoneAnswer = zone(0.2, 1, 0.5);
  auto c = context();
  DefineBarEnds(c);
  EXPECT_TRUE(state->display.PokazKonce);
  EXPECT_TRUE(state->data.BarEndMode);
  EXPECT_EQ(state->data.CurrentHingeType, 102);
  EXPECT_EQ(state->pick.CurrentPrompt, "Końce belek - wybierz elementy");
  // Elements are picked before nodes: bar 1 and then node 1 set the first end of the bar alone,
  // hence 102 and 0.
  pick({1});
  EXPECT_EQ(state->pick.CurrentPrompt, "Końce belek - wybierz węzły");
  pick({1});
  EXPECT_EQ(codes(1), (std::pair{102, 0}));
  ZakonczWybor(*state, window.pick, ui);

  DefineBarEnds(c);
  ASSERT_EQ(window.zoneRequests.size(), 2u);
  EXPECT_EQ(window.zoneRequests[1].zone.length, 0.2);  // the dialog opens with the last zone
  EXPECT_EQ(state->data.CurrentHingeType, 102);
  pick({2});
  pick({3});
  EXPECT_EQ(codes(2), (std::pair{0, 102}));
  ASSERT_EQ(filedZones().size(), 2u);
  EXPECT_EQ(filedZones()[1].multiplierZ, 0.5);

  // "Anuluj" starts nothing.
  ZakonczWybor(*state, window.pick, ui);
  window.zoneAnswer.reset();
  DefineBarEnds(c);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_TRUE(window.mainButtons);
}

// An end code is one byte, so 100 + 155 = 255 is the last zone it can hold. The limit stops new
// records only: a zone equal to a stored one is still taken when the table is full.
TEST_F(HingeTest, A156thZoneIsRefusedAndNoPickStarts) {
  customise = [](JobBuilder& b) {
    for (int i = 1; i <= kMaxBarEndRecords; ++i) b.append("KON", zone(0.01 * i, 1, 1));
  };
  load(3);
  const auto before = folderContents(temp.path());
  // The stored lengths run from 0.01 to 1.55, so 5 equals none of them.
  window.zoneAnswer = zone(5, 1, 1);
  auto c = context();
  DefineBarEnds(c);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[0].text, "Najwyżej 155 końców belek");
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_EQ(folderContents(temp.path()), before);
  // The last storable one is still found.
  window.zoneAnswer = zone(0.01 * kMaxBarEndRecords, 1, 1);
  DefineBarEnds(c);
  EXPECT_EQ(state->data.CurrentHingeType, 255);
}

// In these rows a hinge qualifies when its releases are only among the last two flags, the
// rotations about y' and z'. A released rotation gives the multiplier 0.001 and a kept one 1; a
// release in an earlier place, such as the ball's fourth flag, rules the hinge out.
TEST(ElasticZones, OfEachHingeType) {
  const struct {
    const char* name;
    THingeTypeRec type;
    bool qualifies;
    double length, y, z;
  } rows[] = {
      {"beam", hingeType(HingeKind::Beam, {0, 0, 0, 0, 1, 1}, 0.2f), true, 0.2, 0.001, 0.001},
      {"about z' only", hingeType(HingeKind::Defined, {0, 0, 0, 0, 0, 1}, 0.5f), true, 0.5, 1, 0.001},
      {"about y' only", hingeType(HingeKind::Defined, {0, 0, 0, 0, 1, 0}), true, 0, 0.001, 1},
      {"ball", hingeType(HingeKind::Ball, {0, 0, 0, 1, 1, 1}), false, 0, 0, 0},
      {"telescopic", hingeType(HingeKind::Telescopic, {1, 0, 0, 0, 0, 0}), false, 0, 0, 0},
      {"shear and bending", hingeType(HingeKind::Defined, {0, 1, 0, 0, 0, 1}), false, 0, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TBarEndRec z;
    ASSERT_EQ(elasticZoneOf(r.type, z), r.qualifies);
    if (!r.qualifies) continue;
    // The typed decimal, not the 4-byte real widened.
    EXPECT_EQ(z.length, r.length);
    EXPECT_EQ(z.multiplierY, r.y);
    EXPECT_EQ(z.multiplierZ, r.z);
  }
}

TEST_F(HingeTest, ZastapTurnsBeamHingesIntoZonesAndKeepsTheBall) {
  customise = [](JobBuilder& b) {
    b.append("TYG", hingeType(HingeKind::Beam, {0, 0, 0, 0, 1, 1}, 0.2f));
    b.append("TYG", hingeType(HingeKind::Defined, {0, 0, 0, 0, 0, 1}, 0.3f));
    b.append("TYG", hingeType(HingeKind::Ball, {0, 0, 0, 1, 1, 1}));
    b.append("KON", zone(0.2, 0.001, 0.001));
    b.append("KON", zone(0.7, 1, 1));
  };
  load(5, ModelKind::SpaceFrame);
  // Bar 1 has hinge types 1 and 2 at its ends, bar 2 the ball and zone 2, bar 3 type 2 and
  // nothing.
  setCodes(1, 1, 2);
  setCodes(2, 3, 102);
  setCodes(3, 2, 0);
  auto c = context();
  ui.addAnswer(false);
  ReplaceBeamHingesWithElastic(c);
  EXPECT_EQ(codes(1), (std::pair{1, 2}));

  ui.addAnswer(true);
  ReplaceBeamHingesWithElastic(c);
  // The beam hinge finds the equal zone 1; the defined one appends zone 3.
  EXPECT_EQ(codes(1), (std::pair{101, 103}));
  EXPECT_EQ(codes(2), (std::pair{3, 102}));
  EXPECT_EQ(codes(3), (std::pair{103, 0}));
  const auto zones = filedZones();
  // Type 2 sits on two bar ends, yet both share the single zone added for it.
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_EQ(zones[2].length, 0.3);
  EXPECT_EQ(zones[2].multiplierY, 1);
  EXPECT_EQ(zones[2].multiplierZ, 0.001);
  EXPECT_EQ(filedBars()[0].firstEndCode, 101);
  EXPECT_EQ(ui.messages().back().title, kTitleInformation);
  EXPECT_EQ(ui.messages().back().text, "Zostały przebuby inne");
  EXPECT_EQ(ui.messages().back().secondLine, "niż belkowe");
  // Bar 2 still names type 3, so the hinge types have to stay on file.
  EXPECT_TRUE(job().exists("TYG"));

  // Without the ball nothing is left: .TYG goes and "Przeguby" turns blue.
  setCodes(2, 0, 102);
  ui.addAnswer(true);
  ReplaceBeamHingesWithElastic(c);
  EXPECT_FALSE(job().exists("TYG"));
  EXPECT_EQ(window.purple, false);
  // The last message is the question itself: no note about hinges left over follows it.
  EXPECT_EQ(ui.messages().back().title, kTitleQuestion);
}

// The ball cannot become a zone, so even after a "yes" no .KON may appear.
TEST_F(HingeTest, ZastapWithNothingToReplaceLeavesNoEmptyFile) {
  customise = [](JobBuilder& b) { b.append("TYG", hingeType(HingeKind::Ball, {0, 0, 0, 1, 1, 1})); };
  load(3, ModelKind::SpaceFrame);
  setCodes(1, 1, 0);
  auto c = context();
  const auto before = folderContents(temp.path());
  ui.addAnswer(true);
  ReplaceBeamHingesWithElastic(c);
  EXPECT_FALSE(job().exists("KON"));
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_EQ(ui.messages().back().text, "Zostały przebuby inne");
}

// Zone 20 also has length 0.2, but its multipliers are 1 where the hinge needs 0.001, so nothing
// matches and a 156th record would be needed. Both ends of bar 1 must then keep type 1.
TEST_F(HingeTest, ZastapBeyondTheZoneLimitReplacesNothing) {
  customise = [](JobBuilder& b) {
    b.append("TYG", hingeType(HingeKind::Beam, {0, 0, 0, 0, 1, 1}, 0.2f));
    for (int i = 1; i <= kMaxBarEndRecords; ++i) b.append("KON", zone(0.01 * i, 1, 1));
  };
  load(3);
  setCodes(1, 1, 1);
  auto c = context();
  const auto before = folderContents(temp.path());
  ui.addAnswer(true);
  ReplaceBeamHingesWithElastic(c);
  EXPECT_EQ(codes(1), (std::pair{1, 1}));
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_EQ(ui.messages().back().title, kTitleWarning);
  EXPECT_EQ(ui.messages().back().text, "Najwyżej 155 końców belek");
}

// The replacement changes zones, bars and hinge types together; if only some were written, bar
// ends could name records that are not there.
TEST_F(HingeTest, AFailedZastapLeavesTheFilesAndTheBars) {
  customise = [](JobBuilder& b) { b.append("TYG", hingeType(HingeKind::Beam, {0, 0, 0, 0, 1, 1})); };
  load(3);
  setCodes(1, 1, 0);
  expectFailedWritesChangeNothing(3, ReplaceBeamHingesWithElastic);
}

}  // namespace
}  // namespace tarvo::test
