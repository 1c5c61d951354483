// The copies of a motif in the tables and the job files: where the copies
// lie (placed by hand for each way), which nodes and bars they reuse or
// split, and the files written as one set or not at all.

#include "vavez/geometry/duplication.h"

#include <gtest/gtest.h>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

using Ends = std::pair<Vec3, Vec3>;

// Runs copies on a loaded model and compares the result by coordinates rather than node numbers,
// so a test can state where the bars lie without knowing which nodes were reused. The order of the
// bars does count, as the expected lists follow the bar table.
class Duplication : public GeometryJob {
 protected:
  std::vector<Ends> barEnds() {
    std::vector<Ends> out;
    for (const TBarRec& b : store().BarTable()) out.emplace_back(at(b.firstNodeNumber()), at(b.secondNode));
    return out;
  }
  // Calls the copying function directly, with no pick, dialog or undo step in between. Supports
  // and loads stay out unless a test asks for them.
  Result<MotifCopies> copy(const MotifPlan& plan, std::vector<std::int32_t> motif, bool supports = false,
                         bool loads = false) {
    return copyMotif(store(), ui, plan, {std::move(motif), supports, loads});
  }
  void expectEnds(const std::vector<Ends>& want) {
    const auto got = barEnds();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE("bar " + std::to_string(i + 1));
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(got[i].first[c], want[i].first[c], 1e-9);
        EXPECT_NEAR(got[i].second[c], want[i].second[c], 1e-9);
      }
    }
  }
  // What is on disk agrees with the tables.
  void expectFilesAgree() {
    JobFiles files = job();
    auto bars = files.readAll(files::kBEL);
    ASSERT_TRUE(bars.isOk());
    EXPECT_EQ(bars->size(), store().BarTable().size());
    // The counts are read back from the header file as well, since a bar file of the right length
    // beside an old header would still leave the job inconsistent.
    auto header = readJobHeader(files.path("OGL"));
    ASSERT_TRUE(header.isOk());
    EXPECT_EQ(header->barCount, store().header.barCount);
    EXPECT_EQ(header->nodeCount, store().header.nodeCount);
    EXPECT_TRUE(store().checkInvariants());
  }
};

TEST_F(Duplication, LinearChainReusesTheNodeItEndsOn) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {3, 0, 0}}, {{1, 2}});
  // Three copies at a step of 3 carry the bar on to x = 12. Each copy starts on the node where the
  // one before it ended, so a copy adds one node: 2 + 3 = 5, where doubling the shared ones would
  // give 8.
  ASSERT_TRUE(copy(linearPlan({{3, 0, 0}}, 3), {1}));
  expectEnds({{{0, 0, 0}, {3, 0, 0}}, {{3, 0, 0}, {6, 0, 0}}, {{6, 0, 0}, {9, 0, 0}}, {{9, 0, 0}, {12, 0, 0}}});
  EXPECT_EQ(store().header.nodeCount, 5) << "no node doubled";
  expectFilesAgree();
}

TEST_F(Duplication, ScalesAboutThePoleByOnePlusK) {
  load(ModelKind::SpaceFrame, {{1, 0, 0}, {1, 0, 1}}, {{1, 2}});
  // The scale 2 is the size of the first copy, and later copies grow by the same amount instead of
  // multiplying: 1 + 1·1 = 2 and 1 + 2·1 = 3, not 4. The pole is the origin, so x = 1 moves out to
  // 2 and 3 as well.
  ASSERT_TRUE(copy(linearPlan({{}, {}, {2, 2, 2}}, 2), {1}));
  expectEnds({{{1, 0, 0}, {1, 0, 1}}, {{2, 0, 0}, {2, 0, 2}}, {{3, 0, 0}, {3, 0, 3}}});
}

TEST_F(Duplication, RotationOfAPlaneFrameTurnsXTowardsZ) {
  load(ModelKind::PlaneFrame, {{1, 0, 0}, {2, 0, 0}}, {{1, 2}});
  // One pole point is enough here, as the plane fixes the axis. A turn of 90 degrees takes (1,0,0)
  // to (0,0,1) and (2,0,0) to (0,0,2).
  ASSERT_TRUE(copy(rotationPlan(ModelKind::PlaneFrame, {{0, 0, 0}}, {}, 90, 1), {1}));
  expectEnds({{{1, 0, 0}, {2, 0, 0}}, {{0, 0, 1}, {0, 0, 2}}});
}

