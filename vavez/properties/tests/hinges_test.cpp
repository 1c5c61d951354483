// The hinge commands: types stored once, their captions, unused types with
// the bars renumbered on disk, the pick of bars then nodes through the
// dispatcher, deletion of hinges or zones, the display settings.

#include "vavez/properties/hinge_tables.h"
#include "vavez/properties/tests/hinge_fixture.h"

namespace tarvo::test {
namespace {

// Six flags, displacements along x, y, z and then rotations about them, as the captions below
// show: {1, 0, 0, 0, 0, 1} reads "x/zz". Bending frees the last two, the ball all three rotations.
constexpr std::array<std::uint8_t, 6> kBending{0, 0, 0, 0, 1, 1};
constexpr std::array<std::uint8_t, 6> kRotations{0, 0, 0, 1, 1, 1};

// The releases are spelled out for the Defined and Object kinds alone: the telescopic row has one
// set and shows none. A distance of 0 adds nothing, while 0.25 is appended with the format's
// decimal comma.
TEST(HingeTypeCaptions, ByKindWithReleasesAndDistance) {
  const NumberFormat format;
  const struct {
    THingeTypeRec type;
    const char* caption;
  } rows[] = {
      {hingeType(HingeKind::Beam, kBending), "1.Belkowy"},
      {hingeType(HingeKind::Beam, kBending, 0.25f), "1.Belkowy/0,25"},
      {hingeType(HingeKind::Ball, kRotations), "1.Kulowy"},
      {hingeType(HingeKind::Telescopic, {1, 0, 0, 0, 0, 0}), "1.Teleskopowy"},
      {hingeType(HingeKind::Defined, {1, 0, 0, 0, 0, 1}), "1.Def(x/zz)"},
      {hingeType(HingeKind::Object, {0, 1, 0, 1, 0, 0}), "1.Obiektowy(Y/Xx)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.caption);
    EXPECT_EQ(hingeTypeCaption(1, r.type, format), r.caption);
  }
}

TEST_F(HingeTest, ABeamHingeDefinedTwiceIsStoredOnce) {
  load(3);
  auto c = context();
  DefineHingeType(c, HingeKind::Beam, true);
  EXPECT_TRUE(window.hingeRequests.empty());  // "M" up: no dialog
  EXPECT_EQ(state->data.CurrentHingeType, 1);
  EXPECT_TRUE(state->flags.HingeBarsPending);
  // Ends the first pick, so that the second definition starts as a new command and must find type
  // 1 in the file instead of adding type 2.
  ZakonczWybor(*state, window.pick, ui);
  DefineHingeType(c, HingeKind::Beam, true);
  EXPECT_EQ(state->data.CurrentHingeType, 1);
  const auto types = filedTypes();
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0].hingeKind, 1);
  EXPECT_EQ(types[0].releases, kBending);
}

TEST_F(HingeTest, ADefinedHingeStartsFromTheBallBefore) {
  load(3, ModelKind::SpaceFrame);
  window.menus = true;
  // One answer for each dialog below: the ball is accepted, then the defined hinge is cancelled.
  window.hingeAnswers = {hingeType(HingeKind::Ball, kRotations), std::nullopt};
  auto c = context();
  DefineHingeType(c, HingeKind::Ball, true);
  ZakonczWybor(*state, window.pick, ui);
  DefineHingeType(c, HingeKind::Defined, true);
  ASSERT_EQ(window.hingeRequests.size(), 2u);
  EXPECT_FALSE(window.hingeRequests[0].releasesEnabled);
  EXPECT_EQ(window.hingeRequests[1].caption, "Przegub definiowany");
  EXPECT_TRUE(window.hingeRequests[1].releasesEnabled);
  // The second dialog opens with the releases the ball left behind, not with empty ones.
  EXPECT_EQ(window.hingeRequests[1].type.releases, kRotations);
  // Cancelled ("Nie" to a question of "OK" answers the same): nothing more
  // is stored and the buttons come back.
  EXPECT_EQ(filedTypes().size(), 1u);
  EXPECT_TRUE(window.mainButtons);
  EXPECT_FALSE(state->flags.HingeBarsPending);
}

TEST_F(HingeTest, AHundredthTypeIsRefusedAndNoPickStarts) {
  customise = [](JobBuilder& b) {
    // Distances 0.00 to 0.98 make the 99 types differ from each other, so none of them can stand
    // in for another and the table is full.
    for (int i = 0; i < 99; ++i) b.append("TYG", hingeType(HingeKind::Beam, kBending, 0.01f * static_cast<float>(i)));
  };
  load(3);
  const auto before = folderContents(temp.path());
  auto c = context();
  DefineHingeType(c, HingeKind::Telescopic, true);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[0].text, "Najwyżej 99 typów przegubów");
  // The refusal has to come before the pick starts, or the user would be placing a type that has
  // no number.
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_TRUE(window.mainButtons);
  EXPECT_EQ(folderContents(temp.path()), before);
  // An equal type is still found.
  state->data.hingeTypeTemplate = hingeType(HingeKind::Beam, kBending, 0.01f * 98);
  EXPECT_TRUE(StoreHingeType(c));
  EXPECT_EQ(state->data.CurrentHingeType, 99);
}

