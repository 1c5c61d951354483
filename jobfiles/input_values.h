#pragma once
// The numbers of the job files that scale the stiffness and the loads of a
// calculation (coordinates, section constants, moduli and unit weights,
// forces, moving forces and their places, line loads, gravity factors), checked where a calculation reads
// them. A NaN, an infinity or a magnitude above kAbsurdMagnitude is no
// value any model has: such a number would spread through the whole system
// of equations, so it stops the calculation before anything is written,
// named by file, record and field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "jobfiles/bound_files.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/status.h"

namespace tarvo {

inline constexpr double kAbsurdMagnitude = 1e30;

// Finite and of at most kAbsurdMagnitude in magnitude.
bool isSaneInputValue(double value);

struct InputValueFault {
  std::string file;         // the file's name, e.g. "RAMA.PRZ"
  std::size_t record = 0;   // 1-based
  std::string field;        // as the dialogs name it: "A", "Jy", "E", "PX", ...
  double value = 0;

  // "Niedopuszczalna liczba: E = nan"
  std::string text() const;
  // "RAMA.MAT, rekord 2"
  std::string place() const;
};

// The first faulty value of the first `count` records of the file (all
// records when count is negative); none when every value is sane or the file
// is missing. An error is a file that cannot be read. Defined for the
// records of .WEZ, .WES, .PRZ, .MAT, .SRU, .SKU, .TYL and .WAR.
template <typename T>
Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles& job, const JobFile<T>& file,
                                                            std::int64_t count = -1);

// The model files of a job in the order a calculation meets them: section
// and material constants (the header's counts), moving forces, nodal
// forces, line-load types and the gravity factors of the header's schemes.
// Nodes are checked by the caller, which knows whether it reads .WEZ or
// .WES.
Result<std::optional<InputValueFault>> findFaultyModelValue(const JobFiles& job, const TJobHeaderRec& header);

}  // namespace tarvo
