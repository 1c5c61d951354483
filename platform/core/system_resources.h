#pragma once
// What the machine can give a run: the physical memory a program may take
// without pushing others out to swap, the memory it has in all, and the file
// system a folder lies on.

#include <cstdint>
#include <filesystem>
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

// Bytes of physical memory the machine has; 0 when unknown.
std::uint64_t totalMemoryBytes();

// The folder where the file system holding `folder` is mounted: the highest
// folder above it on the same device. Empty when `folder` cannot be reached.
std::filesystem::path mountPointOf(const std::filesystem::path& folder);

}  // namespace tarvo