TEST_F(HingeTest, UnusedTypesGoAndTheBarsOnDiskFollow) {
  customise = [](JobBuilder& b) {
    b.append("TYG", hingeType(HingeKind::Beam, kBending));
    b.append("TYG", hingeType(HingeKind::Ball, kRotations));
    b.append("TYG", hingeType(HingeKind::Telescopic, {1, 0, 0, 0, 0, 0}));
  };
  load(4);
  // Types 1 and 3 are in use and type 2 is not. The 101 is a zone's code, beyond the type numbers,
  // and has to come through the renumbering untouched.
  setCodes(1, 1, 3);
  setCodes(2, 3, 101);
  // Menu: type 2 unused offers "Usuń zbędne typy".
  window.menus = true;
  auto c = context();
  BuildHingesMenu(c);
  EXPECT_TRUE(window.visible[HingeItem::UsunZbednePrg]);
  EXPECT_EQ(window.typeItems, (std::vector<std::string>{"1.Belkowy", "2.Kulowy", "3.Teleskopowy"}));

  // A failed write of any file of the set leaves all of them.
  expectFailedWritesChangeNothing(3, DeleteUnusedHingeTypes);
  EXPECT_EQ(codes(1), (std::pair{1, 3}));

  ui.addAnswer(true);
  DeleteUnusedHingeTypes(c);
  // Removing type 2 moves type 3 down to 2, so bar 1 goes from (1, 3) to (1, 2) and bar 2 from (3,
  // 101) to (2, 101).
  ASSERT_EQ(filedTypes().size(), 2u);
  EXPECT_EQ(filedTypes()[1].hingeKind, 3);
  EXPECT_EQ(codes(1), (std::pair{1, 2}));
  EXPECT_EQ(codes(2), (std::pair{2, 101}));
  // setCodes() above touched memory only, so these codes can have reached the file only through
  // the command itself.
  const auto bars = filedBars();
  EXPECT_EQ(bars[0].secondEndCode, 2);
  EXPECT_EQ(bars[1].firstEndCode, 2);
  EXPECT_EQ(bars[1].secondEndCode, 101);

  // No used type left: .TYG goes; "Nie" changes nothing.
  setCodes(1, 0, 0);
  setCodes(2, 0, 101);
  ui.addAnswer(false);
  DeleteUnusedHingeTypes(c);
  EXPECT_TRUE(job().exists("TYG"));
  ui.addAnswer(true);
  DeleteUnusedHingeTypes(c);
  EXPECT_FALSE(job().exists("TYG"));
}

TEST_F(HingeTest, TheMenuRepairsCodesBeyondTheTypesAndCaptionsItsSettings) {
  customise = [](JobBuilder& b) { b.append("TYG", hingeType(HingeKind::Defined, {1, 0, 0, 0, 0, 1})); };
  load(3, ModelKind::SpaceFrame);
  // Only one type is stored, so 7 points past the end of the table. Building the menu brings it
  // down to 1, the last type there is, and not to 0.
  setCodes(1, 7, 0);
  window.menus = true;
  state->symbols.IkonaPrg = 2;
  auto c = context();
  BuildHingesMenu(c);
  EXPECT_EQ(codes(1), (std::pair{1, 0}));
  EXPECT_EQ(window.typeItems, std::vector<std::string>{"1.Def(x/zz)"});
  // After the repair the single type is in use, so there is nothing unused to offer for removal.
  EXPECT_FALSE(window.visible[HingeItem::UsunZbednePrg]);
  EXPECT_EQ(window.captions[HingeItem::OdlMinPrg], "Odl.min.(0,01 m)");
  EXPECT_EQ(window.captions[HingeItem::IkonaPrzegubu], "Ikona (2pix)");
  EXPECT_TRUE(window.visible[HingeItem::KulowyPrg]);
  EXPECT_TRUE(window.visible[HingeItem::UsunAllPrg]);
  EXPECT_FALSE(window.visible[HingeItem::PlatwiowyPrg]);
}

