// Whole runs of small prepared jobs under temperature, temperature
// differences and a support settlement, against the closed forms of a
// single 4 m steel bar of a plane frame in XZ (E = 205 GPa, A = 50 cm²,
// I = 3000 cm⁴).

#include <gtest/gtest.h>

#include <cmath>

#include "jobfiles/result_records.h"
#include "jobfiles/scheme_kind_files.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/solution/solution_phases.h"
#include "kalkor/engine/tests/element_phase_fixture.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::kFrameAreaCm2;
using test::kFrameInertiaCm4;
using test::kSteelE;
using test::PreparedJob;
using test::RecordingProgress;
using test::TempFolder;

constexpr double kL = 4;
const double kAlpha = static_cast<double>(1.2e-5f);
const double kEA = kSteelE * kFrameAreaCm2 / 1e4;
const double kEI = kSteelE * kFrameInertiaCm4 / 1e8;
constexpr ComponentFlags kClamped{1, 1, 1, 1, 1, 1};
constexpr ComponentFlags kPinned{1, 0, 1, 0, 0, 0};
constexpr ComponentFlags kRoller{0, 0, 1, 0, 0, 0};

// Relative closeness: rigid supports are springs of 1e10, so results differ
// from the closed forms by the bar's stiffness over that.
void expectClose(double value, double expected, double relative = 1e-4) {
  EXPECT_NEAR(value, expected, std::fabs(expected) * relative);
}

template <typename T>
std::vector<T> readAllOf(const JobFiles& job, std::string_view ext) {
  auto records = job.typed<T>(ext).readAll();
  EXPECT_TRUE(records) << ext;
  return records ? *records : std::vector<T>{};
}

struct SolvedBar {
  std::vector<TNodeDisplacementRec> displacements;  // node 1, node 2
  TBarForcesRec forces;
};

class SolvedBarJob {
 public:
  SolvedBarJob(ComponentFlags start, ComponentFlags end) : job_(dir_.path(), "PRET", ModelKind::PlaneFrame) {
    job_.node(0, 0, 0);
    job_.node(kL, 0, 0);
    job_.bar(1, 2);
    job_.builder().material();
    job_.builder().section("IPE", kFrameAreaCm2, kFrameInertiaCm4);
    job_.builder().rigidSupport(1, start);
    job_.builder().rigidSupport(2, end);
    job_.header().planeInXZ = 1;
  }
  PreparedJob& job() { return job_; }

  // A scheme holding uniform node temperatures at both ends.
  void heat(double t) {
    TLoadSchemeRec scheme;
    scheme.name = "Temperatura";
    scheme.setLoadKind(LoadKind::NodeTemperatures, true);
    job_.builder().scheme(scheme);
    for (int node : {1, 2}) {
      TNodeTemperatureCalcRec r;
      r.node = node;
      r.scheme = 1;
      r.temperature1 = r.temperature2 = static_cast<float>(t);
      job_.builder().append("TEM", r);
    }
  }

  SolvedBar solve() {
    EXPECT_TRUE(job_.write());
    RecordingProgress progress;
    RunState s(job_.job().base(), progress);
    s.header = readJobHeader(job_.job().path("OGL")).value();
    SolverPhases phases = defaultSolverPhases();
    installSolutionPhases(phases);
    const RunOutcome out = runSolver(s, phases);
    EXPECT_EQ(out.end, RunEnd::Computed) << out.reason;
    SolvedBar result;
    result.displacements = readAllOf<TNodeDisplacementRec>(job_.job(), "PRS");
    const auto forces = readAllOf<TBarForcesRec>(job_.job(), "SWB");
    EXPECT_EQ(forces.size(), 1u);
    if (!forces.empty()) result.forces = forces[0];
    if (result.displacements.size() != 2) {
      ADD_FAILURE() << "displacements of " << result.displacements.size() << " nodes";
      result.displacements.resize(2);
    }
    return result;
  }

