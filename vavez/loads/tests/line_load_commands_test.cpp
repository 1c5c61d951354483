// The line-load commands without windows: a type entered and put on picked
// bars, the chain factors, the popup's refresh, deleting, replacing and
// removing types, the pressure and the solver computing what was written.

#include "vavez/loads/line_load_commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "jobfiles/bound_files.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/tests/recording_line_load_window.h"
#include "tests/support/editor_solved_job.h"

namespace tarvo {
namespace {

using test::records;

// Each test writes a small job to a temporary folder, loads it into an EditorState and runs the
// line-load commands with scripted answers in place of the dialogs. The usual order is load, open
// a scheme, enter a type, pick bars and end the editing; a new type is in .TYL as soon as it is
// entered, but the placed loads reach .LIB only at the end. Results are checked in the editor's
// state, in the recording window and in records read back from the job's files.
TLineLoadTypeRec weightZ(float start, float end, std::string name = {}) {
  TLineLoadTypeRec t;
  t.kind = 1;
  t.startForce[2] = start;
  t.endForce[2] = end;
  t.name = std::move(name);
  return t;
}

class LineLoadCommands : public ::testing::Test {
 protected:
  // A plane frame in XZ: a beam of bars 2, 1 and 1 m (nodes 1-4 along X)
  // pinned at node 1 and on a roller at node 4, and schemes S1, S2, S3;
  // scheme 1 puts type 1 on bar 3, scheme 3 type 1 on bar 1.
  void load(ModelKind kind = ModelKind::PlaneFrame, bool withLoads = true) {
    JobBuilder b(folder.path(), "JOB", kind);
    b.header().planeInXZ = 1;
    b.material();
    b.section("IPE", 50, 3000);
    for (double x : {0.0, 2.0, 3.0, 4.0}) b.node(x, 0, 0);
    for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
    // The fifth flag is 0 at both ends, so the beam can turn in the XZ plane there, and the first
    // is 0 at node 4, so it can slide along X. The solver test's qL²/8 holds only for ends that
    // turn freely.
    b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
    b.rigidSupport(4, {0, 1, 1, 1, 0, 1});
    b.scheme("S1");
    b.scheme("S2");
    b.scheme("S3");
    if (withLoads) {
      b.lineLoadType("q", 0, 0, -1);
      b.barLineLoad(1, 3, 1);
      b.barLineLoad(3, 1, 1);
    }
    ASSERT_TRUE(b.write());
    state = std::make_unique<EditorState>(JobFiles(folder.path(), "JOB"));
    raw = state.get();
    state->store.header = test::headerOf(state->store.job);
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    // The hook copies picked at the moment a command asks for the selection, so a test must set
    // picked before it runs the command.
    state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = picked; };
  }
  // One recording window fills three places of the context, so whatever a command sends through
  // them ends up in one record. The context is built on demand because it needs the state made by
  // load().
  LineLoadContext context() { return {*state, window, window, window, ui}; }
  SchemeContext schemes() { return {*state, window, ui}; }
  void open(int scheme) {
    auto c = schemes();
    SelectScheme(c, scheme, false);
  }
  // Placed loads stay in the open scheme's list until this call writes them, along with the
  // scheme's load marks in .WAR. A test calls it before it looks for them in the files.
  void end() {
    auto c = schemes();
    ASSERT_TRUE(EndLoadEditing(c));
  }
  // segmentStart is the node from which a varying load is measured along the picked bars. A
  // constant type has the same value everywhere, so its tests leave it at 0.
  void pick(std::vector<std::int32_t> bars, std::int32_t segmentStart = 0) {
    picked = std::move(bars);
    state->pickData.SegmentStartNode = segmentStart;
    auto c = context();
    AssignLineLoads(c);
  }
  // The answer is queued first because StartLineLoads asks for it during the call. The kind
  // argument decides the family, not the answer's own kind: weightZ carries 1, yet entered as Snow
  // it is named "Śnieg".
  void enter(LineLoadKind kind, const TLineLoadTypeRec& answer) {
    window.typeAnswers.push_back(answer);
    auto c = context();
    StartLineLoads(c, kind);
  }
  const JobFiles& job() const { return state->store.job; }
  // scheme, bar, type per record of .LIB.
  std::vector<int> libKeys() {
    std::vector<int> keys;
    // Scheme 1, bar 3, type 2 gives 132. The digits stay apart only while bar and type are below
    // 10, which the three-bar job keeps to.
    for (const auto& r : records<TLineLoadRec>(job(), "LIB")) keys.push_back(r.scheme * 100 + r.bar * 10 + r.type);
    return keys;
  }
  bool hidden(const std::string& item) const {
    return std::find(window.hiddenItems.begin(), window.hiddenItems.end(), item + "-") != window.hiddenItems.end();
  }