TEST_F(Duplication, MirrorRunsFromTheSecondImageWithWhatBelongsToEachEnd) {
  load(ModelKind::PlaneFrame, {{1, 0, 0}, {2, 0, 0}}, {}, [](JobBuilder& b) {
    b.section("T", 20, 200);
    TBarRec bar;
    bar.firstNode = 1;
    bar.secondNode = 2;
    bar.material = 1;
    bar.section = 1;
    bar.secondSection = 2;  // tapered from section 1 at (1,0,0) to 2 at (2,0,0)
    bar.firstEndCode = 1;
    b.bar(bar);
  });
  auto plan = mirrorPlan(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, 1}}, false);
  // Making a mirror plan can fail, so it is checked before it is dereferenced.
  ASSERT_TRUE(plan);
  ASSERT_TRUE(copy(*plan, {1}));
  // The mirror line is the Z axis, which sends x = 1 to -1 and x = 2 to -2. The copy starts at -2,
  // the image of the second node, so it still points along +X. With its ends exchanged, end codes
  // 1 and 0 must become 0 and 1, and sections 1 and 2 become 2 and 1.
  expectEnds({{{1, 0, 0}, {2, 0, 0}}, {{-2, 0, 0}, {-1, 0, 0}}});
  const TBarRec& c = store().BarTable()[1];
  EXPECT_EQ(c.firstEndCode, 0);
  EXPECT_EQ(c.secondEndCode, 1) << "the hinge stays at the image of its node";
  EXPECT_EQ(c.section, 2);
  EXPECT_EQ(c.secondSection, 1) << "the taper stays at the image of its end";
}

TEST_F(Duplication, ACopyOnABarThereIsNotAddedAgain) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}, {{1, 2}, {2, 3}});
  // Moved by 3, bar 1 falls exactly on bar 2. The copy still succeeds but adds nothing, and the
  // bar map stays at zero, so bar 2 does not pass for a copy that should take over bar 1's loads.
  auto maps = copy(linearPlan({{3, 0, 0}}, 1), {1});
  ASSERT_TRUE(maps);
  EXPECT_EQ(store().header.barCount, 2);
  EXPECT_TRUE(std::all_of(maps->maps.bars.begin(), maps->maps.bars.end(), [](std::int32_t m) { return m == 0; }));
}

TEST_F(Duplication, ACopiedNodeOnTheMiddleOfABarSplitsIt) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, 1}, {2, 0, 0}, {6, 0, 0}}, {{1, 2}, {3, 4}});
  // The copied node lands at x = 4, inside the bar from 2 to 6. That bar becomes 2-4 and 4-6, with
  // the second half placed right behind the first, so the copy itself comes last as bar 4. Code
  // that holds bar numbers across a copy has to allow for this shift.
  ASSERT_TRUE(copy(linearPlan({{4, 0, 0}}, 1), {1}));
  expectEnds({{{0, 0, 0}, {0, 0, 1}}, {{2, 0, 0}, {4, 0, 0}}, {{4, 0, 0}, {6, 0, 0}}, {{4, 0, 0}, {4, 0, 1}}});
  expectFilesAgree();
}

TEST_F(Duplication, BothEndsOnOneNodeMakeNoBar) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {0, 0, 1}}, {{1, 2}});
  // A scale of 0 along Z about the origin folds the bar onto one point.
  ASSERT_TRUE(copy(linearPlan({{1, 0, 0}, {}, {1, 1, 0}}, 1), {1}));
  // Both ends come to (1,0,0): the step adds 1 in x and the zero scale takes z = 1 down to 0. A
  // bar of no length is left out without making the copy fail.
  EXPECT_EQ(store().header.barCount, 1);
}

