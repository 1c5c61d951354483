// The fixed fields of the iteration log <job>.ITE, byte for byte.

#include <gtest/gtest.h>

#include "kalkor/engine/iteration/iteration_log.h"

namespace tarvo {
namespace {

TEST(IterationLog, CaseLinesHoldCaseIterationsAndTheLastChange) {
  struct Case {
    int caseNumber, iterations;
    SolveCode status;
    std::vector<double> history;
    std::string line;
  };
  const std::string tooLarge("  Za du\xBF" "e", 9);  // cp1250
  const Case cases[] = {
      {1, 2, 0, {37.5, 0.004}, "    1    2     0.00\r\n"},
      {12, 7, 0, {1.0, 0.125}, "   12    7     0.13\r\n"},
      {3, 1, 0, {123456.789}, "    3    1123456.79\r\n"},
      {2, 0, 0, {}, "    2    0     0.00\r\n"},  // iteration limit 0: no check after the first solve
      {1, 11, -1, {5.0}, "    1   11" + tooLarge + "\r\n"},
      {4, 11, 17, {}, "    4   11" + tooLarge + "\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(CaseLogLine(c.caseNumber, c.iterations, c.status, c.history), c.line);
}

TEST(IterationLog, CheckLinesOfCrackedPlatesGiveTheTranslationInMillimetres) {
  EXPECT_EQ(CheckLogLine(0, 0.0123456, 0.0), "    0    12.35     0.00\r\n");
  EXPECT_EQ(CheckLogLine(3, 0.0, 2.5), "    3     0.00     2.50\r\n");
}

}  // namespace
}  // namespace tarvo
