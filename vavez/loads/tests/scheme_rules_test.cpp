/*
 * Checks the rules that decide what the editor of load schemes offers: menu items, captions and
 * list texts, the look of the load kind buttons and the toolbar states. Each test fills a record
 * or a struct of facts, passes it to a rule function and compares the returned value, so the cases
 * need no window and no state shared between tests. The helpers named() and withKind() build
 * scheme records, editing() gives the starting facts for the button cases, and shown() turns a set
 * of buttons into a string of digits that can be compared at once.
 */
#include "vavez/loads/scheme_rules.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// All three factors are 1 and the attribute is 1, so a case that changes one field differs from
// this record in that field alone. Group 0 stands for no group: the item texts leave it out.
TLoadSchemeRec named(std::string name, std::int32_t group = 0) {
  TLoadSchemeRec r;
  r.name = std::move(name);
  r.group = group;
  r.plusFactor = r.minusFactor = r.participationMultiplier = 1;
  r.attribute = 1;
  return r;
}

// Takes the record by value and returns the changed copy, so calls can wrap named() and the record
// passed in keeps its own kinds.
TLoadSchemeRec withKind(TLoadSchemeRec r, LoadKind k) {
  r.setLoadKind(k, true);
  return r;
}

using Items = std::vector<NumberedItem>;

TEST(LoadsMenu, ItemsByCountGroupsMovingLoadsAndM) {
  LoadsMenuFacts none;
  none.fullMenus = true;
  const LoadsMenuContent empty = loadsMenuContent(none);
  EXPECT_FALSE(empty.editOld || empty.deleteSchemes || empty.showLoads || empty.sumsList);
  EXPECT_TRUE(empty.schemes.empty());
  EXPECT_TRUE(empty.movingLoads);

  LoadsMenuFacts three;
  three.schemes = {withKind(named("A"), LoadKind::BarLineLoads), named("B", 1), named("C", 1)};
  const LoadsMenuContent m = loadsMenuContent(three);
  EXPECT_TRUE(m.editOld && m.deleteSchemes && m.showLoads && m.sumsList);
  // The item text is the number, then the group if it is not 0, then the name: scheme 2 in group 1
  // gives "2.1.B", while scheme 1 without a group gives "1.A".
  EXPECT_EQ(m.schemes, (Items{{1, "1.A"}, {2, "2.1.B"}, {3, "3.1.C"}}));
  EXPECT_EQ(m.distributable, (Items{{1, "1.A"}}));
  EXPECT_FALSE(m.distribute);  // only with "M" down
  EXPECT_TRUE(m.sumDistributed && m.showDistributed);
  // B and C share group 1, so the group is listed once, under the name of its first scheme.
  EXPECT_EQ(m.groups, (Items{{1, "1.B"}}));
  EXPECT_FALSE(m.movingLoads || m.showTracks || m.deleteMoving);

  // The same three schemes as above, so full menus alone account for distribute turning on, and
  // read-only for sumsList turning off.
  three.fullMenus = true;
  three.readOnly = true;
  EXPECT_TRUE(loadsMenuContent(three).distribute);
  EXPECT_FALSE(loadsMenuContent(three).sumsList);

  const struct {
    std::uint8_t state;
    bool full, moving, description, user, tracks;
  } rows[] = {
      {0, false, false, false, false, false},
      {0, true, true, false, false, false},
      {1, true, false, true, false, true},
      {3, false, false, false, true, true},
  };
  // Set names and track counts are the same in every row, so only the state and the full menus
  // flag can change the result. In state 0 the sets stay hidden although they have tracks.
  for (const auto& row : rows) {
    SCOPED_TRACE(int(row.state));
    LoadsMenuFacts f;
    f.schemes = {named("A")};
    f.movingLoadState = row.state;
    f.fullMenus = row.full;
    f.userSetNames = {"Zestaw", "Drugi"};
    f.userSetTrackCounts = {1, 0};
    f.vehicleSetTrackCount = 1;
    const LoadsMenuContent c = loadsMenuContent(f);
    EXPECT_EQ(c.movingLoads, row.moving);
    EXPECT_EQ(c.movingDescription, row.description);
    EXPECT_EQ(c.newTrack, row.description);
    EXPECT_EQ(c.userDescriptions, row.user);
    EXPECT_EQ(c.userTracks, row.user);
    EXPECT_EQ(c.showTracks, row.tracks);
    EXPECT_EQ(c.deleteMoving, row.tracks);
    // State 3 lists "Drugi" too, though it has no track: one set with a track is enough for the
    // user sets to count as in use.
    const Items sets = row.user ? Items{{1, "1.Zestaw"}, {2, "2.Drugi"}} : Items{};
    EXPECT_EQ(c.userSets, sets);
  }
}

