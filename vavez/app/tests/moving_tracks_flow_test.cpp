// Tracks of travel picked in the running editor: "Obc.ruchome", a set's
// dialog answered by the driver, two clicks on nodes of the sketch, and the
// position schemes read back from the job.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <map>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/window/loads/user_set_dialog.h"
#include "vavez/window/loads/vehicle_dialogs.h"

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

// "Drogowe.." with "Typ K" of class A (K = 800 kN) on the beam of the plane
// portal (XZ, beam 6 m at Z = 4): the wheel pairs stand on the beam, and a
// position with the whole vehicle on it carries all 800 kN.
TEST_F(MovingTracksFlow, RoadVehicleOnThePlanePortalsBeamCarriesItsWeight) {
  JobBuilder b = portalJob("BELKA");
  b.scheme("Stałe");
  startShown(b);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& f = dynamic_cast<TFormDrogowe&>(d);
    EXPECT_TRUE(f.vehicles[0]->isChecked());
    EXPECT_TRUE(f.classes[0]->isChecked());
    f.ButtonOKClick();
  });
  item("DrogoweObc")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().flags.MovingLoadTrackPending);
  clickNode(2);
  clickNode(3);
  ASSERT_FALSE(state().flags.MovingLoadTrackPending);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "INFORMACJA") << ui.messages().back().text;

  std::map<std::int32_t, double> sums;
  std::map<std::int32_t, int> counts;
  for (const TMovingForceRec& f : movingForces()) {
    EXPECT_NEAR(f.point[2], 4, 1e-9);
    EXPECT_GE(f.point[0], -1e-9);
    EXPECT_LE(f.point[0], 6 + 1e-9);
    sums[f.scheme] += f.force[2];
    ++counts[f.scheme];
  }
  ASSERT_FALSE(sums.empty());
  int whole = 0;
  for (const auto& [scheme, sum] : sums)
    if (counts[scheme] == 4) {
      ++whole;
      EXPECT_NEAR(sum, -800, 1e-9) << scheme;
    }
  EXPECT_GT(whole, 0) << "no position with the whole vehicle on the beam";
  EXPECT_EQ(state().store.header.schemeCount, 1 + static_cast<std::int32_t>(sums.size()));
}

}  // namespace
}  // namespace tarvo::test
