// The spiral command on small jobs: the nodes it reuses, the direction
// point of every bar, the refusal of collinear picks before the dialog, and
// the hand-over of the duplication along a spiral.

#include "vavez/geometry/spiral_bars.h"

#include <gtest/gtest.h>

#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

// Runs the spiral command from its first prompt to its result. The dialog is replaced by a
// callback that keeps each request, so a test can tell a refusal before the dialog from a cancel
// inside it.
class SpiralBars : public GeometryJob {
 protected:
  // The spiral through nodes 1 (start), 2 and 3 (axis), the dialog giving
  // `settings`, or closed with "Anuluj" when nullopt.
  void runSpiral(std::optional<SpiralSettings> settings, std::function<void(const SpiralCopy&)> duplicate = {}) {
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    // The callback notes the request before it answers. It fills the settings only when it returns
    // true; false stands for a cancelled dialog.
    SpiralBarsCommand c(*state, window, pickWindow, ui,
                        [this, settings](SpiralSettings& kept, const SpiralDialogRequest& r) {
                          requests.push_back(r);
                          if (!settings) return false;
                          kept = *settings;
                          return true;
                        },
                        std::move(duplicate));
    // The prompt is checked before the clicks, and the three picks must be in before AddSpiralBars
    // reads them.
    c.StartSpiral();
    EXPECT_EQ(state->pick.CurrentPrompt, "Wybieranie promienia i osi spirali");
    clickNodes({1, 2, 3});
    c.AddSpiralBars();
  }
  static SpiralSettings halfTurn() {
    // 18 × 10° is half a turn, so with 3 m per turn the spiral climbs 1.5 m.
    SpiralSettings s;
    s.TurnHeight = 3;
    s.StartRadius = 2;
    s.ElementAngle = 10;
    s.ElementCount = 18;
    return s;
  }

  UndoState undo;
  QuietPickWindow pickWindow;
  std::vector<SpiralDialogRequest> requests;
};

TEST_F(SpiralBars, MakesTheHelixWithADirectionPointPerBarAndReusesANode) {
  // Node 4 stands where the 9th element ends: (0, 2, 0.75).
  load(ModelKind::PlaneFrame, {{2, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 2, 0.75}}, {});
  runSpiral(halfTurn());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NEAR(requests[0].pickRadius, 2, 1e-12);
  EXPECT_FALSE(requests[0].duplication);
  ASSERT_EQ(store().header.barCount, 18);
  // 18 elements have 19 points. The start falls on node 1 and the ninth end, at 90° and height 3 /
  // 4, on node 4, which leaves 17 nodes to make.
  EXPECT_EQ(store().header.nodeCount, 4 + 17) << "the start and node 4 reused";
  EXPECT_EQ(store().BarTable()[8].secondNode, 4);
  ASSERT_EQ(store().DirectionPoints().size(), 18u) << "every model kind gets the direction points";
  for (std::size_t i = 0; i < 18; ++i) {
    const TBarRec& b = store().BarTable()[i];
    ASSERT_EQ(b.directionPoint, static_cast<std::int32_t>(i + 1));
    const TDirectionPointRec& p = store().DirectionPoints()[i];
    // The direction point stands one metre along the axis from the bar's second node; the axis
    // runs up Z from node 2 to node 3.
    expectNear({p.x, p.y, p.z}, at(b.secondNode) + Vec3{0, 0, 1}, 1e-9);
    EXPECT_EQ(b.axisCode, 0);
  }
  expectNear(at(store().BarTable()[17].secondNode), {-2, 0, 1.5}, 1e-9);
  // Read back from the job's files, so that the counts on disk are checked as well as those in the
  // store.
  auto header = readJobHeader(job().path("OGL"));
  ASSERT_TRUE(header.isOk());
  EXPECT_EQ(header->barCount, 18);
  EXPECT_EQ(header->nodeCount, store().header.nodeCount);
  EXPECT_EQ(job().readAll(files::kKIE)->size(), 18u);
  EXPECT_EQ(undo.undoStep, 1);
}

TEST_F(SpiralBars, CollinearPicksAreRefusedBeforeTheDialogAndCancelMakesNothing) {
  // The start at (0, 0, 2) lies on the axis through the other two nodes, which leaves no radius.
  load(ModelKind::SpaceFrame, {{0, 0, 2}, {0, 0, 0}, {0, 0, 1}}, {});
  runSpiral(halfTurn());
  EXPECT_TRUE(requests.empty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Trzy węzły na prostej");

  // Empties the folder so that the second job of this test starts without files of the first.
  for (const auto& entry : std::filesystem::directory_iterator(temp.path())) std::filesystem::remove_all(entry);
  load(ModelKind::SpaceFrame, {{2, 0, 0}, {0, 0, 0}, {0, 0, 1}}, {});
  const auto bel = bytesOf("BEL");
  runSpiral(std::nullopt);
  EXPECT_EQ(store().header.barCount, 0);
  EXPECT_EQ(bytesOf("BEL"), bel);
}

TEST_F(SpiralBars, TheDuplicationTakesTheValuesOfTheDialog) {
  load(ModelKind::SpaceFrame, {{3, 0, 0}, {0, 0, 0}, {0, 0, 1}}, {});
  // With this flag set, the same picks and dialog feed the duplicate callback, and no bars are
  // made.
  state->flags.SpiralTemplatePending = true;
  std::vector<SpiralCopy> copies;
  SpiralSettings s = halfTurn();
  s.StartRadius = 3;
  runSpiral(s, [&copies](const SpiralCopy& c) { copies.push_back(c); });
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].duplication);
  EXPECT_NEAR(requests[0].pickRadius, 3, 1e-12);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].count, 18);
  EXPECT_EQ(copies[0].elementAngle, 10);
  EXPECT_EQ(copies[0].startRadius, 3);
  EXPECT_EQ(store().header.barCount, 0) << "no spiral bars of its own";
}

}  // namespace
}  // namespace tarvo::test
