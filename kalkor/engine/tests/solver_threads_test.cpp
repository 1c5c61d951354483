// The number of threads a solve takes from OPENBLAS_NUM_THREADS.

#include <gtest/gtest.h>

#include "kalkor/engine/solution/sparse_cholesky.h"

namespace tarvo {
namespace {

TEST(SolverThreads, AWholePositiveNumberIsTakenAsAskedAndAnythingElseIsOne) {
  struct Case {
    const char* asked;
    int threads;
  } cases[] = {{nullptr, 1}, {"1", 1}, {"4", 4}, {"16", 16}, {"0", 1},   {"-2", 1},
               {"", 1},      {"4x", 1}, {"x4", 1}, {"2.5", 1}, {" 3", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked ? c.asked : "(not set)");
    EXPECT_EQ(solverThreadsAsked(c.asked), c.threads);
  }
}

}  // namespace
}  // namespace tarvo
