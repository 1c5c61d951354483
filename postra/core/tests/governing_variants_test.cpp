// The governing variable variants of one read-out place and the lines of
// the governing variants on the read-out labels, on a simply supported beam
// computed by the solver whose reactions are statically determinate: a
// force F down at midspan gives RZ = F/2 upwards at each support
// (tests/support/postra/governing_job.h).

#include <gtest/gtest.h>

#include "postra/core/readouts/governing_variants.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_number_format.h"
#include "tests/support/postra/governing_job.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// A view that keeps what each list window was asked to show.
struct ListRecord {
  ResultListRequest request;
  std::vector<std::int32_t> variants;
  std::vector<ListValues> rows;
  bool governingFlag = false, valuesFlag = false;
};
class RecordingView : public ResultsView {
 public:
  explicit RecordingView(ResultsState& s) : s_(s) {}
  bool showResultList(const ResultListRequest& r) override {
    lists.push_back({r, s_.pick.PickedItems, s_.lists.ListRowsMax, s_.lists.flag(ListKind::GoverningVariants),
                     s_.lists.flag(ListKind::VariableVariantValues)});
    return true;
  }
  void showGoverningVariants(const std::string& caption) override { captions.push_back(caption); }
  std::vector<ListRecord> lists;
  std::vector<std::string> captions;

 private:
  ResultsState& s_;
};

class GoverningVariants : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(governingBeam(dir.path()).outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
    ShowReactionsMenu(s, context);
    s.variants.CurrentVariant[0] = 0;
    s.options.envelopeRule = EnvelopeRule::Summation;
    s.options.envelopeMode = EnvelopeMode::Design;
    s.options.envelopeExtent = EnvelopeExtent::Together;
    ASSERT_TRUE(LoadVariantResults(s, context) == VariantLoad::Loaded);
    s.options.fullMenu = true;
    s.pick.flag(PendingAction::ReactionReadout) = true;
    s.later.readoutOptions.reactions.components = {false, false, true, false, false, false};
  }
  std::int32_t calcNode(int model) const { return s.model.NodeIndexOfNumber[static_cast<std::size_t>(model)]; }
  GoverningPlace placeAt(int modelNode) {
    s.later.ReadoutPlaces = {{calcNode(modelNode), 0, 0, 0}};
    auto g = governingPlaceOf(s, run.ui, ReadoutKind::Reactions);
    EXPECT_TRUE(g.has_value());
    return g.value_or(GoverningPlace{});
  }
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  ResultsState& s = run.state;
  RecordingView view{run.state};
  ResultsContext context{run.settings, run.ui, view, run.context.startProgram};
};

TEST_F(GoverningVariants, ListsThePermanentVariantThenTheContributorsOfEachExtreme) {
  const GoverningPlace g = placeAt(1);
  const GoverningForm form = ComponentChoice(s, ReadoutKind::Reactions, g);
  // One shown component (RZ): it is chosen and " Dla " is hidden.
  EXPECT_EQ(s.later.ComponentChoice, 3);
  EXPECT_FALSE(form.groupShown);
  EXPECT_TRUE(form.listsMax && form.listsMin && form.newMax && form.newMin);

  ListGoverningVariants(s, context, g, Extreme::Maximum);
  ListGoverningVariants(s, context, g, Extreme::Minimum);
  ASSERT_EQ(view.lists.size(), 2u);
  EXPECT_EQ(view.lists[0].request.caption, "Warianty dla MAX");
  EXPECT_FALSE(view.lists[0].request.numberBoxShown);
  EXPECT_TRUE(view.lists[0].governingFlag);
  EXPECT_EQ(view.lists[0].variants, (std::vector<std::int32_t>{1, 2, 4}));
  EXPECT_EQ(view.lists[1].request.caption, "Warianty dla MIN");
  EXPECT_EQ(view.lists[1].variants, (std::vector<std::int32_t>{1, 3}));
  // OK clears the flag and the variants.
  EXPECT_FALSE(s.lists.flag(ListKind::GoverningVariants));
  EXPECT_TRUE(s.pick.PickedItems.empty());
}

