#pragma once
// The editor on a loaded portal frame with a force and a line load, with the
// prompter file of the source tree installed, as the walks of its help texts
// want it.

#include <filesystem>

#include "platform/core/program_start.h"
#include "tests/support/help_walker.h"
#include "vavez/app/tests/editor_fixture.h"

namespace tarvo::test {

// The editor's prompter file of the source tree.
inline std::filesystem::path editorPrompterFile() {
  return std::filesystem::path(TARVO_DATA_FOLDER) / std::string(kEditorPrompterFile);
}

class InstalledPrompterEditor : public EditorTest {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(editorPrompterFile(), install.path() / std::string(kEditorPrompterFile));
    settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
    writePortal("RAMA", "Portal", [](JobBuilder& b) {
      b.nodalForce(1, 2, 10, 0, -20);
      b.barLineLoad(1, 2, b.lineLoadType("Ciężar", 0, 0, -5));
    });
  }
  // The editor started afresh on the frame with its full menus; program
  // starts are not run.
  void restart() {
    ASSERT_TRUE(start({job()}));
    window().startProgram = [](const ProgramStart&) { return Status::ok(); };
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }

  TempFolder install;
};

}  // namespace tarvo::test
