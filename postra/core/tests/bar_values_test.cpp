// The plain data of diagrams and colour maps: the value bands of a map,
// the sampling of a bar's values and the bar value table of the shown
// component.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postra/core/results/bar_values.h"

namespace tarvo::test {
namespace {

NumberFormat pointFormat() {
  NumberFormat f;
  f.decimals = 1;
  f.minimumNumber = 1e-6;
  f.decimalPoint = true;
  return f;
}

TEST(ColourBands, LimitsAndColoursOfTheShownRange) {
  struct Case {
    const char* name;
    ValueSpan range;
    std::vector<double> limits;  // 1..11
    std::vector<int> colours;    // band 1..10
  };
  const Case cases[] = {
      {"positive", {0, 100}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      // Both widths are 10 at j = 1: one band below zero.
      {"across zero", {-10, 90}, {-10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"negative", {-100, 0}, {-100, -90, -80, -70, -60, -50, -40, -30, -20, -10, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      // j = 1: 10 against 8.9, j = 2: 5 against 10 is below; both sides
      // of width p = 80 / 8 = 10 and n = 10 / 2 = 5.
      {"wider positive side", {-10, 80}, {-10, -5, 0, 10, 20, 30, 40, 50, 60, 70, 80}, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      // A large negative side stops at j = 9.
      {"nine negative bands", {-900, 1}, {-900, -800, -700, -600, -500, -400, -300, -200, -100, 0, 1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColourBands b = colourBands(c.range, 1e-6);
    ASSERT_FALSE(b.constant);
    for (std::size_t k = 0; k < 11; ++k) EXPECT_NEAR(b.LegendLevels[k + 1], c.limits[k], 1e-9) << k + 1;
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(b.BandColours[k], c.colours[k]) << k + 1;
    // The drawing's outer limits hold the extremes themselves.
    EXPECT_LE(b.DiagramLevels[0], c.range.minimum);
    EXPECT_GE(b.DiagramLevels[10], c.range.maximum);
    for (std::size_t k = 1; k < 10; ++k) EXPECT_EQ(b.DiagramLevels[k], b.LegendLevels[k + 1]);
  }
}

TEST(ColourBands, AConstantOrZeroRangeHasNoBands) {
  const NumberFormat f = pointFormat();
  const ColourBands constant = colourBands({5, 5}, 1e-6);
  EXPECT_TRUE(constant.constant);
  EXPECT_EQ(constantMapMessage(5, f), " Stała wartość: 5 ");
  EXPECT_TRUE(colourBands({0, 1e-7}, 1e-6).constant);
  EXPECT_EQ(constantMapMessage(1e-7, f), " Zerowe wartości ");
}

TEST(ColourBands, LegendTextsRunFromTheLargest) {
  const auto texts = legendTexts(colourBands({-10, 90}, 1e-6), pointFormat());
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(texts.front(), "90.0");
  EXPECT_EQ(texts[9], "0.0");
  EXPECT_EQ(texts.back(), "-10.0");
}

using Drawn = std::vector<std::pair<double, double>>;
Drawn placesAndValues(const std::vector<BarOrdinate>& ordinates) {
  Drawn out;
  for (const BarOrdinate& o : ordinates) out.emplace_back(o.at, o.value);
  return out;
}

TEST(BarSampling, SamplesFollowTheScreenLength) {
  const double m = 4;
  EXPECT_EQ(sampleCount(2, m), 0);    // half a step: no diagram
  EXPECT_EQ(sampleCount(2.5, m), 1);  // more than half a step
  EXPECT_EQ(sampleCount(4, m), 1);
  EXPECT_EQ(sampleCount(9.9, m), 2);
  EXPECT_EQ(sampleCount(10.1, m), 3);
  EXPECT_EQ(sampleCount(400, m), 100);
  // One sample shows the end value.
  EXPECT_EQ(placesAndValues(sampleBar(BarSeries{1, 7}, 1, 2)), (Drawn{{2, 7}}));
}

TEST(BarSampling, ValuesBetweenThePointsOfABar) {
  // A parabola M(x) = q x (L - x) / 2, q = 10, L = 8, at the three
  // intermediate points 2, 4, 6 m: 60, 80, 60; nine samples a metre apart.
  const std::vector<double> points{60, 80, 60};
  EXPECT_EQ(placesAndValues(sampleBar(BarSeries{0, 0, points}, 9, 8)),
            (Drawn{{0, 0}, {1, 30}, {2, 60}, {3, 70}, {4, 80}, {5, 70}, {6, 60}, {7, 30}, {8, 0}}));
  // Without intermediate points the ends are joined by a straight line.
  EXPECT_EQ(placesAndValues(sampleBar(BarSeries{-40, 40}, 5, 8)), (Drawn{{0, -40}, {2, -20}, {4, 0}, {6, 20}, {8, 40}}));
}

TEST(BarSampling, TheVerticesStandAmongTheSamples) {
  // The shear of a 4 m cantilever clamped at its end under P = 10 kN at
  // 1.5 m, points at 1, 2, 3 m: 0 before the force, -10 beyond it. The
  // vertices hold both sides of the jump; a sample between them and the
  // points takes the straight line through its neighbours of either kind.
  const std::vector<double> points{0, -10, -10};
  const BarOrdinate jump[] = {{1.5, 0}, {1.5, -10}};
  BarSeries shear{0, -10, points};
  shear.exact = jump;
  EXPECT_EQ(placesAndValues(sampleBar(shear, 5, 4)), (Drawn{{0, 0}, {1, 0}, {1.5, 0}, {1.5, -10}, {2, -10}, {3, -10}, {4, -10}}));
  // A vertex on a sample's place comes before the sample.
  const BarOrdinate atASample[] = {{2, -10}};
  shear.exact = atASample;
  EXPECT_EQ(placesAndValues(sampleBar(shear, 3, 4)), (Drawn{{0, 0}, {2, -10}, {2, -10}, {4, -10}}));
}

TEST(BarValueTable, TheComponentOfEveryBarAndPointInItsBlocks) {
  ResultsState s;
  s.JobHeader.modelKind = static_cast<std::uint8_t>(ModelKind::PlaneFrame);
  s.model.CalcBars.resize(2);
  s.model.IntermediatePointCounts = {1, 2};
  s.model.IntermediatePointTotal = 3;
  s.modes.ForceMode = true;
  s.modes.ForceComponent = 6;
  s.variants.CurrentVariant[0] = 0;  // the envelope: maxima, then minima
  for (int half = 0; half < 2; ++half) {
    for (int k = 0; k < 2; ++k) {
      std::array<float, 12> row{};
      row[5] = static_cast<float>(100 * half + 10 * k + 1);
      row[11] = static_cast<float>(100 * half + 10 * k + 2);
      s.shown.ShownBarEndValues.push_back(row);
    }
    for (int j = 0; j < 3; ++j) {
      std::array<float, 10> row{};
      row[5] = static_cast<float>(100 * half + 50 + j);
      s.shown.ShownBarPointValues.push_back(row);
    }
  }
  PrepareBarValueTable(s);
  EXPECT_EQ(s.diagram.ValueUnit, "kNm");
  ASSERT_EQ(s.diagram.blocks, 2);
  EXPECT_EQ(s.diagram.BarValueTable,
            (std::vector<double>{1, 2, 11, 12, 50, 51, 52, 101, 102, 111, 112, 150, 151, 152}));
  const BarSeries second = barSeries(s, 1, 1);
  EXPECT_EQ(second.start, 111);
  EXPECT_EQ(second.end, 112);
  EXPECT_EQ(std::vector<double>(second.points.begin(), second.points.end()), (std::vector<double>{151, 152}));
  s.modes.ForceComponent = 2;
  PrepareBarValueTable(s);
  EXPECT_EQ(s.diagram.ValueUnit, "kN");
  s.modes.ForceMode = false;
  PrepareBarValueTable(s);
  EXPECT_EQ(s.diagram.blocks, 0);
}

}  // namespace
}  // namespace tarvo::test