// Only bar line loads can be split over groups of bars: other kinds and
// models offer no distribution.
TEST(LoadsMenu, DistributionOfferedForBarLineLoadsOnly) {
  const TLoadSchemeRec bars = withKind(named("B"), LoadKind::BarLineLoads);
  const TLoadSchemeRec surface = withKind(named("C"), LoadKind::PressureLoads);
  const struct {
    ModelKind kind;
    TLoadSchemeRec scheme;
    bool offered;
  } rows[] = {
      {ModelKind::PlaneTruss, bars, true},  {ModelKind::SpaceFrame, bars, true},
      {ModelKind::Axisymmetric, bars, false}, {ModelKind::Plate, bars, false},
      {ModelKind::Solid, bars, true},       {ModelKind::Solid, surface, false},
  };
  // Solid occurs twice with different loads, which shows that the load kind matters as well as the
  // model kind. Full menus are on throughout, because distribute stays off without them.
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    LoadsMenuFacts f;
    f.kind = row.kind;
    f.fullMenus = true;
    f.schemes = {row.scheme};
    const LoadsMenuContent m = loadsMenuContent(f);
    EXPECT_EQ(m.distributable.size(), row.offered ? 1u : 0u);
    EXPECT_EQ(m.distribute, row.offered);
  }
}

// A record holds 20 tracks and a job 10 exclusion groups: a full set offers
// no further track and the tenth user set no further set.
TEST(LoadsMenu, FullSetsOfferNoFurtherTrackOrSet) {
  LoadsMenuFacts road;
  road.movingLoadState = 1;
  road.vehicleSetTrackCount = 19;
  EXPECT_TRUE(loadsMenuContent(road).newTrack);
  // The limit is reached at exactly 20: with 19 tracks one more is offered, with 20 none, while
  // the description can still be opened.
  road.vehicleSetTrackCount = 20;
  EXPECT_FALSE(loadsMenuContent(road).newTrack);
  EXPECT_TRUE(loadsMenuContent(road).movingDescription);

  LoadsMenuFacts user;
  user.movingLoadState = 3;
  user.userSetNames = {"A", "B", "C"};
  user.userSetTrackCounts = {3, 20, 19};
  const LoadsMenuContent three = loadsMenuContent(user);
  // Set B is full and drops out, but C keeps its number 3, so an item's number still points to its
  // place among the sets. The entry numbered 0 stands for a new set.
  EXPECT_EQ(three.userTrackSets, (Items{{1, "1.A"}, {3, "3.C"}, {0, "Nowy układ sił"}}));
  EXPECT_EQ(three.userSets.size(), 3u);
  user.userSetNames.assign(10, "S");
  user.userSetTrackCounts.assign(10, 1);
  const LoadsMenuContent ten = loadsMenuContent(user);
  ASSERT_EQ(ten.userTrackSets.size(), 10u);
  EXPECT_EQ(ten.userTrackSets.back(), (NumberedItem{10, "10.S"}));
  // Only the names are shortened and ten track counts remain, so the offer of a new set follows
  // the number of names.
  user.userSetNames.resize(9);
  EXPECT_EQ(loadsMenuContent(user).userTrackSets.back(), (NumberedItem{0, "Nowy układ sił"}));
}

// A set whose only track was taken back, all its forces off the model:
// the menu offers a new set, not the items of a set in use.
TEST(LoadsMenu, ASetWithoutTracksIsNoSetInUse) {
  // Both states in use are tried. In state 1 the track count that matters is vehicleSetTrackCount,
  // left at its default here; in state 3 it is the zero in userSetTrackCounts.
  for (const std::uint8_t state : {1, 3}) {
    SCOPED_TRACE(int(state));
    LoadsMenuFacts f;
    f.fullMenus = true;
    f.movingLoadState = state;
    f.userSetNames = {"A"};
    f.userSetTrackCounts = {0};
    const LoadsMenuContent m = loadsMenuContent(f);
    EXPECT_TRUE(m.movingLoads);
    EXPECT_FALSE(m.movingDescription || m.newTrack || m.userDescriptions || m.showTracks || m.deleteMoving);
  }
}

