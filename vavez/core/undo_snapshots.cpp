#include "vavez/core/undo_snapshots.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "platform/core/file_binding.h"
#include "platform/core/file_system.h"
#include "platform/core/record_file.h"
#include "platform/core/settings_values.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_writers.h"
#include "platform/core/record_bytes.h"
#include "jobfiles/support_records.h"

namespace tarvo {

namespace {

constexpr std::string_view kNodes = "$W$";
constexpr std::string_view kNodeFlags = "$JW$";
constexpr std::string_view kPoints = "$K$";
constexpr std::string_view kBars = "$B$";
constexpr std::string_view kBarFlags = "$JB$";
constexpr std::array<std::string_view, 7> kPrefixes = {"$W$", "$K$", "$B$", "$P$", "$JW$", "$JB$", "$JP$"};

constexpr std::string_view kKeptFile = "$F$";

RecordFile flagFile(const std::filesystem::path& path) { return RecordFile(path, 1); }

// The extension of a kept job file's name ("$F$POD.003" → "POD"), or empty.
std::string keptExtension(const std::string& name) {
  if (name.compare(0, kKeptFile.size(), kKeptFile) != 0) return {};
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot <= kKeptFile.size()) return {};
  return name.substr(kKeptFile.size(), dot - kKeptFile.size());
}

// The step number of a snapshot file name of ours, or -1.
long stepOfFile(const std::string& name) {
  if (!keptExtension(name).empty()) {
    const std::string digits = name.substr(name.find('.') + 1);
    if (digits.size() < 3 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::strtol(digits.c_str(), nullptr, 10);
  }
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
  FileSystem& fs = fileSystem();
  if (!fs.isFolder(folder)) return Status::ok();
  auto entries = fs.list(folder);
  if (!entries) return entries.status();
  for (const auto& file : *entries)
    if (stepOfFile(file.filename().string()) >= fromStep)
      if (Status s = fs.remove(file); !s) return s;
  return Status::ok();
}

// The files of a step go in as one set. Files of this number may remain from
// an abandoned redo branch: a failed write leaves them whole, so "Wróć o
// krok" still finds that step as it was, and a snapshot without points or
// bars deletes theirs rather than pick them up.
// The kept job files of a step, by name.
Result<std::vector<std::filesystem::path>> keptFilesOf(const JobFiles& job, std::int32_t step) {
  std::vector<std::filesystem::path> out;
  FileSystem& fs = fileSystem();
  const std::filesystem::path folder = undoFolder(job);
  if (!fs.isFolder(folder)) return out;
  auto entries = fs.list(folder);
  if (!entries) return entries.status();
  for (const auto& file : *entries) {
    const std::string name = file.filename().string();
    if (!keptExtension(name).empty() && stepOfFile(name) == step) out.push_back(file);
  }
  return out;
}

Status writeSnapshot(const ModelStore& store, std::int32_t step) {
  const JobFiles& job = store.job;
  if (Status s = fileSystem().createFolders(undoFolder(job)); !s) return s;
  FileSetCommit commit;
  // Files kept under this number belong to an abandoned redo branch.
  auto kept = keptFilesOf(job, step);
  if (!kept) return kept.status();
  for (const auto& file : *kept) commit.remove(file);
  commit.replaceKeepingEmpty(undoFile(job, kNodes, step), encodeRecords(store.NodeTable()));
  commit.replaceKeepingEmpty(undoFile(job, kNodeFlags, step), store.NodeVisible());
  commit.replace(undoFile(job, kPoints, step), encodeRecords(store.DirectionPoints()));
  if (store.BarTable().empty()) {
    commit.remove(undoFile(job, kBars, step));
    commit.remove(undoFile(job, kBarFlags, step));
  } else {
    commit.replace(undoFile(job, kBars, step), encodeRecords(store.BarTable()));
    commit.replaceKeepingEmpty(undoFile(job, kBarFlags, step), store.BarVisible());
  }
  return commit.commit();
}

}  // namespace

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

bool undoFilesLeftBehind(const JobFiles& job) { return fileSystem().isFile(undoFile(job, kNodes, 0)); }

Status SaveUndoStep(UndoState& state, ModelStore& store, UserInterface& ui) {
  const JobFiles& job = store.job;
  store.setModelChanged();
  const std::int32_t step = state.undoStep;
  if (Status s = writeSnapshot(store, step); !s) {
    state.undoStepMax = step;
    return s;
  }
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

Result<UndoStepOutcome> StepUndo(UndoState& state, ModelStore& store, int delta) {
  const JobFiles& job = store.job;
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

  auto kept = keptFilesOf(job, step);
  if (!kept) return kept.status();
  // The step is built on a copy, so a refused write leaves the model as it
  // was. Every step is in the job's files at once, so a crash after it
  // reopens what the screen showed; the job files it kept (loads split with
  // a bar) go with the geometry as one set, so the files never describe half
  // of two models (a bar's temperature load back on a bar the disk no longer
  // has).
  ModelStore next = store;
  FileSetCommit files;
  for (const auto& file : *kept) {
    auto content = readWholeFile(file);
    if (!content) return content.status();
    const std::string extension = keptExtension(file.filename().string());
    if (extension == "POD") next.header.supportCount = static_cast<std::int32_t>(content->size() / TSupportRec::kSize);
    files.replace(job.path(extension), std::move(*content));
  }
  next.setModelChanged();
  next.setDirectionPoints(std::move(*points));
  next.replaceGeometry(std::move(*nodes), std::move(*bars));
  next.setElementFlags({*nodeFlags, *barFlags, *nodeFlags, *barFlags});
  {
    // Written as a save writes them (points no bar uses left out); the
    // tables keep the step exactly as it was taken.
    ModelStore written = next;
    stageBarFile(written, files);
    stageNodeFiles(written, files);
    stageJobHeader(written, files);
    if (Status s = files.commit(); !s) return s;
  }

  state.undoStep = target;
  store = std::move(next);

  outcome = undoMenuState(state);
  outcome.stepped = true;
  return outcome;
}

Status keepStepFiles(const JobFiles& job, std::int32_t step, const std::vector<KeptJobFile>& files) {
  if (Status s = fileSystem().createFolders(undoFolder(job)); !s) return s;
  FileSetCommit commit;
  for (const KeptJobFile& f : files)
    commit.replaceKeepingEmpty(undoFile(job, std::string(kKeptFile) + f.extension, step), f.content);
  return commit.commit();
}

Result<std::vector<KeptJobFile>> readKeptFiles(const JobFiles& job, const std::vector<std::string>& extensions) {
  std::vector<KeptJobFile> out;
  for (const std::string& e : extensions) {
    KeptJobFile f{e, {}};
    if (job.exists(e)) {
      auto bytes = readWholeFile(job.path(e));
      if (!bytes) return bytes.status();
      f.content = std::move(*bytes);
    }
    out.push_back(std::move(f));
  }
  return out;
}

Status saveStepKeepingFiles(const JobFiles& job, const UndoState& state, const std::function<Status()>& save,
                            const std::vector<KeptJobFile>& before, const std::vector<KeptJobFile>& after) {
  std::vector<KeptJobFile> was, is;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i].content != after[i].content) {
      was.push_back(before[i]);
      is.push_back(after[i]);
    }
  const std::int32_t step = state.undoStep;
  if (step >= 1 && !was.empty())
    if (Status s = keepStepFiles(job, step - 1, was); !s) return s;
  if (Status s = save(); !s) return s;
  // A step the save did not write (the limit's "Tak" starts again at 000)
  // keeps nothing of this command.
  if (!is.empty() && state.undoStep == step + 1) return keepStepFiles(job, step, is);
  return Status::ok();
}

Status saveStepKeepingFiles(const JobFiles& job, const UndoState& state, const std::function<Status()>& save,
                            const std::vector<KeptJobFile>& before) {
  std::vector<std::string> extensions;
  for (const KeptJobFile& f : before) extensions.push_back(f.extension);
  auto after = readKeptFiles(job, extensions);
  if (!after) return after.status();
  return saveStepKeepingFiles(job, state, save, before, *after);
}

Status DeleteUndoFiles(UndoState& state, const JobFiles& job) {
  state.undoStep = 0;
  state.undoStepMax = 0;
  const std::filesystem::path folder = undoFolder(job);
  if (Status s = removeSnapshotsFrom(folder, 0); !s) return s;
  // A folder that holds files of someone else's stays; an empty one left
  // behind is only litter and no reason to fail the command.
  FileSystem& fs = fileSystem();
  if (auto rest = fs.list(folder); rest && rest->empty()) (void)fs.remove(folder);
  return Status::ok();
}

Status deleteUndoFilesWith(const UndoFilesDeleter& deleter, const JobFiles& job) {
  if (deleter) return deleter(job);
  UndoState state;
  return DeleteUndoFiles(state, job);
}

}  // namespace tarvo
