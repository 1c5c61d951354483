#include "vavez/state/pick_dispatcher.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>

#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

struct RecordingWindow : PickWindow {
  std::vector<std::string> calls;
  void note(std::string what) { calls.push_back(std::move(what)); }
  void setDefaultCursor() override { note("cursor"); }
  void openFragmentPopup() override { note("popup"); }
  void zoomToRectangle() override { note("zoom"); }
  void redraw() override { note("redraw"); }
  void markDataButtons() override {}
  void enableMainButtons(bool) override {}
  void showPrompterTopic(std::string_view) override {}
  void resetPickMenu() override {}
  void projectAndCentre(bool) override { note("project"); }
  void showPickListPanel() override {}
  void resetViewControls() override {}
  void hideSectionPanel() override { sectionPanelHidden = true; }
  bool loadsPanelShown() const override { return false; }
  void enableSchemeUpDown() override {}
  void hideFinishButton() override { note("hideFinish"); }
  void startPickControls(SelectionTool) override {}
  void uncheckShowSection() override { showSectionUnchecked = true; }
  bool sectionPanelHidden = false;
  bool showSectionUnchecked = false;
};

class Dispatcher : public ::testing::Test {
 protected:
  Dispatcher() : s(JobFiles(temp.path(), "Rama")) {
    s.store.header.modelKind = 4;
    TBarRec a, b;
    a.firstNode = 1, a.secondNode = 2;
    b.firstNode = 2, b.secondNode = 3;
    s.store.replaceGeometry({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {a, b});
    s.pick.PickActive = true;
  }
  // Records the slot's name when it runs.
  std::function<void()> record(std::string name) {
    return [this, name] { ran.push_back(name); };
  }
  void finish() { PickFinished(s, window, ui); }

  test::TempFolder temp;
  EditorState s;
  RecordingWindow window;
  ScriptedUserInterface ui;
  std::vector<std::string> ran;
};

TEST_F(Dispatcher, TablesKeepTheirOrderAndEveryRowNamesItsEnding) {
  const DispatchTables& t = dispatchTables();
  ASSERT_EQ(t.readouts.size(), 21u);
  ASSERT_EQ(t.actions.size(), 89u);
  ASSERT_EQ(t.lists.size(), 15u);
  // Compared as letter and number: g++ 12 warns falsely on "A" + to_string here.
  auto idIs = [](const char* id, char letter, std::size_t number) {
    return id[0] == letter && std::string_view(id + 1) == std::to_string(number);
  };
  for (std::size_t i = 0; i < t.actions.size(); ++i) EXPECT_TRUE(idIs(t.actions[i].id, 'A', i)) << t.actions[i].id;
  for (std::size_t i = 0; i < t.readouts.size(); ++i)
    EXPECT_TRUE(idIs(t.readouts[i].id, 'R', i + 1)) << t.readouts[i].id;
  EXPECT_EQ(t.actions[13].ending, Ending::Dispatcher);
  EXPECT_EQ(t.actions[40].ending, Ending::Self);
  EXPECT_EQ(t.actions[44].ending, Ending::User);
  // With no flag on, no row of any table claims the step.
  for (const auto* rows : {&t.readouts, &t.actions, &t.lists})
    for (const DispatchRow& row : *rows) EXPECT_FALSE(row.isOn(s)) << row.id;
}

struct Case {
  const char* name;
  std::function<void(EditorState&)> set;
  std::vector<std::string> expectedSlots;
  std::vector<std::string> expectedWindow;
  bool keepsPicks = false;
  bool pickActiveAfter = true;
};

TEST_F(Dispatcher, PickStepsAsATable) {
  const Case cases[] = {
      {"inactive", [](EditorState& e) { e.pick.PickActive = false; e.flags.MaterialPending = true; }, {}, {}, true,
       false},
      {"first action wins",
       [](EditorState& e) { e.flags.MaterialPending = true; e.flags.MoveNodesPending = true; },
       {"ApplyMaterialToPicked"}, {"cursor"}},
      {"read-outs in order, then lists",
       [](EditorState& e) {
         e.pending.ReadoutMode = true;
         e.flags.MassReadoutPending = true;
         e.flags.HingeReadoutPending = true;
         e.flags.MassListPending = true;
         e.flags.MaterialPending = true;  // actions do not run during a read-out
       },
       {"PickInWindow", "DrawHingeReadout", "DrawMassReadout", "ShowMassList"}, {"cursor"}},
      {"fragment pick keeps its items", [](EditorState& e) { e.flags.FragmentPickPending = true; }, {},
       {"cursor", "popup"}, true},
      {"list ends after one step",
       [](EditorState& e) { e.pending.ListMode = true; e.flags.BarListPending = true; }, {"ShowBarList"},
       {"cursor", "cursor", "redraw", "hideFinish"}, false, false},
      {"symmetry ends in step 8", [](EditorState& e) { e.flags.SymmetryPending = true; },
       {"ApplySymmetryConstraints"}, {"cursor", "cursor", "redraw", "hideFinish"}, false, false},
      {"window zoom", [](EditorState& e) { e.pending.ZoomWindowMode = true; }, {}, {"cursor", "zoom"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorState e(JobFiles(temp.path(), "Rama"));
    e.pick.PickActive = true;
    ran.clear();
    window.calls.clear();
    e.propertyServices.ApplyMaterialToPicked = record("ApplyMaterialToPicked");
    e.geometryServices.MovePickedNodes = record("MovePickedNodes");
    e.loadServices.DrawMassReadout = record("DrawMassReadout");
    e.propertyServices.DrawHingeReadout = record("DrawHingeReadout");
    e.selectionServices.ShowMassList = record("ShowMassList");
    e.selectionServices.ShowBarList = record("ShowBarList");
    e.propertyServices.ApplySymmetryConstraints = record("ApplySymmetryConstraints");
    e.selectionServices.PickInWindow = [this](int, const ScreenRect&) { ran.push_back("PickInWindow"); return 0; };
    e.pick.PickedItems = {7};
    e.view.PickPoints = {PickPoint{3, {}, {}}};
    e.pickData.CursorPoint = {10, 20};
    c.set(e);
    PickFinished(e, window, ui);
    EXPECT_EQ(ran, c.expectedSlots);
    EXPECT_EQ(window.calls, c.expectedWindow);
    EXPECT_EQ(!e.pick.PickedItems.empty(), c.keepsPicks);
    EXPECT_EQ(!e.view.PickPoints.empty(), c.keepsPicks);
    EXPECT_EQ(e.pick.PickActive, c.pickActiveAfter);
    if (std::string(c.name) == "inactive") {
      EXPECT_EQ(e.pickData.CursorPoint, (ScreenPoint{10, 20}));
    }
  }
}

TEST_F(Dispatcher, NewBarsKeepTheirPickPoints) {
  s.pending.NewBarsPending = true;
  s.geometryServices.AddBarsBetweenPickedNodes = record("AddBars");
  s.view.PickPoints = {PickPoint{1, {}, {}}, PickPoint{2, {}, {}}};
  finish();
  EXPECT_EQ(ran, std::vector<std::string>{"AddBars"});
  EXPECT_EQ(s.view.PickPoints.size(), 2u);
  EXPECT_TRUE(s.pickData.IgnoreNextMouseUp);
}

TEST_F(Dispatcher, DuplicationStepsAndTheIgnoredMouseUp) {
  s.flags.DuplicatePending = true;
  s.geometryServices.FinishElementPick = record("FinishElementPick");
  s.geometryServices.SetNodePickPrompt = [this](int kind) { ran.push_back("Prompt" + std::to_string(kind)); };
  s.selectionServices.ShowBarList = record("ShowBarList");
  s.flags.BarListPending = true;  // skipped by an early return
  const std::pair<int, std::vector<std::string>> steps[] = {
      {1, {"FinishElementPick", "ShowBarList"}}, {2, {"Prompt0"}}, {3, {"Prompt1"}}, {4, {"Prompt3"}}};
  for (const auto& [chosen, expected] : steps) {
    SCOPED_TRACE(chosen);
    ran.clear();
    s.pickData.DuplicationStep = 0;
    s.pickData.IgnoreNextMouseUp = false;
    s.pick.PickedItems = {1};
    s.geometryServices.DuplicateElements = [this, chosen = chosen] { s.pickData.DuplicationStep = chosen; };
    finish();
    EXPECT_EQ(ran, expected);
    EXPECT_TRUE(s.pickData.IgnoreNextMouseUp);
    EXPECT_EQ(s.pick.PickedItems.empty(), chosen == 1);  // an early return keeps the picks
  }
  // Step 0 on a later entry: the tool's picks become the working nodes.
  ran.clear();
  s.pickData.DuplicateByTool = true;
  s.selectionServices.ApplySelectionTool = [this] { s.pick.PickedItems = {5, 6}; };
  finish();
  EXPECT_EQ(s.pick.WorkingNodes, (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(ran.front(), "FinishElementPick");
}

// A later step of the duplication: the tool's picks, if any, become the
// working nodes; the dispatch then goes on to the lists and its end.
TEST_F(Dispatcher, LaterDuplicationStepByToolOrAtOnce) {
  struct StepCase {
    const char* name;
    bool byTool;
    std::vector<std::int32_t> toolFinds;
    std::vector<std::string> expectedSlots;
    std::vector<std::int32_t> workingNodes;
  };
  const StepCase cases[] = {
      {"tool finds nodes", true, {5, 6}, {"ApplySelectionTool", "FinishElementPick", "ShowBarList"}, {5, 6}},
      {"tool finds nothing", true, {}, {"ApplySelectionTool", "ShowBarList"}, {9}},
      {"without the tool", false, {5, 6}, {"FinishElementPick", "ShowBarList"}, {9}},
  };
  s.flags.DuplicatePending = true;
  s.flags.BarListPending = true;
  s.geometryServices.DuplicateElements = record("DuplicateElements");
  s.geometryServices.FinishElementPick = record("FinishElementPick");
  s.selectionServices.ShowBarList = record("ShowBarList");
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    s.pickData.DuplicationStep = 2;
    s.pickData.DuplicateByTool = c.byTool;
    s.pickData.IgnoreNextMouseUp = false;
    s.pick.WorkingNodes = {9};
    s.pick.PickedItems.clear();
    s.selectionServices.ApplySelectionTool = [this, finds = c.toolFinds] {
      ran.push_back("ApplySelectionTool");
      s.pick.PickedItems = finds;
    };
    finish();
    EXPECT_EQ(ran, c.expectedSlots);
    EXPECT_EQ(s.pick.WorkingNodes, c.workingNodes);
    EXPECT_TRUE(s.pick.PickedItems.empty());
    EXPECT_TRUE(s.pickData.IgnoreNextMouseUp);
    EXPECT_EQ(s.pickData.DuplicationStep, 2);
  }
}

TEST_F(Dispatcher, EitherFlagOfAPairRunsItsRow) {
  s.flags.NodeTemperaturesPending = false;
  s.flags.TemperatureIncrementsPending = true;
  s.loadServices.AssignTemperatureField = record("AssignTemperatureField");
  finish();
  EXPECT_EQ(ran, std::vector<std::string>{"AssignTemperatureField"});
}

// "Zakończ".
class Finish : public Dispatcher {
 protected:
  void zakoncz() { ZakonczWybor(s, window, ui); }
};

TEST_F(Finish, ChangedGeometryIsWrittenAndSnapshotTaken) {
  s.pending.GeometryChanged = true;
  int snapshots = 0;
  s.generalServices.SaveUndoStep = [&] { ++snapshots; return Status::ok(); };
  zakoncz();
  EXPECT_FALSE(s.pending.GeometryChanged);
  EXPECT_EQ(snapshots, 1);
  auto nodes = s.store.job.readAll(files::kWEZ);
  ASSERT_TRUE(nodes.isOk());
  EXPECT_EQ(nodes->size(), 3u);
  EXPECT_TRUE(fileSystem().isFile(s.store.job.path("BEL")));
  EXPECT_TRUE(fileSystem().isFile(s.store.job.path("OGL")));
}

TEST_F(Finish, FailedWriteIsReportedAndRetried) {
  s.pending.GeometryChanged = true;
  {
    FaultInjectingFileSystem fs;
    fs.failNth(FileOperation::Rename, 1);
    ScopedFileSystem use(fs);
    zakoncz();
  }
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].text.find("Rama"), std::string::npos) << ui.messages()[0].text;
  EXPECT_TRUE(s.pending.GeometryChanged);
  zakoncz();
  EXPECT_FALSE(s.pending.GeometryChanged);
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(Finish, MovedNodesShowTheirBarsAndAskToCheckSections) {
  s.flags.MoveNodesPending = true;
  s.pickData.MovedNodesBars = {2};
  zakoncz();
  EXPECT_EQ(s.data.FragmentKind, 20);
  EXPECT_EQ(s.store.NodeVisible(), (std::vector<std::uint8_t>{0, 1, 1}));
  EXPECT_EQ(s.store.BarVisible(), (std::vector<std::uint8_t>{0, 1}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Proszę sprawdzić przekroje");
  EXPECT_TRUE(s.pickData.MovedNodesBars.empty());
}

TEST_F(Finish, SupportPickAssignsAndDropsSnapshots) {
  s.flags.SupportPending = true;
  s.view.PickPoints = {PickPoint{1, {}, {}}};
  s.propertyServices.FinishSupportPick = record("FinishSupportPick");
  s.generalServices.DeleteUndoFiles = [this](ModelStore&) { ran.push_back("DeleteUndoFiles"); return Status::ok(); };
  zakoncz();
  EXPECT_EQ(ran, (std::vector<std::string>{"FinishSupportPick", "DeleteUndoFiles"}));
  EXPECT_FALSE(s.flags.SupportPending);
}

TEST_F(Finish, SectionReadoutDropsTheShownSectionAndUnchecksItsItem) {
  for (const bool readout : {true, false}) {
    SCOPED_TRACE(readout ? "section read-out" : "another command");
    window = RecordingWindow();
    s.flags.SectionReadoutPending = readout;
    s.display.PokazPrz = true;
    s.data.ShownSection = 3;
    s.data.SectionContours = {SectionContour{}};
    s.data.OutlinePoints = {{1, 2}, {3, 4}};
    zakoncz();
    EXPECT_EQ(s.data.ShownSection, readout ? 0 : 3);
    EXPECT_EQ(s.data.SectionContours.empty(), readout);
    EXPECT_EQ(s.data.OutlinePoints.empty(), readout);
    EXPECT_EQ(s.display.PokazPrz, !readout);
    EXPECT_EQ(window.showSectionUnchecked, readout);
    // The preview panel goes whatever the command was.
    EXPECT_TRUE(window.sectionPanelHidden);
    EXPECT_FALSE(s.flags.SectionReadoutPending);
  }
}

TEST_F(Finish, ClearsEveryFlagButTheLoadReadouts) {
  // Every flag on, then "Zakończ".
  static_assert(sizeof(PickFlags) == offsetof(PickFlags, TextExportPlanePending) + 1, "PickFlags holds bools only");
  bool* first = reinterpret_cast<bool*>(&s.flags);
  for (std::size_t i = 0; i < sizeof(PickFlags); ++i) first[i] = true;
  s.pending.ReadoutMode = s.pending.ListMode = s.pending.NewBarsPending = s.pending.DivideBarsPending = true;
  s.pending.ExtendBarsPending = s.pending.HingeNodesPending = s.pending.UnhideElementsPending = true;
  s.pending.LoadDistributionPending = s.pending.PromptShown = s.pending.ZoomWindowMode = true;
  s.pickData.ReadoutMarks = {{1, 2}};
  s.pickData.ConstructionPoints = {{1, 2, 3}};
  s.pick.CurrentPrompt = "Wybierz";
  s.view.PickRect = {1, 2, 3, 4};
  s.data.MaxElementLength = 2;
  zakoncz();
  EXPECT_EQ(s.data.MaxElementLength, 0);
  const std::set<std::size_t> kept = {
      offsetof(PickFlags, NodalForceReadoutPending), offsetof(PickFlags, TemperatureReadoutPending),
      offsetof(PickFlags, ShrinkageReadoutPending), offsetof(PickFlags, TensioningReadoutPending),
      offsetof(PickFlags, DisplacementReadoutPending), offsetof(PickFlags, DisplacementTypePending),
      offsetof(PickFlags, CableReadoutPending), offsetof(PickFlags, NonlinearSupportReadoutPending),
      offsetof(PickFlags, ImperfectionTypeReadoutPending),
      // Self- and dispatcher-ended commands and the lists clear their own.
      offsetof(PickFlags, MovingForceListPending), offsetof(PickFlags, FieldForceListPending),
      offsetof(PickFlags, NodeListPending),
      // Cleared by the saving of the nodal systems.
      offsetof(PickFlags, NodalSystemPending)};
  for (std::size_t i = 0; i < sizeof(PickFlags); ++i) {
    const bool isListFlag = i >= offsetof(PickFlags, BarListPending) && i < offsetof(PickFlags, TextExportPlanePending);
    if (kept.count(i) || isListFlag) continue;
    EXPECT_FALSE(first[i]) << "flag at " << i;
  }
  EXPECT_FALSE(s.flags.MassReadoutPending);
  EXPECT_FALSE(s.flags.ArcCentreReadoutPending);
  EXPECT_TRUE(s.flags.NodalForceReadoutPending);
  const PendingActions& p = s.pending;
  for (bool on : {p.ReadoutMode, p.ListMode, p.NewBarsPending, p.DivideBarsPending, p.ExtendBarsPending,
                  p.HingeNodesPending, p.UnhideElementsPending, p.LoadDistributionPending, p.PromptShown,
                  p.ZoomWindowMode, s.pick.PickActive})
    EXPECT_FALSE(on);
  EXPECT_TRUE(s.pickData.ReadoutMarks.empty());
  EXPECT_TRUE(s.pickData.ConstructionPoints.empty());
  EXPECT_TRUE(s.pick.CurrentPrompt.empty());
  EXPECT_EQ(s.view.PickRect.right, 0);
}

}  // namespace
}  // namespace tarvo
