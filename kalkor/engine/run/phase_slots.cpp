#include "kalkor/engine/run/phase_slots.h"

namespace tarvo {

std::string_view loadRoutineName(LoadRoutine routine) {
  static constexpr std::array<std::string_view, kLoadRoutineCount> kNames = {
      "ApplySelfWeight",        "ApplyMovingLoads",   "ApplyNodalForces",   "ApplyLineLoads",
      "ApplyTemperatureLoads",  "ApplyTemperatureGradients", "ApplyShrinkage", "ApplyTensioning",
      "ApplyInitialDisplacements", "ApplyMassLoads",  "WriteNodeLoadVector"};
  return kNames[static_cast<std::size_t>(routine)];
}

std::vector<LoadRoutine> loadRoutinesFor(const TLoadSchemeRec& s) {
  auto kind = [&s](std::size_t offset) { return s.loadKinds[offset - TLoadSchemeRec::kLoadKindOffset] != 0; };
  std::vector<LoadRoutine> routines;
  if (s.gravity[0] != 0 || s.gravity[1] != 0 || s.gravity[2] != 0) routines.push_back(LoadRoutine::SelfWeight);
  if (kind(128)) routines.push_back(LoadRoutine::MovingLoads);
  if (kind(129)) routines.push_back(LoadRoutine::NodalForces);
  if (kind(130) || kind(131)) routines.push_back(LoadRoutine::LineLoads);
  if (kind(133)) routines.push_back(LoadRoutine::TemperatureLoads);
  if (kind(134) || kind(135)) routines.push_back(LoadRoutine::TemperatureGradients);
  if (kind(136) || kind(137)) routines.push_back(LoadRoutine::Shrinkage);
  if (kind(138)) routines.push_back(LoadRoutine::Tensioning);
  if (kind(139)) routines.push_back(LoadRoutine::InitialDisplacements);
  if (s.rotationSpeed > 0 || s.angularAcceleration > 0) routines.push_back(LoadRoutine::MassLoads);
  routines.push_back(LoadRoutine::WriteNodeLoadVector);
  return routines;
}

std::vector<std::string> emptyPhaseSlots(const SolverPhases& p) {
  std::vector<std::string> empty;
  auto check = [&empty](const auto& slot, const char* name) {
    if (!slot) empty.emplace_back(name);
  };
  check(p.buildElementMatrices, "buildElementMatrices");
  check(p.subspaceIteration, "subspaceIteration");
  check(p.createResultFiles, "createResultFiles");
  check(p.prepareCaseCorrections, "prepareCaseCorrections");
  for (int r = 0; r < kLoadRoutineCount; ++r)
    if (!p.loadRoutines[static_cast<std::size_t>(r)]) empty.emplace_back(loadRoutineName(static_cast<LoadRoutine>(r)));
  check(p.finishLoads, "finishLoads");
  check(p.assembleAndSolve, "assembleAndSolve");
  check(p.locateSingularEquation, "locateSingularEquation");
  check(p.checkConvergence, "checkConvergence");
  check(p.computeCorrectionForces, "computeCorrectionForces");
  check(p.rebuildFromCorrections, "rebuildFromCorrections");
  check(p.writeResults, "writeResults");
  check(p.appendIterationLog, "appendIterationLog");
  check(p.releaseCaseCorrections, "releaseCaseCorrections");
  return empty;
}

}  // namespace tarvo
