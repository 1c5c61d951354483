#include "platform/core/system_resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

namespace tarvo {

namespace {

// The "MemAvailable:" line of /proc/meminfo in bytes; 0 when it is missing.
std::uint64_t memAvailableFromProc() {
  const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  // The whole table is a few kilobytes; the line sits near the top.
  char buffer[8192];
  std::size_t size = 0;
  while (size < sizeof buffer) {
    const ssize_t got = ::read(fd, buffer + size, sizeof buffer - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  const std::string_view text(buffer, size);
  constexpr std::string_view kKey = "MemAvailable:";
  std::size_t at = text.find(kKey);
  if (at == std::string_view::npos) return 0;
  at = text.find_first_not_of(' ', at + kKey.size());
  if (at == std::string_view::npos) return 0;
  std::uint64_t kilobytes = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), kilobytes);
  if (error != std::errc() || end == text.data() + at) return 0;
  return kilobytes * 1024;
}

}  // namespace

std::uint64_t availableMemoryBytes() {
  if (const std::uint64_t bytes = memAvailableFromProc(); bytes > 0) return bytes;
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace tarvo
