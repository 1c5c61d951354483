// Tracks of travel picked in the running editor: "Obc.ruchome", a set's
// dialog answered by the driver, two clicks on nodes of the sketch, and the
// position schemes read back from the job.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/window/user_set_dialog.h"

namespace tarvo::test {
namespace {

class MovingTracksFlow : public LoadFlowTest {
 protected:
  // "Dowolne.." with one force of `kN` downwards and a step of 1 m.
  void userSet(double kN) {
    state().loads.UserForceList = {{0, 0, kN, 0, 0}};
    ModalDialogScript script;
    script.then([](QDialog& d) {
      auto& f = dynamic_cast<TFormRuchDow&>(d);
      f.EditKrok->setValue(1);
      f.ButtonOKClick();
    });
    item("DowolneObc")->trigger();
    ASSERT_EQ(script.remaining(), 0u);
    ASSERT_TRUE(state().flags.MovingLoadTrackPending);
  }
  std::vector<TMovingForceRec> movingForces() { return files().typed(files::kSRU).readAll().value(); }
};

// A straight beam of two 6 m bars: the track clicked from the middle node
// to the right end runs there, a position every metre.
TEST_F(MovingTracksFlow, TheTrackRunsBetweenTheClickedNodes) {
  JobBuilder b(folder.path(), "BELKA", ModelKind::StraightBeam);
  b.header().viewProjection = 2;
  for (int i = 0; i < 3; ++i) b.node(6.0 * i, 0, 0);
  b.material();
  b.section("IPE", 50, 3000);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {1, 1, 0, 0, 0, 0});
  b.rigidSupport(3, {0, 1, 0, 0, 0, 0});
  b.scheme("Stałe");
  startShown(b);
  userSet(1);
  clickNode(2);
  clickNode(3);
  ASSERT_FALSE(state().flags.MovingLoadTrackPending);
  EXPECT_EQ(ui.messages().back().text, "Nowa liczba schematów: 7");

  const std::vector<TMovingForceRec> forces = movingForces();
  ASSERT_EQ(forces.size(), 7u);
  for (std::size_t k = 0; k < forces.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(forces[k].scheme, static_cast<std::int32_t>(k + 2));
    EXPECT_NEAR(forces[k].point[0], 6.0 + static_cast<double>(k), 1e-9);
    EXPECT_EQ(forces[k].point[1], 0);
    EXPECT_EQ(forces[k].point[2], 0);
  }
  const TMovingLoadRec set = files().typed(files::kDRU).readAll().value().at(0);
  EXPECT_EQ(set.trackPoints[0][0], (TMovingLoadRec::Point{6, 0, 0}));
  EXPECT_EQ(set.trackPoints[0][1], (TMovingLoadRec::Point{12, 0, 0}));
}

}  // namespace
}  // namespace tarvo::test
