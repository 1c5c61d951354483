#include "jobfiles/job_file_set.h"

#include <algorithm>
#include <array>

#include "jobfiles/job_header.h"
#include "platform/core/file_binding.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {


constexpr std::array<std::string_view, 60> kEditorExtensions = {
    "IMP", "TNZ", "GRP", "OSI", "OGL", "CAD", "WEZ", "KIE", "KIZ", "KIS", "KIW", "KIG", "BEL", "MAT", "TYP",
    "POD", "NPD", "TGR", "EGR", "SGR", "WGR", "WIE", "ZAL", "PRZ", "TYG", "KON", "ZMS", "MAS", "WAR", "DOD",
    "DEF", "ATR", "ZES", "DRU", "SRU", "SPR", "SKU", "TYL", "LIB", "LIP", "TEW", "TEO", "TEM", "TEB", "TEP",
    "SKB", "SKP", "MON", "MOS", "TYW", "PRW", "ZMB", "ZMC", "ZME", "ZMG", "ZMP", "ROW", "NUR", "WES", "BES"};

std::string_view withoutDot(std::string_view ext) { return !ext.empty() && ext.front() == '.' ? ext.substr(1) : ext; }

}  // namespace

std::span<const JobFileKind> jobFileKinds() { return kJobFileKinds; }

std::size_t recordSizeOf(std::string_view extension) {
  const std::string upper = toUpperAscii(withoutDot(extension));
  for (const JobFileKind& k : jobFileKinds())
    if (k.extension == upper) return k.recordSize;
  return 0;
}

std::span<const std::string_view> editorJobExtensions() { return kEditorExtensions; }

JobParameter parseJobParameter(std::string_view parameter) {
  const std::filesystem::path p{std::string(parameter)};
  JobParameter result;
  result.folder = p.parent_path();
  result.name = p.stem().string();
  if (result.name.empty()) result.name = p.filename().string();
  if (result.name == "$$$") result.name = "Bez_nazwy";
  return result;
}

JobFiles::JobFiles(std::filesystem::path jobBase) : base_(std::move(jobBase)) {}

JobFiles::JobFiles(const std::filesystem::path& folder, std::string_view name)
    : base_(folder / std::string(name)) {}

std::filesystem::path JobFiles::folder() const { return base_.parent_path(); }

std::filesystem::path JobFiles::folderOrCurrent() const {
  return base_.has_parent_path() ? base_.parent_path() : std::filesystem::path(".");
}

std::filesystem::path JobFiles::path(std::string_view extension) const {
  return bindFile(base_, withoutDot(extension));
}

bool JobFiles::exists(std::string_view extension) const { return fileSystem().isFile(path(extension)); }

RecordFile JobFiles::file(std::string_view extension) const {
  const std::size_t size = recordSizeOf(extension);
  return RecordFile(path(extension), size == 0 ? 1 : size);
}

Status JobFiles::remove(std::string_view extension) const { return file(extension).remove(); }

std::filesystem::path JobFiles::materialsDatabase() const {
  if (auto found = findFileIgnoringCase(folder(), kMaterialsDatabase)) return *found;
  return folder() / std::string(kMaterialsDatabase);
}

std::filesystem::path JobFiles::sideFolder(std::string_view kind) const {
  const std::filesystem::path dir = folderOrCurrent();
  std::string entry(1, '.');
  entry.append(name()).append(1, '.').append(kind);
  if (auto found = findFileIgnoringCase(dir, entry)) return *found;
  return dir / entry;
}

bool isJobFileExtension(std::string_view extension) {
  // A section file's extension is its number, of three digits or more.
  if (extension.size() >= 3 && extension.size() <= 6 &&
      std::all_of(extension.begin(), extension.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return true;
  const std::string upper = toUpperAscii(extension);
  return std::any_of(jobFileKinds().begin(), jobFileKinds().end(),
                     [&](const JobFileKind& kind) { return kind.extension == upper; });
}

bool namesJobFile(std::string_view fileName, std::string_view job) {
  if (fileName.size() <= job.size() + 1 || fileName[job.size()] != '.') return false;
  if (fileName.find('.', job.size() + 1) != std::string_view::npos) return false;
  return equalsIgnoringCase(fileName.substr(0, job.size()), job) && isJobFileExtension(fileName.substr(job.size() + 1));
}

std::vector<std::filesystem::path> listJobFileSet(const JobFiles& job) {
  std::vector<std::filesystem::path> files;
  const std::string name = job.name();
  auto entries = fileSystem().list(job.folderOrCurrent());
  if (!entries) return files;
  for (const std::filesystem::path& entry : *entries)
    if (namesJobFile(entry.filename().string(), name) && fileSystem().isFile(entry)) files.push_back(entry);
  return files;
}

namespace {

bool isHeader(const std::filesystem::path& file) { return equalsIgnoringCase(file.extension().string(), ".OGL"); }

// The set with its header last: a job is found by its header, so a set that
// is only partly deleted or copied is found as a job only while its header is
// there with the rest of it.
std::vector<std::filesystem::path> headerLast(std::vector<std::filesystem::path> files) {
  std::stable_partition(files.begin(), files.end(), [](const auto& file) { return !isHeader(file); });
  return files;
}

}  // namespace

Status deleteJobFileSet(const JobFiles& job) { return deleteJobFileSetExcept(job, {}); }

namespace {

bool hasExtensionIn(const std::filesystem::path& file, std::span<const std::string_view> extensions) {
  const std::string extension = file.extension().string().substr(1);
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](std::string_view e) { return equalsIgnoringCase(e, extension); });
}

}  // namespace

