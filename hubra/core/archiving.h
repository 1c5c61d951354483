#pragma once
// Packing a job into its archive and unpacking it with the configured outside
// programs. Nothing is done through a shell: the archiver gets an argument
// list (its parameters, the archive, the job's files listed here), so no
// character of a job name can select other files or run anything. Both work
// in a fresh hidden folder inside the work folder and change the job's
// folder only after the program ended well and its result was checked: a
// failing, refused or cancelled run leaves the folder as it was.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/user_interface.h"
#include "hubra/core/archiver_settings.h"
#include "hubra/core/launcher_state.h"
#include "platform/core/program_run.h"

namespace tarvo::hubra {

// The wait for one run of an archiver; `text` says what runs ("Pakowanie
// zadania Rama"). The window shows it with "Przerwij" after a while.
using ArchiverWaitFactory = std::function<std::unique_ptr<ProgramWait>(const std::string& text)>;

// Waits without a window and without a cancel.
ArchiverWaitFactory patientWaits();

struct ArchiveContext {
  const Settings& settings;
  UserInterface& ui;
  ArchiverWaitFactory waits;
};

// Names of the launcher's scratch folders begin so; the process number and
// a random part follow (".hubra-<pid>-XXXXXX").
inline constexpr std::string_view kScratchPrefix = ".hubra-";

// Removes the scratch folders in `folder` whose process no longer runs;
// gives their number. Nothing in them is a job's data, so a folder that
// cannot go is left for the next time.
std::size_t removeScratchFoldersOfEndedRuns(const std::filesystem::path& folder);

// A hidden folder of this process inside a work folder, removed with
// everything in it when the object goes. Making one first clears the
// scratch folders of ended runs there.
class ScratchFolder {
 public:
  // Empty path() when it cannot be made.
  explicit ScratchFolder(const std::filesystem::path& inside);
  ~ScratchFolder();
  ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ScratchFolder& operator=(ScratchFolder&&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The files handed to the archiver: every file of the job's set but the
// thumbnail and the archive, by name, in name order.
std::vector<std::string> filesToPack(const std::filesystem::path& folder, const std::string& job,
                                     const std::string& archiveExtension);

// The archiver's argument list: the tokens of "ParamPak" (split at blanks,
// double quotes grouping, nothing expanded), the archive, the files. For
// zip "-y" goes first unless the parameters hold it, so links are stored as
// links.
std::vector<std::string> packArguments(const std::string& parameters, const std::string& archive,
                                       const std::vector<std::string>& files, const std::string& program);

// Packs the job of `folder` into <job><ExtPak> beside it, replacing an old
// archive only when the new one was made. False, with the reason told
// through the context's interface, when nothing was packed (a file of the
// job that is a link: "BŁĄD" "Plik zadania jest dowiązaniem" with its name);
// a job without its header is passed over without a message.
bool packJob(const ArchiveContext& context, const std::filesystem::path& folder, const std::string& job);

// The archive a rename of the job to `newName` brings: the job's files as
// they are, packed under the new name, left flushed in a temporary of
// <newName><ExtPak> beside the job for the rename's set to put in. Nothing
// else of the folder changes. The reason is told when nothing was packed.
std::optional<std::filesystem::path> packJobAs(const ArchiveContext& context, const std::filesystem::path& folder,
                                               const std::string& job, const std::string& newName);

// The first step of an unpacking: the job's files extracted into a scratch
// folder and checked (every file a plain <job>.<EXT>, no thumbnail, the
// header among them, none differing from a file already in the folder).
struct ExtractedJob {
  ScratchFolder scratch;
  std::vector<std::string> files;  // names in the scratch folder, in name order
};
// The extraction and the check of the names alone, for a caller that
// compares the files with the folder's by itself.
std::optional<ExtractedJob> extractArchive(const ArchiveContext& context, const std::filesystem::path& folder,
                                           const std::string& job);
std::optional<ExtractedJob> extractJob(const ArchiveContext& context, const std::filesystem::path& folder,
                                       const std::string& job);
// The second step: the extracted files moved into the folder (a file that is
// already there with the same bytes stays). False when a move failed.
bool moveExtractedJob(const ArchiveContext& context, ExtractedJob& extracted, const std::filesystem::path& folder);

// Both steps for `LastJob` in the work folder; true when its header is
// there afterwards.
bool UnpackJob(const ArchiveContext& context, const LauncherState& state);

}  // namespace tarvo::hubra
