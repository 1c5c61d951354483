#include "vavez/properties/nonlinear_supports.h"

#include <gtest/gtest.h>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/properties/tests/boundary_fixture.h"

namespace tarvo::test {
namespace {

constexpr ComponentFlags kXZ{1, 0, 1, 0, 0, 0};
constexpr ComponentFlags kZ{0, 0, 1, 0, 0, 0};

TNonlinearSupportRec recordAt(int node, float threshold) {
  TNonlinearSupportRec r;
  r.node = node;
  r.active = 1;
  r.components[2].active = 3;
  r.components[2].oneSided = 1;
  r.components[2].threshold = threshold;
  return r;
}

// The dialog's "OK" with Z one-sided at `limit`.
std::function<std::optional<TNonlinearSupportRec>(const NonlinearSupportRequest&)> oneSidedZ(float limit) {
  return [limit](const NonlinearSupportRequest& r) {
    TNonlinearSupportRec out = r.record;
    NonlinearComponentInput in;
    in.limit = limit;
    storeNonlinearComponent(out, 3, in);
    return std::optional<TNonlinearSupportRec>(out);
  };
}

class NonlinearSupports : public BoundaryTest {
 protected:
  void loadWith(const std::vector<TNonlinearSupportRec>& filed) {
    customise = [filed](JobBuilder& b) {
      b.header().modelChanged = 0;
      for (const auto& r : filed) b.append("NPD", r);
    };
    load(3, {supportOf(1, kXZ), supportOf(2, kZ), supportOf(3, kZ)});
    state->store.header.modelChanged = 0;
  }
};

TEST_F(NonlinearSupports, PickedNodeWithARecordIsUpdatedInPlaceTheOtherAppended) {
  loadWith({recordAt(3, -2), recordAt(2, -1)});
  auto c = context();
  StartNonlinearSupport(c);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz podporę");
  window.nonlinearAnswer = oneSidedZ(-7);
  pick({1, 2});
  // The dialog shows the last picked node's record in file order.
  ASSERT_EQ(window.nonlinearRequests.size(), 1u);
  EXPECT_EQ(window.nonlinearRequests[0].record.components[2].threshold, -1.0f);
  EXPECT_EQ(window.nonlinearRequests[0].supported, kXZ);
  const auto npd = filed<TNonlinearSupportRec>("NPD");
  ASSERT_EQ(npd.size(), 3u);
  EXPECT_EQ(npd[0].node, 3);
  EXPECT_EQ(npd[0].components[2].threshold, -2.0f);
  EXPECT_EQ(npd[1].node, 2);
  EXPECT_EQ(npd[1].components[2].threshold, -7.0f);
  EXPECT_EQ(npd[2].node, 1);
  EXPECT_EQ(npd[2].active, 1);
  EXPECT_EQ(npd[2].components[2].threshold, -7.0f);
  // Results computed before no longer stand for the model.
  EXPECT_EQ(filedHeader().modelChanged, 1);
  EXPECT_TRUE(state->pick.PickActive);
}

TEST_F(NonlinearSupports, NothingChosenOrCancelledWritesNothing) {
  loadWith({});
  auto c = context();
  StartNonlinearSupport(c);
  pick({2});
  window.nonlinearAnswer = [](const NonlinearSupportRequest& r) { return std::optional<TNonlinearSupportRec>(r.record); };
  pick({2});
  EXPECT_EQ(window.nonlinearRequests.size(), 2u);
  EXPECT_FALSE(job().exists("NPD"));
  EXPECT_EQ(state->store.header.modelChanged, 0);
}

TEST_F(NonlinearSupports, DeletingTheOnlyRecordDeletesTheFile) {
  loadWith({recordAt(2, -1)});
  auto c = context();
  StartNonlinearSupportReadout(c, true);
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{0, 1, 0}));
  pick({2});
  EXPECT_FALSE(job().exists("NPD"));
  EXPECT_EQ(filedHeader().modelChanged, 1);
}

TEST_F(NonlinearSupports, ReadoutPicksWithoutChangingAnything) {
  loadWith({recordAt(2, -1)});
  auto c = context();
  StartNonlinearSupportReadout(c, false);
  EXPECT_TRUE(state->pending.ReadoutMode);
  EXPECT_TRUE(state->flags.NonlinearSupportReadoutPending);
  EXPECT_FALSE(state->flags.NonlinearSupportPickPending);
  pick({2});
  EXPECT_EQ(filed<TNonlinearSupportRec>("NPD").size(), 1u);
}

TEST_F(NonlinearSupports, AFailedWriteLeavesFilesAndHeader) {
  loadWith({recordAt(2, -1)});
  auto c = context();
  StartNonlinearSupport(c);
  window.nonlinearAnswer = oneSidedZ(-3);
  const auto before = folderContents(temp.path());
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    FaultInjectingFileSystem fs;
    {
      ScopedFileSystem use(fs);
      fs.failNth(FileOperation::Write, n);
      pick({1});
    }
    ASSERT_TRUE(fs.failedAny());
    EXPECT_EQ(folderContents(temp.path()), before);
    EXPECT_EQ(state->store.header.modelChanged, 0);
    EXPECT_EQ(ui.messages().back().title, kTitleError);
  }
}

