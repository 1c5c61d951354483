// Large blocks are mapped ahead of use by threads of their own: whatever the
// timing, what the owner writes is what it reads, a block freed while it is
// being mapped is freed safely, and a block that shrinks keeps its front.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/core/large_blocks.h"

namespace tarvo {
namespace {

constexpr std::size_t kBlock = std::size_t{48} << 20;

void fill(std::uint8_t* at, std::size_t bytes, std::uint8_t seed) {
  for (std::size_t i = 0; i < bytes; i += 4096) at[i] = static_cast<std::uint8_t>(seed + i / 4096);
}

bool holds(const std::uint8_t* at, std::size_t bytes, std::uint8_t seed) {
  for (std::size_t i = 0; i < bytes; i += 4096)
    if (at[i] != static_cast<std::uint8_t>(seed + i / 4096)) return false;
  return true;
}

TEST(LargeBlocks, WritesMadeWhileTheBlockIsMappedAheadStay) {
  // Written from the front and from the back at once, so that the owner's
  // writes meet the pages being mapped ahead wherever they are.
  auto* block = static_cast<std::uint8_t*>(allocateLargeBlock(kBlock));
  std::thread back([&] { fill(block + kBlock / 2, kBlock / 2, 7); });
  fill(block, kBlock / 2, 3);
  back.join();
  EXPECT_TRUE(holds(block, kBlock / 2, 3));
  EXPECT_TRUE(holds(block + kBlock / 2, kBlock / 2, 7));
  freeLargeBlock(block, kBlock);

  for (int i = 0; i < 20; ++i) {
    // Freed at once, while its slices still wait or are being mapped.
    void* quick = allocateLargeBlock(kBlock);
    freeLargeBlock(quick, kBlock);
    void* hooked = largeAwareMalloc(kBlock);
    ASSERT_NE(hooked, nullptr);
    largeAwareFree(hooked);
  }
}

TEST(LargeBlocks, ZeroBlocksAndClearedBlocksReadAsZeros) {
  auto* zeros = static_cast<const std::uint8_t*>(allocateZeroBlock(kBlock));
  std::vector<std::uint8_t> none(kBlock, 1);
  std::memcpy(none.data(), zeros, kBlock);
  EXPECT_EQ(std::count(none.begin(), none.end(), 0), static_cast<std::ptrdiff_t>(kBlock));
  freeLargeBlock(const_cast<std::uint8_t*>(zeros), kBlock);

  auto* cleared = static_cast<const std::uint8_t*>(largeAwareCalloc(kBlock / 8, 8));
  ASSERT_NE(cleared, nullptr);
  std::memcpy(none.data(), cleared, kBlock);
  EXPECT_EQ(std::count(none.begin(), none.end(), 0), static_cast<std::ptrdiff_t>(kBlock));
  largeAwareFree(const_cast<std::uint8_t*>(cleared));
}

TEST(LargeBlocks, ABlockShrunkAndGrownAgainKeepsItsFront) {
  auto* block = static_cast<std::uint8_t*>(largeAwareMalloc(kBlock));
  ASSERT_NE(block, nullptr);
  fill(block, kBlock, 11);
  // Shrunk to a quarter: in place, the tail given back.
  auto* shrunk = static_cast<std::uint8_t*>(largeAwareRealloc(block, kBlock / 4 + 100));
  ASSERT_EQ(shrunk, block);
  EXPECT_TRUE(holds(shrunk, kBlock / 4, 11));
  // Grown past what it kept: moved, with the front copied.
  auto* grown = static_cast<std::uint8_t*>(largeAwareRealloc(shrunk, kBlock));
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(holds(grown, kBlock / 4, 11));
  fill(grown, kBlock, 5);
  EXPECT_TRUE(holds(grown, kBlock, 5));
  largeAwareFree(grown);
}

TEST(LargeBlocks, TheHeapInHugePagesStillGivesWhatWasWritten) {
  useHugePagesForTheHeap();
  useHugePagesForTheHeap();  // once is enough; a second call changes nothing
  std::vector<std::vector<std::uint8_t>> parts;
  for (int i = 0; i < 40; ++i) {
    parts.emplace_back(std::size_t{3} << 20, static_cast<std::uint8_t>(i));
    adviseNewHeap();
  }
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(std::count(parts[i].begin(), parts[i].end(), static_cast<std::uint8_t>(i)),
              static_cast<std::ptrdiff_t>(parts[i].size()));
}

}  // namespace
}  // namespace tarvo
