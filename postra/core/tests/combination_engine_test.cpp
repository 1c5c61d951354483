// The combination engine at one point, each case worked by hand from the
// rules of summation by attributes and of choice among permanent variants.

#include <gtest/gtest.h>

#include <cmath>

#include "jobfiles/load_scheme_record.h"
#include "postra/core/combination/combination_engine.h"

namespace tarvo::test {
namespace {

constexpr std::uint8_t P = 1, V = 2, C = 3, D = 4;

struct Variant {
  std::uint8_t attribute = P;
  double plus = 1, minus = 1;
  std::vector<double> values;
  double multiplier = 1;
};

struct Dependency {
  std::int32_t dependent;
  std::vector<std::int32_t> leaders;
  bool all;
};

struct Case {
  const char* name;
  std::vector<Variant> variants;
  EnvelopeRule rule = EnvelopeRule::Summation;
  int lead = 0;
  std::vector<std::vector<std::int32_t>> groups;
  std::vector<Dependency> dependencies;
  bool characteristic = false;  // design mode unless set
  std::vector<double> max, min;
  // Per component, top to bottom; empty for no check.
  std::vector<std::vector<std::int32_t>> maxColumns, minColumns;
  bool hasValue = true;
};

VariantInputs inputsOf(const Case& c) {
  VariantInputs in;
  for (const Variant& v : c.variants) {
    in.VariantNames.emplace_back();
    in.PlusFactors.push_back(v.plus);
    in.MinusFactors.push_back(v.minus);
    in.LoadMultipliers.push_back(v.multiplier);
    in.VariantAttributes.push_back(v.attribute);
  }
  for (std::size_t g = 0; g < c.groups.size(); ++g) in.ExclusionGroups[g] = c.groups[g];
  for (const Dependency& d : c.dependencies)
    for (std::int32_t l : d.leaders) in.Dependencies.push_back({d.dependent, l, static_cast<std::uint8_t>(d.all)});
  return in;
}

std::vector<std::int32_t> column(const std::vector<ContributorRow>& rows, std::size_t j) {
  std::vector<std::int32_t> out;
  for (const ContributorRow& r : rows) {
    if (r[j] == 0) break;
    out.push_back(r[j]);
  }
  return out;
}

// Dependents: factors 1; v1 P 0; v2 V 5; v3 V -2; v4 on 2 (one), v5 on 3,
// v6 on 2 and 3 (all), v7 on 4. v4 follows 2 into the maximum (3), v7
// follows v4 (2), v5 is positive but its leader only lowered the minimum,
// v6 lacks leader 3 in the maximum: Max 5 + 3 + 2, Min -2.
std::vector<Variant> dependents() {
  return {{P, 1, 1, {0}}, {V, 1, 1, {5}}, {V, 1, 1, {-2}}, {D, 1, 1, {3}},
          {D, 1, 1, {4}}, {D, 1, 1, {1}}, {D, 1, 1, {2}}};
}
std::vector<Dependency> dependencyList(bool v6All) {
  return {{4, {2}, false}, {5, {3}, false}, {6, {2, 3}, v6All}, {7, {4}, false}};
}

TEST(CombineAtPoint, HandWorkedCases) {
  const EnvelopeRule choice = EnvelopeRule::PermanentChoice;
  // Lead data: v1 P (-10, 5), v2 V (4, -2), v3 V (-6, 3), (+) 1.5 and
  // (-) 1.2 for the variable ones.
  const std::vector<Variant> leadData = {
      {P, 1.35, 1.0, {-10, 5}}, {V, 1.5, 1.2, {4, -2}}, {V, 1.5, 1.2, {-6, 3}}};
  auto withV8 = dependents();
  withV8.push_back({D, 1, 1, {6}});
  auto v8Deps = dependencyList(true);
  v8Deps.push_back({8, {1}, false});
  const std::vector<Case> cases = {
      // Permanent share 13.5 / 10; v2 adds 1.5 * 4 to the maximum, v3 adds
      // 0 * -6 to the minimum (both parts positive).
      {"summation", {{P, 1.35, 1.0, {10}}, {V, 1.5, 0, {4}}, {V, 1.5, 0, {-6}}}, {}, 0, {}, {}, {},
       {19.5}, {10}, {{2}}, {{3}}},
      // Permanent part -10 / -13.5; v2 takes (-) 0, v3 takes (+) -9.
      {"negative permanent", {{P, 1.35, 1.0, {-10}}, {V, 1.5, 0, {4}}, {V, 1.5, 0, {-6}}}, {}, 0, {}, {}, {},
       {-10}, {-22.5}, {{2}}, {{3}}},
      {"choice", {{P, 1.35, 1.0, {10}}, {V, 1.5, 0, {4}}, {V, 1.5, 0, {-6}}}, choice, 0, {}, {}, {},
       {13.5}, {13.5}, {{1}}, {{1}}},
      // Only v5 of the group enters: 1.5 * 7.
      {"group", {{P, 1.35, 1.0, {0}}, {V, 1.5, 0, {0}}, {V, 1.5, 0, {0}}, {C, 1.5, 0, {3}}, {C, 1.5, 0, {7}}},
       {}, 0, {{4, 5}}, {}, {}, {10.5}, {0}, {{5}}, {{}}},
      // Lead 1: v1's x1 < 0 gives Max += (-) row (-10, 5), Min += (+) row
      // (-13.5, 6.75); Max[1] < 0 so v2 adds 1.2 * (4, -2); Min[1] < 0 so
      // v3 adds 1.5 * (-6, 3).
      {"lead", leadData, {}, 1, {}, {}, {}, {-5.2, 2.6}, {-22.5, 11.25}, {{2}, {}}, {{3}, {}}},
      // Without lead: component 2 permanent (6.75, 5); v3 adds 1.5 * 3 to
      // the maximum, v2 adds 1.2 * -2 to the minimum.
      {"no lead", leadData, {}, 0, {}, {}, {}, {-5.2, 11.25}, {-22.5, 2.6}, {{2}, {3}}, {{3}, {2}}},
      {"dependents", dependents(), {}, 0, {}, dependencyList(true), {}, {10}, {-2}, {{2, 4, 7}}, {{3}}},
      {"dependents, v6 one leader", dependents(), {}, 0, {}, dependencyList(false), {}, {11}, {-2},
       {{2, 4, 6, 7}}, {{3}}},
      // v8 depends on the permanent v1, which always takes part: +6.
      {"permanent leader", withV8, {}, 0, {}, v8Deps, {}, {16}, {-2}, {{2, 4, 7, 8}}, {{3}}},
      // v5 leads both groups and enters once; v6 lowers the minimum.
      {"overlapping groups", {{P, 1, 1, {10}}, {V, 1, 1, {0}}, {V, 1, 1, {0}}, {C, 1, 1, {3}}, {C, 1, 1, {7}},
                              {C, 1, 1, {-2}}},
       {}, 0, {{4, 5}, {5, 6}}, {}, {}, {17}, {8}, {{5}}, {{6}}},
      // The group's extreme is found on the raw values: v5 (5) wins over
      // v4 (3), though v4's product (6) is larger.
      {"raw group values", {{P, 1, 1, {0}}, {V, 1, 1, {0}}, {V, 1, 1, {0}}, {C, 2, 2, {3}}, {C, 1, 1, {5}}},
       {}, 0, {{4, 5}}, {}, {}, {5}, {0}, {{5}}, {{}}},
      {"tie in a group", {{P, 1, 1, {0}}, {V, 1, 1, {0}}, {V, 1, 1, {0}}, {C, 1, 1, {7}}, {C, 1, 1, {7}}},
       {}, 0, {{4, 5}}, {}, {}, {7}, {0}, {{4}}, {{}}},
      {"choice with lead", {{P, 1.35, 1, {10, 1}}, {P, 1.35, 1, {8, 5}}}, choice, 1, {}, {},
       true, {10, 1}, {8, 5}, {{1}, {}}, {{2}, {}}},
      {"choice without lead", {{P, 1.35, 1, {10, 1}}, {P, 1.35, 1, {8, 5}}}, choice, 0, {}, {},
       true, {10, 5}, {8, 1}, {{1}, {2}}, {{2}, {1}}},
      // Multiplier 0.5 alone: 0.5 * 10.
      {"characteristic, summation", {{P, 1.35, 1.0, {10}, 0.5}}, {}, 0, {}, {}, true,
       {5}, {5}},
      {"characteristic, choice", {{P, 1.35, 1.0, {10}, 0.5}}, choice, 0, {}, {}, true,
       {5}, {5}},
      // Permanent part 0 counts as positive: the minimum takes (-) 1.0.
      {"permanent part 0", {{P, 1.35, 1.0, {0}}, {V, 1.5, 1.0, {-6}}}, {}, 0, {}, {}, {}, {0}, {-6}, {{}},
       {{2}}},
      {"zero value", {{P, 1, 1, {0}}, {V, 1.5, 1.0, {0}}}, {}, 0, {}, {}, {}, {0}, {0}, {{}}, {{}}},
      // x1 = 0 counts as positive: Max += 1.35 * (0, 4), Min += 1.0 * (0, 4).
      {"lead on a zero permanent", {{P, 1.35, 1.0, {0, 4}}}, {}, 1, {}, {}, {}, {0, 5.4}, {0, 4}},
      {"equal permanent products", {{P, 1.5, 1, {4}}, {P, 2, 1, {3}}}, choice, 0, {}, {}, {}, {6}, {6}, {{1}},
       {{1}}},
      {"no permanent", {{V, 1, 1, {4}}, {V, 1, 1, {-3}}}, choice, 0, {}, {}, {}, {0}, {0}, {{}}, {{}}, false},
      {"excluded and unknown", {{P, 1, 1, {1}}, {0, 1, 1, {1000}}, {7, 1, 1, {-1000}}}, {}, 0, {}, {}, {}, {1},
       {1}, {{}}, {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VariantInputs inputs = inputsOf(c);
    CombinationEngine engine;
    engine.prepare(inputs, c.characteristic ? EnvelopeMode::Characteristic : EnvelopeMode::Design, c.rule);
    const int n = static_cast<int>(c.variants[0].values.size());
    for (std::size_t v = 0; v < c.variants.size(); ++v)
      for (int j = 0; j < n; ++j) engine.PointValues[v][static_cast<std::size_t>(j)] = c.variants[v].values[static_cast<std::size_t>(j)];
    PointRow max{}, min{};
    EXPECT_EQ(engine.CombineAtPoint(n, c.lead, max, min), c.hasValue);
    for (int j = 0; j < n; ++j) {
      EXPECT_NEAR(max[static_cast<std::size_t>(j)], c.max[static_cast<std::size_t>(j)], 1e-12) << "max " << j + 1;
      EXPECT_NEAR(min[static_cast<std::size_t>(j)], c.min[static_cast<std::size_t>(j)], 1e-12) << "min " << j + 1;
    }
    for (std::size_t j = 0; j < c.maxColumns.size(); ++j)
      EXPECT_EQ(column(engine.MaxContributors, j), c.maxColumns[j]) << "max column " << j + 1;
    for (std::size_t j = 0; j < c.minColumns.size(); ++j)
      EXPECT_EQ(column(engine.MinContributors, j), c.minColumns[j]) << "min column " << j + 1;
  }
}

TEST(CombineAtPoint, FactorProductsOfEachMode) {
  VariantInputs in;
  in.PlusFactors = {1.35};
  in.MinusFactors = {0.9};
  in.LoadMultipliers = {0.5};
  const FactorProducts design = factorProducts(in, EnvelopeMode::Design, 1);
  const FactorProducts characteristic = factorProducts(in, EnvelopeMode::Characteristic, 1);
  EXPECT_DOUBLE_EQ(design.plus, 0.675);
  EXPECT_DOUBLE_EQ(design.minus, 0.45);
  EXPECT_DOUBLE_EQ(characteristic.plus, 0.5);
  EXPECT_DOUBLE_EQ(characteristic.minus, 0.5);
}

// A column longer than one row grows downwards; a later point starts empty
// and the storage taken by prepare is enough for every point.
TEST(CombineAtPoint, ContributorColumnsGrowAndAreMarked) {
  VariantInputs in;
  for (int v = 0; v < 4; ++v) {
    in.VariantNames.emplace_back();
    in.PlusFactors.push_back(1);
    in.MinusFactors.push_back(1);
    in.LoadMultipliers.push_back(1);
    in.VariantAttributes.push_back(v == 0 ? P : V);
  }
  CombinationEngine engine;
  engine.prepare(in, EnvelopeMode::Design, EnvelopeRule::Summation);
  const auto* rows = engine.MaxContributors.data();
  engine.PointValues = {{1, 0}, {2, -1}, {3, -2}, {-4, 5}};
  PointRow max{}, min{};
  ASSERT_TRUE(engine.CombineAtPoint(2, 0, max, min));
  EXPECT_EQ(max[0], 6);   // 1 + 2 + 3
  EXPECT_EQ(min[0], -3);  // 1 - 4
  EXPECT_EQ(column(engine.MaxContributors, 0), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(column(engine.MinContributors, 1), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(engine.MaxContributors.data(), rows);

  std::vector<ContributorMark> marks;
  CollectContributors(engine, 1, 2, 17, marks);
  EXPECT_EQ(marks, (std::vector<ContributorMark>{{17, 2, 1}, {17, 3, 1}, {17, 2, 0}, {17, 3, 0}}));

  engine.PointValues = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  ASSERT_TRUE(engine.CombineAtPoint(2, 0, max, min));
  EXPECT_TRUE(engine.MaxContributors.empty());
  EXPECT_TRUE(engine.MinContributors.empty());
}

TEST(CombineAtPoint, AddContributorRecordsOnce) {
  VariantInputs in;
  in.VariantAttributes = {V, V};
  CombinationEngine engine;
  engine.prepare(in, EnvelopeMode::Design, EnvelopeRule::Summation);
  EXPECT_TRUE(engine.AddMaxContributor(2, 3));
  EXPECT_FALSE(engine.AddMaxContributor(2, 3));
  EXPECT_TRUE(engine.AddMaxContributor(1, 3));
  EXPECT_TRUE(engine.AddMaxContributor(1, 1));
  ASSERT_EQ(engine.MaxContributors.size(), 2u);
  EXPECT_EQ(column(engine.MaxContributors, 2), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(column(engine.MaxContributors, 0), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(engine.MinContributors.empty());
}

// A simple beam, L = 6 m, just right of midspan: the permanent load
// g = 10 kN/m (factors 1,35 and 1,0) gives V = 0 and M = gL²/8 = 45; q1 =
// 5 kN/m gives V = 0 and M = 22,5; q2 = 20 kN at midspan gives V = -10 and M
// = PL/4 = 30 (q1, q2 factor 1,5, one exclusion group). With the shear as
// the lead, no variable load raises the maximum shear: its moment is
// 1,35 x 45 = 60,75; q2 enters the minimum row (with its (-) factor 0 over
// the permanent 1,0 x 45), whichever sign the rounding of the solver leaves
// on the zero shears. The model's largest shear is g's reaction gL/2 = 30,
// its largest moment g's 45 at midspan.
const PointRow kBeamScale{30, 45};

TEST(CombinationEngine, RoundingNoiseOnAZeroShearChangesNoRow) {
  for (const double noise : {1.5e-14, -1.5e-14}) {
    for (const double permanentNoise : {0.0, noise}) {
      SCOPED_TRACE(::testing::Message() << "q1 " << noise << ", g " << permanentNoise);
      Case c{"beam",
             {{P, 1.35, 1.0, {permanentNoise, 45}}, {C, 1.5, 0, {noise, 22.5}}, {C, 1.5, 0, {-10, 30}}}};
      c.groups = {{2, 3}};
      const VariantInputs in = inputsOf(c);
      CombinationEngine engine;
      engine.prepare(in, EnvelopeMode::Design, EnvelopeRule::Summation, kBeamScale);
      for (std::size_t v = 0; v < c.variants.size(); ++v)
        for (std::size_t j = 0; j < 2; ++j) engine.PointValues[v][j] = c.variants[v].values[j];
      PointRow max{}, min{};
      ASSERT_TRUE(engine.CombineAtPoint(2, 1, max, min));
      EXPECT_NEAR(max[1], 60.75, 1e-9);
      EXPECT_NEAR(min[1], 45, 1e-9);
      EXPECT_EQ(column(engine.MaxContributors, 0), std::vector<std::int32_t>{});
      EXPECT_EQ(column(engine.MinContributors, 0), std::vector<std::int32_t>{3});
    }
  }
}

// A section of the beam where every value is small: whether a shear counts
// is measured against the model's largest shear, not against the section's
// own values, all of which may be rounding noise. A shear of 1e-12 of the
// model's is noise, one of 1e-6 is a force. Without the model's scale the
// section's own values decide, and the noise counts. Under summation the
// shear of q1 decides whether it joins the maximum; under choice among
// permanent variants the shear of g picks its (+) or (-) factor.
TEST(CombinationEngine, SmallValuesAreMeasuredAgainstTheModel) {
  struct Row {
    const char* name;
    double share;  // the shear as a share of the model's largest
    bool modelScale;
    bool counts;   // the shear is taken for a force
  };
  const double tiny = 1e-12;
  for (const Row r : {Row{"noise", 1e-12, true, false}, Row{"negative noise", -1e-12, true, false},
                      Row{"a small force", 1e-6, true, true}, Row{"a small negative force", -1e-6, true, true},
                      Row{"noise, no model scale", 1e-12, false, true}}) {
    SCOPED_TRACE(r.name);
    PointRow max{}, min{};
    {
      Case c{"summation",
             {{P, 1.35, 1.0, {tiny * 30, tiny * 45}}, {C, 1.5, 0, {r.share * 30, tiny * 22.5}},
              {C, 1.5, 0, {-tiny * 30, tiny * 30}}}};
      c.groups = {{2, 3}};
      const VariantInputs in = inputsOf(c);
      CombinationEngine engine;
      engine.prepare(in, EnvelopeMode::Design, EnvelopeRule::Summation, r.modelScale ? kBeamScale : PointRow{});
      for (std::size_t v = 0; v < c.variants.size(); ++v)
        for (std::size_t j = 0; j < 2; ++j) engine.PointValues[v][j] = c.variants[v].values[j];
      ASSERT_TRUE(engine.CombineAtPoint(2, 1, max, min));
      const bool joins = r.counts && r.share > 0;
      const double expected = 1.35 * tiny * 45 + (joins ? 1.5 * tiny * 22.5 : 0);
      EXPECT_NEAR(max[1], expected, 1e-9 * expected);
      EXPECT_EQ(column(engine.MaxContributors, 0), joins ? std::vector<std::int32_t>{2} : std::vector<std::int32_t>{});
    }
    {
      Case c{"choice", {{P, 1.35, 1.0, {-std::fabs(r.share) * 30, tiny * 45}}}};
      const VariantInputs in = inputsOf(c);
      CombinationEngine engine;
      engine.prepare(in, EnvelopeMode::Design, EnvelopeRule::PermanentChoice, r.modelScale ? kBeamScale : PointRow{});
      for (std::size_t j = 0; j < 2; ++j) engine.PointValues[0][j] = c.variants[0].values[j];
      ASSERT_TRUE(engine.CombineAtPoint(2, 1, max, min));
      const double factor = r.counts ? 1.0 : 1.35;
      EXPECT_NEAR(max[1], factor * tiny * 45, 1e-9 * tiny);
    }
  }
}

}  // namespace
}  // namespace tarvo::test
