#include "platform/core/system_resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <limits>
#include <string>

namespace tarvo {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// /proc/meminfo is a kernel query, not a file of the suite: it reports a size
// of 0 and is read until the end, so it is read here directly rather than
// through the file-system interface.
std::optional<std::string> readProcMeminfo() {
  const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      if (got < 0) return std::nullopt;
      return text;
    }
    text.append(block, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::optional<std::uint64_t> memAvailableFromMeminfo(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  std::size_t at = 0;
  while (at < meminfo.size()) {
    std::size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, kKey.size()) != kKey) continue;
    std::string_view rest = trimmed(line.substr(kKey.size()));
    if (rest.size() < 3 || rest.substr(rest.size() - 3) != " kB") return std::nullopt;
    rest = trimmed(rest.substr(0, rest.size() - 3));
    std::uint64_t kilobytes = 0;
    auto [stop, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
    if (ec != std::errc() || stop != rest.data() + rest.size() || rest.empty()) return std::nullopt;
    if (kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024) return std::nullopt;
    return kilobytes * 1024;
  }
  return std::nullopt;
}

std::uint64_t availableMemoryBytes() {
  if (auto text = readProcMeminfo())
    if (auto bytes = memAvailableFromMeminfo(*text)) return *bytes;
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t totalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::filesystem::path mountPointOf(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path at = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
  struct stat st {};
  if (ec || ::stat(at.c_str(), &st) != 0) return {};
  const dev_t device = st.st_dev;
  while (at.has_relative_path()) {
    const std::filesystem::path parent = at.parent_path();
    if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
    at = parent;
  }
  return at;
}

}  // namespace tarvo