TEST_F(Duplication, DirectionPointsAreCarriedAndAppended) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, 3}}, {}, [](JobBuilder& b) {
    TBarRec bar;
    bar.firstNode = 1;
    bar.secondNode = 2;
    // The append returns the new record's number, counted from 1, which is what the bar stores.
    bar.directionPoint = b.append("KIE", TDirectionPointRec{1, 0, 1});
    b.bar(bar);
  });
  ASSERT_TRUE(copy(linearPlan({{5, 0, 0}}, 2), {1}));
  ASSERT_EQ(store().DirectionPoints().size(), 3u);
  // Bar b is copy b - 1, so its direction point moves with it from x = 1 to 6 and then 11. If the
  // copies kept pointing at the first point, their axes would differ from those of the motif.
  for (std::int32_t b : {2, 3}) {
    const TBarRec& bar = store().BarTable()[static_cast<std::size_t>(b - 1)];
    const TDirectionPointRec& p = store().DirectionPoints()[static_cast<std::size_t>(bar.directionPoint - 1)];
    EXPECT_DOUBLE_EQ(p.x, 1 + 5.0 * (b - 1));
    EXPECT_DOUBLE_EQ(p.z, 1);
  }
}

TEST_F(Duplication, AFailedWriteLeavesTablesAndFilesAsTheyWere) {
  // The support, the scheme and the force are there so that copying with both flags on brings the
  // support and load files into the set as well as the bars, nodes and header.
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {3, 0, 0}}, {{1, 2}}, [](JobBuilder& b) {
    b.rigidSupport(1, {1, 1, 1, 0, 0, 0});
    b.scheme("G");
    b.nodalForce(1, 1, 0, 0, -5);
  });
  const auto bel = bytesOf("BEL"), wez = bytesOf("WEZ"), pod = bytesOf("POD"), sku = bytesOf("SKU"),
             ogl = bytesOf("OGL");
  const auto nodes = store().header.nodeCount;
  // Every file of the set is written before any replaces its old one.
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Write, n);
    auto maps = copy(linearPlan({{3, 0, 0}}, 2), {1}, true, true);
    if (maps) break;  // the set had fewer than n writes
    EXPECT_EQ(store().header.barCount, 1);
    EXPECT_EQ(store().header.supportCount, 1);
    EXPECT_EQ(bytesOf("BEL"), bel);
    EXPECT_EQ(bytesOf("WEZ"), wez);
    EXPECT_EQ(bytesOf("POD"), pod);
    EXPECT_EQ(bytesOf("SKU"), sku);
    EXPECT_EQ(bytesOf("OGL"), ogl);
    EXPECT_TRUE(store().checkInvariants());
    // Appended nodes stay in the table, hidden.
    for (std::int32_t i = nodes + 1; i <= store().header.nodeCount; ++i)
      EXPECT_FALSE(store().NodeVisible()[static_cast<std::size_t>(i - 1)]);
  }
}

}  // namespace
}  // namespace tarvo::test

namespace tarvo::test {
namespace {

// The command through its picks, with the dialog's answer given.
class DuplicationPicks : public Duplication {
 protected:
  // Wires the services the command calls, with undo steps saved for real, and answers its dialog.
  // An empty answer stands for a dialog that was cancelled.
  DuplicationCommand command(std::optional<MotifChoice> answer) {
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    state->geometryServices.SetNodePickPrompt = [this](int kind) { prompts.push_back(kind); };
    return DuplicationCommand(*state, window, pickWindow, ui, undo,
                              [answer](const DuplicationSettings&) { return answer; });
  }
  // A pick of the bars given, as the window tool leaves it.
  void pickBars(std::vector<std::int32_t> bars) {
    // The list is captured by value, so the same pick comes back each time the tool runs, until
    // pickBars is called again.
    state->selectionServices.ApplySelectionTool = [this, bars] { state->pick.PickedItems = bars; };
  }
  static MotifChoice linear(Vec3 step, bool repeat = false) {
    MotifChoice c;
    c.mode = DuplicationMode::Linear;
    c.values.CopyStep = step;
    c.values.RepeatPick = repeat;
    return c;
  }

