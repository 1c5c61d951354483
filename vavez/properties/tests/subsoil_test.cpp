/*
 * Drives the Winkler subsoil commands on small bar models and then checks the job files, the
 * header and what the window recorded. A test loads a job, defines a type or takes one from the
 * menu, picks bars and ends the pick with finish. Types lie in TGR and the bars resting on them in
 * EGR, joined by the type number, so a change to one file often has to show in the other. Some
 * changes stay in memory until finish, which makes the order of these calls matter. The last two
 * tests need no job.
 */
#include "vavez/properties/subsoil.h"

#include <gtest/gtest.h>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/properties/subsoil_lists.h"
#include "vavez/properties/tests/boundary_fixture.h"
#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {
namespace {

TSubsoilTypeRec numbered(TSubsoilTypeRec t, int number) {
  t.typeNumber = static_cast<std::uint8_t>(number);
  return t;
}

TSubsoilElementRec entry(int bar, int type) {
  TSubsoilElementRec e;
  e.bar = bar;
  e.subsoilType = static_cast<std::uint8_t>(type);
  return e;
}

class Subsoil : public BoundaryTest {
 protected:
  // Sets customise before load, which builds the job with it, and creates the division only
  // afterwards because it needs the loaded state. The lambda reaches `more` through this, so a
  // test must assign `more` before calling here.
  void loadSubsoil(int nodes, const std::vector<TSubsoilTypeRec>& types, const std::vector<TSubsoilElementRec>& elements,
                   int subsoilKind = 3) {
    customise = [=](JobBuilder& b) {
      b.header().subsoilKind = static_cast<std::uint8_t>(subsoilKind);
      b.header().minBarLength = 0.1f;
      for (const auto& t : types) b.append("TGR", t);
      for (const auto& e : elements) b.append("EGR", e);
      if (more) more(b);
    };
    load(nodes);
    // The division of the geometry commands, as the program registers it.
    division = std::make_unique<BarDivisionCommand>(*state, selectionWindow, window.pick, ui, undo);
    // Copies both lengths before dividing, since the minimal length is put back once the division
    // is over.
    state->geometryServices.DivideBars = [this](bool picked) {
      minimalDuringDivision = state->store.header.minBarLength;
      elementLengthDuringDivision = state->data.MaxElementLength;
      division->DivideBars(picked);
    };
  }
  // The answer has to be in place first, because the command asks the dialog within the call.
  void define(const TSubsoilTypeRec& type) {
    window.winklerAnswer = type;
    auto c = context();
    DefineWinklerSubsoil(c);
  }
  // Reads the file, not the list in state->boundary, so a deletion that is not finished yet does
  // not show here.
  std::vector<TSubsoilElementRec> elements() const { return filed<TSubsoilElementRec>("EGR"); }

  std::function<void(JobBuilder&)> more;
  RecordingSelectionWindow selectionWindow;
  UndoState undo;
  std::unique_ptr<BarDivisionCommand> division;
  double minimalDuringDivision = -1, elementLengthDuringDivision = -1;
};

// Neither the description nor the maximum element length counts in the comparison: C=20 with 0 and
// "piasek" and C=20 with 3 and "glina" both end as type 1. C=30 differs in bedding and becomes
// type 2.
TEST_F(Subsoil, TypesDifferingOnlyInDescriptionShareOneRecord) {
  loadSubsoil(3, {}, {}, 0);
  define(winklerType(20, 0, "piasek"));
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz elementy na podłożu Winklera C=20,00MPa/m");
  EXPECT_TRUE(state->flags.SubsoilPending);
  finish();
  define(winklerType(20, 3, "glina"));
  auto types = filed<TSubsoilTypeRec>("TGR");
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0].description, "piasek");
  EXPECT_EQ(types[0].typeNumber, 1);
  EXPECT_EQ(filedHeader().subsoilKind, 3);
  // The new length still governs this assignment.
  EXPECT_EQ(state->data.CurrentSubsoilType.maxElementLength, 3.0f);
  EXPECT_EQ(state->data.CurrentSubsoilTypeNumber, 1);
  finish();
  define(winklerType(30));
  types = filed<TSubsoilTypeRec>("TGR");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1].typeNumber, 2);
  EXPECT_EQ(state->data.CurrentSubsoilTypeNumber, 2);
}

