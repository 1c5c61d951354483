// Whole natural-vibration runs through runSolver against closed forms and an
// independent dense eigen-solution.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

#include "jobfiles/property_records.h"
#include "kalkor/engine/tests/vibration_fixture.h"

namespace tarvo::test {
namespace {

constexpr double kE = 205000.0 * 1000;                                   // default steel [kPa]
const double kG = kE / (2 * (1 + static_cast<double>(0.3f)));            // its shear modulus [kPa]
const double kDensity = static_cast<double>(77.0f) / 9.81;               // [t/m3]
constexpr double kFrameArea = 50e-4, kFrameInertia = 3000e-8;            // default frame section [m2, m4]
constexpr double kTrussArea = 10e-4;                                     // [m2]
constexpr float kTonne = 1000;                                           // node masses are given in kg

// Line i of the log: the frequency and the change, read as the results
// program reads them (leading blanks dropped, fields split at blanks).
std::vector<std::pair<double, double>> readLog(const std::string& text) {
  std::vector<std::pair<double, double>> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF";
      break;
    }
    std::string line = text.substr(at, end - at);
    std::replace(line.begin(), line.end(), ',', '.');
    std::istringstream fields(line);
    double omega = 0, change = 0;
    fields >> omega >> change;
    lines.push_back({omega, change});
    at = end + 2;
  }
  return lines;
}

// A cantilever along X in the XZ plane, clamped at node 1, with a 1 t mass
// at its free end and bars without mass.
struct CantileverCase {
  const char* name;
  double shearArea;       // [m2]; 0: bending only
  bool flexibleSupports;  // the clamp stays in the system as rigid springs
  double tolerance;
};

TEST(VibrationRun, CantileverWithATipMass) {
  const double L = 3;
  const CantileverCase cases[] = {
      {"bending", 0, false, 1e-12},
      {"bending and shear", 1e-4, false, 1e-12},
      {"clamp as rigid springs", 0, true, 1e-6},
  };
  for (const CantileverCase& c : cases) {
    SCOPED_TRACE(c.name);
    VibrationJob v(ModelKind::PlaneFrame, 1);
    v.job().node(0, 0, 0), v.job().node(L, 0, 0);
    v.job().bar(1, 2);
    v.job().builder().material();
    TSectionRec section;
    section.name = "Wspornik";
    section.area = kFrameArea * 1e4;
    section.shearAreaY = section.shearAreaZ = c.shearArea > 0 ? c.shearArea * 1e4 : kFrameArea * 1e4;
    section.inertiaY = section.inertiaZ = section.torsionConstant = kFrameInertia * 1e8;
    v.job().builder().section(section);
    v.job().builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
    v.job().builder().mass(2, kTonne);
    v.header().planeInXZ = 1;
    v.write({}, c.flexibleSupports);
    if (c.shearArea > 0) v.setBarKind(BarKind::ShearDeformation);
    v.run();
    ASSERT_EQ(v.outcome.end, RunEnd::Computed) << v.outcome.reason;

    const double EI = kE * kFrameInertia;
    const double bendingFlexibility = L * L * L / (3 * EI);
    const double shearFlexibility = c.shearArea > 0 ? L / (kG * c.shearArea) : 0;
    const double omega = 1 / std::sqrt(1.0 * (bendingFlexibility + shearFlexibility));
    ASSERT_EQ(v.results.omega.size(), 1u);
    EXPECT_NEAR(v.results.omega[0], omega, c.tolerance * omega);

    // The mode is the static deflection under a tip force: UZ = +1 and the
    // bending rotation turning back against it.
    const auto modes = v.modeShapes();
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1].values[2], 1.0);
    const double rotation = (L * L / (2 * EI)) / (bendingFlexibility + shearFlexibility);
    EXPECT_NEAR(modes[1].values[4], -rotation, c.tolerance * rotation);
    EXPECT_NEAR(modes[1].values[0], 0.0, 1e-9);
    if (!c.flexibleSupports) {
      for (double value : modes[0].values) EXPECT_EQ(value, 0.0);
    }
  }
}

// n point masses of 1 t joined in a line by n + 1 truss bars of 1 m between
// two fixed ends; only the motion along the line.
void writeChain(VibrationJob& v, int masses) {
  const int nodes = masses + 2;
  for (int i = 0; i < nodes; ++i) v.job().node(i, 0, 0);
  for (int i = 1; i < nodes; ++i) v.job().bar(i, i + 1);
  v.job().builder().material();
  v.job().builder().section("Sprężyna", kTrussArea * 1e4, 0);
  v.job().builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  v.job().builder().rigidSupport(nodes, {1, 0, 1, 0, 0, 0});
  for (int i = 2; i < nodes; ++i) v.job().builder().mass(i, kTonne);
  v.header().planeInXZ = 1;
  std::vector<Freedom> across;
  for (int i = 2; i < nodes; ++i) across.push_back({i, 2});
  v.write(across);
}

