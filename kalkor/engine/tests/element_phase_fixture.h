#pragma once
// Small prepared jobs for the element and load phases, and a run state
// brought to the point where the element phase starts: header read, run
// flags, node tables and the element count done.

#include <gtest/gtest.h>

#include "kalkor/engine/model/node_tables.h"
#include "kalkor/engine/run/run_header.h"
#include "kalkor/engine/run/run_state.h"
#include "tests/support/prepared_job.h"

namespace tarvo::test {

// E of the default steel [kPa], its section's area [m²] and inertia [m⁴].
inline constexpr double kSteelE = 205000.0 * 1000;
inline constexpr double kTrussAreaCm2 = 10;
inline constexpr double kFrameAreaCm2 = 50;
inline constexpr double kFrameInertiaCm4 = 3000;

// Plane truss in XZ: nodes 1 (0,0,0), 2 (3,0,0), 3 (3,0,4); bars 1-2, 2-3,
// 1-3; pinned at 1 (UX, UZ), on rollers at 2 (UZ). Equations: node k has
// UX = 2k - 1 and UZ = 2k.
inline void writeTruss(PreparedJob& job) {
  job.node(0, 0, 0), job.node(3, 0, 0), job.node(3, 0, 4);
  job.bar(1, 2), job.bar(2, 3), job.bar(1, 3);
  job.builder().material();
  job.builder().section("Pręt", kTrussAreaCm2, 0);
  job.builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  job.builder().rigidSupport(2, {0, 0, 1, 0, 0, 0});
  job.header().planeInXZ = 1;
}

// Plane frame in XZ, a portal: nodes 1 (0,0,0), 2 (0,0,3), 3 (4,0,3),
// 4 (4,0,0); bars 1-2, 2-3, 3-4; clamped at 1, pinned at 4. Equations: node
// k has UX = 3k - 2, UZ = 3k - 1, RY = 3k.
inline void writePortal(PreparedJob& job) {
  job.node(0, 0, 0), job.node(0, 0, 3), job.node(4, 0, 3), job.node(4, 0, 0);
  job.bar(1, 2), job.bar(2, 3), job.bar(3, 4);
  job.builder().material();
  job.builder().section("IPE", kFrameAreaCm2, kFrameInertiaCm4);
  job.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
  job.builder().rigidSupport(4, {1, 0, 1, 0, 0, 0});
  job.header().planeInXZ = 1;
}

// The run's steps before the element phase.
inline void startRun(RunState& s) {
  auto header = readJobHeader(s.job.path("OGL"));
  ASSERT_TRUE(header) << header.message();
  s.header = *header;
  ASSERT_TRUE(ReadRunFlags(s));
  auto tables = ReadNodeTables(s.job, s.header);
  ASSERT_TRUE(tables) << tables.message();
  s.tables = std::move(*tables);
  ASSERT_TRUE(CountElementsAndSaveHeader(s));
}

}  // namespace tarvo::test
