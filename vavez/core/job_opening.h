#pragma once
// The model editor's opening of a job: the header is read and given its
// defaults, a timed backup copy left by a crash of this job is offered, and
// the model tables are loaded.

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/model_store.h"
#include "vavez/core/timed_backup.h"

namespace tarvo {

enum class OpenOutcome {
  Opened,     // the model is in the tables (or the job has no nodes yet)
  NoSuchJob,  // "Nie ma takiego zadania" was shown; the program ends
  Destroyed,  // "Zadanie zniszczone" alone was shown, its second line the file and record of the first fault; the program ends
  NotWritable,  // kJobNotWritten was shown with the reason; the files are as they were; the program ends
};

// store.job must be bound. A name that leaves no room for the temporaries
// of a save is refused before anything is read. With a copy of this job's own, the user is asked
// "Odzyskać poprzedni model?": "Tak" restores it before the model is loaded,
// and a job so brought back without a thumbnail gets one once it loaded.
// The copy is deleted only once the model has loaded, so a failed load keeps
// it for the next try.
OpenOutcome OpenJobModel(ModelStore& store, const Settings& settings, UserInterface& ui, TimedBackupState& backup,
                         const Clock& clock, const JobLoadServices& services = {});

}  // namespace tarvo
