#pragma once
// Every file the suite reads or writes goes through one file-system
// interface. The program uses the POSIX one; a test installs a fake for the
// length of a scope (ScopedFileSystem) to make the n-th write, rename or
// delete fail or the disk fill up, and so shows that no data is lost when the
// system refuses an operation. Nothing in a production signature exists only
// for tests.
//
// Errors come back as a Status naming the file: NotFound for a missing file,
// Damaged for a file shorter than a read needs, InputOutput for a refusal of
// the system.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/byte_codec.h"
#include "platform/core/status.h"

namespace tarvo {

enum class OpenMode {
  Read,       // an existing file, read only
  ReadOwn,    // an existing file that is no link, read only: a job file
              // copied or packed, so an outside file is never taken in;
              // opening never waits (a FIFO planted in a job folder)
  Update,     // an existing file or a new empty one, read and written in place
  CreateNew,  // a new file only; a file or a link already there is an error,
              // so a link planted in a job folder is never followed
  Truncate,   // a new or emptied file; a link in its place is not followed
};

// One open file. Offsets are in bytes from the start of the file. The file is
// closed by close(), which reports a failed close, or silently by the
// destructor.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  virtual const std::filesystem::path& path() const = 0;
  virtual Result<std::uint64_t> size() = 0;
  // Exactly out.size() bytes from `offset`; a file that ends sooner is
  // reported as damaged.
  virtual Status readAt(std::uint64_t offset, MutableBytes out) = 0;
  virtual Status writeAt(std::uint64_t offset, Bytes data) = 0;
  virtual Status append(Bytes data) = 0;
  // Flushes the file's data to the disk.
  virtual Status sync() = 0;
  virtual Status close() = 0;
};

// What tells one version of a file from another without reading it: a file
// replaced by rename or written in place changes at least one field.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // last change of the content
  std::int64_t changedNs = 0;   // last change of the content or the entry
  bool operator==(const FileStamp&) const = default;
};

// What an entry of a folder is, seen without following a link.
enum class EntryKind { File, Folder, Link, Other };
struct EntryInfo {
  EntryKind kind = EntryKind::Other;
  std::int64_t modifiedNs = 0;  // last change of the content (of the link itself for a link)
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) = 0;
  // A regular file (a link to one counts).
  virtual bool isFile(const std::filesystem::path& path) = 0;
  virtual bool isFolder(const std::filesystem::path& path) = 0;
  virtual Result<std::uint64_t> fileSize(const std::filesystem::path& path) = 0;
  // The stamp of a file (a link is followed); a missing file is NotFound.
  virtual Result<FileStamp> stamp(const std::filesystem::path& path) = 0;
  // What the entry itself is; a link is never followed. A missing entry is
  // NotFound.
  virtual Result<EntryInfo> entry(const std::filesystem::path& path) = 0;
  // Replaces `to` atomically when it exists.
  virtual Status rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Renames only when no entry `to` exists, as one step, so a file another
  // program puts there at the same moment is never replaced: false (and
  // nothing renamed) when `to` is there. This default looks first and is
  // for test doubles; the system's file system refuses in the rename itself.
  virtual Result<bool> renameIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to);
  // A second name `to` (which must not exist) for the file `from`, a link
  // not followed, so an old content can be kept aside without a copy.
  // Invalid when the file system has no such names (this default, for test
  // doubles): the caller then copies.
  virtual Status hardLink(const std::filesystem::path& from, const std::filesystem::path& to);
  // Whether hardLink can give `file` a second name on its disk: tried and
  // undone at once, so nothing stays. False when it cannot (a file system
  // without such names) or cannot be told, and in this default, for test
  // doubles, whose hardLink refuses.
  virtual bool makesSecondNames(const std::filesystem::path& file);
  // Flushes a folder's entries (names made, renamed, removed) to the disk.
  // This default, for test doubles, does nothing.
  virtual Status syncFolder(const std::filesystem::path& folder);
  // Deletes a file or an empty folder; a missing one is not an error.
  virtual Status remove(const std::filesystem::path& path) = 0;
  // Deletes a folder with everything in it; a missing one is not an error.
  virtual Status removeAll(const std::filesystem::path& path) = 0;
  virtual Status createFolders(const std::filesystem::path& path) = 0;
  // The entries of a folder (full paths, in no particular order).
  virtual Result<std::vector<std::filesystem::path>> list(const std::filesystem::path& folder) = 0;
  // Whether `path` may be changed: for a folder, whether files can be made
  // in it; for a file, whether it can be written.
  virtual bool canWriteIn(const std::filesystem::path& path) = 0;
  // Bytes free for this user on the disk of `folder`.
  virtual Result<std::uint64_t> freeSpace(const std::filesystem::path& folder) = 0;
};

