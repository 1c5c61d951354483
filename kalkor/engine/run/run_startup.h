#pragma once
// What the solver shows when it starts and whom it hands the job to when it
// ends: the caption and the statistics of the window, the settings that
// decide whether the run waits and whether the results program follows, and
// the starts of the results program and the model editor.

#include <cstdint>
#include <filesystem>
#include <string>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "platform/core/program_start.h"
#include "platform/core/settings.h"

namespace tarvo {

// Window caption: the analysis (or natural vibration) and the layered subsoil.
std::string solverCaption(const TJobHeaderRec& header);
// The name of a model kind in the "Typ zadania" edit.
std::string solverModelKindName(ModelKind kind);

struct SolverStartView {
  std::string caption;
  std::string modelKind;
  std::string title;
  bool dynamics = false;
  std::int32_t nodes = 0, bars = 0, planeElements = 0, supports = 0, subsoil = 0, loads = 0, equations = 0;
  bool progressBoxVisible = false;
};
// The subsoil count is the number of .EGR records.
Result<SolverStartView> solverStartView(const JobFiles& job, const TJobHeaderRec& header);

// "SolBegin" and "SolEnd" of ZURE, each true when missing.
void readRunSettings(RunState& state, const Settings& settings);

// "Miejsce" of ZURE, or the folder of the running program when it is not set.
std::filesystem::path installationFolder(const Settings& settings);

// The results program follows a computed run by itself only for linear and
// variable-structure statics, when "SolEnd" asks for it and the run was
// started with "Licz".
bool startsResultsAtEnd(const RunState& state, RunEnd end);

// Results program: <job path>.PRD for natural vibration, else .PRS, in the
// job's folder. Every path a start passes is absolute.
ProgramStart resultsProgramStart(const RunState& state, const std::filesystem::path& installFolder);
// Model editor: the absolute job path, in the current folder.
ProgramStart editorProgramStart(const RunState& state, const std::filesystem::path& installFolder,
                                const std::filesystem::path& currentFolder);

}  // namespace tarvo
