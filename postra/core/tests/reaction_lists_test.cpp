// The reaction list along picked supports (tributary lengths, sums,
// averages per metre, the envelope's extents), the value list of every
// variant and the envelope's full read-out, on small jobs whose supports
// and .SWR records the tests write, and the reaction menu's lead rule.

#include <gtest/gtest.h>

#include <bit>

#include "jobfiles/bound_files.h"
#include "postra/core/lists/list_outputs.h"
#include "postra/core/lists/result_tables.h"
#include "postra/core/readouts/finish_selection.h"
#include "postra/core/readouts/reaction_commands.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/result_modes.h"
#include "tests/support/postra/list_recorder.h"
#include "tests/support/postra/results_fixture.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// Supports along X at model nodes 1..n (calculation nodes 1..n), each
// fixing X and Z, with the reactions of every variant as written.
struct Supports : RecordedLists {
  // Takes one x per support and, in variants[v][k], the six reactions of support k in variant v.
  // At least one variant is needed, and each must cover every support, because the shown reactions
  // are copied from the first n records.
  Supports(const std::vector<double>& xs, const std::vector<std::vector<Values6>>& variants) {
    s.job = JobFiles(dir.path(), "PODPORY");
    s.JobHeader.modelKind = static_cast<std::uint8_t>(ModelKind::PlaneFrame);
    const auto n = static_cast<std::int32_t>(xs.size());
    s.JobHeader.calcNodeCount = n;
    s.JobHeader.elasticSupportCount = n;
    s.JobHeader.schemeCount = static_cast<std::int32_t>(variants.size());
    s.JobHeader.listDecimals = 2;
    // Node numbers start at 1, so the table has n + 1 entries and entry 0 stays 0.
    s.model.NodeIndexOfNumber.assign(static_cast<std::size_t>(n) + 1, 0);
    std::vector<TReactionRec> records;
    // Records run variant by variant: support k of variant v, both counted from 0, lands at v * n
    // + k. With two supports, support 1 is therefore at records 0 and 2, which the turned support
    // test relies on.
    for (std::size_t v = 0; v < variants.size(); ++v)
      for (std::int32_t k = 0; k < n; ++k) {
        TReactionRec r;
        r.node = k + 1;
        r.states = {1, 0, 1, 0, 0, 0};
        r.reactions = variants[v][static_cast<std::size_t>(k)];
        records.push_back(r);
      }
    for (std::int32_t k = 0; k < n; ++k) {
      s.model.CalcNodes.push_back({xs[static_cast<std::size_t>(k)], 0, 0});
      s.model.NodeIndexOfNumber[static_cast<std::size_t>(k) + 1] = k + 1;
      // The first n records belong to variant 1, so that variant counts as the one on screen.
      s.shown.ShownReactions.push_back(records[static_cast<std::size_t>(k)]);
    }
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // write is reported and the test goes on.
    EXPECT_TRUE(s.job.typed(files::kSWR).writeFresh(records).isOk());
    for (std::size_t v = 0; v < variants.size(); ++v) {
      s.variants.VariantNames.push_back("S" + std::to_string(v + 1));
      s.variants.PlusFactors.push_back(1.5);
      // The minus factor differs between variant 1 and the rest, so a negative value scaled by
      // another variant's factor shows up in the listed rows.
      s.variants.MinusFactors.push_back(v == 0 ? 0.9 : 1.1);
      s.variants.LoadMultipliers.push_back(1);
      s.variants.VariantAttributes.push_back(static_cast<std::uint8_t>(SchemeAttribute::Variable));
    }
    s.options.fullMenu = true;
    s.lists.ReactionListOptions.components = {true, false, true, false, false, false};
    s.lists.ReactionListOptions.nodalSystems = true;
  }
};

const FixedPitchMeasurer kPitch(8, 6, 96);

// RZ is the third of the six components, which is why the tests below read index 2 of rows and
// sums.
Values6 rz(double z) { return {0, 0, z, 0, 0, 0}; }

std::vector<double> column(const std::vector<ListValues>& rows, std::size_t c) {
  std::vector<double> out;
  for (const ListValues& r : rows) out.push_back(r[c]);
  return out;
}