  test::TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  // The window takes the address of raw, not its value, because raw is still null when the fixture
  // is constructed and is set only by load().
  test::RecordingLineLoadWindow window{&raw};
  std::vector<std::int32_t> picked;
};

TEST_F(LineLoadCommands, ConstantWeightOnTwoPickedBarsIsSaved) {
  load(ModelKind::PlaneFrame, false);
  open(1);
  enter(LineLoadKind::Weight, weightZ(-5, -5));
  ASSERT_EQ(window.typeRequests.size(), 1u);
  EXPECT_EQ(window.typeRequests[0].caption, "Typu ciężar");
  EXPECT_TRUE(state->flags.LineLoadsPending);
  // Equal start and end forces need no direction along the bars, so an ordinary window selection
  // will do; a varying type switches to the segment tool instead.
  EXPECT_EQ(state->display.tool, SelectionTool::Window);
  EXPECT_EQ(state->pick.CurrentPrompt, "Ciężar pZ=-5kN/m - Wybierz belki");
  EXPECT_EQ(window.restartCaption, "Nowa siła..");
  // The job was loaded without types, so the entered one becomes number 1.
  EXPECT_EQ(state->data.CurrentLineLoadTypeNo, 1);
  pick({1, 2});
  end();
  const auto types = records<TLineLoadTypeRec>(job(), "TYL");
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0].name, "Ciężar pZ=-5kN/m");
  const auto lines = records<TLineLoadRec>(job(), "LIB");
  ASSERT_EQ(lines.size(), 2u);
  for (const TLineLoadRec& r : lines) {
    EXPECT_EQ(r.type, 1);
    // Both end factors are 1 for a constant type: the full load acts at either end, whichever way
    // the bar runs.
    EXPECT_EQ(r.a, 1);
    EXPECT_EQ(r.b, 1);
  }
  // Ending the editing also marks scheme 1, the first record of .WAR, as having bar line loads.
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[0].loadKinds[2], 1);
}

TEST_F(LineLoadCommands, VaryingTypeGoesAlongAChainAndAllZerosStoreNothing) {
  load();
  open(2);
  enter(LineLoadKind::Weight, weightZ(-2, -6));
  EXPECT_EQ(state->display.tool, SelectionTool::Segment);
  // A varying load needs an ordered chain with a starting node, which the window, polygon and
  // plane selections do not give, so their items are hidden.
  EXPECT_TRUE(hidden("OknoWybor") && hidden("WielokatWybor") && hidden("PlaszczWybor"));
  pick({1, 2, 3}, 1);
  const auto& list = state->scheme.SchemeBeamLineLoads;
  ASSERT_EQ(list.size(), 3u);
  // The chain is 2 + 1 + 1 = 4 m long and bar 2 lies between 2 m and 3 m from node 1, so its ends
  // get 2/4 = 0.5 and 3/4 = 0.75.
  EXPECT_EQ((std::array<float, 2>{list[1].a, list[1].b}), (std::array<float, 2>{0.5f, 0.75f}));
  EXPECT_EQ(list[0].type, 2);
  // The same type on bar 2 again, picked from its second node.
  picked = {2};
  pick({2}, 3);
  // Now the chain is bar 2 alone, measured from node 3: factor 0 is at that end and 1 at node 2,
  // the bar's first. The entry at index 1 is overwritten, not doubled.
  EXPECT_EQ((std::array<float, 2>{list[1].a, list[1].b}), (std::array<float, 2>{1, 0}));

  auto c = context();
  FinishLineLoadStep(c);
  EXPECT_FALSE(state->flags.LineLoadsPending);
  // An answer with only zeros ends the step quietly: no picking starts, no message appears and
  // .TYL keeps the loaded "q" and the varying type.
  enter(LineLoadKind::Weight, TLineLoadTypeRec{});
  EXPECT_FALSE(state->flags.LineLoadsPending);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(records<TLineLoadTypeRec>(job(), "TYL").size(), 2u);
}