  UndoState undo;
  QuietPickWindow pickWindow;
  std::vector<int> prompts;
};

TEST_F(DuplicationPicks, TheMotifPickOpensTheDialogAndTheWayDecidesTheNextStep) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {0, 0, 3}}, {{1, 2}});
  // Goes through the start of the command once: an empty pick, which must change nothing, then bar
  // 1. It runs three times on the same state, so the check for step 0 also shows that a new start
  // resets the step 2 left by the rotation.
  auto start = [this](std::optional<MotifChoice> answer) {
    DuplicationCommand c = command(answer);
    c.StartDuplicateElements();
    EXPECT_TRUE(state->flags.DuplicatePending);
    EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz elementy do powtórzenia");
    pickBars({});
    c.DuplicateElements();  // nothing picked: the pick goes on
    EXPECT_EQ(state->pickData.DuplicationStep, 0);
    EXPECT_TRUE(state->flags.DuplicatePending);
    pickBars({1});
    c.DuplicateElements();
    return c;
  };
  MotifChoice turn;
  turn.mode = DuplicationMode::Rotation;
  (void)start(turn);
  // A rotation still needs its axis, so the command stays open at step 2 to pick the nodes. The
  // motif waits in WorkingNodes meanwhile, which holds bar numbers here.
  EXPECT_EQ(state->pickData.DuplicationStep, 2);
  EXPECT_EQ(state->pick.WorkingNodes, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(state->pick.CurrentPrompt, "Elementy motywu");
  MotifChoice spiral;
  spiral.mode = DuplicationMode::Spiral;
  (void)start(spiral);
  EXPECT_TRUE(state->flags.SpiralTemplatePending) << "the spiral's point pick hands over to the spiral bars";
  (void)start(std::nullopt);
  EXPECT_FALSE(state->flags.DuplicatePending) << "\"Anuluj\" ends the command";
}

TEST_F(DuplicationPicks, ThreeMirrorPointsOnALineAreRefusedAndThePickGoesOn) {
  load(ModelKind::SpaceFrame, {{1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, {{1, 2}});
  MotifChoice mirror;
  mirror.mode = DuplicationMode::Mirror;
  mirror.values.PerpendicularMirror = true;
  DuplicationCommand c = command(mirror);
  c.StartDuplicateElements();
  pickBars({1});
  c.DuplicateElements();
  const auto bel = bytesOf("BEL");
  // Nodes 3, 4 and 5 all lie on the Z axis, and points on one line do not fix a plane. The refusal
  // comes before anything is saved or written, and the command stays active so that other points
  // can be picked.
  clickNodes({3, 4, 5});
  c.CreateMotifCopies();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Trzy węzły na prostej");
  EXPECT_TRUE(state->flags.DuplicatePending);
  EXPECT_EQ(store().header.barCount, 1);
  EXPECT_EQ(bytesOf("BEL"), bel);
  EXPECT_EQ(undo.undoStep, 0) << "nothing written, no undo step";
}

TEST_F(DuplicationPicks, ADegenerateAxisCopiesNothingButEndsAsUsual) {
  // The motif lies on the axis: no frame can be built about it.
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {0, 0, 3}, {0, 0, 5}}, {{1, 2}});
  // With the bar file removed beforehand, finding it again at the end proves that the command
  // wrote it, even though the tables gained no bar.
  std::filesystem::remove(job().path("BEL"));
  MotifChoice turn;
  turn.mode = DuplicationMode::Rotation;
  turn.values.CopyAngle = 90;
  DuplicationCommand c = command(turn);
  c.StartDuplicateElements();
  pickBars({1});
  c.DuplicateElements();
  // The axis runs from node 1 to node 3, and the bar from node 1 to node 2 lies on it. Unlike the
  // refused mirror points, this ends the command without a message and saves an undo step.
  clickNodes({1, 3});
  c.CreateMotifCopies();
  EXPECT_EQ(store().header.barCount, 1);
  EXPECT_TRUE(job().exists("BEL")) << "the bar file is written all the same";
  EXPECT_EQ(undo.undoStep, 1);
  EXPECT_FALSE(state->flags.DuplicatePending);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DuplicationPicks, RepeatedPickCopiesEveryFurtherPickWithTheSameStep) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, 3}, {1, 0, 0}, {1, 0, 3}}, {{1, 2}, {3, 4}});
  DuplicationCommand c = command(linear({0, 0, 3}, true));
  c.StartDuplicateElements();
  pickBars({1});
  c.DuplicateElements();
  EXPECT_TRUE(state->pickData.DuplicateByTool);
  c.CreateMotifCopies();
  EXPECT_TRUE(state->flags.DuplicatePending) << "the command stays for the next pick";
  // Puts the next motif in place by hand, and CreateMotifCopies is called again without another
  // dialog, so the step of (0,0,3) has to survive from the first copy. Bar 2 then gives the copy
  // at x = 1.
  state->pick.WorkingNodes = {2};
  c.CreateMotifCopies();
  expectEnds({{{0, 0, 0}, {0, 0, 3}}, {{1, 0, 0}, {1, 0, 3}}, {{0, 0, 3}, {0, 0, 6}}, {{1, 0, 3}, {1, 0, 6}}});
  // The highlight gathers the motifs copied so far, not the new bars, and lasts until the pick is
  // ended.
  EXPECT_EQ(state->pickData.DuplicationHighlight, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(undo.undoStep, 2) << "one undo step per copy";
  ZakonczWybor(*state, pickWindow, ui);
  EXPECT_TRUE(state->pickData.DuplicationHighlight.empty());
}

