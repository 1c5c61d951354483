#pragma once
// The results program opened headless on a computed job, as the
// benchmarks of the results core and of its picture open it.

#include <cstdio>
#include <string>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "postra/core/state/startup.h"

namespace tarvo {

struct HeadlessResults {
  ResultsState state;
  MemorySettings settings;
  ScriptedUserInterface ui;
  ResultsView view;
  ResultsContext context{settings, ui, view, [](const ProgramStart&) { return Status::ok(); }};

  // Both start stages on <job>.PRS (the extension may be left out) for a
  // window and a picture of the given sizes; the messages go to stderr
  // when the start fails.
  bool open(std::string job, ScreenSize window, PictureSize picture) {
    if (!job.ends_with(".PRS")) job += ".PRS";
    if (StartStageOne(state, context, job, window) && StartStageTwo(state, context, picture)) return true;
    for (const auto& m : ui.messages()) std::fprintf(stderr, "%s %s %s\n", m.title.c_str(), m.text.c_str(), m.secondLine.c_str());
    return false;
  }
};

}  // namespace tarvo