TEST(VibrationRun, SpringMassChain) {
  const int n = 12;
  VibrationJob v(ModelKind::PlaneTruss, 4);
  writeChain(v, n);
  v.run();
  ASSERT_EQ(v.outcome.end, RunEnd::Computed) << v.outcome.reason;
  EXPECT_TRUE(v.errors().empty());

  const double k = kE * kTrussArea / 1.0, m = 1.0;
  const auto log = readLog(v.log());
  ASSERT_EQ(v.results.omega.size(), 4u);
  ASSERT_EQ(log.size(), 4u);
  for (int j = 1; j <= 4; ++j) {
    const double omega = 2 * std::sqrt(k / m) * std::sin(j * std::numbers::pi / (2 * (n + 1)));
    EXPECT_NEAR(v.results.omega[j - 1], omega, 1e-9 * omega) << j;
    EXPECT_NEAR(log[j - 1].first, omega, 5e-4 * omega) << j;  // four digits in the log
    EXPECT_LE(log[j - 1].second, 1e-4) << j;
  }
  const TJobHeaderRec h = v.headerAfter();
  EXPECT_GT(h.eigenIterationsDone, 1);
  EXPECT_EQ(h.eigenIterationsDone, v.state->IterationCounter);
  EXPECT_EQ(h.frequencyCount, 4);
  EXPECT_EQ(v.modeShapes().size(), 4u * (n + 2));
  // The first mode is a half sine: all masses move the same way, the
  // middle ones most.
  const auto modes = v.modeShapes();
  for (int i = 1; i <= n; ++i) {
    const double expected = std::sin(i * std::numbers::pi / (n + 1)) / std::sin(6 * std::numbers::pi / 13);
    EXPECT_NEAR(modes[static_cast<std::size_t>(i)].values[0], expected, 1e-7) << i;
  }
}

TEST(VibrationRun, FrequenciesLoweredToTheMassesOrRefused) {
  struct Case {
    const char* name;
    int masses, asked;
    RunEnd end;
    std::vector<SolverMessage> messages;
    int computed;
  };
  const Case cases[] = {
      {"five masses for three frequencies", 5, 3, RunEnd::Computed,
       {{"UWAGA", "Zmniejszono liczbę częstości do", "(2)"}}, 2},
      {"one mass", 1, 1, RunEnd::DataError, {{"BŁĄD", "Za mało stopni swobody", ""}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VibrationJob v(ModelKind::PlaneTruss, c.asked);
    writeChain(v, c.masses);
    v.run();
    EXPECT_EQ(v.outcome.end, c.end) << v.outcome.reason;
    EXPECT_EQ(v.progress.messages, c.messages);
    if (c.computed > 0) {
      EXPECT_EQ(v.headerAfter().frequencyCount, c.computed);
      EXPECT_EQ(readLog(v.log()).size(), static_cast<std::size_t>(c.computed));
      EXPECT_EQ(v.modeShapes().size(), static_cast<std::size_t>(c.computed * (c.masses + 2)));
    } else {
      EXPECT_FALSE(v.files().exists("ITD"));
      EXPECT_FALSE(v.files().exists("PRD"));
    }
  }
}

TEST(VibrationRun, StepLimitReachedWritesTheLastApproximation) {
  VibrationJob v(ModelKind::PlaneTruss, 2);
  v.header().eigenIterationLimit = 1;
  writeChain(v, 8);
  v.run();
  ASSERT_EQ(v.outcome.end, RunEnd::Computed) << v.outcome.reason;
  EXPECT_EQ(v.progress.messages,
            (std::vector<SolverMessage>{{"UWAGA", "Wyczerpano liczbę iteracji", "Sprawdź dokładność"}}));
  EXPECT_EQ(v.headerAfter().eigenIterationsDone, 1);
  const auto log = readLog(v.log());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].second, 100.0);  // against the zeros before the first step
  EXPECT_EQ(v.progress.boxLines.front(), "Iteracja: 0");
}

TEST(VibrationRun, BandThatNeedsTwoBlocksIsRefused) {
  VibrationJob v(ModelKind::PlaneTruss, 1);
  v.header().blockDivisor = 2;  // at most half the equations per block
  writeChain(v, 4);
  v.run();
  EXPECT_EQ(v.outcome.end, RunEnd::Failed);
  EXPECT_EQ(v.outcome.reason, "Za duże zadanie dla dynamiki");
  // The sizing's own message, once, with its title and second line.
  ASSERT_EQ(v.progress.messages.size(), 1u);
  EXPECT_EQ(v.progress.messages[0], (SolverMessage{"INFORMACJA", "Za duże zadanie dla", "dynamiki"}));
  EXPECT_FALSE(v.files().exists("PRD"));
}