TEST_F(LineLoadCommands, EachDialogOpensWithItsFamilysLastValues) {
  load();
  open(1);
  TLineLoadTypeRec ice;
  ice.kind = 3;
  ice.startForce = {0, 0, -1};
  // Ice uses the fields in its own way: the start force tells the direction, while the first two
  // end values are the thickness t and the weight g seen in the name.
  ice.endForce = {0.01f, 9, 0};
  enter(LineLoadKind::Ice, ice);
  EXPECT_EQ(state->data.CurrentLineLoadType.name, "Lód Z t=0,01m/g=9kN/m^3");
  auto c = context();
  FinishLineLoadStep(c);
  enter(LineLoadKind::Ice, ice);
  // The request holds what the dialog was offered, before the answer was applied, so -1 comes from
  // the previous ice entry.
  EXPECT_EQ(window.typeRequests.back().type.startForce[2], -1);
  EXPECT_EQ(window.typeRequests.back().caption, "Oblodzenie");
  FinishLineLoadStep(c);
  enter(LineLoadKind::Weight, weightZ(-3, -3));
  // Ice values mean something else in a weight dialog, so crossing between ice and the other kinds
  // clears them. Weight and snow share their meaning, and the -3 below carries over.
  EXPECT_TRUE(lineLoadValuesZero(window.typeRequests.back().type));
  FinishLineLoadStep(c);
  enter(LineLoadKind::Snow, weightZ(-1, -1));
  EXPECT_EQ(window.typeRequests.back().type.startForce[2], -3);
  EXPECT_EQ(window.typeRequests.back().caption, "Typu śnieg");
  FinishLineLoadStep(c);
  enter(LineLoadKind::Ice, ice);
  EXPECT_TRUE(lineLoadValuesZero(window.typeRequests.back().type));
}

// A snow type along Z, then wind on the plane frame (whose dialog offers
// x` and y`): the wind dialog opens empty, not under the snow's name, and
// the weight after it shows the snow's name over the snow's values.
TEST_F(LineLoadCommands, TheDialogsNameAndValuesAgree) {
  load();
  open(2);
  enter(LineLoadKind::Snow, weightZ(-10, -10));
  EXPECT_EQ(state->data.CurrentLineLoadType.name, "Śnieg pZ=-10kN/m");
  auto c = context();
  FinishLineLoadStep(c);
  TLineLoadTypeRec wind;
  wind.startForce[1] = wind.endForce[1] = 0.5f;
  enter(LineLoadKind::Wind, wind);
  // The reference points into typeRequests, so it is read before the next enter() adds a request,
  // which may move the elements.
  const TLineLoadTypeRec& offered = window.typeRequests.back().type;
  EXPECT_EQ(offered.name, "");
  EXPECT_TRUE(lineLoadValuesZero(offered));
  // The stored wind type is named after its own values.
  EXPECT_EQ(state->data.CurrentLineLoadType.name.rfind("Wiatr", 0), 0u) << state->data.CurrentLineLoadType.name;
  FinishLineLoadStep(c);
  enter(LineLoadKind::Snow, weightZ(-10, -10));
  FinishLineLoadStep(c);
  // The -1 answered here plays no part in the checks, which look at what was offered before it.
  enter(LineLoadKind::Weight, weightZ(-1, -1));
  EXPECT_EQ(window.typeRequests.back().type.name, "Śnieg pZ=-10kN/m");
  EXPECT_EQ(window.typeRequests.back().type.startForce[2], -10);
}

