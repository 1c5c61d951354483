/*
 * Builds the whole log in memory as UTF-8 text, converts it in one go to cp1250 and hands the
 * bytes to a freshly made file, passing that call's status back.
 */
#include "kalkor/engine/vibration/eigen_log.h"

#include <algorithm>

#include "platform/core/cp1250.h"
#include "platform/core/file_system.h"

namespace tarvo {

std::string EigenLogText(const std::vector<double>& omega, const std::vector<double>& changes,
                         const NumberFormat& format) {
  std::string text;
  // With unequal lengths the surplus values are dropped, so neither index runs past its vector; an
  // empty input gives an empty text.
  const std::size_t lines = std::min(omega.size(), changes.size());
  for (std::size_t i = 0; i < lines; ++i) {
    text += FormatReal(RealMode::Variable, 4, omega[i], 4, format, NumberDialect::Padded);
    text += "    ";
    text += FormatReal(RealMode::Fixed, 10, changes[i], 4, format, NumberDialect::Padded);
    text += "\r\n";
  }
  return text;
}

Status WriteEigenLog(const std::filesystem::path& path, const std::vector<double>& omega,
                     const std::vector<double>& changes, const NumberFormat& format) {
  const std::string bytes = utf8ToCp1250(EigenLogText(omega, changes, format));
  const std::vector<std::uint8_t> content(bytes.begin(), bytes.end());
  return writeFreshFile(path, content);
}

}  // namespace tarvo
