// What stage 2 takes from the settings and the header, and the programs the
// results core starts.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/lists/list_services.h"
#include "tests/support/postra/hand_job.h"

namespace tarvo::test {
namespace {

// Plain copies of what the start put into the results state. The job and the run are locals of
// openWith and are gone when it returns, so nothing here may refer back to them.
struct Opened {
  std::array<std::uint8_t, 3> axes;
  std::string firstLabel;
  double step, scale;
  ColourRef background;
};

// Writes a job of two nodes, starts the results core on it and hands back what the start chose. A
// header value of 0 leaves the choice to the settings, and an empty `zure` with no `background`
// leaves it to the defaults, so each caller names just the sources it wants to compete.
Opened openWith(std::uint8_t kind, std::uint8_t projection, float headerStep, float headerScale,
                const std::vector<std::pair<std::string, std::string>>& zure, const char* background = nullptr) {
  HandJob job(static_cast<ModelKind>(kind));
  job.builder().node(0, 0, 0);
  job.builder().node(1, 0, 0);
  job.calcNode(1, 0, 0, 0, 0);
  job.calcNode(2, 0, 1, 0, 0);
  // The header fields have to be filled before write(), since the start reads the job from its
  // files and not from this builder.
  job.header().viewProjection = projection;
  job.header().analysisStep = headerStep;
  job.header().deflectionScale = headerScale;
  job.write();
  ResultsRun run(job.dir() / "setup.ini");
  // Held constant, the scale read at start is not replaced by the fit.
  run.state.dialogs.ConstantDeflectionScale = true;
  // The settings go in before the start, because the start is what reads them; an entry written
  // later would not reach the returned values.
  for (const auto& [name, value] : zure) EXPECT_TRUE(run.settings.RegWriteString(setup_key::kZure, name, value));
  if (background) {
    EXPECT_TRUE(run.settings.RegWriteString(setup_key::kScreen, "KolorTla", background));
  }
  EXPECT_TRUE(run.start(job.argument())) << ::testing::PrintToString(run.texts());
  return {run.state.ScreenAxes, run.state.AxisLabels[0], run.state.AnalysisStep, run.state.DeflectionScale,
          run.state.BackgroundColour};
}

TEST(ResultsSettings, ScreenAxesByProjectionAndTheAxisLabelOfAxisymmetry) {
  struct Case {
    std::uint8_t kind, projection;
    std::array<std::uint8_t, 3> axes;
    const char* label;
  };
  // For projections 3, 2 and 1 the last entry of the axes is the projection number itself, and the
  // other two axes come before it in rising order: 2 gives {1, 3, 2}. Projection 0 leaves all
  // three at 0. The label differs in the last row alone, where kind 7 turns "X" into "R" although
  // the projection is the same as in the first row.
  const std::vector<Case> cases = {{4, 3, {1, 2, 3}, "X"}, {4, 2, {1, 3, 2}, "X"}, {4, 1, {2, 3, 1}, "X"},
                                   {6, 0, {0, 0, 0}, "X"}, {7, 3, {1, 2, 3}, "R"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.projection));
    const Opened o = openWith(c.kind, c.projection, 0, 0, {});
    EXPECT_EQ(o.axes, c.axes);
    EXPECT_EQ(o.firstLabel, c.label);
  }
}

TEST(ResultsSettings, TheHeaderWinsOverTheSettingsWhenAboveZero) {
  struct Case {
    const char* name;
    float headerStep, headerScale;
    std::vector<std::pair<std::string, std::string>> zure;
    double step, scale;
  };
  // Each value is looked for in the header, then in the settings, then in the defaults 0.5 and
  // 1.0, and 0 counts as not given in both places. The settings text uses a decimal comma, so
  // "0,25" must be read as 0.25. In the "header" row both sources are filled and 0.75 and 2 win.
  // All these numbers are exact in float as well as in double, which is why plain equality works
  // after the trip through the float header fields.
  const std::vector<Case> cases = {
      {"defaults", 0, 0, {}, 0.5, 1.0},
      {"settings", 0, 0, {{"Odl_Robocza", "0,25"}, {"Skala_R", "3"}}, 0.25, 3.0},
      {"header", 0.75f, 2.0f, {{"Odl_Robocza", "0,25"}, {"Skala_R", "3"}}, 0.75, 2.0},
      {"zero in the settings", 0, 0, {{"Odl_Robocza", "0"}, {"Skala_R", "0"}}, 0.5, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Opened o = openWith(4, 3, c.headerStep, c.headerScale, c.zure);
    EXPECT_EQ(o.step, c.step);
    EXPECT_EQ(o.scale, c.scale);
  }
  // The text "5" is not taken as the colour value 5: it yields 0x800000. Without the entry the
  // background is 0xFFFFFF.
  EXPECT_EQ(openWith(4, 3, 0, 0, {}, "5").background, 0x800000u);
  EXPECT_EQ(openWith(4, 3, 0, 0, {}).background, 0xFFFFFFu);
}

TEST(ResultsPrograms, TheEditorAndTheSolverGetTheJobInItsFolder) {
  TempFolder dir;
  ResultsRun run(dir / "setup.ini");
  // The state is filled by hand and no job is opened, so the two starts can depend only on these
  // three paths and on the context.
  run.state.JobPath = dir / "RAMA";
  run.state.JobFolder = dir.path();
  run.state.InstallFolder = "/opt/tarvo";
  EXPECT_TRUE(StartVavez(run.state, run.context));
  EXPECT_TRUE(StartKalkor(run.state, run.context));
  // The fixture records the starts in the order of the calls, so index 0 is the vavez program and
  // index 1 the kalkor program. Both get one argument, the job path without an extension, and the
  // job's folder as their working folder.
  ASSERT_EQ(run.started.starts.size(), 2u);
  EXPECT_EQ(run.started.starts[0].program, suiteProgram("/opt/tarvo", "vavez"));
  EXPECT_EQ(run.started.starts[1].program, suiteProgram("/opt/tarvo", "kalkor"));
  for (const ProgramStart& p : run.started.starts) {
    EXPECT_EQ(p.arguments, std::vector<std::string>{(dir / "RAMA").string()});
    EXPECT_EQ(p.workingFolder, dir.path());
  }
}

}  // namespace
}  // namespace tarvo::test

