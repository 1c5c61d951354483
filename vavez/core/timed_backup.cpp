#include "vavez/core/timed_backup.h"

#include <algorithm>
#include <chrono>

#include "jobfiles/bound_files.h"
#include "jobfiles/job_leftovers.h"
#include "jobfiles/scheme_kind_files.h"
#include "platform/core/file_binding.h"
#include "platform/core/file_system.h"
#include "platform/core/settings_values.h"
#include "vavez/core/file_set_commit.h"

namespace tarvo {

namespace {

// The copy is a job of this name in a folder of its own.
constexpr std::string_view kCopyName = "AutoPack";
constexpr std::string_view kCopyStem = "AutoPack.";

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

std::string extensionOf(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return toUpperAscii(ext.empty() ? ext : ext.substr(1));
}

// The geometry of memory in place of the copied files of the last save.
Status writeGeometry(const std::filesystem::path& staging, const AutoPackGeometry& g) {
  const JobFiles copy(staging, kCopyName);
  const std::size_t nodeCount =
      std::min(g.nodeTable.size(), static_cast<std::size_t>(std::max<std::int32_t>(g.header.nodeCount, 0)));
  const std::vector<TNodeRec> nodes(g.nodeTable.begin(), g.nodeTable.begin() + static_cast<std::ptrdiff_t>(nodeCount));
  if (Status s = copy.typed(files::kWEZ).rewrite(nodes); !s) return s;
  if (!g.directionPoints.empty())
    if (Status s = copy.typed(files::kKIE).rewrite(g.directionPoints); !s) return s;
  if (!g.taperPoints.empty())
    if (Status s = copy.typed(files::kKIZ).rewrite(g.taperPoints); !s) return s;
  if (Status s = copy.typed(files::kBEL).rewriteOrDelete(g.barTable); !s) return s;
  return writeJobHeader(copy.path("OGL"), g.header);
}

// Puts the staged copy in place of the previous one. Between the two renames
// the previous copy is under ".old", and a failure puts it back; a kill there
// is finished by FinishAutoPackSwap. ".old" is gone before the staging
// starts, so ".old" without the copy's folder means the staged copy was
// whole when the swap began.
Status replaceCopy(const std::filesystem::path& staging, const std::filesystem::path& folder) {
  FileSystem& fs = fileSystem();
  const std::filesystem::path old = withSuffix(folder, ".old");
  const bool hadCopy = fs.isFolder(folder);
  if (hadCopy)
    if (Status s = fs.rename(folder, old); !s) return s;
  if (Status s = fs.rename(staging, folder); !s) {
    if (hadCopy) (void)fs.rename(old, folder);  // the first error is the one to report
    return s;
  }
  // The new copy is in place; a previous one that will not go is only
  // litter, removed with the next copy.
  (void)fs.removeAll(old);
  return Status::ok();
}

}  // namespace

double SystemClock::nowInDays() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
}

const Clock& systemClock() {
  static const SystemClock clock;
  return clock;
}

AutoPackGeometry autoPackGeometryOf(const ModelStore& store) {
  return {store.header, store.NodeTable(), store.DirectionPoints(), store.TaperPoints(), store.BarTable()};
}

void ReadAutoPackInterval(TimedBackupState& state, const Settings& settings) {
  state.intervalMinutes = readSettingInt(settings, setup_key::kClose, "AutoPak", 1);
}

std::filesystem::path autoPackFolder(const JobFiles& job) { return job.sideFolder(kAutoPackSideFolder); }

bool AutoPackExists(const JobFiles& job) {
  const std::filesystem::path folder = autoPackFolder(job);
  return fileSystem().isFolder(folder) && findFileIgnoringCase(folder, "AutoPack.OGL").has_value();
}

bool isExcludedFromAutoPack(std::string_view extension, std::string_view archiveExtension) {
  if (!archiveExtension.empty() && archiveExtension.front() == '.') archiveExtension.remove_prefix(1);
  if (!archiveExtension.empty() && equalsIgnoringCase(extension, archiveExtension)) return true;
  return std::any_of(kAutoPackExcludedExtensions.begin(), kAutoPackExcludedExtensions.end(),
                     [&](std::string_view excluded) { return equalsIgnoringCase(extension, excluded); });
}

