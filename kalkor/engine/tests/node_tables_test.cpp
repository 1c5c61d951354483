// The solver's node tables from a prepared job, the axes of nodes and bars,
// and element matrices turned into node axes against closed forms.

#include "kalkor/engine/model/node_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "kalkor/engine/elements/default_axes_rule.h"
#include "kalkor/engine/elements/frame_element.h"
#include "kalkor/engine/model/node_tables_constants.h"
#include "tests/support/prepared_job.h"
#include "kalkor/engine/elements/truss_element.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::PreparedJob;
using test::TempFolder;

// Tolerance for rows made of 0 and 1, where only rounding may differ. Checks with other values,
// such as the 30 degree case below, pass a wider one.
constexpr double kEps = 1e-12;

// Row r holds local axis r in global coordinates, so the matrix takes a global vector into local
// axes. A transposed matrix therefore fails: a 90 degree turn about Z must read (0, 1, 0), (-1, 0,
// 0), (0, 0, 1), not the mirrored signs.
void expectRows(const Mat3& m, const Vec3& a, const Vec3& b, const Vec3& c, double eps = kEps) {
  const Vec3 rows[3] = {a, b, c};
  for (int r = 0; r < 3; ++r) {
    EXPECT_NEAR(m(r, 0), rows[r].x, eps) << "row " << r;
    EXPECT_NEAR(m(r, 1), rows[r].y, eps) << "row " << r;
    EXPECT_NEAR(m(r, 2), rows[r].z, eps) << "row " << r;
  }
}

// Angles are in degrees about the global axes, and the points of the record keep their defaults.
// The node is the 1-based number used in the job.
TNodalSystemRec rotated(int node, float ax, float ay, float az) {
  TNodalSystemRec s;
  s.node = node;
  s.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
  s.angleX = ax;
  s.angleY = ay;
  s.angleZ = az;
  return s;
}

// Takes the tables through the files: the job is written first, then the header is read back from
// OGL, so counts the writing fills in reach ReadNodeTables. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value. If the tables cannot be read, the test is
// marked failed and goes on with empty ones.
NodeTables readTables(PreparedJob& job) {
  EXPECT_TRUE(job.write());
  auto header = readJobHeader(job.job().path("OGL"));
  EXPECT_TRUE(header) << header.message();
  auto tables = ReadNodeTables(job.job(), *header);
  EXPECT_TRUE(tables) << tables.message();
  return tables ? std::move(*tables) : NodeTables{};
}

TEST(NodeTables, MapsCoordinatesAndEquationsFollowTheFiles) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  job.node(0, 0, 0);
  job.node(9, 9, 9);  // used by no bar: no calculation node
  job.node(4, 0, 3);
  job.bar(1, 3);
  const NodeTables t = readTables(job);
  // One entry per job node, holding its 1-based calculation number, with 0 for a node no bar uses.
  // Job node 3 becomes calculation node 2 because node 2 is skipped.
  EXPECT_EQ(t.NodeMap, (std::vector<std::int32_t>{1, 0, 2}));
  ASSERT_EQ(t.calcNodeCount(), 2);
  // The vectors are indexed from 0, so [1] is calculation node 2, which is job node 3 at (4, 0,
  // 3).
  EXPECT_EQ(t.CalcNodeCoords[1].x, 4);
  EXPECT_EQ(t.CalcNodeCoords[1].z, 3);
  // Six slots per node in the order UX, UY, UZ, RX, RY, RZ, with 0 where the model has no unknown.
  // A plane frame in XZ uses three of them, so the second node goes on with 4, 5 and 6.
  EXPECT_EQ(t.equationNumbers[1], (EquationNumbers{4, 0, 5, 0, 6, 0}));
  // The job has three nodes. A number past the end gives 0, like an unused node.
  EXPECT_EQ(t.calcNodeOf(4), 0);
}

TEST(NodeTables, ShortEquationFileIsAnErrorNamingIt) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  job.node(0, 0, 0);
  job.node(4, 0, 0);
  job.bar(1, 2);
  ASSERT_TRUE(job.write());
  auto header = readJobHeader(job.job().path("OGL"));
  ASSERT_TRUE(header);
  // Changed only in memory: the files on disk still describe two calculation nodes, so the reader
  // is asked for one record more than there is.
  header->calcNodeCount = 3;
  const auto tables = ReadNodeTables(job.job(), *header);
  ASSERT_FALSE(tables);
  EXPECT_NE(tables.message().find("WES"), std::string::npos) << tables.message();
}

