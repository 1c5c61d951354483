#include "vavez/core/undo_snapshots.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/core/file_binding.h"
#include "platform/core/record_file.h"
#include "platform/core/settings_values.h"

namespace tarvo {

namespace {

constexpr std::string_view kNodes = "$W$";
constexpr std::string_view kNodeFlags = "$JW$";
constexpr std::string_view kPoints = "$K$";
constexpr std::string_view kBars = "$B$";
constexpr std::string_view kBarFlags = "$JB$";
constexpr std::array<std::string_view, 7> kPrefixes = {"$W$", "$K$", "$B$", "$P$", "$JW$", "$JB$", "$JP$"};

RecordFile flagFile(const std::filesystem::path& path) { return RecordFile(path, 1); }

// The step number of a snapshot file name of ours, or -1.
long stepOfFile(const std::string& name) {
  for (std::string_view prefix : kPrefixes) {
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
        name[prefix.size()] != '.')
      continue;
    const std::string digits = name.substr(prefix.size() + 1);
    if (digits.size() < 3 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::strtol(digits.c_str(), nullptr, 10);
  }
  return -1;
}

// Deletes the snapshot files whose step is at least `fromStep`.
Status removeSnapshotsFrom(const std::filesystem::path& folder, long fromStep) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return Status::ok();
  std::vector<std::filesystem::path> doomed;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (stepOfFile(it->path().filename().string()) >= fromStep) doomed.push_back(it->path());
  if (ec) return Status::ioError("Nie można przeczytać folderu " + folder.string() + ": " + ec.message());
  for (const auto& file : doomed) {
    std::filesystem::remove(file, ec);
    if (ec) return Status::ioError("Nie można usunąć pliku " + file.string() + ": " + ec.message());
  }
  return Status::ok();
}

Status writeSnapshot(const JobFiles& job, std::int32_t step, const UndoTables& t) {
  std::error_code ec;
  std::filesystem::create_directories(undoFolder(job), ec);
  if (ec) return Status::ioError("Nie można utworzyć folderu " + undoFolder(job).string() + ": " + ec.message());
  if (Status s = TypedFile<TNodeRec>(undoFile(job, kNodes, step)).rewrite(t.nodeTable); !s) return s;
  if (Status s = flagFile(undoFile(job, kNodeFlags, step)).rewrite(t.nodeVisible); !s) return s;
  // A file of this number may remain from an abandoned redo branch; a
  // snapshot without points or bars must not pick it up.
  const TypedFile<TDirectionPointRec> points(undoFile(job, kPoints, step));
  if (Status s = t.directionPoints.empty() ? points.remove() : points.rewrite(t.directionPoints); !s) return s;
  const TypedFile<TBarRec> bars(undoFile(job, kBars, step));
  const RecordFile barFlags = flagFile(undoFile(job, kBarFlags, step));
  if (t.barTable.empty()) {
    if (Status s = bars.remove(); !s) return s;
    return barFlags.remove();
  }
  if (Status s = bars.rewrite(t.barTable); !s) return s;
  return barFlags.rewrite(t.barVisible);
}

}  // namespace

UndoTables undoTablesOf(ModelStore& store) {
  return {store.header,          store.NodeTable, store.NodeVisible, store.NodePickable, store.DirectionPoints,
          store.BarTable,        store.BarVisible, store.BarPickable, store.HiddenBarCount};
}

std::int32_t readUndoStepLimit(const Settings& settings) {
  const int limit = readSettingInt(settings, setup_key::kClose, "Kroki", 10);
  return limit > 0 ? limit : 10;
}

std::filesystem::path undoFolder(const JobFiles& job) { return job.sideFolder(kUndoSideFolder); }

