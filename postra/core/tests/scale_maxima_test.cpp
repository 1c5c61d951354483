// The largest shown values, on shown tables filled in the test.

#include <gtest/gtest.h>

#include "postra/core/results/variant_results.h"

namespace tarvo::test {
namespace {

// Two calculation nodes, one bar between them with one intermediate point.
ResultsState oneBar() {
  ResultsState s;
  s.JobHeader.modelKind = 4;
  s.JobHeader.calcNodeCount = 2;
  s.JobHeader.activeBarCount = 1;
  ResultsModel& m = s.model;
  // The third entry is the intermediate point: it follows the two calculation nodes, so row 2 of
  // the shown displacements belongs to it.
  m.CalcNodes = {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}};
  m.IntermediatePointTotal = 1;
  m.IntermediatePointCounts = {1};
  m.NodeVisible = {1, 1, 0};
  TBarRec bar;
  bar.firstNode = 1;
  bar.secondNode = 2;
  m.CalcBars = {bar};
  m.BarVisible = {1};
  s.variants.CurrentVariant = {1, 1};
  return s;
}

// Component counts from 1 to 6, and the far end's six values follow the start's: component 6 fills
// indices 5 and 11.
std::array<float, 12> endValues(float start, float end, int component) {
  std::array<float, 12> row{};
  row[static_cast<std::size_t>(component - 1)] = start;
  row[static_cast<std::size_t>(component + 5)] = end;
  return row;
}

TEST(ComputeScaleMaxima, DisplacementsOfShownPointsUnderTheMask) {
  ResultsState s = oneBar();
  s.modes.DeflectionComponentMask = {true, true, false};
  s.shown.ShownDisplacements = {{1, -4, 9, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, {0, 0, -5, 0, 0, 0}};
  ComputeScaleMaxima(s);
  // The mask leaves out the third axis, so the 9 there is passed over and |-4| wins; the axis
  // maxima below ignore the mask and keep the 9.
  EXPECT_EQ(s.maxima.largestScaledDisplacement, 4);
  EXPECT_EQ(s.maxima.axisMaxima, (std::array<double, 3>{3, 4, 9}));
  // A hidden end node hides the bar and with it its intermediate point.
  s.model.NodeVisible[1] = 0;
  // With this row zeroed, only the hidden node's 3 and the intermediate point's -5 are left, so
  // either one being counted would show as a nonzero maximum.
  s.shown.ShownDisplacements[0] = {0, 0, 0, 0, 0, 0};
  ComputeScaleMaxima(s);
  EXPECT_EQ(s.maxima.axisMaxima, (std::array<double, 3>{0, 0, 0}));
}

TEST(ComputeScaleMaxima, ForceRanges) {
  struct Case {
    const char* name;
    std::int32_t variant;  // 0: the envelope
    EnvelopeExtent extent;
    float minimumNumber;
    double min, max;
  };
  // Max half: ends 2 and -3, point 2 (a tie); min half: ends -7 and 1e-4,
  // point -1.
  const std::vector<Case> cases = {
      {"single variant", 1, EnvelopeExtent::OnlyMinimum, 1e-6f, -3, 2},
      {"envelope, both halves", 0, EnvelopeExtent::Together, 1e-6f, -7, 2},
      {"envelope, maxima only", 0, EnvelopeExtent::OnlyMaximum, 1e-6f, -3, 2},
      {"envelope, minima only", 0, EnvelopeExtent::OnlyMinimum, 1e-6f, -7, 1e-4},
      {"below the minimum number", 0, EnvelopeExtent::OnlyMinimum, 1e-3f, -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsState s = oneBar();
    s.modes.ForceMode = true;
    s.modes.ForceComponent = 6;
    s.variants.CurrentVariant[0] = c.variant;
    // The extent matters for the envelope alone: the single variant is given OnlyMinimum and still
    // expects -3 to 2, the range of the first half.
    s.options.envelopeExtent = c.extent;
    // With 1e-3 the end value 1e-4 counts as zero, so the maximum of the minima is 0 and not 1e-4.
    s.JobHeader.minimumNumber = c.minimumNumber;
    // One bar takes two rows here, the maxima first and then the minima; the point values below
    // are laid out alike.
    s.shown.ShownBarEndValues = {endValues(2, -3, 6), endValues(-7, 1e-4f, 6)};
    std::array<float, 10> point{}, minPoint{};
    point[5] = 2;
    minPoint[5] = -1;
    s.shown.ShownBarPointValues = {point, minPoint};
    ComputeScaleMaxima(s);
    EXPECT_NEAR(s.maxima.rangeMin, c.min, 1e-9);
    EXPECT_NEAR(s.maxima.rangeMax, c.max, 1e-9);
    EXPECT_EQ(s.maxima.legendMin, s.maxima.rangeMin);
    EXPECT_EQ(s.maxima.legendMax, s.maxima.rangeMax);
  }
}

TEST(ComputeScaleMaxima, ReactionsOfShownNodesAndMaskedComponents) {
  ResultsState s = oneBar();
  s.JobHeader.elasticSupportCount = 2;
  // Indexed by node number, with 0 for a number that has no calculation node; number 3 is such a
  // one, so its -80 must not reach the minimum.
  s.model.NodeIndexOfNumber = {0, 1, 2, 0};
  // Lets through components 1, 3 and 6: the 100 in the second stays out throughout, the 50 in the
  // sixth until moments are switched on.
  s.model.ReactionComponentMask = {1, 0, 1, 0, 0, 1};
  s.modes.ReactionMode = true;
  TReactionRec a, b;
  a.node = 1;
  a.reactions = {5, 100, -2, 0, 0, 50};
  b.node = 3;  // no calculation node
  b.reactions = {-80, 0, 0, 0, 0, 0};
  s.shown.ShownReactions = {a, b};
  ComputeScaleMaxima(s);
  EXPECT_EQ(s.maxima.rangeMin, -2);
  EXPECT_EQ(s.maxima.rangeMax, 5);
  s.options.reactionMoments = true;
  ComputeScaleMaxima(s);
  EXPECT_EQ(s.maxima.rangeMax, 50);
}

}  // namespace
}  // namespace tarvo::test
