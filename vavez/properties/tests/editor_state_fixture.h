#pragma once
// A fresh editor state on a job written by the test, loaded as the editor
// loads it, with a sketch of 800 × 600 pixels.

#include <gtest/gtest.h>

#include <memory>

#include "common/core/user_interface.h"
#include "vavez/core/job_loading.h"
#include "vavez/state/editor_state.h"

namespace tarvo::test {

inline std::unique_ptr<EditorState> loadedEditorState(const JobFiles& job, UserInterface& ui) {
  auto state = std::make_unique<EditorState>(job);
  auto header = readJobHeader(job.path("OGL"));
  EXPECT_TRUE(header.isOk()) << header.message();
  if (header) state->store.header = *header;
  EXPECT_TRUE(LoadJobModel(state->store, ui));
  state->view.area = {0, 0, 800, 600};
  return state;
}

}  // namespace tarvo::test