Result<bool> SaveAutoPack(TimedBackupState& state, const JobFiles& job, const AutoPackRequest& request,
                          const Clock& clock, const AutoPackGeometry* geometry, const AutoPackAddition& addition) {
  if (state.intervalMinutes <= 0 || request.loadsPanelShown || !request.modelChanged) return false;
  const double now = clock.nowInDays();
  if (!((now - state.lastAutoPackTime) / kAutoPackMinute > state.intervalMinutes)) return false;
  const std::vector<std::filesystem::path> files = listJobFileSet(job);
  if (files.empty()) return false;

  FileSystem& fs = fileSystem();
  const std::filesystem::path folder = autoPackFolder(job);
  const std::filesystem::path staging = autoPackStagingFolder(job);
  if (Status s = FinishAutoPackSwap(job); !s) return s;
  if (Status s = fs.removeAll(withSuffix(folder, ".old")); !s) return s;
  if (Status s = fs.removeAll(staging); !s) return s;
  if (Status s = fs.createFolders(staging); !s) return s;
  const auto abandon = [&](Status status) {
    (void)fs.removeAll(staging);  // the first error is the one to report
    return status;
  };
  // Until the staged copy is whole it holds a marker of this process, so the
  // next writer of the job clears a copy killed half way and no other.
  const std::filesystem::path marker = autoPackWriterMarker(staging);
  if (Status s = makeWriterMarker(marker); !s) return abandon(s);
  for (const auto& file : files) {
    const std::string ext = extensionOf(file);
    if (isExcludedFromAutoPack(ext, request.archiveExtension)) continue;
    if (Status s = copyFile(file, staging / (std::string(kCopyStem) + ext)); !s) return abandon(s);
  }
  if (geometry)
    if (Status s = writeGeometry(staging, *geometry); !s) return abandon(s);
  if (addition)
    if (Status s = addition(JobFiles(staging, kCopyName)); !s) return abandon(s);
  if (Status s = fs.remove(marker); !s) return abandon(s);
  if (Status s = replaceCopy(staging, folder); !s) return abandon(s);
  state.lastAutoPackTime = now;
  return true;
}

namespace {

bool isSchemeLoadFile(std::string_view extension) {
  if (extension == files::kWAR.extension()) return true;
  bool found = false;
  (void)forEachSchemeKindFile([&](const auto& kind) {
    found = found || kind.extension == extension;
    return Status::ok();
  });
  return found;
}

}  // namespace

Status RestoreAutoPack(TimedBackupState& state, const JobFiles& job, const Clock& clock) {
  const std::filesystem::path folder = autoPackFolder(job);
  if (!AutoPackExists(job)) return Status::notFound("Brak kopii zadania " + job.name() + " w " + folder.string());
  FileSystem& fs = fileSystem();
  auto entries = fs.list(folder);
  if (!entries) return entries.status();
  // Every file of the copy is staged beside its target before any is
  // replaced (the temporaries' two dots keep them out of the job's file set).
  FileSetCommit restore;
  for (const auto& entry : *entries) {
    const std::string name = entry.filename().string();
    if (!fs.isFile(entry) || name.size() <= kCopyStem.size() ||
        !equalsIgnoringCase(std::string_view(name).substr(0, kCopyStem.size()), kCopyStem))
      continue;
    const std::string ext = toUpperAscii(name.substr(kCopyStem.size()));
    if (ext.find('.') != std::string::npos) continue;
    auto bytes = readWholeFile(entry);
    if (!bytes) return bytes.status();
    restore.replaceKeepingEmpty(job.path(ext), std::move(*bytes));
  }
  // The scheme records of the copy say which load files hold each scheme's
  // loads: a load file the job gained after the copy goes with the restore.
  for (const std::filesystem::path& file : listJobFileSet(job)) {
    const std::string ext = extensionOf(file);
    if (isSchemeLoadFile(ext) && !restore.pending(job.path(ext))) restore.remove(job.path(ext));
  }
  if (Status s = restore.commit(); !s) return s;
  state.lastAutoPackTime = clock.nowInDays();
  return Status::ok();
}

Status FinishAutoPackSwap(const JobFiles& job) {
  FileSystem& fs = fileSystem();
  const std::filesystem::path folder = autoPackFolder(job);
  const std::filesystem::path old = withSuffix(folder, ".old");
  if (fs.isFolder(folder) || !fs.isFolder(old)) return Status::ok();
  // Killed between the swap's two renames: the staged copy is whole, else
  // the previous one comes back.
  const std::filesystem::path staging = withSuffix(folder, ".new");
  if (Status s = fs.rename(fs.isFolder(staging) ? staging : old, folder); !s) return s;
  (void)fs.removeAll(old);  // litter at worst, removed with the next copy
  return Status::ok();
}

Status DeleteAutoPack(const JobFiles& job) {
  const std::filesystem::path folder = autoPackFolder(job);
  for (const auto& path : {folder, withSuffix(folder, ".new"), withSuffix(folder, ".old")})
    if (Status s = fileSystem().removeAll(path); !s) return s;
  return Status::ok();
}

}  // namespace tarvo
