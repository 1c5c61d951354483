#include "postra/core/state/file_faults.h"

#include "platform/core/record_file.h"

namespace tarvo {

void reportMissingFile(const ResultsState& state, UserInterface& ui, std::string_view extension) {
  showError(ui, "Brak pliku: " + state.JobPath.string() + "." + std::string(extension));
}

void reportDamagedFile(UserInterface& ui, const std::filesystem::path& path) {
  showError(ui, "Uszkodzony plik: " + path.string(), "Powtórz obliczenia");
}

Result<std::vector<std::uint8_t>> readJobRecords(const ResultsState& state, UserInterface& ui,
                                                 std::string_view extension, std::size_t recordSize,
                                                 std::size_t first, std::size_t count, FileFault& fault) {
  const RecordFile file(state.job.path(extension), recordSize);
  if (!file.exists()) {
    fault = FileFault::Missing;
    reportMissingFile(state, ui, extension);
    return Status::notFound("Brak pliku " + file.path().string());
  }
  // A ragged file is damaged even where the block asked for is whole: its
  // records no longer stand where the counts say.
  auto have = file.count();
  auto records = have ? file.readRange(first, count) : Result<std::vector<std::uint8_t>>(have.status());
  if (!records) {
    fault = FileFault::Damaged;
    if (records.kind() == StatusKind::Damaged) reportDamagedFile(ui, file.path());
    else showError(ui, records.message());
    return records.status();
  }
  fault = FileFault::None;
  return records;
}

FileFault checkRecordCount(const ResultsState& state, UserInterface& ui, std::string_view extension,
                           std::size_t recordSize, std::size_t atLeast) {
  const RecordFile file(state.job.path(extension), recordSize);
  if (!file.exists()) {
    reportMissingFile(state, ui, extension);
    return FileFault::Missing;
  }
  auto have = file.count();
  if (!have || *have < atLeast) {
    reportDamagedFile(ui, file.path());
    return FileFault::Damaged;
  }
  return FileFault::None;
}

}  // namespace tarvo
