// The solver computes under what the displacement and mass commands wrote:
// a settlement of the middle support of a two-span beam and a mass on a
// massless cantilever, each against its closed form.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <cmath>
#include <numbers>
#include <sstream>

#include "jobfiles/bound_files.h"
#include "tests/support/editor_solved_job.h"
#include "vavez/loads/tests/displacement_mass_bench.h"

namespace tarvo {
namespace {

constexpr double kE = 205000.0 * 1000;  // the default steel, kPa
constexpr double kInertia = 100e-8;     // m⁴, the section's 100 cm⁴


struct Editor : test::DisplacementMassBench {
  Editor(const test::TempFolder& folder, const char* name) { openJob(folder.path(), name); }
};

TEST(DisplacementsInTheSolver, SettledMiddleSupportOfATwoSpanBeam) {
  // Two spans of L on three supports; the middle one settles by δ. The
  // moment over it is 3EIδ/L².
  const double L = 5, delta = 0.010;
  test::TempFolder folder;
  JobBuilder b(folder.path(), "BELKA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("S", 10, 100);
  for (int i = 0; i < 3; ++i) b.node(L * i, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
  b.rigidSupport(2, {0, 0, 1, 0, 0, 0});
  b.rigidSupport(3, {0, 0, 1, 0, 0, 0});
  b.scheme("Osiadanie");
  ASSERT_TRUE(b.write());

  Editor e(folder, "BELKA");
  e.openScheme(1);
  auto c = e.context();
  StartInitialDisplacements(c);
  e.window.forceAnswers.push_back(ForceDialogAnswer{{0, 0, static_cast<float>(-delta * 1000), 0, 0, 0}});
  e.picked = {2};
  AssignInitialDisplacements(c);
  ASSERT_TRUE(e.saveScheme());

  ASSERT_EQ(test::prepareAndSolve(b.job()).end, RunEnd::Computed);
  const auto swb = test::records<TBarForcesRec>(b.job(), "SWB");
  ASSERT_EQ(swb.size(), 2u);
  const double moment = 3 * kE * kInertia * delta / (L * L);
  // The bending moment (about the bars' local z) at the settled support,
  // the end of the first bar and the start of the second, and the shear M/L.
  EXPECT_NEAR(std::fabs(swb[0].endForces[11]), moment, 1e-6 * moment);
  EXPECT_NEAR(std::fabs(swb[1].endForces[5]), moment, 1e-6 * moment);
  EXPECT_NEAR(std::fabs(swb[0].endForces[1]), moment / L, 1e-6 * moment / L);
}

// The first frequency of the log, rad/s (four digits, decimal comma).
double firstLoggedOmega(const JobFiles& job) {
  std::ifstream in(job.path("ITD"), std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::replace(line.begin(), line.end(), ',', '.');
  std::istringstream fields(line);
  double omega = 0;
  fields >> omega;
  return omega;
}

TEST(MassesInTheSolver, MassOnAMasslessCantilever) {
  // f = (1/2π)·√(3EI/(mL³)) for a mass m at the tip of a cantilever of L.
  const double L = 2, m = 100;  // m, kg
  test::TempFolder folder;
  JobBuilder b(folder.path(), "WSPORNIK", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.naturalVibration(1);
  b.header().selfWeightMassMultiplier = 0;  // as a new job has it
  b.material();
  b.section("S", 10, 100);
  b.node(0, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  ASSERT_TRUE(b.write());

  Editor e(folder, "WSPORNIK");
  auto c = e.context();
  // The bars' own mass multiplied by 0.
  e.extra.multiplierAnswer = 0;
  EditSelfMassMultiplier(c);
  e.extra.massAnswers = {std::string("100 kg")};
  StartConcentratedMasses(c);
  e.picked = {2};
  AssignConcentratedMasses(c);
  SaveMasses(c);
  ASSERT_EQ(test::records<TMassRec>(b.job(), "MAS").size(), 1u);

  ASSERT_EQ(test::prepareAndSolve(b.job()).end, RunEnd::Computed);
  const double omega = std::sqrt(3 * kE * kInertia / (m / 1000 * L * L * L));
  EXPECT_NEAR(firstLoggedOmega(b.job()) / (2 * std::numbers::pi), omega / (2 * std::numbers::pi),
              5e-4 * omega / (2 * std::numbers::pi));
}

}  // namespace
}  // namespace tarvo