TEST(ReactionList, AveragesDivideEveryRowByItsTributaryLengthOrNone) {
  // Supports at x = 0, 2, 4, 6 m carrying 5, 10, 10, 5 kN.
  const std::vector<double> xs{0, 2, 4, 6};
  const std::vector<Values6> reactions{rz(5), rz(10), rz(10), rz(5)};
  struct Case {
    const char* name;
    std::vector<std::int32_t> picked;
    std::vector<double> distances, rows;
    double sum;
    bool averaged;  // "Uśrednione [*/m]" after the list
  };
  // A support's tributary length is half the distance to its neighbours in the pick. In the chain
  // the ends get 2 / 2 = 1 m and the inner supports 1 + 1 = 2 m, so 5 / 1 and 10 / 2 both give 5.
  const Case cases[] = {
      // Tributary lengths 1, 2, 2, 1 m: 5 kN/m everywhere.
      {"chain", {1, 2, 3, 4}, {0, 2, 4, 6}, {5, 5, 5, 5}, 30, true},
      {"one node", {2}, {0}, {10}, 10, false},
      // The last node's length is 0: no row is divided.
      {"coinciding", {1, 2, 2}, {0, 2, 2}, {5, 10, 10}, 25, false},
      // x = 6, 0, 4: distances in space in pick order; lengths 3, 5, 2 m.
      {"pick order", {4, 1, 3}, {0, 6, 10}, {5 / 3.0, 5 / 5.0, 10 / 2.0}, 20, true},
  };
  for (const Case& c : cases) {
    Supports j(xs, {reactions});
    // This asks for averaging. The listing switches it off again when it divides no row, which is
    // what the check against c.averaged reads back.
    j.s.lists.ReactionListOptions.intermediate = true;
    j.s.lists.ReactionListOptions.middle = true;
    j.s.pick.PickedItems = c.picked;
    listReactionsOfPickedItems(j.s, j.context);
    const ListState& l = j.s.lists;
    // The list keeps the pick as it was made: neither sorted nor rid of a node picked twice.
    EXPECT_EQ(l.ListNumbers, c.picked) << c.name;
    EXPECT_EQ(l.ListPathDistances, c.distances) << c.name;
    const std::vector<double> got = column(l.ListRowsMax, 2);
    ASSERT_EQ(got.size(), c.rows.size()) << c.name;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.rows[k], 1e-12) << c.name << " " << k;
    // The sum stays in kN even when the rows are per metre: the chain gives 5 + 10 + 10 + 5 = 30,
    // not 4 * 5 = 20.
    EXPECT_DOUBLE_EQ(l.ListSums[2], c.sum) << c.name;
    EXPECT_EQ(l.ReactionListOptions.intermediate, c.averaged) << c.name;
    EXPECT_EQ(j.view.titles, std::vector<std::string>{"Lista reakcji"}) << c.name;
    EXPECT_TRUE(j.view.numberShown);
  }
}

TEST(ReactionList, SumsAverageAndForceFileOfTheChain) {
  Supports j({0, 2, 4, 6}, {{rz(5), rz(10), rz(10), rz(5)}});
  j.s.lists.ReactionListOptions.intermediate = true;
  j.s.lists.ReactionListOptions.middle = true;
  j.s.pick.PickedItems = {1, 2, 3, 4};
  listReactionsOfPickedItems(j.s, j.context);
  j.s.lists.setFlag(ListKind::Reactions, true);
  const ResultTable table = BuildResultList(j.s, kPitch);
  // The unit may stand in either of these two heading lines, so they are searched as one string.
  const std::string heads = table.table.titles[1] + table.table.titles[2];
  EXPECT_NE(heads.find("[kN/m]"), std::string::npos);
  // The rows, the dash line, "Sumy" 30 kN and the average 30 / 6 = 5 kN/m.
  const auto& lines = table.table.lines;
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_NE(lines[5].find("Sumy"), std::string::npos);
  EXPECT_NE(lines[5].find("30,00kN"), std::string::npos);
  EXPECT_NE(lines[6].find("5,00kN/m"), std::string::npos);
  // The file with forces takes the rows as listed: per metre.
  const auto file = forceFileLines(j.s, "Podpory");
  // One heading line comes before the four rows, so the rows start at index 1.
  ASSERT_EQ(file.size(), 5u);
  // The file holds forces, not reactions, so the sign turns: an RZ of 5 kN/m is written as -5,00
  // after an RX of 0,00.
  for (std::size_t k = 1; k < 5; ++k) EXPECT_NE(file[k].find("0,00  -5,00  "), std::string::npos) << file[k];
}