// Bars 1-2 and 2-3 meet at node 2; bar 3 (3-4) has both ends taken, bar 4
// (4-5) is a cable and bar 5 (5-6) a bar with shear.
class HingePickTest : public HingeTest {
 protected:
  // The codes and kinds are set before DefineHingeType, because the command marks the bars that
  // may be picked when it starts. The indexes 3 and 4 are bars 4 and 5.
  void SetUp() override {
    load(6);
    setCodes(3, 101, 1);
    state->store.editableBars()[3].kind = 2;
    state->store.editableBars()[4].kind = 1;
    auto c = context();
    DefineHingeType(c, HingeKind::Beam, true);
  }
};

TEST_F(HingePickTest, BarsThenTheirCommonNodeAndThenTheFarEnds) {
  // One flag per bar, in table order. A bar with one free end would still be offered; bar 3 has
  // none.
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{1, 1, 0, 0, 0}));
  EXPECT_EQ(state->pick.CurrentPrompt, "Przeguby - wybierz belki");
  pick({1, 2});
  EXPECT_TRUE(state->pending.HingeNodesPending);
  // In the node step `WorkingNodes` holds the numbers of the picked bars, not nodes. The nodes
  // offered are the ends of those bars, here 1, 2 and 3.
  EXPECT_EQ(state->pick.WorkingNodes, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(state->pick.CurrentPrompt, "Przeguby - wybór węzłów");
  EXPECT_EQ(window.pickItems, (std::pair{true, true}));
  // A node that ends neither bar changes nothing.
  pick({5});
  EXPECT_EQ(codes(1), (std::pair{0, 0}));
  EXPECT_EQ(codes(2), (std::pair{0, 0}));
  // Node 2 is the second end of bar 1 and the first end of bar 2, so type 1 goes to a different
  // side of each: (0, 1) and (1, 0).
  pick({2});
  EXPECT_EQ(codes(1), (std::pair{0, 1}));
  EXPECT_EQ(codes(2), (std::pair{1, 0}));
  EXPECT_EQ(window.purple, true);
  EXPECT_EQ(window.popups, 2);
  // "Dalsze węzły": the same bars, their far ends.
  pick({1, 3});
  EXPECT_EQ(codes(1), (std::pair{1, 1}));
  EXPECT_EQ(codes(2), (std::pair{1, 1}));
  EXPECT_EQ(state->store.header.modelChanged, 1);
  // Nothing reaches the disk before the model is saved.
  EXPECT_EQ(filedBars()[0].firstEndCode, 0);
}

TEST_F(HingePickTest, BarsNotOfferedAreNotHingedAndNoweBelkiRestarts) {
  // Bar 3 has no free end and bar 4 is a cable, so nothing usable was picked and the command stays
  // in the bar step.
  pick({3, 4});
  EXPECT_FALSE(state->pending.HingeNodesPending);
  pick({1});
  ASSERT_TRUE(state->pending.HingeNodesPending);
  // "Cofnij" reads "Nowe belki" in the node step and restarts the bar step.
  state->propertyServices.StartHingePick();
  EXPECT_TRUE(state->flags.HingeBarsPending);
  EXPECT_FALSE(state->pending.HingeNodesPending);
  EXPECT_TRUE(state->pick.WorkingNodes.empty());
  EXPECT_EQ(window.pickItems, (std::pair{true, false}));
}

