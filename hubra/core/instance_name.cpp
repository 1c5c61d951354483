#include "hubra/core/instance_name.h"

#include "platform/core/stable_hash.h"

namespace tarvo::hubra {

std::string instanceNameFor(const std::filesystem::path& settingsFile) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(settingsFile, ec);
  const std::string text = (ec ? settingsFile : absolute).lexically_normal().string();
  return "hubra-" + hex16(stableHash64(text));
}

}  // namespace tarvo::hubra
