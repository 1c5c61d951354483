// What the hinge commands leave in the bar file is what the solver reads: a
// beam hinge placed through the pick, then the elastic hinge "Zastąp" makes
// of it, on a cantilever carrying a suspended span, prepared and computed as
// the programs do:
//
//   clamp 1 ======== 2 o------- 3 -------- 4 roller
//          <-- a -->   <- b/2 -> <- b/2 ->
//
// With the hinge at node 2 the span carries no moment at its ends, so a load
// P at 3 reaches the clamp as the shear P / 2 and the clamp's moment is
// P a / 2.

#include "vavez/core/model_writers.h"
#include "vavez/properties/tests/hinge_fixture.h"
#include "tests/support/editor_solved_job.h"

namespace tarvo::test {
namespace {

constexpr double kA = 3, kB = 4, kP = 10;

class HingesForTheSolver : public HingeTest {
 protected:
  // Node 1 at the origin, then 2, 3, 4 at a, a + b/2, a + b along X;
  // bars 1-2, 2-3, 3-4.
  void SetUp() override {
    customise = [](JobBuilder& b) {
      b.header().planeInXZ = 1;
      b.node(kA, 0, 0);
      b.node(kA + kB / 2, 0, 0);
      b.node(kA + kB, 0, 0);
      b.bar(1, 2);
      b.bar(2, 3);
      b.bar(3, 4);
      b.rigidSupport(1, {1, 0, 1, 0, 1, 0});
      b.rigidSupport(4, {0, 0, 1, 0, 0, 0});
      const int scheme = b.scheme("P w przęśle");
      b.nodalForce(scheme, 3, 0, 0, static_cast<float>(-kP));
    };
    load(1);
  }
  // Saves the bars as the model's save does, prepares and computes; gives
  // the clamp's moment about Y.
  double clampMoment() {
    EXPECT_TRUE(WriteBarFile(state->store).isOk());
    EXPECT_TRUE(writeJobHeader(job().path("OGL"), state->store.header).isOk());
    return solvedSupportMomentY(job(), 1);
  }
};

TEST_F(HingesForTheSolver, APlacedBeamHingeAndItsElasticTwin) {
  auto c = context();
  DefineHingeType(c, HingeKind::Beam, true);
  pick({2});
  pick({2});
  ZakonczWybor(*state, window.pick, ui);
  ASSERT_EQ(codes(2), (std::pair{1, 0}));
  const double hinged = clampMoment();
  EXPECT_NEAR(hinged, kP * kA / 2, 1e-6 * kP * kA);

  // "Zastąp" makes the hinge a zone of 0,1 m (its length 0 stands for
  // that) a thousand times less stiff in bending: nearly a hinge spread
  // over the zone, so the clamp's moment lies between the hinge's at node
  // 2 and a hinge's at the zone's far end, V (a + d) with V = P (b/2) / (b - d).
  ui.addAnswer(true);
  ReplaceBeamHingesWithElastic(c);
  ASSERT_EQ(codes(2), (std::pair{101, 0}));
  const double elastic = clampMoment();
  const double d = TBarEndRec::kDefaultLength;
  EXPECT_GT(elastic, hinged * (1 + 1e-6));
  EXPECT_LT(elastic, kP * (kB / 2) / (kB - d) * (kA + d));

  // Without either, the propped cantilever of length L = a + b with P at
  // a' = a + b/2 from the clamp: M = P a' b' (L + b') / (2 L²), b' = L - a'.
  setCodes(2, 0, 0);
  const double length = kA + kB, near = kA + kB / 2, far = kB / 2;
  EXPECT_NEAR(clampMoment(), kP * near * far * (length + far) / (2 * length * length), 1e-6 * kP * kA);
}

}  // namespace
}  // namespace tarvo::test
