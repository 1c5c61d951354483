#pragma once
// The editor's state on a written job, with the recording windows of the
// displacement, mass and rotation commands and the nodes the selection tool
// gives to a pick.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/displacement_mass_commands.h"
#include "vavez/loads/tests/recording_displacement_mass_window.h"
#include "vavez/loads/tests/recording_load_window.h"

namespace tarvo::test {

struct DisplacementMassBench {
  // The job `name` of `folder` loaded as the editor loads it.
  void openJob(const std::filesystem::path& folder, const char* name) {
    state = std::make_unique<EditorState>(JobFiles(folder, name));
    raw = state.get();
    state->store.header = headerOf(state->store.job);
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = picked; };
  }
  DMContext context() { return {*state, window, window, extra, ui}; }
  SchemeContext schemes() { return {*state, window, ui}; }
  void openScheme(int scheme) {
    SchemeContext c = schemes();
    SelectScheme(c, scheme, false);
  }
  bool saveScheme() {
    SchemeContext c = schemes();
    return EndLoadEditing(c);
  }
  const JobFiles& job() const { return state->store.job; }

  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  RecordingLoadWindow window{&raw};
  RecordingDisplacementMassWindow extra;
  std::vector<std::int32_t> picked;
};

}  // namespace tarvo::test
