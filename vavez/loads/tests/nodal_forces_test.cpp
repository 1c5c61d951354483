// Concentrated forces without windows: the components per model kind, the
// prompt, the list "Siły[kN]", the component replacement and the commands
// from "Zadaj siły.." to the written .SKU.

#include "vavez/loads/force_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "jobfiles/bound_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/tests/recording_load_window.h"

namespace tarvo {
namespace {

using test::records;

// Checks nodal forces from the plain rules up to the commands that write .SKU. The rule tests call
// free functions on small lists. The command tests load a four-node beam, open a scheme, take a
// force template from a scripted dialog answer, and let a stubbed selection tool hand over the
// nodes. Forces then live in the open scheme's list, where node 0 marks a deleted entry, until
// EndLoadEditing writes them out; deleting all of them reaches the file at once.
TEST(NodalForceRules, ComponentsPerModelKind) {
  // The flags follow the order of the force values: PX, PY, PZ, then the moments MX, MY, MZ. A
  // plane frame's {1, 0, 1, 0, 1, 0} thus allows PX, PZ and MY.
  const struct {
    ModelKind kind;
    std::array<std::uint8_t, 6> shown;
  } rows[] = {
      {ModelKind::PlaneTruss, {1, 0, 1, 0, 0, 0}},   {ModelKind::SpaceTruss, {1, 1, 1, 0, 0, 0}},
      {ModelKind::StraightBeam, {1, 1, 0, 0, 0, 1}}, {ModelKind::PlaneFrame, {1, 0, 1, 0, 1, 0}},
      {ModelKind::Grillage, {0, 0, 1, 1, 1, 0}},     {ModelKind::SpaceFrame, {1, 1, 1, 1, 1, 1}},
      {ModelKind::Axisymmetric, {1, 1, 0, 0, 0, 0}}, {ModelKind::Disc, {1, 1, 0, 0, 0, 0}},
      {ModelKind::Plate, {0, 0, 1, 1, 1, 0}},        {ModelKind::Solid, {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    EXPECT_EQ(AllowedComponents(row.kind), row.shown);
  }
}

TEST(NodalForceRules, PromptNamesTheNonZeroComponents) {
  const NumberFormat format;
  EXPECT_EQ(forcePrompt({0, 0, -10, 0, 0, 0}, format), "Obc.skupione (PZ=-10) - Wybierz węzły");
  // Components are joined by a slash and numbers take a decimal comma, so 1.5 is shown as "1,5".
  EXPECT_EQ(forcePrompt({1.5f, 0, 0, 0, 2, 0}, format), "Obc.skupione (PX=1,5/MY=2) - Wybierz węzły");
}

TEST(NodalForceRules, DistinctTriplesOfEverySchemeIgnoringMoments) {
  auto force = [](int scheme, float px, float py, float pz, float mz = 0) {
    TNodalForceRec f;
    f.node = 1, f.scheme = scheme, f.px = px, f.py = py, f.pz = pz, f.mz = mz;
    return f;
  };
  const std::vector<TNodalForceRec> all = {force(1, 0, 0, -10), force(2, 0, 0, -10, 5), force(2, 1.5f, 0, -10),
                                           force(3, 0, 0, 0, 7), force(3, 0, 0, -10.0001f)};
  const auto items = distinctForceTriples(all, NumberFormat{});
  // Five forces give four items: the second repeats the first triple, as neither its scheme nor
  // its moment counts. The last differs from -10 only in the stored float, so it stays separate
  // although the caption rounds the difference away.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].caption, "1.Z-10,");
  EXPECT_EQ(items[1].caption, "2.X1,5,Z-10,");
  EXPECT_EQ(items[2].caption, "3.");  // a moment alone
  EXPECT_EQ(items[2].triple, (std::array<float, 3>{0, 0, 0}));
  // Shown as the first item, kept as it is.
  EXPECT_EQ(items[3].triple[2], -10.0001f);
}

TEST(NodalForceRules, ReplacementTakesTheValueChosenExactly) {
  std::vector<TNodalForceRec> list(4);
  const float px[] = {0, 12.34567f, 3, 0};
  for (int i = 0; i < 4; ++i) {
    list[i].node = i + 1;
    list[i].px = px[i];
    list[i].pz = i == 0 ? 5 : 0;
  }
  list[3].node = 0;  // deleted
  ComponentReplacer replacer = forceReplacer(list, {});
  // The first entry's 0 is offered; the others' zeros are not.
  EXPECT_EQ(replacer.oldValues(0), (std::vector<double>{0, 3, 12.34567f}));
  EXPECT_EQ(replacer.oldValues(2), (std::vector<double>{5}));
  // Chosen as "12,35" from the list: the stored value itself is replaced.
  EXPECT_EQ(replacer.replace(0, replacer.oldValues(0)[2], 20), 1);
  EXPECT_EQ(list[1].px, 20);
  EXPECT_EQ(replacer.replace(0, 0, 1), 1);
  // Both the first and the last entry hold 0, but the last has node 0 and is passed over, so the
  // count returned is 1.
  EXPECT_EQ(list[0].px, 1);
  EXPECT_EQ(list[3].px, 0);

  // A node outside the shown fragment takes no part; displacements list 0.
  ComponentReplacer shown = forceReplacer(list, {1, 0, 1, 1});
  // The flags are indexed by node number less one, so node 2 is hidden and its 20 is missing from
  // the list.
  EXPECT_EQ(shown.oldValues(0), (std::vector<double>{1, 3}));
  float a = 0, b = 0, z = 0;
  // The replacer keeps pointers to the caller's floats. That is why b, set to 4 only after
  // construction, is still listed as 4, and why the floats must outlive the replacer.
  ComponentReplacer displacements(ReplaceMode::Displacements, {{&a, &z, &z, &z, &z, &z}, {&b, &z, &z, &z, &z, &z}});
  b = 4;
  EXPECT_EQ(displacements.oldValues(0), (std::vector<double>{0, 4}));
}

TEST(NodalForceRules, AssigningEveryNodeIsOneEntryPerNode) {
  std::vector<TNodalForceRec> list;
  std::vector<std::int32_t> nodes;
  for (int n = 1; n <= 1000; ++n) nodes.push_back(n);
  TNodalForceRec f;
  f.pz = -1;
  // The result tells whether entries were added: true for 1000 new ones, false when the second
  // call only overwrites them.
  EXPECT_TRUE(assignForce(list, nodes, f, 1000));
  f.pz = -2;
  EXPECT_FALSE(assignForce(list, nodes, f, 1000));
  ASSERT_EQ(list.size(), 1000u);
  EXPECT_EQ(list[499].node, 500);
  EXPECT_EQ(list[499].pz, -2);
  // Node numbers run from 1 to the given count, so 0 and 1001 are both skipped and the list does
  // not grow.
  EXPECT_FALSE(assignForce(list, {0, 1001}, f, 1000));
  EXPECT_EQ(list.size(), 1000u);
}

class NodalForceCommands : public ::testing::Test {
 protected:
  // A beam of four nodes `spacing` m apart with schemes S1, S2; scheme 2
  // holds a force at node 4.
  void load(double spacing = 1) {
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    for (int i = 0; i < 4; ++i) b.node(spacing * i, 0, 0);
    for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
    b.scheme("S1");
    b.scheme("S2");
    b.nodalForce(2, 4, 7, 0, 0);
    ASSERT_TRUE(b.write());
    state = std::make_unique<EditorState>(JobFiles(folder.path(), "JOB"));
    raw = state.get();
    state->store.header = test::headerOf(state->store.job);
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    // The stub stands in for the selection on screen. It copies the nodes when a command asks for
    // them, so a test sets `picked` before the call.
    state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = picked; };
  }
  ForceContext context() { return {*state, window, window, ui}; }
  SchemeContext schemes() { return {*state, window, ui}; }
  void open(int scheme) {
    auto c = schemes();
    SelectScheme(c, scheme, false);
  }
  void pick(std::vector<std::int32_t> nodes) {
    picked = std::move(nodes);
    auto c = context();
    AssignNodalForces(c);
  }
  const JobFiles& job() const { return state->store.job; }
  std::vector<int> skuKeys() {
    std::vector<int> keys;
    // Scheme and node are packed into one number, 24 being scheme 2 at node 4. This stays
    // unambiguous only while node numbers are below 10.
    for (const auto& f : records<TNodalForceRec>(job(), "SKU")) keys.push_back(f.scheme * 10 + f.node);
    return keys;
  }

  test::TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  // The window gets the address of `raw` because the state does not exist yet when the fixture is
  // built; load() fills the pointer in later.
  test::RecordingLoadWindow window{&raw};
  std::vector<std::int32_t> picked;
};

TEST_F(NodalForceCommands, EnterPickReplaceEditAndSave) {
  load();
  open(1);
  auto c = context();
  window.forceAnswers.push_back(ForceDialogAnswer{{0, 0, -10, 0, 0, 0}});
  StartNodalForces(c);
  ASSERT_EQ(window.forceRequests.size(), 1u);
  EXPECT_TRUE(window.forceRequests[0].distanceShown);
  EXPECT_EQ(window.forceRequests[0].allowed, AllowedComponents(ModelKind::PlaneFrame));
  EXPECT_TRUE(state->flags.NodalForcesPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Obc.skupione (PZ=-10) - Wybierz węzły");
  EXPECT_EQ(window.restartCaption, "Nowa siła..");
  EXPECT_EQ(state->scheme.CurrentSchemeRecord.name, "S1");

  pick({1, 2, 3});
  ASSERT_EQ(state->scheme.SchemeNodalForces.size(), 3u);
  EXPECT_TRUE(state->scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::NodalForces));
  EXPECT_EQ(state->store.header.modelChanged, 1);

  // "Nowa siła..": a new template on one of them replaces all six values.
  window.forceAnswers.push_back(ForceDialogAnswer{{3, 0, 0, 0, 4, 0}});
  StartNodalForces(c);
  pick({2});
  ASSERT_EQ(state->scheme.SchemeNodalForces.size(), 3u);
  const TNodalForceRec& second = state->scheme.SchemeNodalForces[1];
  // The new values replace the old ones whole: the earlier PZ of -10 is gone, not merged with PX 3
  // and MY 4.
  EXPECT_EQ(valuesOf(second), (ForceValues{3, 0, 0, 0, 4, 0}));

  // "Edycja siły.." to six zeros removes the entry at the save.
  StartEditNodalForce(c);
  EXPECT_TRUE(state->flags.EditNodalForcePending);
  // Only nodes loaded in the open scheme can be picked for editing; node 4 carries a force in
  // scheme 2 alone.
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{1, 1, 1, 0}));
  // An answer left at its defaults holds six zeros.
  window.forceAnswers.push_back(ForceDialogAnswer{});
  picked = {3};
  EditPickedNodalForce(c);
  EXPECT_EQ(window.forceRequests.back().mode, ForceDialogMode::Edit);
  EXPECT_EQ(window.forceRequests.back().values[2], -10);
  // The entry is only marked by node 0, so the other entries keep their places until the save
  // leaves it out.
  EXPECT_EQ(state->scheme.SchemeNodalForces[2].node, 0);

