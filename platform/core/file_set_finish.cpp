// Finishing the file sets a killed process left in a folder. The records
// come from the folder, so from anyone: nothing a record names is touched
// unless the record follows the rules the suite's own records follow, and
// nothing is put over a file that changed after the set began.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "platform/core/file_set_commit.h"
#include "platform/core/file_set_record.h"
#include "platform/core/file_system.h"
#include "platform/core/folder_commit_lock.h"

namespace tarvo {

namespace {

using file_set::Direction;
using file_set::Reading;
using file_set::Record;
using file_set::Step;
using file_set::exists;

constexpr std::string_view kRecordBase = ".zestaw";
// A record of a live process stands for a set whose renames take
// milliseconds: an opener waits this long for it before it gives up.
constexpr std::chrono::milliseconds kWaitForLiveSet{2000};
constexpr std::chrono::milliseconds kLookAgainAfter{20};
// The longest a record stays cut short while its writer writes it.
constexpr std::int64_t kRecordWriteNs = std::int64_t{10} * 1000000000;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string leftAsItIs(const std::filesystem::path& file, const std::string& why) {
  return "Pominięto zapis zestawu plików " + file.string() + " (" + why +
         "). Nie zmieniono żadnego pliku, który wymienia; zadanie otwarto takie, jakie jest. "
         "Jeśli zapis nie pochodzi z tego programu, usuń go i sprawdź model.";
}

// Why a named file may not be renamed or removed: only plain files are.
std::string notPlain(FileSystem& fs, const Record& record) {
  for (const Step& s : record.steps)
    for (const std::filesystem::path* p : {&s.target, &s.temporary, &s.kept}) {
      if (p->empty()) continue;
      auto info = fs.entry(*p);
      if (!info) {
        if (info.status().isNotFound()) continue;
        return info.message();
      }
      if (info->kind != EntryKind::File) return p->filename().string() + " nie jest zwykłym plikiem";
    }
  for (const file_set::FolderStep& f : record.folders)
    for (const std::filesystem::path* p : {&f.from, &f.to}) {
      if (p->empty()) continue;
      auto info = fs.entry(*p);
      if (!info) {
        if (info.status().isNotFound()) continue;
        return info.message();
      }
      if (info->kind != EntryKind::Folder) return p->filename().string() + " nie jest zwykłym folderem";
    }
  return {};
}

bool sameFile(const FileStamp& now, const file_set::Identity& id) {
  return now.device == id.device && now.inode == id.inode;
}

// The first file of the set that is neither as it was when the set began
// nor as the set leaves it, or empty when there is none. Records of older
// versions tell nothing to compare.
std::string changedFiles(FileSystem& fs, const Record& record) {
  for (const Step& s : record.steps) {
    if (!s.stamped) continue;
    if (!s.temporary.empty() && exists(fs, s.temporary)) {
      auto now = fs.stamp(s.temporary);
      if (!now || !sameFile(*now, s.temporaryIdentity)) return s.temporary.filename().string();
    }
    if (!s.kept.empty() && exists(fs, s.kept)) {
      auto now = fs.stamp(s.kept);
      if (!now || !sameFile(*now, s.keptIdentity)) return s.kept.filename().string();
    }
    auto now = fs.stamp(s.target);
    if (!now) {
      if (now.status().isNotFound()) continue;
      return s.target.filename().string();
    }
    const bool asBegun = !s.kept.empty() && *now == FileStamp{s.begin.device, s.begin.inode, s.begin.size,
                                                              s.begin.modifiedNs, now->changedNs};
    // An old content kept under a second name is the very file the target
    // was, so only its size and time tell it from one written over since.
    const bool keptIsSecondName =
        s.keptIdentity.device == s.begin.device && s.keptIdentity.inode == s.begin.inode;
    const bool asPut = (!s.temporary.empty() && sameFile(*now, s.temporaryIdentity)) ||
                       (!s.kept.empty() && !keptIsSecondName && sameFile(*now, s.keptIdentity));
    if (!asBegun && !asPut) return s.target.filename().string();
  }
  return {};
}

// The first side folder of the set that is not the one it was when the set
// began, or empty.
std::string changedFolders(FileSystem& fs, const Record& record) {
  for (const file_set::FolderStep& f : record.folders) {
    auto now = fs.stamp(f.from);
    if (now && !sameFile(*now, f.identity)) return f.from.filename().string();
  }
  return {};
}

// Puts the new set in from a record whose process is gone. The deletions ran
// before the renames, so when every temporary is gone the set was wholly in
// and a file of a deleted name is a later one that must stay. A temporary
// that another finisher renamed meanwhile is no refusal.
Status putForward(FileSystem& fs, const Record& record) {
  for (const Step& s : record.steps)
    if (s.temporary.empty())
      if (Status st = fs.remove(s.target); !st) return st;
  for (const Step& s : record.steps)
    if (!s.temporary.empty() && exists(fs, s.temporary))
      if (Status st = fs.rename(s.temporary, s.target); !st && exists(fs, s.temporary)) return st;
  return Status::ok();
}

bool whollyIn(FileSystem& fs, const Record& record) {
  bool anyReplaced = false;
  for (const Step& s : record.steps)
    if (!s.temporary.empty()) {
      anyReplaced = true;
      if (exists(fs, s.temporary)) return false;
    }
  return anyReplaced;
}

// A set whose files changed since it began: the record moves out of the way
// under a name that still keeps its temporaries from the clean-up.
std::string setAside(FileSystem& fs, const std::filesystem::path& file, const std::string& changed) {
  const std::string name = file.filename().string();
  const std::filesystem::path aside = file.parent_path() / ("." + std::string("zestaw-odlozony") +
                                                            name.substr(kRecordBase.size()));
  const Status moved = fs.rename(file, aside);
  return "Nie dokończono zestawu plików " + file.string() + ": " + changed +
         " zmieniono po rozpoczęciu zestawu, więc nic go nie zastąpiło. " +
         (moved ? "Zapis odłożono jako " + aside.filename().string() + " razem z jego plikami tymczasowymi"
                : "Zapis został na miejscu") +
         ". Sprawdź model; gdy jest w porządku, usuń odłożony zapis i jego pliki tymczasowe.";
}

// Two programs opening the job at one moment would both put a left set
// forward, and the later would take the earlier's renames for changes made
// since the set began. The first to lock the record finishes it; the other
// waits for that and then finds the record gone. Only a plain file is
// locked, opened without blocking and without following a link; where no
// lock can be had the finishing goes on as before.
class RecordLock {
 public:
  RecordLock(const std::filesystem::path& file, std::chrono::milliseconds patience) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
      release();
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
        release();
        return;
      }
      std::this_thread::sleep_for(kLookAgainAfter);
    }
    held_ = true;
  }
  ~RecordLock() { release(); }
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  bool held() const { return held_; }

 private:
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
  bool held_ = false;
};

