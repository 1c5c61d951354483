#pragma once
// A watcher of solver runs for tests: records messages, the lines of the
// progress box, the faulty bars and the rows per block of the last solve,
// confirms every message and stops the run on request.

#include <string>
#include <vector>

#include "kalkor/engine/run/solver_progress.h"

namespace tarvo::test {

class RecordingProgress : public SolverProgress {
 public:
  bool showMessage(const SolverMessage& m) override {
    messages.push_back(m);
    return true;
  }
  bool processEvents() override { return !stopRequested; }
  void showProgressBox(const std::string& line) override { boxLines.push_back(line); }
  void showFaultyBars(const std::vector<std::int32_t>& bars) override { faultyBars = bars; }
  void showStatistic(SolverStatistic statistic, const std::string& value) override {
    if (statistic == SolverStatistic::BlockEquations) blockRows = value;
  }

  std::vector<SolverMessage> messages;
  std::vector<std::string> boxLines;
  std::vector<std::int32_t> faultyBars;
  std::string blockRows;  // "R.w bloku" of the last solve
  bool stopRequested = false;
};

}  // namespace tarvo::test
