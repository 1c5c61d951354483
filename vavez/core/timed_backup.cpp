#include "vavez/core/timed_backup.h"

#include <algorithm>
#include <chrono>

#include "platform/core/file_binding.h"
#include "platform/core/record_file.h"
#include "platform/core/settings_values.h"

namespace tarvo {

namespace {

constexpr std::string_view kCopyStem = "AutoPack.";

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

Status failure(const std::string& what, const std::filesystem::path& path, const std::error_code& ec) {
  return Status::ioError(what + " " + path.string() + ": " + ec.message());
}

std::string extensionOf(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return toUpperAscii(ext.empty() ? ext : ext.substr(1));
}

// The geometry of memory in place of the copied files of the last save.
Status writeGeometry(const std::filesystem::path& staging, const AutoPackGeometry& g) {
  const auto file = [&](std::string_view ext) { return staging / (std::string(kCopyStem) + std::string(ext)); };
  const std::size_t nodeCount =
      std::min(g.nodeTable.size(), static_cast<std::size_t>(std::max<std::int32_t>(g.header.nodeCount, 0)));
  const std::vector<TNodeRec> nodes(g.nodeTable.begin(), g.nodeTable.begin() + static_cast<std::ptrdiff_t>(nodeCount));
  if (Status s = TypedFile<TNodeRec>(file("WEZ")).rewrite(nodes); !s) return s;
  if (!g.directionPoints.empty())
    if (Status s = TypedFile<TDirectionPointRec>(file("KIE")).rewrite(g.directionPoints); !s) return s;
  if (!g.taperPoints.empty())
    if (Status s = TypedFile<TDirectionPointRec>(file("KIZ")).rewrite(g.taperPoints); !s) return s;
  if (Status s = TypedFile<TBarRec>(file("BEL")).rewriteOrDelete(g.barTable); !s) return s;
  return writeJobHeader(file("OGL"), g.header);
}

// Puts the staged copy in place of the previous one.
Status replaceCopy(const std::filesystem::path& staging, const std::filesystem::path& folder) {
  const std::filesystem::path old = withSuffix(folder, ".old");
  std::error_code ec;
  std::filesystem::remove_all(old, ec);
  const bool hadCopy = std::filesystem::exists(folder, ec);
  if (hadCopy) {
    std::filesystem::rename(folder, old, ec);
    if (ec) return failure("Nie można zastąpić kopii", folder, ec);
  }
  std::filesystem::rename(staging, folder, ec);
  if (ec) {
    std::error_code ignored;
    if (hadCopy) std::filesystem::rename(old, folder, ignored);
    return failure("Nie można zapisać kopii", folder, ec);
  }
  std::filesystem::remove_all(old, ec);
  return Status::ok();
}

}  // namespace

double SystemClock::nowInDays() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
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
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) && findFileIgnoringCase(folder, "AutoPack.OGL").has_value();
}

bool isExcludedFromAutoPack(std::string_view extension, std::string_view archiveExtension) {
  if (!archiveExtension.empty() && archiveExtension.front() == '.') archiveExtension.remove_prefix(1);
  if (!archiveExtension.empty() && equalsIgnoringCase(extension, archiveExtension)) return true;
  return std::any_of(kAutoPackExcludedExtensions.begin(), kAutoPackExcludedExtensions.end(),
                     [&](std::string_view excluded) { return equalsIgnoringCase(extension, excluded); });
}

Result<bool> SaveAutoPack(TimedBackupState& state, const JobFiles& job, const AutoPackRequest& request,
                          const Clock& clock, const AutoPackGeometry* geometry) {
  if (state.intervalMinutes <= 0 || request.loadsPanelShown || !request.modelChanged) return false;
  const double now = clock.nowInDays();
  if (!((now - state.lastAutoPackTime) / kAutoPackMinute > state.intervalMinutes)) return false;
  const std::vector<std::filesystem::path> files = listJobFileSet(job);
  if (files.empty()) return false;

  const std::filesystem::path folder = autoPackFolder(job);
  const std::filesystem::path staging = withSuffix(folder, ".new");
  std::error_code ec;
  std::filesystem::remove_all(staging, ec);
  std::filesystem::create_directories(staging, ec);
  if (ec) return failure("Nie można utworzyć folderu", staging, ec);
  const auto abandon = [&](Status status) {
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
    return status;
  };
  for (const auto& file : files) {
    const std::string ext = extensionOf(file);
    if (isExcludedFromAutoPack(ext, request.archiveExtension)) continue;
    const std::filesystem::path target = staging / (std::string(kCopyStem) + ext);
    std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return abandon(failure("Nie można skopiować pliku", file, ec));
  }
  if (geometry)
    if (Status s = writeGeometry(staging, *geometry); !s) return abandon(s);
  if (Status s = replaceCopy(staging, folder); !s) return abandon(s);
  state.lastAutoPackTime = now;
  return true;
}

Status RestoreAutoPack(TimedBackupState& state, const JobFiles& job, const Clock& clock) {
  const std::filesystem::path folder = autoPackFolder(job);
  if (!AutoPackExists(job)) return Status::notFound("Brak kopii zadania " + job.name() + " w " + folder.string());
  struct Move {
    std::filesystem::path staged, target;
  };
  std::vector<Move> moves;
  const auto abandon = [&](Status status) {
    std::error_code ignored;
    for (const Move& move : moves) std::filesystem::remove(move.staged, ignored);
    return status;
  };
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!it->is_regular_file() || name.size() <= kCopyStem.size() ||
        !equalsIgnoringCase(std::string_view(name).substr(0, kCopyStem.size()), kCopyStem))
      continue;
    const std::string ext = toUpperAscii(name.substr(kCopyStem.size()));
    if (ext.find('.') != std::string::npos) continue;
    const std::filesystem::path target = job.path(ext);
    // Two dots keep the staged file out of the job's file set.
    Move move{withSuffix(target, ".restore"), target};
    std::filesystem::copy_file(it->path(), move.staged, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return abandon(failure("Nie można odtworzyć pliku", target, ec));
    moves.push_back(std::move(move));
  }
  if (ec) return abandon(failure("Nie można przeczytać folderu", folder, ec));
  for (const Move& move : moves) {
    std::filesystem::rename(move.staged, move.target, ec);
    if (ec) return abandon(failure("Nie można odtworzyć pliku", move.target, ec));
  }
  state.lastAutoPackTime = clock.nowInDays();
  return Status::ok();
}

Status DeleteAutoPack(const JobFiles& job) {
  const std::filesystem::path folder = autoPackFolder(job);
  for (const auto& path : {folder, withSuffix(folder, ".new"), withSuffix(folder, ".old")}) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) return failure("Nie można usunąć kopii", path, ec);
  }
  return Status::ok();
}

}  // namespace tarvo
