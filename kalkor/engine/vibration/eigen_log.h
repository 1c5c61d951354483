#pragma once
// <job>.ITD, the log of a natural-vibration run: a cp1250 text with one line
// per frequency ending in CR LF, the circular frequency [rad/s] in the
// variable form (width 4, 4 decimals), four blanks, then the last change of
// its eigenvalue [%] in the fixed form right-aligned in 10 characters with
// 4 decimals. Numbers keep the solver's leading blanks, take the decimal
// sign of the settings and show magnitudes below the job's minimum number
// as zero.

#include <filesystem>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "platform/core/status.h"

namespace tarvo {

// The text in UTF-8; line i for omega[i] and changes[i].
std::string EigenLogText(const std::vector<double>& omega, const std::vector<double>& changes,
                         const NumberFormat& format);

// Makes the file anew with the text in cp1250 (a log: an old file or a
// link of its name is deleted, never followed).
Status WriteEigenLog(const std::filesystem::path& path, const std::vector<double>& omega,
                     const std::vector<double>& changes, const NumberFormat& format);

}  // namespace tarvo