// 5 m under a limit of 2 m needs 2.5 parts, rounded up to 3. The one picked bar becomes three, and
// the new bars must get entries as well.
TEST_F(Subsoil, ALongBarIsDividedToTheTypesElementLengthAndEveryPartLiesOnIt) {
  spacing = 5;
  loadSubsoil(2, {}, {}, 0);
  define(winklerType(10, 2));
  pick({1});
  // As the division gives for 2 m on 5 m: three parts of 5/3 m, with a
  // minimal bar length of 2/3 m while it runs.
  EXPECT_NEAR(minimalDuringDivision, 2.0 / 3, 1e-6);
  EXPECT_NEAR(elementLengthDuringDivision, 2.0, 1e-6);
  ASSERT_EQ(state->store.header.barCount, 3);
  for (int b = 1; b <= 3; ++b) {
    const TBarRec& bar = state->store.BarTable()[static_cast<std::size_t>(b - 1)];
    const Vec3 a = positionOf(state->store.node(bar.firstNode)), e = positionOf(state->store.node(bar.secondNode));
    EXPECT_NEAR(norm(e - a), 5.0 / 3, 1e-9) << b;
  }
  const auto egr = elements();
  ASSERT_EQ(egr.size(), 3u);
  for (const auto& e : egr) EXPECT_EQ(e.subsoilType, 1);
  // The 2/3 m holds only for the division; the job's own 0.1 m must be back in memory and in the
  // file.
  EXPECT_FLOAT_EQ(state->store.header.minBarLength, 0.1f);
  EXPECT_FLOAT_EQ(filedHeader().minBarLength, 0.1f);
  EXPECT_TRUE(state->display.PodlozePokaz);
  EXPECT_TRUE(window.showSubsoilChecked);
  EXPECT_EQ(window.purple, std::optional<bool>(true));
}

// Bar 1 has an entry, so its type number changes in place and no second entry for the same bar
// appears. Bar 2 has none and is appended.
TEST_F(Subsoil, ABarOnTypeOnePickedForTypeTwoChangesItsEntry) {
  loadSubsoil(3, {numbered(winklerType(10), 1), numbered(winklerType(20), 2)}, {entry(1, 1)});
  auto c = context();
  PickSubsoilTypeFromMenu(c, 2);
  EXPECT_EQ(state->data.CurrentSubsoilType.bedding, 20.0f);
  EXPECT_EQ(window.topics.back(), "Podpory/Zadaj");
  pick({1, 2});
  const auto egr = elements();
  ASSERT_EQ(egr.size(), 2u);
  EXPECT_EQ(egr[0].bar, 1);
  EXPECT_EQ(egr[0].subsoilType, 2);
  EXPECT_EQ(egr[1].bar, 2);
  EXPECT_EQ(egr[1].subsoilType, 2);
}