  auto sc = schemes();
  ASSERT_TRUE(EndLoadEditing(sc));
  // Nodes 1 and 2 of scheme 1 remain, and saving that scheme has kept scheme 2's force at node 4.
  EXPECT_EQ(skuKeys(), (std::vector<int>{11, 12, 24}));
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[0].loadKinds[1], 1);
}

TEST_F(NodalForceCommands, SixZerosOrAMissingDivisionStartNoPick) {
  load();
  open(1);
  auto c = context();
  // A force of six zeros would load nothing, so the command stops without arming the pick.
  window.forceAnswers.push_back(ForceDialogAnswer{});
  StartNodalForces(c);
  EXPECT_FALSE(state->flags.NodalForcesPending);
  EXPECT_FALSE(state->pick.PickActive);

  // The distance of 2.0 calls for a bar division, and load() has supplied no such service, so the
  // user gets a message instead of a pick.
  window.forceAnswers.push_back(ForceDialogAnswer{{0, 0, -1, 0, 0, 0}, 2.0, 0});
  StartNodalForces(c);
  EXPECT_FALSE(state->pick.PickActive);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "UWAGA");
  EXPECT_EQ(ui.messages().back().text, "Podział belki niedostępny");
  EXPECT_TRUE(state->scheme.SchemeNodalForces.empty());
}

