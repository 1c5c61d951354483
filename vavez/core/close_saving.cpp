/*
 * Runs the closing steps in a fixed order, where a failing step ends the close and skips the later
 * ones. The store decides which steps apply: its counts against those at opening call for a new
 * thumbnail, and its change flag for writing the model files. Clean-up comes last.
 */
#include "vavez/core/close_saving.h"

#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_writers.h"

namespace tarvo {

namespace {

Status run(const std::function<Status(ModelStore&)>& service, ModelStore& store) {
  return service ? service(store) : Status::ok();
}

bool countsChanged(const ModelStore& store) {
  const OpenCounts& at = store.countsAtOpen;
  const TJobHeaderRec& h = store.header;
  return at.nodes != h.nodeCount || at.bars != h.barCount || at.planeElements != h.planeElementCount ||
         at.supports != h.supportCount;
}

}  // namespace

Result<CloseOutcome> SaveModelOnClose(ModelStore& store, UserInterface& ui, CloseQuestion question,
                                      const CloseServices& services) {
  if (question == CloseQuestion::Ask && !askQuestion(ui, "Zamknąć moduł DANE?")) return CloseOutcome::Cancelled;
  if (services.showProgress) services.showProgress("Zapisanie danych o modelu");
  if (services.flushStructureLists)
    if (Status s = services.flushStructureLists(); !s) return s;
  // Becomes true only when a service really ran, so the check for a missing .BMP below does not
  // call it a second time.
  bool thumbnailWritten = false;
  if (countsChanged(store)) {
    if (Status s = run(services.writeThumbnail, store); !s) return s;
    thumbnailWritten = static_cast<bool>(services.writeThumbnail);
  }
  if (!thumbnailWritten && !store.job.exists("BMP"))
    if (Status s = run(services.writeThumbnail, store); !s) return s;
  if (store.header.nodeCount > 0 && store.modelChanged()) {
    FileSetCommit commit;
    if (store.header.barCount > 0) stageBarFile(store, commit);
    // Returning from here leaves the set uncommitted, bar file included.
    if (store.header.supportCount > 0)
      if (Status s = stageSupportFile(store, commit); !s) return s;
    stageNodeFiles(store, commit);
    stageJobHeader(store, commit);
    if (Status s = commit.commit(); !s) return s;
    // Runs after the commit, so the job's own files are already up to date when the copy is
    // offered. A failure still keeps the backup and the snapshots.
    if (store.job.name().find("Bez_nazwy") != std::string::npos)
      if (Status s = run(services.saveCopyAs, store); !s) return s;
  }
  // The backup copy and the snapshots are the user's only way back while
  // the model is not safely written, so they go only after every writer
  // succeeded.
  if (Status s = run(services.deleteAutoPack, store); !s) return s;
  if (Status s = run(services.deleteUndoFiles, store); !s) return s;
  return CloseOutcome::Saved;
}

}  // namespace tarvo
