#include "jobfiles/job_file_rules.h"

#include <algorithm>

namespace tarvo {

bool isAllowedJobName(std::string_view name) {
  const bool forbiddenCharacter = std::any_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || c == '.' || u < 0x20 || u == 0x7f;
  });
  return name.find_first_not_of(' ') != std::string_view::npos && name.front() != '-' && !forbiddenCharacter;
}

}  // namespace tarvo