class Finisher {
 public:
  explicit Finisher(const std::filesystem::path& folder)
      : fs_(fileSystem()), folder_(folder), deadline_(std::chrono::steady_clock::now() + kWaitForLiveSet) {}

  void record(const std::filesystem::path& file, FileSetFinishing& out) {
    for (;;) {
      const file_set::ReadRecord read = file_set::readRecord(file, folder_);
      switch (read.reading) {
        case Reading::Gone: return;  // finished by another program meanwhile
        case Reading::Damaged:
          out.warnings.push_back(
              "Pominięto uszkodzony zapis zestawu plików " + file.string() + " (" + read.why +
              "). Nie zmieniono żadnego pliku; jego pliki tymczasowe zostają. Zadanie otwarto takie, jakie jest, "
              "a jego pliki mogą pochodzić z dwóch zapisów: sprawdź model albo wróć do kopii zapasowej, potem usuń "
              "zapis.");
          return;
        case Reading::Foreign:
        case Reading::NotPlain:
        case Reading::TooLarge:
        case Reading::Unreadable: out.warnings.push_back(leftAsItIs(file, read.why)); return;
        case Reading::CutShort:
        case Reading::Whole: break;
      }
      auto info = fs_.entry(file);
      if (!info) return;
      const TemporaryOwner owner = temporaryOwnerOf(file.filename().string());
      const bool ours = temporaryOfThisProcess(file);
      if (ours && file_set::isActive(file)) return;  // a commit of this process in progress
      // A record is written whole at once, so one cut short that stayed so
      // longer than a commit takes has no writer, whoever its process is.
      const bool stuck = read.reading == Reading::CutShort && nowNs() - info->modifiedNs > kRecordWriteNs;
      if (!ours && !stuck && !temporaryAbandoned(file, info->modifiedNs)) {
        if (std::chrono::steady_clock::now() < deadline_) {
          std::this_thread::sleep_for(kLookAgainAfter);
          continue;
        }
        if (out.busy)
          out.busy = Status::invalid("Zadanie jest właśnie zapisywane (komputer " +
                                     (owner.machine.empty() ? std::string("nieznany") : owner.machine) +
                                     ", proces " + std::to_string(owner.pid) + ", zapis " + file.string() +
                                     "). Spróbuj ponownie, gdy zapis się skończy. Jeśli żaden program tego "
                                     "zadania już nie zapisuje, usuń zapis " + file.string() + ".");
        return;
      }
      const RecordLock lock(file, kWaitForLiveSet);
      if (lock.held() && file_set::readRecord(file, folder_).reading == Reading::Gone) return;
      if (read.reading == Reading::CutShort) {
        // Killed while it was written: no rename had run, the old set stands
        // and its temporaries are stale.
        if (Status s = fs_.remove(file); !s) out.warnings.push_back(s.message());
        return;
      }
      const FolderCommitLock held(folder_);
      finish(file, read.record, out);
      return;
    }
  }

