#include "kalkor/engine/iteration/second_order.h"

#include <vector>

#include "kalkor/engine/scratch/banded_scratch_files.h"

namespace tarvo {

bool EndsSecondOrderCase(const RunState& s, SolveCode code) {
  return code != 0 && s.analysisKind() == AnalysisKind::SecondOrder;
}

SolveCode PastCriticalCode(const RunState& s) {
  if (s.analysisKind() != AnalysisKind::SecondOrder) return 0;
  const SolveInputs& in = s.solve;
  for (const std::int32_t bar : in.barsPastCritical) {
    if (in.switches && in.switches->isBarSwitchedOff(bar)) continue;
    const auto at = static_cast<std::size_t>(bar - 1);
    if (at < in.ElementEquationRange.size() && !in.ElementEquationRange[at].empty())
      return in.ElementEquationRange[at].lowest;
    return 1;
  }
  return 0;
}

Status WriteZeroDisplacements(RunState& s) {
  const std::int64_t N = std::max<std::int64_t>(s.header.equationCount, 0);
  auto writer = DisplacementFileWriter::create(s.scratchFolder / kDisplacementFileName, N);
  if (!writer) return writer.status();
  const std::vector<double> zeros(static_cast<std::size_t>(N), 0.0);
  for (std::int32_t k = 0; k < std::max(s.CasesPerSolve, 1); ++k)
    if (Status st = writer->appendColumn(zeros.data(), 1); !st) return st;
  return writer->close();
}

}  // namespace tarvo
