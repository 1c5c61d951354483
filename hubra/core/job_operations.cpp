#include "hubra/core/job_operations.h"

#include <algorithm>
#include <array>
#include <vector>

#include "hubra/core/job_names.h"
#include "jobfiles/job_file_set.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"

namespace tarvo::hubra {

namespace {

// renameJobFileSet's message before the name of the file that stopped it.
constexpr std::string_view kRenameFailure = "Nie można zmienić nazwy pliku ";

bool refuse(UserInterface& ui, const UserMessage& message) {
  ui.showMessage(message);
  return false;
}

bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  auto x = readWholeFile(a);
  auto y = readWholeFile(b);
  return x && y && *x == *y;
}

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The archive's extension without its ".", for the lists of kept files.
std::string bareExtension(const std::string& extension) {
  return extension.empty() ? std::string() : extension.substr(1);
}

}  // namespace

std::filesystem::path archiveOf(const Settings& settings, const std::filesystem::path& folder,
                                const std::string& job) {
  const std::string extension = readArchiverSettings(settings).ExtPak;
  if (extension.size() < 2 || extension.front() != '.') return {};
  const JobFiles files(folder, job);
  return files.exists(extension.substr(1)) ? files.path(extension.substr(1)) : std::filesystem::path();
}

bool renameJob(const ArchiveContext& context, const std::filesystem::path& folder, const std::string& job,
               const std::string& newName) {
  if (auto bad = checkJobName(newName)) return refuse(context.ui, *bad);
  if (auto other = checkOneSpelling(folder, job)) return refuse(context.ui, *other);
  // A set a killed run left names the files by their old names.
  if (const FileSetFinishing finished = finishUnfinishedFileSets(folder); !finished.readable())
    return refuse(context.ui, launcherError("Nie można zmienić nazwy pliku", finished.busy.message()));
  const JobFiles from(folder, job), to(folder, newName);
  bool taken = !listJobFileSet(to).empty() || !archiveOf(context.settings, folder, newName).empty();
  for (std::string_view kind : {kUndoSideFolder, kAutoPackSideFolder})
    taken = taken || fileSystem().isFolder(to.sideFolder(kind));
  if (taken) return refuse(context.ui, launcherError("Zadanie " + newName + " już jest"));
  if (!from.exists("OGL")) {
    auto extracted = extractJob(context, folder, job);
    if (!extracted || !moveExtractedJob(context, *extracted, folder) || !from.exists("OGL")) return false;
  }

  const std::filesystem::path oldArchive = archiveOf(context.settings, folder, job);
  const std::string archiveExtension = oldArchive.empty() ? std::string() : bareExtension(oldArchive.extension().string());
  const std::array<std::string_view, 1> leftOut{archiveExtension};
  const std::span<const std::string_view> kept =
      oldArchive.empty() ? std::span<const std::string_view>() : std::span<const std::string_view>(leftOut);
  // The archive is packed under the new name first and changes with the
  // files in one set, so a kill never leaves the job under one name and its
  // archive under the other.
  std::vector<RenameSetFile> alongside;
  if (!oldArchive.empty())
    if (const auto packed = packJobAs(context, folder, job, newName)) {
      alongside.push_back({folder / (newName + readArchiverSettings(context.settings).ExtPak), *packed});
      alongside.push_back({oldArchive, {}});
    }
  if (Status renamed = renameJobFileSet(from, to, kept, alongside); !renamed) {
    std::string detail = renamed.message();
    if (detail.starts_with(kRenameFailure)) detail.erase(0, kRenameFailure.size());
    return refuse(context.ui, launcherError("Nie można zmienić nazwy pliku", detail));
  }
  if (!oldArchive.empty() && alongside.empty())
    context.ui.showMessage({std::string(kTitleWarning), "Archiwum zostało pod starą nazwą",
                            oldArchive.filename().string(), std::string(kButtonOK), {}});
  return true;
}

bool deleteWholeJob(const ArchiveContext& context, const std::filesystem::path& folder, const std::string& job) {
  UserInterface& ui = context.ui;
  if (auto bad = checkJobName(job)) return refuse(ui, *bad);
  if (auto other = checkOneSpelling(folder, job)) return refuse(ui, *other);
  (void)finishUnfinishedFileSets(folder);
  // The archive has no job file's extension; it goes with the job's files.
  std::vector<std::filesystem::path> archive;
  if (std::filesystem::path packed = archiveOf(context.settings, folder, job); !packed.empty())
    archive.push_back(std::move(packed));
  if (Status deleted = deleteJobFileSetWith(JobFiles(folder, job), {}, archive); !deleted)
    return refuse(ui, launcherError("Nie można usunąć zadania", deleted.message()));
  return true;
}

bool deleteJobKeepingArchive(const ArchiveContext& context, const std::filesystem::path& folder,
                             const std::string& job) {
  if (auto bad = checkJobName(job)) return refuse(context.ui, *bad);
  if (auto other = checkOneSpelling(folder, job)) return refuse(context.ui, *other);
  // The files compared with the archive are those of one whole set.
  (void)finishUnfinishedFileSets(folder);
  const std::filesystem::path archive = archiveOf(context.settings, folder, job);
  const std::string archiveExtension = archive.empty() ? std::string() : bareExtension(archive.extension().string());
  auto extracted = extractArchive(context, folder, job);
  if (!extracted) return false;

  const auto stale = [&] {
    return refuse(context.ui,
                  launcherError("Archiwum nie zawiera aktualnych plików zadania", "Zarchiwizuj zadanie ponownie"));
  };
  if (archive.empty()) return stale();
  for (const auto& file : listJobFileSet(JobFiles(folder, job))) {
    const std::string extension = upper(file.extension().string());
    if (extension == ".BMP" || extension == upper(archive.extension().string())) continue;
    const auto packed = std::find_if(extracted->files.begin(), extracted->files.end(), [&](const std::string& name) {
      return upper(std::filesystem::path(name).extension().string()) == extension;
    });
    if (packed == extracted->files.end() || !sameBytes(file, extracted->scratch.path() / *packed)) return stale();
  }
  const std::array<std::string_view, 2> kept{"BMP", archiveExtension};
  if (Status deleted = deleteJobFileSetExcept(JobFiles(folder, job), kept); !deleted)
    return refuse(context.ui, launcherError("Nie można usunąć zadania", deleted.message()));
  return true;
}

}  // namespace tarvo::hubra