TEST_F(LineLoadCommands, PopupShowsWhatTheSchemeAndTheTypesOffer) {
  load();
  open(2);
  auto c = context();
  ShowLineLoadsMenu(c);
  EXPECT_TRUE(window.shown("TypuCiezar"));
  EXPECT_TRUE(window.shown("TypuLod"));
  EXPECT_FALSE(window.shown("NoweLin"));
  EXPECT_TRUE(window.shown("ZadajL"));
  // Scheme 2 has no line loads of its own, so there is nothing to delete in it. The type "q" is
  // used by schemes 1 and 3, so it does not count as unused either.
  EXPECT_FALSE(window.shown("UsunAllLin"));
  EXPECT_FALSE(window.shown("UsunZbedneLin"));
  ASSERT_TRUE(window.menu.typeCaptions);
  EXPECT_EQ(*window.menu.typeCaptions, std::vector<std::string>{"1.q"});
  EXPECT_EQ(window.pickListCaption, "Liniowe");
  // A type placed from the in-place list.
  window.pickRow = 0;
  PickLineLoadTypeFromList(c);
  EXPECT_TRUE(state->flags.LineLoadsPending);
  pick({2});
  // The second showing finds the load on bar 2 although end() has not run, so the menu follows the
  // open scheme's state and not just the files.
  ShowLineLoadsMenu(c);
  EXPECT_TRUE(window.shown("UsunAllLin"));
  EXPECT_TRUE(window.shown("WartosciL"));
}

TEST_F(LineLoadCommands, DeleteAllInOneSchemeKeepsTheOthersInOrder) {
  load();
  open(2);
  enter(LineLoadKind::Weight, weightZ(-5, -5));
  pick({2});
  end();
  // Scheme 2's record goes between those of schemes 1 and 3: .LIB stays ordered by scheme.
  ASSERT_EQ(libKeys(), (std::vector<int>{131, 222, 311}));
  open(2);
  auto c = context();
  ui.addAnswer(false);
  DeleteLineLoads(c, DeleteLineLoadsMode::All);
  EXPECT_EQ(libKeys(), (std::vector<int>{131, 222, 311}));
  ui.addAnswer(true);
  // Unlike placing, deleting all loads changes .LIB at once, and the keys are checked before
  // end(). The refused question above left the file as it was.
  DeleteLineLoads(c, DeleteLineLoadsMode::All);
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie siły liniowe?");
  EXPECT_EQ(ui.messages().back().secondLine, "(W tym schemacie)");
  EXPECT_EQ(libKeys(), (std::vector<int>{131, 311}));
  end();
  EXPECT_EQ(records<TLoadSchemeRec>(job(), "WAR")[1].loadKinds[2], 0);
}

TEST_F(LineLoadCommands, DeletePickedTakesOnlyLoadedBars) {
  load();
  open(1);
  auto c = context();
  DeleteLineLoads(c, DeleteLineLoadsMode::Picked);
  EXPECT_TRUE(state->flags.DeleteLineLoadsPending);
  // One entry per bar, bar 1 first: only bar 3 carries a load in scheme 1, so only it can be
  // picked.
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{0, 0, 1}));
  // Bar 1 has no load, so the command leaves the list alone.
  picked = {1};
  DeletePickedLineLoads(c);
  ASSERT_EQ(state->scheme.SchemeBeamLineLoads.size(), 1u);
  EXPECT_EQ(state->scheme.SchemeBeamLineLoads[0].bar, 3);
  picked = {3};
  DeletePickedLineLoads(c);
  // A deleted entry keeps its place with bar set to 0. It is dropped when the list is written, so
  // .LIB then holds scheme 3's record only.
  EXPECT_EQ(state->scheme.SchemeBeamLineLoads[0].bar, 0);
  end();
  EXPECT_EQ(libKeys(), (std::vector<int>{311}));
}

