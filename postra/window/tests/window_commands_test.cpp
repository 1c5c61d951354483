/*
 * Calls the commands behind the results window as plain functions on a results state and checks
 * what they change in memory, on disk and in the list of started programs. The first fixture
 * computes a portal job in a temporary folder and opens it, so its tests begin with a loaded job
 * of two variants. The second writes small job files by hand for restoring the data grid. Answers
 * to dialogs and questions are queued before the command that asks for them.
 */
#include "postra/window/window_commands.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/model/data_grid.h"
#include "postra/core/readouts/readout_services.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// The job must be computed before run.start opens it, and a failed ASSERT in SetUp keeps the test
// body from running. run is built from a path in dir, so dir stays declared above it.
class WindowCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    solved = computedPortal(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
  }
  TempFolder dir;
  SolvedJob solved;
  ResultsRun run{dir / "setup.ini"};
};

// With two variants, Up from 2 gives 1 and Down from 1 gives 2: the step wraps within 1 to the
// count and skips 0, which stands for the envelope.
TEST_F(WindowCommands, TheVariantUpDownWrapsAtBothEnds) {
  ResultsState& s = run.state;
  ASSERT_EQ(s.variantCount(), 2);
  s.variants.CurrentVariant[0] = 2;
  ASSERT_EQ(UpDownNrWarClick(s, run.context, StepDirection::Up), VariantLoad::Loaded);
  EXPECT_EQ(s.variants.CurrentVariant[0], 1);
  ASSERT_EQ(UpDownNrWarClick(s, run.context, StepDirection::Down), VariantLoad::Loaded);
  EXPECT_EQ(s.variants.CurrentVariant[0], 2);
  ASSERT_EQ(UpDownNrWarClick(s, run.context, StepDirection::Down), VariantLoad::Loaded);
  EXPECT_EQ(s.variants.CurrentVariant[0], 1);
}

TEST_F(WindowCommands, InDynamicsTheUpDownWrapsAtTheNumberOfFrequencies) {
  ResultsState& s = run.state;
  // The step counts the frequencies only; the mode shape read is not at issue.
  s.dynamics = true;
  s.JobHeader.frequencyCount = 3;
  s.variants.CurrentVariant[0] = 1;
  std::vector<int> shown;
  // From 1 of 3, Down wraps to 3, Up wraps back to 1, and two more steps give 2 and 3.
  for (StepDirection d : {StepDirection::Down, StepDirection::Up, StepDirection::Up, StepDirection::Up}) {
    (void)UpDownNrWarClick(s, run.context, d);
    shown.push_back(s.variants.CurrentVariant[0]);
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 1, 2, 3}));
}

