#include "jobfiles/moving_force_schemes.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

// Forces of schemes 1, 0, 3, -1, 2, 7, 2147483647 in a job of two schemes:
// every one of no scheme is found, in file order; the text names the first
// three and the total.
TEST(MovingForceSchemes, EveryForceOfNoSchemeIsFoundAndTheFirstThreeNamed) {
  TempFolder dir;
  const JobFiles job(dir / "BELKA");
  std::vector<TMovingForceRec> forces;
  for (const std::int32_t scheme : {1, 0, 3, -1, 2, 7, 2147483647}) {
    TMovingForceRec r;
    r.scheme = scheme;
    forces.push_back(r);
  }
  ASSERT_TRUE(job.typed(files::kSRU).rewrite(forces).isOk());
  auto outside = movingForcesOutsideSchemes(job, 2);
  ASSERT_TRUE(outside.isOk());
  std::vector<std::pair<std::size_t, std::int32_t>> found;
  for (const ForceOutsideSchemes& f : *outside) found.push_back({f.record, f.scheme});
  const std::vector<std::pair<std::size_t, std::int32_t>> expected = {{2, 0}, {3, 3}, {4, -1}, {6, 7}, {7, 2147483647}};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(movingForcesOutsideSchemesText(job, *outside),
            "BELKA.SRU, rekord 2: schemat 0; rekord 3: schemat 3; rekord 4: schemat -1; razem 5");
  // Without the file there is nothing to name.
  ASSERT_TRUE(job.remove("SRU").isOk());
  outside = movingForcesOutsideSchemes(job, 2);
  ASSERT_TRUE(outside.isOk());
  EXPECT_TRUE(outside->empty());
}

}  // namespace
}  // namespace tarvo
