/*
 * Decides after a solve whether the iteration may stop. The largest translation is read from the
 * displacement file and compared with PreviousMaxTranslation in the run state, which is then
 * replaced for the next check. SwitchSetChanged, set by the correction step, can veto convergence;
 * the history of changes feeds the progress labels and the cracked-plate log.
 */
#include "kalkor/engine/iteration/convergence.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"

#include "kalkor/engine/scratch/banded_scratch_files.h"
#include "kalkor/engine/results/internal_forces.h"
#include "kalkor/engine/iteration/iteration_log.h"

namespace tarvo {

double LargestTranslation(const CalcModel& model, std::span<const double> x) {
  double m = 0;
  for (const EquationSix& eq : model.equations)
    for (std::size_t j = 0; j < 3; ++j) m = std::max(m, std::fabs(displacementOf(x, eq[j])));
  return m;
}

double TranslationChange(double previous, double current) {
  // From 0.020 m to 0.021 m the change is 5 percent.
  return previous != 0 ? std::fabs(previous - current) * 100 / previous : 0.0;
}

std::vector<std::string> AccuracyLabels(const std::vector<double>& history, std::int32_t iterationCounter,
                                        bool decimalPoint) {
  NumberFormat format;
  format.decimalPoint = decimalPoint;
  const auto count = static_cast<std::int64_t>(history.size());
  std::vector<std::string> labels;
  for (std::int64_t i = std::max<std::int64_t>(count - 5, 0); i < count; ++i) {
    // The numbering runs backwards from the newest entry: with 7 entries and counter 6, entries 2
    // to 6 carry the iterations 2 to 6.
    const std::int64_t iteration = iterationCounter - (count - 1 - i);
    if (iteration < 1) continue;
    labels.push_back(std::to_string(iteration) + ". " +
                     FormatReal(RealMode::Fixed, 4, history[static_cast<std::size_t>(i)], 2, format,
                                NumberDialect::Padded));
  }
  return labels;
}

Result<bool> CheckConvergence(RunState& s) {
  if (!s.solve.model) return Status::invalid("Brak modelu obliczeniowego");
  auto x = ReadDisplacementVector(s.scratchFolder / kDisplacementFileName, s.header.equationCount, 1);
  if (!x) return x.status();
  const double m = LargestTranslation(*s.solve.model, *x);
  const bool crackedPlate = s.analysisKind() == AnalysisKind::CrackedPlate;
  // Replacing the whole history also drops the entries of an earlier run of iterations.
  if (crackedPlate && s.IterationCounter == 0) s.ConvergenceHistory.assign(1, 0.0);

  bool converged = false;
  if (s.IterationCounter == 0) {
    s.PreviousMaxTranslation = m;
  } else {
    const double change = TranslationChange(s.PreviousMaxTranslation, m);
    s.ConvergenceHistory.push_back(change);
    converged = change <= s.header.iterationAccuracy && !s.SwitchSetChanged;
    // Stored even when the test fails, so each check compares neighbouring solves rather than the
    // first with the latest.
    s.PreviousMaxTranslation = m;
    s.progress.showAccuracies(AccuracyLabels(s.ConvergenceHistory, s.IterationCounter, s.DecimalPoint));
    if (Status st = s.processEvents(); !st) return st;
  }
  if (crackedPlate) {
    const double last = s.ConvergenceHistory.empty() ? 0.0 : s.ConvergenceHistory.back();
    if (Status st = WriteCheckLogLine(s, m, last); !st) return st;
  }
  return converged;
}

}  // namespace tarvo
