#pragma once
// A run commits its results only for the model it read. Another program
// may prepare a changed model while the run reads or computes (the model
// editor starts the solver and does not wait, so the next "Obliczenia" is
// one click away); results of the old model put over the new one would be
// shown as the new model's, with a header that says it was computed.
//
// So the files of the job are noted (device, inode, size and the last
// change of the content, or their absence) as the run begins, before it
// reads any of them (the header read earlier is compared by its bytes);
// every file of the job the run looks at from then on is one of its inputs;
// and at the commit, while the folder's sets are held off, every input must
// still be what it was. A file replaced, written, made or deleted meanwhile
// refuses the commit, whatever it holds now. Files of other jobs and files
// of this job the run never looks at (a thumbnail, the results program's
// own files) may change freely.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "jobfiles/job_file_set.h"
#include "platform/core/file_system.h"
#include "platform/core/status.h"

namespace tarvo {

inline constexpr std::string_view kModelChangedDuringRun = "Model zmieniono w czasie obliczeń";

// Installed (ScopedFileSystem) for the length of a run: every call goes on
// to the file system that was in use when the watch began.
class RunInputsWatch final : public ForwardingFileSystem {
 public:
  // Notes every entry of the job's set in its folder as it is now.
  RunInputsWatch(FileSystem& inner, const JobFiles& job);

  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override;
  bool isFile(const std::filesystem::path& path) override;
  Result<std::uint64_t> fileSize(const std::filesystem::path& path) override;
  Result<FileStamp> stamp(const std::filesystem::path& path) override;
  Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status remove(const std::filesystem::path& path) override;

  // Ok while every file of the job the run looked at is what it was when
  // the watch began (files this run wrote aside); otherwise an error naming
  // the first that is not.
  Status inputsUnchanged();

 private:
  // What a path held: the file (device, inode), its size and the last
  // change of its content, or the kind of error its stamp gave (NotFound
  // for a file that was not there). The time of the entry is left out: a
  // second name given to a file and taken back (the look whether the disk
  // has such names, a set keeping an old content aside) changes it, and
  // not what the file holds.
  struct Seen {
    StatusKind kind = StatusKind::Ok;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const Seen&) const = default;
  };
  Seen seenNow(const std::filesystem::path& path);
  void looked(const std::filesystem::path& path);
  void written(const std::filesystem::path& path);
  bool ofTheJob(const std::filesystem::path& path) const;

  std::string folder_;  // lexically normal, "" for the working folder
  std::string name_;
  std::mutex mutex_;
  std::map<std::string, Seen> atStart_;
  std::map<std::string, std::filesystem::path> looked_;
  std::set<std::string> written_;
};

}  // namespace tarvo
