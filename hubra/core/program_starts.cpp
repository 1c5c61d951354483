#include "hubra/core/program_starts.h"

#include "hubra/core/job_names.h"
#include "jobfiles/job_file_set.h"
#include "platform/core/file_system.h"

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
  // Results belong to the model they were computed from: a model file the
  // editor saved after them (nodes, bars, their properties, the load
  // schemes) means the model changed since, and its results are not offered.
  auto current = [&job](const char* results) {
    if (!job.exists(results)) return false;
    const auto computed = fileSystem().stamp(job.path(results));
    if (!computed) return false;
    for (const char* model : {"WEZ", "KIE", "KIZ", "BEL", "SKU"}) {
      if (!job.exists(model)) continue;
      const auto saved = fileSystem().stamp(job.path(model));
      if (saved && saved->modifiedNs > computed->modifiedNs) return false;
    }
    return true;
  };
  return {current("PRS"), current("PRD")};
}

}  // namespace tarvo::hubra
