// Loads between the nodes of one bar that its record cannot hold: the
// moving forces standing on it and the axial part of its line loads. Small
// computed beams against their closed forms, through the point routines,
// the shown tables, the envelope and the largest-value label.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/results/bar_load_deflection.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_view.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// The section of steelOfEI10000.
constexpr double kEI = 10000;  // kNm²
constexpr double kEA = 2e6;    // kN
constexpr double kP = 10;      // kN
constexpr ComponentFlags kClamp{1, 1, 1, 1, 1, 1}, kPin{1, 1, 1, 1, 0, 1}, kRoller{0, 1, 1, 1, 0, 1};
constexpr auto kConditional = static_cast<std::uint8_t>(SchemeAttribute::Conditional);
constexpr std::size_t kMz = 5, kTy = 1;  // the plane frame's moment and shear in N, Ty, Tz, Ms, My, Mz

class BarLoadsInside : public ::testing::Test {
 protected:
  // Moving forces carry their own multipliers and stay out of the
  // solver's load sums, so the sums are no check of them.
  void open(JobBuilder& b) {
    SolveOptions options;
    options.checkEquilibrium = false;
    const SolvedJob solved = prepareAndSolve(b, options);
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    ASSERT_TRUE(run.start((dir / "BELKA.PRS").string())) << ::testing::PrintToString(run.texts());
  }
  Values6 forcesAt(double x, Values6* minimum = nullptr) {
    Values6 first, second;
    EXPECT_TRUE(GetBarForcesAtPoint(s, 1, first, second, x).isOk());
    if (minimum) *minimum = second;
    return first;
  }
  Values3 displacementAt(double x) {
    Values3 first, second;
    EXPECT_TRUE(GetBarPointDisplacements(s, 1, first, second, x).isOk());
    return first;
  }
  // The shown tables and the largest-value label of the deformed shape.
  void loadPicture() {
    s.shown.clear();
    ASSERT_EQ(LoadVariantResults(s, run.context), VariantLoad::Loaded);
    ASSERT_TRUE(LoadBarForces(s).isOk());
    FindLargestDisplacement(s);
  }
  // Row of the intermediate point of bar 1 at distance x.
  std::size_t pointAt(double x) {
    const ResultsModel& m = s.model;
    for (std::size_t j = 0; j < static_cast<std::size_t>(m.IntermediatePointCounts[0]); ++j)
      if (std::fabs(m.CalcNodes[m.calcNodeCount() + j].x - x) < 1e-9) return j;
    ADD_FAILURE() << "no point at " << x;
    return 0;
  }
  void show(std::int32_t variant) { s.variants.CurrentVariant = {variant, variant}; }

  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  ResultsState& s = run.state;
};

