#include "jobfiles/input_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvo {
namespace {

TEST(InputValues, FiniteNumbersUpToTheAbsurdMagnitudePass) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double value; bool sane; };
  for (const Case& c : {Case{0, true}, Case{-0.0, true}, Case{1e-300, true}, Case{1e30, true}, Case{-1e30, true},
                        Case{1.0000001e30, false}, Case{-2e30, false}, Case{inf, false}, Case{-inf, false},
                        Case{std::nan(""), false}, Case{std::numeric_limits<float>::max(), false}})
    EXPECT_EQ(isSaneInputValue(c.value), c.sane) << c.value;
}

}  // namespace
}  // namespace tarvo