TEST(NonlinearRules, FrictionFollowsTheModelKindTheKindAndTheComponent) {
  struct Case {
    ModelKind model;
    NonlinearKind kind;
    int chosen;
    std::array<bool, 3> enabled;
    bool offered;
  };
  using M = ModelKind;
  using N = NonlinearKind;
  const Case cases[] = {
      {M::PlaneFrame, N::OneSided, 3, {true, false, true}, true},
      {M::PlaneFrame, N::OneSided, 3, {false, false, true}, false},
      {M::PlaneFrame, N::Limited, 3, {true, false, true}, false},
      {M::PlaneFrame, N::Limited, 2, {true, true, false}, true},
      {M::PlaneFrame, N::Gap, 3, {true, true, true}, false},
      {M::Disc, N::OneSided, 2, {true, true, false}, true},
      {M::SpaceFrame, N::OneSided, 3, {false, true, true}, true},
      {M::SpaceFrame, N::Limited, 3, {false, true, true}, true},
      {M::Grillage, N::OneSided, 3, {true, true, true}, false},
      {M::Plate, N::Limited, 3, {true, true, true}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.model) * 100 + static_cast<int>(k.kind) * 10 + k.chosen);
    EXPECT_EQ(frictionOffered(k.model, k.kind, k.chosen, k.enabled), k.offered);
  }
}

TEST(NonlinearRules, TheComponentStoredLastDecidesTheFriction) {
  TNonlinearSupportRec r;
  NonlinearComponentInput z;
  z.limit = -2;
  z.friction = true;
  z.coefficient = 0.3f;
  storeNonlinearComponent(r, 3, z);
  EXPECT_EQ(r.frictionKind, 3);
  EXPECT_EQ(r.friction, 0.3f);
  NonlinearComponentInput x;
  x.kind = NonlinearKind::Gap;
  x.upperGap = -2;
  x.lowerGap = 4;
  x.friction = true;  // a gap never has friction
  storeNonlinearComponent(r, 1, x);
  EXPECT_EQ(r.frictionKind, 0);
  EXPECT_EQ(r.friction, 0.0f);
  // Both blocks keep their own settings.
  EXPECT_EQ(r.components[2].active, 3);
  EXPECT_EQ(r.components[2].oneSided, 1);
  EXPECT_EQ(r.components[2].threshold, -2.0f);
  EXPECT_EQ(r.components[0].active, 1);
  EXPECT_EQ(r.components[0].gap, 1);
  EXPECT_EQ(r.components[0].gapStart, -2.0f);
  EXPECT_EQ(r.components[0].gapEnd, 4.0f);
  // Choosing another kind keeps the values of the one left.
  NonlinearComponentInput limited;
  limited.kind = NonlinearKind::Limited;
  limited.capacity = 5;
  limited.liftLimit = -6;
  storeNonlinearComponent(r, 3, limited);
  EXPECT_EQ(r.components[2].oneSided, 0);
  EXPECT_EQ(r.components[2].limited, 1);
  EXPECT_EQ(r.components[2].threshold, -2.0f);
  EXPECT_EQ(r.components[2].upperLimit, 5.0f);
}

TEST(NonlinearRules, FirstComponentShown) {
  TNonlinearSupportRec fresh;
  EXPECT_EQ(firstNonlinearComponent(fresh, kZ), 3);
  EXPECT_EQ(firstNonlinearComponent(fresh, kXZ), 0);
  EXPECT_EQ(firstNonlinearComponent(recordAt(1, 0), kXZ), 3);
}

TEST(NonlinearRules, EnterAndUpDownKeepEachValueOnItsSide) {
  using E = NonlinearEdit;
  struct Case {
    E edit;
    double typed, entered, stepUpFromEntered, stepDownFromEntered;
  };
  const Case cases[] = {
      {E::Jedn, 5, -5, -4, -6},        {E::Jedn, -0.5, -0.5, 0, -1.5},
      {E::GranPl, 0, 1, 2, 1},         {E::GranPl, -3, 3, 4, 2},
      {E::GranMi, 0, -1, -1, -2},      {E::GranMi, 4, -4, -3, -5},
      {E::LuzPl, 2, -2, -1, -3},       {E::LuzMi, -2, 2, 3, 1},
      {E::Mi, 0.3, 0.3, 0.4, 0.2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.edit) * 1000 + k.typed);
    const double v = nonlinearEnterValue(k.edit, k.typed);
    EXPECT_DOUBLE_EQ(v, k.entered);
    EXPECT_NEAR(nonlinearStepValue(k.edit, v, 1, 0.001), k.stepUpFromEntered, 1e-12);
    EXPECT_NEAR(nonlinearStepValue(k.edit, v, -1, 0.001), k.stepDownFromEntered, 1e-12);
  }
  EXPECT_DOUBLE_EQ(nonlinearStepValue(E::Mi, 0.15, -1, 0.001), 0.1);
}

}  // namespace
}  // namespace tarvo::test
