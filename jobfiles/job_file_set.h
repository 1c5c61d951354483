#pragma once
// The job file set: every extension the suite knows with its record size,
// the binding of <job>.<EXT> and operations on a whole set <job>.*.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/job_file.h"
#include "jobfiles/job_file_kinds.h"
#include "platform/core/file_system.h"
#include "platform/core/record_file.h"
#include "platform/core/status.h"

namespace tarvo {


// Every extension of the job file set.
std::span<const JobFileKind> jobFileKinds();
// The record size of an extension (any case), 0 when unknown or not typed.
std::size_t recordSizeOf(std::string_view extension);

// The extensions the model editor binds, in its order of binding.
std::span<const std::string_view> editorJobExtensions();

// The materials database beside the job files (no extension).
inline constexpr std::string_view kMaterialsDatabase = "BazaMaterialow";
inline constexpr std::size_t kMaterialRecordSize = 180;

// The job name a program's first parameter gives: folder and extension
// dropped, "$$$" standing for the unnamed job "Bez_nazwy".
struct JobParameter {
  std::filesystem::path folder;  // empty when the parameter names none
  std::string name;
};
JobParameter parseJobParameter(std::string_view parameter);

// One job: a folder and a job name. Binding a file makes no file.
class JobFiles {
 public:
  explicit JobFiles(std::filesystem::path jobBase);
  JobFiles(const std::filesystem::path& folder, std::string_view name);

  const std::filesystem::path& base() const { return base_; }
  std::filesystem::path folder() const;
  // The folder to list, search or create in: folder(), or the current folder
  // "." for a job named without one.
  std::filesystem::path folderOrCurrent() const;
  std::string name() const { return base_.filename().string(); }

  // <job>.<EXT>, the existing file whatever the case of its name.
  std::filesystem::path path(std::string_view extension) const;
  bool exists(std::string_view extension) const;
  // A typed file of the extension's record size.
  RecordFile file(std::string_view extension) const;
  template <typename T>
  TypedFile<T> typed(const JobFile<T>& file) const {
    return TypedFile<T>(path(file.extension()));
  }
  // For code that picks the extension at run time (one routine serving two
  // files of one layout); the type must fit the extension.
  template <typename T>
  TypedFile<T> typed(std::string_view extension) const {
    assert(recordSizeOf(extension) == T::kSize);
    return TypedFile<T>(path(extension));
  }
  // Every record of <job>.<EXT>; a missing file has none.
  template <typename T>
  Result<std::vector<T>> readAll(const JobFile<T>& file) const {
    return typed(file).readAll();
  }
  template <typename T>
  Result<std::vector<T>> readAll(std::string_view extension) const {
    return typed<T>(extension).readAll();
  }
  // The first `count` records, the count the header keeps for the file; a
  // missing file has none and a shorter file gives what it holds. A count of
  // none reads nothing: records the header does not count are not looked at.
  template <typename T>
  Result<std::vector<T>> readFirst(const JobFile<T>& file, std::int64_t count) const {
    return readFirst<T>(file.extension(), count);
  }
  template <typename T>
  Result<std::vector<T>> readFirst(std::string_view extension, std::int64_t count) const {
    if (count <= 0) return std::vector<T>{};
    auto records = readAll<T>(extension);
    if (records && records->size() > static_cast<std::size_t>(count)) records->resize(static_cast<std::size_t>(count));
    return records;
  }
  // As readFirst, but the file must hold the `count` records: a missing or
  // shorter file is damaged, and the message names it.
  template <typename T>
  Result<std::vector<T>> readFirstRequired(const JobFile<T>& file, std::int64_t count) const {
    return readFirstRequired<T>(file.extension(), count);
  }
  template <typename T>
  Result<std::vector<T>> readFirstRequired(std::string_view extension, std::int64_t count) const {
    auto records = readFirst<T>(extension, count);
    if (records && records->size() < static_cast<std::size_t>(std::max<std::int64_t>(count, 0)))
      return Status::damaged(path(extension).string() + ": " + std::to_string(records->size()) +
                             " rekordów, potrzeba " + std::to_string(count));
    return records;
  }
  Status remove(std::string_view extension) const;
  // The materials database of the job's folder.
  std::filesystem::path materialsDatabase() const;
  // A hidden folder that belongs to this job only, ".<job>.<kind>" (the undo
  // snapshots, the timed backup copy): found whatever the case of its name,
  // never listed as a job file, deleted with the job's file set.
  std::filesystem::path sideFolder(std::string_view kind) const;

