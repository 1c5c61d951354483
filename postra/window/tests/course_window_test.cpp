// The course of deflections on the picture, end to end on a computed
// grillage cantilever: the menu item, the pick of the chain from the clamp
// to the tip, the values against the closed form and the picture with its
// label and title.

#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/results_composition.h"
#include "postra/window/mode_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_wyniki.h"
#include "tests/support/postra/chart_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

class GrillageCourseWindow : public ::testing::Test {
 protected:
  static constexpr double L = 3, F = 10;
  void SetUp() override {
    ensureApplication();
    ASSERT_EQ(computedGrillageCantilever(dir.path(), L, F).outcome.end, RunEnd::Computed);
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "RUSZT.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
    w->modes().modeButtonClick(ResultMenu::Deflections, false);
  }
  void click(std::int32_t modelNode) {
    const ScreenPoint p = pickScreenPoint(state, static_cast<std::size_t>(state.model.calcNodeOf(modelNode)));
    w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  }
  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  std::unique_ptr<TFormWyniki> w;
};

TEST_F(GrillageCourseWindow, TheTipSagIsDrawnAlongTheChainAndLabelled) {
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::Z);
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::Przebieg);
  ASSERT_TRUE(state.pick.flag(PendingAction::CoursePick));
  click(1);
  click(2);
  w->SpeedButtonZakoncz->click();
  ASSERT_TRUE(state.drawing.modes.CourseOnPicture);
  ASSERT_EQ(state.later.CourseEntryValues.size(), 2u);
  // The clamp stays; the tip sags F L³ / 3 EI, in mm.
  const double tip = -1000 * F * L * L * L / (3 * chartBeamEI());
  // Within the clamp's spring of the solver.
  const double tol = springTolerance(3 * chartBeamEI() / (L * L * L));
  EXPECT_NEAR(state.later.CourseEntryValues[0], 0, tol * std::fabs(tip));
  EXPECT_NEAR(state.later.CourseEntryValues[1], tip, tol * std::fabs(tip));

  const QImage shown = w->PaintBoxSzkic->grab().toImage();
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
    shown.save(QString::fromUtf8(folder) + "/grillage_course.png");
  RecordingCanvas canvas;
  ResultsDrawContext c = makeResultsDrawContext(canvas, state, {}, nullptr, shown.width(), shown.height());
  DrawResultsPicture(c);
  std::vector<std::string> texts;
  for (const auto& call : canvas.callsOf(RecordingCanvas::Call::Kind::Text)) texts.push_back(call.text);
  const NumberFormat format = resultsNumberFormat(state);
  const std::string label = FormatReal(RealMode::Variable, 4, state.later.CourseEntryValues[1], 4, format) + " mm";
  EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Przemieszczenie Z [mm]"), texts.end());
}

}  // namespace
}  // namespace tarvo::test
