#pragma once
// The intent record of a file set (see file_set_commit.h): its text, and the
// rules a record must follow before anything it names is touched. A record
// lies in a job folder, which may come from another person, another machine
// or a shared folder, so it is read as untrusted input: a plain file of a
// few KB at most, opened without waiting, naming only bare names of its own
// folder, the files of one job and their temporaries.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_system.h"

namespace tarvo::file_set {

// Which file a name stands for, without its content.
struct Identity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const Identity&) const = default;
};

struct Step {
  std::filesystem::path target;
  std::filesystem::path temporary;  // empty for a deletion
  std::filesystem::path kept;       // the old content's copy, empty when there was none
  // What the files looked like when the set began; records of older
  // versions did not say.
  bool stamped = false;
  FileStamp begin;            // the target's, when it was there (kept not empty)
  Identity temporaryIdentity; // a replacement's new content
  Identity keptIdentity;      // the old content's copy
};

// A side folder of the job (".<job>.<kind>") that goes with the set: moved
// to the side folder of the job the set makes, or removed. Folder steps run
// after every file step and only forward.
struct FolderStep {
  std::filesystem::path from;
  std::filesystem::path to;  // empty: removed
  Identity identity;         // of `from` when the set began
};

enum class Direction { Forward, Back };

struct Record {
  Direction direction = Direction::Forward;
  std::vector<Step> steps;
  std::vector<FolderStep> folders;
};

// The kinds of side folders a set may move or remove.
inline constexpr std::string_view kSideFolderKinds[] = {"undo", "autopack"};

// The record's text, every name bare (all files of a set lie in the
// record's folder).
std::string encode(const Record& record);

enum class Reading {
  Whole,      // the record, following the rules
  CutShort,   // killed while it was written: nothing of the set happened
  Damaged,    // whole in length but its sum is wrong
  Foreign,    // not a record the suite writes: names outside the job, a link, ...
  NotPlain,   // a folder, a link, a FIFO, a device
  TooLarge,   // longer than any record the suite writes
  Unreadable, // the system refused to read it
  Gone,       // removed meanwhile (a finisher beside this one)
};

struct ReadRecord {
  Reading reading = Reading::Unreadable;
  Record record;   // for Whole
  std::string why; // for the other readings but Gone, in words for the user
};

// Reads the record `file` of `folder` with the file system in use: never
// follows a link, never waits on a FIFO, never reads more than a small bound.
ReadRecord readRecord(const std::filesystem::path& file, const std::filesystem::path& folder);

// The most a record may hold; one the suite writes has a line per job file.
inline constexpr std::uint64_t kLongestRecord = 64 * 1024;

// Steps shared by the commit and the finishing of a set.
bool exists(FileSystem& fs, const std::filesystem::path& path);
// Puts the old set back: every old copy over its target, every file the set
// made anew removed, every temporary removed. Stops at the first refusal (the
// record stays and says "back"); an old copy another finisher has already
// put back is no refusal.
Status putBack(FileSystem& fs, const Record& record);
// The old copies go last: until the record is gone they may still be needed.
void removeOldCopies(FileSystem& fs, const Record& record);
// Runs the folder steps that are still to run: a folder already moved or
// removed is passed by.
Status runFolderSteps(FileSystem& fs, const Record& record);
// Whether this process is committing the set of that record now.
bool isActive(const std::filesystem::path& record);

}  // namespace tarvo::file_set
