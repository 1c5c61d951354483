#pragma once
// The results window on the computed portal frame, with its own settings
// file and scripted answers; program starts are recorded, not run.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/window/pick_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/tests/picture_clicks.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {

class ResultsWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    solved = computedPortal(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
  }
  std::unique_ptr<TFormWyniki> create() {
    auto w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "RAMA.PRS").string());
    w->startProgram() = [this](const ProgramStart& p) {
      starts.push_back(p);
      return Status::ok();
    };
    return w;
  }
  TempFolder dir;
  SolvedJob solved;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  std::vector<ProgramStart> starts;
};

// The window created, shown and past its second stage before each test.
class ShownResultsWindow : public ResultsWindowFixture {
 protected:
  void SetUp() override {
    ResultsWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    w = create();
    w->show();
    ASSERT_TRUE(state.stage2Done);
  }
  QImage picture() { return w->PaintBoxSzkic->grab().toImage(); }
  // The screen point of a calculation node, and a click of the left button.
  // The full menus and a tight pick tolerance, as the pick tests want them.
  void fullMenusAndTightPicks() {
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
  }
  QPoint at(std::int32_t node) const { return nodeOnPicture(state, node); }
  void click(QPoint p) { clickPicture(*w, p); }
  std::unique_ptr<TFormWyniki> w;
};

}  // namespace tarvo::test