// Bars 1 and 2 use types 2 and 1, so at first type 3 goes from the end and no entry changes its
// number.
TEST_F(Subsoil, UnusedTypesGoAndTheEntriesAreRenumbered) {
  loadSubsoil(4, {numbered(winklerType(10), 1), numbered(winklerType(20), 2), numbered(winklerType(30), 3)},
              {entry(1, 2), entry(2, 1)});
  auto c = context();
  BuildSubsoilMenu(c);
  EXPECT_TRUE(window.subsoil[SubsoilItem::UsunZbednePodloze]);
  DeleteUnusedSubsoilTypes(c);
  const auto types = filed<TSubsoilTypeRec>("TGR");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].bedding, 10.0f);
  EXPECT_EQ(types[1].bedding, 20.0f);
  EXPECT_EQ(elements()[0].subsoilType, 2);
  // A gap in the middle moves the types above it down.
  ASSERT_TRUE(job().typed<TSubsoilElementRec>("EGR").rewriteOrDelete({entry(1, 3), entry(2, 1)}).isOk());
  ASSERT_TRUE(job().typed<TSubsoilTypeRec>("TGR")
                  .rewriteOrDelete({numbered(winklerType(10), 1), numbered(winklerType(20), 2), numbered(winklerType(30), 3)})
                  .isOk());
  // Works from the files just rewritten behind the loaded state. Types 1 and 3 are in use, so
  // dropping 2 turns 3 into 2, and the entry of bar 1 must go from 3 to 2 with it or it would name
  // a type that is gone.
  DeleteUnusedSubsoilTypes(c);
  const auto renumbered = filed<TSubsoilTypeRec>("TGR");
  ASSERT_EQ(renumbered.size(), 2u);
  EXPECT_EQ(renumbered[1].bedding, 30.0f);
  EXPECT_EQ(renumbered[1].typeNumber, 2);
  EXPECT_EQ(elements()[0].subsoilType, 2);
  EXPECT_EQ(elements()[1].subsoilType, 1);
}

// Three nodes give bars 1 and 2, so the entry of bar 9 is dropped, as is the second one of bar 2.
// What is kept stays in file order, 2 before 1.
TEST_F(Subsoil, LoadingDropsEntriesOfMissingBarsAndRepeatedOnes) {
  loadSubsoil(3, {numbered(winklerType(10), 1)}, {entry(2, 1), entry(9, 1), entry(2, 1), entry(1, 1)});
  auto c = context();
  LoadSubsoilLists(c);
  ASSERT_TRUE(state->boundary.SubsoilElements);
  const auto& kept = *state->boundary.SubsoilElements;
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].bar, 2);
  EXPECT_EQ(kept[1].bar, 1);
  // A file of which nothing is kept goes.
  ASSERT_TRUE(job().typed<TSubsoilElementRec>("EGR").rewriteOrDelete({entry(7, 1)}).isOk());
  LoadSubsoilLists(c);
  EXPECT_TRUE(state->boundary.SubsoilElements->empty());
  EXPECT_FALSE(job().exists("EGR"));
  EXPECT_EQ(window.purple, std::optional<bool>(false));
}

TEST_F(Subsoil, ReadoutAndListPromptsInABarModel) {
  loadSubsoil(3, {numbered(winklerType(10), 1)}, {entry(2, 1)});
  auto c = context();
  StartSubsoilReadout(c, true);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz elementy do listy");
  EXPECT_TRUE(state->pending.ListMode);
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{0, 1}));
  finish();
  StartSubsoilReadout(c, false);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz elementy do odczytu");
  EXPECT_TRUE(state->pending.ReadoutMode);
  EXPECT_TRUE(state->flags.SubsoilReadoutPending);
}

TEST_F(Subsoil, DeletingEverywhereRemovesTheFilesAndResetsTheHeader) {
  more = [](JobBuilder& b) {
    b.append("ZMG", TSwitchedElementRec{});
    b.append("SGR", TSubsoilElementRec{});
    // Fills the whole array so that the checks can tell the four bytes that are reset from the
    // fifth, which keeps its 7.
    b.header().subsoilVariantData.fill(7);
  };
  loadSubsoil(3, {numbered(winklerType(10), 1)}, {entry(2, 1)}, 1);
  auto c = context();
  ui.addAnswer(true);
  DeleteSubsoil(c, true);
  EXPECT_EQ(ui.messages().back().text, "Usunąć opis podłoża");
  EXPECT_EQ(ui.messages().back().secondLine, "wraz z jego parametrami");
  for (const char* extension : {"EGR", "TGR", "SGR", "ZMG"}) EXPECT_FALSE(job().exists(extension)) << extension;
  const TJobHeaderRec h = filedHeader();
  EXPECT_EQ(h.subsoilKind, 0);
  EXPECT_EQ((std::array<std::uint8_t, 4>{h.subsoilVariantData[0], h.subsoilVariantData[1], h.subsoilVariantData[2],
                                         h.subsoilVariantData[3]}),
            (std::array<std::uint8_t, 4>{}));
  EXPECT_EQ(h.subsoilVariantData[4], 7);
  EXPECT_EQ(h.modelChanged, 1);
  // "Winklera.." is offered again.
  BuildSubsoilMenu(c);
  EXPECT_TRUE(window.subsoil[SubsoilItem::Winklera]);
}