TEST_F(GoverningVariants, ValuesTakeTheFactorOfTheListAndTheLoadMultiplier) {
  const GoverningPlace g = placeAt(1);
  (void)ComponentChoice(s, ReadoutKind::Reactions, g);
  ListGoverningValues(s, context, ReadoutKind::Reactions, g, Extreme::Maximum);
  ListGoverningValues(s, context, ReadoutKind::Reactions, g, Extreme::Minimum);
  s.options.envelopeMode = EnvelopeMode::Characteristic;
  ListGoverningValues(s, context, ReadoutKind::Reactions, g, Extreme::Maximum);
  ASSERT_EQ(view.lists.size(), 3u);
  struct Row {
    std::int32_t variant;
    double rz;
  };
  const std::vector<std::vector<Row>> expected = {
      {{1, 5}, {2, 10 * 1.5 * 1.2}, {4, 3}},  // design maximum: (+) factors
      {{1, 5}, {3, -4 * 1.3}},                // design minimum: (-) factors
      {{1, 5}, {2, 10 * 1.2}, {4, 3}},        // characteristic: the load multiplier alone
  };
  for (std::size_t l = 0; l < expected.size(); ++l) {
    SCOPED_TRACE(l);
    const ListRecord& r = view.lists[l];
    EXPECT_TRUE(r.valuesFlag);
    ASSERT_EQ(r.rows.size(), expected[l].size());
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
      EXPECT_EQ(r.variants[i], expected[l][i].variant);
      EXPECT_NEAR(r.rows[i][2], expected[l][i].rz, 1e-6);
      EXPECT_NEAR(r.rows[i][0], 0, 1e-6);  // no horizontal load
    }
  }
  EXPECT_EQ(view.lists[0].request.caption, "Reakcje dla MAX");
  EXPECT_EQ(view.lists[1].request.caption, "Reakcje dla MIN");
  EXPECT_EQ(view.lists[0].request.tag, 0);
  s.JobHeader.reactionEnvelopeLead = 3;
  EXPECT_EQ(governingValuesTitle(s, ReadoutKind::Reactions, Extreme::Maximum), "Reakcje wg RZ dla MAX");
}

TEST_F(GoverningVariants, ButtonsFollowTheChoiceTheLeadAndTheContributors) {
  // RX at the right support, which fixes Z only: no component, nothing to
  // list or define.
  s.later.readoutOptions.reactions.components = {true, false, false, false, false, false};
  GoverningPlace right = placeAt(3);
  GoverningForm form = ComponentChoice(s, ReadoutKind::Reactions, right);
  EXPECT_EQ(s.later.ComponentChoice, 0);
  EXPECT_FALSE(form.groupShown);
  EXPECT_FALSE(form.listsMax || form.listsMin || form.newMax || form.newMin);

  // Two shown components at the left support: " Dla " with the first.
  s.later.readoutOptions.reactions.components = {true, false, true, false, false, false};
  GoverningPlace left = placeAt(1);
  form = ComponentChoice(s, ReadoutKind::Reactions, left);
  EXPECT_TRUE(form.groupShown);
  EXPECT_EQ(s.later.ComponentChoice, 1);
  EXPECT_EQ(form.shown, (std::array<bool, 6>{true, false, true, false, false, false}));
  EXPECT_EQ(form.captions[3], "MuX");

  // A lead set in the envelope menu chooses the column and hides " Dla ".
  s.JobHeader.reactionEnvelopeLead = 3;
  form = ComponentChoice(s, ReadoutKind::Reactions, left);
  EXPECT_EQ(s.later.ComponentChoice, 3);
  EXPECT_FALSE(form.groupShown);

  // "Tylko maximum" offers the maximum only; an added variant (above B = 4)
  // among the contributors disables its "Nowy wariant".
  s.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
  left.tables.max[1][2] = 5;
  enableGoverningButtons(s, left, form);
  EXPECT_TRUE(form.listsMax);
  EXPECT_FALSE(form.newMax);
  EXPECT_FALSE(form.listsMin || form.newMin);
}

