// The solver's element headers and the picture's headers in one translation
// unit, as the results program will have them: one Vec3 and one Mat3 pass
// between both. The bar records of the editor and the calculation model of
// the solver give the same axes to a bar oriented by a direction point, and
// may differ for a bar with neither point nor code.

#include <gtest/gtest.h>

#include <vector>

#include "common/picture/view_math.h"
#include "common/picture/view_state.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {
namespace {

constexpr double kTol = 1e-14;

struct Beam {
  // A beam of a space frame along X, 4 m long, at Y = 1.
  std::vector<TNodeRec> nodes{{1, 1, 0}, {5, 1, 0}};
  std::vector<TDirectionPointRec> points{{3, 1, 5}};  // 5 m above the middle
  TBarRec bar;
  CalcModel model;

  Beam() {
    bar.firstNode = 1;
    bar.secondNode = 2;
    model.kind = ModelKind::SpaceFrame;
    for (const TNodeRec& n : nodes) model.coords.push_back({n.x, n.y, n.z});
    for (const TDirectionPointRec& p : points) model.directionPoints.push_back({p.x, p.y, p.z});
  }
  Mat3 pictureAxes() const {  // columns
    Mat3 axes;
    EXPECT_TRUE(GetBarLocalAxes(bar, nodes, points, axes));
    return axes;
  }
  Mat3 solverAxes() const { return model.barAxes(CalcBar{1, 1, bar}); }  // rows
};

void expectAxis(const Vec3& actual, const Vec3& expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], kTol) << "component " << i;
}

TEST(SolverAndPictureAxes, DirectionPointGivesBothTheSameAxes) {
  Beam beam;
  beam.bar.directionPoint = 1;
  const Mat3 picture = beam.pictureAxes();
  const Mat3 solver = beam.solverAxes();
  // z = (4,0,0) × (2,0,5) = (0,-20,0): z = -Y, y = z × x = +Z.
  const Vec3 expected[3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    expectAxis(picture.column(k), expected[k]);
    expectAxis(solver.row(k), expected[k]);
  }
}

TEST(SolverAndPictureAxes, WithoutPointOrCodeThePictureShowsOtherAxes) {
  const Beam beam;
  // Picture: the ends differ in X by 4 m, so the third point is +Z: y' = +Z.
  expectAxis(beam.pictureAxes().column(1), {0, 0, 1});
  // Solver, space frame: z' = +Z, y' = (-ay, ax, 0) / L = +Y.
  expectAxis(beam.solverAxes().row(1), {0, 1, 0});
}

}  // namespace
}  // namespace tarvo