TEST(SchemeCaption, AttributesAndUnnamedSchemes) {
  NumberFormat format;
  const struct {
    std::uint8_t attribute;
    const char* caption;
  } rows[] = {
      {0, "Obciążenie nr: 3 / Wiatr (Mnożniki: 1,5/0,9/1 ; Atrybut: Wyłączony)"},
      {1, "Obciążenie nr: 3 / Wiatr (Mnożniki: 1,5/0,9/1 ; Atrybut: Stały)"},
      {2, "Obciążenie nr: 3 / Wiatr (Mnożniki: 1,5/0,9/1 ; Atrybut: Zmienny)"},
      {3, "Obciążenie nr: 3 / Wiatr (Mnożniki: 1,5/0,9/1 ; Atrybut: Warunkowy)"},
      {4, "Obciążenie nr: 3 / Wiatr (Mnożniki: 1,5/0,9/1 ; Atrybut: Zależny)"},
      {5, "Obciążenie nr: 3 / Wiatr (Mnożniki: 1,5/0,9/1"},
  };
  // The factors appear in the order plus, minus, participation, with a decimal comma and no
  // trailing zeros: 1.5f, 0.9f and 1 give "1,5/0,9/1". Attribute 5 matches none of the five with a
  // text, so its caption stops after the factors.
  for (const auto& row : rows) {
    TLoadSchemeRec r = named("Wiatr");
    r.plusFactor = 1.5f;
    r.minusFactor = 0.9f;
    r.attribute = row.attribute;
    EXPECT_EQ(schemeCaption(3, r, "DANE: RAMA", format), row.caption);
  }
  // A scheme without a name gets the third argument back unchanged; its number and factors are not
  // shown.
  EXPECT_EQ(schemeCaption(3, named(""), "DANE: RAMA", format), "DANE: RAMA");
  EXPECT_EQ(schemeItemText(4, named("X", 2)), "4.2.X");
  EXPECT_EQ(schemeItemText(4, named("")), "4.");
}

// Which of the kind buttons are shown, in the order CW, SilyS, SilyL, Cis,
// Termika, Skurcz, Mont, Przem, Obroty, TakieS.
std::string shown(const KindButtons& b) {
  std::string out;
  // The order of this list fixes what each digit means in all the expected strings below, so
  // changing it means rewriting them. Obc is not in the list and has to be checked on its own.
  for (LoadButton k : {LoadButton::CW, LoadButton::SilyS, LoadButton::SilyL, LoadButton::Cis, LoadButton::Termika,
                       LoadButton::Skurcz, LoadButton::Mont, LoadButton::Przem, LoadButton::Obroty, LoadButton::TakieS})
    out += b[k].visible ? '1' : '0';
  return out;
}

// Starts from plane frame data with one material, one section and the first of one scheme open for
// editing, holding no loads. Each case then changes only the facts it is about.
KindButtonFacts editing(ModelKind kind = ModelKind::PlaneFrame) {
  KindButtonFacts f;
  f.record = named("A");
  f.kind = kind;
  f.materialCount = f.sectionCount = 1;
  f.schemeCount = 1;
  f.currentScheme = 1;
  f.fullRange = true;
  return f;
}

