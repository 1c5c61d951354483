// The imperfection commands on small jobs: records and <job>.IMP after each
// pick, the drawn offsets (the magnified displacement as a screen vector),
// the deletions and what a failed write leaves.

#include "vavez/geometry/imperfections.h"

#include <gtest/gtest.h>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

TImperfectionRec typed(ImperfectionKind kind, Vec3 values, std::uint8_t axes = 0) {
  TImperfectionRec t;
  t.setImperfectionKind(kind);
  t.axes = axes;
  t.entered = {values.x, values.y, values.z};
  return t;
}

class Imperfections : public GeometryJob {
 protected:
  void SetUp() override {
    load(ModelKind::SpaceFrame, {{0, 0, 0}, {0, 0, 3}, {0, 0, 6}, {10, 0, 0}, {0, 0, 6.5}},
         {{1, 2}, {2, 3}, {1, 4}, {3, 5}});
  }
  ImperfectionCommands command() {
    return ImperfectionCommands(
        *state, input, window, pickWindow, ui,
        [this](TImperfectionRec& t, std::string&) {
          t = answer;
          return true;
        },
        [this](std::int32_t) { return scaleAnswer; });
  }
  void assign(const TImperfectionRec& t, std::vector<std::int32_t> nodes, std::initializer_list<std::int32_t> points = {}) {
    answer = t;
    ImperfectionCommands c = command();
    c.StartImperfections();
    state->view.PickPoints.clear();
    clickNodes(points);
    state->selectionServices.ApplySelectionTool = [this, nodes] { state->pick.PickedItems = nodes; };
    c.AssignImperfectionsToPicked();
  }
  std::vector<TImperfectionRec> onDisk() {
    auto read = job().typed(files::kIMP).readAll();
    EXPECT_TRUE(read.isOk());
    return read ? *read : std::vector<TImperfectionRec>{};
  }
  Vec3 displacementOf(std::int32_t node) {
    for (const TImperfectionRec& r : state->overlays.NodeImperfections)
      if (r.node == node) return toVec3(r.displacement);
    ADD_FAILURE() << "no imperfection at node " << node;
    return {};
  }
  QuietPickWindow pickWindow;
  ImperfectionInput input;
  TImperfectionRec answer;
  std::optional<std::int32_t> scaleAnswer;
};

