#include "kalkor/engine/results/run_result_files.h"

#include <algorithm>
#include <cassert>

#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"
#include "platform/core/file_binding.h"

namespace tarvo {

namespace {

// Zero records go out in pieces of this size.
constexpr std::size_t kBlankPieceBytes = std::size_t{1} << 20;

Status flush(const std::filesystem::path& file) {
  auto open = fileSystem().open(file, OpenMode::Update);
  if (!open) return open.status();
  if (Status s = (*open)->sync(); !s) return s;
  return (*open)->close();
}

}  // namespace

RunResultFiles::RunResultFiles(const JobFiles& job) : job_(job) {
  for (std::string_view ext : kRunResultExtensions) {
    const std::filesystem::path target = job_.path(ext);
    staged_.push_back({std::string(ext), target, temporaryPathFor(target)});
  }
}

const std::filesystem::path& RunResultFiles::path(std::string_view extension) const {
  const auto found = std::find_if(staged_.begin(), staged_.end(),
                                  [&](const Staged& s) { return equalsIgnoringCase(s.extension, extension); });
  assert(found != staged_.end());
  return found->temporary;
}

Status RunResultFiles::createBlank(std::string_view extension, std::size_t recordSize, std::size_t count) const {
  const std::filesystem::path& file = path(extension);
  FileSystem& fs = fileSystem();
  if (Status s = fs.remove(file); !s) return s;
  auto open = fs.open(file, OpenMode::CreateNew);
  if (!open) return open.status();
  const std::uint64_t total = std::uint64_t{recordSize} * count;
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(std::min<std::uint64_t>(total, kBlankPieceBytes)));
  for (std::uint64_t at = 0; at < total; at += zeros.size()) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(zeros.size(), total - at));
    if (Status s = (*open)->writeAt(at, Bytes(zeros.data(), piece)); !s) return s;
  }
  return (*open)->close();
}

Status RunResultFiles::commit(const TJobHeaderRec& header, std::function<Status()> stillCurrent) {
  FileSystem& fs = fileSystem();
  FileSetCommit set;
  for (const Staged& s : staged_) {
    if (!fs.isFile(s.temporary)) continue;
    if (Status st = flush(s.temporary); !st) {
      discard();
      return st;
    }
    set.adoptWritten(s.target, s.temporary);
  }
  std::vector<std::uint8_t> record(TJobHeaderRec::kSize);
  header.encode(record.data());
  set.replaceKeepingEmpty(job_.path("OGL"), std::move(record));
  if (stillCurrent) set.requireBeforeRenames(std::move(stillCurrent));
  // From here on the set owns the files: it puts them in place, or takes
  // them away, or leaves them to the next opening of the job to finish.
  handedOver_ = true;
  return set.commit();
}

void RunResultFiles::discard() {
  if (handedOver_) return;
  // What cannot be removed is a leftover the next run's clean-up takes.
  for (const Staged& s : staged_) (void)fileSystem().remove(s.temporary);
}

}  // namespace tarvo