TEST_F(LineLoadCommands, ReplacementByANewTypeInTheOpenSchemeOnly) {
  load();
  open(1);
  auto c = context();
  // Rows count from 0. Row 0 is "1.q"; row 1 lies past the only existing type and means a new one,
  // which is why the type dialog opens.
  window.replaceChoice = LineLoadReplaceChoice{0, 1, false, false};
  window.typeAnswers.push_back(weightZ(-7, -7));
  ReplaceLineLoads(c);
  EXPECT_EQ(window.replaceLines, std::vector<std::string>{"1.q"});
  ASSERT_EQ(window.typeRequests.size(), 1u);
  EXPECT_EQ(window.typeRequests[0].mode, LineTypeDialogMode::Replace);
  EXPECT_TRUE(window.typeRequests[0].type.name.empty());
  const auto types = records<TLineLoadTypeRec>(job(), "TYL");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1].name, "Ciężar pZ=-7kN/m");
  EXPECT_TRUE(state->scheme.SchemeChanged);
  end();
  // Scheme 1 now refers to type 2, while scheme 3 keeps type 1 because only the open scheme was to
  // change.
  EXPECT_EQ(libKeys(), (std::vector<int>{132, 311}));

  // The same row on both sides changes nothing but still removes unused types.
  open(1);
  window.replaceChoice = LineLoadReplaceChoice{0, 0, true, false};
  // Cleared first, so that the check below shows this call set it.
  state->scheme.SchemeChanged = false;
  ReplaceLineLoads(c);
  EXPECT_TRUE(state->scheme.SchemeChanged);
  // Nothing is removed: scheme 1 uses type 2 and scheme 3 uses type 1.
  EXPECT_EQ(records<TLineLoadTypeRec>(job(), "TYL").size(), 2u);
  // Type 1 in every scheme to type 2: type 1 goes, type 2 becomes 1.
  window.replaceChoice = LineLoadReplaceChoice{0, 1, true, true};
  ReplaceLineLoads(c);
  EXPECT_EQ(records<TLineLoadTypeRec>(job(), "TYL").size(), 1u);
  // The keys look like those of the loaded job, but number 1 is now the -7 kN/m type, moved down
  // after "q" was removed.
  EXPECT_EQ(libKeys(), (std::vector<int>{131, 311}));
}

TEST_F(LineLoadCommands, UnusedTypesGoOnlyWhenConfirmed) {
  load();
  // The spare type is appended straight to .TYL as number 2 with no load referring to it, which
  // makes it the one unused type.
  ASSERT_TRUE(job().typed(files::kTYL).append(weightZ(-9, -9, "spare")));
  open(1);
  auto c = context();
  ShowLineLoadsMenu(c);
  EXPECT_TRUE(window.shown("UsunZbedneLin"));
  ui.addAnswer(false);
  DeleteLineLoads(c, DeleteLineLoadsMode::UnusedTypes);
  EXPECT_EQ(records<TLineLoadTypeRec>(job(), "TYL").size(), 2u);
  ui.addAnswer(true);
  DeleteLineLoads(c, DeleteLineLoadsMode::UnusedTypes);
  EXPECT_EQ(ui.messages().back().text, "Usunąć zbędne typy sił liniowych?");
  EXPECT_EQ(ui.messages().back().secondLine, "(W całym zadaniu)");
  EXPECT_EQ(records<TLineLoadTypeRec>(job(), "TYL").size(), 1u);
  // The removed type was the last, so the references to type 1 need no new number.
  EXPECT_EQ(libKeys(), (std::vector<int>{131, 311}));
}

TEST_F(LineLoadCommands, ShownTypeIsRenamedInPlace) {
  load();
  open(1);
  auto c = context();
  // The answer differs in values as well as in name. In view mode only the name is taken over: the
  // stored end force stays -1.
  TLineLoadTypeRec renamed = weightZ(5, 5, "Nowa nazwa");
  window.typeAnswers.push_back(renamed);
  ShowLineLoadTypeFromMenu(c, 1);
  ASSERT_EQ(window.typeRequests.size(), 1u);
  EXPECT_EQ(window.typeRequests[0].mode, LineTypeDialogMode::View);
  EXPECT_EQ(window.typeRequests[0].caption, "Obc.liniowe nr: 1 /Typu ciężar");
  EXPECT_FALSE(state->data.LineLoadTypeViewMode);
  const auto types = records<TLineLoadTypeRec>(job(), "TYL");
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0].name, "Nowa nazwa");
  EXPECT_EQ(types[0].endForce[2], -1);
}

