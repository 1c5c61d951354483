// What the switching and subsoil commands write is what the solver reads:
// jobs changed through the commands' picks, prepared and computed as the
// programs do, against closed forms.

#include <cmath>

#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "jobfiles/result_records.h"
#include "tests/support/recording_progress.h"
#include "vavez/core/calculation_preparation.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/properties/tests/boundary_fixture.h"
#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {
namespace {

constexpr double kP = 10;  // kN

class BoundaryForTheSolver : public BoundaryTest {
 protected:
  // Prepares and computes the job as saved.
  void compute() {
    ASSERT_TRUE(WriteBarFile(state->store).isOk());
    ASSERT_TRUE(WriteNodeFiles(state->store).isOk());
    ASSERT_TRUE(writeJobHeader(job().path("OGL"), state->store.header).isOk());
    ScriptedUserInterface preparing;
    auto prepared = PrepareJob(job().base(), preparing);
    ASSERT_TRUE(prepared.isOk()) << prepared.message();
    ASSERT_EQ(prepared->end, PreparationEnd::Prepared);
    RecordingProgress progress;
    RunState run(job().base(), progress);
    run.header = readJobHeader(job().path("OGL")).value();
    const RunOutcome outcome = runSolver(run, defaultSolverPhases());
    ASSERT_EQ(outcome.end, RunEnd::Computed) << outcome.reason;
  }
};

// A clamp at node 1, a roller at node 3, P at midspan node 2 in both
// schemes; scheme 2 switches the roller off:
//
//   clamp 1 ====== 2 ====== 3 roller
//          <- L/2 ->  <- L/2 ->
//
// Scheme 1 is the propped cantilever, clamp moment 3 P L / 16 and roller
// 5 P / 16; scheme 2 the cantilever, clamp moment P L / 2 and no roller.
TEST_F(BoundaryForTheSolver, ARollerSwitchedOffInOneSchemeLeavesACantileverThere) {
  constexpr double kHalf = 2;
  spacing = kHalf;
  customise = [](JobBuilder& b) {
    b.header().planeInXZ = 1;
    b.header().analysisKind = 1;
    b.nodalForce(1, 2, 0, 0, static_cast<float>(-kP));
    b.nodalForce(2, 2, 0, 0, static_cast<float>(-kP));
  };
  load(3, {supportOf(1, {1, 0, 1, 0, 1, 0}), supportOf(3, {0, 0, 1, 0, 0, 0})}, 2);
  state->loadServices.SelectScheme(2, false);
  auto c = context();
  StartSwitchOffSupports(c);
  pick({3});
  finish();
  ASSERT_EQ(filed<TSchemeSupportSwitchRec>("ZMP").size(), 1u);
  compute();
  const auto reactions = filed<TReactionRec>("SWR");
  ASSERT_EQ(reactions.size(), 4u);  // two supports in two cases
  const double L = 2 * kHalf;
  for (int scheme = 1; scheme <= 2; ++scheme) {
    SCOPED_TRACE(scheme);
    double clamp = 0, roller = 0;
    for (std::size_t i = 0; i < 2; ++i) {
      const TReactionRec& r = reactions[static_cast<std::size_t>(scheme - 1) * 2 + i];
      if (r.node == 1) clamp = std::fabs(r.reactions[4]);
      if (r.node == 3) roller = std::fabs(r.reactions[2]);
    }
    const double moment = scheme == 1 ? 3 * kP * L / 16 : kP * L / 2;
    const double prop = scheme == 1 ? 5 * kP / 16 : 0;
    EXPECT_NEAR(clamp, moment, 1e-6 * moment);
    EXPECT_NEAR(roller, prop, 1e-6 * kP);
  }
}

// A free beam of 4 m on Winkler subsoil, laid by the pick with elements of
// at most 1 m: equal parts, each end carrying B C Le / 2 of spring (B = 0.1 m,
// the side of the square of a section of 100 cm²; C = 10 MPa/m). Forces
// P / 2 at the ends and P at the three inner nodes settle every node by
// the same w = P / (B C 1000 Le), with no bending.
TEST_F(BoundaryForTheSolver, ABeamOnWinklerSubsoilSettlesEvenlyUnderLoadsInProportionToItsSprings) {
  spacing = 4;
  customise = [](JobBuilder& b) {
    b.header().planeInXZ = 1;
    b.header().minBarLength = 0.1f;
    b.section("kwadrat", 100, 1000);
    b.nodalForce(1, 1, 0, 0, static_cast<float>(-kP / 2));
    b.nodalForce(1, 2, 0, 0, static_cast<float>(-kP / 2));
  };
  load(2, {supportOf(1, {1, 0, 0, 0, 0, 0})});
  for (TBarRec& bar : state->store.editableBars()) bar.section = 2;
  RecordingSelectionWindow selection;
  UndoState undo;
  BarDivisionCommand division(*state, selection, window.pick, ui, undo);
  state->geometryServices.DivideBars = [&division](bool picked) { division.DivideBars(picked); };
  TSubsoilTypeRec type = winklerType(10, 1);
  window.winklerAnswer = type;
  auto c = context();
  DefineWinklerSubsoil(c);
  pick({1});
  finish();
  // Four whole metres, no short fifth part: four equal parts, each end of
  // a part carrying B C Le / 2 of spring.
  const int parts = state->store.header.barCount;
  ASSERT_EQ(parts, 4);
  ASSERT_EQ(filed<TSubsoilElementRec>("EGR").size(), static_cast<std::size_t>(parts));
  const double Le = 4.0 / parts;
  // Nodes 1 and 2 are the ends, the new ones inside.
  for (int node = 3; node <= parts + 1; ++node) {
    TNodalForceRec f;
    f.node = node;
    f.scheme = 1;
    f.pz = static_cast<float>(-kP);
    ASSERT_TRUE(job().typed<TNodalForceRec>("SKU").append(f).isOk());
  }
  compute();
  const auto displacements = filed<TNodeDisplacementRec>("PRS");
  ASSERT_EQ(displacements.size(), static_cast<std::size_t>(parts + 1));
  const double w = kP / (0.1 * 10 * 1000 * Le);
  for (const TNodeDisplacementRec& d : displacements) {
    EXPECT_NEAR(d.values[2], -w, 1e-9);
    EXPECT_NEAR(d.values[4], 0, 1e-9);
  }
}

}  // namespace
}  // namespace tarvo::test
