#include "platform/core/file_set_commit.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/file_set_record.h"
#include "platform/core/file_system.h"
#include "platform/core/folder_commit_lock.h"

namespace tarvo {

namespace {

using file_set::Direction;
using file_set::Record;
using file_set::Step;

constexpr std::string_view kRecordBase = ".zestaw";

// The records this process is committing now: they are not abandoned, though
// their process runs (a set interrupted within a test's process is).
std::mutex activeMutex;
std::set<std::string>& activeRecords() {
  static std::set<std::string> records;  // file names: unique to a process
  return records;
}

class ActiveRecord {
 public:
  explicit ActiveRecord(const std::filesystem::path& record) : record_(record.filename().string()) {
    std::lock_guard lock(activeMutex);
    activeRecords().insert(record_);
  }
  ~ActiveRecord() {
    std::lock_guard lock(activeMutex);
    activeRecords().erase(record_);
  }
  ActiveRecord(const ActiveRecord&) = delete;
  ActiveRecord& operator=(const ActiveRecord&) = delete;

 private:
  std::string record_;
};

// The temporary is created exclusively, so a file or a link planted under its
// name is never written through. `created` tells whether it was made (and so
// is ours to remove).
Status writeTemporary(FileSystem& fs, const std::filesystem::path& temp, Bytes content, bool& created) {
  auto file = fs.open(temp, OpenMode::CreateNew);
  if (!file) return file.status();
  created = true;
  if (!content.empty())
    if (Status s = (*file)->writeAt(0, content); !s) return s;
  if (Status s = (*file)->sync(); !s) return s;
  return (*file)->close();
}

// A flushed copy of `from` in a new file `to`, in blocks, so a large file is
// never held whole.
Status copyInto(FileSystem& fs, const std::filesystem::path& from, const std::filesystem::path& to, bool& created) {
  auto source = fs.open(from, OpenMode::Read);
  if (!source) return source.status();
  auto size = (*source)->size();
  if (!size) return size.status();
  auto copy = fs.open(to, OpenMode::CreateNew);
  if (!copy) return copy.status();
  created = true;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min<std::uint64_t>(*size, std::uint64_t{1} << 20)));
  for (std::uint64_t at = 0; at < *size; at += block.size()) {
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), *size - at));
    const MutableBytes part(block.data(), length);
    if (Status s = (*source)->readAt(at, part); !s) return s;
    if (Status s = (*copy)->writeAt(at, part); !s) return s;
  }
  if (Status s = (*copy)->sync(); !s) return s;
  return (*copy)->close();
}

file_set::Identity identityOf(const FileStamp& stamp) { return {stamp.device, stamp.inode}; }

// The old content kept aside under a second name of the same file, which
// costs nothing (the set renames over the target, so the old file's content
// stays as it is); a copy where the file system has no second names.
Status keepAside(FileSystem& fs, const std::filesystem::path& from, const std::filesystem::path& to, bool& created) {
  const Status linked = fs.hardLink(from, to);
  if (linked) {
    created = true;
    return Status::ok();
  }
  if (linked.kind() != StatusKind::Invalid) return linked;
  return copyInto(fs, from, to, created);
}

