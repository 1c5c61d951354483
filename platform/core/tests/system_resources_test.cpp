#include "platform/core/system_resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tarvo {
namespace {

TEST(SystemResources, MemAvailableLineOfMeminfo) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"MemTotal:       16318480 kB\nMemFree:         1043716 kB\nMemAvailable:    9876543 kB\nBuffers: 1 kB\n",
       std::uint64_t{9876543} * 1024},
      {"MemAvailable: 0 kB", std::uint64_t{0}},
      {"MemTotal:       16318480 kB\nMemFree:         1043716 kB\n", std::nullopt},
      {"MemAvailable:    12x4 kB\n", std::nullopt},
      {"MemAvailable:    1234\n", std::nullopt},
      {"MemAvailable:         kB\n", std::nullopt},
      {"MemAvailable: 18446744073709551615 kB\n", std::nullopt},  // overflows bytes
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(memAvailableFromMeminfo(c.text), c.bytes) << c.text;
}

TEST(SystemResources, AvailableMemoryIsSomeOfThePhysicalMemory) {
  const auto physical = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                        static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  const std::uint64_t available = availableMemoryBytes();
  EXPECT_GT(available, 0u);
  EXPECT_LE(available, physical);
}

TEST(SystemResources, TotalMemoryAndMountPoints) {
  EXPECT_EQ(totalMemoryBytes(), static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                                    static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)));
  EXPECT_GE(totalMemoryBytes(), availableMemoryBytes());
  EXPECT_EQ(mountPointOf("/"), std::filesystem::path("/"));
  // /proc is a file system of its own; a folder in it lies on it.
  EXPECT_EQ(mountPointOf("/proc/self"), std::filesystem::path("/proc"));
  const auto temp = std::filesystem::temp_directory_path();
  const auto mount = mountPointOf(temp);
  EXPECT_EQ(std::filesystem::canonical(temp).string().rfind(mount.string(), 0), 0u);
  EXPECT_TRUE(mountPointOf("/no/such/folder/here").empty());
}

}  // namespace
}  // namespace tarvo