TEST(VibrationRun, BarFixedAtBothEndsHasNoDegreesOfFreedom) {
  VibrationJob v(ModelKind::PlaneFrame, 1);
  v.job().node(0, 0, 0), v.job().node(2, 0, 0);
  v.job().bar(1, 2);
  v.job().builder().material();
  v.job().builder().section("IPE", kFrameArea * 1e4, kFrameInertia * 1e8);
  v.job().builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
  v.job().builder().rigidSupport(2, {1, 1, 1, 1, 1, 1});
  v.header().planeInXZ = 1;
  v.header().selfWeightMassMultiplier = 0;
  v.write();
  ASSERT_EQ(v.headerAfter().equationCount, 0);
  v.run();
  EXPECT_EQ(v.outcome.end, RunEnd::DataError);
  EXPECT_EQ(v.progress.messages, (std::vector<SolverMessage>{vibrationFailureMessage(1)}));
}

TEST(VibrationRun, LayeredSubsoilSpringTakesPart) {
  // A truss bar pinned at node 1; node 2 rests on a subsoil spring across
  // the bar, which alone holds the mass in that direction.
  const double k = 400;
  VibrationJob v(ModelKind::PlaneTruss, 1);
  v.job().node(0, 0, 0), v.job().node(2, 0, 0);
  v.job().bar(1, 2);
  v.job().builder().material();
  v.job().builder().section("Pręt", kTrussArea * 1e4, 0);
  v.job().builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  v.job().builder().mass(2, kTonne);
  TSubsoilSpringRec spring;
  spring.node = 2;
  spring.stiffness = k;
  v.job().builder().append("WGR", spring);
  v.header().planeInXZ = 1;
  v.write();
  v.run();
  ASSERT_EQ(v.outcome.end, RunEnd::Computed) << v.outcome.reason;
  ASSERT_EQ(v.results.omega.size(), 1u);
  EXPECT_NEAR(v.results.omega[0], std::sqrt(k / 1.0), 1e-10 * std::sqrt(k));
  const auto modes = v.modeShapes();
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[1].values[2], 1.0);
  EXPECT_NEAR(modes[1].values[0], 0.0, 1e-12);
}

TEST(VibrationRun, SimplySupportedBeamOfTwentyBars) {
  const double L = 10;
  const int bars = 20;
  VibrationJob v(ModelKind::PlaneFrame, 4);
  for (int i = 0; i <= bars; ++i) v.job().node(L * i / bars, 0, 0);
  for (int i = 1; i <= bars; ++i) v.job().bar(i, i + 1);
  v.job().builder().material();
  v.job().builder().section("IPE", kFrameArea * 1e4, kFrameInertia * 1e8);
  v.job().builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  v.job().builder().rigidSupport(bars + 1, {0, 0, 1, 0, 0, 0});
  v.header().planeInXZ = 1;
  v.header().selfWeightMassMultiplier = 0;  // the bars' own mass
  v.write();
  v.run();
  ASSERT_EQ(v.outcome.end, RunEnd::Computed) << v.outcome.reason;
  ASSERT_EQ(v.results.omega.size(), 4u);

  const auto [K, M] = v.denseSystem();
  const std::vector<double> dense = lowestEigenvalues(K, M, 4);
  for (int j = 1; j <= 4; ++j) {
    const double omega = v.results.omega[j - 1];
    EXPECT_NEAR(omega * omega, dense[j - 1], 1e-9 * dense[j - 1]) << j;
    // Cubic bars with lumped masses: the discretisation error falls with the
    // fourth power of the bars per half wave.
    const double exact = std::pow(j * std::numbers::pi / L, 2) * std::sqrt(kE * kFrameInertia / (kDensity * kFrameArea));
    EXPECT_NEAR(omega, exact, 0.1 * std::pow(j / 20.0, 4) * exact) << j;
  }
}

