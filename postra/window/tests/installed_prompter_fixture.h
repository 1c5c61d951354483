#pragma once
// The results window on the computed portal frame with the prompter file of
// the source tree installed, as the walks of its help texts want it.

#include <filesystem>
#include <memory>

#include "postra/window/tests/results_window_fixture.h"
#include "tests/support/help_walker.h"

namespace tarvo::test {

// The results program's prompter file of the source tree.
inline std::filesystem::path resultsPrompterFile() {
  return std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kResultsPrompterFile);
}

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

  TempFolder install;
  std::unique_ptr<TFormWyniki> w;
};

}  // namespace tarvo::test
