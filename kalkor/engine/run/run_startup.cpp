#include "kalkor/engine/run/run_startup.h"
#include "jobfiles/bound_files.h"

#include <array>

#include "jobfiles/support_records.h"
#include "platform/core/settings_values.h"

namespace tarvo {

std::string solverCaption(const TJobHeaderRec& h) {
  std::string caption;
  if (h.naturalVibration) {
    caption = "Dynamika - częstości";
  } else {
    switch (h.analysisKind) {
      case 0: caption = "Statyka liniowa"; break;
      case 1: caption = "Statyka liniowa wielokrotna"; break;
      case 2: caption = "Rozwiązanie wg teorii II-go rzędu"; break;
      case 3: caption = "Statyka nieliniowa"; break;
      case 5: caption = "Zarysowana płyta żelbetowa"; break;
      default: caption = "Statyka"; break;
    }
  }
  if (h.subsoilKind == 1) caption += " (podłoże uwarstwione)";
  return caption;
}

std::string solverModelKindName(ModelKind kind) {
  static const std::array<const char*, 11> kNames = {
      "Krata płaska", "Krata 3D", "Belka prosta", "Rama płaska", "Ruszt",          "Vodeza",
      "Osiowa Symetria", "Tarcza", "Płyta",     "Powłoka",     "Powłoka + Żebra"};
  const auto code = static_cast<std::size_t>(kind);
  return code >= 1 && code <= kNames.size() ? kNames[code - 1] : "";
}

Result<SolverStartView> solverStartView(const JobFiles& job, const TJobHeaderRec& h) {
  SolverStartView v;
  v.caption = solverCaption(h);
  v.modelKind = solverModelKindName(h.kind());
  v.title = h.title;
  v.dynamics = h.naturalVibration != 0;
  v.nodes = h.calcNodeCount;
  v.bars = h.activeBarCount;
  v.planeElements = h.calcPlaneElementCount;
  v.supports = h.supportCount;
  if (job.exists("EGR")) {
    auto count = job.typed(files::kEGR).count();
    if (!count) return count.status();
    v.subsoil = static_cast<std::int32_t>(*count);
  }
  v.loads = v.dynamics ? h.frequencyCount : h.schemeCount;
  v.equations = h.equationCount;
  v.progressBoxVisible = h.analysisKind != 0 || h.subsoilKind == 1;
  return v;
}

void readRunSettings(RunState& s, const Settings& settings) {
  s.SolBegin = readSettingBool(settings, setup_key::kZure, "SolBegin", true);
  s.SolEnd = readSettingBool(settings, setup_key::kZure, "SolEnd", true);
  s.DecimalPoint = readSettingBool(settings, setup_key::kClose, "Kropka", false);
}

std::filesystem::path installationFolder(const Settings& settings) {
  const std::string folder = readSettingText(settings, setup_key::kZure, "Miejsce");
  return folder.empty() ? executableFolder() : std::filesystem::path(folder);
}

bool startsResultsAtEnd(const RunState& s, RunEnd end) {
  return end == RunEnd::Computed && s.header.analysisKind <= 1 && !s.SolEnd && s.SolBegin;
}

namespace {

// A started program gets the job by its absolute path: a relative one would
// depend on its working folder, and one that starts with "-" would be taken
// for an option.
std::filesystem::path absoluteBase(const JobFiles& job) {
  std::error_code ec;
  auto base = std::filesystem::absolute(job.base(), ec);
  return ec ? job.base() : base;
}

}  // namespace

ProgramStart resultsProgramStart(const RunState& s, const std::filesystem::path& installFolder) {
  const std::string extension = s.isDynamics() ? ".PRD" : ".PRS";
  const std::filesystem::path base = absoluteBase(s.job);
  return {suiteProgram(installFolder, "postra"), {base.string() + extension}, base.parent_path()};
}

ProgramStart editorProgramStart(const RunState& s, const std::filesystem::path& installFolder,
                                const std::filesystem::path& currentFolder) {
  return {suiteProgram(installFolder, "vavez"), {absoluteBase(s.job).string()}, currentFolder};
}

}  // namespace tarvo