TEST_F(HingeTest, PlaneElementModelsHingeOnlyBarsEndingAtThePickedNode) {
  load(4, ModelKind::Disc);
  // These models skip the bar step, so stale numbers here would otherwise be taken for picked
  // bars. The command must empty the list when it starts.
  state->pick.WorkingNodes = {1, 2, 3};  // left by an earlier command
  auto c = context();
  DefineHingeType(c, HingeKind::Beam, true);
  EXPECT_TRUE(state->pending.HingeNodesPending);
  EXPECT_TRUE(state->pick.WorkingNodes.empty());
  EXPECT_EQ(state->pick.CurrentPrompt, "Przeguby - wybierz węzły");
  // Node 3 is the second end of bar 2 and the first of bar 3. Bar 1 does not touch it and stays
  // plain.
  pick({3});
  EXPECT_EQ(codes(1), (std::pair{0, 0}));
  EXPECT_EQ(codes(2), (std::pair{0, 1}));
  EXPECT_EQ(codes(3), (std::pair{1, 0}));
  // "Zakończ" in such models recolours "Przeguby".
  window.purple.reset();
  ZakonczWybor(*state, window.pick, ui);
  EXPECT_FALSE(window.purple.has_value());
}

TEST_F(HingeTest, EachDeletePickKeepsTheOtherKindAtTheBarsOtherEnd) {
  customise = [](JobBuilder& b) {
    b.append("TYG", hingeType(HingeKind::Beam, kBending));
    b.append("KON", zone(0.1, 1, 2));
  };
  load(4);
  setCodes(1, 1, 101);
  setCodes(2, 101, 1);
  // With this slot empty, the colour expected below cannot have come through it.
  state->propertyServices.UpdateHingesButtonColour = nullptr;
  auto c = context();
  DeleteHinges(c, false);
  // Bars 1 and 2 each carry one hinge; bar 3 has none and is not offered.
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{1, 1, 0}));
  EXPECT_EQ(state->pick.CurrentPrompt, "Usuwanie przegubów - wybierz belki");
  // Only the hinge end is cleared, the zone 101 stays. Bar 2 still has a hinge, so the pick goes
  // on.
  pick({1});
  EXPECT_EQ(codes(1), (std::pair{0, 101}));
  EXPECT_TRUE(state->flags.DeleteHingesPending);
  // The last hinge: the pick ends and "Przeguby" turns blue.
  pick({2});
  EXPECT_EQ(codes(2), (std::pair{101, 0}));
  EXPECT_FALSE(state->flags.DeleteHingesPending);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_EQ(window.purple, false);

  // Gives bar 1 its hinge back, so that the zone deletion below has a hinge to spare. Zones now
  // stand at bar 1's second end and bar 2's first.
  setCodes(1, 1, 101);
  // The same command deletes zones instead of hinges when the zones are being shown.
  state->display.PokazKonce = true;
  DeleteHinges(c, false);
  EXPECT_EQ(state->pick.CurrentPrompt, "Usuwanie końców - wybierz belki");
  pick({1});
  EXPECT_EQ(codes(1), (std::pair{1, 0}));
  EXPECT_TRUE(job().exists("KON"));
  // The last zone: .KON goes, "Pokaż" is unticked, the pick ends.
  pick({2});
  EXPECT_EQ(codes(2), (std::pair{0, 0}));
  EXPECT_FALSE(job().exists("KON"));
  EXPECT_FALSE(state->display.PokazKonce);
  EXPECT_FALSE(state->pick.PickActive);
}

TEST_F(HingeTest, DeletingAllHingesKeepsTheZones) {
  customise = [](JobBuilder& b) {
    b.append("TYG", hingeType(HingeKind::Beam, kBending));
    b.append("KON", zone(0.1, 1, 2));
    // An auxiliary record with its counts in the header, to see that deleting the hinges removes
    // the file and resets both counts to 0.
    b.append("KIG", TNodalSystemRec{});
    b.header().auxNodeCount = 4;
    b.header().kigCount = 1;
  };
  load(3);
  setCodes(1, 1, 101);
  setCodes(2, 1, 1);
  auto c = context();
  // A failed write leaves every file; "Nie" changes nothing.
  expectFailedWritesChangeNothing(2, [](HingeContext& c) { DeleteHinges(c, true); });
  const auto before = folderContents(temp.path());
  ui.addAnswer(false);
  DeleteHinges(c, true);
  EXPECT_EQ(folderContents(temp.path()), before);

  ui.addAnswer(true);
  DeleteHinges(c, true);
  // Bar 1 goes from (1, 101) to (0, 101) and bar 2 from (1, 1) to (0, 0): hinge codes are cleared
  // one end at a time, whatever the other end holds.
  EXPECT_EQ(codes(1), (std::pair{0, 101}));
  EXPECT_EQ(codes(2), (std::pair{0, 0}));
  EXPECT_FALSE(job().exists("TYG"));
  EXPECT_FALSE(job().exists("KIG"));
  EXPECT_TRUE(job().exists("KON"));
  EXPECT_EQ(filedHeader().auxNodeCount, 0);
  EXPECT_EQ(filedHeader().kigCount, 0);
  EXPECT_EQ(filedBars()[0].secondEndCode, 101);
  EXPECT_EQ(filedBars()[0].firstEndCode, 0);
  EXPECT_EQ(window.purple, false);
}

