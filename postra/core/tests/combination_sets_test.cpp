// Combination sets on .WAR files written in the test.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "postra/core/combination/combination_sets.h"
#include "tests/support/postra/hand_job.h"

namespace tarvo::test {
namespace {

TLoadSchemeRec variant(const std::string& name, float plus = 1.5f, std::uint8_t attribute = 1) {
  TLoadSchemeRec r;
  r.name = name;
  r.plusFactor = plus;
  r.minusFactor = 0.9f;
  r.participationMultiplier = 1;
  r.attribute = attribute;
  return r;
}

// B schemes, A added variants, H + 1 sets; `records` replace .WAR.
struct SetJob {
  void open(int schemes, int added, int highest, int current, const std::vector<TLoadSchemeRec>& records,
            const std::vector<std::string>& names = {}) {
    job.builder().node(0, 0, 0);
    job.calcNode(1, 0, 0, 0, 0);
    job.header().addedVariantCount = added;
    job.header().highestCombinationSet = static_cast<std::uint8_t>(highest);
    job.header().currentCombinationSet = static_cast<std::uint8_t>(current);
    job.write(schemes);
    ASSERT_TRUE(job.builder().job().typed(files::kWAR).rewriteOrDelete(records).isOk());
    std::vector<TCombinationSetRec> zes;
    for (const std::string& n : names) zes.push_back(TCombinationSetRec{n});
    if (!zes.empty()) {
      ASSERT_TRUE(job.builder().job().typed(files::kZES).rewrite(zes).isOk());
    }
    ASSERT_TRUE(StartStageOne(run.state, run.context, job.argument(), {800, 600}));
  }
  std::vector<TLoadSchemeRec> blocks(int count, int perBlock) {
    std::vector<TLoadSchemeRec> out;
    for (int k = 0; k < count * perBlock; ++k) out.push_back(variant(std::string("r").append(std::to_string(k))));
    return out;
  }
  std::vector<std::string> warNames() {
    std::vector<std::string> out;
    const auto records = job.builder().job().readAll(files::kWAR).value();
    for (const auto& r : records) out.push_back(r.name);
    return out;
  }
  std::vector<std::string> zesNames() {
    std::vector<std::string> out;
    const auto records = job.builder().job().readAll(files::kZES).value();
    for (const auto& r : records) out.push_back(r.name);
    return out;
  }
  HandJob job;
  ResultsRun run{job.dir() / "setup.ini"};
};

TEST(Sets, TheCurrentSetsBlockIsRead) {
  SetJob s;
  s.open(3, 2, 1, 1, s.blocks(2, 5));
  ReadCombinationSet(s.run.state, s.run.context);
  EXPECT_EQ(s.run.state.variants.VariantNames, (std::vector<std::string>{"r5", "r6", "r7", "r8", "r9"}));
  EXPECT_EQ(s.run.state.variants.PlusFactors, std::vector<double>(5, 1.5));
  EXPECT_EQ(s.run.state.variants.MinusFactors, std::vector<double>(5, static_cast<double>(0.9f)));
  EXPECT_TRUE(s.run.ui.messages().empty());
}

TEST(Sets, GroupsAndLeaders) {
  SetJob s;
  auto records = s.blocks(1, 5);
  records[0].attribute = 3;
  records[0].exclusionGroups = {2, 0, 2, 11};
  records[1].attribute = 3;  // conditional without groups
  records[3].attribute = 4;
  records[3].leaders = "1-3,5";
  records[4].attribute = 4;
  records[4].leaders = "0-1,7,5";  // ends at once: nothing
  records[2].attribute = 4;
  records[2].leaders = "2-4,9";  // itself and 9 dropped
  records[2].followsAllLeaders = 1;
  s.open(5, 0, 0, 0, records);
  ReadCombinationSet(s.run.state, s.run.context);
  const VariantInputs& v = s.run.state.variants;
  EXPECT_EQ(v.ExclusionGroups[1], (std::vector<std::int32_t>{1, 1}));
  for (std::size_t g = 0; g < v.ExclusionGroups.size(); ++g)
    if (g != 1) {
      EXPECT_TRUE(v.ExclusionGroups[g].empty()) << g;
    }
  EXPECT_EQ(v.Dependencies, (std::vector<TDependencyRec>{{3, 2, 1}, {3, 4, 1}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 5, 0}}));
}

TEST(ParseNumberList, ListsAndRanges) {
  struct Case {
    std::string text;
    std::int32_t limit;
    std::vector<std::int32_t> numbers;
  };
  const std::vector<Case> cases = {
      {"7-9", 10, {7, 8, 9}},  {"5-3", 10, {}},          {"0,2", 10, {}},         {"2,x", 10, {2}},
      {"1-2-3", 10, {}},       {"4,4", 10, {4}},         {"2,1,2", 10, {2, 1, 2}}, {"1-999999999", 5, {1, 2, 3, 4, 5}},
      {"3-", 5, {}},           {"3-x,4", 5, {}},         {"1,3-", 5, {1}},        {"4-7", 5, {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VariantInputs v;
    std::string text = c.text;
    ParseNumberList(v, text, c.limit);
    EXPECT_EQ(v.ParsedNumbers, c.numbers);
  }
}

TEST(Sets, AShortOrMissingWarGivesTheFallbackAndTheMessage) {
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "short");
    SetJob s;
    auto records = s.blocks(1, 3);
    s.open(3, 1, 0, 0, missing ? std::vector<TLoadSchemeRec>{} : records);
    ReadCombinationSet(s.run.state, s.run.context);
    const VariantInputs& v = s.run.state.variants;
    EXPECT_EQ(v.VariantNames, std::vector<std::string>(4));
    EXPECT_EQ(v.PlusFactors, std::vector<double>(4, 1.0));
    EXPECT_EQ(v.LoadMultipliers, std::vector<double>(4, 1.0));
    EXPECT_EQ(v.VariantAttributes, (std::vector<std::uint8_t>{1, 1, 1, 0}));
    EXPECT_EQ(s.run.texts(), std::vector<std::string>{"UWAGA Nie można odczytać zestawu"});
  }
}

TEST(Sets, DeletingAllKeepsTheCurrentBlockOnly) {
  SetJob s;
  s.open(2, 0, 2, 2, s.blocks(3, 2), {"Bazowy", "Lato", "Zima"});
  s.run.ui.addAnswer(true);
  DeleteCombinationSets(s.run.state, s.run.context, SetDeletion::AllButCurrent);
  EXPECT_EQ(s.run.ui.messages().at(0).text, "Usunąć wszystkie zestawy?");
  EXPECT_EQ(s.run.ui.messages().at(0).secondLine, "Zostanie tylko (Zima)");
  EXPECT_EQ(s.warNames(), (std::vector<std::string>{"r4", "r5"}));
  EXPECT_FALSE(std::filesystem::exists(s.job.path("ZES")));
  const TJobHeaderRec h = readJobHeader(s.job.path("OGL")).value();
  EXPECT_EQ(h.highestCombinationSet, 0);
  EXPECT_EQ(h.currentCombinationSet, 0);
  EXPECT_EQ(s.run.state.variants.VariantNames, (std::vector<std::string>{"r4", "r5"}));
}

TEST(Sets, DeletingTheCurrentSetKeepsTheOthers) {
  SetJob s;
  s.open(2, 1, 2, 1, s.blocks(3, 3), {"Bazowy", "Lato", "Zima"});
  s.run.ui.addAnswer(true);
  DeleteCombinationSets(s.run.state, s.run.context, SetDeletion::Current);
  EXPECT_EQ(s.run.ui.messages().at(0).secondLine, "(Lato)");
  EXPECT_EQ(s.warNames(), (std::vector<std::string>{"r0", "r1", "r2", "r6", "r7", "r8"}));
  EXPECT_EQ(s.zesNames(), (std::vector<std::string>{"Bazowy", "Zima"}));
  const TJobHeaderRec h = readJobHeader(s.job.path("OGL")).value();
  EXPECT_EQ(h.highestCombinationSet, 1);
  EXPECT_EQ(h.currentCombinationSet, 0);
  EXPECT_EQ(s.run.state.variants.VariantNames, (std::vector<std::string>{"r0", "r1", "r2"}));
}

TEST(Sets, ANoLeavesEverySetFile) {
  SetJob s;
  s.open(2, 0, 1, 1, s.blocks(2, 2), {"Bazowy", "Lato"});
  const FileSet before = filesIn(s.job.dir().path());
  s.run.ui.addAnswer(false);
  DeleteCombinationSets(s.run.state, s.run.context, SetDeletion::Current);
  EXPECT_EQ(filesIn(s.job.dir().path()), before);
}

TEST(Sets, SetsAreChosenByIndexNotByName) {
  SetJob s;
  s.open(1, 0, 3, 0, s.blocks(4, 1), {"Bazowy", "Zima", "Zima", "A&B"});
  SelectCombinationSet(s.run.state, s.run.context, 2);
  EXPECT_EQ(s.run.state.variants.VariantNames, std::vector<std::string>{"r2"});
  EXPECT_EQ(s.run.state.variants.CurrentSetName, "Zima");
  EXPECT_EQ(readJobHeader(s.job.path("OGL")).value().currentCombinationSet, 2);
  SelectCombinationSet(s.run.state, s.run.context, 3);
  EXPECT_EQ(s.run.state.variants.VariantNames, std::vector<std::string>{"r3"});
  EXPECT_EQ(s.run.state.variants.CurrentSetName, "A&B");
}

}  // namespace
}  // namespace tarvo::test