 private:
  void finish(const std::filesystem::path& file, const Record& record, FileSetFinishing& out) {
    if (const std::string why = notPlain(fs_, record); !why.empty()) {
      out.warnings.push_back(leftAsItIs(file, why));
      return;
    }
    const bool forward = record.direction == Direction::Forward;
    if (!(forward && whollyIn(fs_, record))) {
      if (const std::string changed = changedFiles(fs_, record); !changed.empty()) {
        out.warnings.push_back(setAside(fs_, file, changed));
        return;
      }
      const Status done = forward ? putForward(fs_, record) : file_set::putBack(fs_, record);
      if (!done) {
        out.warnings.push_back("Nie można dokończyć zestawu plików " + file.string() + ": " + done.message() +
                               ". Zadanie otwarto takie, jakie jest, a jego pliki mogą pochodzić z dwóch zapisów. "
                               "Sprawdź, czy można zmieniać pliki w folderze zadania, i otwórz je ponownie.");
        return;
      }
    }
    if (const std::string changed = forward ? changedFolders(fs_, record) : std::string(); !changed.empty()) {
      out.warnings.push_back(setAside(fs_, file, changed));
      return;
    }
    if (forward)
      if (Status s = file_set::runFolderSteps(fs_, record); !s) {
        out.warnings.push_back("Nie można dokończyć zestawu plików " + file.string() + ": " + s.message() +
                               ". Sprawdź, czy można zmieniać pliki w folderze zadania, i otwórz je ponownie.");
        return;
      }
    (void)fs_.syncFolder(folderToList(folder_));
    if (Status s = fs_.remove(file); !s) out.warnings.push_back(s.message());
    file_set::removeOldCopies(fs_, record);
  }

  FileSystem& fs_;
  std::filesystem::path folder_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace

std::string FileSetFinishing::warningText() const {
  std::string text;
  for (const std::string& w : warnings) text += (text.empty() ? "" : "\n") + w;
  return text;
}

FileSetFinishing finishUnfinishedFileSets(const std::filesystem::path& folder) {
  FileSystem& fs = fileSystem();
  FileSetFinishing out;
  const std::filesystem::path listed = folderToList(folder);
  if (!fs.isFolder(listed)) return out;  // no job there: nothing to finish, the reader says what is missing
  auto entries = fs.list(listed);
  if (!entries) {
    out.warnings.push_back(entries.message());
    return out;
  }
  Finisher finisher(listed);
  const std::string rewriteHead = std::string(kRecordBase) + ".tmp";
  for (const std::filesystem::path& entry : *entries) {
    const std::string name = entry.filename().string();
    if (isFileSetRecordName(name)) {
      finisher.record(entry, out);
      continue;
    }
    if (name.compare(0, rewriteHead.size(), rewriteHead) != 0) continue;
    // A record's rewrite cut short: the record itself still holds.
    auto info = fs.entry(entry);
    if (info && info->kind == EntryKind::File && temporaryAbandoned(entry, info->modifiedNs))
      (void)fs.remove(entry);
  }
  return out;
}

std::vector<std::filesystem::path> filesNamedByFileSets(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> named;
  auto entries = fileSystem().list(folder);
  if (!entries) return named;
  for (const std::filesystem::path& entry : *entries) {
    if (!isFileSetRecordName(entry.filename().string())) continue;
    const file_set::ReadRecord read = file_set::readRecord(entry, folder);
    if (read.reading != Reading::Whole) continue;
    for (const Step& s : read.record.steps)
      for (const std::filesystem::path* p : {&s.target, &s.temporary, &s.kept})
        if (!p->empty()) named.push_back(*p);
  }
  return named;
}

}  // namespace tarvo