TEST_F(GoverningVariants, NewVariantTakesThePermanentAndContributingBaseVariants) {
  const GoverningPlace g = placeAt(1);
  (void)ComponentChoice(s, ReadoutKind::Reactions, g);
  const NewGoverningVariant max = newGoverningVariant(s, ReadoutKind::Reactions, g, Extreme::Maximum);
  EXPECT_EQ(max.components, (std::vector<std::int32_t>{1, 2, 4}));
  EXPECT_EQ(max.factors, NewVariantFactors::DesignPlus);
  const NewGoverningVariant min = newGoverningVariant(s, ReadoutKind::Reactions, g, Extreme::Minimum);
  EXPECT_EQ(min.components, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(min.factors, NewVariantFactors::DesignMinus);
  EXPECT_EQ(newGoverningVariant(s, ReadoutKind::Displacements, g, Extreme::Maximum).factors,
            NewVariantFactors::Characteristic);
}

TEST_F(GoverningVariants, DisplacementsAtANodeWithTheirValuesInMillimetres) {
  // Midspan deflection of a simply supported beam: F L³ / 48 EI, down for
  // a downward force. EI from the section of the job (E of the default
  // material times I): compare the ratios, which the beam formula fixes.
  s.pick.flag(PendingAction::ReactionReadout) = false;
  s.pick.flag(PendingAction::DeflectionReadout) = true;
  s.later.readoutOptions.deflections.components = {false, false, true, false, false, false};
  s.later.ReadoutPlaces = {{calcNode(2), 0, 0, 0}};
  ASSERT_EQ(activeReadoutKind(s), ReadoutKind::Displacements);
  const auto g = governingPlaceOf(s, run.ui, ReadoutKind::Displacements);
  ASSERT_TRUE(g);
  (void)ComponentChoice(s, ReadoutKind::Displacements, *g);
  EXPECT_EQ(s.later.ComponentChoice, 3);
  // Upward UZ is the maximum: variant 3 alone; downward: 2 and 4.
  EXPECT_EQ(governingVariantNumbers(s, *g, Extreme::Maximum), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(governingVariantNumbers(s, *g, Extreme::Minimum), (std::vector<std::int32_t>{1, 2, 4}));
  ListGoverningValues(s, context, ReadoutKind::Displacements, *g, Extreme::Minimum);
  ASSERT_EQ(view.lists.size(), 1u);
  const auto& rows = view.lists[0].rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(view.lists[0].request.caption, "Ugięcia dla MIN");
  // Proportional to F times the list's factor: 10, 20 x 1.0 x 1.2, 6.
  EXPECT_LT(rows[0][2], 0);
  EXPECT_NEAR(rows[1][2] / rows[0][2], 20 * 1.2 / 10, 1e-6);  // 1.2 held as f32
  EXPECT_NEAR(rows[2][2] / rows[0][2], 6.0 / 10, 1e-6);
}

// Under choice among permanent variants the label names the variant that
// governs: variants 1, 2, 3 permanent, RZ = 5, 10 x 1.5 x 1.2, -4 x 1.3 at
// the left support; the midspan deflection is largest upwards in 3 and
// downwards in 2.
TEST_F(GoverningVariants, LabelsUnderChoiceAmongPermanentVariantsNameTheGoverningVariant) {
  for (std::size_t v : {1u, 2u}) s.variants.VariantAttributes[v] = kPermanent;
  s.options.envelopeRule = EnvelopeRule::PermanentChoice;
  s.later.ReadoutPlaces = {{calcNode(1), 0, 0, 0}};
  const NumberFormat f = resultsNumberFormat(s);
  auto num = [&](double v) { return FormatResultValue(f.decimals, v, f); };
  struct Case {
    EnvelopeExtent extent;
    std::string value, line;
  };
  const Case cases[] = {{EnvelopeExtent::Together, num(18) + "/" + num(-5.2), "max:2/min:3"},
                        {EnvelopeExtent::OnlyMaximum, num(18), "max:2"},
                        {EnvelopeExtent::OnlyMinimum, num(-5.2), "min:3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    s.options.envelopeExtent = c.extent;
    PrepareReadouts(s, run.ui);
    ASSERT_EQ(s.later.readouts.marks.labels.size(), 1u);
    EXPECT_EQ(s.later.readouts.marks.labels[0].lines, (std::vector<std::string>{"RZ=" + c.value + "kN", c.line}));
  }

  // Displacements: the line only with "War.zmienne" and a lead.
  s.options.envelopeExtent = EnvelopeExtent::Together;
  s.pick.flag(PendingAction::ReactionReadout) = false;
  s.pick.flag(PendingAction::DeflectionReadout) = true;
  ShowDeflectionsMenu(s, context);
  s.variants.CurrentVariant[0] = 0;
  ASSERT_TRUE(LoadVariantResults(s, context) == VariantLoad::Loaded);
  s.later.readoutOptions.deflections.components = {false, false, true, false, false, false};
  s.later.ReadoutPlaces = {{calcNode(2), 0, 0, 0}};
  PrepareReadouts(s, run.ui);
  ASSERT_EQ(s.later.readouts.marks.labels.size(), 1u);
  EXPECT_EQ(s.later.readouts.marks.labels[0].lines.size(), 1u);
  s.later.readoutOptions.deflections.variableVariants = true;
  s.JobHeader.displacementEnvelopeLead = 3;
  PrepareReadouts(s, run.ui);
  ASSERT_EQ(s.later.readouts.marks.labels.size(), 1u);
  ASSERT_EQ(s.later.readouts.marks.labels[0].lines.size(), 2u);
  EXPECT_EQ(s.later.readouts.marks.labels[0].lines[1], "max:3/min:2");

  // Forces led by the bending moment, at the end of bar 1 at midspan:
  // M = F L / 4 = 10, 20, -8 kNm for sagging positive, so 20 x 1.5 x 1.2 =
  // 36 of 2 and -8 x 1.3 = -10.4 of 3 govern; for sagging negative -20 x 1.0
  // x 1.2 = -24 of 2 and 8 of 3.
  s.pick.flag(PendingAction::DeflectionReadout) = false;
  ShowForcesMenu(s, context);
  s.pick.flag(PendingAction::ForceReadout) = true;
  s.variants.CurrentVariant[0] = 0;
  ASSERT_TRUE(LoadVariantResults(s, context) == VariantLoad::Loaded);
  s.JobHeader.forceEnvelopeLead = 6;  // the moment in the frame's plane
  TReadoutOptionsRec& o = s.later.readoutOptions.forces;
  o.components = {false, false, false, false, false, true};
  o.mode = 2;
  o.variableVariants = true;
  s.later.ReadoutPlaces = {{calcNode(2), 1, 0, 0}};
  PrepareReadouts(s, run.ui);
  ASSERT_EQ(s.later.readouts.marks.labels.size(), 1u);
  const auto& lines = s.later.readouts.marks.labels[0].lines;
  ASSERT_EQ(lines.size(), 3u);
  const std::vector<std::string> sagging{"Mg=" + num(36) + "/" + num(-10.4) + " kNm", "max:2/min:3"};
  const std::vector<std::string> hogging{"Mg=" + num(8) + "/" + num(-24) + " kNm", "max:3/min:2"};
  const std::vector<std::string> shown(lines.begin() + 1, lines.end());
  EXPECT_TRUE(shown == sagging || shown == hogging) << lines[1] << " " << lines[2];
}

}  // namespace
}  // namespace tarvo::test