// A cantilever of 3 m in one bar, clamped at X = 0, a moving force P at
// a = 2 m: M(x) = -P (a - x) before the force and 0 beyond it; w(x) =
// P x²(3a - x)/6EI up to the force, P a²(3L - a)/6EI at the tip.
TEST_F(BarLoadsInside, CantileverCarriesTheMovingForceWhereItStands) {
  const double L = 3, a = 2;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  steelOfEI10000(b);
  b.node(0, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, kClamp);
  movingForceDown(b, b.scheme("P"), a, kP);
  open(b);
  show(1);
  const double root = forcesAt(0)[kMz];
  EXPECT_NEAR(std::fabs(root), kP * a, 1e-9);  // 20 kNm
  for (const double x : {0.5, 1.0, 1.5}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(forcesAt(x / L)[kMz], root * (a - x) / a, 1e-9);
    EXPECT_NEAR(std::fabs(forcesAt(x / L)[kTy]), kP, 1e-9);
  }
  for (const double x : {2.5, 3.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(forcesAt(x / L)[kMz], 0, 1e-9);
    EXPECT_NEAR(forcesAt(x / L)[kTy], 0, 1e-9);
  }
  // The stresses: 2 MPa per kNm at the section's stress points, none
  // beyond the force.
  for (const double x : {1.0, 2.5}) {
    SCOPED_TRACE(x);
    BarPointStresses st;
    ASSERT_TRUE(GetBarStressesAtPoint(s, run.ui, 1, 0, st, x / L).isOk());
    ASSERT_TRUE(st.computed);
    EXPECT_NEAR(st.first.sigmaMax, 2 * kP * std::max(a - x, 0.0), 1e-6);
    EXPECT_NEAR(st.first.sigmaMin, -2 * kP * std::max(a - x, 0.0), 1e-6);
  }
  const double third = kP * 1 * (3 * a - 1) / (6 * kEI);  // x = L/3 = 1 m
  const double tip = kP * a * a * (3 * L - a) / (6 * kEI);
  EXPECT_NEAR(1000 * third, 0.8333, 1e-4);
  EXPECT_NEAR(1000 * tip, 4.6667, 1e-4);
  // The rigid support is a stiff spring: the nodes move by some 1e-6 of
  // the values.
  expectRelative(displacementAt(1.0 / 3)[2], -third, 1e-5, "L/3");
  expectRelative(displacementAt(1)[2], -tip, 1e-5, "tip");
  // Beyond the force the bar stays straight: the slope there times 0.5 m.
  const double slope = kP * a * a / (2 * kEI), under = kP * a * a * a / (3 * kEI);
  expectRelative(displacementAt(2.5 / L)[2], -(under + 0.5 * slope), 1e-5, "beyond");

  // The diagram's and the deformed shape's tables, and the label.
  loadPicture();
  const std::size_t p = pointAt(2.5);
  EXPECT_NEAR(s.shown.ShownBarPointValues[p][kMz], 0, 1e-6);
  EXPECT_NEAR(s.shown.ShownBarPointValues[pointAt(1)][kMz], root / 2, 1e-5);
  const std::size_t row = s.model.calcNodeCount() + pointAt(1);
  expectRelative(s.shown.ShownDisplacements[row][2], -1000 * third, 1e-5, "shown at L/3");
  expectRelative(s.picture.LargestDisplacement, 1000 * tip, 1e-5, "label");
}

// A simply supported beam of 6 m in one bar, one moving force P at 1.5, 3
// and 4.5 m (one scheme each, one excluding the others): the largest
// moment of the envelope at midspan is that of the force standing there,
// PL/4; at a quarter point P·1.5·4.5/6.
TEST_F(BarLoadsInside, EnvelopeOverPositionsTakesTheMomentUnderTheWheel) {
  const double L = 6;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  steelOfEI10000(b);
  b.node(0, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, kPin);
  b.rigidSupport(2, kRoller);
  for (const double x : {1.5, 3.0, 4.5}) movingForceDown(b, b.scheme(schemeOf("Poz", kConditional)), x, kP);
  open(b);
  VariantInputs& v = s.variants;
  v.VariantAttributes = {kConditional, kConditional, kConditional};
  v.LoadMultipliers = v.PlusFactors = v.MinusFactors = {1, 1, 1};
  v.ExclusionGroups[0] = {1, 2, 3};
  v.CurrentVariant = {0, 1};
  s.options.envelopeMode = EnvelopeMode::Characteristic;
  s.options.envelopeRule = EnvelopeRule::Summation;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  auto largest = [&](double x) {
    Values6 minimum;
    const Values6 maximum = forcesAt(x / L, &minimum);
    return std::max(std::fabs(maximum[kMz]), std::fabs(minimum[kMz]));
  };
  EXPECT_NEAR(largest(3), kP * L / 4, 1e-9);                // 15 kNm
  EXPECT_NEAR(largest(1.5), kP * 1.5 * 4.5 / L, 1e-9);       // 11.25 kNm
  // The diagram's envelope table at midspan.
  s.modes.ForceMode = true;
  s.shown.clear();
  ASSERT_EQ(LoadVariantResults(s, run.context), VariantLoad::Loaded);
  ASSERT_TRUE(LoadBarForces(s).isOk());
  const std::size_t P = s.shown.ShownBarPointValues.size() / 2, mid = pointAt(3);
  const double shown = std::max(std::fabs(s.shown.ShownBarPointValues[mid][kMz]),
                                std::fabs(s.shown.ShownBarPointValues[P + mid][kMz]));
  EXPECT_NEAR(shown, kP * L / 4, 1e-4);
  // The exact values under each position, the drawn envelope's vertices:
  // the moment there, and 2 MPa per kNm of it in the stresses.
  auto underTheWheels = [&](std::size_t c, double perKNm) {
    const auto& vertices = s.shown.ShownBarVertices;
    ASSERT_EQ(vertices.size(), 2u);
    for (const double x : {1.5, 3.0, 4.5}) {
      SCOPED_TRACE(x);
      double largest = 0;
      for (const auto& row : vertices)
        for (const BarVertex& vertex : row)
          if (std::fabs(vertex.at - x) < 1e-9) largest = std::max(largest, std::fabs(double(vertex.values[c])));
      EXPECT_NEAR(largest, perKNm * kP * x * (L - x) / L, 1e-4 * perKNm);
    }
  };
  underTheWheels(kMz, 1);
  s.modes.ForceMode = false;
  s.modes.StressMode = true;
  ASSERT_TRUE(LoadBarStresses(s, run.ui).isOk());
  underTheWheels(0, 2);
}

// A bar (0,0)-(4,3) in XZ, clamped at its start and pinned at its end,
// under (3, 0, -8) kN/m in global axes: along the bar (e = (0.8, 0, 0.6))
// q_a = 3·0.8 - 8·0.6 = -2.4 kN/m, which moves its middle along it by
// q_a x (L - x)/2EA, L = 5 m; the ends do not move.
TEST_F(BarLoadsInside, AxialPartOfALineLoadStretchesAnInclinedBar) {
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  steelOfEI10000(b);
  b.node(0, 0, 0);
  b.node(4, 0, 3);
  b.bar(1, 2);
  b.rigidSupport(1, kClamp);
  b.rigidSupport(2, kPin);
  b.barLineLoad(b.scheme("q"), 1, b.lineLoadType("q", 3, 0, -8));
  open(b);
  show(1);
  const double L = 5, qa = 3 * 0.8 - 8 * 0.6;
  auto along = [](const auto& d) { return 0.8 * d[0] + 0.6 * d[2]; };
  // The supports are stiff springs: the ends move by a little, along the
  // bar linearly between them.
  Values6 start, end, unused;
  ASSERT_TRUE(GetNodeDisplacements(s, NodalAxes::Global, 1, start, unused).isOk());
  ASSERT_TRUE(GetNodeDisplacements(s, NodalAxes::Global, 2, end, unused).isOk());
  for (const double x : {1.0, 2.5}) {
    SCOPED_TRACE(x);
    const double ends = along(start) + x / L * (along(end) - along(start));
    EXPECT_LT(std::fabs(ends), 1e-3 * std::fabs(qa * x * (L - x) / (2 * kEA)));
    expectRelative(along(displacementAt(x / L)) - ends, qa * x * (L - x) / (2 * kEA), 1e-9, "along the bar");
  }
}

// The held bar alone: a concentrated force and the axial load against the
// closed forms of a bar fixed at both ends, constant and integrated in
// pieces alike.
TEST(BarLoadDeflection, ForcesAndAxialLoadsOfAHeldBar) {
  const double L = 6, EI = 8000, EA = 5e5, a = 2, b = L - a;
  BarLoads loads;
  loads.intensities = {4, 0, 0, 4, 0, 0};
  loads.forces = {{a, {12, 3, -5}}};
  for (const auto variation : {BarLoadDeflection::Variation::Constant, BarLoadDeflection::Variation::Varying}) {
    SCOPED_TRACE(static_cast<int>(variation));
    const BarLoadDeflection bar(
        L, [&](double) { return std::array<double, 2>{EI, EI}; }, variation, [&](double) { return EA; });
    for (const double x : {1.0, 2.0, 3.5}) {
      SCOPED_TRACE(x);
      // Under P at a: P b²x²(3aL - x(3a + b))/(6EI L³) for x <= a, mirrored
      // beyond; the axial force P splits b/L ahead and a/L behind it.
      auto held = [&](double P, double at) {
        const double xa = at <= a ? at : L - at, aa = at <= a ? a : b, bb = at <= a ? b : a;
        return P * bb * bb * xa * xa * (3 * aa * L - xa * (3 * aa + bb)) / (6 * EI * L * L * L);
      };
      const double axial = 4 * x * (L - x) / (2 * EA) + 12 * (x <= a ? x * b / L : (L - x) * a / L) / EA;
      const auto got = bar.deflectionAt(x, bar.weightsAt(x), loads);
      EXPECT_NEAR(got[0], axial, 1e-12);
      EXPECT_NEAR(got[1], held(3, x), 1e-12);
      EXPECT_NEAR(got[2], held(-5, x), 1e-12);
    }
  }
}

// Many forces at scattered places, two of them at one place, for the
// running sums against the walk over every force.
BarLoads scatteredForces(double L) {
  BarLoads q;
  q.intensities = {1, -2, 3, 0.5, 1, -1, 0.2, 0, -0.3, 0, 0.4, 0};
  for (int i = 0; i < 500; ++i)
    q.forces.push_back({std::fmod(i * 2.718281828, L), {std::sin(i), std::cos(3.0 * i), 0.5 - (i % 7)}});
  q.forces.push_back({q.forces[17].at, {4, 5, 6}});
  return q;
}

// Places between the forces, on them (a force counts from beyond its place
// on), just beyond them and at the ends.
std::vector<double> placesAmong(const BarLoads& q, double L) {
  std::vector<double> places = {0, L, L / 3, 1e-9, L - 1e-9};
  for (std::size_t i : {0u, 17u, 250u, 499u}) {
    places.push_back(q.forces[i].at);
    places.push_back(std::nextafter(q.forces[i].at, L));
  }
  return places;
}

TEST(BarForceSums, InternalForcesBySearchAgreeWithTheWalkOverEveryForce) {
  const double L = 7;
  const BarLoads walked = scatteredForces(L);
  BarLoads searched = walked;
  searched.sortForces();
  ASSERT_TRUE(walked.forceSums.empty());
  const BarForces f1{3, -1, 2, 0.5, 7, -4};
  for (const double x : placesAmong(walked, L)) {
    SCOPED_TRACE(x);
    const BarForces a = ComputeForcesAtPoint(f1, walked, x, L), b = ComputeForcesAtPoint(f1, searched, x, L);
    for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(b[c], a[c], 1e-9 * (1 + std::fabs(a[c]))) << c;
  }
}

// The held bar's deflection under the forces gathered once against the
// integration per force, for a constant and a varying stiffness.
TEST(BarForceSums, DeflectionOfGatheredForcesAgreesWithTheIntegrationPerForce) {
  const double L = 7;
  const BarLoads q = scatteredForces(L);
  auto ei = [](double x) { return std::array<double, 2>{8000 * (1 + 0.1 * x), 3000 * (2 - 0.1 * x)}; };
  auto ea = [](double x) { return 4e5 * (1 + 0.05 * x * x); };
  for (const auto variation : {BarLoadDeflection::Variation::Constant, BarLoadDeflection::Variation::Varying}) {
    SCOPED_TRACE(static_cast<int>(variation));
    const bool constant = variation == BarLoadDeflection::Variation::Constant;
    const BarLoadDeflection bar(
        L, [&](double x) { return constant ? ei(0) : ei(x); }, variation,
        [&](double x) { return constant ? ea(0) : ea(x); });
    const auto sums = bar.gatherForces(q);
    ASSERT_EQ(sums.forces, q.forces.size());
    double largest = 0;
    for (const double x : placesAmong(q, L))
      for (double v : bar.deflectionAt(x, bar.weightsAt(x), q)) largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 1e-4);
    for (const double x : placesAmong(q, L)) {
      SCOPED_TRACE(x);
      const auto w = bar.weightsAt(x);
      const auto walked = bar.deflectionAt(x, w, q), gathered = bar.deflectionAt(x, w, q, &sums);
      for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(gathered[c], walked[c], 1e-9 * largest) << c;
    }
  }
}

}  // namespace
}  // namespace tarvo::test
