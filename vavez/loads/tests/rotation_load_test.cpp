// The forces of rotational motion without windows: what the dialog is asked
// per model kind, the division of the bars before the axis pick, the axis
// in the scheme record, and the ways the dialog closes.

#include <gtest/gtest.h>

#include <memory>

#include "vavez/loads/tests/displacement_mass_bench.h"

namespace tarvo {
namespace {

using test::records;

class RotationCommands : public ::testing::Test, protected test::DisplacementMassBench {
 protected:
  void load(ModelKind kind) {
    JobBuilder b(folder.path(), "JOB", kind);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(2.5, 0, 0);
    b.node(2.5, 0, 3);
    b.bar(1, 2);
    b.bar(2, 3);
    b.scheme("Wiatr");
    ASSERT_TRUE(b.write());
    openJob(folder.path(), "JOB");
    state->geometryServices.DivideBars = [this](bool picked) {
      const DivisionSettings& d = state->data.divisionSettings;
      divided.push_back({picked, state->pick.PickedItems, state->data.MaxElementLength, d.EqualParts,
                         d.NodeAtDistance});
    };
    openScheme(1);
  }
  TLoadSchemeRec& scheme() { return state->scheme.CurrentSchemeRecord; }
  void click(std::initializer_list<int> nodes) {
    for (int n : nodes) {
      PickPoint p;
      p.number = n;
      state->view.PickPoints.push_back(p);
    }
  }

