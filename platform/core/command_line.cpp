/*
 * Copies argv into strings the caller owns; only the first "--" is dropped, a second stays an
 * argument.
 */
#include "platform/core/command_line.h"

#include <string_view>

namespace tarvo {

std::vector<std::string> ownArguments(int argc, const char* const* argv) {
  std::vector<std::string> own;
  int first = 1;
  if (argc > 1 && std::string_view(argv[1]) == "--") first = 2;
  for (int i = first; i < argc; ++i) own.emplace_back(argv[i]);
  return own;
}

}  // namespace tarvo
