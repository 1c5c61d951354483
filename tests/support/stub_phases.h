#pragma once
// A phase table whose every slot does nothing and succeeds: a solution is
// solved, a convergence check converged, a natural vibration done. Tests of
// the order of a run start from it and replace the phases they watch.

#include "kalkor/engine/run/phases.h"

namespace tarvo::test {

inline SolverPhases stubPhases() {
  SolverPhases p;
  auto nothing = [](RunState&) { return Status::ok(); };
  p.buildElementMatrices = nothing;
  p.subspaceIteration = [](RunState&) -> Result<int> { return 0; };
  p.createResultFiles = nothing;
  p.prepareCaseCorrections = nothing;
  for (auto& routine : p.loadRoutines) routine = [](RunState&, const TLoadSchemeRec&) { return Status::ok(); };
  p.finishLoads = nothing;
  p.assembleAndSolve = [](RunState&) -> Result<SolveCode> { return 0; };
  p.locateSingularEquation = [](RunState&, int) -> Result<SingularPlace> { return SingularPlace{}; };
  p.checkConvergence = [](RunState&) -> Result<bool> { return true; };
  p.computeCorrectionForces = nothing;
  p.rebuildFromCorrections = nothing;
  p.writeResults = [](RunState&, SolveCode) { return Status::ok(); };
  p.appendIterationLog = [](RunState&, SolveCode, int) { return Status::ok(); };
  p.releaseCaseCorrections = nothing;
  return p;
}

}  // namespace tarvo::test
