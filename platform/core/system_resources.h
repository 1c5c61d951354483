#pragma once
// What the machine can give a run: the physical memory a program may take
// without pushing others out to swap.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvo {

// Bytes of physical memory available for new work: the kernel's estimate
// "MemAvailable" (free memory plus caches it can drop), else the free pages
// the C library reports; 0 when neither is known.
std::uint64_t availableMemoryBytes();

// The "MemAvailable:" value of a /proc/meminfo text in bytes (the file gives
// kB); nothing when the line is missing or malformed.
std::optional<std::uint64_t> memAvailableFromMeminfo(std::string_view meminfo);

}  // namespace tarvo
