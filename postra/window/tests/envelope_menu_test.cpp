// The switch to the envelope, the permanent-variant warnings and the
// envelope menu on jobs written in the test.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "postra/core/combination/combination_sets.h"
#include "postra/window/envelope_menu.h"
#include "tests/support/postra/hand_job.h"

namespace tarvo::test {
namespace {

// Runs the envelope commands on small jobs and compares the state in memory, the messages asked
// and the job files left on disk. Most tests build their job from the records made here, open it,
// and then call one command directly, without a window. The default factors, 1.5 and 0.9, differ
// on purpose: a variable load with such a pair makes the envelope menu ask its question, so tests
// that expect silence pass equal factors for those loads.
TLoadSchemeRec scheme(const std::string& name, std::uint8_t attribute, float plus = 1.5f, float minus = 0.9f) {
  TLoadSchemeRec r;
  r.name = name;
  r.plusFactor = plus;
  r.minusFactor = minus;
  r.participationMultiplier = 1;
  r.attribute = attribute;
  return r;
}

// One node, three variants, `records` as .WAR (H + 1 blocks of three).
struct EnvelopeJob {
  // The variant count is fixed at three, so `records` must hold 3 x (highest + 1) entries: highest
  // = 1 means sets 0 and 1 and six records. The checks are EXPECT, not ASSERT, because a fatal
  // assertion returns from its function and cannot be used in a constructor.
  explicit EnvelopeJob(const std::vector<TLoadSchemeRec>& records, ModelKind kind = ModelKind::SpaceFrame,
                       int highest = 0, int current = 0)
      : job(kind) {
    job.builder().node(0, 0, 0);
    job.calcNode(1, 0, 0, 0, 0);
    job.header().highestCombinationSet = static_cast<std::uint8_t>(highest);
    job.header().currentCombinationSet = static_cast<std::uint8_t>(current);
    job.write(3);
    // Replaces the .WAR after write() and before open(), so that the run starts from these
    // records.
    EXPECT_TRUE(job.builder().job().typed(files::kWAR).rewrite(records).isOk());
    EXPECT_TRUE(job.open(run));
    ReadCombinationSet(run.state, run.context);
  }
  // Reads the .OGL anew on each call, so the checks see what a command saved and not the header in
  // memory.
  TJobHeaderRec header() const { return *readJobHeader(job.path("OGL")); }
  HandJob job;
  // Must follow job, whose folder its initialiser uses.
  ResultsRun run{job.dir() / "setup.ini"};
};

TEST(SwitchToEnvelope, SummationFromVariantThreeRemembersVariantOne) {
  EnvelopeJob j({scheme("a", 1), scheme("b", 2), scheme("c", 2)}, ModelKind::PlaneTruss);
  // The first element is the variant shown, 0 standing for the envelope; the second is the
  // remembered one. Starting from {3, 1} the switch gives {0, 1}: the 3 is not carried over into
  // the second place.
  j.run.state.variants.CurrentVariant = {3, 1};
  ASSERT_EQ(chooseEnvelopeRule(j.run.state, j.run.context, EnvelopeRule::Summation), VariantLoad::Loaded);
  EXPECT_EQ(j.run.state.variants.CurrentVariant, (std::array<std::int32_t, 2>{0, 1}));
  // On a plane truss both fields end as 1 in the saved header; on the space frame of the next test
  // both are 0.
  EXPECT_EQ(j.header().forceEnvelopeLead, 1);
  EXPECT_EQ(j.header().trussEnvelopeByN, 1);
  // Already shown: a reload that keeps the remembered variant.
  ASSERT_EQ(SwitchToEnvelope(j.run.state, j.run.context), VariantLoad::Loaded);
  EXPECT_EQ(j.run.state.variants.CurrentVariant, (std::array<std::int32_t, 2>{0, 1}));
}

TEST(SwitchToEnvelope, FramesKeepTheirLeads) {
  EnvelopeJob j({scheme("a", 1), scheme("b", 2), scheme("c", 2)});
  ASSERT_EQ(SwitchToEnvelope(j.run.state, j.run.context), VariantLoad::Loaded);
  EXPECT_EQ(j.header().forceEnvelopeLead, 0);
  EXPECT_EQ(j.header().trussEnvelopeByN, 0);
  // "Wsp.jednoczesności" is kept in the job only.
  toggleSimultaneity(j.run.state, j.run.context);
  EXPECT_EQ(j.header().simultaneityFactors, 1);
  toggleSimultaneity(j.run.state, j.run.context);
  EXPECT_EQ(j.header().simultaneityFactors, 0);
}

// Attribute 1 is the permanent one; 0, 2, 3 and 4 do not count as such. No permanent variant warns
// under either rule. A single one, as in {1, 2, 2}, warns only under the choice rule, and nothing
// but permanent ones, as in {1, 1, 1}, only under summation.
TEST(CheckPermanentVariants, EachWarningInItsCase) {
  struct Case {
    std::vector<std::uint8_t> attributes;
    EnvelopeRule rule;
    std::vector<std::string> expected;
  };
  const EnvelopeRule sum = EnvelopeRule::Summation, choice = EnvelopeRule::PermanentChoice;
  const std::vector<Case> cases = {
      {{2, 2, 3}, sum, {"Brak wariantów o atrybucie STAŁY"}},
      {{0, 2, 4}, choice, {"Brak wariantów o atrybucie STAŁY"}},
      {{1, 2, 2}, choice, {"Jest tylko jeden wariant STAŁY"}},
      {{1, 2, 2}, sum, {}},
      {{1, 1, 1}, sum, {"Są tylko warianty o atrybucie STAŁY"}},
      {{1, 1, 1}, choice, {}},
      {{1}, sum, {"Są tylko warianty o atrybucie STAŁY"}},
  };
  for (const Case& c : cases) {
    // A new state and run for each case keep the messages of one case out of the next. Only the
    // attributes and the rule are filled in, with no job opened.
    ResultsState state;
    state.variants.VariantAttributes = c.attributes;
    state.options.envelopeRule = c.rule;
    ResultsRun run(std::filesystem::temp_directory_path() / "unused.ini");
    CheckPermanentVariants(state, run.context);
    std::vector<std::string> texts;
    for (const auto& m : run.ui.messages()) {
      EXPECT_EQ(m.title, "UWAGA");
      texts.push_back(m.text);
    }
    // The whole list is compared, so an empty expectation also proves that nothing was shown.
    EXPECT_EQ(texts, c.expected);
  }
}

TEST(ShowEnvelopeMenu, RuleTicksByAnalysisSubsoilAndMenuRange) {
  const EnvelopeRule sum = EnvelopeRule::Summation, choice = EnvelopeRule::PermanentChoice;
  struct Case {
    std::uint8_t analysis, subsoil;
    bool full;
    EnvelopeRule expected;  // from "Wybór ze stałych" ticked before
    bool linearItems;
  };
  // "Wybór ze stałych" falls back to summation only when the analysis is 0 or 1, the subsoil is 0
  // and the menu is not full: {0, 0, false} changes the rule, while {0, 0, true} and {0, 1, false}
  // keep it. For analyses 2 and 3 the rule stays as it was, but the mode and rule items are
  // hidden.
  const std::vector<Case> cases = {
      {0, 0, false, sum, true},     {0, 0, true, choice, true},  {0, 1, false, choice, true},
      {0, 1, true, choice, true},   {1, 0, false, sum, true},    {1, 0, true, choice, true},
      {1, 1, false, choice, true},  {1, 1, true, choice, true},  {2, 0, false, choice, false},
      {2, 0, true, choice, false},  {2, 1, false, choice, false}, {3, 0, false, choice, false},
      {3, 0, true, choice, false},  {3, 1, true, choice, false},
  };
  // Only the variable loads get equal factors. The permanent one keeps 1.5 and 0.9, which shows
  // that its difference raises no question.
  EnvelopeJob j({scheme("a", 1), scheme("b", 2, 1, 1), scheme("c", 2, 1, 1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.analysis) << " " << int(c.subsoil) << " " << c.full);
    j.run.state.JobHeader.analysisKind = c.analysis;
    j.run.state.JobHeader.subsoilKind = c.subsoil;
    j.run.state.options.fullMenu = c.full;
    // Ticked again for each row because the menu call writes this option: the first row leaves it
    // on summation, and the second expects the choice to survive.
    j.run.state.options.envelopeRule = choice;
    const EnvelopeMenu menu = ShowEnvelopeMenu(j.run.state, j.run.context);
    EXPECT_EQ(j.run.state.options.envelopeRule, c.expected);
    EXPECT_EQ(menu.modeShown, c.linearItems);
    EXPECT_EQ(menu.ruleShown, c.linearItems);
  }
  // Equal factors: no question was asked.
  EXPECT_TRUE(j.run.ui.messages().empty());
}

TEST(ShowEnvelopeMenu, SetsAndTheSingleExtentPicture) {
  std::vector<TLoadSchemeRec> war = {scheme("a", 1, 1, 1), scheme("b", 2, 1, 1), scheme("c", 2, 1, 1)};
  war.insert(war.end(), war.begin(), war.end());
  EnvelopeJob j(war, ModelKind::SpaceFrame, 1, 1);
  // The set names are written after the job was opened, so the captions and CurrentSetName checked
  // below depend on the menu call reading them.
  ASSERT_TRUE(j.job.builder().job().typed(files::kZES).rewrite({TCombinationSetRec{"Bazowy"}, TCombinationSetRec{"Zima"}}).isOk());
  j.run.state.options.fullMenu = true;
  const EnvelopeMenu menu = ShowEnvelopeMenu(j.run.state, j.run.context, {.singleExtentPicture = true});
  EXPECT_TRUE(menu.setsShown);
  EXPECT_TRUE(menu.deleteSetsShown);
  EXPECT_TRUE(menu.deleteCurrentSetShown);
  ASSERT_EQ(menu.sets.size(), 2u);
  EXPECT_EQ(menu.sets[0].caption, "Bazowy");
  EXPECT_FALSE(menu.sets[0].checked);
  EXPECT_EQ(menu.sets[1].index, 1);
  EXPECT_TRUE(menu.sets[1].checked);
  EXPECT_EQ(j.run.state.variants.CurrentSetName, "Zima");
  EXPECT_FALSE(menu.togetherShown);
  EXPECT_EQ(j.run.state.options.envelopeExtent, EnvelopeExtent::OnlyMinimum);
}

TEST(ShowEnvelopeMenu, EqualFactorsRewriteOnlyTheCurrentBlock) {
  // Set 1 is current: its variable and dependent records differ, its
  // permanent one too (and stays); set 0 differs as well and stays.
  std::vector<TLoadSchemeRec> war = {scheme("a", 1), scheme("b", 2), scheme("c", 4),
                                     scheme("a", 1), scheme("b", 2), scheme("c", 4, 1.2f, 1.2f)};
  // Record 5 becomes 1.4 against 1.2, a pair unlike that of record 4, so the checks can tell that
  // each (-) factor takes its own record's (+) value and not a common one.
  war[5].plusFactor = 1.4f;
  EnvelopeJob j(war, ModelKind::SpaceFrame, 1, 1);
  const std::vector<std::uint8_t> before = readBytes(j.job.path("WAR"));
  // The answer has to be queued before the call, which asks its question while it runs.
  j.run.ui.addAnswer(true);
  (void)ShowEnvelopeMenu(j.run.state, j.run.context);
  ASSERT_EQ(j.run.ui.messages().size(), 1u);
  EXPECT_EQ(j.run.ui.messages()[0].text, "Różne mnożniki (+) i (-) obc.zmiennych.");
  EXPECT_EQ(j.run.ui.messages()[0].secondLine, "Zmienić na takie same?");
  const std::vector<std::uint8_t> after = readBytes(j.job.path("WAR"));
  const auto records = *j.job.builder().job().readAll(files::kWAR);
  EXPECT_EQ(records[3].minusFactor, 0.9f);
  // Record 4 goes from 0.9 to its own 1.5 and record 5 from 1.2 to 1.4, while the permanent record
  // 3 keeps 0.9.
  EXPECT_EQ(records[4].minusFactor, 1.5f);
  EXPECT_EQ(records[5].minusFactor, 1.4f);
  // 0.9 and 1.4 have no exact float form, so the expected doubles are widened from float; a plain
  // 0.9 would not compare equal. 1.5 is exact and needs no cast.
  EXPECT_EQ(j.run.state.variants.MinusFactors, (std::vector<double>{static_cast<double>(0.9f), 1.5, static_cast<double>(1.4f)}));
  // Only the (-) factors of records 4 and 5 (at 144 of each) changed.
  std::vector<std::uint8_t> expected = before;
  war[4].minusFactor = 1.5f;
  war[5].minusFactor = 1.4f;
  // Lays the two changed records over the old image at k x kSize, so a change to any other byte of
  // the file fails the comparison.
  for (std::size_t k : {4u, 5u}) war[k].encode(expected.data() + k * TLoadSchemeRec::kSize);
  EXPECT_EQ(after, expected);
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + 3 * TLoadSchemeRec::kSize),
            std::vector<std::uint8_t>(before.begin(), before.begin() + 3 * TLoadSchemeRec::kSize));
}

}  // namespace
}  // namespace tarvo::test
