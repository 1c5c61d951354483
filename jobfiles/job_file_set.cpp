#include "jobfiles/job_file_set.h"

#include <array>
#include <system_error>

#include "jobfiles/job_header.h"
#include "platform/core/file_binding.h"

namespace tarvo {

namespace {

constexpr std::array<JobFileKind, 92> kKinds = {{
    {"OGL", 528}, {"WEZ", 24},  {"KIE", 24},  {"KIZ", 24},  {"KIS", 24},  {"KIW", 72},  {"KIG", 72},
    {"BEL", 40},  {"IMP", 72},  {"GRP", 81},  {"OSI", 48},  {"CAD", 32},  {"MAT", 180}, {"PRZ", 320},
    {"TYG", 68},  {"KON", 24},  {"POD", 36},  {"TYP", 192}, {"NPD", 160}, {"ZMP", 16},  {"WIE", 16},
    {"ZAL", 40},  {"TGR", 84},  {"EGR", 16},  {"WGR", 24},  {"SGR", 0},   {"ZMB", 8},   {"ZME", 8},
    {"ZMG", 8},   {"WAR", 232}, {"SKU", 32},  {"LIB", 28},  {"LIP", 28},  {"TYL", 92},  {"TEW", 12},
    {"TEO", 16},  {"TEB", 16},  {"TEP", 16},  {"SKB", 12},  {"SKP", 12},  {"MON", 16},  {"PRW", 36},
    {"TYW", 56},  {"MAS", 8},   {"DRU", 4840}, {"SRU", 56}, {"SPR", 56},  {"DEF", 8},   {"CIS", 24},
    {"TYC", 0},   {"LIC", 0},   {"DOD", 12},  {"ZES", 51},  {"ATR", 0},   {"ROW", 24},  {"ZMS", 16},
    {"ZMC", 8},   {"TEM", 16},  {"MOS", 16},  {"WES", 32},  {"BES", 48},  {"NUR", 24},  {"PRS", 48},
    {"PRD", 48},  {"SWB", 208}, {"SWP", 96},  {"SWR", 64},  {"SWG", 496}, {"SWZ", 24},  {"SUM", 24},
    {"ITE", 0},   {"ITD", 0},   {"OBW", 12},  {"SSC", 4},   {"ZKB", 1},   {"DST", 64},  {"DDR", 40},
    {"GRU", 48},  {"PGP", 24},  {"PGO", 12},  {"TNZ", 0},   {"WST", 0},   {"WDR", 0},   {"ZBR", 0},
    {"ZBT", 0},   {"ZB3", 0},   {"RYT", 0},   {"RY3", 0},   {"ZBO", 0},   {"ZBP", 0},   {"RYP", 0},
    {"BMP", 0},
}};

constexpr std::array<std::string_view, 60> kEditorExtensions = {
    "IMP", "TNZ", "GRP", "OSI", "OGL", "CAD", "WEZ", "KIE", "KIZ", "KIS", "KIW", "KIG", "BEL", "MAT", "TYP",
    "POD", "NPD", "TGR", "EGR", "SGR", "WGR", "WIE", "ZAL", "PRZ", "TYG", "KON", "ZMS", "MAS", "WAR", "DOD",
    "DEF", "ATR", "ZES", "DRU", "SRU", "SPR", "SKU", "TYL", "LIB", "LIP", "TEW", "TEO", "TEM", "TEB", "TEP",
    "SKB", "SKP", "MON", "MOS", "TYW", "PRW", "ZMB", "ZMC", "ZME", "ZMG", "ZMP", "ROW", "NUR", "WES", "BES"};

std::string_view withoutDot(std::string_view ext) { return !ext.empty() && ext.front() == '.' ? ext.substr(1) : ext; }

}  // namespace

std::span<const JobFileKind> jobFileKinds() { return kKinds; }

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

bool JobFiles::exists(std::string_view extension) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path(extension), ec);
}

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
  const std::string entry = "." + name() + "." + std::string(kind);
  if (auto found = findFileIgnoringCase(dir, entry)) return *found;
  return dir / entry;
}

std::vector<std::filesystem::path> listJobFileSet(const JobFiles& job) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = job.folderOrCurrent();
  const std::string name = job.name();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string entry = it->path().filename().string();
    if (entry.size() <= name.size() + 1 || entry[name.size()] != '.') continue;
    if (entry.find('.', name.size() + 1) != std::string::npos) continue;
    if (equalsIgnoringCase(std::string_view(entry).substr(0, name.size()), name)) files.push_back(it->path());
  }
  return files;
}

Status deleteJobFileSet(const JobFiles& job) {
  for (const auto& file : listJobFileSet(job)) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (ec) return Status::ioError("Nie można usunąć pliku " + file.string() + ": " + ec.message());
  }
  for (std::string_view kind : {kUndoSideFolder, kAutoPackSideFolder}) {
    std::error_code ec;
    std::filesystem::remove_all(job.sideFolder(kind), ec);
    if (ec) return Status::ioError("Nie można usunąć folderu " + job.sideFolder(kind).string() + ": " + ec.message());
  }
  return Status::ok();
}

Status copyJobFileSet(const JobFiles& from, const JobFiles& to) {
  if (!listJobFileSet(to).empty()) return Status::invalid("Zadanie " + to.name() + " już istnieje");
  for (const auto& file : listJobFileSet(from)) {
    const std::string ext = file.extension().string().substr(1);
    const std::filesystem::path target = to.folder() / (to.name() + "." + toUpperAscii(ext));
    std::error_code ec;
    std::filesystem::copy_file(file, target, ec);
    if (ec) return Status::ioError("Nie można skopiować pliku " + file.string() + ": " + ec.message());
  }
  return Status::ok();
}

Status createJob(const JobFiles& job, ModelKind kind) {
  if (job.exists("OGL")) return Status::invalid("Zadanie " + job.name() + " już istnieje");
  return writeJobHeader(job.path("OGL"), newJobHeader(kind));
}

}  // namespace tarvo
