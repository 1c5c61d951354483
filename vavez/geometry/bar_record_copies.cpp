/*
 * Gives the new parts of a divided bar their own load and subsoil records. Each file is decoded
 * whole, extended in memory and encoded back into the caller's FileSetCommit; nothing here writes
 * to disk. Reads prefer content already staged in that commit, so calls for several bars must
 * share one commit to build on each other. An error can come back after an earlier kind was
 * staged, so a commit is fit to write only when the calls returned ok. perBarRecordsBefore serves
 * undo instead, recovering the old contents from the edit journal.
 */
#include "vavez/geometry/bar_record_copies.h"

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "platform/core/record_bytes.h"

namespace tarvo {

namespace {

// The span [from, to] of the loaded run between two fractions of the bar.
void placeOnPart(TLineLoadRec& load, float a, float b, double from, double to) {
  // Equal positions mean a constant load, which has no run to divide. Otherwise a = 0, b = 1 with
  // the part from 0.25 to 0.5 gives a = 0.25, b = 0.5.
  if (a == b) return;
  load.a = static_cast<float>(a + from * (b - a));
  load.b = static_cast<float>(a + to * (b - a));
}

// The records of a file as the set will leave it: its staged content when
// an earlier copy of the same call staged one, else the file on disk.
template <typename T>
Result<std::vector<T>> currentRecords(const JobFiles& job, const JobFile<T>& file, const FileSetCommit& commit) {
  // The staged bytes must win: starting from the disk file would lose the copies staged for an
  // earlier bar when this result replaces them.
  if (const auto* staged = commit.pending(job.path(file.extension()))) return decodeRecords<T>(*staged);
  return job.readAll(file);
}

template <typename T>
bool present(const JobFiles& job, const JobFile<T>& file, const FileSetCommit& commit) {
  // A file that exists only in the set counts too, matching where currentRecords reads from.
  return commit.pending(job.path(file.extension())) || job.exists(file.extension());
}

// Rebuilds the record list in order and stages it. `adjust` receives each resulting record with
// its part number, 0 for the original bar, and may change it in place.
template <typename T, typename Adjust>
Status copyKind(const JobFiles& job, const JobFile<T>& file, std::int32_t bar, std::int32_t first,
                std::int32_t last, Adjust adjust, FileSetCommit& commit) {
  if (!present(job, file, commit)) return Status::ok();
  auto records = currentRecords(job, file, commit);
  if (!records) return records.status();
  std::vector<T> out;
  out.reserve(records->size());
  bool copied = false;
  for (const T& record : *records) {
    if (record.bar != bar) {
      out.push_back(record);
      continue;
    }
    copied = true;
    out.push_back(record);
    adjust(out.back(), 0);
    for (std::int32_t part = first + 1; part <= last; ++part) {
      // Starts from the untouched record, not from out.back(), which is already cut to part 0. The
      // cuts are fractions of the whole bar, so cutting a cut record would shrink the run twice.
      T copy = record;
      copy.bar = part;
      adjust(copy, part - first);
      out.push_back(copy);
    }
  }
  // A file with no record of this bar is left out of the set and so is not rewritten.
  if (copied) commit.replace(job.path(file.extension()), encodeRecords(out));
  return Status::ok();
}

}  // namespace

Status CopyBarLoadRecords(const JobFiles& job, const TJobHeaderRec& header, std::int32_t bar, std::int32_t first,
                          std::int32_t last, const BarPartCuts& cuts, FileSetCommit& commit, bool fromSecondEnd) {
  // Without new parts, or with a number of cuts that doesn't match them, nothing is staged and the
  // result is still ok.
  if (last <= first || cuts.size() != static_cast<std::size_t>(last - first)) return Status::ok();
  auto schemes = job.readFirst(files::kWAR, header.schemeCount);
  if (!schemes) return schemes.status();
  auto flagged = [&](LoadKind kind) {
    for (const TLoadSchemeRec& s : *schemes)
      if (s.hasLoadKind(kind)) return true;
    return false;
  };
  // Part 0 is the bar itself, part i its i-th copy.
  auto partStart = [&](std::int32_t part) { return part == 0 ? 0.0 : cuts[static_cast<std::size_t>(part - 1)]; };
  // The last part has no following cut and runs to 1. With cuts {0.25, 0.6} the parts are 0 to
  // 0.25, 0.25 to 0.6 and 0.6 to 1.
  auto partEnd = [&](std::int32_t part) {
    return static_cast<std::size_t>(part) < cuts.size() ? cuts[static_cast<std::size_t>(part)] : 1.0;
  };
  // Each piece is placed from the original's own positions.
  // Parts counted from the bar's second end run the other way: a part's
  // first end is the end nearer that node.
  auto divide = [&](TLineLoadRec& load, std::int32_t part) {
    // With a = 0, b = 1 and one cut at 0.25, part 0 gets a = 1, b = 0.75 and part 1 gets a = 0.75,
    // b = 0.
    if (fromSecondEnd) placeOnPart(load, load.a, load.b, 1 - partStart(part), 1 - partEnd(part));
    else placeOnPart(load, load.a, load.b, partStart(part), partEnd(part));
  };
  if (flagged(LoadKind::BarLineLoads))
    if (Status s = copyKind(job, files::kLIB, bar, first, last, divide, commit); !s) return s;
  auto unchanged = [](auto&, std::int32_t) {};
  if (flagged(LoadKind::BarTemperatureIncrements))
    if (Status s = copyKind(job, files::kTEB, bar, first, last, unchanged, commit); !s) return s;
  if (flagged(LoadKind::BarShrinkage))
    if (Status s = copyKind(job, files::kSKB, bar, first, last, unchanged, commit); !s) return s;
  return Status::ok();
}

Status CopyBarSubsoilRecords(const JobFiles& job, std::int32_t bar, std::int32_t first, std::int32_t last,
                             FileSetCommit& commit) {
  if (last <= first || !present(job, files::kEGR, commit)) return Status::ok();
  auto records = currentRecords(job, files::kEGR, commit);
  if (!records) return records.status();
  // The loop runs on past the first match, so the last record decides; 0 also stands for a bar
  // without a record.
  std::uint8_t type = 0;
  for (const TSubsoilElementRec& r : *records)
    if (r.bar == bar) type = r.subsoilType;
  if (type == 0) return Status::ok();
  for (std::int32_t part = first + 1; part <= last; ++part) {
    TSubsoilElementRec copy;
    copy.bar = part;
    copy.subsoilType = type;
    // Appending is enough to override an older record of the same bar number, since the last one
    // counts when this function reads the file.
    records->push_back(copy);
  }
  commit.replace(job.path("EGR"), encodeRecords(*records));
  return Status::ok();
}

std::vector<std::string> perBarRecordExtensions() { return {"LIB", "TEB", "SKB", "EGR"}; }

std::vector<std::filesystem::path> perBarRecordFiles(const JobFiles& job) {
  std::vector<std::filesystem::path> out;
  for (const std::string& e : perBarRecordExtensions()) out.push_back(job.path(e));
  return out;
}

std::vector<KeptJobFile> perBarRecordsBefore(const JobFiles& job, const EditJournal& journal) {
  std::vector<KeptJobFile> out;
  for (const std::string& e : perBarRecordExtensions()) {
    const std::filesystem::path file = job.path(e);
    const auto first = std::find_if(journal.entries.begin(), journal.entries.end(), [&](const EditJournal::Entry& entry) {
      return entry.kind == EditJournal::Kind::FileReplaced && entry.file == file;
    });
    // The search runs from the front because a later entry for the same file would hold content
    // this run had already changed.
    if (first != journal.entries.end()) out.push_back({e, first->oldContent.value_or(std::vector<std::uint8_t>{})});
  }
  return out;
}

}  // namespace tarvo
