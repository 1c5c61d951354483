// The imperfections the editor writes are what the calculation adds to the
// node coordinates: a clamped column under a vertical load at its top,
// computed by the solver's phases. Its top moved aside by e, the load acts
// with the lever arm e, so the base moment is N e; without the option of
// adding imperfections, or without imperfections, it is 0.

#include "tests/support/editor_solved_job.h"
#include "vavez/geometry/imperfections.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

constexpr double kH = 4, kN = 100, kE = 0.02;

class ImperfectionsForTheSolver : public GeometryJob {
 protected:
  void SetUp() override {
    load(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, kH}}, {{1, 2}}, [](JobBuilder& b) {
      b.header().planeInXZ = 1;
      b.rigidSupport(1, {1, 0, 1, 0, 1, 0});
      b.nodalForce(b.scheme("N"), 2, 0, 0, static_cast<float>(-kN));
    });
  }
  void addImperfections(std::uint8_t on) {
    store().header.addImperfections = on;
    ASSERT_TRUE(writeJobHeader(job().path("OGL"), store().header));
  }
  QuietPickWindow pickWindow;
  ImperfectionInput input;
};

TEST_F(ImperfectionsForTheSolver, SwayOfTheTopGivesTheBaseMoment) {
  addImperfections(1);
  EXPECT_NEAR(solvedSupportMomentY(job(), 1), 0, 1e-9 * kN * kE);

  TImperfectionRec sway;
  sway.setImperfectionKind(ImperfectionKind::Vector);
  sway.entered = {kE, 0, 0};
  ImperfectionCommands c(*state, input, window, pickWindow, ui, [&sway](TImperfectionRec& t, std::string&) {
    t = sway;
    return true;
  });
  c.StartImperfections();
  state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = {2}; };
  c.AssignImperfectionsToPicked();
  ASSERT_TRUE(job().exists("IMP"));
  EXPECT_NEAR(solvedSupportMomentY(job(), 1), kN * kE, 1e-6 * kN * kE);

  addImperfections(0);
  EXPECT_NEAR(solvedSupportMomentY(job(), 1), 0, 1e-9 * kN * kE);
}

}  // namespace
}  // namespace tarvo::test
