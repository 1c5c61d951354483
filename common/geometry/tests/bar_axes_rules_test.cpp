// The two rules of bar axes side by side: the picture's (columns) and the
// solver's (rows) agree wherever a direction point or an axis code alone
// orients the bar, and may differ where neither or both are given.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "common/geometry/bar_transformation.h"
#include "common/geometry/view_bar_axes.h"

namespace tarvo {
namespace {

constexpr double kTol = 1e-14;

void expectVec(const Vec3& actual, const Vec3& expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], kTol) << what << " component " << i;
}

bool sameAxes(const Mat3& columns, const Mat3& rows) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (std::fabs(columns(i, j) - rows(j, i)) > kTol) return false;
  return true;
}

TEST(BuildAxesFromPoints, ColumnsAreTheLocalAxes) {
  Mat3 t;
  ASSERT_TRUE(BuildAxesFromPoints({1, 1, 1}, {1, 3, 1}, {0, 1, 1}, t));
  // x along +Y, y along -X (the third point's side), z = x × y = +Z.
  expectVec(t.column(0), {0, 1, 0}, "x");
  expectVec(t.column(1), {-1, 0, 0}, "y");
  expectVec(t.column(2), {0, 0, 1}, "z");
  EXPECT_FALSE(BuildAxesFromPoints({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, t));  // on one line
  EXPECT_FALSE(BuildAxesFromPoints({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, t));  // no x axis
}

enum class Rules { Agree, Differ };

TEST(BarAxesRules, PictureAndSolverSideBySide) {
  struct Case {
    const char* name;
    Vec3 first, second;
    std::uint8_t code;
    std::optional<Vec3> point;  // absolute coordinates
    DefaultBarAxes solverDefault;
    Vec3 x;  // along the bar in both
    Vec3 viewY, viewZ, solverY, solverZ;
    Rules rules;
  };
  // The picture's third point without code is first + X when the ends differ
  // in X by less than 0.01 m, else first + Z; y lies towards it and z = x × y.
  const Case cases[] = {
      // Picture: z = (1,0,0) × (0,0,1) = (0,-1,0), y = +Z. Solver: z' = +Z, y' = +Y.
      {"horizontal beam of a space frame", {0, 0, 0}, {4, 0, 0}, 0, std::nullopt, DefaultBarAxes::VerticalZ,
       {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {0, 0, 1}, Rules::Differ},
      // Solver: the identity.
      {"straight beam", {0, 0, 0}, {4, 0, 0}, 0, std::nullopt, DefaultBarAxes::Global,
       {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {0, 0, 1}, Rules::Differ},
      // Solver in XZ: y' = (-az, 0, ax) = +Z, z' = -Y.
      {"beam of a plane frame in XZ", {0, 0, 0}, {4, 0, 0}, 0, std::nullopt, DefaultBarAxes::InPlaneXZ,
       {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 1}, {0, -1, 0}, Rules::Agree},
      // x = (0.6,0,0.8); picture: z = x × Z = (0,-0.6,0) → -Y, y = z × x = (-0.8,0,0.6);
      // solver: y' = (-0.8,0,0.6), z' = -Y.
      {"rafter of a plane frame in XZ", {0, 0, 0}, {3, 0, 4}, 0, std::nullopt, DefaultBarAxes::InPlaneXZ,
       {0.6, 0, 0.8}, {-0.8, 0, 0.6}, {0, -1, 0}, {-0.8, 0, 0.6}, {0, -1, 0}, Rules::Agree},
      // The same direction 1 cm long: 6 mm in X takes +X in the picture:
      // z = x × X = (0,0.8,0) → +Y, y = z × x = (0.8,0,-0.6).
      {"1 cm rafter of a plane frame in XZ", {0, 0, 0}, {0.006, 0, 0.008}, 0, std::nullopt,
       DefaultBarAxes::InPlaneXZ, {0.6, 0, 0.8}, {0.8, 0, -0.6}, {0, 1, 0}, {-0.8, 0, 0.6}, {0, -1, 0},
       Rules::Differ},
      // Picture: z = Z × X = +Y, y = +X. Solver in XZ: y' = (-1,0,0), z' = -Y.
      {"column of a plane frame in XZ", {0, 0, 0}, {0, 0, 3}, 0, std::nullopt, DefaultBarAxes::InPlaneXZ,
       {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, Rules::Differ},
      // Solver: the kind's default misses a vertical bar; the general
      // reference (dz, dy, 0) is +X, as in the picture.
      {"column of a space frame", {0, 0, 0}, {0, 0, 3}, 0, std::nullopt, DefaultBarAxes::VerticalZ,
       {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, Rules::Agree},
      // Picture: z = Y × X = -Z, y = z × x = +X. Solver: y' = (-ay, ax, 0) = -X, z' = +Z.
      {"beam along Y of a space frame", {0, 0, 0}, {0, 5, 0}, 0, std::nullopt, DefaultBarAxes::VerticalZ,
       {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, Rules::Differ},
      // Code 2 (+Y): z = X × Y = +Z, y = +Y in both.
      {"axis code +Y", {0, 0, 0}, {4, 0, 0}, 2, std::nullopt, DefaultBarAxes::VerticalZ,
       {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, Rules::Agree},
      // Point 5 m above the middle: z = X × (2,0,5) = (0,-5,0) → -Y, y = +Z in both.
      {"direction point", {1, 1, 0}, {5, 1, 0}, 0, Vec3{3, 1, 5}, DefaultBarAxes::VerticalZ,
       {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 1}, {0, -1, 0}, Rules::Agree},
      // Both given: the picture takes the point, the solver the code.
      {"axis code +Y and a direction point", {1, 1, 0}, {5, 1, 0}, 2, Vec3{3, 1, 5}, DefaultBarAxes::VerticalZ,
       {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {0, 0, 1}, Rules::Differ},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Mat3> view = viewBarAxes(c.first, c.second, c.code, c.point);
    ASSERT_TRUE(view);
    expectVec(view->column(0), c.x, "picture x");
    expectVec(view->column(1), c.viewY, "picture y");
    expectVec(view->column(2), c.viewZ, "picture z");

    const std::optional<Vec3> pointFromFirst = c.point ? std::optional(*c.point - c.first) : std::nullopt;
    const FrameBarAxes solver = frameBarAxes(c.second - c.first, c.code, pointFromFirst, c.solverDefault);
    EXPECT_TRUE(solver.oriented);
    expectVec(solver.axes.row(0), c.x, "solver x");
    expectVec(solver.axes.row(1), c.solverY, "solver y");
    expectVec(solver.axes.row(2), c.solverZ, "solver z");

    EXPECT_EQ(sameAxes(*view, solver.axes), c.rules == Rules::Agree);
  }
}

TEST(BarAxesRules, PictureWithoutAxes) {
  // A code along the bar, a point on its line, or no length: no axes.
  EXPECT_FALSE(viewBarAxes({0, 0, 0}, {0, 3, 0}, 2, std::nullopt));
  EXPECT_FALSE(viewBarAxes({0, 0, 0}, {4, 0, 0}, 0, Vec3{8, 0, 0}));
  EXPECT_FALSE(viewBarAxes({1, 1, 1}, {1, 1, 1}, 0, std::nullopt));
}

}  // namespace
}  // namespace tarvo
