#pragma once
// The convergence test of an iterative static analysis: after every solve
// of a case the largest node translation is compared with that of the
// previous solve of the same case.

#include <cstdint>
#include <span>
#include <string>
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

// The texts of the five accuracy labels after a check, oldest first: the
// last five entries of `history`, each as its iteration number (the newest
// is `iterationCounter`), ". " and the change in percent, fixed with two
// decimals and the decimal sign of the settings. The seed entry of a
// cracked plate (iteration 0) is not shown.
std::vector<std::string> AccuracyLabels(const std::vector<double>& history, std::int32_t iterationCounter,
                                        bool decimalPoint);

// CheckConvergence of the current case from "Disp.$$$": false after the
// first solve (IterationCounter 0), which only remembers the translation;
// afterwards a new ConvergenceHistory entry, and true when it is at most
// the header's accuracy and the last correction step switched nothing on or
// off (a changed set of cables, supports or subsoil directions has not
// been tried yet, however little the translation moved). Cracked-plate
// jobs write their log line here.
Result<bool> CheckConvergence(RunState& state);

}  // namespace tarvo
