#pragma once
// How the results program reports a job file it cannot use: a missing file
// by the name the job gives it, a damaged one (short, ragged, fewer records
// than the header counts) by its path with the advice to compute the job
// again. The caller then ends the program, or closes it when it runs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/status.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

enum class FileFault { None, Missing, Damaged };

// A count from the job header as a size; a negative count is none.
inline std::size_t countOf(std::int32_t headerCount) { return static_cast<std::size_t>(std::max(headerCount, 0)); }

// "BŁĄD" "Brak pliku: " + JobPath + "." + ext.
void reportMissingFile(const ResultsState& state, UserInterface& ui, std::string_view extension);
// "BŁĄD" "Uszkodzony plik: " + path, "Powtórz obliczenia".
void reportDamagedFile(UserInterface& ui, const std::filesystem::path& path);

// Records first .. first + count - 1 of <job>.<ext>, in one read. A missing
// file is Missing; a file that is not a whole number of records or ends
// before the last record asked for is Damaged. The fault is reported.
Result<std::vector<std::uint8_t>> readJobRecords(const ResultsState& state, UserInterface& ui,
                                                 std::string_view extension, std::size_t recordSize,
                                                 std::size_t first, std::size_t count, FileFault& fault);

// <job>.<ext> exists, is a whole number of records and holds at least
// `atLeast` of them; a fault is reported.
FileFault checkRecordCount(const ResultsState& state, UserInterface& ui, std::string_view extension,
                           std::size_t recordSize, std::size_t atLeast);

// The block of variant v (1-based) of a result file holding `count` records
// per variant: records (v - 1) x count .. v x count - 1, decoded.
template <typename T>
Result<std::vector<T>> readVariantBlock(const ResultsState& state, UserInterface& ui, std::string_view extension,
                                        std::int32_t variant, std::size_t count, FileFault& fault) {
  const std::size_t first = static_cast<std::size_t>(variant > 0 ? variant - 1 : 0) * count;
  auto bytes = readJobRecords(state, ui, extension, T::kSize, first, count, fault);
  if (!bytes) return bytes.status();
  std::vector<T> records;
  records.reserve(count);
  for (std::size_t at = 0; at < bytes->size(); at += T::kSize) records.push_back(T::decode(bytes->data() + at));
  return records;
}

// Every record of an optional file; a file that cannot be read whole is
// reported as damaged.
template <typename T>
bool readOptional(const ResultsState& state, UserInterface& ui, const JobFile<T>& file, std::vector<T>& out) {
  auto records = state.job.readAll(file);
  if (!records) {
    reportDamagedFile(ui, state.job.path(file.extension()));
    return false;
  }
  out = std::move(*records);
  return true;
}

}  // namespace tarvo
