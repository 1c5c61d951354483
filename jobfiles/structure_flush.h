#pragma once
// The property commands load the constraint, subsoil and nonlinear-support
// files into memory lists on demand and flush them back before the lists are
// dropped (and before a purge renumbers the job files). A list is
// std::nullopt while it is not loaded. A flush writes the list's valid
// records (those of a positive node or element), deletes the file when none
// is written, and unloads the list; on an error the list stays loaded so
// nothing is lost.

#include <optional>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"

namespace tarvo {

template <typename T>
using LoadedList = std::optional<std::vector<T>>;

enum class FlushOutcome {
  NotLoaded,    // nothing happened
  FileDeleted,  // no valid record: the file is gone
  Written,      // at least one record written
};

// Records of a positive node to .WIE.
Result<FlushOutcome> flushRemovedDofs(const JobFiles& job, LoadedList<TRemovedDofRec>& removedDofs);
// Records of a positive first node to .ZAL.
Result<FlushOutcome> flushNodeLinks(const JobFiles& job, LoadedList<TDependentNodesRec>& nodeLinks);
// The file part of `UpdateConstraintsButtonColour`: flushes both lists and
// tells whether the job keeps any constraint, so the caller colours "Więzy"
// purple (true) or blue. A list that was not loaded left its file as it was,
// so that file's records count too.
Result<bool> flushConstraintLists(const JobFiles& job, LoadedList<TRemovedDofRec>& removedDofs,
                                  LoadedList<TDependentNodesRec>& nodeLinks);
// The file part of `UpdateSubsoilButtonColour`: records of a positive bar to
// .EGR; FileDeleted is when the caller colours "Podłoże" blue.
Result<FlushOutcome> flushSubsoilElements(const JobFiles& job, LoadedList<TSubsoilElementRec>& elements);
// Parts of `FlushStructureLists`: records of a positive node to .NPD; every
// subsoil type to .TGR.
Result<FlushOutcome> flushNonlinearSupports(const JobFiles& job, LoadedList<TNonlinearSupportRec>& supports);
Result<FlushOutcome> flushSubsoilTypes(const JobFiles& job, LoadedList<TSubsoilTypeRec>& types);

}  // namespace tarvo