namespace {

bool isLink(const std::filesystem::path& file) {
  auto info = fileSystem().entry(file);
  return info && info->kind == EntryKind::Link;
}

}  // namespace

Status deleteJobFileSetExcept(const JobFiles& job, std::span<const std::string_view> keptExtensions) {
  return deleteJobFileSetWith(job, keptExtensions, {});
}

Status deleteJobFileSetWith(const JobFiles& job, std::span<const std::string_view> keptExtensions,
                            std::span<const std::filesystem::path> alongside) {
  FileSystem& fs = fileSystem();
  std::vector<std::filesystem::path> files = listJobFileSet(job);
  std::erase_if(files, [&](const auto& file) { return hasExtensionIn(file, keptExtensions); });
  // The files and the side folders go as one set, so a kill leaves the whole
  // job or what is kept. A link holds nothing of the job and goes at once.
  FileSetCommit set;
  for (const auto& file : headerLast(std::move(files))) {
    if (!isLink(file)) {
      set.remove(file);
      continue;
    }
    if (Status s = fs.remove(file); !s) return s;
  }
  for (const std::filesystem::path& file : alongside)
    if (fs.isFile(file)) set.remove(file);
  for (std::string_view kind : {kUndoSideFolder, kAutoPackSideFolder})
    if (fs.isFolder(job.sideFolder(kind))) set.removeFolder(job.sideFolder(kind));
  return set.commit();
}

namespace {

// A job moved into another folder (a job made in a scratch folder): one
// set cannot span two folders, so every file is renamed on its own and,
// when one rename fails, what was renamed gets its old name back.
Status renameAcrossFolders(const JobFiles& from, const JobFiles& to, std::vector<std::filesystem::path> files) {
  FileSystem& fs = fileSystem();
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> done;
  const auto undo = [&] {
    for (auto it = done.rbegin(); it != done.rend(); ++it) (void)fs.rename(it->second, it->first);
  };
  for (const auto& file : headerLast(std::move(files))) {
    const std::filesystem::path target = to.folderOrCurrent() / (to.name() + file.extension().string());
    if (Status s = fs.rename(file, target); !s) {
      undo();
      return Status::error(s.kind(), "Nie można zmienić nazwy pliku " + file.filename().string());
    }
    done.emplace_back(file, target);
  }
  for (std::string_view kind : {kUndoSideFolder, kAutoPackSideFolder}) {
    const std::filesystem::path folder = from.sideFolder(kind);
    if (!fs.isFolder(folder)) continue;
    const std::filesystem::path target = to.sideFolder(kind);  // none there: checked by the caller
    if (Status s = fs.rename(folder, target); !s) {
      undo();
      return Status::error(s.kind(), "Nie można zmienić nazwy katalogu " + folder.filename().string());
    }
    done.emplace_back(folder, target);
  }
  return Status::ok();
}

}  // namespace

