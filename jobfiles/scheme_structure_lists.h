#pragma once
// The variable-structure parts of flushing the structure lists: the
// in-memory lists of supports (.ZMP), bars (.ZMB), plane elements (.ZME) and
// subsoil elements (.ZMG) switched off per scheme go back to their files, as
// the other structure lists do (structure_flush.h): the records of a positive
// node, bar or element in list order, the file deleted when none is left,
// the list unloaded; on an error the list stays loaded so nothing is lost.

#include "jobfiles/job_file_set.h"
#include "jobfiles/structure_flush.h"
#include "jobfiles/switched_records.h"
#include "platform/core/status.h"

namespace tarvo {

Result<FlushOutcome> flushSupportSwitches(const JobFiles& job, LoadedList<TSchemeSupportSwitchRec>& list);
Result<FlushOutcome> flushSwitchedBars(const JobFiles& job, LoadedList<TSwitchedBarRec>& list);
Result<FlushOutcome> flushSwitchedElements(const JobFiles& job, LoadedList<TSwitchedElementRec>& list);
Result<FlushOutcome> flushSwitchedSubsoil(const JobFiles& job, LoadedList<TSwitchedElementRec>& list);

struct SchemeSwitchLists {
  LoadedList<TSchemeSupportSwitchRec> supportSwitches;  // .ZMP
  LoadedList<TSwitchedBarRec> switchedBars;             // .ZMB
  LoadedList<TSwitchedElementRec> switchedElements;     // .ZME
  LoadedList<TSwitchedElementRec> switchedSubsoil;      // .ZMG
};

// The four flushes in turn; stops at the first error.
Status flushSchemeSwitchLists(const JobFiles& job, SchemeSwitchLists& lists);

}  // namespace tarvo