TEST(ReactionList, UndividedRowsShowForceHeads) {
  Supports j({0, 2}, {{rz(5), rz(10)}});
  j.s.lists.ReactionListOptions.intermediate = true;
  // Picking node 2 twice leaves the last pick with a tributary length of 0. That stops the
  // division for the whole list, so the headings must fall back to kN although averaging was asked
  // for.
  j.s.pick.PickedItems = {1, 2, 2};
  listReactionsOfPickedItems(j.s, j.context);
  j.s.lists.setFlag(ListKind::Reactions, true);
  const ResultTable table = BuildResultList(j.s, kPitch);
  for (std::size_t k = 1; k <= 2; ++k) {
    EXPECT_EQ(table.table.titles[k].find("/m"), std::string::npos) << table.table.titles[k];
    EXPECT_NE(table.table.titles[k].find("[kN]"), std::string::npos) << table.table.titles[k];
  }
}

TEST(ReactionList, EnvelopeExtentsFillTheRowArrays) {
  // Two variable variants: RZ 5 and -3 at the support, so the envelope
  // (characteristic, summation) runs from -3 to 5.
  struct Case {
    EnvelopeExtent extent;
    // These are the expected RZ in ListRowsMax and ListRowsMin. With a single extent its value
    // goes into ListRowsMax, even the minimum -3, and ListRowsMin holds 0.
    double first, second;
    const char* title;
  };
  for (const Case& c : {Case{EnvelopeExtent::OnlyMinimum, -3, 0, "Lista reakcji (MIN)"},
                        Case{EnvelopeExtent::OnlyMaximum, 5, 0, "Lista reakcji (MAX)"},
                        Case{EnvelopeExtent::Together, 5, -3, "Lista reakcji (MAX/MIN)"}}) {
    Supports j({0, 3}, {{rz(5), rz(1)}, {rz(-3), rz(1)}});
    // A first entry of 0 selects the envelope; a positive one is the number of a variant.
    j.s.variants.CurrentVariant = {0, 1};
    j.s.options.envelopeExtent = c.extent;
    j.s.pick.PickedItems = {1};
    listReactionsOfPickedItems(j.s, j.context);
    const ListState& l = j.s.lists;
    ASSERT_EQ(l.ListRowsMax.size(), 1u);
    // The second array has a row per support even when just one extent is listed, so both can be
    // indexed alike.
    ASSERT_EQ(l.ListRowsMin.size(), 1u);
    EXPECT_DOUBLE_EQ(l.ListRowsMax[0][2], c.first) << c.title;
    EXPECT_DOUBLE_EQ(l.ListRowsMin[0][2], c.second) << c.title;
    // Sums of the maxima and of the minima whatever the extent.
    EXPECT_DOUBLE_EQ(l.ListSums[2], 5);
    // The minima follow the six maxima in the sums, so RZ is at 2 for the maximum and at 2 + 6 = 8
    // for the minimum.
    EXPECT_DOUBLE_EQ(l.ListSums[8], -3);
    EXPECT_EQ(l.ListPairMode, c.extent == EnvelopeExtent::Together);
    EXPECT_EQ(j.view.titles.back(), c.title);
  }
}

TEST(ReactionList, EmptyPickEndsQuietlyAndOkEmptiesThePick) {
  Supports j({0, 3}, {{rz(5), rz(1)}});
  // The buttons are disabled first, so that the check below can tell that the empty pick gave them
  // back.
  j.s.panel.enableMainButtons(false, false);
  listReactionsOfPickedItems(j.s, j.context);
  EXPECT_TRUE(j.s.panel.mainButtonsEnabled);
  EXPECT_TRUE(j.view.titles.empty());
  // From here the view answers with OK, which ends the action: the pick, its pending flag and the
  // list flag are all cleared.
  j.view.answer = true;
  j.s.pick.flag(PendingAction::ReactionList) = true;
  j.s.pick.PickedItems = {2, 1};
  listReactionsOfPickedItems(j.s, j.context);
  EXPECT_TRUE(j.s.pick.PickedItems.empty());
  EXPECT_FALSE(j.s.pick.flag(PendingAction::ReactionList));
  EXPECT_FALSE(j.s.lists.flag(ListKind::Reactions));
  // The finished pick is kept for later in the order it was made, 2 before 1.
  EXPECT_EQ(j.s.later.LastListItems, (std::vector<std::int32_t>{2, 1}));
}

