#include "platform/core/one_version_read.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/file_set_records.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

// A read whose files changed is tried this often in all; between two tries
// a commit of milliseconds ends, and the finishing before each try waits for
// a set still being written.
constexpr int kTries = 5;
constexpr std::chrono::milliseconds kPauseBetweenTries{50};

// What a path was when the read first looked at it.
struct Seen {
  StatusKind kind = StatusKind::Ok;  // NotFound for a file that was not there
  FileStamp stamp;
  bool operator==(const Seen&) const = default;
};

Seen seenNow(FileSystem& fs, const std::filesystem::path& path) {
  auto stamp = fs.stamp(path);
  if (!stamp) return {stamp.status().kind(), {}};
  return {StatusKind::Ok, *stamp};
}

// The file system in use during one try: every call goes to the one that
// was in use, and each file the read opens or asks about is noted first,
// before the call, so a file replaced between the note and the call shows
// as changed at the end.
class WatchingFileSystem final : public ForwardingFileSystem {
 public:
  explicit WatchingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override {
    if (mode == OpenMode::Read || mode == OpenMode::ReadOwn)
      note(path);
    else
      written(path);
    return inner().open(path, mode);
  }
  bool isFile(const std::filesystem::path& path) override {
    note(path);
    return inner().isFile(path);
  }
  Result<std::uint64_t> fileSize(const std::filesystem::path& path) override {
    note(path);
    return inner().fileSize(path);
  }
  Result<FileStamp> stamp(const std::filesystem::path& path) override {
    note(path);
    return inner().stamp(path);
  }
  Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    written(from);
    written(to);
    return inner().rename(from, to);
  }
  Result<bool> renameIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to) override {
    written(from);
    written(to);
    return inner().renameIfAbsent(from, to);
  }
  Status hardLink(const std::filesystem::path& from, const std::filesystem::path& to) override {
    written(from);
    written(to);
    return inner().hardLink(from, to);
  }
  Status remove(const std::filesystem::path& path) override {
    written(path);
    return inner().remove(path);
  }
  Status removeAll(const std::filesystem::path& path) override {
    written(path);
    return inner().removeAll(path);
  }
  Status createFolders(const std::filesystem::path& path) override {
    written(path);
    return inner().createFolders(path);
  }

  // Whether every file noted is still what it was.
  bool unchanged() {
    std::lock_guard lock(mutex_);
    for (const auto& [path, seen] : seen_)
      if (!written_.contains(path) && !(seenNow(inner(), path) == seen)) return false;
    return true;
  }

 private:
  void note(const std::filesystem::path& path) {
    const std::string key = path.lexically_normal().string();
    std::lock_guard lock(mutex_);
    if (!seen_.contains(key)) seen_.emplace(key, seenNow(inner(), path));
  }
  // A file this very process changes is no sign of another writer, nor is
  // the change it makes to the folders holding it (a step back saved in the
  // job's step-back folder during the opening changes that folder's times).
  void written(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    for (std::filesystem::path p = path.lexically_normal(); !p.empty(); p = p.parent_path()) {
      written_.insert(p.string());
      if (p == p.parent_path()) break;
    }
  }

  std::mutex mutex_;
  std::map<std::string, Seen> seen_;
  std::set<std::string> written_;
};

// The set records in the folder, each with its last change: a record that
// comes or goes during a read is a commit that ran through it.
std::vector<std::pair<std::string, std::int64_t>> recordsIn(FileSystem& fs, const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::int64_t>> records;
  auto entries = fs.list(folder);
  if (!entries) return records;
  for (const std::filesystem::path& entry : *entries) {
    std::string name = entry.filename().string();
    if (!isFileSetRecordName(name)) continue;
    auto info = fs.entry(entry);
    records.emplace_back(std::move(name), info ? info->modifiedNs : 0);
  }
  std::sort(records.begin(), records.end());
  return records;
}

void addOnce(std::vector<std::string>& to, const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings)
    if (std::find(to.begin(), to.end(), w) == to.end()) to.push_back(w);
}

// One run of a read: once it saw a change, it stays changed, even when a
// record that came has gone again by the end.
class Attempt {
 public:
  Attempt(FileSystem& inner, const std::filesystem::path& folder)
      : inner_(inner), folder_(folder), watching_(inner), recordsBefore_(recordsIn(inner, folder)) {}
  WatchingFileSystem& watching() { return watching_; }
  bool oneVersion() {
    if (!changed_ && !(watching_.unchanged() && recordsIn(inner_, folder_) == recordsBefore_)) changed_ = true;
    return !changed_;
  }

 private:
  FileSystem& inner_;
  std::filesystem::path folder_;
  WatchingFileSystem watching_;
  std::vector<std::pair<std::string, std::int64_t>> recordsBefore_;
  bool changed_ = false;
};

// The run under way on this thread, if any.
thread_local Attempt* attemptUnderWay = nullptr;

}  // namespace

bool stillOneVersion() { return attemptUnderWay == nullptr || attemptUnderWay->oneVersion(); }

FileSetFinishing readOneVersion(const std::filesystem::path& folder, const std::function<void()>& read) {
  const std::filesystem::path listed = folderToList(folder);
  FileSetFinishing out;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kPauseBetweenTries);
    FileSetFinishing finished = finishUnfinishedFileSets(folder);
    addOnce(out.warnings, finished.warnings);
    if (!finished.readable()) {
      out.busy = finished.busy;
      return out;
    }
    Attempt run(fileSystem(), listed);
    {
      Attempt* const outer = attemptUnderWay;
      attemptUnderWay = &run;
      struct Restore {
        Attempt* outer;
        ~Restore() { attemptUnderWay = outer; }
      } restore{outer};
      ScopedFileSystem scope(run.watching());
      read();
    }
    if (run.oneVersion()) return out;
  }
  out.busy = Status::invalid("Zadanie jest właśnie zapisywane (pliki w folderze " + listed.string() +
                             " zmieniały się podczas czytania). Spróbuj ponownie, gdy zapis się skończy.");
  return out;
}

}  // namespace tarvo