TEST_F(HingeTest, TheIconSizeAndTheMinimalDistance) {
  load(3);
  auto c = context();
  state->symbols.IkonaPrg = 2;
  const struct {
    const char* typed;
    int size;
    // The rows build on each other. 7 is used at once but the setting keeps "3"; "abc" and 256 are
    // refused and leave the size at 7; " 0 " is accepted despite its spaces.
    const char* stored;  // in CLOSE "IkonaPrg" afterwards
  } rows[] = {{"3", 3, "3"}, {"7", 7, "3"}, {"abc", 7, "3"}, {"256", 7, "3"}, {" 0 ", 0, "0"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    window.typed = r.typed;
    SetHingeIconSize(c);
    EXPECT_EQ(state->symbols.IkonaPrg, r.size);
    std::string stored;
    ASSERT_TRUE(settings.RegReadString(setup_key::kClose, "IkonaPrg", stored));
    EXPECT_EQ(stored, r.stored);
  }
  ASSERT_EQ(window.asked.size(), 5u);
  // The question offers one more than the present size: 2 gives "3", and after 3 was set the next
  // one offers "4".
  EXPECT_EQ(window.asked[0], (std::array<std::string, 3>{"Przeguby", "Średnica [pixel]", "3"}));
  EXPECT_EQ(window.asked[1][2], "4");
  // One warning each for "abc" and "256".
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[0].text, "Średnica musi być liczbą całkowitą");
  EXPECT_EQ(ui.messages()[0].secondLine, "od 0 do 255");

  window.asked.clear();
  window.typed = "0,05 m";
  SetHingeMinDistance(c);
  EXPECT_EQ(window.asked[0], (std::array<std::string, 3>{"Przeguby", "Min.odległość", "0,01 m"}));
  // Read from the file, so the new distance is written by the command itself and does not wait for
  // the model to be saved.
  EXPECT_FLOAT_EQ(filedHeader().hingeDistance, 0.05f);
  // A cancelled question, asked to see that the stored distance is what it offers next.
  window.typed.reset();
  SetHingeMinDistance(c);
  EXPECT_EQ(window.asked[1][2], "0,05 m");
}

TEST_F(HingeTest, ShowingATypeHighlightsItWhileItsDialogIsOpen) {
  customise = [](JobBuilder& b) { b.append("TYG", hingeType(HingeKind::Beam, kBending, 0.2f)); };
  load(3);
  auto c = context();
  // No answer is queued, so the dialog returns as cancelled. Showing a type must leave neither the
  // highlight nor a current type behind.
  ShowHingeType(c, 1);
  ASSERT_EQ(window.hingeRequests.size(), 1u);
  const HingeDialogRequest& r = window.hingeRequests[0];
  EXPECT_EQ(r.tag, 1);
  EXPECT_EQ(r.caption, "1.Przegub belkowy");
  EXPECT_TRUE(r.typeShown);
  EXPECT_FALSE(r.cancelShown);
  EXPECT_TRUE(r.maxDown);
  EXPECT_FALSE(state->data.HingeTypeHighlight);
  EXPECT_EQ(state->data.CurrentHingeType, 0);
  // "Zadaj przegub" of the same type places it without storing anything.
  AssignHingeType(c, 1);
  EXPECT_EQ(state->data.CurrentHingeType, 1);
  EXPECT_TRUE(state->flags.HingeBarsPending);
  EXPECT_EQ(filedTypes().size(), 1u);
}

}  // namespace
}  // namespace tarvo::test