// Hands every call to another file system; one that watches or changes a
// few calls (a reader noting what it read, a test double) overrides only
// those.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override {
    return inner_.open(path, mode);
  }
  bool isFile(const std::filesystem::path& path) override { return inner_.isFile(path); }
  bool isFolder(const std::filesystem::path& path) override { return inner_.isFolder(path); }
  Result<std::uint64_t> fileSize(const std::filesystem::path& path) override { return inner_.fileSize(path); }
  Result<FileStamp> stamp(const std::filesystem::path& path) override { return inner_.stamp(path); }
  Result<EntryInfo> entry(const std::filesystem::path& path) override { return inner_.entry(path); }
  Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return inner_.rename(from, to);
  }
  Result<bool> renameIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return inner_.renameIfAbsent(from, to);
  }
  Status hardLink(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return inner_.hardLink(from, to);
  }
  bool makesSecondNames(const std::filesystem::path& file) override { return inner_.makesSecondNames(file); }
  Status syncFolder(const std::filesystem::path& folder) override { return inner_.syncFolder(folder); }
  Status remove(const std::filesystem::path& path) override { return inner_.remove(path); }
  Status removeAll(const std::filesystem::path& path) override { return inner_.removeAll(path); }
  Status createFolders(const std::filesystem::path& path) override { return inner_.createFolders(path); }
  Result<std::vector<std::filesystem::path>> list(const std::filesystem::path& folder) override {
    return inner_.list(folder);
  }
  bool canWriteIn(const std::filesystem::path& path) override { return inner_.canWriteIn(path); }
  Result<std::uint64_t> freeSpace(const std::filesystem::path& folder) override { return inner_.freeSpace(folder); }

 protected:
  FileSystem& inner() const { return inner_; }

 private:
  FileSystem& inner_;
};

// The folder to list for files named in `folder`: the working folder (".")
// for the empty folder of a bare name.
inline std::filesystem::path folderToList(const std::filesystem::path& folder) {
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The file system of the operating system.
FileSystem& posixFileSystem();

// The file system in use: the POSIX one unless a ScopedFileSystem is alive.
FileSystem& fileSystem();

// Installs `fs` as the file system in use until the end of the scope. Not
// owned; scopes nest.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& fs);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

// Whole-file helpers on the file system in use.

// The whole content; a missing file is NotFound.
Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);
// Writes `content` to a new temporary file beside `path`, flushes it to the
// disk and renames it over `path`, so a crash or a refused write leaves either
// the old file or the new one, never half of one. The temporary is removed
// when any step fails.
Status writeFileAtomically(const std::filesystem::path& path, Bytes content);
// Copies `from` to `to` in blocks of `blockBytes`, through a temporary
// beside `to` that is flushed and renamed over it, so `to` is either left as
// it was or holds the whole copy. The temporary is removed when any step
// fails. With LinkedSource::Refuse a `from` that is a link is an error.
enum class LinkedSource { Follow, Refuse };
Status copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                std::size_t blockBytes = std::size_t{1} << 20, LinkedSource links = LinkedSource::Follow);
// Makes `path` anew with `content`: an old file of that name is deleted first
// and the new one is created exclusively (scratch files and logs).
Status writeFreshFile(const std::filesystem::path& path, Bytes content);
// A name beside `path` for a temporary file of this process:
// "<path>.tmp<process id>-<serial>-<machine>", where <machine> is
// thisMachineTag(), so a cleaner on a job folder shared by several machines
// knows whose process number the name carries.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);
// The name temporaryPathFor gives to the temporary number `serial` of process
// `pid` of this machine.
std::filesystem::path temporaryPathOf(const std::filesystem::path& path, std::int64_t pid, std::uint32_t serial);
// Sixteen lower-case hexadecimal digits: eight for this computer, which a
// restart keeps (its lasting identity and process name space), then eight
// for its boot, which process numbers belong to. Names of older versions
// carry eight digits that stood for the boot alone.
const std::string& thisMachineTag();
// The longest file name the file system takes, in bytes, and the most that
// temporaryPathFor adds to a name (".tmp", a process number of up to seven
// digits, "-", a serial of up to ten, "-" and the machine's sixteen), so a name
// that is to be rewritten through a temporary must leave that much room below
// the limit.
inline constexpr std::size_t kFileNameLimit = 255;
inline constexpr std::size_t kTemporarySuffixRoom = 39;
// A whole-file write ends within seconds; a temporary this much older than
// now is a leftover whoever made it.
inline constexpr std::int64_t kAbandonedTemporaryHours = 12;

