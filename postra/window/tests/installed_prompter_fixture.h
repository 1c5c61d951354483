#pragma once
// The results window on the computed portal frame with the prompter file of
// the source tree installed, as the walks of its help texts want it.

#include <filesystem>
#include <memory>

#include <QAction>

#include "postra/window/panel_commands.h"
#include "postra/window/tests/results_window_fixture.h"
#include "tests/support/help_walker.h"

namespace tarvo::test {

// The results program's prompter file of the source tree.
inline std::filesystem::path resultsPrompterFile() {
  return std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kResultsPrompterFile);
}

// The help file held to the walks of its texts and of the commands'
// opening topics once the run ends: each of its topics met by one of them
// but these, which the walks' jobs and steps do not reach yet.
inline const QStringList& resultsTopicsNotReached() {
  static const QStringList topics = {
      // Items of surface models only (the model kinds after the space
      // frame), whose elements the solver does not compute: no job of the
      // suite shows them.
      "Ugięcia/Widok modelu", "Momenty/Wykres", "Odpory/Wykres",
  };
  return topics;
}
inline ::testing::Environment* const resultsHelpCoverage = ::testing::AddGlobalTestEnvironment(new HelpFileCoverage(
    resultsPrompterFile, {QString("ResultsHelpWalk"), QString("OpeningTopics")}, resultsTopicsNotReached()));

class InstalledPrompterFixture : public ResultsWindowFixture {
 protected:
  void SetUp() override {
    ResultsWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::copy_file(resultsPrompterFile(), install.path() / std::string(kResultsPrompterFile));
    ASSERT_TRUE(settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string()));
  }
  // The window created and shown afresh (none was before, or it goes).
  void open() {
    w.reset();
    w = create();
    w->show();
    ASSERT_TRUE(state.stage2Done);
  }
  // A fresh state and window with the full menus and "Suflera" ticked, so
  // that every command shows its topic as it starts.
  void openWithThePrompterOn() {
    w.reset();
    state = ResultsState();
    open();
    if (HasFatalFailure()) return;
    state.options.fullMenu = true;
    w->commands().applyMenuRange();
    QAction* prompter = w->findChild<QAction*>("Suflera");
    ASSERT_NE(prompter, nullptr);
    if (!prompter->isChecked()) prompter->trigger();
    ASSERT_TRUE(state.options.prompterChecked);
  }

  TempFolder install;
  std::unique_ptr<TFormWyniki> w;
};

}  // namespace tarvo::test
