/*
 * Writes lists held in memory back to the job's files and unloads them. One template does this for
 * each list, differing only in file extension and in the test a record must pass to be kept. The
 * constraint flush combines two such results into a single answer on whether constraints remain.
 */
#include "jobfiles/structure_flush.h"

namespace tarvo {

namespace {

// Filters into a copy, so the loaded list is untouched if writing fails. An unloaded list leaves
// the file alone, whereas a loaded but empty one deletes it.
template <typename T, typename Keep>
Result<FlushOutcome> flushList(const JobFiles& job, const char* extension, LoadedList<T>& list, Keep keep) {
  if (!list) return FlushOutcome::NotLoaded;
  std::vector<T> kept;
  kept.reserve(list->size());
  for (const T& r : *list)
    if (keep(r)) kept.push_back(r);
  if (Status s = job.typed<T>(extension).rewriteOrDelete(kept); !s) return s;
  // Unload only after the write has succeeded; resetting earlier would lose the edits on an error.
  list.reset();
  return kept.empty() ? FlushOutcome::FileDeleted : FlushOutcome::Written;
}

// Whether the job keeps constraint records of one kind after its flush.
template <typename T>
Result<bool> keepsRecords(const JobFiles& job, const char* extension, const Result<FlushOutcome>& flushed) {
  // The flush outcome answers directly when a list was loaded; otherwise the records in the file
  // are counted.
  if (!flushed) return flushed.status();
  if (*flushed != FlushOutcome::NotLoaded) return *flushed == FlushOutcome::Written;
  auto count = job.typed<T>(extension).count();
  if (!count) return count.status();
  return *count > 0;
}

}  // namespace

Result<FlushOutcome> flushRemovedDofs(const JobFiles& job, LoadedList<TRemovedDofRec>& removedDofs) {
  return flushList(job, "WIE", removedDofs, [](const TRemovedDofRec& r) { return r.node > 0; });
}

Result<FlushOutcome> flushNodeLinks(const JobFiles& job, LoadedList<TDependentNodesRec>& nodeLinks) {
  return flushList(job, "ZAL", nodeLinks, [](const TDependentNodesRec& r) { return r.nodeA > 0; });
}

Result<bool> flushConstraintLists(const JobFiles& job, LoadedList<TRemovedDofRec>& removedDofs,
                                  LoadedList<TDependentNodesRec>& nodeLinks) {
  // Both flushes run before the results are combined, so finding records in the first never skips
  // the second. An error in the first returns at once, leaving the second list loaded and
  // unwritten.
  auto removed = keepsRecords<TRemovedDofRec>(job, "WIE", flushRemovedDofs(job, removedDofs));
  if (!removed) return removed.status();
  auto linked = keepsRecords<TDependentNodesRec>(job, "ZAL", flushNodeLinks(job, nodeLinks));
  if (!linked) return linked.status();
  return *removed || *linked;
}

Result<FlushOutcome> flushSubsoilElements(const JobFiles& job, LoadedList<TSubsoilElementRec>& elements) {
  return flushList(job, "EGR", elements, [](const TSubsoilElementRec& r) { return r.bar > 0; });
}

Result<FlushOutcome> flushNonlinearSupports(const JobFiles& job, LoadedList<TNonlinearSupportRec>& supports) {
  return flushList(job, "NPD", supports, [](const TNonlinearSupportRec& r) { return r.node > 0; });
}

// No type is filtered out, so the file is deleted only when the loaded list is empty.
Result<FlushOutcome> flushSubsoilTypes(const JobFiles& job, LoadedList<TSubsoilTypeRec>& types) {
  return flushList(job, "TGR", types, [](const TSubsoilTypeRec&) { return true; });
}

}  // namespace tarvo