TEST_F(LineLoadCommands, ReadOutPicksTheLoadedBars) {
  load();
  open(1);
  auto c = context();
  StartReadLineLoads(c, LineLoadReading::List);
  EXPECT_TRUE(state->flags.LineLoadListPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Lista obciążenia liniowego - wybierz elementy");
  EXPECT_EQ(state->store.BarPickable(), (std::vector<std::uint8_t>{0, 0, 1}));
}

// The editor's weight on a simply supported beam of 4 m, computed by the
// solver: reactions qL/2 and the moment qL²/8 at the middle node.
TEST_F(LineLoadCommands, SolverComputesTheBeamUnderTheWrittenLoad) {
  load(ModelKind::PlaneFrame, false);
  // Nodes 1..4 at 0, 2, 3, 4 m: node 2 is the middle of the 4 m beam.
  open(1);
  enter(LineLoadKind::Weight, weightZ(-5, -5));
  pick({1, 2, 3});
  end();
  // The solver works from the job's files, so end() must have written the loads before this.
  ASSERT_EQ(test::prepareAndSolve(job()).end, RunEnd::Computed);
  const auto reactions = records<TReactionRec>(job(), "SWR");
  // Two supports in each of the three schemes; scheme 1 first.
  ASSERT_EQ(reactions.size(), 6u);
  // With q = 5 kN/m and L = 4 m each support carries 5 * 4 / 2 = 10. Only the first two records
  // are checked, since the other schemes are empty.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(reactions[i].reactions[2], 5.0 * 4 / 2, 1e-6);
  const auto forces = records<TBarForcesRec>(job(), "SWB");
  ASSERT_GE(forces.size(), 1u);
  // The bending moment about the local z' at the second end of bar 1.
  EXPECT_NEAR(std::fabs(forces[0].endForces[11]), 5.0 * 16 / 8, 1e-6);
  EXPECT_NEAR(forces[0].endForces[1], 5.0 * 4 / 2, 1e-6);
}

TEST_F(LineLoadCommands, PressureWithoutBarsInTheRegionIsReported) {
  load(ModelKind::SpaceFrame, false);
  open(1);
  auto c = context();
  PressureSettings p;
  p.onLineIJ = p.atOneMetre = -1;
  p.limitIJ = p.limitJK = true;
  p.weight[0] = true;
  p.perpendicular = true;
  window.pressureAnswer = p;
  StartPressureLoad(c);
  EXPECT_TRUE(state->flags.PressurePending);
  EXPECT_EQ(state->display.tool, SelectionTool::Arc);
  EXPECT_EQ(state->pick.CurrentPrompt, "Ciśnienie (-1kPa) - wybierz trzy węzły");
  EXPECT_EQ(state->data.CurrentLineLoadType.name, "Parcie -1kPa(");
  // Three nodes on the beam's line span no plane: nothing happens.
  state->view.PickPoints = {{1, {}, {}}, {2, {}, {}}, {3, {}, {}}};
  AssignPressureLoad(c);
  // The command stays pending after nodes in one line, so three others can be picked without
  // opening the dialog again.
  EXPECT_TRUE(state->flags.PressurePending);
  EXPECT_TRUE(ui.messages().empty());
  // A plane through a node off the line holds no bar perpendicular to I-J.
  TNodeRec off;
  // The new node gets number 5 and lies 1 m off the beam in Y. With nodes 1 and 4 it spans a plane
  // that contains the beam, but all its bars run parallel to I-J.
  off.x = 0, off.y = 1;
  (void)state->store.appendNode(off);
  state->view.PickPoints = {{1, {}, {}}, {4, {}, {}}, {5, {}, {}}};
  AssignPressureLoad(c);
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "UWAGA");
  EXPECT_EQ(ui.messages().back().text, "W wybranym obszarze");
  EXPECT_EQ(ui.messages().back().secondLine, "nie ma elementów");
  EXPECT_FALSE(state->flags.PressurePending);
  // The dialog was offered 0 because no pressure had been entered before; the -1 is its answer.
  EXPECT_EQ(window.pressureShown->onLineIJ, 0);
  // The settings stay for the next dialog.
  EXPECT_EQ(state->data.pressureSettings.onLineIJ, -1);
}

}  // namespace
}  // namespace tarvo