std::string undoStepSuffix(std::int32_t step) {
  std::string digits = std::to_string(step);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

std::filesystem::path undoFile(const JobFiles& job, std::string_view prefix, std::int32_t step) {
  return undoFolder(job) / (std::string(prefix) + "." + undoStepSuffix(step));
}

bool undoFilesLeftBehind(const JobFiles& job) {
  std::error_code ec;
  return std::filesystem::exists(undoFile(job, kNodes, 0), ec);
}

Status SaveUndoStep(UndoState& state, const JobFiles& job, UndoTables tables, UserInterface& ui) {
  tables.header.modelChanged = 1;
  const std::int32_t step = state.undoStep;
  if (Status s = writeSnapshot(job, step, tables); !s) return s;
  // Redoing past a new edit would bring back a model the user has left.
  if (Status s = removeSnapshotsFrom(undoFolder(job), step + 1); !s) return s;
  state.undoStep = step + 1;
  state.undoStepMax = state.undoStep;
  const std::int32_t limit = state.undoStepLimit > 0 ? state.undoStepLimit : 10;
  if (state.undoStep % limit == 0) {
    const bool deleteOlder = ui.showMessage({std::string(kTitleWarning),
                                             "Liczba pamiętanych kroków=" + std::to_string(state.undoStep),
                                             "Usunąć poprzednie?", std::string(kButtonYes), std::string(kButtonNo)});
    if (deleteOlder) return DeleteUndoFiles(state, job);
  }
  return Status::ok();
}

UndoStepOutcome undoMenuState(const UndoState& state) {
  return {false, state.undoStep > 1, state.undoStep < state.undoStepMax};
}

Result<UndoStepOutcome> StepUndo(UndoState& state, const JobFiles& job, int delta, UndoTables tables) {
  UndoStepOutcome outcome = undoMenuState(state);
  const std::int32_t target = state.undoStep + delta;
  if (state.undoStep == 0 || delta == 0 || target < 1 || target > state.undoStepMax) return outcome;
  const std::int32_t step = target - 1;

  // Everything is read before anything changes, so a damaged snapshot leaves
  // the model as it was.
  const TypedFile<TNodeRec> nodeFile(undoFile(job, kNodes, step));
  if (!nodeFile.exists()) return Status::notFound("Brak pliku " + nodeFile.path().string());
  auto nodes = nodeFile.readAll();
  if (!nodes) return nodes.status();
  auto nodeFlags = flagFile(undoFile(job, kNodeFlags, step)).readAll();
  if (!nodeFlags) return nodeFlags.status();
  auto points = TypedFile<TDirectionPointRec>(undoFile(job, kPoints, step)).readAll();
  if (!points) return points.status();
  auto bars = TypedFile<TBarRec>(undoFile(job, kBars, step)).readAll();
  if (!bars) return bars.status();
  auto barFlags = flagFile(undoFile(job, kBarFlags, step)).readAll();
  if (!barFlags) return barFlags.status();
  if (nodeFlags->size() != nodes->size() || barFlags->size() != bars->size())
    return Status::damaged("Niezgodne pliki kroku " + undoStepSuffix(step) + " w " + undoFolder(job).string());

  state.undoStep = target;
  tables.header.modelChanged = 1;
  tables.nodeTable = std::move(*nodes);
  tables.nodeVisible = std::move(*nodeFlags);
  tables.nodePickable = tables.nodeVisible;
  tables.directionPoints = std::move(*points);
  tables.barTable = std::move(*bars);
  tables.barVisible = std::move(*barFlags);
  tables.barPickable = tables.barVisible;
  tables.header.nodeCount = static_cast<std::int32_t>(tables.nodeTable.size());
  tables.header.barCount = static_cast<std::int32_t>(tables.barTable.size());
  tables.hiddenBarCount = static_cast<std::int32_t>(
      std::count_if(tables.barTable.begin(), tables.barTable.end(), [](const TBarRec& b) { return b.isHidden(); }));

  outcome = undoMenuState(state);
  outcome.stepped = true;
  return outcome;
}

Status DeleteUndoFiles(UndoState& state, const JobFiles& job) {
  state.undoStep = 0;
  state.undoStepMax = 0;
  const std::filesystem::path folder = undoFolder(job);
  if (Status s = removeSnapshotsFrom(folder, 0); !s) return s;
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec))
    std::filesystem::remove(folder, ec);
  return Status::ok();
}

Status deleteUndoFilesWith(const UndoFilesDeleter& deleter, const JobFiles& job) {
  if (deleter) return deleter(job);
  UndoState state;
  return DeleteUndoFiles(state, job);
}

}  // namespace tarvo
