#pragma once
// The iteration log <job>.ITE: a text file in code page 1250, lines ending
// in CR LF, numbers in fixed fields with a point as decimal sign.
// - Second-order theory, nonlinear statics and any job on a layered
//   subsoil: one line per load case, the case number and the iteration
//   count right-aligned in 5 characters each, then the change of the last
//   check in percent in 9 characters with 2 decimals, or "  Za duże" when
//   the last solution of the case reported a nonzero status. Case 1 starts
//   a new file, later cases append.
// - Cracked plates: one line per check, the iteration counter in 5
//   characters, the largest translation in mm and the change in percent in
//   9 characters with 2 decimals each. The check with counter 0 starts a new
//   file.

#include <string>
#include <vector>

#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// The bytes of one case line, CR LF included. A case without any check
// after its first solve (iteration limit 0) shows a change of 0.00.
std::string CaseLogLine(int caseNumber, int iterations, SolveCode status, const std::vector<double>& history);

// The bytes of one check line of a cracked plate, CR LF included.
std::string CheckLogLine(int iterationCounter, double maxTranslation, double changePercent);

// The line of the current case (AppendIterationLog).
Status AppendIterationLog(RunState& state, SolveCode status, int caseNumber);

// The line of the current check of a cracked plate.
Status WriteCheckLogLine(RunState& state, double maxTranslation, double changePercent);

}  // namespace tarvo