Bytes textBytes(const std::string& text) {
  return Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

namespace file_set {

bool exists(FileSystem& fs, const std::filesystem::path& path) { return !path.empty() && fs.entry(path).isOk(); }

// Whether the target of a file the set makes anew is the set's new content
// (renamed in before the set turned back), not something that was there.
bool madeBySet(FileSystem& fs, const Step& s) {
  auto info = fs.entry(s.target);
  if (!info || info->kind != EntryKind::File) return false;
  if (!s.stamped) return true;
  auto now = fs.stamp(s.target);
  return now && now->device == s.temporaryIdentity.device && now->inode == s.temporaryIdentity.inode;
}

Status putBack(FileSystem& fs, const Record& record) {
  for (const Step& s : record.steps) {
    if (!s.kept.empty()) {
      if (exists(fs, s.kept))
        if (Status st = fs.rename(s.kept, s.target); !st && exists(fs, s.kept)) return st;
    } else if (!s.temporary.empty() && madeBySet(fs, s)) {
      if (Status st = fs.remove(s.target); !st) return st;
    }
  }
  for (const Step& s : record.steps)
    if (!s.temporary.empty())
      if (Status st = fs.remove(s.temporary); !st) return st;
  return Status::ok();
}

Status runFolderSteps(FileSystem& fs, const Record& record) {
  for (const file_set::FolderStep& f : record.folders) {
    if (!fs.isFolder(f.from)) continue;  // moved or removed already
    if (f.to.empty()) {
      if (Status s = fs.removeAll(f.from); !s) return s;
    } else if (!exists(fs, f.to)) {
      if (Status s = fs.rename(f.from, f.to); !s && fs.isFolder(f.from)) return s;
    }
  }
  return Status::ok();
}

void removeOldCopies(FileSystem& fs, const Record& record) {
  for (const Step& s : record.steps)
    if (!s.kept.empty()) (void)fs.remove(s.kept);
}

bool isActive(const std::filesystem::path& record) {
  std::lock_guard lock(activeMutex);
  return activeRecords().count(record.filename().string()) > 0;
}

}  // namespace file_set

using file_set::putBack;
using file_set::removeOldCopies;

bool holdsFileSetTemporaries(const std::string& name) { return name.compare(0, kRecordBase.size(), kRecordBase) == 0; }

bool isFileSetRecordName(const std::string& name) {
  // ".zestaw.tmp<pid>-<serial>-<machine>"; a second ".tmp" marks a temporary
  // of a record being rewritten, not a record.
  const std::string head = std::string(kRecordBase) + ".tmp";
  return name.compare(0, head.size(), head) == 0 && name.rfind(".tmp") == kRecordBase.size();
}

void FileSetCommit::put(Entry entry) {
  for (Entry& e : entries_)
    if (e.target == entry.target) {
      // An earlier adopted temporary that is replaced is no longer the set's.
      if (!e.adopted.empty() && e.adopted != entry.adopted) (void)fileSystem().remove(e.adopted);
      e = std::move(entry);
      return;
    }
  entries_.push_back(std::move(entry));
}

void FileSetCommit::replace(const std::filesystem::path& target, std::vector<std::uint8_t> content) {
  const bool deletes = content.empty();
  put({target, std::move(content), {}, deletes});
}

void FileSetCommit::replaceKeepingEmpty(const std::filesystem::path& target, std::vector<std::uint8_t> content) {
  put({target, std::move(content), {}, false});
}

void FileSetCommit::adoptWritten(const std::filesystem::path& target, const std::filesystem::path& writtenTemporary) {
  put({target, {}, writtenTemporary, false});
}

void FileSetCommit::remove(const std::filesystem::path& target) { put({target, {}, {}, true}); }

void FileSetCommit::moveFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  folders_.push_back({from, to});
}

void FileSetCommit::removeFolder(const std::filesystem::path& folder) { folders_.push_back({folder, {}}); }

const std::vector<std::uint8_t>* FileSetCommit::pending(const std::filesystem::path& target) const {
  for (const Entry& e : entries_)
    if (e.target == target) return e.adopted.empty() ? &e.content : nullptr;
  return nullptr;
}