// The cases the tables must get right, each on a small job of its own.
TEST(NodeTables, EdgeCases) {
  const double c30 = std::cos(std::numbers::pi / 6), s30 = 0.5;
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> check;
  };
  const std::vector<Case> cases = {
      {"no nodal systems: no node axes, both ends take the bar axes",
       [](const std::filesystem::path& dir) {
         PreparedJob job(dir, "A", ModelKind::SpaceFrame);
         job.node(0, 0, 0), job.node(3, 0, 0), job.bar(1, 2);
         const NodeTables t = readTables(job);
         EXPECT_FALSE(t.NodeAxesIndex.has_value());
         // Empty axes at an end mean that the end has no system of its own. GetNodeAxesMatrix then
         // hands back the bar matrix it was given, so the comparison below can be exact.
         const EndNodeAxes ends = t.endNodeAxes(1, 2);
         EXPECT_FALSE(ends.first || ends.second);
         const Mat3 bar = Mat3::fromRows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
         EXPECT_EQ(t.GetNodeAxesMatrix(1, bar).v, bar.v);
       }},
      {"user and generated system at one node: the generated one is used",
       [](const std::filesystem::path& dir) {
         PreparedJob job(dir, "B", ModelKind::SpaceFrame);
         job.node(0, 0, 0), job.node(3, 0, 0), job.bar(1, 2);
         job.builder().append("KIW", rotated(1, 0, 0, 90));
         job.builder().append("KIG", rotated(1, 90, 0, 0));
         job.header().kigCount = 1;
         const NodeTables t = readTables(job);
         ASSERT_TRUE(t.NodeAxesIndex.has_value());
         // Systems are numbered through both files, KIW first: the user's is 1 and the generated
         // one 2. Node 2 has none and keeps 0.
         EXPECT_EQ(*t.NodeAxesIndex, (std::vector<std::int32_t>{2, 0}));
         // The turn of 90 degrees about X from KIG. Had the user's turn about Z been taken, x'
         // would be (0, 1, 0).
         expectRows(*t.nodeAxes(1), {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
         EXPECT_FALSE(t.nodeAxes(2).has_value());
       }},
      {"rotated system with 30 deg about X and 45 deg about Z: only X applies",
       [&](const std::filesystem::path&) {
         // With the turn about Z applied as well, x' would leave the global X axis. The node
         // position (5, 5, 5) must not matter for a system given by angles.
         expectRows(nodalSystemAxes(rotated(1, 30, 0, 45), {5, 5, 5}), {1, 0, 0}, {0, c30, s30},
                    {0, -s30, c30}, 1e-7);
       }},
      {"direction point coordinate of 1e-12 reads as 0",
       [](const std::filesystem::path& dir) {
         PreparedJob job(dir, "C", ModelKind::SpaceFrame);
         job.node(0, 0, 0), job.node(3, 0, 0), job.bar(1, 2);
         // The values lie on both sides of the zero limit: 1e-9 must survive unchanged, while
         // 1e-12 of either sign becomes exactly 0.
         job.builder().append("KIE", TDirectionPointRec{1e-9, 1e-12, -1e-12});
         const NodeTables t = readTables(job);
         ASSERT_TRUE(t.DirectionPoints.has_value());
         EXPECT_EQ((*t.DirectionPoints)[0].x, 1e-9);
         EXPECT_EQ((*t.DirectionPoints)[0].y, 0.0);
         EXPECT_EQ((*t.DirectionPoints)[0].z, 0.0);
         EXPECT_FALSE(t.TaperPoints.has_value());
       }},
      {"reference point on the bar axis: no axes",
       [](const std::filesystem::path&) { EXPECT_FALSE(BuildBarTransformation({2, 0, 0}, {5, 0, 0})); }},
      {"plane frame in XZ, bar along X without direction point: z' = (0, -1, 0)",
       [](const std::filesystem::path&) {
         // In this plane y' is global Z, and z' = x' x y' = (1, 0, 0) x (0, 0, 1) = (0, -1, 0),
         // which keeps the axes right-handed.
         const Mat3 m = BuildDefaultBarTransformation({3, 0, 0}, DefaultAxesRule{ModelKind::PlaneFrame, true}.axes());
         expectRows(m, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
       }},
      {"timber: Poisson's ratio 0.06 whatever the record holds",
       [](const std::filesystem::path&) {
         TMaterialRec wood;
         wood.materialKind = static_cast<std::uint8_t>(MaterialKind::Timber);
         wood.elasticModulus = 11000;
         // For timber this field holds the shear modulus. It must come through unscaled in
         // values[2] and must not be taken for Poisson's ratio, while the elastic modulus is
         // multiplied by 1000.
         wood.poissonOrShearModulus = 690;
         const MaterialConstants m = GetMaterialConstants(0, wood);
         EXPECT_EQ(m.poissonRatio, 0.06);
         EXPECT_EQ(m.modulus, 11000.0 * 1000);
         EXPECT_EQ(m.values[2], 690.0);
       }},
      {"plate support turned by its angle gives the node axes; none turned drops the index",
       [](const std::filesystem::path& dir) {
         PreparedJob job(dir, "D", ModelKind::Plate);
         job.node(0, 0, 0), job.node(3, 0, 0), job.bar(1, 2);
         TSupportRec straight, turned;
         straight.node = 1;
         turned.node = 2;
         turned.turned = 1;
         turned.angle = 90;
         job.builder().support(straight);
         job.builder().support(turned);
         const NodeTables t = readTables(job);
         ASSERT_TRUE(t.NodeAxesIndex.has_value());
         // The support that is not turned leaves 0 at its node. The turned one has entry 2, not 1,
         // although it is the only one turned.
         EXPECT_EQ(*t.NodeAxesIndex, (std::vector<std::int32_t>{0, 2}));
         expectRows(*t.nodeAxes(2), {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so that no file of one job is found by the next.
    TempFolder dir;
    c.check(dir.path());
  }
}

TEST(NodeTables, TwoPointSystemWithoutSecondPointUsesTheOrigin) {
  // Node at (0, 0, 1), x' towards (1, 0, 1); the origin lies at -z from the
  // node, so y' = -Z and z' = x' x y' = +Y.
  TNodalSystemRec s;
  s.kind = static_cast<std::uint8_t>(NodalSystemKind::AxisPoint);
  s.axisPoint = {1, 0, 1};
  expectRows(nodalSystemAxes(s, {0, 0, 1}), {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
}

TEST(NodeTables, OrthotropicMaterialFillsTheSymmetricMatrix) {
  TMaterialRec m;
  m.orthotropic = 1;
  // The six values are the upper triangle row by row: 11, 12, 13, 22, 23, 33. Each is multiplied
  // by 1000 and mirrored into a 4 x 4 matrix stored by rows.
  m.elasticity = {1, 2, 3, 4, 5, 6};
  const auto standard = GetMaterialConstants(0, m);
  const auto fourth = GetMaterialConstants(kFourthRowLayout, m);
  // (1,3) and (2,3) and (3,3) in row/column 3, or 4 for the layout code 8.
  const std::array<double, 16> expected = {1e3, 2e3, 3e3, 0, 2e3, 4e3, 5e3, 0, 3e3, 5e3, 6e3, 0, 0, 0, 0, 0};
  const std::array<double, 16> moved = {1e3, 2e3, 0, 3e3, 2e3, 4e3, 0, 5e3, 0, 0, 0, 0, 3e3, 5e3, 0, 6e3};
  EXPECT_EQ(standard.elasticity, expected);
  EXPECT_EQ(fourth.elasticity, moved);
  // An orthotropic material is described by its matrix alone, so the single modulus stays 0.
  EXPECT_EQ(standard.modulus, 0);
}

TEST(NodeTables, FoundationBlocksAreSpringsTurnedByTheirDirections) {
  // Springs along the rows of a 90-degree turn about Z: k1 along +Y, k2
  // along -X, the vertical one switched off.
  FoundationNodeSprings n;
  n.stiffness = {100, 300, 500};
  n.directions = Mat3::fromRows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  n.switchedOff = {false, false, true};
  const auto blocks = BuildFoundationElementMatrix(std::span(&n, 1));
  ASSERT_EQ(blocks.size(), 1u);
  // Each active spring adds k d d^T for its direction d, so the sign of d drops out: 300 along -X
  // lands in XX as +300, and 100 along +Y in YY. The 500 of the switched-off spring must not
  // appear in ZZ.
  expectRows(blocks[0], {300, 0, 0}, {0, 100, 0}, {0, 0, 0});
}

// Truss bar between nodes with axes of their own: in node axes the blocks are
// k s_i s_j (R_i e)(R_j e)^T with e the unit bar axis and s = -1, +1.
TEST(NodeTables, TrussInNodeAxesMatchesClosedForm) {
  TempFolder dir;
  PreparedJob job(dir.path(), "KRATA", ModelKind::SpaceTruss);
  job.node(0, 0, 0), job.node(2, -1, 2), job.bar(1, 2);
  job.builder().append("KIW", rotated(1, 0, 0, 30));
  TNodalSystemRec twoPoints;
  twoPoints.node = 2;
  twoPoints.kind = static_cast<std::uint8_t>(NodalSystemKind::TwoPoints);
  // Points are positions, not directions. From the node at (2, -1, 2) the first gives x' = +Y and
  // the second lies towards +Z, so the axes of this node differ from those of node 1 and a mix-up
  // of the two ends shows.
  twoPoints.axisPoint = {2, 1, 2};
  twoPoints.planePoint = {2, -1, 5};
  job.builder().append("KIW", twoPoints);
  const NodeTables t = readTables(job);
  ASSERT_TRUE(t.nodeAxes(1) && t.nodeAxes(2));

  // The bar (2, -1, 2) has length sqrt(4 + 1 + 4) = 3, which gives k = 2.1e8 x 0.002 / 3 = 140000.
  const double E = 2.1e8, A = 0.002, L = 3, k = E * A / L;
  TrussBarInput in;
  in.axis = t.CalcNodeCoords[1] - t.CalcNodeCoords[0];
  in.first = {{E, 0, 0}, {A}};
  in.nodeAxes = t.endNodeAxes(1, 2);
  const auto element = buildTrussElement(in);
  ASSERT_TRUE(element);

  const Vec3 e{2.0 / 3, -1.0 / 3, 2.0 / 3};
  // The unit bar axis seen in the axes of calculation node c, one component per matrix row. For
  // node 1, turned 30 degrees about Z, it is about (0.411, -0.622, 0.667).
  auto turned = [&](int c) {
    const Mat3 r = *t.nodeAxes(c);
    return std::array<double, 3>{dot({r(0, 0), r(0, 1), r(0, 2)}, e), dot({r(1, 0), r(1, 1), r(1, 2)}, e),
                                 dot({r(2, 0), r(2, 1), r(2, 2)}, e)};
  };
  const std::array<std::array<double, 3>, 2> g = {turned(1), turned(2)};
  const double sign[2] = {-1, 1};
  // i / 3 picks the node and i % 3 its axis. For i = 4, j = 0 the signs are +1 and -1, so the
  // entry is -140000 x 0.667 x 0.411, about -38330.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      EXPECT_NEAR(element->matrices.stiffness(i, j), k * sign[i / 3] * sign[j / 3] * g[i / 3][i % 3] * g[j / 3][j % 3],
                  1e-6 * k)
          << i << "," << j;
}

// Frame bar along X, both nodes turned 30 deg about Z: a unit UX of a node
// moves it by (cos, sin, 0), so the diagonal mixes the axial and the bending
// stiffness by cos^2 and sin^2; rotations about Z are not affected.
TEST(NodeTables, FrameStiffnessInRotatedNodeAxes) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA3D", ModelKind::SpaceFrame);
  job.node(0, 0, 0), job.node(4, 0, 0), job.bar(1, 2);
  job.builder().append("KIW", rotated(1, 0, 0, 30));
  job.builder().append("KIW", rotated(2, 0, 0, 30));
  const NodeTables t = readTables(job);

  const double E = 2.0e8, G = 8.0e7, L = 4;
  SectionValues s;
  s.A = 0.01, s.J = 2e-5, s.Iy = 3e-5, s.Iz = 5e-5;
  BarElement element;
  element.matrices.stiffness = BuildBeamLocalStiffness(s, false, L, E, G);
  element.matrices.dofPerNode = 6;
  // The bar lies along X, so its local axes are taken as the global ones by the identity, and
  // whatever changes in the matrix comes from the node axes alone.
  TransformToNodeAxes(element, Mat3::identity(), t.endNodeAxes(1, 2));

  const double c = std::cos(std::numbers::pi / 6), sn = std::sin(std::numbers::pi / 6);
  // Here axial = 500000 and shear = 1875. They are far apart, so swapping cos^2 and sin^2 cannot
  // pass: K(0, 0) = 0.75 x 500000 + 0.25 x 1875 = 375468.75.
  const double axial = E * s.A / L, shear = 12 * E * s.Iz / (L * L * L);
  const Matrix12& K = element.matrices.stiffness;
  const double tol = 1e-9 * axial;
  EXPECT_NEAR(K(0, 0), c * c * axial + sn * sn * shear, tol);
  EXPECT_NEAR(K(1, 1), sn * sn * axial + c * c * shear, tol);
  // x' = (c, sn, 0) and y' = (-sn, c, 0), so the axial part enters with a minus sign. A turn in
  // the wrong direction would flip the sign of this entry and leave the diagonal as it is.
  EXPECT_NEAR(K(0, 1), c * sn * (shear - axial), tol);
  // Index 6 is UX of the second node. This equals -K(0, 0) only because both nodes are turned by
  // the same angle.
  EXPECT_NEAR(K(0, 6), -(c * c * axial + sn * sn * shear), tol);
  EXPECT_NEAR(K(5, 5), 4 * E * s.Iz / L, tol);
  // Z is the axis of the turn, so bending in XZ, which goes with Iy, keeps its local value of
  // 1125.
  EXPECT_NEAR(K(2, 2), 12 * E * s.Iy / (L * L * L), tol);
}

}  // namespace
}  // namespace tarvo
