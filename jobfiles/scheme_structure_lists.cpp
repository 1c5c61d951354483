/*
 * Writes the per-scheme switch-off lists back to their files through one template, which each
 * public function binds to its entry of the scheme-kind table. The combined flush runs them in a
 * fixed order and ends at the first error. Lists before the failing one are then already unloaded,
 * so a repeated call passes over them as not loaded.
 */
#include "jobfiles/scheme_structure_lists.h"

#include "jobfiles/scheme_kind_files.h"

namespace tarvo {

namespace {

template <typename Rec>
Result<FlushOutcome> flushList(const JobFiles& job, const SchemeKindFile<Rec>& kind, LoadedList<Rec>& list) {
  if (!list) return FlushOutcome::NotLoaded;
  std::vector<Rec> kept;
  // deleted() reads the record through the kind's item member, so a kind with neither item nor
  // liveKey must not come here.
  for (const Rec& r : *list)
    if (!kind.deleted(r)) kept.push_back(r);
  if (Status s = job.typed<Rec>(kind.extension).rewriteOrDelete(kept); !s) return s;
  list.reset();
  // A list that was loaded but empty also ends as FileDeleted.
  return kept.empty() ? FlushOutcome::FileDeleted : FlushOutcome::Written;
}

}  // namespace

Result<FlushOutcome> flushSupportSwitches(const JobFiles& job, LoadedList<TSchemeSupportSwitchRec>& list) {
  return flushList(job, kSupportSwitchFile, list);
}

Result<FlushOutcome> flushSwitchedBars(const JobFiles& job, LoadedList<TSwitchedBarRec>& list) {
  return flushList(job, kSwitchedBarFile, list);
}

Result<FlushOutcome> flushSwitchedElements(const JobFiles& job, LoadedList<TSwitchedElementRec>& list) {
  return flushList(job, kSwitchedElementFile, list);
}

Result<FlushOutcome> flushSwitchedSubsoil(const JobFiles& job, LoadedList<TSwitchedElementRec>& list) {
  return flushList(job, kSwitchedSubsoilFile, list);
}

Status flushSchemeSwitchLists(const JobFiles& job, SchemeSwitchLists& lists) {
  if (auto r = flushSupportSwitches(job, lists.supportSwitches); !r) return r.status();
  if (auto r = flushSwitchedBars(job, lists.switchedBars); !r) return r.status();
  if (auto r = flushSwitchedElements(job, lists.switchedElements); !r) return r.status();
  return flushSwitchedSubsoil(job, lists.switchedSubsoil).status();
}

}  // namespace tarvo
