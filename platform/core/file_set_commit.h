#pragma once
// A set of job files replaced together. Operations that change several files
// of a job (a renumbering, a step back, a save, a calculation's results) must
// never leave some files with the new numbers and some with the old, not even
// when the process is killed part-way:
//   1. every new content is written to a temporary beside its target and
//      flushed, and the old content of every file the set replaces or
//      deletes is kept aside under a second name of the same file (a
//      flushed copy where the file system has no second names);
//   2. one small intent record naming the set (which temporaries replace
//      which files, which files go, where the old contents are, what every
//      file was when the set began) is written and flushed beside the
//      first target, and the folder is flushed;
//   3. the deletions and the renames run, each atomic on its own, then the
//      side folders that go with the set are moved or removed;
//   4. the record goes, then the old copies.
// A step refused while the process lives puts the old set back (the record
// first turns to "back", so a kill during that is finished the same way). A
// set whose process died is finished from its record by
// finishUnfinishedFileSets, which every program calls on a job's folder
// before it reads the job or cleans its temporaries: all new contents are
// whole once the record exists, so the set goes wholly in; without a record
// nothing was renamed yet and the old set stands. Every file operation goes
// through fileSystem().

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/file_set_records.h"
#include "platform/core/status.h"

namespace tarvo {

class FileSetCommit {
 public:
  // The file's new content; empty content deletes the file. A later call for
  // the same path replaces the earlier one.
  void replace(const std::filesystem::path& target, std::vector<std::uint8_t> content);
  // The file's new content even when it is empty (a copy of a file as it
  // was, an empty table that its file must still show).
  void replaceKeepingEmpty(const std::filesystem::path& target, std::vector<std::uint8_t> content);
  // The file's new content is already whole in `writtenTemporary` (a name
  // from temporaryPathFor(target), written and flushed by the caller), so a
  // large file need not be held in memory. The set owns the temporary from
  // here on: commit() renames it over the target, or removes it when the set
  // is refused.
  void adoptWritten(const std::filesystem::path& target, const std::filesystem::path& writtenTemporary);
  void remove(const std::filesystem::path& target);
  // A side folder of the job, ".<job>.<kind>", that goes with the set:
  // moved to `to` (which must not exist) or removed, after every file is
  // in. A folder that is not there is passed by.
  void moveFolder(const std::filesystem::path& from, const std::filesystem::path& to);
  void removeFolder(const std::filesystem::path& folder);
  // What must still hold for the set to go in (the files a result was
  // computed from are still the ones in the folder). Checked once every new
  // content is written and before anything is kept aside or renamed, while
  // the folder's sets are held off (folder_commit_lock.h), so no set of
  // another program comes between the check and the renames. A failed check
  // refuses the set (its new contents go, nothing is renamed) and is the
  // commit's error as it stands.
  void requireBeforeRenames(std::function<Status()> check) { precondition_ = std::move(check); }
  bool empty() const { return entries_.empty() && folders_.empty(); }
  // The pending content of a path: nullptr when the set does not touch it or
  // takes an adopted temporary, an empty vector when it deletes it (or
  // leaves it empty).
  const std::vector<std::uint8_t>* pending(const std::filesystem::path& target) const;

  // An error names the target whose content could not be written, or the
  // file that could not be replaced or deleted. After an error the old set
  // stands, or (when the system refused even the way back) the set is
  // finished at the next finishUnfinishedFileSets.
  Status commit() const;

 private:
  struct Entry {
    std::filesystem::path target;
    std::vector<std::uint8_t> content;
    std::filesystem::path adopted;  // empty unless the content is in a caller's temporary
    bool deletes = false;
  };
  void put(Entry entry);
  std::vector<Entry> entries_;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> folders_;
  std::function<Status()> precondition_;
};

// What finishing the sets of a folder found.
struct FileSetFinishing {
  // Not ok when a set is being written this moment (a running program of
  // the suite here that started before its record, or a set of another
  // machine too young to be taken for abandoned) and did not end within a
  // short wait: the job must not be read now. The message names the record,
  // its machine and its process, and the record to remove should no program
  // write the job any longer.
  Status busy;
  // One text per record left as it stands (not one the suite writes,
  // damaged, one whose files changed since it began, one the system would
  // not let finish), naming it and saying what to do. The job is read as it
  // stands.
  std::vector<std::string> warnings;
  bool readable() const { return busy.isOk(); }
  // The warnings as one text, one a line.
  std::string warningText() const;
};

// Finishes every set in `folder` whose process is gone (a kill, a crash): a
// set killed during its renames goes wholly in, one killed while putting the
// old set back goes back wholly, and their temporaries and old copies are
// removed. A record is untrusted input: one that breaks the rules of a
// record (file_set_record.h) is never acted on and is named in a warning;
// so is a set whose files changed since it began, which is set aside with
// its temporaries, and so is a record that cannot prove its set (one of the
// older format, one with anything after its end line), which is damaged.
// Sets this process is committing are left to it; sets of other live
// writers are waited for a moment. A folder that is not there holds nothing
// to finish.
FileSetFinishing finishUnfinishedFileSets(const std::filesystem::path& folder);

}  // namespace tarvo