TEST(ReactionValueList, EachRowScaledOnceByItsOwnVariant) {
  // Variant 1: (+) 1.5, (-) 0.9; variant 2: (+) 1.5, (-) 1.1; multipliers 1.
  const std::vector<std::vector<Values6>> variants{{rz(10), rz(4)}, {rz(-2), rz(-6)}};
  struct Case {
    const char* name;
    std::int32_t current;
    bool variantDesign;
    EnvelopeMode envelope;
    std::vector<double> rows;  // node 1 in variants 1, 2, then node 2
  };
  // The sign of a value chooses its factor: 10 * 1.5 = 15 and 4 * 1.5 = 6, but -2 * 1.1 = -2.2 and
  // -6 * 1.1 = -6.6. The envelope mode decides on scaling when current is 0, and variantDesign
  // when a variant is chosen, so the cases set the other switch to the opposite where it must not
  // matter.
  const Case cases[] = {
      // Both menus on "Obliczeniowe": 10 kN with 1.5 lists as 15, not 22.5.
      {"design envelope", 0, true, EnvelopeMode::Design, {15, -2.2, 6, -6.6}},
      {"characteristic envelope", 0, true, EnvelopeMode::Characteristic, {10, -2, 4, -6}},
      {"design variant", 2, true, EnvelopeMode::Design, {15, -2.2, 6, -6.6}},
      {"characteristic variant", 1, false, EnvelopeMode::Design, {10, -2, 4, -6}},
  };
  for (const Case& c : cases) {
    Supports j({0, 3}, variants);
    j.s.variants.CurrentVariant = {c.current, 1};
    j.s.options.designValues = c.variantDesign;
    j.s.options.envelopeMode = c.envelope;
    j.s.later.ReadoutPlaces = {{1, 0, 0, 0}, {2, 0, 0, 0}};
    ListReactionValues(j.s, j.context);
    const ListState& l = j.s.lists;
    EXPECT_EQ(l.ListNumbers, (std::vector<std::int32_t>{1, 2})) << c.name;
    const std::vector<double> got = column(l.ListRowsMax, 2);
    // Two supports in two variants make four rows, while ListNumbers names each support once.
    ASSERT_EQ(got.size(), 4u) << c.name;
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.rows[k], 1e-12) << c.name << " " << k;
    EXPECT_EQ(j.view.titles, std::vector<std::string>{"Lista wartości reakcji"});
    EXPECT_FALSE(j.view.numberShown);
    // The list covers every variant, yet the user's own choice of variant must be the same
    // afterwards.
    EXPECT_EQ(j.s.variants.CurrentVariant[0], c.current);
  }
  Supports j({0, 3}, variants);
  // Accepting the list empties both its rows and the read-out places it was made from.
  j.view.answer = true;
  j.s.later.ReadoutPlaces = {{1, 0, 0, 0}};
  ListReactionValues(j.s, j.context);
  EXPECT_TRUE(j.s.lists.ListRowsMax.empty());
  EXPECT_TRUE(j.s.later.ReadoutPlaces.empty());
}

