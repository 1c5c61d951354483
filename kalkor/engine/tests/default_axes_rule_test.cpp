// The model kinds mapped onto the default bar axes of the solver.

#include "kalkor/engine/elements/default_axes_rule.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(DefaultAxesRule, ModelKindAndPlaneByteChooseTheDefault) {
  struct Case {
    ModelKind kind;
    bool planeInXZ;
    DefaultBarAxes expected;
  };
  const Case cases[] = {
      {ModelKind::StraightBeam, false, DefaultBarAxes::Global},
      {ModelKind::StraightBeam, true, DefaultBarAxes::Global},
      {ModelKind::PlaneTruss, true, DefaultBarAxes::InPlaneXZ},
      {ModelKind::PlaneFrame, true, DefaultBarAxes::InPlaneXZ},
      {ModelKind::PlaneTruss, false, DefaultBarAxes::VerticalZ},
      {ModelKind::PlaneFrame, false, DefaultBarAxes::VerticalZ},
      // The plane byte concerns plane trusses and plane frames only.
      {ModelKind::SpaceTruss, true, DefaultBarAxes::VerticalZ},
      {ModelKind::Grillage, true, DefaultBarAxes::VerticalZ},
      {ModelKind::SpaceFrame, false, DefaultBarAxes::VerticalZ},
      {ModelKind::Solid, false, DefaultBarAxes::VerticalZ},
  };
  for (const Case& c : cases)
    EXPECT_EQ((DefaultAxesRule{c.kind, c.planeInXZ}.axes()), c.expected)
        << static_cast<int>(c.kind) << " " << c.planeInXZ;
}

}  // namespace
}  // namespace tarvo
