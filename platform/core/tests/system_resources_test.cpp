#include "platform/core/system_resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tarvo {
namespace {

// The machine's own figure is unknown to the test; it must at least be
// there and be no more than the memory the machine has.
TEST(SystemResources, AvailableMemoryIsSomeOfThePhysicalMemory) {
  const std::uint64_t available = availableMemoryBytes();
  const auto physical = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                        static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  EXPECT_GT(available, 0u);
  EXPECT_LE(available, physical);
}

}  // namespace
}  // namespace tarvo
