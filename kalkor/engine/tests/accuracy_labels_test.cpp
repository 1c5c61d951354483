// The accuracy labels of an iteration: iteration number, ". " and the change
// in percent with two decimals and the settings' decimal sign, oldest first.

#include <gtest/gtest.h>

#include "kalkor/engine/iteration/convergence.h"

namespace tarvo {
namespace {

TEST(AccuracyLabels, LastFiveChecksOldestFirstWithTheirIterationNumbers) {
  struct Case {
    const char* what;
    std::vector<double> history;
    std::int32_t counter;
    bool decimalPoint;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"first check", {12.5}, 1, false, {"1. 12,50"}},
      {"three checks, decimal point", {40, 12.5, 1.125}, 3, true, {"1. 40.00", "2. 12.50", "3. 1.13"}},
      {"seven checks: the last five",
       {9, 8, 7, 6, 5, 4, 0.5},
       7,
       false,
       {"3. 7,00", "4. 6,00", "5. 5,00", "6. 4,00", "7. 0,50"}},
      {"cracked plate: the seed of iteration 0 is not shown", {0.0, 5.5}, 1, false, {"1. 5,50"}},
      {"nothing checked yet", {}, 0, false, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AccuracyLabels(c.history, c.counter, c.decimalPoint), c.labels) << c.what;
}

}  // namespace
}  // namespace tarvo
