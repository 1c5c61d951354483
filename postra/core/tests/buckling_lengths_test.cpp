// "Wyboczenie" on computed frames: the member cut out of the structure, its
// restraints from supports and attached bars or from the whole structure,
// the questions, and the critical forces against closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "jobfiles/bound_files.h"
#include "postra/core/lists/buckling_lengths.h"
#include "postra/core/state/pick_protocol.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr double kPi2 = std::numbers::pi * std::numbers::pi;

// Answers the node questions as told and records them.
struct AnsweringView : ResultsView {
  SwayAnswer answer = SwayAnswer::NoSway;
  std::vector<std::pair<std::int32_t, bool>> asked;  // node, first question
  std::vector<bool> exactOffered;
  SwayAnswer askNodeSway(std::int32_t node, char axis, bool first, bool exact) override {
    EXPECT_EQ(axis, 'y');
    asked.emplace_back(node, first);
    exactOffered.push_back(exact);
    const SwayAnswer a = answer;
    if (answer == SwayAnswer::Exact) answer = afterExact;
    return a;
  }
  SwayAnswer afterExact = SwayAnswer::NoSway;
  int footQuestions = 0;
  bool perStandard = false;  // "wg PN", else "wg MES"
  void askFootModel(std::int32_t, BucklingChoices& c) override {
    ++footQuestions;
    c.footPerStandard = perStandard;
    c.askFootAgain = false;  // "Nie pytaj więcej"
  }
};

// The smallest root in (π/2, π) of tan u = -a u: a column clamped at its
// base and free to sway at its top against a rotational spring k, with
// a = E I / (k L).
double swayRoot(double a) {
  double lo = std::numbers::pi / 2 + 1e-9, hi = std::numbers::pi - 1e-12;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (std::tan(mid) + a * mid < 0 ? lo : hi) = mid;
  }
  return lo;
}

// The smallest u = λL > 0 of a column free to sway at its top with
// rotational springs c1 at its foot and c2 at its top (kNm/rad):
// (a² - c1 c2) sin u = a (c1 + c2) cos u, a = E I u / L.
double swayRootWithSprings(double ei, double l, double c1, double c2) {
  auto f = [&](double u) {
    const double a = ei * u / l;
    return (a * a - c1 * c2) * std::sin(u) - a * (c1 + c2) * std::cos(u);
  };
  double lo = 1e-6;
  while (f(lo + 1e-3) < 0) lo += 1e-3;
  double hi = lo + 1e-3;
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    (f(mid) < 0 ? lo : hi) = mid;
  }
  return lo;
}

class Buckling : public ::testing::Test {
 protected:
  void open(SolvedJob job, std::string_view name) {
    ASSERT_EQ(job.outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / (std::string(name) + ".PRS")).string()));
  }
  // The pick of a path of bars from a node, finished as the pick ends.
  void pick(std::vector<std::int32_t> bars, std::int32_t from, std::int32_t to) {
    ResultsState& s = run.state;
    StartCriticalForces(s, context);
    s.pick.PickedItems = std::move(bars);
    s.later.PathStartNode = from, s.later.PathEndNode = to;
    s.later.selectionTool = 0;  // the picks stand as made
    ComputeBucklingLengths(s, context);
  }
  double elasticModulus() {
    auto m = run.state.job.readAll(files::kMAT);
    return m && !m->empty() ? (*m)[0].elasticModulus : 0;
  }
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  AnsweringView view;
  ResultsContext context{run.settings, run.ui, view, {}};
};