TEST_F(Imperfections, EachPickWritesTheFileAndAPickedNodeIsOverwritten) {
  assign(typed(ImperfectionKind::Vector, {0.01, 0, 0}), {1, 2});
  EXPECT_TRUE(state->flags.ImperfectionsPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły");
  ASSERT_EQ(onDisk().size(), 2u);
  expectNear(toVec3(onDisk()[1].displacement), {0.01, 0, 0});
  EXPECT_EQ(onDisk()[1].vector, 1);

  assign(typed(ImperfectionKind::Vector, {0, 0.02, 0}), {2});
  ASSERT_EQ(onDisk().size(), 2u);
  expectNear(toVec3(onDisk()[1].displacement), {0, 0.02, 0});

  // The segment picks: the first node the reference, nothing for it.
  assign(typed(ImperfectionKind::Inclination, {0.005, 0, 0}), {1, 2, 3}, {1, 3});
  EXPECT_EQ(state->display.tool, SelectionTool::Segment);
  expectNear(displacementOf(2), {0.015, 0, 0}, 1e-12);
  expectNear(displacementOf(3), {0.03, 0, 0}, 1e-12);
  expectNear(displacementOf(1), {0.01, 0, 0});  // the reference keeps what it had

  assign(typed(ImperfectionKind::Eccentricity, {0.01, 0, 0}), {5});
  EXPECT_EQ(onDisk().size(), 3u) << "an eccentricity makes no record";
}

TEST_F(Imperfections, PlaneShapesThatCannotBeBuiltAssignNothing) {
  struct Case {
    const char* name;
    TImperfectionRec t;
    std::initializer_list<std::int32_t> points;
    const char* message;
  };
  const Case cases[] = {
      {"zero rise", typed(ImperfectionKind::Bow, {0, 0, 0.01}, 2), {1, 4, 3}, "Nie można wyznaczyć łuku"},
      {"collinear points", typed(ImperfectionKind::Inclination, {0, 0, 0.005}, 2), {1, 2, 3}, "Trzy węzły na prostej"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImperfectionRec t = c.t;
    if (t.bow) t.entered[2] = 0;
    answer = t;
    ImperfectionCommands command = this->command();
    command.StartImperfections();
    EXPECT_EQ(state->display.tool, SelectionTool::Plane) << "\"Lokalny\" in space: over a plane";
    clickNodes(c.points);
    state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = {2}; };
    command.AssignImperfectionsToPicked();
    EXPECT_EQ(ui.messages().back().text, c.message);
    EXPECT_EQ(ui.messages().back().title, kTitleError);
    EXPECT_TRUE(state->overlays.NodeImperfections.empty());
    EXPECT_TRUE(state->view.PickPoints.empty());
  }
}

TEST_F(Imperfections, OffsetsAreTheMagnifiedDisplacementOnTheScreen) {
  ASSERT_EQ(store().header.imperfectionScale, 0);
  assign(typed(ImperfectionKind::Vector, {0.01, 0, 0}), {2});
  EXPECT_EQ(store().header.imperfectionScale, 10) << "0 becomes 10";
  auto header = readJobHeader(job().path("OGL"));
  ASSERT_TRUE(header.isOk());
  EXPECT_EQ(header->imperfectionScale, 10) << "and the header is written";

  // The view onto XZ: X along the screen, 0.1 m on the screen's scale.
  const double scale = state->view.scale();
  ASSERT_TRUE(state->overlays.ImperfectionScreenOffsets);
  EXPECT_EQ((*state->overlays.ImperfectionScreenOffsets)[1], (ScreenPoint{roundToScreen(0.1 * scale), 0}));
  EXPECT_EQ((*state->overlays.ImperfectionScreenOffsets)[0], (ScreenPoint{0, 0}));

  state->view.OffsetX += 137;
  state->view.OffsetY -= 59;
  scaleAnswer = 20;
  command().ShowImperfectionScale();
  EXPECT_EQ((*state->overlays.ImperfectionScreenOffsets)[1], (ScreenPoint{roundToScreen(0.2 * scale), 0}))
      << "the screen offsets do not enter";
  EXPECT_EQ(readJobHeader(job().path("OGL"))->imperfectionScale, 20);
  EXPECT_GT(window.redraws, 0);
}

TEST_F(Imperfections, Deletions) {
  assign(typed(ImperfectionKind::Vector, {0.01, 0, 0}), {1, 2});
  ImperfectionCommands c = command();

  c.StartImperfectionDeletePick();
  EXPECT_TRUE(state->flags.DeleteImperfectionsPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły z imperfekcjami");
  EXPECT_EQ(store().NodePickable(), (std::vector<std::uint8_t>{1, 1, 0, 0, 0}));
  state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = {1}; };
  c.DeleteImperfections(false);
  ASSERT_EQ(onDisk().size(), 1u);
  EXPECT_EQ(onDisk()[0].node, 2);

  ui.addAnswer(false);
  c.DeleteImperfections(true);
  EXPECT_TRUE(job().exists("IMP")) << "\"Nie\"";
  ui.addAnswer(true);
  c.DeleteImperfections(true);
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie imperfekcje?");
  EXPECT_FALSE(job().exists("IMP"));
  EXPECT_FALSE(state->display.PokazImp);
  EXPECT_TRUE(state->overlays.NodeImperfections.empty());
}

TEST_F(Imperfections, FailedWriteKeepsTheFile) {
  assign(typed(ImperfectionKind::Vector, {0.01, 0, 0}), {1});
  const std::vector<std::uint8_t> before = bytesOf("IMP");
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Write, 1);
    assign(typed(ImperfectionKind::Vector, {0.02, 0, 0}), {1, 2});
  }
  EXPECT_EQ(bytesOf("IMP"), before);
  EXPECT_EQ(ui.messages().back().title, kTitleError);
}

}  // namespace
}  // namespace tarvo::test
