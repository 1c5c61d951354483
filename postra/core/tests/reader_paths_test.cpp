// Readers on small hand-written result files: a mode shape's colour-map
// values, displacements in a node's own axes, and the subgrade reaction at
// an element end named by its node.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "postra/core/results/result_readers.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// Calculation nodes 1 and 2 are model nodes 10 and 20, joined by bar 1.
struct TwoNodes {
  TwoNodes() {
    s.job = JobFiles(dir.path(), "MALE");
    s.JobHeader.calcNodeCount = 2;
    s.variants.CurrentVariant = {1, 1};
    s.model.CalcNodes = {{0, 0, 0}, {3, 0, 0}};
    s.model.NodeIndexOfNumber.assign(21, 0);
    s.model.NodeIndexOfNumber[10] = 1;
    s.model.NodeIndexOfNumber[20] = 2;
    TBarRec bar;
    bar.firstNode = 1, bar.secondNode = 2;
    s.model.CalcBars = {bar};
    s.model.BarIndexOfNumber = {0, 1};
  }
  TempFolder dir;
  ResultsState s;
};

TEST(DynamicDisplacements, ColourMapTakesTheTickedComponentOfEveryNode) {
  TwoNodes j;
  ResultsState& s = j.s;
  TNodeDisplacementRec a, b;
  a.values = {1, 2, 3, 4, 5, 6};
  b.values = {-1, -2, -3, -4, -5, -6};
  s.blocks.displacements = {a, b};
  ASSERT_TRUE(LoadDynamicDisplacements(s).isOk());
  EXPECT_TRUE(s.shown.dynamicMapValues.empty());  // neither "Mapa" nor "Izolinie"
  struct Case {
    bool map, isolines;
    int component;
    double first, second;
  };
  for (const Case c : {Case{true, false, 1, 1, -1}, Case{false, true, 3, 3, -3}, Case{true, true, 4, 4, -4},
                       Case{true, false, 5, 5, -5}}) {
    s.modes.deflectionColourMap = c.map;
    s.modes.deflectionIsolines = c.isolines;
    s.modes.dynamicMapComponent = c.component;
    ASSERT_TRUE(LoadDynamicDisplacements(s).isOk());
    ASSERT_EQ(s.shown.dynamicMapValues.size(), 2u) << c.component;
    // Stored as read, not in mm or degrees.
    EXPECT_EQ(s.shown.dynamicMapValues[0], c.first) << c.component;
    EXPECT_EQ(s.shown.dynamicMapValues[1], c.second) << c.component;
  }
}

TEST(NodeDisplacementReader, NodalAxesProjectOnTheNodesOwnAxes) {
  TwoNodes j;
  ResultsState& s = j.s;
  TNodeDisplacementRec a, b;
  a.values = {0.001, 0.002, 0.003, 0.01, 0.02, 0.03};
  b.values = {0.004, 0.005, 0.006, 0.04, 0.05, 0.06};
  ASSERT_TRUE(s.job.typed(files::kPRS).writeFresh({a, b}).isOk());
  // Node 10's x' axis points along global Z, y' along global Y; node 20 has
  // no system.
  TNodalSystemRec system;
  system.node = 10;
  system.kind = static_cast<std::uint8_t>(NodalSystemKind::AxisPoint);
  system.axisPoint = {0, 0, 2};
  system.planePoint = {0, 1, 0};
  s.model.NodalSystems = {system};
  Values6 first, second;
  ASSERT_TRUE(GetNodeDisplacements(s, NodalAxes::Nodal, 10, first, second).isOk());
  EXPECT_NEAR(first[0], 0.003, 1e-15);
  EXPECT_NEAR(first[3], 0.03, 1e-15);
  // A turn keeps the length of each vector.
  EXPECT_NEAR(first[0] * first[0] + first[1] * first[1] + first[2] * first[2], 14e-6, 1e-18);
  EXPECT_NEAR(first[3] * first[3] + first[4] * first[4] + first[5] * first[5], 14e-4, 1e-16);
  ASSERT_TRUE(GetNodeDisplacements(s, NodalAxes::Global, 10, first, second).isOk());
  EXPECT_EQ(first, a.values);
  ASSERT_TRUE(GetNodeDisplacements(s, NodalAxes::Nodal, 20, first, second).isOk());
  EXPECT_EQ(first, b.values);
}

TEST(SubgradeReader, ANodeNamesTheElementEndAndHiddenComponentsAreZero) {
  TwoNodes j;
  ResultsState& s = j.s;
  s.JobHeader.subsoilElementCount = 1;
  s.JobHeader.modelKind = 6;
  TFoundationResultRec r;
  r.element = 1;
  r.forces = {2, 4, 6, 10, 20, 30};
  r.areas = {2, 5};
  ASSERT_TRUE(s.job.typed(files::kSWG).writeFresh({r}).isOk());
  std::array<std::uint8_t, 40> all{};
  all[0] = all[1] = all[2] = 1;
  struct Case {
    std::int32_t node;
    double x;
    Values3 want;
  };
  for (const Case c : {Case{20, 0, {2, 4, 6}}, Case{10, 0.7, {1, 2, 3}}, Case{0, 0.5, {1.5, 3, 4.5}}}) {
    Values3 first, second;
    ASSERT_TRUE(GetSubgradeReaction(s, 0, c.node, first, second, all, c.x).isOk());
    for (std::size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(first[k], c.want[k]) << c.node << " " << k;
  }
  std::array<std::uint8_t, 40> noY = all;
  noY[1] = 0;
  Values3 first, second;
  ASSERT_TRUE(GetSubgradeReaction(s, 0, 20, first, second, noY, 0).isOk());
  EXPECT_EQ(first, (Values3{2, 0, 6}));
  EXPECT_FALSE(GetSubgradeReaction(s, 1, 20, first, second, all, 0).isOk());
}

}  // namespace
}  // namespace tarvo::test
