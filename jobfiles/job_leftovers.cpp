#include "jobfiles/job_leftovers.h"

#include <unistd.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/job_file_rules.h"

namespace tarvo {

namespace {

constexpr std::string_view kCopyFolderPrefix = ".tarvo-kopia.";
// Older versions named the folder by its process alone: its folders go by
// their age only.
constexpr std::string_view kOlderCopyFolderPrefix = ".tarvo-kopia-";
constexpr std::string_view kAutoPackWriter = ".zapis";
constexpr std::string_view kSolverRun = ".obliczenia";
// A copy's folder names this machine by its tag (sixteen digits; eight in
// names of older versions).
constexpr std::size_t kMachineTagLength = 16;
constexpr std::size_t kOlderMachineTagLength = 8;
// The list a copy makes in its folder of the files it is about to move in:
// "<device> <inode> <bytes>:<name>\n" a file, each name bare, with the
// identity the file keeps when it is renamed into place.
constexpr std::string_view kCopyListName = ".przenoszone";
constexpr std::uint64_t kLongestCopyList = 64 * 1024;

// "<prefix>.tmp<pid>-<serial>-<machine>" of a living or ended process.
bool namedAsMarker(const std::string& name, std::string_view prefix) {
  const TemporaryOwner owner = temporaryOwnerOf(name);
  return owner.pid != 0 && owner.base == prefix;
}

struct CopyFolderName {
  std::int64_t pid = 0;
  std::string machine;  // empty in names of older versions
  std::string target;
};

std::optional<CopyFolderName> copyFolderName(std::string_view name) {
  bool tagged = name.starts_with(kCopyFolderPrefix);
  if (tagged)
    name.remove_prefix(kCopyFolderPrefix.size());
  else if (name.starts_with(kOlderCopyFolderPrefix))
    name.remove_prefix(kOlderCopyFolderPrefix.size());
  else
    return std::nullopt;
  CopyFolderName out;
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0) return std::nullopt;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, out.pid);
  if (ec != std::errc() || end != name.data() + dash || out.pid <= 0) return std::nullopt;
  name.remove_prefix(dash + 1);
  if (tagged) {
    const std::size_t length = name.size() > kMachineTagLength && name[kMachineTagLength] == '-'
                                   ? kMachineTagLength
                                   : kOlderMachineTagLength;
    if (name.size() <= length || name[length] != '-') return std::nullopt;
    out.machine = std::string(name.substr(0, length));
    name.remove_prefix(length + 1);
  }
  if (!isAllowedJobName(name)) return std::nullopt;
  out.target = std::string(name);
  return out;
}

void removeCounted(const std::filesystem::path& path, bool folder, TemporaryCleanup& cleanup) {
  FileSystem& fs = fileSystem();
  const Status s = folder ? fs.removeAll(path) : fs.remove(path);
  if (s)
    ++cleanup.removed;
  else
    cleanup.passedOver.push_back(s.message());
}

struct CopyListEntry {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string name;
};