TEST(FullReactionReadout, OneRowPairPerComponentNonZeroInSomeVariant) {
  // Support 1: RX 2 and RZ 10 in variant 1, RX -1 and RZ -4 in variant 2;
  // support 2 carries RZ only. Both variants variable.
  Values6 a1{2, 0, 10, 0, 0, 0}, a2{-1, 0, -4, 0, 0, 0};
  Supports j({0, 3}, {{a1, rz(3)}, {a2, rz(0)}});
  j.s.variants.CurrentVariant = {0, 1};
  j.s.later.ReadoutPlaces = {{1, 0, 0, 0}, {2, 0, 0, 0}};
  ListFullReactionReadout(j.s, j.context);
  const ListState& l = j.s.lists;
  EXPECT_EQ(l.ListNumbers, (std::vector<std::int32_t>{1, 2}));
  ASSERT_EQ(l.ListComponentMarks.size(), 2u);
  EXPECT_EQ(l.ListComponentMarks[0], (std::array<std::uint8_t, 6>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(l.ListComponentMarks[1], (std::array<std::uint8_t, 6>{0, 0, 1, 0, 0, 0}));
  // Led by RX, then by RZ, at support 1; by RZ at support 2. Each maximum
  // takes variant 1 alone, each minimum variant 2 alone.
  ASSERT_EQ(l.ListRowsMax.size(), 3u);
  ASSERT_EQ(l.ListRowsMin.size(), 3u);
  for (std::size_t r = 0; r < 2; ++r) {
    EXPECT_DOUBLE_EQ(l.ListRowsMax[r][0], 2);
    EXPECT_DOUBLE_EQ(l.ListRowsMax[r][2], 10);
    EXPECT_DOUBLE_EQ(l.ListRowsMin[r][0], -1);
    EXPECT_DOUBLE_EQ(l.ListRowsMin[r][2], -4);
  }
  EXPECT_DOUBLE_EQ(l.ListRowsMax[2][2], 3);
  // RZ of support 2 is 3 in variant 1 and 0 in variant 2. Being non-zero in one variant is enough
  // for a row pair, and the 0 then counts as the minimum.
  EXPECT_DOUBLE_EQ(l.ListRowsMin[2][2], 0);
  EXPECT_TRUE(l.ListPairMode);
  EXPECT_EQ(j.view.titles, std::vector<std::string>{"Pełny odczyt reakcji (Max/Min)"});
}

TEST(FullReactionReadout, TurnedSupportReadsInGlobalOrNodalAxes) {
  // A support turned 90 degrees about Z: its x` is the global Y.
  Supports j({0, 3}, {{Values6{3, 0, 0, 0, 0, 0}, rz(1)}, {Values6{-1, 0, 0, 0, 0, 0}, rz(1)}});
  // The support word carries the angle as the bit pattern of a float, so 90 degrees is copied bit
  // for bit rather than converted to the integer 90.
  const int word = std::bit_cast<std::int32_t>(90.0f);
  j.s.shown.ShownReactions[0].supportWord = word;
  std::vector<TReactionRec> records = *j.s.job.typed(files::kSWR).readRange(0, 4);
  // The angle must stand in the shown record and in the file for both variants. Support 1 has file
  // records 0 and 2, since two supports are written per variant.
  records[0].supportWord = records[2].supportWord = word;
  ASSERT_TRUE(j.s.job.typed(files::kSWR).rewrite(records).isOk());
  j.s.variants.CurrentVariant = {0, 1};
  for (const bool nodal : {false, true}) {
    j.s.later.readoutOptions.reactions.nodalAxes = nodal;
    j.s.later.ReadoutPlaces = {{1, 0, 0, 0}};
    ListFullReactionReadout(j.s, j.context);
    // The reaction lies along the support's own x`, component 0 in nodal axes. In global axes the
    // same force is component 1, Y.
    const std::size_t c = nodal ? 0 : 1;
    ASSERT_EQ(j.s.lists.ListComponentMarks.size(), 1u);
    EXPECT_EQ(j.s.lists.ListComponentMarks[0][c], 1) << nodal;
    // The other horizontal component must stay unmarked: a rounding remainder of the 90 degree
    // turn may not open a row pair of its own.
    EXPECT_EQ(j.s.lists.ListComponentMarks[0][1 - c], 0) << nodal;
    ASSERT_EQ(j.s.lists.ListRowsMax.size(), 1u);
    EXPECT_NEAR(std::fabs(j.s.lists.ListRowsMax[0][c]), 3, 1e-9) << nodal;
  }
}

TEST(ReactionReadoutEnd, FullReadoutOrValueListFollowThePick) {
  Supports j({0, 3}, {{rz(5), rz(1)}, {rz(2), rz(1)}});
  j.s.variants.CurrentVariant = {0, 1};
  TReadoutOptionsRec& o = j.s.later.readoutOptions.reactions;
  j.s.pick.flag(PendingAction::ReactionReadout) = true;
  j.s.pick.PickNodes = true;
  o.mode = kFullReadoutMode;
  j.s.pick.PickedItems = {1};
  j.s.later.selectionTool = static_cast<int>(SelectionTool::None);
  FinishSelection(j.s, j.context);
  o.mode = 2;
  o.fullList = true;
  j.s.pick.PickedItems = {2};
  // The pending flag and PickNodes were set once, before the first pick, so this call also shows
  // that finishing a read-out leaves the action ready for the next pick.
  FinishSelection(j.s, j.context);
  EXPECT_EQ(j.view.titles,
            (std::vector<std::string>{"Pełny odczyt reakcji (Max/Min)", "Lista wartości reakcji"}));
}

// The computed simple beam of the results fixture, started.
class ReactionMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The job has to be solved before the start, which opens the result file that the solver
    // leaves in the folder.
    ASSERT_EQ(computedSimpleBeam(dir.path()).outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  }
  // The order of the members matters: run takes its path from dir, and s refers into run.
  // Destruction goes the other way, so the folder outlives the run that uses it.
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  ResultsState& s = run.state;
};

TEST_F(ReactionMenu, ASingleComponentLeadsTheEnvelope) {
  s.JobHeader.reactionEnvelopeLead = 0;
  const auto fixed = s.model.FixedComponentMask;
  s.model.FixedComponentMask = {0, 0, 1, 0, 0, 0};
  ShowReactionsMenu(s, run.context);
  // The lead counts components from 1, with 0 for none, so RZ at mask index 2 gives 3.
  EXPECT_EQ(s.JobHeader.reactionEnvelopeLead, 3);
  EXPECT_TRUE(s.resultMenus.item(ResultMenu::Reactions, ModeItem::WgRZ).checked);
  EXPECT_FALSE(s.resultMenus.item(ResultMenu::Reactions, ModeItem::WgRX).visible);
  EXPECT_TRUE(s.panel.shown(ResultButton::Reakcje));
  s.JobHeader.reactionEnvelopeLead = 0;
  // The beam's own mask fixes more than one component, so there is no single one to take the lead
  // and it stays 0.
  s.model.FixedComponentMask = fixed;
  ShowReactionsMenu(s, run.context);
  EXPECT_EQ(s.JobHeader.reactionEnvelopeLead, 0);
}

TEST_F(ReactionMenu, OldReadoutsLoadTheWallsOnlyWithoutKeptPlaces) {
  ShowReactionsMenu(s, run.context);
  // Entries 0 and beyond the three calculation nodes are no nodes.
  ASSERT_TRUE(s.job.typed(files::kSSC).rewrite(std::vector<TWallNodeRec>{{2}, {0}, {9}}).isOk());
  s.later.ReadoutPlaces = {{1, 0, 0, 0}};
  // With a place kept from before, the click resumes the read-out and leaves the wall file unread.
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Reactions, ModeItem::StareOdczyty));
  EXPECT_TRUE(s.WallNodes.empty());
  EXPECT_FALSE(s.pick.wallAverages);
  EXPECT_TRUE(s.pick.flag(PendingAction::ReactionReadout));
  // Without kept places the same click reads the file, and of the entries 2, 0 and 9 just node 2
  // is within 1 to 3.
  s.later.ReadoutPlaces.clear();
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Reactions, ModeItem::StareOdczyty));
  EXPECT_EQ(s.WallNodes, std::vector<std::int32_t>{2});
  EXPECT_TRUE(s.pick.wallAverages);
}