 private:
  TempFolder dir_;
  PreparedJob job_;
};

TEST(SolvedTemperature, ClampedBarDoesNotMoveAndCarriesMinusEAAlphaDT) {
  SolvedBarJob job(kClamped, kClamped);
  job.heat(30);
  const SolvedBar r = job.solve();
  const double N = -kEA * kAlpha * 30;
  // Against the free elongation; the rigid springs yield by N / 1e10 only.
  EXPECT_NEAR(r.displacements[1].values[0], 0, 1e-4 * kAlpha * 30 * kL);
  expectClose(-r.forces.endForces[0], N);  // N = -F1x
  expectClose(r.forces.endForces[6], N);   // N = F2x
}

TEST(SolvedTemperature, FreeBarElongatesByAlphaDTL) {
  SolvedBarJob job(kClamped, {0, 0, 1, 0, 0, 0});  // the far end slides along X
  job.heat(30);
  const SolvedBar r = job.solve();
  expectClose(r.displacements[1].values[0], kAlpha * 30 * kL);
  EXPECT_NEAR(r.forces.endForces[0], 0, 1e-3);  // nothing holds it: no force
}

// Temperature differences given per metre of height (header byte 366), so
// h = 1 m and the closed forms read without the section's outline.
TEST(SolvedTemperature, GradientMomentOfAClampedBeamAndEndRotationOfASimpleOne) {
  const double dT = 20;
  for (bool clamped : {true, false}) {
    SCOPED_TRACE(clamped);
    SolvedBarJob job(clamped ? kClamped : kPinned, clamped ? kClamped : kRoller);
    job.job().header().temperatureGradient = 1;
    job.job().builder().scheme("Gradient");
    TTemperatureIncrementRec t;
    t.bar = 1;
    t.increment1 = static_cast<float>(dT);
    job.job().builder().load(kBarTemperatureFile, 1, t);
    const SolvedBar r = job.solve();
    if (clamped) {
      expectClose(std::fabs(r.forces.endForces[5]), kEI * kAlpha * dT);
      expectClose(std::fabs(r.forces.endForces[11]), kEI * kAlpha * dT);
      EXPECT_NEAR(r.displacements[1].values[4], 0, 1e-8);
    } else {
      expectClose(std::fabs(r.displacements[0].values[4]), kAlpha * dT * kL / 2);
      expectClose(r.displacements[1].values[4], -r.displacements[0].values[4]);
      EXPECT_NEAR(r.forces.endForces[5], 0, 1e-6);
      EXPECT_NEAR(r.forces.endForces[11], 0, 1e-6);
    }
  }
}

TEST(SolvedTemperature, SettlementOfOneEndOfAClampedBeam) {
  const double delta = 0.012;  // m
  SolvedBarJob job(kClamped, kClamped);
  job.job().builder().scheme("Osiadanie");
  TInitialDisplacementRec d;
  d.node = 2;
  d.uz = static_cast<float>(-delta * 1000);
  job.job().builder().load(kInitialDisplacementFile, 1, d);
  const SolvedBar r = job.solve();
  expectClose(r.displacements[1].values[2], -delta);
  expectClose(std::fabs(r.forces.endForces[5]), 6 * kEI * delta / (kL * kL));
  expectClose(std::fabs(r.forces.endForces[11]), 6 * kEI * delta / (kL * kL));
  expectClose(std::fabs(r.forces.endForces[1]), 12 * kEI * delta / (kL * kL * kL));
  // The reaction at the settled support is the spring's real force.
  const auto reactions = readAllOf<TReactionRec>(job.job().job(), "SWR");
  ASSERT_EQ(reactions.size(), 2u);
  expectClose(std::fabs(reactions[1].reactions[2]), 12 * kEI * delta / (kL * kL * kL), 1e-3);
}

}  // namespace
}  // namespace tarvo