// The list a copy left in its folder; empty when there is none or it is no
// list the suite writes (then nothing of the folder's job is the copy's).
std::vector<CopyListEntry> readCopyList(const std::filesystem::path& staging) {
  FileSystem& fs = fileSystem();
  std::vector<CopyListEntry> entries;
  const std::filesystem::path list = staging / std::string(kCopyListName);
  auto info = fs.entry(list);
  if (!info || info->kind != EntryKind::File) return entries;
  auto file = fs.open(list, OpenMode::ReadOwn);
  if (!file) return entries;
  auto size = (*file)->size();
  if (!size || *size > kLongestCopyList) return entries;
  std::string text(static_cast<std::size_t>(*size), '\0');
  if (!(*file)->readAt(0, MutableBytes(reinterpret_cast<std::uint8_t*>(text.data()), text.size()))) return entries;
  std::string_view rest = text;
  const auto number = [&rest](std::uint64_t& value, char after) {
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc() || end == rest.data() + rest.size() || *end != after) return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()) + 1);
    return true;
  };
  while (!rest.empty()) {
    CopyListEntry entry;
    std::uint64_t length = 0;
    if (!number(entry.device, ' ') || !number(entry.inode, ' ') || !number(length, ':') || length > rest.size() ||
        length + 1 > rest.size() || rest[length] != '\n')
      return {};
    entry.name = std::string(rest.substr(0, length));
    rest.remove_prefix(length + 1);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void clearKilledTimedCopy(const JobFiles& job, TemporaryCleanup& cleanup) {
  FileSystem& fs = fileSystem();
  const std::filesystem::path staging = autoPackStagingFolder(job);
  auto info = fs.entry(staging);
  if (!info) return;
  if (info->kind != EntryKind::Folder) {
    cleanup.passedOver.push_back(staging.string() + ": nie jest folderem");
    return;
  }
  // A swap killed between its two renames still needs the staged copy; the
  // editor's opening finishes it.
  const std::filesystem::path copy = job.sideFolder(kAutoPackSideFolder);
  std::filesystem::path previous = copy;
  previous += ".old";
  if (!fs.isFolder(copy) && fs.isFolder(previous)) return;
  auto inside = fs.list(staging);
  if (!inside) return;
  bool marked = false;
  for (const std::filesystem::path& entry : *inside) {
    if (!namedAsMarker(entry.filename().string(), kAutoPackWriter)) continue;
    marked = true;
    auto marker = fs.entry(entry);
    if (!marker || marker->kind != EntryKind::File || !temporaryAbandoned(entry, marker->modifiedNs)) return;
  }
  // Without a marker (a staging an older version left, or one killed once
  // it was whole) only its age tells.
  if (!marked && !leftoverAbandoned(0, {}, info->modifiedNs)) return;
  removeCounted(staging, true, cleanup);
}

// A killed run's scratch folder: its scratch files, then the folder once
// nothing else is in it (what else a folder of that name holds is not the
// run's to remove).
void clearKilledRunFolder(const std::filesystem::path& runFolder, TemporaryCleanup& cleanup) {
  FileSystem& fs = fileSystem();
  for (std::string_view name : kSolverScratchFileNames) {
    const std::filesystem::path file = runFolder / name;
    auto info = fs.entry(file);
    // A link under a scratch name in the run's own folder goes as a name,
    // never through to its target.
    if (info && (info->kind == EntryKind::File || info->kind == EntryKind::Link)) removeCounted(file, false, cleanup);
  }
  auto rest = fs.list(runFolder);
  if (!rest) return;
  if (!rest->empty()) {
    cleanup.passedOver.push_back(runFolder.string() + ": folder obliczeń zawiera inne pliki");
    return;
  }
  removeCounted(runFolder, false, cleanup);
}

}  // namespace

std::filesystem::path jobCopyStagingFolder(const JobFiles& target) {
  return target.base().parent_path() / (std::string(kCopyFolderPrefix) + std::to_string(::getpid()) + "-" +
                                        thisMachineTag() + "-" + target.name());
}

std::filesystem::path autoPackStagingFolder(const JobFiles& job) {
  std::filesystem::path staging = job.sideFolder(kAutoPackSideFolder);
  staging += ".new";
  return staging;
}

std::filesystem::path autoPackWriterMarker(const std::filesystem::path& staging) {
  return temporaryPathFor(staging / std::string(kAutoPackWriter));
}

std::filesystem::path solverScratchMarker(const std::filesystem::path& jobFolder) {
  return temporaryPathFor(folderToList(jobFolder) / std::string(kSolverRun));
}