TEST_F(DuplicationPicks, UndoAndRedoBringBackTablesAndRecordFiles) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {3, 0, 0}}, {{1, 2}}, [](JobBuilder& b) {
    b.rigidSupport(1, {1, 1, 1, 0, 0, 0});
    b.scheme("G");
    b.nodalForce(1, 2, 0, 0, -5);
    b.barLineLoad(1, 1, b.lineLoadType("q", 0, 0, -2));
  });
  ASSERT_TRUE(SaveUndoStep(undo, store(), ui));  // the step the job opened with
  // State before the copy, kept as bytes: undo has to restore the support and load files as well
  // as the tables, and matching counts alone would not prove that.
  const auto bars = barTableBytes();
  const auto pod = bytesOf("POD"), sku = bytesOf("SKU"), lib = bytesOf("LIB");
  MotifChoice twice = linear({3, 0, 0});
  twice.values.CopyCount = 2;
  twice.values.CopySupports = twice.values.CopyLoads = true;
  DuplicationCommand c = command(twice);
  c.StartDuplicateElements();
  pickBars({1});
  c.DuplicateElements();
  c.CreateMotifCopies();
  EXPECT_FALSE(state->flags.DuplicatePending) << "a linear copy without the repeated pick ends the command";
  ASSERT_EQ(store().header.barCount, 3);
  // The support sits on node 1, whose copies lie at x = 3 and x = 6. The first of these is the
  // motif's own second node, which had no support and so receives one: 1 + 2 = 3.
  EXPECT_EQ(store().header.supportCount, 3);
  const auto pod2 = bytesOf("POD"), sku2 = bytesOf("SKU"), lib2 = bytesOf("LIB");
  // (6,0,0) copies node 1 in the second copy, which replaced its being a
  // copy of node 2 in the first: only (9,0,0) takes node 2's force.
  EXPECT_EQ(sku2.size(), 2 * TNodalForceRec::kSize);
  // The line load belongs to the bar, so shared nodes do not matter and each of the two new bars
  // gets its own: 1 + 2 = 3.
  EXPECT_EQ(lib2.size(), 3 * TLineLoadRec::kSize);

  // Two steps are stored by now, the opening one and the one saved with the copy. Stepping by -1
  // lands on the first and by +1 on the second, and the support count in the header has to follow
  // both ways.
  ASSERT_TRUE(StepUndo(undo, store(), -1).isOk());
  EXPECT_EQ(barTableBytes(), bars);
  EXPECT_EQ(bytesOf("POD"), pod);
  EXPECT_EQ(bytesOf("SKU"), sku);
  EXPECT_EQ(bytesOf("LIB"), lib);
  EXPECT_EQ(store().header.supportCount, 1);
  ASSERT_TRUE(StepUndo(undo, store(), +1).isOk());
  EXPECT_EQ(store().header.barCount, 3);
  EXPECT_EQ(bytesOf("POD"), pod2);
  EXPECT_EQ(bytesOf("SKU"), sku2);
  EXPECT_EQ(bytesOf("LIB"), lib2);
  EXPECT_EQ(store().header.supportCount, 3);
}

}  // namespace
}  // namespace tarvo::test
