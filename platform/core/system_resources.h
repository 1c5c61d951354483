#pragma once
// What the machine offers the running program now. These queries read the
// operating system's own tables, not job files, so they bypass the file
// system interface.

#include <cstdint>

namespace tarvo {

// Bytes of physical memory that new allocations can take without swapping:
// MemAvailable of /proc/meminfo, else the free pages the system reports;
// 0 when the system says neither.
std::uint64_t availableMemoryBytes();

}  // namespace tarvo
