#include "hubra/core/instance_name.h"

#include <cstdint>
#include <cstdio>

namespace tarvo::hubra {

std::string instanceNameFor(const std::filesystem::path& settingsFile) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(settingsFile, ec);
  const std::string text = (ec ? settingsFile : absolute).lexically_normal().string();
  // FNV-1a: the same name in every build, which a library hash does not promise.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("hubra-") + hex;
}

}  // namespace tarvo::hubra