TEST_F(Buckling, APortalColumnThatSwaysAgainstItsBeam) {
  open(computedPortal(dir.path()), "RAMA");
  view.answer = SwayAnswer::Sway;
  pick({1}, 1, 2);
  const BucklingResult& r = run.state.buckling;
  ASSERT_EQ(view.asked.size(), 1u);  // the top node, where the beam is attached
  EXPECT_EQ(view.asked[0], std::make_pair(2, true));
  EXPECT_FALSE(view.exactOffered[0]);  // a plane frame
  // The beam's estimate 4 E I / 4 m against a column of E I over 3 m.
  const double ei = elasticModulus() * 5000 * 1e-5, l = 3;
  const double u = swayRoot(ei / (ei * l));
  EXPECT_NEAR(r.criticalForceX, u * u * ei / (l * l), 0.005 * r.criticalForceX);
  EXPECT_NEAR(r.coefficientX, std::numbers::pi / u, 0.005);
  // Out of the plane the ends are held sideways: clamped below, pinned above.
  EXPECT_NEAR(r.criticalForceY, kPi2 * ei / std::pow(0.6992 * l, 2), 0.005 * r.criticalForceY);
  EXPECT_NEAR(r.coefficientY, 0.6992, 0.005);
  EXPECT_EQ(run.state.drawing.PickedPathNodes, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(r.line.size(), static_cast<std::size_t>(run.state.model.IntermediatePointCounts[0] + 2));
  EXPECT_EQ(view.footQuestions, 1);  // the clamped foot
}

TEST_F(Buckling, AFootPerTheStandardIsASpringOfTwoEIOverL) {
  open(computedPortal(dir.path()), "RAMA");
  view.answer = SwayAnswer::Sway;
  view.perStandard = true;
  pick({1}, 1, 2);
  const double ei = elasticModulus() * 5000 * 1e-5, l = 3;
  // The clamped foot becomes 2 E I / L; the beam stays 4 E I / 4 m on top.
  const double u = swayRootWithSprings(ei, l, 2 * ei / l, ei);
  EXPECT_NEAR(run.state.buckling.criticalForceX, u * u * ei / (l * l), 0.005 * run.state.buckling.criticalForceX);
  EXPECT_TRUE(run.state.bucklingChoices.footPerStandard);  // kept for the next computation
  // Both limits of the springs agree with the clamped foot's root above.
  EXPECT_NEAR(swayRootWithSprings(ei, l, 1e12, ei), swayRoot(1.0 / 3), 1e-6);
}

TEST_F(Buckling, NieprzesuwnyKeepsTheTopHeldAndTheFootQuestionStopsAfterNiePytajWiecej) {
  open(computedPortal(dir.path()), "RAMA");
  view.answer = SwayAnswer::NoSway;
  pick({1}, 1, 2);
  const double ei = elasticModulus() * 5000 * 1e-5, l = 3;
  // Held at the top by 1e6 kN/m and partly clamped by the beam: between
  // fixed-pinned and fixed-fixed.
  const double force = run.state.buckling.criticalForceX;
  EXPECT_GT(force, kPi2 * ei / std::pow(0.6992 * l, 2));
  EXPECT_LT(force, kPi2 * ei / std::pow(0.5 * l, 2));
  EXPECT_EQ(view.footQuestions, 1);
  ComputeBucklingLengths(run.state, context);  // the next pick of the same command
  EXPECT_EQ(view.footQuestions, 1);
  StartCriticalForces(run.state, context);  // a new start asks again
  run.state.pick.PickedItems = {1};
  ComputeBucklingLengths(run.state, context);
  EXPECT_EQ(view.footQuestions, 2);
}

TEST_F(Buckling, AChainOfTwoSectionsHasNoCoefficients) {
  open(computedPortal(dir.path()), "RAMA");
  TSectionRec other;
  other.name = "Rygiel";
  other.area = 40, other.inertiaY = other.inertiaZ = 3000, other.torsionConstant = 3000;
  ASSERT_TRUE(run.state.job.typed(files::kPRZ).append(other).isOk());
  run.state.model.CalcBars[1].section = 2;
  run.state.pick.FinishAfterDispatch = false;
  pick({1, 2}, 1, 3);
  const BucklingResult& r = run.state.buckling;
  EXPECT_EQ(r.coefficientX, 0);
  EXPECT_EQ(r.coefficientY, 0);
  EXPECT_GT(r.criticalForceX, 0);
  EXPECT_EQ(run.state.drawing.PickedPathNodes, (std::vector<std::int32_t>{1, 3}));
}

TEST_F(Buckling, FinishOnAPlaneFrameSaysTheEndsArePinnedOutOfThePlane) {
  open(computedPortal(dir.path()), "RAMA");
  StartCriticalForces(run.state, context);
  EXPECT_TRUE(run.state.pick.flag(PendingAction::CriticalForces));
  EXPECT_EQ(run.state.pick.CurrentPrompt, "Siła krytyczna - wybierz miejsca");
  FinishCriticalForces(run.state, context);  // nothing picked
  EXPECT_TRUE(run.ui.messages().empty());
  run.state.pick.PickedItems = {3};
  run.state.later.PathStartNode = 4, run.state.later.PathEndNode = 3;
  run.state.later.selectionTool = 0;
  FinishCriticalForces(run.state, context);
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages()[0].title, kTitleInformation);
  EXPECT_EQ(run.ui.messages()[0].text, "Na końcach przyjęto");
  EXPECT_EQ(run.state.buckling.component, 1);
  EXPECT_GT(run.state.buckling.criticalForceX, 0);
}

TEST_F(Buckling, APinEndedBarTakesEulersForceOverItsLength) {
  open(computedPortal(dir.path()), "RAMA");
  run.state.model.CalcBars[1].firstEndCode = run.state.model.CalcBars[1].secondEndCode = 1;
  pick({2}, 2, 3);
  const BucklingResult& r = run.state.buckling;
  const double ei = elasticModulus() * 5000 * 1e-5, l = 4;
  EXPECT_NEAR(r.criticalForceX, kPi2 * ei / (l * l), 1e-9 * r.criticalForceX);
  EXPECT_NEAR(r.criticalForceY, kPi2 * ei / (l * l), 1e-9 * r.criticalForceY);
  EXPECT_EQ(r.coefficientX, 1);
  EXPECT_EQ(r.coefficientY, 1);
  EXPECT_EQ(r.line.size(), 1u);  // the label is drawn, no line
  EXPECT_TRUE(view.asked.empty());
}

