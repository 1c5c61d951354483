#pragma once
// The editor's state of a job "JOB" that a test wrote into its folder, with
// a recording window for the load commands.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/tests/recording_load_window.h"

namespace tarvo::test {

class LoadedJobTest : public ::testing::Test {
 protected:
  // Reads the job written into `folder` afresh, as the editor opens it.
  void reload() {
    state = std::make_unique<EditorState>(JobFiles(folder.path(), "JOB"));
    raw = state.get();
    state->store.header = headerOf(state->store.job);
    ASSERT_TRUE(LoadJobModel(state->store, ui));
  }
  const JobFiles& job() const { return state->store.job; }

  TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  RecordingLoadWindow window{&raw};
};

}  // namespace tarvo::test