TEST(LoadKindButtons, ByScheme) {
  {
    SCOPED_TRACE("only a rotation");
    KindButtonFacts f = editing();
    f.fullRange = false;
    f.record.rotationSpeed = 100;
    const KindButtons b = loadKindButtons(f);
    EXPECT_EQ(shown(b), "0000000010");
    // The full range was switched off on input, yet it comes back on, since the record holds a
    // rotation. That rotation also hides the buttons of the other kinds.
    EXPECT_TRUE(b.fullRange);
    EXPECT_EQ(b[LoadButton::Obroty].caption, "Obroty");
    EXPECT_EQ(b[LoadButton::Obroty].colour, ButtonColour::Purple);
  }
  {
    SCOPED_TRACE("no materials, M down");
    KindButtonFacts f = editing();
    f.materialCount = 0;
    f.supportsOrEgr = true;
    // Without materials just the two force buttons remain; the PlaneFrame row of the table below,
    // with one material, expects 1110111110.
    EXPECT_EQ(shown(loadKindButtons(f)), "0110000000");
  }
  {
    SCOPED_TRACE("browse");
    KindButtonFacts f = editing();
    f.browse = true;
    // Gravity other than zero makes the record hold CW. Browsing shows the kinds held, here CW
    // alone, plus TakieS, which then serves to change the scheme.
    f.record.gravity = {0, 0, -1};
    const KindButtons b = loadKindButtons(f);
    EXPECT_EQ(b[LoadButton::TakieS], (ButtonLook{true, "Zmień obc.", "Zmiana aktualnego schematu", ButtonColour::Green}));
    EXPECT_FALSE(b[LoadButton::Obc].visible);
    EXPECT_FALSE(b.forceEditItems);
    EXPECT_TRUE(loadKindButtons(editing()).forceEditItems);
    EXPECT_EQ(b[LoadButton::CW].colour, ButtonColour::Purple);
    EXPECT_EQ(shown(b), "1000000001");
  }
  {
    SCOPED_TRACE("a new scheme after existing ones");
    KindButtonFacts f = editing();
    f.schemeCount = 2;
    // Scheme 3 of 2 lies past the last one, which marks it as new. TakieS then offers to copy
    // loads, but only in the full range.
    f.currentScheme = 3;
    f.record = named("");
    const KindButtons b = loadKindButtons(f);
    EXPECT_EQ(b[LoadButton::TakieS], (ButtonLook{true, "Takie samo", "Wstępne przyjęcie obciążenia", ButtonColour::Green}));
    f.fullRange = false;
    EXPECT_FALSE(loadKindButtons(f)[LoadButton::TakieS].visible);
    EXPECT_EQ(loadKindButtons(f)[LoadButton::SilyS].colour, ButtonColour::Blue);
  }
  {
    SCOPED_TRACE("a loaded scheme with supports");
    KindButtonFacts f = editing();
    f.supportsOrEgr = true;
    f.record = withKind(named("A"), LoadKind::NodalForces);
    const KindButtons b = loadKindButtons(f);
    EXPECT_EQ(b[LoadButton::TakieS], (ButtonLook{true, "Struktura", "Zmiana struktury modelu", ButtonColour::Red}));
    // Purple marks a kind the scheme already holds; the same button is blue in the new scheme
    // above, which holds nothing.
    EXPECT_EQ(b[LoadButton::SilyS].colour, ButtonColour::Purple);
    EXPECT_FALSE(b[LoadButton::Obroty].visible);
  }
  {
    SCOPED_TRACE("moving forces");
    KindButtonFacts f = editing();
    f.browse = true;
    f.record = withKind(named("A"), LoadKind::MovingForces);
    const KindButtons b = loadKindButtons(f);
    // The Obroty button has a second role: for a record with moving forces it carries their
    // caption and hint instead of those for rotation.
    EXPECT_EQ(b[LoadButton::Obroty], (ButtonLook{true, "Ruchome", "Edycja sił ruchomych", ButtonColour::Purple}));
  }
}

// Digits follow the order in shown(): 1101110010 for Axisymmetric means CW, SilyS, Cis, Termika,
// Skurcz and Obroty, without SilyL.
TEST(LoadKindButtons, ByModelKindWithMDown) {
  const struct {
    ModelKind kind;
    const char* shown;  // CW SilyS SilyL Cis Termika Skurcz Mont Przem Obroty TakieS
  } rows[] = {
      {ModelKind::PlaneFrame, "1110111110"}, {ModelKind::Grillage, "1110100010"},
      {ModelKind::SpaceFrame, "1111111110"}, {ModelKind::Axisymmetric, "1101110010"},
      {ModelKind::Disc, "1110110010"},       {ModelKind::Plate, "1111100010"},
      {ModelKind::Solid, "1111110010"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    KindButtonFacts f = editing(row.kind);
    // The flag is set for the two frame kinds, whose rows are the ones expecting Mont and Przem.
    f.supportsOrEgr = row.kind == ModelKind::PlaneFrame || row.kind == ModelKind::SpaceFrame;
    f.record = named("");  // holds nothing: "Takie samo" stays hidden
    // Kinds numbered 7 and up must give their row with no section defined, so their buttons may
    // not depend on sections.
    if (static_cast<int>(row.kind) >= 7) f.sectionCount = 0;
    EXPECT_EQ(shown(loadKindButtons(f)), row.shown);
  }
}

// Both records are unnamed, so the new button depends on the loads held and not on the name.
// Clearing the first flag turns off the new button and the others even for a loaded scheme.
// Calculation is checked with both flags alike: off when both are set, on when both are clear.
TEST(LoadsToolbar, OnAndOff) {
  TLoadSchemeRec empty = named("");
  TLoadSchemeRec loaded = withKind(named(""), LoadKind::NodalForces);
  EXPECT_FALSE(loadsToolbarState(empty, true, true).newEnabled);
  EXPECT_TRUE(loadsToolbarState(loaded, true, true).newEnabled);
  EXPECT_TRUE(loadsToolbarState(loaded, true, true).othersEnabled);
  EXPECT_FALSE(loadsToolbarState(loaded, true, true).calculateEnabled);
  EXPECT_FALSE(loadsToolbarState(loaded, false, true).newEnabled);
  EXPECT_FALSE(loadsToolbarState(loaded, false, true).othersEnabled);
  EXPECT_TRUE(loadsToolbarState(loaded, false, false).calculateEnabled);
}

}  // namespace
}  // namespace tarvo
