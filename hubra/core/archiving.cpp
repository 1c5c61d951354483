#include "hubra/core/archiving.h"

#include <stdlib.h>

#include <QProcess>
#include <QString>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <system_error>

#include "hubra/core/job_names.h"
#include "jobfiles/job_file_rules.h"
#include "jobfiles/job_file_set.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"

namespace tarvo::hubra {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::filesystem::path absolutePath(const std::filesystem::path& path) {
  std::error_code ec;
  auto a = std::filesystem::absolute(path, ec);
  return ec ? path : a;
}

std::vector<std::string> splitParameters(const std::string& parameters) {
  std::vector<std::string> tokens;
  for (const QString& t : QProcess::splitCommand(QString::fromStdString(parameters))) tokens.push_back(t.toStdString());
  return tokens;
}

UserMessage cancelled() {
  return {std::string(kTitleWarning), "Przerwano pracę archiwizera", {}, std::string(kButtonOK), {}};
}

// The message of a run that did not end with status 0, if any.
std::optional<UserMessage> runFailure(const RunOutcome& outcome, const std::string& program) {
  switch (outcome.end) {
    case RunOutcome::End::NotStarted:
      return launcherError("Nie można uruchomić archiwizera", program);
    case RunOutcome::End::Cancelled:
      return cancelled();
    case RunOutcome::End::Finished:
      if (outcome.exitCode != 0)
        return launcherError("Archiwizer zakończył pracę z błędem", "(kod " + std::to_string(outcome.exitCode) + ")");
      return std::nullopt;
  }
  return std::nullopt;
}

bool refuse(UserInterface& ui, const UserMessage& message) {
  ui.showMessage(message);
  return false;
}

bool isPlainFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
}

// A name of the job's own set: <job>.<EXT>, one dot, not the thumbnail.
bool ownFileName(const std::string& name, const std::string& job) {
  if (name.size() <= job.size() + 1 || name.compare(0, job.size(), job) != 0 || name[job.size()] != '.') return false;
  const std::string_view extension = std::string_view(name).substr(job.size() + 1);
  // Only a job file: an archive never puts anything over a user's own file.
  return namesJobFile(name, job) && !sameIgnoringCase(extension, "BMP");
}

bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  auto x = readWholeFile(a);
  auto y = readWholeFile(b);
  return x && y && *x == *y;
}

UserMessage cannotUnpack(const std::string& reason) { return launcherError("Nie można rozpakować zadania", reason); }

std::string upperExtension(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

// The files of a job's set in a folder by their extension in upper case, as
// the binding finds them whatever their case.
using JobFileIndex = std::map<std::string, std::filesystem::path>;
JobFileIndex indexJobFiles(const std::filesystem::path& folder, const std::string& job) {
  JobFileIndex index;
  for (const auto& file : listJobFileSet(JobFiles(folder, job))) index.emplace(upperExtension(file.string()), file);
  return index;
}

}  // namespace

ArchiverWaitFactory patientWaits() {
  return [](const std::string&) { return std::make_unique<PatientWait>(); };
}

namespace {

// The process of a scratch folder's name ".hubra-<pid>-XXXXXX"; 0 for the
// name without a process number that launchers made before, whose process
// cannot be told and which the one launcher of a user no longer uses.
std::int64_t scratchOwner(std::string_view name) {
  name.remove_prefix(kScratchPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return 0;
  std::int64_t pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
  return ec == std::errc() && end == name.data() + dash ? pid : 0;
}

}  // namespace

std::size_t removeScratchFoldersOfEndedRuns(const std::filesystem::path& folder) {
  std::size_t removed = 0;
  FileSystem& fs = fileSystem();
  auto entries = fs.list(folder);
  if (!entries) return 0;
  for (const std::filesystem::path& entry : *entries) {
    const std::string name = entry.filename().string();
    // Only a folder of the launcher's own; a link so named is not its.
    std::error_code ec;
    const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(entry, ec));
    if (!name.starts_with(kScratchPrefix) || link || !fs.isFolder(entry)) continue;
    const std::int64_t owner = scratchOwner(name);
    if (owner != 0 && processRuns(owner)) continue;
    if (fs.removeAll(entry)) ++removed;
  }
  return removed;
}

