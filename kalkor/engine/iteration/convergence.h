#pragma once
// The convergence test of an iterative static analysis: after every solve
// of a case the largest node translation is compared with that of the
// previous solve of the same case.

#include <cstdint>
#include <span>
#include <vector>

#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// The largest |UX|, |UY|, |UZ| of any calculation node [m]; rotations are
// not considered.
double LargestTranslation(const CalcModel& model, std::span<const double> x);

// The change of the largest translation in percent of the previous one; 0
// when the previous one was 0.
double TranslationChange(double previous, double current);

// The entries the five accuracy labels show, newest first.
std::vector<double> LastAccuracies(const std::vector<double>& history);

// CheckConvergence of the current case from "Disp.$$$": false after the
// first solve (IterationCounter 0), which only remembers the translation;
// afterwards a new ConvergenceHistory entry, and true when it is at most
// the header's accuracy and the last correction step switched nothing on or
// off (a changed set of cables, supports or subsoil directions has not
// been tried yet, however little the translation moved). Cracked-plate
// jobs write their log line here.
Result<bool> CheckConvergence(RunState& state);

}  // namespace tarvo
