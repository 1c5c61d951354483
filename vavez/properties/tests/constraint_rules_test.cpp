// The rules of the constraint commands without windows or files: the
// components a condition of symmetry removes by model kind and by the lie of
// its nodes, the nodal systems of a skew condition, and the edits of the
// tables.

#include <gtest/gtest.h>

#include <cmath>

#include "vavez/properties/constraint_rules.h"

namespace tarvo {
namespace {

constexpr ComponentFlags kNone{};

TEST(SymmetryRule, ComponentsFollowTheKindAndTheFirstFlatExtent) {
  using S = SymmetrySystems;
  const double root = std::sqrt(0.5);
  const struct {
    const char* name;
    ModelKind kind;
    std::vector<Vec3> nodes, defining;
    ComponentFlags removed;
    S systems;
    double angle;  // degrees, for the systems by angle
  } rows[] = {
      {"space frame, plane x = 2 m", ModelKind::SpaceFrame,
       {{2, 0, 0}, {2, 3, 0}, {2, 0, 4}, {2, 3, 4}}, {{2, 0, 0}, {2, 3, 0}, {2, 0, 4}},
       {1, 0, 0, 0, 1, 1}, S::None, 0},
      {"space frame, skew vertical plane", ModelKind::SpaceFrame,
       {{4, 0, 0}, {0, 4, 0}, {4, 0, 3}, {2, 2, 3}}, {{4, 0, 0}, {0, 4, 0}, {4, 0, 3}},
       {0, 0, 1, 1, 1, 0}, S::ByPlane, 0},
      {"space truss, plane z = 5 m", ModelKind::SpaceTruss,
       {{0, 0, 5}, {3, 0, 5}, {0, 3, 5}}, {{0, 0, 5}, {3, 0, 5}, {0, 3, 5}}, {0, 0, 1, 0, 0, 0}, S::None, 0},
      {"3D object, plane y = 1 m", ModelKind::Solid,
       {{0, 1, 0}, {3, 1, 0}, {0, 1, 3}}, {{0, 1, 0}, {3, 1, 0}, {0, 1, 3}}, {0, 1, 0, 1, 0, 1}, S::None, 0},
      {"plane frame, vertical line x = 3 m", ModelKind::PlaneFrame,
       {{3, 0, 0}, {3, 0, 1}, {3, 0, 2}}, {{3, 0, 0}, {3, 0, 2}}, {1, 0, 0, 0, 1, 0}, S::None, 0},
      {"plane frame, line at 45°", ModelKind::PlaneFrame,
       {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}}, {{0, 0, 0}, {2, 0, 2}}, {0, 0, 1, 0, 1, 0}, S::ByAngleAboutY, -45},
      // Only the line's own two nodes: still judged by its direction.
      {"plane frame, line at 45° by two nodes", ModelKind::PlaneFrame,
       {{0, 0, 0}, {1, 0, 1}}, {{0, 0, 0}, {1, 0, 1}}, {0, 0, 1, 0, 1, 0}, S::ByAngleAboutY, -45},
      {"plane truss, horizontal line", ModelKind::PlaneTruss,
       {{0, 0, 2}, {5, 0, 2}}, {{0, 0, 2}, {5, 0, 2}}, {0, 0, 1, 0, 0, 0}, S::None, 0},
      {"disc, line at 30° to X", ModelKind::Disc,
       {{0, 0, 0}, {std::sqrt(3.0), 1, 0}}, {{0, 0, 0}, {std::sqrt(3.0), 1, 0}}, {0, 1, 0, 0, 0, 0},
       S::ByAngleAboutZ, 30},
      {"grillage, line y = 2 m", ModelKind::Grillage,
       {{0, 2, 0}, {4, 2, 0}}, {{0, 2, 0}, {4, 2, 0}}, {0, 0, 0, 1, 0, 0}, S::None, 0},
      {"plate, skew line", ModelKind::Plate,
       {{0, 0, 0}, {1, -1, 0}}, {{0, 0, 0}, {1, -1, 0}}, {0, 0, 0, 1, 0, 0}, S::ByAngleAboutZ, -45},
      {"axisymmetric, line x = 1 m removes nothing", ModelKind::Axisymmetric,
       {{1, 0, 0}, {1, 3, 0}}, {{1, 0, 0}, {1, 3, 0}}, kNone, S::None, 0},
      {"axisymmetric, line y = 3 m", ModelKind::Axisymmetric,
       {{0, 3, 0}, {2, 3, 0}}, {{0, 3, 0}, {2, 3, 0}}, {0, 1, 0, 0, 0, 0}, S::None, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const SymmetryRule rule = deriveSymmetry(r.kind, r.nodes, r.defining);
    EXPECT_FALSE(rule.degenerate);
    EXPECT_EQ(rule.components, r.removed);
    EXPECT_EQ(rule.systems, r.systems);
    if (r.systems == S::ByAngleAboutY || r.systems == S::ByAngleAboutZ) {
      EXPECT_NEAR(rule.angle, r.angle, 1e-9);
    }
    if (r.systems == S::ByPlane) {
      // The plane x + y = 4: its normal is ±(1, 1, 0)/√2, x runs from P1
      // to P2 and y lies in the plane.
      const Vec3 x = rule.planeAxes.column(0), y = rule.planeAxes.column(1), z = rule.planeAxes.column(2);
      EXPECT_NEAR(std::fabs(z.x), root, 1e-12);
      EXPECT_NEAR(std::fabs(z.y), root, 1e-12);
      EXPECT_NEAR(z.z, 0, 1e-12);
      EXPECT_NEAR(x.x, -root, 1e-12);
      EXPECT_NEAR(x.y, root, 1e-12);
      EXPECT_NEAR(y.x + y.y, 0, 1e-12);
      EXPECT_NEAR(std::fabs(y.z), 1, 1e-12);
    }
  }
}

TEST(SymmetryRule, PointsThatSpanNoPlaneInASpaceModelAreDegenerate) {
  const std::vector<Vec3> collinear{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  for (ModelKind kind : {ModelKind::SpaceTruss, ModelKind::SpaceFrame, ModelKind::Solid}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_TRUE(deriveSymmetry(kind, collinear, collinear).degenerate);
    // Two defining points make no plane either.
    EXPECT_TRUE(deriveSymmetry(kind, collinear, {{0, 0, 0}, {1, 0, 0}}).degenerate);
  }
}

TEST(RemovedDofTable, DefinitionsReplaceSymmetriesCombineDeletionsDropTheFirst) {
  std::vector<TRemovedDofRec> table;
  setRemovedComponents(table, {3, 5}, {1, 0, 0, 0, 0, 0});
  addRemovedComponents(table, {5, 7}, {0, 0, 1, 0, 1, 0}, 1);
  addRemovedComponents(table, {7}, {1, 0, 0, 0, 0, 0}, 2);
  ASSERT_EQ(table.size(), 3u);
  // Node 5 keeps the condition number 0 of its direct definition.
  EXPECT_EQ(table[1].node, 5);
  EXPECT_EQ(table[1].conditionNumber, 0);
  EXPECT_EQ(table[1].removed, (ComponentFlags{1, 0, 1, 0, 1, 0}));
  // Two conditions at node 7 combine; it keeps the first's number.
  EXPECT_EQ(table[2].node, 7);
  EXPECT_EQ(table[2].conditionNumber, 1);
  EXPECT_EQ(table[2].removed, (ComponentFlags{1, 0, 1, 0, 1, 0}));
  // A definition replaces all six and keeps the number.
  setRemovedComponents(table, {7}, {0, 1, 0, 0, 0, 0});
  EXPECT_EQ(table[2].removed, (ComponentFlags{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(table[2].conditionNumber, 1);

  const auto before = table;
  EXPECT_FALSE(dropRemovedComponents(table, {4}));
  EXPECT_EQ(table.size(), before.size());
  EXPECT_TRUE(dropRemovedComponents(table, {5}));
  EXPECT_EQ(table[1].node, 0);
  // A node picked twice drops its first record, then the one that became
  // its first.
  TRemovedDofRec nine;
  nine.node = 9;
  table.push_back(nine);
  table.push_back(nine);
  EXPECT_TRUE(dropRemovedComponents(table, {9, 9}));
  EXPECT_EQ(table[3].node, 0);
  EXPECT_EQ(table[4].node, 0);
}

TEST(DependentPairs, FirstAndLastOfAPickMakeThePairAndDeletionTakesTheFirst) {
  const ComponentFlags common{1, 0, 1, 0, 0, 0};
  const auto pair = pairOfPicked({3, 5, 7, 9}, common);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->nodeA, 3);
  EXPECT_EQ(pair->nodeB, 9);
  EXPECT_EQ(pair->common, (std::array<std::int8_t, 6>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(pair->stiffness, (std::array<float, 6>{}));
  EXPECT_FALSE(pairOfPicked({4}, common));
  EXPECT_FALSE(pairOfPicked({4, 4}, common));

  std::vector<TDependentNodesRec> pairs(3);
  pairs[0].nodeA = 1, pairs[0].nodeB = 2;
  pairs[1].nodeA = 2, pairs[1].nodeB = 3;
  pairs[2].nodeA = 4, pairs[2].nodeB = 5;
  EXPECT_FALSE(dropPairsAt(pairs, {6}));
  EXPECT_TRUE(dropPairsAt(pairs, {2}));
  EXPECT_EQ(pairs[0].nodeA, 0);
  EXPECT_EQ(pairs[0].nodeB, 0);
  EXPECT_EQ(pairs[1].nodeA, 2);
  EXPECT_EQ(componentNamesOf({1, 0, 1, 0, 1, 0}), "X/Z/Yy");
}

}  // namespace
}  // namespace tarvo