ScratchFolder::ScratchFolder(const std::filesystem::path& inside) {
  // A pack or unpack killed half way left up to a whole job in its folder;
  // each new one clears those of ended runs, not only the launcher's start.
  (void)removeScratchFoldersOfEndedRuns(absolutePath(inside));
  std::string pattern =
      (absolutePath(inside) / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (!path_.empty()) (void)fileSystem().removeAll(path_);
}

std::vector<std::string> filesToPack(const std::filesystem::path& folder, const std::string& job,
                                     const std::string& archiveExtension) {
  std::vector<std::string> names;
  for (const auto& file : listJobFileSet(JobFiles(folder, job))) {
    const std::string extension = file.extension().string();
    if (sameIgnoringCase(extension, ".BMP") || sameIgnoringCase(extension, archiveExtension)) continue;
    names.push_back(file.filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> packArguments(const std::string& parameters, const std::string& archive,
                                       const std::vector<std::string>& files, const std::string& program) {
  std::vector<std::string> arguments = splitParameters(parameters);
  // zip follows a link it is given unless told "-y"; a link that appears
  // after packJob checked the files is then stored as a link, not as what
  // it names.
  const bool zip = std::filesystem::path(program).filename() == "zip";
  if (zip && std::find(arguments.begin(), arguments.end(), "-y") == arguments.end() &&
      std::find(arguments.begin(), arguments.end(), "--symlinks") == arguments.end())
    arguments.insert(arguments.begin(), "-y");
  arguments.push_back(archive);
  arguments.insert(arguments.end(), files.begin(), files.end());
  return arguments;
}

bool packJob(const ArchiveContext& context, const std::filesystem::path& folder, const std::string& job) {
  const ArchiverSettings archiver = readArchiverSettings(context.settings);
  if (!allowedArchiveExtension(archiver.ExtPak)) return refuse(context.ui, badArchiveExtension());
  if (auto bad = checkJobName(job)) return refuse(context.ui, *bad);
  // The archive takes the job's files as one whole set.
  (void)finishUnfinishedFileSets(folder);
  if (!JobFiles(folder, job).exists("OGL")) return false;
  if (auto other = checkOneSpelling(folder, job)) return refuse(context.ui, *other);
  if (auto linked = firstLinkedJobFile(JobFiles(folder, job)))
    return refuse(context.ui, launcherError(kLinkedJobFile, linked->filename().string()));

  const std::string archiveName = job + archiver.ExtPak;
  ScratchFolder scratch(folder);
  if (scratch.path().empty())
    return refuse(context.ui, launcherError("Nie można utworzyć katalogu roboczego", folder.string()));
  const std::filesystem::path made = scratch.path() / archiveName;
  const ProgramRun run{archiver.SciezkaPak,
                       packArguments(archiver.ParamPak, made.string(), filesToPack(folder, job, archiver.ExtPak),
                                     archiver.SciezkaPak),
                       absolutePath(folder)};
  const RunOutcome outcome = runProgram(run, *context.waits("Pakowanie zadania " + job));
  if (auto failure = runFailure(outcome, archiver.SciezkaPak)) return refuse(context.ui, *failure);
  auto size = fileSystem().fileSize(made);
  if (!isPlainFile(made) || !size || *size == 0)
    return refuse(context.ui, launcherError("Archiwizer nie utworzył archiwum", archiveName));
  if (Status moved = fileSystem().rename(made, folder / archiveName); !moved)
    return refuse(context.ui, launcherError("Nie można zapisać archiwum", archiveName));
  return true;
}

std::optional<std::filesystem::path> packJobAs(const ArchiveContext& context, const std::filesystem::path& folder,
                                               const std::string& job, const std::string& newName) {
  const ArchiverSettings archiver = readArchiverSettings(context.settings);
  FileSystem& fs = fileSystem();
  const auto refused = [&](const UserMessage& message) {
    context.ui.showMessage(message);
    return std::optional<std::filesystem::path>();
  };
  if (!allowedArchiveExtension(archiver.ExtPak)) return refused(badArchiveExtension());
  if (auto linked = firstLinkedJobFile(JobFiles(folder, job)))
    return refused(launcherError(kLinkedJobFile, linked->filename().string()));

  const std::string archiveName = newName + archiver.ExtPak;
  ScratchFolder scratch(folder);
  if (scratch.path().empty())
    return refused(launcherError("Nie można utworzyć katalogu roboczego", folder.string()));
  // The job's files under their new names in the scratch folder: second
  // names where the file system has them, so nothing is copied.
  std::vector<std::string> names;
  for (const std::string& name : filesToPack(folder, job, archiver.ExtPak)) {
    const std::string renamed = newName + std::filesystem::path(name).extension().string();
    Status made = fs.hardLink(folder / name, scratch.path() / renamed);
    if (!made && made.kind() == StatusKind::Invalid)
      made = copyFile(folder / name, scratch.path() / renamed, std::size_t{1} << 20, LinkedSource::Refuse);
    if (!made) return refused(launcherError("Nie można zapisać archiwum", archiveName));
    names.push_back(renamed);
  }
  const std::filesystem::path made = scratch.path() / archiveName;
  const ProgramRun run{archiver.SciezkaPak, packArguments(archiver.ParamPak, made.string(), names, archiver.SciezkaPak),
                       scratch.path()};
  const RunOutcome outcome = runProgram(run, *context.waits("Pakowanie zadania " + newName));
  if (auto failure = runFailure(outcome, archiver.SciezkaPak)) return refused(*failure);
  auto size = fs.fileSize(made);
  if (!isPlainFile(made) || !size || *size == 0)
    return refused(launcherError("Archiwizer nie utworzył archiwum", archiveName));
  // Flushed before the set's record names it.
  const std::filesystem::path written = temporaryPathFor(folder / archiveName);
  Status flushed = Status::ok();
  if (auto file = fs.open(made, OpenMode::Update)) {
    flushed = (*file)->sync();
    if (flushed) flushed = (*file)->close();
  } else {
    flushed = file.status();
  }
  if (flushed) flushed = fs.rename(made, written);
  if (!flushed) return refused(launcherError("Nie można zapisać archiwum", archiveName));
  return written;
}

std::optional<ExtractedJob> extractArchive(const ArchiveContext& context, const std::filesystem::path& folder,
                                           const std::string& job) {
  const ArchiverSettings archiver = readArchiverSettings(context.settings);
  if (archiver.SciezkaUnPak.empty()) {
    context.ui.showMessage(launcherError("Nie ma dostępu do rozzuzadozoa", "Wywołaj konfigurację"));
    return std::nullopt;
  }
  if (!allowedArchiveExtension(archiver.ExtPak)) {
    context.ui.showMessage(badArchiveExtension());
    return std::nullopt;
  }
  if (auto bad = checkJobName(job)) {
    context.ui.showMessage(*bad);
    return std::nullopt;
  }
  ExtractedJob extracted{ScratchFolder(folder), {}};
  const std::filesystem::path& scratch = extracted.scratch.path();
  if (scratch.empty()) {
    context.ui.showMessage(launcherError("Nie można utworzyć katalogu roboczego", folder.string()));
    return std::nullopt;
  }
  std::vector<std::string> arguments = splitParameters(archiver.ParamUnPak);
  arguments.push_back(absolutePath(folder / (job + archiver.ExtPak)).string());
  const RunOutcome outcome =
      runProgram({archiver.SciezkaUnPak, arguments, scratch}, *context.waits("Rozpakowanie zadania " + job));
  if (auto failure = runFailure(outcome, archiver.SciezkaUnPak)) {
    context.ui.showMessage(*failure);
    return std::nullopt;
  }

  auto entries = fileSystem().list(scratch);
  if (!entries) {
    context.ui.showMessage(cannotUnpack(entries.status().message()));
    return std::nullopt;
  }
  for (const auto& entry : *entries) extracted.files.push_back(entry.filename().string());
  std::sort(extracted.files.begin(), extracted.files.end());
  bool header = false;
  for (const std::string& name : extracted.files) {
    if (!ownFileName(name, job) || !isPlainFile(scratch / name)) {
      context.ui.showMessage(cannotUnpack("Obcy plik: " + name));
      return std::nullopt;
    }
    header = header || sameIgnoringCase(name.substr(job.size()), ".OGL");
  }
  if (!header) {
    context.ui.showMessage(cannotUnpack("Brak pliku " + job + ".OGL"));
    return std::nullopt;
  }
  return extracted;
}

std::optional<ExtractedJob> extractJob(const ArchiveContext& context, const std::filesystem::path& folder,
                                       const std::string& job) {
  auto extracted = extractArchive(context, folder, job);
  if (!extracted) return std::nullopt;
  const std::filesystem::path& scratch = extracted->scratch.path();
  const JobFileIndex there = indexJobFiles(folder, job);
  for (const std::string& name : extracted->files) {
    const auto existing = there.find(upperExtension(name));
    if (existing != there.end() && !sameBytes(existing->second, scratch / name)) {
      context.ui.showMessage(cannotUnpack("Plik już jest: " + existing->second.filename().string()));
      return std::nullopt;
    }
  }
  return extracted;
}

bool moveExtractedJob(const ArchiveContext& context, ExtractedJob& extracted, const std::filesystem::path& folder) {
  if (extracted.files.empty()) return true;
  // One listing for the whole unpacking: a job of thousands of files would
  // otherwise list the folder once for every file it moves.
  JobFileIndex there = indexJobFiles(folder, jobNameOfFile(extracted.files.front()));
  // The header last: a job counts as unpacked by its header, so a move that
  // stops half way leaves a job that is unpacked again next time.
  std::vector<std::string> order = extracted.files;
  std::stable_partition(order.begin(), order.end(), [](const std::string& name) {
    return !sameIgnoringCase(std::filesystem::path(name).extension().string(), ".OGL");
  });
  for (const std::string& name : order) {
    if (there.count(upperExtension(name)) != 0) continue;  // the same bytes, checked before
    if (Status moved = fileSystem().rename(extracted.scratch.path() / name, folder / name); !moved) {
      context.ui.showMessage(cannotUnpack(moved.message()));
      return false;
    }
    there.emplace(upperExtension(name), folder / name);
  }
  return true;
}

bool UnpackJob(const ArchiveContext& context, const LauncherState& state) {
  const std::filesystem::path folder = state.workFolder();
  auto extracted = extractJob(context, folder, state.LastJob);
  if (!extracted || !moveExtractedJob(context, *extracted, folder)) return false;
  return JobFiles(folder, state.LastJob).exists("OGL");
}

}  // namespace tarvo::hubra