Status listJobCopyFiles(const std::filesystem::path& staging, std::span<const std::filesystem::path> files) {
  FileSystem& fs = fileSystem();
  std::string text;
  for (const std::filesystem::path& file : files) {
    auto stamp = fs.stamp(file);
    if (!stamp) return stamp.status();
    const std::string name = file.filename().string();
    text += std::to_string(stamp->device) + " " + std::to_string(stamp->inode) + " " + std::to_string(name.size()) +
            ":" + name + "\n";
  }
  const std::filesystem::path list = staging / std::string(kCopyListName);
  if (Status s = writeFileAtomically(list, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      !s)
    return s;
  return fs.syncFolder(staging);
}

Status makeWriterMarker(const std::filesystem::path& marker) {
  auto made = fileSystem().open(marker, OpenMode::CreateNew);
  if (!made) return made.status();
  return (*made)->close();
}

void clearKilledJobCopies(const std::filesystem::path& folder, TemporaryCleanup& cleanup) {
  FileSystem& fs = fileSystem();
  auto entries = fs.list(folderToList(folder));
  if (!entries) return;
  for (const std::filesystem::path& entry : *entries) {
    const auto owner = copyFolderName(entry.filename().string());
    if (!owner) continue;
    auto info = fs.entry(entry);
    if (!info) continue;
    if (info->kind != EntryKind::Folder) {
      cleanup.passedOver.push_back(entry.string() + ": nie jest folderem");
      continue;
    }
    if (!leftoverAbandoned(owner->pid, owner->machine, info->modifiedNs)) continue;
    // The files the copy listed before it moved them in, while the job has
    // no header: each one only while it is the very file the copy moved (a
    // file of that name saved since is another), and only a job file of the
    // copy's target by its name (a report beside it never is).
    const JobFiles target(folder, owner->target);
    auto header = fs.entry(target.path("OGL"));
    if (!header && header.status().kind() == StatusKind::NotFound)
      for (const CopyListEntry& listed : readCopyList(entry)) {
        if (!namesJobFile(listed.name, owner->target) || listed.name.find('/') != std::string::npos) continue;
        const std::filesystem::path file = folderToList(folder) / listed.name;
        auto moved = fs.entry(file);
        auto stamp = fs.stamp(file);
        if (moved && stamp && moved->kind == EntryKind::File && stamp->device == listed.device &&
            stamp->inode == listed.inode)
          removeCounted(file, false, cleanup);
      }
    removeCounted(entry, true, cleanup);
  }
}

void clearKilledSolverScratch(const std::filesystem::path& folder, TemporaryCleanup& cleanup) {
  FileSystem& fs = fileSystem();
  auto entries = fs.list(folderToList(folder));
  if (!entries) return;
  std::vector<std::filesystem::path> endedMarkers;
  bool olderRunLive = false;
  for (const std::filesystem::path& entry : *entries) {
    if (!namedAsMarker(entry.filename().string(), kSolverRun)) continue;
    auto info = fs.entry(entry);
    if (!info) continue;
    const bool abandoned = temporaryAbandoned(entry, info->modifiedNs);
    if (info->kind == EntryKind::Folder) {
      if (abandoned) clearKilledRunFolder(entry, cleanup);
    } else if (info->kind == EntryKind::File) {
      if (!abandoned) olderRunLive = true;
      else endedMarkers.push_back(entry);
    }
  }
  // An older version's run kept its scratch files by bare name beside the
  // job; they are its only while an ended marker of it is there and no
  // run of it computes here now.
  if (endedMarkers.empty() || olderRunLive) return;
  for (std::string_view name : kSolverScratchFileNames) {
    if (name == kSubsoilDepthFileName) continue;
    const std::filesystem::path file = folderToList(folder) / name;
    auto info = fs.entry(file);
    if (!info) continue;
    if (info->kind != EntryKind::File) {
      cleanup.passedOver.push_back(file.string() + ": nie jest zwykłym plikiem");
      continue;
    }
    removeCounted(file, false, cleanup);
  }
  // The markers last: a clearing cut short still finds whose files remain.
  for (const std::filesystem::path& marker : endedMarkers) removeCounted(marker, false, cleanup);
}

Result<TemporaryCleanup> clearLeftoversOfKilledWriters(const JobFiles& job) {
  auto cleanup = removeStaleTemporaries(job.folder(), job.name() + ".");
  if (!cleanup) return cleanup.status();
  clearKilledTimedCopy(job, *cleanup);
  clearKilledJobCopies(job.folder(), *cleanup);
  clearKilledSolverScratch(job.folder(), *cleanup);
  return cleanup;
}

}  // namespace tarvo