TEST_F(NodalForceCommands, ForceAtADistanceGoesOnTheNewNode) {
  load(5);
  open(1);
  // This is the user's own setting, chosen to differ from the dialog's 2.0 so that the check after
  // the pick can tell whether it was put back.
  state->data.divisionSettings.NodeDistance = 0.25;
  std::optional<std::pair<double, int>> asked;
  // The bar division as the geometry commands make it: one node at the
  // distance along the first bar.
  state->geometryServices.DivideBars = [](bool) {};
  // The stub records the settings in force at the moment of the split, then adds a node at that
  // distance, which becomes number 5.
  state->geometryServices.SplitBarAtDistance = [this, &asked] {
    const DivisionSettings& d = state->data.divisionSettings;
    asked = {d.NodeDistance, d.MeasureAxis};
    TNodeRec n;
    n.x = d.NodeDistance;
    (void)state->store.appendNode(n);
  };
  auto c = context();
  window.forceAnswers.push_back(ForceDialogAnswer{{0, 0, -10, 0, 0, 0}, 2.0, 0});
  StartNodalForces(c);
  // Bars are picked here instead of nodes, because the node that takes the force does not exist
  // until the split.
  EXPECT_TRUE(state->pick.PickElements);
  EXPECT_EQ(state->display.tool, SelectionTool::Segment);
  pick({});
  ASSERT_TRUE(asked);
  EXPECT_EQ(*asked, (std::pair<double, int>{2.0, 0}));
  // The distance is lent to the division settings for the split only; afterwards the 0.25 is back.
  EXPECT_DOUBLE_EQ(state->data.divisionSettings.NodeDistance, 0.25);
  ASSERT_EQ(state->store.header.nodeCount, 5);
  EXPECT_DOUBLE_EQ(state->store.node(5).x, 2);
  ASSERT_EQ(state->scheme.SchemeNodalForces.size(), 1u);
  EXPECT_EQ(state->scheme.SchemeNodalForces[0].node, 5);

  // No bar at that distance: no node, nothing assigned.
  state->geometryServices.SplitBarAtDistance = [] {};
  // The force goes on a node added by the split, so with the node count unchanged the one earlier
  // entry must stay alone.
  pick({});
  EXPECT_EQ(state->scheme.SchemeNodalForces.size(), 1u);
}