TEST_F(WindowCommands, TheEnvelopeDisplayCyclesOrAlternates) {
  ResultsState& s = run.state;
  s.variants.CurrentVariant[0] = 0;
  using E = EnvelopeExtent;
  struct Case {
    const char* name;
    bool colourDistribution;
    std::vector<StepDirection> steps;
    std::vector<E> shown;
  };
  // Up goes from both extremes to the minimum, the maximum and back to both; Down runs the other
  // way. With force colours the four steps stay on single extremes.
  const Case cases[] = {
      {"cycle up", false, {StepDirection::Up, StepDirection::Up, StepDirection::Up},
       {E::OnlyMinimum, E::OnlyMaximum, E::Together}},
      {"cycle down", false, {StepDirection::Down, StepDirection::Down}, {E::OnlyMaximum, E::OnlyMinimum}},
      {"force colours", true, {StepDirection::Up, StepDirection::Up, StepDirection::Down, StepDirection::Up},
       {E::OnlyMinimum, E::OnlyMaximum, E::OnlyMinimum, E::OnlyMaximum}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one state, so each one starts again from Together.
    s.options.envelopeExtent = E::Together;
    s.modes.ForceMode = c.colourDistribution;
    s.modes.forceColourDistribution = c.colourDistribution;
    std::vector<E> shown;
    for (StepDirection d : c.steps) {
      ASSERT_EQ(UpDownNrWarClick(s, run.context, d), VariantLoad::Loaded);
      shown.push_back(s.options.envelopeExtent);
      EXPECT_EQ(s.variants.CurrentVariant[0], 0);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(WindowCommands, OneExtremeOnlyPictures) {
  ResultsState& s = run.state;
  EXPECT_TRUE(bothExtremesShown(s));
  s.modes.StressMode = s.modes.stressColourDistribution = true;
  EXPECT_FALSE(bothExtremesShown(s));
  // Cleared so that the stress picture cannot decide the next result.
  s.modes = {};
  s.modes.DeflectionMode = s.modes.deflectionIsolines = true;
  EXPECT_FALSE(bothExtremesShown(s));
  s.modes = {};
  s.modes.SubgradeMode = true;
  EXPECT_TRUE(bothExtremesShown(s));  // not a plate
  s.JobHeader.modelKind = 9;
  EXPECT_FALSE(bothExtremesShown(s));
  // An active course pick wins over the plate's subgrade picture, which gave false just above.
  s.later.CoursePickActive = true;
  EXPECT_TRUE(bothExtremesShown(s));
}

// The change is marked in memory only. The command must start one program with the job path as its
// sole argument and leave the folder as it was.
TEST_F(WindowCommands, DaneOnAChangedPlateStartsTheEditorAndLeavesTheBarsAlone) {
  ResultsState& s = run.state;
  const FileSet before = filesIn(dir.path());
  s.JobHeader.modelKind = 9;
  s.JobHeader.modelChanged = 1;
  EXPECT_TRUE(SpeedButtonDaneClick(s, run.context));
  ASSERT_EQ(run.started.starts.size(), 1u);
  const ProgramStart& p = run.started.starts[0];
  EXPECT_EQ(p.program.filename(), "vavez");
  EXPECT_EQ(p.arguments, std::vector<std::string>{s.JobPath.string()});
  EXPECT_EQ(filesIn(dir.path()), before);  // neither .BEL nor the header
}

// The script is in place before the call because the modal dialog blocks until it is answered.
// Cancelling must start no program and keep the job path.
TEST_F(WindowCommands, NieliniowCancelledKeepsTheJob) {
  ensureApplication();
  const std::filesystem::path job = run.state.JobPath;
  ModalDialogScript script;
  script.thenPress("SpeedButtonAnuluj");
  EXPECT_FALSE(SpeedButtonNielinioweClick(run.state, run.context));
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_TRUE(run.started.starts.empty());
  EXPECT_EQ(run.state.JobPath, job);
}

// The limits themselves are refused, with or without the percent sign: 96 fails, while 95% gives
// 0.95. A refused text leaves the factor as it was; an accepted one reaches both the header in
// memory and RAMA.OGL.
TEST_F(WindowCommands, TheWorkingFieldTakesValuesStrictlyBetween30And96) {
  ResultsState& s = run.state;
  const float before = s.JobHeader.fillFactor;
  for (const char* text : {"96", "96%", "30", "29", "abc", "120"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(applyWorkingField(s, run.context, text));
    EXPECT_EQ(s.JobHeader.fillFactor, before);
  }
  const FileSet unchanged = filesIn(dir.path());
  EXPECT_TRUE(applyWorkingField(s, run.context, "95%"));
  EXPECT_FLOAT_EQ(s.JobHeader.fillFactor, 0.95f);
  auto onDisk = readJobHeader(dir / "RAMA.OGL");
  ASSERT_TRUE(onDisk);
  EXPECT_FLOAT_EQ(onDisk->fillFactor, 0.95f);
  EXPECT_NE(filesIn(dir.path()).at("RAMA.OGL"), unchanged.at("RAMA.OGL"));
  EXPECT_EQ(workingFieldText(s.JobHeader), "95%");
}

// 300 does not fit in a byte, where it would become 44. Stepping from 255 to 256 and from 44 to 43
// shows that neither the count nor the number is cut to eight bits.
TEST(SectionUpDown, WrapsOnTheThirtyTwoBitCount) {
  ResultsState s;
  s.JobHeader.sectionCount = 300;
  EXPECT_EQ(UpDownPrzClick(s, 300, StepDirection::Up), 1);
  EXPECT_EQ(UpDownPrzClick(s, 1, StepDirection::Down), 300);
  EXPECT_EQ(UpDownPrzClick(s, 255, StepDirection::Up), 256);
  EXPECT_EQ(UpDownPrzClick(s, 44, StepDirection::Down), 43);
}

// One call turns all five flags from 0 to 1, the next turns them back.
TEST(Prompter, SuffleraSetsEveryTopicFlag) {
  ResultsState s;
  s.PromptTopicFlags.assign(5, 0);
  togglePrompter(s);
  EXPECT_EQ(s.PromptTopicFlags, std::vector<std::uint8_t>(5, 1));
  togglePrompter(s);
  EXPECT_EQ(s.PromptTopicFlags, std::vector<std::uint8_t>(5, 0));
}

TEST_F(WindowCommands, TheWholeModelIsShownAgain) {
  ResultsState& s = run.state;
  // Copied before the flags are wiped, since the bars must return to their loaded visibility.
  const ResultsModel loaded = s.model;
  std::fill(s.model.NodeVisible.begin(), s.model.NodeVisible.end(), 0);
  std::fill(s.model.BarVisible.begin(), s.model.BarVisible.end(), 0);
  s.options.wholeModel = false;
  ShowWholeModel(s, run.context);
  EXPECT_TRUE(s.options.wholeModel);
  EXPECT_EQ(s.model.BarVisible, loaded.BarVisible);
  for (std::size_t i = 0; i < s.model.calcNodeCount(); ++i) EXPECT_EQ(s.model.NodeVisible[i], 1);
}

TEST_F(WindowCommands, TheAttributeListNamesTheSet) {
  ResultsState& s = run.state;
  s.variants.VariantAttributes = {1, 3};
  // Index 3 is listed as group 4, and the 2 in it is the second variant, so the group appears on
  // the second line.
  s.variants.ExclusionGroups[3] = {2};
  // Without sets beside the base one the title names none.
  EXPECT_EQ(ListMultipliersAndAttributes(s).caption, "Mnożniki i atrybuty");
  s.JobHeader.highestCombinationSet = 2;
  s.JobHeader.currentCombinationSet = 2;
  s.variants.CurrentSetName = "Śnieg";
  const AttributeList list = ListMultipliersAndAttributes(s);
  EXPECT_EQ(list.caption, "Mnożniki i atrybuty (Zestaw: Śnieg)");
  ASSERT_EQ(list.lines.size(), 2u);
  EXPECT_NE(list.lines[0].find(" Stały"), std::string::npos);
  EXPECT_NE(list.lines[1].find(" Warunkowy Grupy: 4"), std::string::npos);
}

// .WEZ of three model nodes (the third free), .WES of the two calculation
// nodes and of an auxiliary node 4, with node 2 moved by an imperfection.
class DataGrid : public ::testing::Test {
 protected:
  // The 9s mark what the restore must overwrite; 5, 6, 7 belongs to a node without a calculation
  // node and must survive. Node 2 stands at 4.01 with an imperfection of 0.01, so 4.0 is expected
  // back. Number 4 lies above nodeCount and must add no record.
  void SetUp() override {
    s.job = JobFiles(dir.path(), "SIATKA");
    s.JobHeader.nodeCount = 3;
    s.JobHeader.addImperfections = 1;
    ASSERT_TRUE(s.job.typed(files::kWEZ).rewrite({{9, 9, 9}, {9, 9, 9}, {5, 6, 7}}));
    TEquationNodeRec n1, n2, aux;
    n1.node = 1;
    n1.x = 0, n1.y = 0, n1.z = 0;
    n2.node = 2;
    n2.x = 4.01, n2.y = 0, n2.z = 3;
    aux.node = 4;
    aux.hostNode = 2;
    aux.x = 3.5, aux.y = 0, aux.z = 3;
    ASSERT_TRUE(s.job.typed(files::kWES).rewrite({n1, n2, aux}));
    TImperfectionRec imp;
    imp.node = 2;
    imp.displacement = {0.01, 0, 0};
    ASSERT_TRUE(s.job.typed(files::kIMP).rewrite({imp}));
  }
  TempFolder dir;
  ResultsState s;
  ScriptedUserInterface ui;
  SettingsFile settings{dir / "setup.ini"};
  ResultsView view;
  ResultsContext context{settings, ui, view, {}};
};

TEST_F(DataGrid, RestoresModelNodesOnly) {
  ui.addAnswer(true);
  EXPECT_TRUE(RestoreDataGrid(s, context));
  auto nodes = s.job.readAll(files::kWEZ);
  ASSERT_TRUE(nodes);
  ASSERT_EQ(nodes->size(), 3u);
  EXPECT_EQ((*nodes)[0].x, 0);
  EXPECT_NEAR((*nodes)[1].x, 4.0, 1e-12);  // the imperfection taken off
  EXPECT_EQ((*nodes)[1].z, 3);
  EXPECT_EQ((*nodes)[2].x, 5);  // the free node keeps its place
  EXPECT_EQ((*nodes)[2].z, 7);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].text, "Czy odtworzyć siatkę danych?");
  EXPECT_EQ(ui.messages()[1].text, "Sprawdź model");
}

// The whole folder is compared, so a refusal that still rewrote a file would fail.
TEST_F(DataGrid, NieChangesNothing) {
  const FileSet before = filesIn(dir.path());
  ui.addAnswer(false);
  EXPECT_FALSE(RestoreDataGrid(s, context));
  EXPECT_EQ(filesIn(dir.path()), before);
}

}  // namespace
}  // namespace tarvo::test
