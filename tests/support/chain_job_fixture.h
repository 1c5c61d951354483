#pragma once
// A long clamped plane-frame cantilever whose every scheme loads every bar
// and node: self weight, a force at each free node and a line load on each
// bar. Big enough in bars and load records to show how a run paces its
// hand-overs to the window, and still solved in milliseconds.

#include <gtest/gtest.h>

#include "tests/support/prepared_job.h"

namespace tarvo::test {

inline constexpr int kChainSchemes = 2;

inline void writeCantileverChain(PreparedJob& job, int bars, AnalysisKind kind) {
  for (int n = 0; n <= bars; ++n) job.node(n * 0.5, 0, 0);
  for (int b = 1; b <= bars; ++b) job.bar(b, b + 1);
  JobBuilder& j = job.builder();
  j.material();
  j.section("IPE", 50, 3000);
  j.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  const int type = j.lineLoadType("q", 0, 0, -1);
  const char* names[kChainSchemes] = {"Stałe", "Zmienne"};
  for (int s = 1; s <= kChainSchemes; ++s) {
    j.scheme(names[s - 1]);
    j.gravity(s, 0, 0, -1);
    for (int n = 2; n <= bars + 1; ++n) j.nodalForce(s, n, 0, 0, -0.01f);
    for (int b = 1; b <= bars; ++b) j.barLineLoad(s, b, type);
  }
  job.header().planeInXZ = 1;
  job.header().analysisKind = static_cast<std::uint8_t>(kind);
  job.header().staticIterationLimit = 2;
  job.header().iterationAccuracy = 1e-6f;
  ASSERT_TRUE(job.write());
}

}  // namespace tarvo::test