TEST_F(NodalForceCommands, ListOfEverySchemeSetsTheTemplate) {
  load();
  open(2);
  auto c = context();
  EXPECT_TRUE(ShowNodalForcesMenu(c));
  EXPECT_EQ(window.pickListCaption, "Siły[kN]");
  EXPECT_EQ(window.pickList, std::vector<std::string>{"1.X7,"});
  window.pickRow = 0;
  PickNodalForceFromList(c);
  EXPECT_TRUE(state->flags.NodalForcesPending);
  // Choosing a row fills the template and arms the pick just as the dialog would, without opening
  // it.
  EXPECT_EQ(valuesOf(state->data.ForceTemplate), (ForceValues{7, 0, 0, 0, 0, 0}));
  EXPECT_EQ(state->pick.CurrentPrompt, "Obc.skupione (PX=7) - Wybierz węzły");
  pick({1});
  EXPECT_EQ(state->scheme.SchemeNodalForces.size(), 2u);

  // A scheme without forces goes straight to the dialog.
  auto sc = schemes();
  ASSERT_TRUE(EndLoadEditing(sc));
  open(1);
  // Scheme 2 still has forces in the job, so what decides between list and dialog is whether the
  // open scheme has any.
  EXPECT_FALSE(ShowNodalForcesMenu(c));
  EXPECT_EQ(window.forceRequests.size(), 1u);
}

TEST_F(NodalForceCommands, DeleteAllKeepsOtherSchemesAndSurvivesAFailedWrite) {
  load();
  open(1);
  auto c = context();
  window.forceAnswers.push_back(ForceDialogAnswer{{0, 0, -10, 0, 0, 0}});
  StartNodalForces(c);
  pick({1, 2});
  auto sc = schemes();
  ASSERT_TRUE(EndLoadEditing(sc));
  ASSERT_EQ(skuKeys(), (std::vector<int>{11, 12, 24}));

  open(1);
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // Failing only the writes to .SKU exercises the deletion itself; the scope ends before the
    // later attempts, which must be able to write.
    fs.failWhen(test::writesOf("SKU"));
    ui.addAnswer(true);
    DeleteNodalForces(c, DeleteForces::All);
    EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  }
  EXPECT_EQ(skuKeys(), (std::vector<int>{11, 12, 24}));

  // Declining leaves the forces in place, and the next call asks again.
  ui.addAnswer(false);
  DeleteNodalForces(c, DeleteForces::All);
  ui.addAnswer(true);
  DeleteNodalForces(c, DeleteForces::All);
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie siły skupione?");
  EXPECT_EQ(ui.messages().back().secondLine, "(W tym schemacie)");
  // The file is already changed here, before EndLoadEditing. Only scheme 1's entries went, so key
  // 24 is left.
  EXPECT_EQ(skuKeys(), (std::vector<int>{24}));
  EXPECT_FALSE(state->scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::NodalForces));
  ASSERT_TRUE(EndLoadEditing(sc));
  // The flag in .WAR has to follow the forces, or the scheme would still claim a load kind it no
  // longer has.
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[0].loadKinds[1], 0);
}

TEST_F(NodalForceCommands, DeletePickedAndReadOut) {
  load();
  open(2);
  auto c = context();
  DeleteNodalForces(c, DeleteForces::Picked);
  EXPECT_TRUE(state->flags.DeleteNodalForcesPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Usuwanie sił skupionych - Wybierz węzły");
  // Node 1 has no force in scheme 2 and is passed over. The scheme's one entry, at node 4, is
  // marked deleted, and SchemeChanged records that there is something to save.
  picked = {1, 4};
  DeletePickedNodalForces(c);
  EXPECT_EQ(state->scheme.SchemeNodalForces[0].node, 0);
  EXPECT_TRUE(state->scheme.SchemeChanged);

  StartReadNodalForces(c);
  EXPECT_TRUE(state->flags.NodalForceReadoutPending);
  EXPECT_TRUE(state->pending.ReadoutMode);
  EXPECT_EQ(state->pick.CurrentPrompt, "Czytanie sił skupionych - Wybierz węzły");
}

}  // namespace
}  // namespace tarvo
