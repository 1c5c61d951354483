#include "hubra/core/program_starts.h"

#include "hubra/core/job_names.h"
#include "jobfiles/job_file_set.h"

namespace tarvo::hubra {

namespace {

bool start(StartContext& context, const ProgramStart& program) {
  if (Status s = context.starter(program); !s) {
    context.ui.showMessage(launcherError("Nie można uruchomić programu", program.program.string()));
    return false;
  }
  return true;
}

void storeWorkFolder(StartContext& context) {
  (void)context.settings.RegWriteString(setup_key::kZure, "Roboczy", context.state.workFolder().string());
}

bool refusedName(StartContext& context) {
  if (auto bad = checkJobName(context.state.LastJob)) {
    context.ui.showMessage(*bad);
    return true;
  }
  return false;
}

}  // namespace

ProgramStart inputProgramStart(const LauncherState& state) {
  const std::string job = state.LastJob.empty() ? std::string(kUnnamedJob) : state.LastJob;
  return {suiteProgram(state.InstallFolder, "vavez"), {job, state.KindWord}, state.workFolder()};
}

ProgramStart resultsProgramStart(const LauncherState& state, ResultsKind kind) {
  return {suiteProgram(state.InstallFolder, "postra"),
          {state.LastJob + (kind == ResultsKind::Statics ? ".PRS" : ".PRD")},
          state.workFolder()};
}

ProgramStart dededStart(const LauncherState& state) {
  return {suiteProgram(state.InstallFolder, "deded"), {}, state.workFolder()};
}

bool StartInputProgram(StartContext& context) {
  LauncherState& state = context.state;
  if (!state.LastJob.empty() && refusedName(context)) return false;
  storeWorkFolder(context);
  if (!start(context, inputProgramStart(state))) return false;
  if (state.LastJob == kUnnamedJob) state.LastJob.clear();
  if (!state.LastJob.empty()) (void)context.settings.RegWriteString(setup_key::kZure, "Ostatnie", state.LastJob);
  return true;
}

bool StartResultsProgram(StartContext& context, ResultsKind kind, const std::function<bool()>& unpack) {
  LauncherState& state = context.state;
  if (refusedName(context)) return false;
  storeWorkFolder(context);
  if (state.KindWord == kKindWordOld && !JobFiles(state.workFolder(), state.LastJob).exists("OGL") && !unpack())
    return false;
  if (!start(context, resultsProgramStart(state, kind))) return false;
  (void)context.settings.RegWriteString(setup_key::kZure, "Ostatnie", state.LastJob);
  return true;
}

bool LabelDededClick(StartContext& context) { return start(context, dededStart(context.state)); }

StartChoice startChoiceFor(const LauncherState& state) {
  const JobFiles job(state.workFolder(), state.LastJob);
  return {job.exists("PRS"), job.exists("PRD")};
}

}  // namespace tarvo::hubra