namespace tarvo::test {
namespace {

// A lower-case ".prd" opens the mode shapes; "Nr:" steps through them.
TEST(ResultsDynamics, ModeShapesFromThePrdFile) {
  HandJob job;
  job.builder().node(0, 0, 0);
  job.builder().node(1, 0, 0);
  job.calcNode(1, 0, 0, 0, 0);
  job.calcNode(2, 0, 1, 0, 0);
  job.header().frequencyCount = 2;
  job.write();
  // Two frequencies times two calculation nodes make four records, stored mode after mode. Record
  // i carries i + 1, so mode 1 holds 1 and 2 and mode 2 holds 3 and 4; a wrong offset into the
  // file shows up as a wrong number below.
  std::vector<TNodeDisplacementRec> modes(4);
  for (std::size_t i = 0; i < modes.size(); ++i) modes[i].values[0] = static_cast<double>(i + 1);
  ASSERT_TRUE(job.builder().job().typed(files::kPRD).rewrite(modes).isOk());
  ResultsRun run(job.dir() / "setup.ini");
  ASSERT_TRUE(run.start((job.dir() / "MALA.prd").string())) << ::testing::PrintToString(run.texts());
  EXPECT_TRUE(run.state.dynamics);
  EXPECT_TRUE(run.state.options.variantNumberShown);
  ASSERT_EQ(run.state.blocks.displacements.size(), 2u);
  EXPECT_EQ(run.state.blocks.displacements[1].values[0], 2);
  // The count is taken after the start, so the check further down sees just the messages that
  // choosing mode 2 adds.
  const std::size_t said = run.ui.messages().size();
  ASSERT_EQ(SelectVariantItem(run.state, run.context, 2), VariantLoad::Loaded);
  // The job has no .ITD: choosing the mode says so once, and its picture
  // leaves the frequency out.
  ASSERT_EQ(run.ui.messages().size(), said + 1);
  EXPECT_EQ(run.ui.messages().back().text, "Brak częstości drgań nr 2 w pliku: " + run.state.job.path("ITD").string());
  EXPECT_FALSE(run.state.drawing.modeShape);
  EXPECT_EQ(run.state.blocks.displacements[0].values[0], 3);
  EXPECT_EQ(run.state.blocks.displacements[1].values[0], 4);
}

}  // namespace
}  // namespace tarvo::test
