#pragma once
// The launcher's starts of the model editor, the results program and the
// section program: each an argument list and the work folder, so a job name
// with blanks reaches the program as one argument and no length limits a
// path. The starter is replaceable, so tests record the starts.

#include <functional>

#include "common/core/user_interface.h"
#include "hubra/core/launcher_state.h"
#include "platform/core/program_start.h"
#include "platform/core/settings.h"

namespace tarvo::hubra {

using ProgramStarter = std::function<Status(const ProgramStart&)>;

struct StartContext {
  LauncherState& state;
  Settings& settings;
  UserInterface& ui;
  ProgramStarter starter = startDetached;
};

enum class ResultsKind { Statics, Dynamics };

ProgramStart inputProgramStart(const LauncherState& state);
ProgramStart resultsProgramStart(const LauncherState& state, ResultsKind kind);
ProgramStart dededStart(const LauncherState& state);

// Each returns true when the program was started. A start that fails is
// told ("Nie można uruchomić programu" with the program's file) and stores
// nothing more. "Roboczy" is written before the start of the editor or the
// results program; "Ostatnie" after it, unless the job is the unnamed one,
// which the editor's start clears from `LastJob`.
bool StartInputProgram(StartContext& context);
// A job that exists only as its thumbnail and archive is unpacked first by
// `unpack`; nothing starts when that fails.
bool StartResultsProgram(StartContext& context, ResultsKind kind, const std::function<bool()>& unpack);
bool LabelDededClick(StartContext& context);

// The start choice: which result items the popup shows; with neither the
// editor starts at once. Results older than a model file are not offered.
struct StartChoice {
  bool statics = false;
  bool dynamics = false;
  bool popup() const { return statics || dynamics; }
};
StartChoice startChoiceFor(const LauncherState& state);

}  // namespace tarvo::hubra
