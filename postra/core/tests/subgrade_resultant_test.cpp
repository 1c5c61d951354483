// The resultant of the subgrade reactions: negated spring forces turned into
// global axes by the element's bar, summed by hand.

#include <gtest/gtest.h>

#include "jobfiles/load_scheme_record.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/subgrade_resultant.h"

namespace tarvo::test {
namespace {

TFoundationResultRec element(std::int32_t bar, std::array<float, 6> forces) {
  TFoundationResultRec r;
  r.element = bar;
  for (std::size_t i = 0; i < 6; ++i) r.forces[i] = forces[i];
  r.areas = {0.5, 2};
  return r;
}

void expectVector(const std::array<double, 3>& got, const std::array<double, 3>& want) {
  for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1e-9) << "component " << c;
}

TEST(SubgradeResultant, SingleVariantSumsBothEndsOfEveryElementNegatedInGlobalAxes) {
  ResultsState s;
  s.JobHeader.subsoilElementCount = 2;
  s.JobHeader.modelKind = 6;
  s.variants.CurrentVariant = {1, 1};
  // Bar 7 runs along global Y, so its x' spring force points along Y; bar 3
  // is no calculation bar and keeps the global directions.
  s.model.CalcNodes = {{0, 0, 0}, {0, 4, 0}};
  TBarRec bar;
  bar.firstNode = 1, bar.secondNode = 2;
  s.model.CalcBars = {bar};
  s.model.BarIndexOfNumber = {0, 0, 0, 0, 0, 0, 0, 1};
  s.blocks.subgrade = {element(3, {3, -12, 4, 0, 9, 0}), element(7, {5, 0, 0, 3, 0, 0})};
  ASSERT_TRUE(LoadSubgradeReactions(s).isOk());
  // -(3 + 0) , -(-12 + 9 + 5 + 3), -(4 + 0)
  expectVector(s.shown.subgradeResultantMax, {-3, -5, -4});
  // A change of the element values replaces the sum, never adds to it.
  s.blocks.subgrade = {element(3, {1, 1, 1, 1, 1, 1}), element(7, {0, 0, 0, 0, 0, 0})};
  ASSERT_TRUE(LoadSubgradeReactions(s).isOk());
  expectVector(s.shown.subgradeResultantMax, {-2, -2, -2});
}

TEST(SubgradeResultant, EnvelopeTakesPermanentVariantsAndTheContributorsOfEachEnd) {
  const auto permanent = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
  const auto variable = static_cast<std::uint8_t>(SchemeAttribute::Variable);
  VariantInputs inputs;
  inputs.VariantAttributes = {permanent, variable, variable};
  CombinationEngine engine;
  // Variant 2 entered the maximum at the first end, variant 3 at the
  // second; variant 3 the minimum at the first end only.
  engine.MaxContributors = {ContributorRow{2, 3}, ContributorRow{}};
  engine.MinContributors = {ContributorRow{3, 0}};
  const std::vector<SubgradeEndForces> ends = {
      {{1, 0, 0}, {0, 1, 0}},       // permanent: both ends to both sums
      {{10, 0, 0}, {0, 100, 0}},    // maximum, first end
      {{0, 0, 1000}, {0, 0, 1e4}},  // maximum second end, minimum first end
  };
  ShownTables shown;
  addSubgradeResultant(shown, inputs, engine, ends);
  expectVector(shown.subgradeResultantMax, {11, 1, 1e4});
  expectVector(shown.subgradeResultantMin, {1, 1, 1000});
}

}  // namespace
}  // namespace tarvo::test
