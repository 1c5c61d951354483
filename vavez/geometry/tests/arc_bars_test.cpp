// The arc command on small jobs: the refusals, the nodes and bars it reuses
// and overwrites, the section axis by model kind, the joining of nodes
// already on an arc, and the files written with one undo step.

#include "vavez/geometry/arc_bars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

// X and Z of the 45° point on a circle of radius 5, about 3.5355.
const double r2 = 5 / std::sqrt(2.0);

// Runs the arc command on a small job on disk, with clicked nodes and a dialog answered in code,
// and then compares tables, files and undo state. Nodes are numbered from 1 in the order they are
// loaded.
class ArcBars : public GeometryJob {
 protected:
  // A job of its own for each case of a table: files the last case left
  // would be read with the next.
  void loadAfresh(ModelKind kind, const std::vector<Vec3>& nodes) {
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) std::filesystem::remove_all(entry);
    // Without these resets, messages and undo steps of the previous case would count in the next
    // one's checks.
    undo = UndoState{};
    ui = ScriptedUserInterface{};
    load(kind, nodes, {});
  }
  // The arc of the settings through the three nodes, as the pick leaves it.
  void runArc(const ArcSettings& settings, std::initializer_list<std::int32_t> nodes) {
    // The hook must be in place before the command runs, since the cases count the steps it saves
    // in undo.
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    ArcBarsCommand c(*state, window, pickWindow, ui, [settings](ArcSettings& kept) {
      kept = settings;
      return true;
    });
    c.StartArcBars();
    // A failed ASSERT leaves only this helper; the calling test still goes on to its own checks.
    ASSERT_TRUE(state->flags.ArcBarsPending);
    clickNodes(nodes);
    c.AddArcBars();
  }
  // A circle through three picked points. A count of 0 asks for the existing division, which joins
  // nodes already on the arc instead of making new ones.
  static ArcSettings circle(std::int32_t count, bool alongArc = true, std::uint8_t axisMode = 4) {
    ArcSettings a;
    a.ArcKind = 1;
    a.ArcGivenBy = 1;
    a.BarCount = count;
    a.DivideAlongArc = alongArc ? 1 : 0;
    a.SectionAxisMode = axisMode;
    a.LengthRatio = 1;
    return a;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const UserMessage& m : ui.messages()) out.push_back(m.text);
    return out;
  }
  // The header on disk counts what the tables hold, and every point a bar
  // refers to is in .KIE.
  void expectFilesAgree() {
    auto header = readJobHeader(job().path("OGL"));
    ASSERT_TRUE(header.isOk());
    EXPECT_EQ(header->nodeCount, store().header.nodeCount);
    EXPECT_EQ(header->barCount, store().header.barCount);
    auto bars = job().readAll(files::kBEL);
    ASSERT_TRUE(bars.isOk());
    EXPECT_EQ(static_cast<std::int32_t>(bars->size()), header->barCount);
    // A job without a KIE file counts as having no points, so its bars may then hold only 0.
    const std::size_t points = job().exists("KIE") ? job().readAll(files::kKIE)->size() : 0;
    for (const TBarRec& b : *bars) EXPECT_LE(static_cast<std::size_t>(b.directionPoint), points);
  }
  std::vector<std::pair<Vec3, Vec3>> barEnds() {
    std::vector<std::pair<Vec3, Vec3>> out;
    for (const TBarRec& b : store().BarTable()) out.emplace_back(at(b.firstNodeNumber()), at(b.secondNode));
    return out;
  }

  UndoState undo;
  QuietPickWindow pickWindow;
};

// Start, side point and end in the order of the picks: half the circle of radius 5 about the
// origin, so four equal bars span 45° each.
const std::vector<Vec3> kHalfCircle{{-5, 0, 0}, {0, 0, 5}, {5, 0, 0}};

TEST_F(ArcBars, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::vector<Vec3> nodes;
    ArcSettings settings;
    const char* message;
  };
  // Both curves fail because the side point stands above the chord's end. For the half ellipse a =
  // 5 and the point is u = 5 from the middle, so b = a·w/√(a² − u²) would divide by zero. A
  // parabola has height 0 there whatever its rise, while the point has 1.
  ArcSettings ellipse = circle(4);
  ellipse.ArcKind = 2;
  ellipse.ArcAngle = 180;
  ArcSettings parabola = circle(4);
  parabola.ArcKind = 3;
  for (const Case& c : {Case{"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, circle(4), "Trzy węzły na prostej"},
                        Case{"collinear, existing division", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, circle(0),
                             "Trzy węzły na prostej"},
                        Case{"ellipse", {{0, 0, 0}, {10, 0, 1}, {10, 0, 0}}, ellipse, "Zły punkt środkowy"},
                        Case{"parabola", {{0, 0, 0}, {8, 0, 1}, {8, 0, 0}}, parabola, "Zły węzeł pośredni"}}) {
    SCOPED_TRACE(c.name);
    loadAfresh(ModelKind::PlaneFrame, c.nodes);
    const auto bel = bytesOf("BEL"), wez = bytesOf("WEZ");
    runArc(c.settings, {1, 2, 3});
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(store().header.barCount, 0);
    EXPECT_EQ(store().header.nodeCount, 3);
    EXPECT_EQ(bytesOf("BEL"), bel);
    EXPECT_EQ(bytesOf("WEZ"), wez);
    EXPECT_EQ(undo.undoStep, 0);
  }
}