Status FileSetCommit::commit() const {
  if (entries_.empty() && folders_.empty()) return Status::ok();
  FileSystem& fs = fileSystem();
  const std::filesystem::path folder =
      entries_.empty() ? folders_.front().first.parent_path() : entries_.front().target.parent_path();
  Record record;
  std::vector<std::filesystem::path> made;  // temporaries and copies this commit created
  // The first error is the one reported; a temporary that cannot be removed
  // is only litter beside the job.
  auto refuse = [&](const Status& s, const std::filesystem::path& target) {
    for (const std::filesystem::path& p : made) (void)fs.remove(p);
    for (const Entry& e : entries_)
      if (!e.adopted.empty()) (void)fs.remove(e.adopted);
    return Status::error(s.kind(), "Nie można zapisać pliku " + target.string() + ": " + s.message());
  };
  // The record names its files by bare names, so a set keeps to one folder.
  for (const Entry& e : entries_)
    if (e.target.parent_path() != folder || e.target.filename().empty())
      return refuse(Status::invalid("zestaw plików z dwóch folderów"), e.target);
  for (const auto& [from, to] : folders_)
    if (from.parent_path() != folder || (!to.empty() && to.parent_path() != folder))
      return refuse(Status::invalid("zestaw plików z dwóch folderów"), from);
  for (const Entry& e : entries_) {
    if (e.deletes) continue;
    Step step;
    step.target = e.target;
    step.temporary = e.adopted;
    if (step.temporary.empty()) {
      step.temporary = temporaryPathFor(e.target);
      bool created = false;
      const Status s = writeTemporary(fs, step.temporary, e.content, created);
      if (created) made.push_back(step.temporary);
      if (!s) return refuse(s, e.target);
    }
    auto written = fs.stamp(step.temporary);
    if (!written) return refuse(written.status(), e.target);
    step.temporaryIdentity = identityOf(*written);
    record.steps.push_back(std::move(step));
  }
  for (const Entry& e : entries_)
    if (e.deletes && fs.isFile(e.target)) {
      Step step;
      step.target = e.target;
      record.steps.push_back(std::move(step));
    }
  // From the check to the last rename no other set of the folder runs.
  const FolderCommitLock held(folder);
  if (precondition_)
    if (Status s = precondition_(); !s) {
      for (const std::filesystem::path& p : made) (void)fs.remove(p);
      for (const Entry& e : entries_)
        if (!e.adopted.empty()) (void)fs.remove(e.adopted);
      return s;
    }
  // The old content of every file the set replaces or deletes is copied
  // aside, so a step refused part-way can put the earlier ones back. What
  // each file was then goes into the record too: a set finished late by
  // another program must not put its files over ones changed since.
  for (Step& step : record.steps) {
    step.stamped = true;
    if (!fs.isFile(step.target)) continue;
    auto was = fs.stamp(step.target);
    if (!was) return refuse(was.status(), step.target);
    step.begin = *was;
    const std::filesystem::path copy = temporaryPathFor(step.target);
    bool created = false;
    Status s = keepAside(fs, step.target, copy, created);
    if (created) made.push_back(copy);
    auto copied = s ? fs.stamp(copy) : Result<FileStamp>(s);
    if (!copied) return refuse(copied.status(), step.target);
    step.kept = copy;
    step.keptIdentity = identityOf(*copied);
  }
  // Deletions first, then renames: a record whose temporaries are all gone
  // belongs to a set that is wholly in.
  std::stable_partition(record.steps.begin(), record.steps.end(), [](const Step& s) { return s.temporary.empty(); });
  for (const auto& [from, to] : folders_) {
    if (!fs.isFolder(from)) continue;
    auto was = fs.stamp(from);
    if (!was) return refuse(was.status(), from);
    record.folders.push_back({from, to, identityOf(*was)});
  }

  const std::filesystem::path recordFile = temporaryPathFor(folder / std::string(kRecordBase));
  const ActiveRecord active(recordFile);  // before it exists, so no finishing in this process takes it
  {
    bool created = false;
    const Status s = writeTemporary(fs, recordFile, textBytes(file_set::encode(record)), created);
    if (created) made.push_back(recordFile);
    if (!s) return refuse(s, entries_.empty() ? folder : entries_.front().target);
  }

  // The names of the temporaries, the old copies and the record are on the
  // disk before any rename. From here on only deletions and renames, each
  // atomic on its own.
  (void)fs.syncFolder(folderToList(folder));
  std::size_t done = 0;
  for (; done < record.steps.size(); ++done) {
    const Step& s = record.steps[done];
    const Status st = s.temporary.empty() ? fs.remove(s.target) : fs.rename(s.temporary, s.target);
    if (st) continue;
    const Status cause = Status::error(st.kind(), "Nie można zapisać pliku " + s.target.string() + ": " + st.message());
    // The record turns to "back" before anything is put back, so a kill from
    // here on ends in the old set too. When even that is refused the record
    // stays as it is and the set goes in at the next opening.
    Record back = record;
    back.direction = Direction::Back;
    const std::filesystem::path rewrite = temporaryPathFor(recordFile);
    bool created = false;
    Status turned = writeTemporary(fs, rewrite, textBytes(file_set::encode(back)), created);
    if (turned) turned = fs.rename(rewrite, recordFile);
    if (!turned) {
      if (created) (void)fs.remove(rewrite);
      return cause;
    }
    if (Status put = putBack(fs, back); !put) return Status::error(cause.kind(), cause.message() + "; " + put.message());
    // The old names are back on the disk before the record that could
    // restore them goes.
    (void)fs.syncFolder(folderToList(folder));
    if (Status s2 = fs.remove(recordFile); !s2) return cause;
    removeOldCopies(fs, back);
    return cause;
  }
  // The side folders follow the files. A refusal here leaves the record:
  // the files are in, so the folders follow at the next opening.
  if (Status s = file_set::runFolderSteps(fs, record); !s)
    return Status::error(s.kind(), "Nie można przenieść folderu: " + s.message());
  // The renames are on the disk before the record goes, so a power cut
  // cannot leave the record gone with some renames undone; a record that
  // cannot be removed is finished again harmlessly (no temporary is left,
  // so nothing is redone).
  (void)fs.syncFolder(folderToList(folder));
  (void)fs.remove(recordFile);
  removeOldCopies(fs, record);
  return Status::ok();
}

}  // namespace tarvo