 private:
  std::filesystem::path base_;
};

// Whether an extension (without the dot, any case) is one the suite gives a
// job's files: one of the table's, or a section file's number.
bool isJobFileExtension(std::string_view extension);
// Whether a file name is <job>.<extension of a job file>, whatever the case
// of the job name. Any other <job>.<ext> (a report, a printout, an archive)
// is the user's and never taken, renamed or removed with the job's files.
bool namesJobFile(std::string_view fileName, std::string_view job);
// Every file so named in the job's folder (a link to a file counts).
std::vector<std::filesystem::path> listJobFileSet(const JobFiles& job);
// Kinds of the side folders a job may have.
inline constexpr std::string_view kUndoSideFolder = "undo";
inline constexpr std::string_view kAutoPackSideFolder = "autopack";

// Deletes the whole file set and the job's side folders; stops at the first
// file that cannot go. The header goes last, so a job that could not be
// deleted whole is still found as a job and can be deleted again.
Status deleteJobFileSet(const JobFiles& job);
// Deletes the set as deleteJobFileSet does but keeps the files of the
// extensions named (any case), e.g. the thumbnail and the archive of a job
// whose other files its archive holds.
Status deleteJobFileSetExcept(const JobFiles& job, std::span<const std::string_view> keptExtensions);
// Deletes the set as deleteJobFileSetExcept does and, in the same set, the
// files `alongside` in the job's folder that are the job's without a job
// file's extension (its archive).
Status deleteJobFileSetWith(const JobFiles& job, std::span<const std::string_view> keptExtensions,
                            std::span<const std::filesystem::path> alongside);
// Gives the whole set another job name: every file keeps its extension as
// spelled, then the side folders follow. Refuses when any file of the new
// name's set or one of its side folders exists, since a rename on this
// platform replaces what it lands on. When one rename fails, what was
// renamed gets its old name back and the message names the file. Files of
// the extensions in `leftOut` keep their name.
// Files `alongside` go in or out with the same set, so a kill leaves them
// with the job's old name or with its new one: a `target` in the job's
// folder takes `written` (a temporary of it, written and flushed by the
// caller, such as the archive packed under the new name), or is removed when
// `written` is empty. The set owns the temporaries: a refused rename
// removes them. A rename into another folder takes none.
struct RenameSetFile {
  std::filesystem::path target;
  std::filesystem::path written;
};
Status renameJobFileSet(const JobFiles& from, const JobFiles& to,
                        std::span<const std::string_view> leftOut = {},
                        std::span<const RenameSetFile> alongside = {});
// Copies the whole file set to another job name (extensions kept), the
// header last. Refuses when any file of the target set exists, so no job is
// overwritten; a copy that fails removes the files it made, so no half job is
// left under the new name.
Status copyJobFileSet(const JobFiles& from, const JobFiles& to);
// Creates a job: writes a new header of the given kind. Refuses to overwrite
// an existing job and a name longer than kLongestJobName.
Status createJob(const JobFiles& job, ModelKind kind);

// The longest job name, in bytes, that leaves room for <name>.<EXT> and a
// temporary beside it (every file of a job is rewritten through one) within
// the file-name limit. A longer name could be opened but never saved.
inline constexpr std::size_t kLongestJobName = kFileNameLimit - 4 - kTemporarySuffixRoom;
// Invalid, with the message the programs show, when the job's name is
// longer than kLongestJobName.
Status checkJobNameLength(const JobFiles& job);

}  // namespace tarvo