TEST_F(ArcBars, ReusesANodeOnTheArcAndOverwritesABarBetweenTwoOfItsNodes) {
  // Nodes 4 and 5 stand at the two 45° points, so a division into four meets only existing nodes,
  // and bar 2–5 is already its third part.
  load(ModelKind::PlaneFrame, {{-5, 0, 0}, {0, 0, 5}, {5, 0, 0}, {-r2, 0, r2}, {r2, 0, r2}}, {{2, 5}});
  runArc(circle(4), {1, 2, 3});
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(store().header.nodeCount, 5) << "every arc point had its node";
  ASSERT_EQ(store().header.barCount, 4) << "the bar from (0, 0, 5) to (r, 0, r) is not doubled";
  const auto ends = barEnds();
  // The chord over 45° on a radius of 5 is 2·5·sin(22.5°), about 3.827.
  for (const auto& [a, b] : ends) EXPECT_NEAR(norm(b - a), 2 * 5 * std::sin(std::numbers::pi / 8), 1e-9);
  // Plane frames orient sections by the axis code alone.
  for (const TBarRec& b : store().BarTable()) {
    EXPECT_EQ(b.axisCode, 0);
    EXPECT_EQ(b.directionPoint, 0);
  }
  EXPECT_TRUE(store().DirectionPoints().empty());
  expectFilesAgree();
  EXPECT_EQ(undo.undoStep, 1);
  EXPECT_FALSE(state->pick.PickNodes);
}

TEST_F(ArcBars, SectionAxisByModeAndKind) {
  struct Case {
    const char* name;
    ModelKind kind;
    std::uint8_t mode;
    std::uint8_t axisCode, quarterTurns;
    std::size_t points;
  };
  // In a space frame modes 4 and 5 share the centre as direction point and differ by a quarter
  // turn, while mode 3 works by axis code without a point. The plane frame keeps the quarter turn
  // but stores no point.
  for (const Case& c : {Case{"space frame, to the centre", ModelKind::SpaceFrame, 4, 0, 0, 1},
                        Case{"space frame, normal to the plane", ModelKind::SpaceFrame, 5, 0, 1, 1},
                        Case{"space frame, along Z", ModelKind::SpaceFrame, 3, 3, 0, 0},
                        Case{"plane frame, normal to the plane", ModelKind::PlaneFrame, 5, 0, 1, 0}}) {
    SCOPED_TRACE(c.name);
    loadAfresh(c.kind, kHalfCircle);
    runArc(circle(4, true, c.mode), {1, 2, 3});
    ASSERT_EQ(store().header.barCount, 4);
    ASSERT_EQ(store().DirectionPoints().size(), c.points);
    if (c.points == 1) {
      const TDirectionPointRec& p = store().DirectionPoints()[0];
      EXPECT_NEAR(std::hypot(p.x, p.y, p.z), 0, 1e-9) << "the centre of the circle";
    }
    for (const TBarRec& b : store().BarTable()) {
      EXPECT_EQ(b.axisCode, c.axisCode);
      // With 0 or 1 points the table size is also the number the bars must hold: 1 for the single
      // record, 0 for none.
      EXPECT_EQ(b.directionPoint, static_cast<std::int32_t>(c.points));
      EXPECT_EQ(b.quarterTurns, c.quarterTurns);
    }
    expectFilesAgree();
  }
}

TEST_F(ArcBars, MoreThanAHalfCircleAlongTheChordAsksFirst) {
  // The side point lies on the far side, so the arc runs 270° and three equal parts turn 90° each.
  const std::vector<Vec3> nodes{{5, 0, 0}, {-r2, 0, -r2}, {0, 0, 5}};
  load(ModelKind::PlaneFrame, nodes, {});
  ui = ScriptedUserInterface{false};
  runArc(circle(3, false), {1, 2, 3});
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Musi być równy podział łuku");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zmienić?");
  EXPECT_EQ(store().header.barCount, 0) << "\"Nie\" makes nothing";

  loadAfresh(ModelKind::PlaneFrame, nodes);
  // loadAfresh replaces ui, so the answer has to be set after it.
  ui = ScriptedUserInterface{true};
  runArc(circle(3, false), {1, 2, 3});
  // The settings came in with 0 here; accepting the question changes the kept ones to 1.
  EXPECT_EQ(state->data.arcSettings.DivideAlongArc, 1);
  ASSERT_EQ(store().header.barCount, 3);
  expectNear(at(store().BarTable()[0].secondNode), {0, 0, -5}, 1e-9);
  expectNear(at(store().BarTable()[1].secondNode), {-5, 0, 0}, 1e-9);
  EXPECT_EQ(store().BarTable()[2].secondNode, 3) << "the chain ends on the third pick";
}

