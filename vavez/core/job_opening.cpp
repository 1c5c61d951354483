#include "vavez/core/job_opening.h"

#include "jobfiles/job_leftovers.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"
#include "platform/core/one_version_read.h"
#include "vavez/core/undo_snapshots.h"

namespace tarvo {

namespace {

bool readHeader(ModelStore& store, const Settings& settings) {
  auto header = readJobHeader(store.job.path("OGL"));
  if (!header) return false;
  store.header = *header;
  applyEditorOpenDefaults(store.header, headerDefaultsFromSettings(settings));
  return true;
}

}  // namespace

OpenOutcome OpenJobModel(ModelStore& store, const Settings& settings, UserInterface& ui, TimedBackupState& backup,
                         const Clock& clock, const JobLoadServices& services) {
  if (Status s = checkJobNameLength(store.job); !s) {
    showError(ui, kJobNotWritten, s.message());
    return OpenOutcome::NotWritable;
  }
  // A set of files a killed run was replacing goes wholly in before the job
  // is read or its temporaries are cleaned. One being written this moment
  // keeps the job closed; one left as it stands (not the suite's, damaged,
  // unfinishable) is told, and its files stay for the user to decide.
  for (const std::filesystem::path& folder : {store.job.folder(), undoFolder(store.job)}) {
    const FileSetFinishing finished = finishUnfinishedFileSets(folder);
    if (!finished.readable()) {
      showError(ui, finished.busy.message());
      return OpenOutcome::NoSuchJob;
    }
    for (const std::string& warning : finished.warnings) showWarning(ui, warning);
  }
  // So does a timed copy killed between the renames of its swap.
  (void)FinishAutoPackSwap(store.job);
  // Writers of the job that were killed leave temporaries of its files, a
  // half-made timed copy or copy, a run's scratch files; those whose process
  // ended are of no use to anyone. One that cannot go now is tried again at
  // the next opening.
  (void)clearLeftoversOfKilledWriters(store.job);
  // So do the snapshot writes of a start killed while it saved a step.
  (void)removeStaleTemporaries(undoFolder(store.job), "");
  if (!readHeader(store, settings)) {
    showError(ui, "Nie ma takiego zadania");
    return OpenOutcome::NoSuchJob;
  }
  const bool hasCopy = AutoPackExists(store.job);
  bool recovered = false;
  if (hasCopy && askQuestion(ui, "Odzyskać poprzedni model?")) {
    recovered = true;
    if (Status s = RestoreAutoPack(backup, store.job, clock); !s) {
      showError(ui, s.message());
      return OpenOutcome::Destroyed;
    }
  }
  // The header and the model of one version of the job: a preparation or a
  // calculation that commits meanwhile makes the loading run again, from
  // the store as it was, and only the run that stands speaks.
  HeldUserInterface held(ui);
  const ModelStore atStart = store;
  bool headerRead = false, load = false;
  LoadOutcome loaded = LoadEnd::Loaded;
  const FileSetFinishing read = readOneVersion(store.job.folder(), [&] {
    store = atStart;
    held.clear();
    loaded = LoadEnd::Loaded;
    headerRead = readHeader(store, settings);
    load = headerRead && (hasCopy || store.header.nodeCount > 0);
    if (load) loaded = loadJobModelReportingDamage(store, held, services);
  });
  if (!read.readable()) {
    showError(ui, read.busy.message());
    return OpenOutcome::NoSuchJob;
  }
  held.show();
  if (!headerRead) {
    showError(ui, "Nie ma takiego zadania");
    return OpenOutcome::NoSuchJob;
  }
  if (load) {
    if (loaded.end == LoadEnd::NotWritten) return OpenOutcome::NotWritable;
    if (!loaded) return OpenOutcome::Destroyed;
  }
  // A copy left behind would be offered again at the next opening and could
  // bring back an older model, so a failed delete is reported.
  if (hasCopy) {
    if (Status s = DeleteAutoPack(store.job); !s) showError(ui, s.message());
  }
  if (recovered && services.writeThumbnail && !store.job.exists("BMP"))
    if (Status s = services.writeThumbnail(store); !s) showError(ui, s.message());
  if (!load)
    store.countsAtOpen = {store.header.nodeCount, store.header.barCount, store.header.planeElementCount,
                          store.header.supportCount};
  return OpenOutcome::Opened;
}

}  // namespace tarvo