// A pick makes the bar unpickable at once, while EGR keeps both entries until finish writes the
// remaining one. When the last entry goes, the file is deleted instead of being left empty.
TEST_F(Subsoil, DeletingPickedEntriesWritesAtTheEnd) {
  loadSubsoil(4, {numbered(winklerType(10), 1)}, {entry(1, 1), entry(3, 1)});
  auto c = context();
  DeleteSubsoil(c, false);
  EXPECT_EQ(state->pick.CurrentPrompt, "Usuwanie podłoża - wybierz elementy");
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{1, 0, 1}));
  pick({3});
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{1, 0, 0}));
  EXPECT_EQ(elements().size(), 2u);
  finish();
  ASSERT_EQ(elements().size(), 1u);
  EXPECT_EQ(elements()[0].bar, 1);
  EXPECT_EQ(window.purple, std::optional<bool>(true));
  DeleteSubsoil(c, false);
  pick({1});
  finish();
  EXPECT_FALSE(job().exists("EGR"));
  EXPECT_EQ(window.purple, std::optional<bool>(false));
}

// Types 1 to 255 use up the one-byte numbers, and C=1000 equals none of them. The refusal must
// leave the files alone and start no pick, but C=255 still finds its stored type.
TEST_F(Subsoil, A256thTypeIsRefused) {
  std::vector<TSubsoilTypeRec> types;
  for (int i = 1; i <= 255; ++i) types.push_back(numbered(winklerType(static_cast<float>(i)), i));
  loadSubsoil(3, types, {});
  const auto before = folderContents(temp.path());
  define(winklerType(1000));
  EXPECT_EQ(ui.messages().back().title, kTitleWarning);
  EXPECT_EQ(ui.messages().back().text, "Najwyżej 255 typów podłoża");
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_TRUE(window.mainButtons);
  // An equal type is still found.
  define(winklerType(255));
  EXPECT_EQ(state->data.CurrentSubsoilTypeNumber, 255);
  EXPECT_TRUE(state->pick.PickActive);
}

// Defining a type takes at least two writes. At n = 1 nothing has been written yet; at n = 2 the
// first write has to be undone for the folder to match.
TEST_F(Subsoil, FailedWritesLeaveEveryFile) {
  loadSubsoil(3, {numbered(winklerType(10), 1)}, {entry(1, 1)}, 3);
  const auto before = folderContents(temp.path());
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    FaultInjectingFileSystem fs;
    {
      ScopedFileSystem use(fs);
      fs.failNth(FileOperation::Write, n);
      define(winklerType(40));
    }
    // Without this check, a command that made fewer than n writes would pass the round untested.
    ASSERT_TRUE(fs.failedAny());
    EXPECT_EQ(folderContents(temp.path()), before);
    EXPECT_FALSE(state->pick.PickActive);
  }
  auto c = context();
  PickSubsoilTypeFromMenu(c, 1);
  FaultInjectingFileSystem fs;
  {
    ScopedFileSystem use(fs);
    fs.failWhen(writesOf("EGR"));
    pick({2});
  }
  EXPECT_EQ(folderContents(temp.path()), before);
  // The entries stay in memory, so the next "Zakończ" writes them.
  ASSERT_TRUE(state->boundary.SubsoilElements);
  // The failing file system is out of scope by now, so this write files bars 1 and 2.
  finish();
  EXPECT_EQ(elements().size(), 2u);
}

struct MenuCase {
  const char* name;
  int kind;
  bool readOnly, egr, tgr, wgr;
  std::vector<SubsoilItem> shown;
};