TEST_F(ArcBars, ExistingDivisionJoinsTheNodesOnTheArcInOrder) {
  // Node 6 lies inside the circle.
  load(ModelKind::SpaceFrame, {{-5, 0, 0}, {0, 0, 5}, {5, 0, 0}, {r2, 0, r2}, {-r2, 0, r2}, {0, 0, 1}}, {{1, 5}});
  runArc(circle(0), {1, 2, 3});
  const std::vector<std::pair<std::int32_t, std::int32_t>> want{{1, 5}, {5, 2}, {2, 4}, {4, 3}};
  ASSERT_EQ(store().header.barCount, 4) << "the bar from node 1 to 5 is overwritten";
  std::vector<std::pair<std::int32_t, std::int32_t>> got;
  for (const TBarRec& b : store().BarTable()) got.emplace_back(b.firstNodeNumber(), b.secondNode);
  std::sort(got.begin(), got.end());
  auto sortedWant = want;
  // The direction of a bar does not matter here, so both lists put the smaller node number first
  // before they are compared.
  for (auto& [a, b] : sortedWant)
    if (a > b) std::swap(a, b);
  for (auto& [a, b] : got)
    if (a > b) std::swap(a, b);
  std::sort(got.begin(), got.end());
  std::sort(sortedWant.begin(), sortedWant.end());
  EXPECT_EQ(got, sortedWant);
  // The centre is the bars' direction point in every model kind.
  ASSERT_EQ(store().DirectionPoints().size(), 1u);
  EXPECT_TRUE(state->flags.ArcBarsPending) << "the command stays for the next arc";
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz początek łuku");
  expectFilesAgree();
  EXPECT_EQ(undo.undoStep, 1);
}

TEST_F(ArcBars, ExistingDivisionWithoutNodesStillTakesAnUndoStep) {
  load(ModelKind::PlaneFrame, {{0, 0, -1}}, {});
  state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
  // runArc clicks on nodes, so the command is built by hand for picks without any. The job's one
  // node is 1 m from the centre of a circle of radius 5, well off the arc.
  ArcBarsCommand c(*state, window, pickWindow, ui, [](ArcSettings& kept) {
    kept = circle(0);
    return true;
  });
  c.StartArcBars();
  // Points clicked on empty places: no node stands on the arc.
  for (const Vec3& p : kHalfCircle) state->view.PickPoints.push_back({0, {}, p});
  c.AddArcBars();
  EXPECT_EQ(store().header.barCount, 0);
  EXPECT_EQ(undo.undoStep, 1);
}

// The step taken back restores the tables; the files follow them when the
// job is next written, as after every step back.
TEST_F(ArcBars, UndoBringsBackTheTables) {
  // Bar 1–3 is the chord across the half circle and joins no neighbours on the arc, so it stays
  // and the arc brings the count to 1 + 4 = 5.
  load(ModelKind::SpaceFrame, kHalfCircle, {{1, 3}});
  // Saves the state before the arc. runArc saves the one after it, so a single step of -1 comes
  // back to this one.
  ASSERT_TRUE(SaveUndoStep(undo, store(), ui));
  const auto bars = barTableBytes();
  runArc(circle(4), {1, 2, 3});
  ASSERT_EQ(store().header.barCount, 5);
  ASSERT_EQ(store().DirectionPoints().size(), 1u);
  ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
  EXPECT_EQ(barTableBytes(), bars);
  EXPECT_EQ(store().header.barCount, 1);
  EXPECT_EQ(store().header.nodeCount, 3);
  EXPECT_TRUE(store().DirectionPoints().empty());
}

TEST_F(ArcBars, AFailedWriteLeavesTablesAndFilesAsTheyWere) {
  // Every file of the set is written before any replaces its old one.
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    loadAfresh(ModelKind::SpaceFrame, kHalfCircle);
    const auto bel = bytesOf("BEL"), wez = bytesOf("WEZ"), ogl = bytesOf("OGL");
    // The faults are set up after the job is loaded and its bytes are read, so the count starts at
    // the command's own writes. fs is declared before use and so outlives it.
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Write, n);
    runArc(circle(4), {1, 2, 3});
    if (store().header.barCount > 0) break;  // the set had fewer than n writes
    EXPECT_EQ(store().header.barCount, 0);
    EXPECT_TRUE(store().DirectionPoints().empty());
    EXPECT_EQ(bytesOf("BEL"), bel);
    EXPECT_EQ(bytesOf("WEZ"), wez);
    EXPECT_EQ(bytesOf("OGL"), ogl);
    // A step saved here would offer to undo an arc that was never made.
    EXPECT_EQ(undo.undoStep, 0);
    EXPECT_TRUE(store().checkInvariants());
  }
}

}  // namespace
}  // namespace tarvo::test