Status renameJobFileSet(const JobFiles& from, const JobFiles& to, std::span<const std::string_view> leftOut,
                        std::span<const RenameSetFile> alongside) {
  FileSystem& fs = fileSystem();
  // Until the set takes them, the temporaries alongside are this call's to
  // remove; once it has, a refused set removes them itself, and one it
  // could not take back finishes with them at the next opening.
  bool handedOver = false;
  const auto dropAlongside = [&] {
    if (handedOver) return;
    for (const RenameSetFile& f : alongside)
      if (!f.written.empty()) (void)fs.remove(f.written);
  };
  struct OnReturn {
    decltype(dropAlongside)& run;
    ~OnReturn() { run(); }
  } onReturn{dropAlongside};
  if (Status s = checkJobNameLength(to); !s) return s;
  const auto sideFolders = {kUndoSideFolder, kAutoPackSideFolder};
  bool taken = !listJobFileSet(to).empty();
  for (std::string_view kind : sideFolders) taken = taken || fs.isFolder(to.sideFolder(kind));
  if (taken) return Status::invalid("Zadanie " + to.name() + " już jest");

  std::vector<std::filesystem::path> files = listJobFileSet(from);
  std::erase_if(files, [&](const auto& file) { return hasExtensionIn(file, leftOut); });
  std::sort(files.begin(), files.end());
  if (from.folderOrCurrent().lexically_normal() != to.folderOrCurrent().lexically_normal()) {
    if (!alongside.empty()) return Status::invalid("Nie można zmienić nazwy zadania w innym folderze");
    return renameAcrossFolders(from, to, std::move(files));
  }
  // The whole job changes its name as one set: every file gets a second
  // name under the new job name (no copy where the file system allows it),
  // and the set puts those in, removes the old names and moves the side
  // folders, so a kill leaves the job whole under one name.
  FileSetCommit set;
  std::vector<std::filesystem::path> seconds;
  const auto fail = [&](const Status& s, const std::filesystem::path& file) {
    for (const auto& second : seconds) (void)fs.remove(second);
    return Status::error(s.kind(), "Nie można zmienić nazwy pliku " + file.filename().string());
  };
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves;
  for (const auto& file : files) {
    const std::filesystem::path target = file.parent_path() / (to.name() + file.extension().string());
    // Something else under a new name (a folder) would stop the set midway.
    if (auto there = fs.entry(target); there || there.status().kind() != StatusKind::NotFound)
      return fail(there ? Status::invalid(target.string()) : there.status(), file);
    moves.emplace_back(file, target);
    if (isLink(file)) {  // holds nothing of the job: renamed at once
      if (Status s = fs.rename(file, target); !s) return fail(s, file);
      continue;
    }
    const std::filesystem::path second = temporaryPathFor(target);
    Status made = fs.hardLink(file, second);
    if (!made && made.kind() == StatusKind::Invalid) made = copyFile(file, second, std::size_t{1} << 20, LinkedSource::Refuse);
    if (!made) return fail(made, file);
    seconds.push_back(second);
    set.adoptWritten(target, second);
    set.remove(file);
  }
  for (std::string_view kind : sideFolders) {
    const std::filesystem::path folder = from.sideFolder(kind);
    if (fs.isFolder(folder)) set.moveFolder(folder, to.sideFolder(kind));  // none there: checked above
  }
  for (const RenameSetFile& f : alongside) {
    if (f.written.empty())
      set.remove(f.target);
    else
      set.adoptWritten(f.target, f.written);
  }
  handedOver = true;
  if (Status s = set.commit(); !s) {
    for (const auto& [file, target] : moves)
      if (s.message().find(target.string() + ":") != std::string::npos) return fail(s, file);
    return Status::error(s.kind(), "Nie można zmienić nazwy pliku " + from.name() + ": " + s.message());
  }
  return Status::ok();
}

Status copyJobFileSet(const JobFiles& from, const JobFiles& to) {
  if (Status s = checkJobNameLength(to); !s) return s;
  if (!listJobFileSet(to).empty()) return Status::invalid("Zadanie " + to.name() + " już istnieje");
  std::vector<std::filesystem::path> copied;
  for (const auto& file : headerLast(listJobFileSet(from))) {
    const std::string ext = file.extension().string().substr(1);
    const std::filesystem::path target = to.folder() / (to.name() + "." + toUpperAscii(ext));
    if (Status s = copyFile(file, target); !s) {
      // No half job is left under the new name.
      for (const auto& done : copied) (void)fileSystem().remove(done);
      return Status::error(s.kind(), "Nie można skopiować pliku " + file.string() + ": " + s.message());
    }
    copied.push_back(target);
  }
  return Status::ok();
}

Status checkJobNameLength(const JobFiles& job) {
  const std::size_t length = job.name().size();
  if (length <= kLongestJobName) return Status::ok();
  return Status::invalid("Za długa nazwa zadania: " + std::to_string(length) + " bajtów, najwyżej " +
                         std::to_string(kLongestJobName) + " (z miejscem na rozszerzenie i plik tymczasowy)");
}

Status createJob(const JobFiles& job, ModelKind kind) {
  if (Status s = checkJobNameLength(job); !s) return s;
  if (job.exists("OGL")) return Status::invalid("Zadanie " + job.name() + " już istnieje");
  return writeJobHeader(job.path("OGL"), newJobHeader(kind));
}

}  // namespace tarvo