  struct Division {
    bool picked;
    std::vector<std::int32_t> bars;
    double maxLength;
    bool equalParts, atDistance;  // the division settings the division saw
  };
  test::TempFolder folder;
  std::vector<Division> divided;
};

TEST_F(RotationCommands, PlaneFrameDividesBarsThenTakesOneAxisNode) {
  load(ModelKind::PlaneFrame);
  auto c = context();
  scheme().rotationAxisPoint2 = {7, 8, 9};
  extra.rotationAnswer = {RotationEnd::OK, true, 120, 0, 1.0, false};
  EditRotationLoad(c, true);
  ASSERT_EQ(extra.rotationRequests.size(), 1u);
  const RotationRequest& r = extra.rotationRequests[0];
  EXPECT_EQ(r.speed, 10);
  EXPECT_EQ(r.acceleration, 1);
  EXPECT_EQ(r.maxElementLength, 1);
  EXPECT_TRUE(r.lengthShown);
  EXPECT_FALSE(r.hasRotation);
  // Every shown bar went to the division with the maximum element length,
  // before the axis is picked.
  ASSERT_EQ(divided.size(), 1u);
  EXPECT_TRUE(divided[0].picked);
  EXPECT_EQ(divided[0].bars, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(divided[0].maxLength, 1.0);
  EXPECT_TRUE(state->flags.RotationLoadPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybór osi obrotu");
  EXPECT_EQ(extra.onlyTool, "OknoWybor");
  EXPECT_EQ(scheme().name, "Wiatr");

  click({2});
  AssignRotationLoad(c);
  EXPECT_EQ(scheme().name, kRotationSchemeName);
  EXPECT_EQ(scheme().rotationSpeed, 120);
  EXPECT_EQ(scheme().angularAcceleration, 0);
  EXPECT_EQ(scheme().rotationMaxElementLength, 1);
  EXPECT_EQ(scheme().rotationAxisPointCount, 1);
  EXPECT_EQ(scheme().rotationAxisPoint1, (std::array<double, 3>{2.5, 0, 0}));
  EXPECT_EQ(scheme().rotationAxisPoint2, (std::array<double, 3>{7, 8, 9}));
  EXPECT_FALSE(state->flags.RotationLoadPending);

  // Written where the solver reads it: bytes 76 and 80 of the record.
  ASSERT_TRUE(saveScheme());
  const auto war = records<TLoadSchemeRec>(state->store.job, "WAR");
  EXPECT_EQ(war[0].rotationAxisPointCount, 1);
  EXPECT_EQ(war[0].rotationSpeed, 120);
  EXPECT_EQ(war[0].name, kRotationSchemeName);
}

// A force placed at a distance leaves the division settings at one node at
// a distance with unequal parts; the rotation divides every shown bar into
// equal parts all the same, and gives the settings back. No length, no
// division.
TEST_F(RotationCommands, DivisionIsIntoEqualPartsWhateverTheBarCommandsLeft) {
  load(ModelKind::PlaneFrame);
  auto c = context();
  DivisionSettings& settings = state->data.divisionSettings;
  settings.NodeAtDistance = true;
  settings.EqualParts = false;
  settings.FirstPart = 0.7;
  extra.rotationAnswer = {RotationEnd::OK, true, 120, 0, 1.0, false};
  EditRotationLoad(c, true);
  ASSERT_EQ(divided.size(), 1u);
  EXPECT_TRUE(divided[0].equalParts);
  EXPECT_FALSE(divided[0].atDistance);
  EXPECT_EQ(divided[0].bars, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(settings.NodeAtDistance);
  EXPECT_FALSE(settings.EqualParts);
  EXPECT_EQ(settings.FirstPart, 0.7);

  divided.clear();
  extra.rotationAnswer = {RotationEnd::OK, true, 120, 0, 0.0, false};
  EditRotationLoad(c, true);
  EXPECT_TRUE(divided.empty());
  EXPECT_TRUE(state->flags.RotationLoadPending);
  click({2});
  AssignRotationLoad(c);
  EXPECT_EQ(scheme().rotationMaxElementLength, 0);
  EXPECT_EQ(scheme().rotationSpeed, 120);
}

TEST_F(RotationCommands, SpaceFrameTakesTwoNodesAndAnAcceleration) {
  load(ModelKind::SpaceFrame);
  auto c = context();
  extra.rotationAnswer = {RotationEnd::OK, false, 0, 0.5, 2.0, false};
  EditRotationLoad(c, true);
  EXPECT_EQ(extra.onlyTool, "OdcinekWybor");
  EXPECT_EQ(state->display.tool, SelectionTool::Segment);
  click({1, 3});
  AssignRotationLoad(c);
  EXPECT_EQ(scheme().rotationSpeed, 0);
  EXPECT_EQ(scheme().angularAcceleration, 0.5f);
  EXPECT_EQ(scheme().rotationMaxElementLength, 2);
  EXPECT_EQ(scheme().rotationAxisPointCount, 2);
  EXPECT_EQ(scheme().rotationAxisPoint2, (std::array<double, 3>{2.5, 0, 3}));
}

TEST_F(RotationCommands, AxisymmetricModelTakesItsAxisWithoutAPick) {
  load(ModelKind::Axisymmetric);
  auto c = context();
  extra.rotationAnswer = {RotationEnd::OK, true, 50, 0, 1, false};
  EditRotationLoad(c, true);
  EXPECT_TRUE(divided.empty());
  EXPECT_EQ(scheme().rotationAxisPointCount, 2);
  EXPECT_EQ(scheme().rotationAxisPoint1, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(scheme().rotationAxisPoint2, (std::array<double, 3>{0, 1, 0}));
  EXPECT_EQ(scheme().rotationSpeed, 50);
}

TEST_F(RotationCommands, OnlyTheRemoveButtonDeletesARotation) {
  load(ModelKind::PlaneFrame);
  auto c = context();
  scheme().rotationSpeed = 30;
  scheme().rotationMaxElementLength = 2;
  scheme().rotationAxisPointCount = 2;
  for (const RotationEnd end : {RotationEnd::Closed, RotationEnd::Removed}) {
    extra.rotationAnswer = {end, true, 99, 0, 1, false};
    EditRotationLoad(c, true);
  }
  ASSERT_EQ(extra.rotationRequests.size(), 2u);
  const RotationRequest& first = extra.rotationRequests[0];
  EXPECT_TRUE(first.hasRotation);
  EXPECT_EQ(first.speed, 30);
  EXPECT_EQ(first.maxElementLength, 2);
  EXPECT_TRUE(first.twoAxisPoints);
  // The close box kept it for the second opening; "Usuń" deleted it.
  EXPECT_EQ(extra.rotationRequests[1].speed, 30);
  EXPECT_EQ(scheme().rotationSpeed, 0);
  EXPECT_EQ(scheme().angularAcceleration, 0);
  EXPECT_FALSE(state->flags.RotationLoadPending);
  EXPECT_TRUE(divided.empty());

  // Viewing never changes it.
  scheme().rotationSpeed = 30;
  extra.rotationAnswer = {RotationEnd::Removed, true, 1, 0, 1, false};
  EditRotationLoad(c, false);
  EXPECT_TRUE(extra.rotationRequests.back().view);
  EXPECT_EQ(scheme().rotationSpeed, 30);
}

}  // namespace
}  // namespace tarvo