TEST_F(Subsoil, MenuFollowsFilesKindAndReadOnly) {
  using S = SubsoilItem;
  const MenuCase cases[] = {
      {"nothing yet", 0, false, false, false, false, {S::Winklera}},
      {"Winkler types without elements", 3, false, false, true, false, {S::Winklera, S::ZadajPodloze}},
      {"Winkler on bars", 3, false, true, true, false,
       {S::PokazPodloze, S::Winklera, S::ZadajPodloze, S::UsunAllPodloze, S::UsunWybPodloze, S::UsunZbednePodloze,
        S::OdczytPodloza, S::ListaPodloza, S::ListaMiejscPodloza}},
      {"homogeneous", 2, false, true, true, false, {S::PokazPodloze, S::UsunAllPodloze, S::OdczytPodloza, S::ListaPodloza}},
      {"layered, springs only", 1, false, false, true, true, {S::PokazPodloze, S::ZadajPodloze}},
      {"read-only Winkler", 3, true, false, true, false, {S::ZadajPodloze, S::OdczytPodloza, S::ListaMiejscPodloza}},
  };
  for (const MenuCase& m : cases) {
    SCOPED_TRACE(m.name);
    // The cases share one folder, so a file left by the previous case, such as EGR, would still
    // count as present.
    for (const auto& e : std::filesystem::directory_iterator(temp.path())) std::filesystem::remove(e.path());
    // Holds m by reference, which works because loadSubsoil uses the lambda within the same turn
    // of the loop.
    more = [&m](JobBuilder& b) {
      b.header().readOnly = m.readOnly ? 1 : 0;
      if (m.wgr) b.append("WGR", TSubsoilSpringRec{});
    };
    std::vector<TSubsoilTypeRec> types;
    if (m.tgr) types = {numbered(winklerType(10), 1), numbered(winklerType(12.5f), 2)};
    loadSubsoil(3, types, m.egr ? std::vector<TSubsoilElementRec>{entry(1, 1)} : std::vector<TSubsoilElementRec>{}, m.kind);
    window.subsoil.clear();
    auto c = context();
    BuildSubsoilMenu(c);
    for (int i = 0; i < kSubsoilItemCount; ++i) {
      const auto item = static_cast<SubsoilItem>(i);
      const bool expected = std::find(m.shown.begin(), m.shown.end(), item) != m.shown.end();
      EXPECT_EQ(window.subsoil[item], expected) << i;
    }
  }
}

// Records with the same number share one caption, so the two layers numbered 1 give a single
// "1.Glina". A layer without a description reads "Warstwy", and number 0 gets no caption. For kind
// 3 the description gives way to C with two decimals.
TEST(SubsoilCaptions, WinklerShowsCAndLayersTheirDescriptionOrWarstwy) {
  NumberFormat format;
  TSubsoilTypeRec layer = numbered(winklerType(0, 0, "Glina"), 1);
  const std::vector<TSubsoilTypeRec> layered{layer, layer, numbered(winklerType(0), 2), numbered(winklerType(0), 0)};
  EXPECT_EQ(subsoilTypeCaptions(layered, 1, format), (std::vector<std::string>{"1.Glina", "2.Warstwy"}));
  const std::vector<TSubsoilTypeRec> winkler{numbered(winklerType(12.5f, 0, "x"), 1), numbered(winklerType(100), 2)};
  EXPECT_EQ(subsoilTypeCaptions(winkler, 3, format), (std::vector<std::string>{"1.C=12,50MPa/m", "2.C=100,00MPa/m"}));
}

// 3000 / 1.5 / 1000 = 2, found at index 1 for node 2. Node 9 lies beyond the 3 nodes and is
// skipped; nodes without a spring stay 0.
TEST(SubsoilLayers, ReadoutValueIsTheFirstRealOverTheSecondOverAThousand) {
  TSubsoilSpringRec a;
  a.node = 2;
  a.stiffness = 3000;
  a.reactionRatio = 1.5;
  TSubsoilSpringRec beyond = a;
  beyond.node = 9;
  EXPECT_EQ(layeredSubsoilStiffness({a, beyond}, 3), (std::vector<double>{0, 2, 0}));
}

}  // namespace
}  // namespace tarvo::test
