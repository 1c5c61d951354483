// Where a single moving force may stand and the tolerance it is tested with.

#include "vavez/loads/moving_force_place.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "vavez/core/model_store.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

class MovingForcePlace : public ::testing::Test {
 protected:
  test::TempFolder folder;
  ModelStore store{JobFiles{folder.path(), "RAMA"}};

  // A portal frame in XZ: columns at x = 0 and 6, a beam at z = 4; bar 2,
  // the beam, hidden when asked.
  void portal(ModelKind kind, bool beamHidden = false) {
    store.header.setKind(kind);
    TBarRec left, beam, right;
    left.firstNode = 1, left.secondNode = 2;
    beam.firstNode = beamHidden ? -2 : 2, beam.secondNode = 3;
    right.firstNode = 4, right.secondNode = 3;
    store.replaceGeometry({{0, 0, 0}, {0, 0, 4}, {6, 0, 4}, {6, 0, 0}}, {left, beam, right});
  }
};

TEST_F(MovingForcePlace, OnAShownLevelBarOfABarModel) {
  portal(ModelKind::PlaneFrame);
  EXPECT_TRUE(FindElementAtPoint(store, {3, 0, 4}, 0.01));
  EXPECT_FALSE(FindElementAtPoint(store, {3, 0, 3.9}, 0.01));
  EXPECT_FALSE(FindElementAtPoint(store, {0, 0, 2}, 0.01));  // on a column, which is not level
  portal(ModelKind::SpaceFrame);
  EXPECT_TRUE(FindElementAtPoint(store, {3, 0.005, 4}, 0.01));
  EXPECT_FALSE(FindElementAtPoint(store, {3, 0.5, 4}, 0.01));
  portal(ModelKind::PlaneFrame, true);
  EXPECT_FALSE(FindElementAtPoint(store, {3, 0, 4}, 0.01));
  portal(ModelKind::Plate);
  EXPECT_FALSE(FindElementAtPoint(store, {3, 0, 4}, 0.01));
}

TEST_F(MovingForcePlace, ToleranceOfTheFirstSetElseThePickTolerance) {
  EXPECT_DOUBLE_EQ(movingForceTolerance(store), 0.01);
  store.header.pickTolerance = 0.05f;
  EXPECT_NEAR(movingForceTolerance(store), 0.05, 1e-7);
  TMovingLoadRec first, second;
  for (TMovingLoadRec* set : {&first, &second}) set->kind = 3, set->forceCount = 1, set->name = "Suwnica", set->stepLength = 1;
  first.pickTolerance = 0.2;
  second.pickTolerance = 0.3;
  ASSERT_TRUE(store.job.typed(files::kDRU).writeFresh(std::vector<TMovingLoadRec>{first, second}));
  EXPECT_DOUBLE_EQ(movingForceTolerance(store), 0.2);
}

}  // namespace
}  // namespace tarvo
