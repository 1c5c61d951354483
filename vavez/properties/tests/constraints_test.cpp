// The constraint commands through the dispatcher and "Zakończ": symmetry
// with its files and nodal systems, removed components defined, deleted and
// flushed, dependent nodes, the "Więzy" menu and button, and writes that
// fail.

#include <cmath>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/close_saving.h"
#include "vavez/properties/tests/constraint_fixture.h"

namespace tarvo::test {
namespace {

// The six flags start with X, Y, Z; {1, 0, 1, 0, 0, 0} appears in the prompts as "X/Z".
constexpr ComponentFlags kX{1, 0, 0, 0, 0, 0};
constexpr ComponentFlags kZ{0, 0, 1, 0, 0, 0};

// A space frame of two storeys' corners: nodes 1-4 on the plane x = 2 m,
// nodes 5-8 on the plane x = 6 m.
std::vector<Vec3> spaceBox() {
  // Nodes 1 and 5 both have y = 0 and z = 0. The test of refused conditions relies on this when it
  // adds a ninth node on their line.
  return {{2, 0, 0}, {2, 3, 0}, {2, 0, 4}, {2, 3, 4}, {6, 0, 0}, {6, 3, 0}, {6, 0, 4}, {6, 3, 4}};
}

// Runs a symmetry from start to files for planes and lines, along the axes and skew. A skew one
// also needs a nodal system at each picked node, since the removed components then refer to turned
// axes.
TEST_F(ConstraintTest, SymmetryInEachModelWritesItsRecordsSystemsAndCount) {
  const double root = std::sqrt(0.5);
  const struct {
    const char* name;
    ModelKind kind;
    std::vector<Vec3> nodes;
    // `picked` are the nodes that get records, `defining` the points that fix the plane or line,
    // in pick order. The order matters: the nodal x runs from the first point to the second.
    std::vector<std::int32_t> picked, defining;
    ComponentFlags removed;
    std::uint8_t systemKind;  // 0: no .KIW
  } rows[] = {
      {"plane x = 2 m of a space frame", ModelKind::SpaceFrame, spaceBox(), {1, 2, 3, 4}, {1, 2, 3},
       {1, 0, 0, 0, 1, 1}, 0},
      {"skew vertical plane of a space frame", ModelKind::SpaceFrame,
       {{4, 0, 0}, {0, 4, 0}, {4, 0, 3}, {2, 2, 3}}, {1, 2, 3, 4}, {1, 2, 3}, {0, 0, 1, 1, 1, 0}, 2},
      {"line at 45° of a plane frame", ModelKind::PlaneFrame, {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}}, {1, 2, 3}, {1, 3},
       {0, 0, 1, 0, 1, 0}, 3},
      {"line at 45° by its two nodes", ModelKind::PlaneFrame, {{0, 0, 0}, {1, 0, 1}}, {1, 2}, {1, 2},
       {0, 0, 1, 0, 1, 0}, 3},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    load(r.kind, r.nodes);
    // The window outlives the load, so the offer made for a space frame would still be set when a
    // plane frame's turn comes.
    window.planeOffered = false;
    run(StartSymmetry);
    EXPECT_EQ(window.planeOffered, isSpaceModel(r.kind));
    pickNodes(r.picked, r.defining);
    // One condition is one pick: the command ends with it.
    EXPECT_FALSE(state->flags.SymmetryPending);
    // Read without finish(): a symmetry is written as soon as its pick is completed.
    const auto dofs = filedDofs();
    ASSERT_EQ(dofs.size(), r.picked.size());
    for (std::size_t i = 0; i < dofs.size(); ++i) {
      EXPECT_EQ(dofs[i].node, r.picked[i]);
      // Each row loads a new job whose count starts at 0, so its condition is number 1.
      EXPECT_EQ(dofs[i].conditionNumber, 1);
      EXPECT_EQ(dofs[i].removed, r.removed);
    }
    EXPECT_EQ(filedSymmetryCount(), 1);
    EXPECT_EQ(window.purple, true);
    const auto systems = filedSystems();
    if (r.systemKind == 0) {
      // With the plane along the axes no .KIW is made at all, not even an empty one.
      EXPECT_FALSE(job().exists("KIW"));
      continue;
    }
    ASSERT_EQ(systems.size(), r.picked.size());
    for (std::size_t i = 0; i < systems.size(); ++i) {
      const TNodalSystemRec& s = systems[i];
      EXPECT_EQ(s.node, r.picked[i]);
      EXPECT_EQ(s.kind, r.systemKind);
      if (r.systemKind == 3) {
        // The line rises equally along X and Z, which comes out as -45 degrees about Y. The points
        // checked below belong to the systems by plane.
        EXPECT_FLOAT_EQ(s.angleY, -45.0f);
        continue;
      }
      // The nodal x along the plane from P1 to P2, y up it: z is its normal.
      const Vec3& at = r.nodes[static_cast<std::size_t>(s.node - 1)];
      // The points are filed as the node's position plus a unit vector. P1 (4, 0, 0) to P2 (0, 4,
      // 0) gives (-0.7071, 0.7071, 0), so node 4 at (2, 2, 3) has its axis point near (1.2929,
      // 2.7071, 3) and its plane point at (2, 2, 4).
      EXPECT_NEAR(s.axisPoint[0] - at.x, -root, 1e-12);
      EXPECT_NEAR(s.axisPoint[1] - at.y, root, 1e-12);
      EXPECT_NEAR(s.axisPoint[2] - at.z, 0, 1e-12);
      EXPECT_NEAR(s.planePoint[0] - at.x, 0, 1e-12);
      EXPECT_NEAR(s.planePoint[1] - at.y, 0, 1e-12);
      EXPECT_NEAR(s.planePoint[2] - at.z, 1, 1e-12);
    }
    // The systems in memory must keep step with the file.
    EXPECT_EQ(state->store.NodalSystems().size(), systems.size());
  }
}

// A straight beam needs no defining points: the first node of the pick gets the last component
// removed, and the other picked nodes get nothing. Node 2 already has X removed, which shows that
// the symmetry adds to a record instead of replacing it.
TEST_F(ConstraintTest, AStraightBeamFixesTheRotationOfItsFirstPickedNode) {
  customise = [](JobBuilder& b) { b.append("WIE", removedAt(2, kX)); };
  loadRow(3, ModelKind::StraightBeam);
  run(StartSymmetry);
  pickNodes({3, 2});
  // The first pick has ended the command, so this one does nothing. Were it still pending, the
  // count at the end would be 3 and not 2.
  pickNodes({2});
  run(StartSymmetry);
  pickNodes({2});
  const auto dofs = filedDofs();
  ASSERT_EQ(dofs.size(), 2u);
  EXPECT_EQ(dofs[0].node, 2);
  EXPECT_EQ(dofs[0].removed, (ComponentFlags{1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(dofs[1].node, 3);
  // The records carry condition number 0 here, although both conditions are counted in the header.
  EXPECT_EQ(dofs[1].conditionNumber, 0);
  EXPECT_EQ(dofs[1].removed, (ComponentFlags{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(filedSymmetryCount(), 2);
}

TEST_F(ConstraintTest, DegenerateOrTooManyConditionsAreRefusedAndChangeNothing) {
  const struct {
    const char* name;
    std::uint8_t count;
    std::vector<std::int32_t> defining;
    const char* warning;
  } rows[] = {
      {"three collinear nodes", 0, {1, 5, 9}, "Wybrane węzły nie wyznaczają płaszczyzny"},
      {"a 256th condition", 255, {1, 2, 3}, "Najwyżej 255 warunków symetrii"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The row is captured by reference, so the function is good for the load of this turn of the
    // loop, where it is used.
    customise = [&r](JobBuilder& b) {
      // The count has eight bits: 255 is the highest it holds, and one more would wrap to 0.
      b.header().symmetryConditionCount = r.count;
      b.node(-2, 0, 0);  // 9: on the line through 1 and 5
    };
    load(ModelKind::SpaceFrame, spaceBox());
    // The whole folder is compared, so a change to the header or a new .KIW would show as well as
    // one to .WIE.
    const auto before = folderContents(folder());
    run(StartSymmetry);
    pickNodes({1, 2, 3, 4}, r.defining);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
    EXPECT_EQ(ui.messages()[0].text, r.warning);
    EXPECT_EQ(folderContents(folder()), before);
    EXPECT_EQ(state->store.header.symmetryConditionCount, r.count);
    EXPECT_TRUE(recordsOf(state->boundary.RemovedDofs).empty());
  }
}

// A symmetry writes .WIE at once, so it has to start from the table in memory. Starting from the
// file would bring back the deleted record of node 5 and lose that of node 6.
TEST_F(ConstraintTest, ChangesSinceTheLastFlushSurviveASymmetry) {
  customise = [](JobBuilder& b) { b.append("WIE", removedAt(5, kX)); };
  load(ModelKind::SpaceFrame, spaceBox());
  // Removed directly at node 6, the record of node 5 deleted, neither
  // flushed yet.
  {
    // The table must be in memory before the lines below edit it directly; the record of node 5 is
    // then at index 0.
    ConstraintContext c = context();
    ASSERT_TRUE(LoadRemovedDofs(c));
  }
  state->boundary.RemovedDofs->push_back(removedAt(6, kZ));
  (*state->boundary.RemovedDofs)[0].node = 0;
  run(StartSymmetry);
  // Node 3 helps to define the plane but isn't picked, so it gets no record: the three filed are
  // those of nodes 6, 1 and 2.
  pickNodes({1, 2}, {1, 2, 3});
  const auto dofs = filedDofs();
  ASSERT_EQ(dofs.size(), 3u);
  // The record with node 0 is left out when the table is written, and the rest keep their order,
  // with the symmetry's records added at the end.
  EXPECT_EQ(dofs[0].node, 6);
  EXPECT_EQ(dofs[0].removed, kZ);
  EXPECT_EQ(dofs[1].node, 1);
  EXPECT_EQ(dofs[2].node, 2);
}

TEST_F(ConstraintTest, RemovedComponentsReachTheirFileAtZakonczAndAtClose) {
  // Y and the rotations are removed at the start and X is not, so the later choice of X and Z
  // shows whether old flags survive.
  customise = [](JobBuilder& b) { b.append("WIE", removedAt(2, {0, 1, 1, 1, 1, 1}, 3)); };
  loadRow(4);
  // Nothing chosen: no pick.
  window.answer = ComponentFlags{};
  // An empty choice ends the command before a pick starts, so no pending flag may stay set and the
  // main buttons must be enabled.
  run(DefineRemovedDofs);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  EXPECT_EQ(ui.messages()[0].text, "Brak odebranych stopni swobody");
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_FALSE(state->flags.RemovedDofsPending);
  EXPECT_TRUE(window.mainButtons);

  window.answer = ComponentFlags{1, 0, 1, 0, 0, 0};
  run(DefineRemovedDofs);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły (odebrane: X/Z)");
  pickNodes({2, 3});
  EXPECT_EQ(window.purple, true);
  // In memory only until "Zakończ".
  EXPECT_EQ(filedDofs().size(), 1u);
  finish();
  auto dofs = filedDofs();
  ASSERT_EQ(dofs.size(), 2u);
  EXPECT_EQ(dofs[0].removed, (ComponentFlags{1, 0, 1, 0, 0, 0}));  // all six replaced
  EXPECT_EQ(dofs[0].conditionNumber, 3);
  EXPECT_EQ(dofs[1].node, 3);
  EXPECT_EQ(dofs[1].conditionNumber, 0);

  // A pick left in memory goes out with "Zamknij".
  run(DefineRemovedDofs);
  EXPECT_EQ(window.dialogs.back().shown, (ComponentFlags{1, 0, 1, 0, 0, 0}));  // the last choice
  // No finish() follows, so the record of node 4 can reach .WIE through the closing alone.
  pickNodes({4});
  CloseServices services;
  // Closing writes the tables through this hook, given here the same flush that the constraint
  // code provides.
  services.flushStructureLists = [this] {
    ConstraintContext c = context();
    return FlushStructureLists(c);
  };
  ASSERT_TRUE(SaveModelOnClose(state->store, ui, CloseQuestion::Skip, services).isOk());
  dofs = filedDofs();
  ASSERT_EQ(dofs.size(), 3u);
  EXPECT_EQ(dofs[2].node, 4);
}

TEST_F(ConstraintTest, DeletingPickedRecordsAndSwitchingTheDisplayOffDeletesTheFile) {
  customise = [](JobBuilder& b) {
    b.append("WIE", removedAt(2, kX));
    b.append("WIE", removedAt(3, kZ));
  };
  loadRow(4);
  // The second argument chooses the deletion: false asks for picked nodes, true deletes all after
  // a question.
  run([](ConstraintContext& c) { DeleteRemovedDofs(c, false); });
  EXPECT_EQ(state->pick.CurrentPrompt, "Usuwanie więzów - wybierz węzły");
  // One entry per node, from node 1: nodes 2 and 3 have records and can be picked.
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{0, 1, 1, 0}));
  // A node without a record: nothing changes.
  pickNodes({1});
  EXPECT_EQ(state->store.header.modelChanged, 0);
  // pickNodes() sets the picked items itself, past the mask, so node 1 gets as far as the command
  // and must be ignored there.
  EXPECT_EQ(recordsOf(state->boundary.RemovedDofs).size(), 2u);
  pickNodes({2, 3});
  EXPECT_EQ(state->store.header.modelChanged, 1);
  // "Pokaż symetrie" switched off flushes the table.
  state->display.PokazWiezy = false;
  run(UpdateConstraintsButtonColour);
  // Both records were deleted, so the flush has nothing to write and removes the file instead of
  // leaving an empty one. The table is then released.
  EXPECT_FALSE(job().exists("WIE"));
  EXPECT_FALSE(state->boundary.RemovedDofs);
  EXPECT_EQ(window.purple, false);
}

TEST_F(ConstraintTest, DeletingAllRecordsResetsTheSymmetryCount) {
  customise = [](JobBuilder& b) {
    b.header().symmetryConditionCount = 4;
    b.append("WIE", removedAt(2, kX, 4));
    b.append("ZAL", pairOf(1, 3));
  };
  loadRow(4);
  // Answered no at first: .WIE must stay. The second run is answered yes.
  ui.addAnswer(false);
  run([](ConstraintContext& c) { DeleteRemovedDofs(c, true); });
  EXPECT_TRUE(job().exists("WIE"));
  ui.addAnswer(true);
  run([](ConstraintContext& c) { DeleteRemovedDofs(c, true); });
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie opisy stopni swobody?");
  EXPECT_FALSE(job().exists("WIE"));
  // With the records gone no condition number is in use, so counting starts again from 0.
  EXPECT_EQ(state->store.header.symmetryConditionCount, 0);
  EXPECT_FALSE(window.purple.has_value());  // .ZAL keeps it purple
  ui.addAnswer(true);
  run([](ConstraintContext& c) { DeleteDependentNodes(c, true); });
  EXPECT_FALSE(job().exists("ZAL"));
  // Both files are now gone, so the button loses its purple.
  EXPECT_EQ(window.purple, false);
}

TEST_F(ConstraintTest, DependentNodesArePairedDeletedAndFlushedAtZakoncz) {
  loadRow(9);
  window.answer = ComponentFlags{1, 0, 1, 0, 0, 0};
  run(DefineDependentNodes);
  EXPECT_EQ(window.dialogs.back().caption, "Węzły zależne");
  EXPECT_EQ(state->display.tool, SelectionTool::Segment);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły o wspólnych przemieszczeniach (X/Z)");
  // The segment from 3 to 9 over 5 and 7: one pair of its ends.
  pickNodes({3, 5, 7, 9});
  // One node links with nothing.
  pickNodes({4});
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz co najmniej dwa węzły");
  // The refused pick of node 4 left the command pending, so this one counts without a new start.
  // The pair keeps the order of picking, 9 then 2, and isn't sorted.
  pickNodes({9, 2});
  // Three picks, two pairs: the single node added none. They stay in memory until finish().
  EXPECT_EQ(recordsOf(state->boundary.DependentNodePairs).size(), 2u);
  EXPECT_FALSE(job().exists("ZAL"));
  finish();
  auto pairs = filedPairs();
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(std::pair(pairs[0].nodeA, pairs[0].nodeB), std::pair(3, 9));
  EXPECT_EQ(pairs[0].common, (std::array<std::int8_t, 6>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(std::pair(pairs[1].nodeA, pairs[1].nodeB), std::pair(9, 2));
  EXPECT_EQ(window.purple, true);

  // Node 9 is in both pairs: the first goes.
  run([](ConstraintContext& c) { DeleteDependentNodes(c, false); });
  // Nodes 2, 3 and 9 are ends of pairs. Nodes 5 and 7, passed over by the segment, belong to none
  // and can't be picked.
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{0, 1, 1, 0, 0, 0, 0, 0, 1}));
  pickNodes({9});
  finish();
  pairs = filedPairs();
  ASSERT_EQ(pairs.size(), 1u);
  // The pair 3-9 came first in the table and is deleted; 9-2 remains, though it holds node 9 too.
  EXPECT_EQ(pairs[0].nodeA, 9);

  // The last pair goes: the file with it, and "Więzy" turns blue unless
  // removed components remain.
  state->boundary.RemovedDofs = std::vector{removedAt(1, kX)};
  run([](ConstraintContext& c) { DeleteDependentNodes(c, false); });
  pickNodes({2});
  finish();
  EXPECT_FALSE(job().exists("ZAL"));
  // No .WIE exists at this point: the record in memory is enough to keep the button purple.
  EXPECT_EQ(window.purple, true);
  // Loaded but empty, the table counts as no constraints, so the next finish() turns the purple
  // off.
  state->boundary.RemovedDofs = std::vector<TRemovedDofRec>{};
  run([](ConstraintContext& c) { DeleteDependentNodes(c, false); });
  finish();
  EXPECT_FALSE(job().exists("WIE"));
  EXPECT_EQ(window.purple, false);
}

// finish() is not called here: switching the display off must itself write the pairs before it
// releases them, or the new pair would be lost.
TEST_F(ConstraintTest, SwitchingDependentNodesOffRightAfterAChangeKeepsIt) {
  loadRow(3);
  window.answer = ComponentFlags{0, 0, 1, 0, 0, 0};
  run(DefineDependentNodes);
  pickNodes({1, 3});
  // What unchecking "Węzły zależne" runs before the pairs are released.
  state->display.WezZalpokaz = false;
  run(UpdateConstraintsButtonColour);
  // The table is released, yet the pair is found in .ZAL below, so the writing came first.
  EXPECT_FALSE(state->boundary.DependentNodePairs);
  ASSERT_EQ(filedPairs().size(), 1u);
}

TEST_F(ConstraintTest, TheMenuShowsWhatTheFilesHoldAndFlushesTablesWithoutAFile) {
  const struct {
    const char* name;
    bool wie, zal;
    bool removedLoadedEmpty;  // the removed-components table loaded, holding nothing
    std::optional<bool> purple;  // after the menu's flush; unset: no flush
  } rows[] = {
      {"no file", false, false, false, std::nullopt},
      {"both files", true, true, false, std::nullopt},
      {"only .ZAL, removed table loaded empty", false, true, true, true},
      {"only .WIE", true, false, false, std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    customise = [&r](JobBuilder& b) {
      if (r.wie) b.append("WIE", removedAt(1, kX));
      if (r.zal) b.append("ZAL", pairOf(1, 2));
    };
    loadRow(3);
    // A new window forgets the colour and visible items of the row before. It can share `raw`,
    // which load() has already set to the new state.
    window = RecordingConstraintWindow{&raw};
    // An empty table in memory with no .WIE is what makes the menu flush. In this row .ZAL still
    // holds a pair, so the flush sets purple to true.
    if (r.removedLoadedEmpty) state->boundary.RemovedDofs = std::vector<TRemovedDofRec>{};
    run(BuildConstraintsMenu);
    EXPECT_EQ(window.purple, r.purple);
    for (ConstraintItem i : {ConstraintItem::PokazWiezy, ConstraintItem::UsunWszystkieSt,
                             ConstraintItem::UsunWybraneSt, ConstraintItem::OdczytStopni, ConstraintItem::ListaStopni})
      EXPECT_EQ(window.visible[i], r.wie);
    for (ConstraintItem i : {ConstraintItem::PokazZalezne, ConstraintItem::UsunWezlyZalAll,
                             ConstraintItem::UsunWezlyZalWyb, ConstraintItem::OdczytWezlowZal,
                             ConstraintItem::ListaWezlowZal})
      EXPECT_EQ(window.visible[i], r.zal);
    EXPECT_EQ(state->display.PokazWiezy, r.wie);
    EXPECT_EQ(state->display.WezZalpokaz, r.zal);
    // A table is in memory after the menu exactly when its file exists; the empty one loaded above
    // must be released.
    EXPECT_EQ(static_cast<bool>(state->boundary.RemovedDofs), r.wie);
    EXPECT_EQ(static_cast<bool>(state->boundary.DependentNodePairs), r.zal);
  }
}

TEST_F(ConstraintTest, ReadoutsAndListsStartOnTheNodesThatHaveRecords) {
  customise = [](JobBuilder& b) {
    b.append("WIE", removedAt(2, kX));
    b.append("ZAL", pairOf(1, 3));
  };
  loadRow(4);
  const struct {
    void (*start)(ConstraintContext&, bool);
    bool list;
    // A pointer to the member lets one loop check a different pending flag in each row.
    bool PickFlags::*flag;
    const char* prompt;
    std::vector<std::uint8_t> pickable;
  } rows[] = {
      {StartRemovedDofsReadout, false, &PickFlags::RemovedDofReadoutPending,
       "Odczyt odebranych stopni swobody - wybierz węzły", {0, 1, 0, 0}},
      {StartRemovedDofsReadout, true, &PickFlags::RemovedDofListPending,
       "Lista odebranych stopni swobody - wybierz węzły", {0, 1, 0, 0}},
      {StartDependentNodesReadout, false, &PickFlags::DependentNodeReadoutPending, "Odczyt węzłów zależnych",
       {1, 0, 1, 0}},
      {StartDependentNodesReadout, true, &PickFlags::DependentNodeListPending, "Lista węzłów zależnych",
       {1, 0, 1, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.prompt);
    // run() accepts commands with the context alone, and a lambda that captures the row would not
    // convert to its pointer, so the context is made here.
    ConstraintContext c = context();
    r.start(c, r.list);
    EXPECT_TRUE(state->flags.*r.flag);
    // Readout and list share a start function and differ in these two modes, which are opposites.
    EXPECT_EQ(state->pending.ReadoutMode, !r.list);
    EXPECT_EQ(state->pending.ListMode, r.list);
    EXPECT_EQ(state->pick.CurrentPrompt, r.prompt);
    EXPECT_EQ(state->store.NodePickable(), r.pickable);
    // The rows share one loaded job, so the pick must end before the next row starts its own.
    finish();
  }
}

TEST_F(ConstraintTest, FailedWritesLeaveFilesAndMemoryAsTheyWere) {
  customise = [](JobBuilder& b) { b.append("WIE", removedAt(5, kX)); };
  // Nodes 1 to 4 lie on the skew plane x + y = 4, so the symmetry needs nodal systems and .KIW is
  // among the files written. A plane along the axes would write no .KIW. Node 5 lies off the plane
  // and holds the record that must survive.
  load(ModelKind::SpaceFrame, {{4, 0, 0}, {0, 4, 0}, {4, 0, 3}, {2, 2, 3}, {9, 9, 9}});
  const auto before = folderContents(folder());
  // The symmetry writes .WIE, .KIW and the header as one set.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    run(StartSymmetry);
    FaultInjectingFileSystem fs;
    {
      // The failing file system is in use for the pick alone; it is declared outside the block so
      // that it can be questioned afterwards.
      ScopedFileSystem use(fs);
      fs.failNth(FileOperation::Write, n);
      pickNodes({1, 2, 3, 4}, {1, 2, 3});
    }
    // Proves that the n-th write was reached. Without it a symmetry making fewer writes would go
    // on to the checks with nothing having failed.
    ASSERT_TRUE(fs.failedAny());
    EXPECT_EQ(ui.messages().back().title, kTitleError);
    EXPECT_EQ(folderContents(folder()), before);
    EXPECT_EQ(state->store.header.symmetryConditionCount, 0);
    EXPECT_TRUE(state->store.NodalSystems().empty());
    // Still the one record of node 5: memory must not run ahead of the files, or a later flush
    // would write a condition that was refused.
    EXPECT_EQ(recordsOf(state->boundary.RemovedDofs).size(), 1u);
  }
  // A failed flush keeps the table, so the next flush writes it.
  window.answer = kZ;
  run(DefineRemovedDofs);
  pickNodes({1});
  FaultInjectingFileSystem fs;
  {
    ScopedFileSystem use(fs);
    fs.failNth(FileOperation::Write, 1);
    finish();
  }
  EXPECT_EQ(ui.messages().back().title, kTitleError);
  // The first snapshot still serves, since none of the attempts so far has changed the folder.
  EXPECT_EQ(folderContents(folder()), before);
  ASSERT_TRUE(state->boundary.RemovedDofs);
  run(UpdateConstraintsButtonColour);
  // The second flush succeeds with the kept table: the old record of node 5 and the new one of
  // node 1.
  EXPECT_EQ(filedDofs().size(), 2u);
}

}  // namespace
}  // namespace tarvo::test