TEST_F(ReactionMenu, CourseOfClampingMomentsTakesAMomentComponent) {
  s.JobHeader.modelKind = static_cast<std::uint8_t>(ModelKind::Grillage);
  // The mask fixes RZ and the moments about X and Y, so two moments are open to choice.
  s.model.FixedComponentMask = {0, 0, 1, 1, 1, 0};
  ShowReactionsMenu(s, run.context);
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Reactions, ModeItem::MomUtwier));
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Reactions, ModeItem::Razem));
  // A course shows one component, so "Razem", chosen just before, must give way to the first fixed
  // moment: MuX, index 3 of the mask.
  ASSERT_TRUE(resultItemClick(s, run.context, ResultMenu::Reactions, ModeItem::Przebiegi));
  const auto& m = s.resultMenus;
  EXPECT_TRUE(m.item(ResultMenu::Reactions, ModeItem::MuX).checked);
  EXPECT_FALSE(m.item(ResultMenu::Reactions, ModeItem::Razem).checked);
  EXPECT_FALSE(m.item(ResultMenu::Reactions, ModeItem::Razem).visible);
  EXPECT_EQ(s.model.ReactionComponentMask, (std::array<std::uint8_t, 6>{0, 0, 0, 1, 0, 0}));
  EXPECT_TRUE(s.later.CoursePickActive);
  // A result of 0 from rfind with start 0 means that the prompt begins with this text; whatever
  // follows it is left open.
  EXPECT_EQ(s.pick.CurrentPrompt.rfind("Przebieg reakcji - wybierz odcinek", 0), 0u);
}

}  // namespace
}  // namespace tarvo::test