// A space frame: a column 1-2 (3 m) clamped at its foot, its top held by a
// beam 2-3 (4 m) along X whose far end is pinned about Y or clamped.
SolvedJob columnAndBeam(const std::filesystem::path& folder, bool clampedFarEnd) {
  JobBuilder b(folder, "SLUP", ModelKind::SpaceFrame);
  b.material();
  b.section("Profil", 50, 5000);
  b.node(0, 0, 0);
  b.node(0, 0, 3);
  b.node(4, 0, 3);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(3, {1, 1, 1, 1, clampedFarEnd ? std::uint8_t{1} : std::uint8_t{0}, 1});
  const int s = b.scheme("P");
  b.nodalForce(s, 2, 0, 0, -10);
  return prepareAndSolve(b);
}

TEST_F(Buckling, ExactRestraintsOfTheBeamArePinnedThreeAndClampedFourEIOverL) {
  for (const bool clamped : {false, true}) {
    SCOPED_TRACE(clamped ? "clamped" : "pinned");
    TempFolder folder;
    ResultsRun r(folder / "setup.ini");
    ASSERT_EQ(columnAndBeam(folder.path(), clamped).outcome.end, RunEnd::Computed);
    ASSERT_TRUE(r.start((folder / "SLUP.PRS").string()));
    BucklingMember m = memberOf(r.state, {1}, 1);
    ASSERT_EQ(m.nodes.size(), 2u);
    collectRestraintStates(r.state, m);
    const auto points = ComputeExactRestraints(r.state, r.ui, m, 1u << 30);
    ASSERT_TRUE(points);
    auto mat = r.state.job.readAll(files::kMAT);
    const double e = (*mat)[0].elasticModulus, ei = e * 5000 * 1e-5, l = 4;
    // The beam's end stiffness (end shear v, end rotation θ) with its far
    // end pinned or clamped, the column below acting as an axial spring
    // E A / H on v: k = kθθ - kvθ² / (kvv + E A / H), within 0.4 % of
    // 3 E I / L and 4 E I / L.
    const double kvv = (clamped ? 12 : 3) * ei / (l * l * l), kvt = (clamped ? 6 : 3) * ei / (l * l),
                 ktt = (clamped ? 4 : 3) * ei / l, axial = e * 50 * 0.1 / 3;
    const double expected = ktt - kvt * kvt / (kvv + axial);
    EXPECT_NEAR(expected / ktt, 1, 0.005);
    // The rotation of the top about Y is held by the beam's bending only.
    const Vec3 aboutY{0, 1, 0};
    bool found = false;
    for (const TRestraintPointRec& p : *points) {
      if (p.node != 2 || p.component < 5) continue;
      const Vec3 axis = m.axes.column(p.component == 5 ? 1 : 2);
      if (std::fabs(dot(axis, aboutY)) < 0.99) continue;
      found = true;
      EXPECT_NEAR(p.stiffness, expected, 1e-6 * expected);
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(r.ui.messages().empty());
  }
}

TEST_F(Buckling, ExactRestraintsOfAMechanismAreRefusedAndTheQuestionsComeAgain) {
  ASSERT_EQ(columnAndBeam(dir.path(), true).outcome.end, RunEnd::Computed);
  ASSERT_TRUE(run.start((dir / "SLUP.PRS").string()));
  // Without the far support the beam and the column top slide along X.
  run.state.model.Supports.pop_back();
  view.answer = SwayAnswer::Exact;
  view.afterExact = SwayAnswer::NoSway;
  pick({1}, 1, 2);
  ASSERT_FALSE(run.ui.messages().empty());
  EXPECT_EQ(run.ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(run.ui.messages()[0].text, "Nie można wyznaczyć podatności");
  EXPECT_EQ(run.ui.messages()[0].secondLine, "Zostaje sposób uproszczony");
  ASSERT_EQ(view.asked.size(), 2u);
  EXPECT_TRUE(view.exactOffered[0]);
  EXPECT_FALSE(view.exactOffered[1]);  // asked again, without "Ścisłe"
  EXPECT_GT(run.state.buckling.criticalForceX, 0);
}

TEST_F(Buckling, ExactRestraintsRefusedWhenTheBandDoesNotFitTheFreeMemory) {
  ASSERT_EQ(columnAndBeam(dir.path(), true).outcome.end, RunEnd::Computed);
  ASSERT_TRUE(run.start((dir / "SLUP.PRS").string()));
  BucklingMember m = memberOf(run.state, {1}, 1);
  collectRestraintStates(run.state, m);
  // 3 nodes, 18 equations, half-bandwidth 12: 18 x 13 x 8 bytes.
  EXPECT_TRUE(ComputeExactRestraints(run.state, run.ui, m, 18 * 13 * 8));
  EXPECT_FALSE(ComputeExactRestraints(run.state, run.ui, m, 18 * 13 * 8 - 1));
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages()[0].text, "Za duże zadanie");
}

}  // namespace
}  // namespace tarvo::test