// The same beam's modes from the sparse factorisation and from the band.
TEST(VibrationRun, SparseAndBandFactorisationsGiveTheSameModes) {
  std::vector<VibrationResults> results;
  for (const bool sparse : {true, false}) {
    VibrationJob v(ModelKind::PlaneFrame, 4);
    for (int i = 0; i <= 20; ++i) v.job().node(0.5 * i, 0, 0);
    for (int i = 1; i <= 20; ++i) v.job().bar(i, i + 1);
    v.job().builder().material();
    v.job().builder().section("IPE", kFrameArea * 1e4, kFrameInertia * 1e8);
    v.job().builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
    v.job().builder().rigidSupport(21, {0, 0, 1, 0, 0, 0});
    v.header().planeInXZ = 1;
    v.header().selfWeightMassMultiplier = 0;
    v.write();
    v.run(sparse);
    ASSERT_EQ(v.outcome.end, RunEnd::Computed) << v.outcome.reason;
    EXPECT_TRUE(v.progress.messages.empty());
    results.push_back(std::move(v.results));
  }
  const VibrationResults& sparse = results[0];
  const VibrationResults& band = results[1];
  ASSERT_EQ(sparse.omega.size(), 4u);
  ASSERT_EQ(band.omega.size(), 4u);
  ASSERT_EQ(sparse.modes.rows(), band.modes.rows());
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(sparse.omega[j], band.omega[j], 1e-10 * band.omega[j]) << j;
    // An antisymmetric mode has two largest components of opposite signs;
    // rounding picks the one scaled to +1.
    double agreement = 0;
    for (std::size_t r = 0; r < band.modes.rows(); ++r) agreement += sparse.modes(r, j) * band.modes(r, j);
    const double sign = agreement < 0 ? -1 : 1;
    for (std::size_t r = 0; r < band.modes.rows(); ++r)
      EXPECT_NEAR(sign * sparse.modes(r, j), band.modes(r, j), 1e-8) << j << ", " << r;
  }
}

TEST(VibrationRun, MassHeldAlikeInTwoDirections) {
  // A 1 t mass held by equal truss bars of 1 m from four sides (a cross) or
  // from two (an L): its two frequencies are equal, and the reduced problem
  // of the first step meets them as an exactly proportional pair.
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> supports;  // far ends (x, z) of the bars
    double springsPerDirection;
  };
  const Case cases[] = {
      {"cross", {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}, 2},
      {"L", {{-1, 0}, {0, -1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VibrationJob v(ModelKind::PlaneTruss, 1);
    v.job().node(0, 0, 0);
    for (const auto& end : c.supports) {
      const int far = v.job().node(end[0], 0, end[1]);
      v.job().bar(far, 1);
      v.job().builder().rigidSupport(far, {1, 0, 1, 0, 0, 0});
    }
    v.job().builder().material();
    v.job().builder().section("Pręt", kTrussArea * 1e4, 0);
    v.job().builder().mass(1, kTonne);
    v.header().planeInXZ = 1;
    v.write();
    v.run();
    ASSERT_EQ(v.outcome.end, RunEnd::Computed) << v.outcome.reason;
    EXPECT_TRUE(v.progress.messages.empty());
    const double omega = std::sqrt(c.springsPerDirection * kE * kTrussArea / 1.0);
    ASSERT_EQ(v.results.omega.size(), 1u);
    EXPECT_NEAR(v.results.omega[0], omega, 1e-12 * omega);
  }
}

TEST(VibrationRun, SquareSymmetricFrameWithRepeatedFrequencies) {
  // Four equal columns clamped at the corners of a square, joined at the top
  // by four equal beams, a 1 t mass at each top corner: the sways along X
  // and along Y have the same frequency.
  VibrationJob v(ModelKind::SpaceFrame, 3);
  const double a = 4, h = 3;
  const double corners[4][2] = {{0, 0}, {a, 0}, {a, a}, {0, a}};
  for (const auto& c : corners) v.job().node(c[0], c[1], 0);
  for (const auto& c : corners) v.job().node(c[0], c[1], h);
  for (int i = 1; i <= 4; ++i) v.job().bar(i, i + 4);
  for (int i = 5; i <= 8; ++i) v.job().bar(i, i == 8 ? 5 : i + 1);
  v.job().builder().material();
  v.job().builder().section("Rura", kFrameArea * 1e4, kFrameInertia * 1e8);
  for (int i = 1; i <= 4; ++i) v.job().builder().rigidSupport(i, {1, 1, 1, 1, 1, 1});
  for (int i = 5; i <= 8; ++i) v.job().builder().mass(i, kTonne);
  v.write();
  v.run();
  ASSERT_EQ(v.outcome.end, RunEnd::Computed) << v.outcome.reason;
  EXPECT_TRUE(v.errors().empty());
  ASSERT_EQ(v.results.omega.size(), 3u);

  const auto [K, M] = v.denseSystem();
  const std::vector<double> dense = lowestEigenvalues(K, M, 3);
  for (int j = 0; j < 3; ++j) {
    const double omega = v.results.omega[static_cast<std::size_t>(j)];
    EXPECT_NEAR(omega * omega, dense[static_cast<std::size_t>(j)], 1e-9 * dense[static_cast<std::size_t>(j)]) << j;
  }
  EXPECT_NEAR(v.results.omega[0], v.results.omega[1], 1e-9 * v.results.omega[0]);
  EXPECT_GT(v.results.omega[2], 1.01 * v.results.omega[1]);
  EXPECT_EQ(v.modeShapes().size(), 3u * 8);
}

}  // namespace
}  // namespace tarvo::test
