#include "platform/core/file_set_commit.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/file_system.h"
#include "platform/core/stable_hash.h"

namespace tarvo {

namespace {

// The intent record, a small text file beside the set's first target:
//   "tarvo file set 1\n"
//   "forward\n" or "back\n"
//   one line per file: "R <target> <temporary> <old copy>\n" for a file
//   replaced, "D <target> <old copy>\n" for a file deleted, each name written
//   as "<bytes>:<name>" (a bare name lies in the record's folder, a name with
//   a slash is a whole path; an empty old copy: the file did not exist)
//   "end <FNV-1a 64 of everything before, 16 hex digits>\n"
// A record cut short (killed while it was written, before any rename) fails
// the sum and means that nothing of the set happened.
constexpr std::string_view kRecordHead = "tarvo file set 1\n";
constexpr std::string_view kRecordBase = ".zestaw";

struct Step {
  std::filesystem::path target;
  std::filesystem::path temporary;  // empty for a deletion
  std::filesystem::path kept;       // the old content's copy, empty when there was none
};

enum class Direction { Forward, Back };

struct Record {
  Direction direction = Direction::Forward;
  std::vector<Step> steps;
};

std::string nameIn(const std::filesystem::path& folder, const std::filesystem::path& path) {
  if (path.empty()) return "0:";
  const std::string text =
      path.parent_path() == folder ? path.filename().string() : std::filesystem::absolute(path).string();
  return std::to_string(text.size()) + ":" + text;
}

std::string encode(const Record& record, const std::filesystem::path& folder) {
  std::string text(kRecordHead);
  text += record.direction == Direction::Forward ? "forward\n" : "back\n";
  for (const Step& s : record.steps) {
    if (s.temporary.empty())
      text += "D " + nameIn(folder, s.target) + " " + nameIn(folder, s.kept) + "\n";
    else
      text += "R " + nameIn(folder, s.target) + " " + nameIn(folder, s.temporary) + " " + nameIn(folder, s.kept) + "\n";
  }
  text += "end " + hex16(stableHash64(text)) + "\n";
  return text;
}

// Reads "<bytes>:<name>" at `at`; false when the text is not that.
bool readName(std::string_view text, std::size_t& at, const std::filesystem::path& folder,
              std::filesystem::path& path) {
  const std::size_t colon = text.find(':', at);
  if (colon == std::string_view::npos || colon == at || colon - at > 6) return false;
  std::size_t length = 0;
  for (std::size_t i = at; i < colon; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    length = length * 10 + static_cast<std::size_t>(text[i] - '0');
  }
  if (colon + 1 + length > text.size()) return false;
  const std::string name(text.substr(colon + 1, length));
  at = colon + 1 + length;
  if (name.empty())
    path.clear();
  else
    path = name.find('/') == std::string::npos ? folder / name : std::filesystem::path(name);
  return true;
}

Result<Record> decode(std::string_view text, const std::filesystem::path& folder, const std::filesystem::path& file) {
  const Status cut = Status::damaged("Zapis zestawu plików " + file.string() + " niepełny");
  const std::size_t endAt = text.rfind("end ");
  if (text.substr(0, kRecordHead.size()) != kRecordHead || endAt == std::string_view::npos ||
      text.substr(endAt) != "end " + hex16(stableHash64(text.substr(0, endAt))) + "\n")
    return cut;
  Record record;
  std::size_t at = kRecordHead.size();
  if (text.substr(at, 8) == "forward\n") {
    at += 8;
  } else if (text.substr(at, 5) == "back\n") {
    record.direction = Direction::Back;
    at += 5;
  } else {
    return cut;
  }
  while (at < endAt) {
    const char kind = text[at];
    if ((kind != 'R' && kind != 'D') || at + 2 > endAt || text[at + 1] != ' ') return cut;
    at += 2;
    Step step;
    bool read = readName(text, at, folder, step.target) && !step.target.empty();
    if (read && kind == 'R') read = at < endAt && text[at++] == ' ' && readName(text, at, folder, step.temporary) &&
                                    !step.temporary.empty();
    read = read && at < endAt && text[at++] == ' ' && readName(text, at, folder, step.kept);
    if (!read || at >= endAt || text[at++] != '\n') return cut;
    record.steps.push_back(std::move(step));
  }
  return record;
}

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

bool isActive(const std::filesystem::path& record) {
  std::lock_guard lock(activeMutex);
  return activeRecords().count(record.filename().string()) > 0;
}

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
Status copyAside(FileSystem& fs, const std::filesystem::path& from, const std::filesystem::path& to, bool& created) {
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

Bytes textBytes(const std::string& text) {
  return Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool exists(FileSystem& fs, const std::filesystem::path& path) { return !path.empty() && fs.entry(path).isOk(); }

// Puts the old set back: every old copy over its target, every file the set
// made anew removed, every temporary removed. Stops at the first refusal (the
// record stays and says "back").
Status putBack(FileSystem& fs, const Record& record) {
  for (const Step& s : record.steps) {
    if (!s.kept.empty()) {
      if (exists(fs, s.kept))
        if (Status st = fs.rename(s.kept, s.target); !st) return st;
    } else if (!s.temporary.empty()) {
      if (Status st = fs.remove(s.target); !st) return st;
    }
  }
  for (const Step& s : record.steps)
    if (!s.temporary.empty())
      if (Status st = fs.remove(s.temporary); !st) return st;
  return Status::ok();
}

// Puts the new set in from a record whose process is gone. The deletions ran
// before the renames, so when every temporary is gone the set was wholly in
// and a file of a deleted name is a later one that must stay.
Status putForward(FileSystem& fs, const Record& record) {
  bool anyReplaced = false;
  bool pending = false;
  for (const Step& s : record.steps)
    if (!s.temporary.empty()) {
      anyReplaced = true;
      pending = pending || exists(fs, s.temporary);
    }
  if (anyReplaced && !pending) return Status::ok();
  for (const Step& s : record.steps)
    if (s.temporary.empty())
      if (Status st = fs.remove(s.target); !st) return st;
  for (const Step& s : record.steps)
    if (!s.temporary.empty() && exists(fs, s.temporary))
      if (Status st = fs.rename(s.temporary, s.target); !st) return st;
  return Status::ok();
}

// The old copies go last: until the record is gone they may still be needed.
void removeOldCopies(FileSystem& fs, const Record& record) {
  for (const Step& s : record.steps)
    if (!s.kept.empty()) (void)fs.remove(s.kept);
}

Status finishSet(FileSystem& fs, const std::filesystem::path& file, const Record& record) {
  const Status done = record.direction == Direction::Forward ? putForward(fs, record) : putBack(fs, record);
  if (!done)
    return Status::error(done.kind(), "Nie można dokończyć zestawu plików " + file.string() + ": " + done.message());
  if (Status s = fs.remove(file); !s) return s;
  removeOldCopies(fs, record);
  return Status::ok();
}

}  // namespace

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

const std::vector<std::uint8_t>* FileSetCommit::pending(const std::filesystem::path& target) const {
  for (const Entry& e : entries_)
    if (e.target == target) return e.adopted.empty() ? &e.content : nullptr;
  return nullptr;
}

Status FileSetCommit::commit() const {
  if (entries_.empty()) return Status::ok();
  FileSystem& fs = fileSystem();
  const std::filesystem::path folder = entries_.front().target.parent_path();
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
  for (const Entry& e : entries_) {
    if (e.deletes) continue;
    Step step{e.target, e.adopted, {}};
    if (step.temporary.empty()) {
      step.temporary = temporaryPathFor(e.target);
      bool created = false;
      const Status s = writeTemporary(fs, step.temporary, e.content, created);
      if (created) made.push_back(step.temporary);
      if (!s) return refuse(s, e.target);
    }
    record.steps.push_back(std::move(step));
  }
  for (const Entry& e : entries_)
    if (e.deletes && fs.isFile(e.target)) record.steps.push_back({e.target, {}, {}});
  // The old content of every file the set replaces or deletes is copied
  // aside, so a step refused part-way can put the earlier ones back.
  for (Step& step : record.steps) {
    if (!fs.isFile(step.target)) continue;
    const std::filesystem::path copy = temporaryPathFor(step.target);
    bool created = false;
    const Status s = copyAside(fs, step.target, copy, created);
    if (created) made.push_back(copy);
    if (!s) return refuse(s, step.target);
    step.kept = copy;
  }
  // Deletions first, then renames: a record whose temporaries are all gone
  // belongs to a set that is wholly in.
  std::stable_partition(record.steps.begin(), record.steps.end(), [](const Step& s) { return s.temporary.empty(); });

  const std::filesystem::path recordFile = temporaryPathFor(folder / std::string(kRecordBase));
  const ActiveRecord active(recordFile);  // before it exists, so no finishing in this process takes it
  {
    bool created = false;
    const Status s = writeTemporary(fs, recordFile, textBytes(encode(record, folder)), created);
    if (created) made.push_back(recordFile);
    if (!s) return refuse(s, entries_.front().target);
  }

  // From here on only deletions and renames, each atomic on its own.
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
    Status turned = writeTemporary(fs, rewrite, textBytes(encode(back, folder)), created);
    if (turned) turned = fs.rename(rewrite, recordFile);
    if (!turned) {
      if (created) (void)fs.remove(rewrite);
      return cause;
    }
    if (Status put = putBack(fs, back); !put) return Status::error(cause.kind(), cause.message() + "; " + put.message());
    if (Status s2 = fs.remove(recordFile); !s2) return cause;
    removeOldCopies(fs, back);
    return cause;
  }
  // The set is in; a record that cannot be removed is finished again
  // harmlessly (no temporary is left, so nothing is redone).
  (void)fs.remove(recordFile);
  removeOldCopies(fs, record);
  return Status::ok();
}

Status finishUnfinishedFileSets(const std::filesystem::path& folder) {
  FileSystem& fs = fileSystem();
  const std::filesystem::path listed = folder.empty() ? std::filesystem::path(".") : folder;
  if (!fs.isFolder(listed)) return Status::ok();  // no job there: nothing to finish, the reader says what is missing
  auto entries = fs.list(listed);
  if (!entries) return entries.status();
  Status first;
  auto note = [&first](const Status& s) {
    if (first && !s) first = s;
  };
  for (const std::filesystem::path& entry : *entries) {
    const std::string name = entry.filename().string();
    const bool recordFile = isFileSetRecordName(name);
    if (!recordFile && name.compare(0, kRecordBase.size() + 4, std::string(kRecordBase) + ".tmp") != 0) continue;
    auto info = fs.entry(entry);
    if (!info || info->kind != EntryKind::File) continue;
    const bool abandoned =
        temporaryAbandoned(entry, info->modifiedNs) || (temporaryOfThisProcess(entry) && !isActive(entry));
    if (!abandoned) continue;
    if (!recordFile) {  // a record's rewrite cut short: the record itself still holds
      (void)fs.remove(entry);
      continue;
    }
    auto bytes = readWholeFile(entry);
    if (!bytes) {
      note(bytes.status());
      continue;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto record = decode(text, listed, entry);
    if (!record) {
      // Cut short while it was written: no rename had run, the old set
      // stands and its temporaries are stale.
      note(fs.remove(entry));
      continue;
    }
    note(finishSet(fs, entry, *record));
  }
  return first;
}

std::vector<std::filesystem::path> filesNamedByFileSets(const std::filesystem::path& folder) {
  FileSystem& fs = fileSystem();
  std::vector<std::filesystem::path> named;
  auto entries = fs.list(folder);
  if (!entries) return named;
  for (const std::filesystem::path& entry : *entries) {
    if (!isFileSetRecordName(entry.filename().string())) continue;
    auto bytes = readWholeFile(entry);
    if (!bytes) continue;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto record = decode(text, folder, entry);
    if (!record) continue;
    for (const Step& s : record->steps)
      for (const std::filesystem::path* p : {&s.target, &s.temporary, &s.kept})
        if (!p->empty()) named.push_back(*p);
  }
  return named;
}

}  // namespace tarvo
