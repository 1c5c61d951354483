#include "vavez/core/job_copy.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "jobfiles/job_file_rules.h"
#include "jobfiles/job_header.h"
#include "jobfiles/job_leftovers.h"
#include "platform/core/file_system.h"
#include "platform/core/file_binding.h"

namespace tarvo {

namespace {

constexpr std::string_view kUnnamed = "Bez_nazwy";

constexpr std::array<std::string_view, 22> kLoadAndResultExtensions = {
    "WAR", "ATR", "ZES", "DOD", "DRU", "SRU", "SKU", "LIB", "LIP", "CIS", "LIC",
    "TEW", "TEM", "TEB", "TEP", "SKB", "SKP", "MON", "MOS", "PRW", "TYW", "PRS"};

// Files the copy writes from memory instead of copying them.
constexpr std::array<std::string_view, 5> kGeometryExtensions = {"OGL", "WEZ", "KIE", "KIZ", "BEL"};

std::string extensionOf(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext.empty() ? ext : ext.substr(1);
}

bool oneOf(std::string_view ext, std::span<const std::string_view> list) {
  return std::any_of(list.begin(), list.end(), [&](std::string_view e) { return equalsIgnoringCase(ext, e); });
}

Status writeGeometry(const JobFiles& target, const AutoPackGeometry& g, const TJobHeaderRec& header) {
  const std::size_t nodeCount =
      std::min(g.nodeTable.size(), static_cast<std::size_t>(std::max<std::int32_t>(header.nodeCount, 0)));
  const std::vector<TNodeRec> nodes(g.nodeTable.begin(), g.nodeTable.begin() + static_cast<std::ptrdiff_t>(nodeCount));
  if (!nodes.empty())
    if (Status s = target.typed(files::kWEZ).rewrite(nodes); !s) return s;
  if (!g.directionPoints.empty())
    if (Status s = target.typed(files::kKIE).rewrite(g.directionPoints); !s) return s;
  if (!g.taperPoints.empty())
    if (Status s = target.typed(files::kKIZ).rewrite(g.taperPoints); !s) return s;
  if (!g.barTable.empty())
    if (Status s = target.typed(files::kBEL).rewrite(g.barTable); !s) return s;
  // The header last: a target without it is no job, whatever else was made.
  return writeJobHeader(target.path("OGL"), header);
}

}  // namespace

Status CopyJobFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  return copyFile(source, target, 10000, LinkedSource::Refuse);
}

std::string jobNameFromChosenFile(std::string_view fileName) {
  std::string name(fileName.substr(0, std::min(fileName.find(".BMP"), fileName.size())));
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

bool isUnnamedJob(std::string_view jobName) { return jobName.find(kUnnamed) != std::string_view::npos; }

bool isLoadOrResultExtension(std::string_view extension) { return oneOf(extension, kLoadAndResultExtensions); }

Result<JobCopyEnd> copyJob(const JobFiles& job, const JobFiles& target, const AutoPackGeometry& geometry,
                           std::span<const std::string_view> leftOut) {
  FileSystem& fs = fileSystem();
  if (!isAllowedJobName(target.name())) return Status::invalid(std::string(kNameNotAllowed) + ": " + target.name());
  // A copy is made in a hidden folder beside the job and moved into place
  // file by file, the header last; what killed copies left goes first.
  {
    TemporaryCleanup cleared;
    clearKilledJobCopies(target.base().parent_path(), cleared);
  }
  if (target.exists("OGL")) return JobCopyEnd::TargetExists;
  // A job kept as thumbnail and archive has no header but is a job all the
  // same: nothing of it may be replaced.
  bool taken = !listJobFileSet(target).empty();
  for (std::string_view kind : {kUndoSideFolder, kAutoPackSideFolder})
    taken = taken || fs.isFolder(target.sideFolder(kind));
  if (taken) return Status::invalid("Zadanie " + target.name() + " już jest");
  if (auto linked = firstLinkedJobFile(job))
    return Status::invalid(std::string(kLinkedJobFile) + ": " + linked->filename().string());

  TJobHeaderRec header = geometry.header;
  const bool readOnly = header.readOnly != 0;
  if (readOnly) {
    header.readOnly = 0;
    header.analysisKind = 0;
    header.schemeCount = 0;
    header.addedVariantCount = 0;
  }
  // The whole copy is made in its own folder first; only what this copy
  // made goes when it fails (the first error is the one to report).
  const std::filesystem::path staging = jobCopyStagingFolder(target);
  (void)fs.removeAll(staging);
  if (Status s = fs.createFolders(staging); !s) return s;
  const JobFiles staged(staging, target.name());
  // What this copy moved into place, as it lay then: a file another program
  // has put there since is not this copy's to take back.
  std::vector<std::pair<std::filesystem::path, FileStamp>> moved;
  const auto abandon = [&](Status status) {
    for (const auto& [path, stamp] : moved)
      if (auto now = fs.stamp(path); now && *now == stamp) (void)fs.remove(path);
    (void)fs.removeAll(staging);
    return status;
  };
  for (const auto& file : listJobFileSet(job)) {
    const std::string ext = extensionOf(file);
    if (oneOf(ext, kGeometryExtensions) || oneOf(ext, leftOut)) continue;
    if (readOnly && isLoadOrResultExtension(ext)) continue;
    if (Status s = CopyJobFile(file, staged.path(ext)); !s) return abandon(s);
  }
  if (Status s = writeGeometry(staged, geometry, header); !s) return abandon(s);
  // Into place under the same names, the header last: until it arrives the
  // files of the new name are no job, and the copy folder says whose they are.
  auto files = fs.list(staging);
  if (!files) return abandon(files.status());
  std::stable_partition(files->begin(), files->end(),
                        [](const std::filesystem::path& f) { return !equalsIgnoringCase(extensionOf(f), "OGL"); });
  // Listed before any moves: a clean-up after a kill takes back only these.
  if (Status s = listJobCopyFiles(staging, *files); !s) return abandon(s);
  // Each file enters only where no file is: a job of that name saved by
  // another program since the look above is never overwritten, and this
  // copy gives way, taking back what it had moved.
  for (const auto& file : *files) {
    const std::filesystem::path to = target.base().parent_path() / file.filename();
    auto entered = fs.renameIfAbsent(file, to);
    if (!entered) return abandon(entered.status());
    if (!*entered) {
      (void)abandon(Status::ok());
      return JobCopyEnd::TargetExists;
    }
    auto stamp = fs.stamp(to);
    if (!stamp) {
      (void)fs.remove(to);
      return abandon(stamp.status());
    }
    moved.emplace_back(to, *stamp);
  }
  (void)fs.removeAll(staging);
  return JobCopyEnd::Copied;
}

Status moveUnnamedJob(const JobFiles& unnamed, const JobFiles& target) {
  FileSystem& fs = fileSystem();
  for (std::string_view kind : {kUndoSideFolder, kAutoPackSideFolder}) {
    const std::filesystem::path from = unnamed.sideFolder(kind);
    if (!fs.isFolder(from)) continue;
    const std::filesystem::path to = target.sideFolder(kind);
    if (fs.isFolder(to))
      if (Status s = fs.removeAll(to); !s) return s;
    if (Status s = fs.rename(from, to); !s) return s;
  }
  for (const auto& file : listJobFileSet(unnamed))
    if (Status s = fs.remove(file); !s) return s;
  return Status::ok();
}

}  // namespace tarvo