// What removeStaleTemporaries did.
struct TemporaryCleanup {
  std::size_t removed = 0;
  // "<path>: <why>" for each entry named as a leftover that stays: a folder,
  // a link or anything else that is not a plain file, or a file the system
  // would not delete (another user's in a shared folder).
  std::vector<std::string> passedOver;
};
// Deletes the temporaries that whole-file writes of files named
// "<prefix>..." (ASCII case ignored, as job files are bound) in `folder` left
// behind when their process was killed. The one rule for every program of
// the suite: an entry named as temporaryPathFor names it goes when it is a
// plain file (a link is neither followed nor deleted) and its maker is gone
// by the rule of leftoverAbandoned: a process of this boot that is not a
// live writer of it, this computer's earlier boot, or another computer's
// and it has not changed for kAbandonedTemporaryHours. So a temporary another machine is
// writing this moment in a shared folder, whose process number means nothing
// here, stays, as does one named as older versions named them (no machine)
// until it is that old. Temporaries of live processes, this one included,
// stay, and so does every temporary of the process and machine of a file
// set's record in `folder`, pending, damaged or set aside
// (finishUnfinishedFileSets goes first). An entry that cannot go is
// passed over and the rest are still tried; only a folder that cannot be
// listed is an error.
Result<TemporaryCleanup> removeStaleTemporaries(const std::filesystem::path& folder, std::string_view prefix);
// The same rule for a leftover whose maker is known otherwise (a marker
// file, a folder's name, a file set's record): one of this computer's boot
// is abandoned unless process `pid` is its live writer (liveWriterHere);
// one of this computer's earlier boot is abandoned at once; one of another
// computer, of a name without a machine, or with pid 0 (the maker unknown)
// only once it has not changed since `modifiedNs` for
// kAbandonedTemporaryHours, whatever process numbers run here. A time more
// than an hour ahead of this clock is no writer's.
bool leftoverAbandoned(std::int64_t pid, std::string_view machine, std::int64_t modifiedNs);
// Whether the entry `path`, named as temporaryPathFor names temporaries and
// last changed at `modifiedNs`, was left by a process that is gone, by the
// rule of removeStaleTemporaries (a name of another kind never is).
bool temporaryAbandoned(const std::filesystem::path& path, std::int64_t modifiedNs);
// Who made a temporary, read from its file name
// "<base>.tmp<pid>-<serial>[-<machine>]": pid 0 when the name is not one
// temporaryPathFor makes; machine empty in names of older versions.
struct TemporaryOwner {
  std::int64_t pid = 0;
  std::string machine;
  std::string base;  // the name the temporary stands beside
};
TemporaryOwner temporaryOwnerOf(std::string_view fileName);
// Whether `path` is named as a temporary of this very process.
bool temporaryOfThisProcess(const std::filesystem::path& path);
// Whether a process of that number runs (one of another user counts); a
// number no process can have does not.
bool processRuns(std::int64_t pid);
// Whether the process of that number here runs a program of the suite (or
// one of its test programs), by its executable file or, for another user's
// process, its command line. Process 1 never counts.
bool isSuiteProgram(std::int64_t pid);
// Whether process `pid` here may still be writing a leftover last changed
// at `modifiedNs`: it runs a program of the suite, is not process 1, started
// before that time, and the time is not far ahead of the clock.
bool liveWriterHere(std::int64_t pid, std::int64_t modifiedNs);
// Whether the process of that number here started later than `timeNs`
// (nanoseconds since the epoch), by more than the clock tells apart: so it
// did not write a file last changed then. False when it cannot be told.
bool processStartedAfter(std::int64_t pid, std::int64_t timeNs);

}  // namespace tarvo
