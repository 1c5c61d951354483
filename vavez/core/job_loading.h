#pragma once
// Opening a job: the model tables are filled from the job files, every
// reference is checked against the header counts and the files, what can be
// repaired is repaired and written back, and each repair is reported through
// the user interface. The only place where a stored job is validated as a
// whole on opening.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

struct JobLoadServices {
  // Writes undo snapshot 0 once the job is loaded; ModelChanged is restored
  // after it. None: no snapshot.
  std::function<Status(ModelStore&)> saveUndoStep;
  // Writes the thumbnail <job>.BMP of a job brought back from its timed copy
  // that has none, so the job list shows it. None: no thumbnail.
  std::function<Status(ModelStore&)> writeThumbnail;
};

enum class LoadEnd {
  Loaded,
  Damaged,     // kJobDestroyed is due (see loadJobModelReportingDamage); each fault message names its file and record
  NotWritten,  // a repair or the header could not be written: kJobNotWritten was shown with the reason
};

// The first line of the message on a job that cannot be written; the second
// says why.
inline constexpr const char* kJobNotWritten = "Nie można zapisać zadania";

// How a loading ended; true when the model is in the tables.
struct LoadOutcome {
  LoadEnd end = LoadEnd::Damaged;
  LoadOutcome(LoadEnd e) : end(e) {}  // NOLINT: an end is an outcome
  operator bool() const { return end == LoadEnd::Loaded; }  // NOLINT: read as "loaded"
};

// Needs store.header read and store.job bound. Damaged when the node or bar
// file cannot be read. A bar record with a node out of range is dropped and
// the later bars move down; every file that refers to bars by number is
// renumbered with them, so loads stay on their bars.
LoadOutcome LoadJobModel(ModelStore& store, UserInterface& ui, const JobLoadServices& services = {});

// The first line of the one message a damaged job is answered with.
inline constexpr const char* kJobDestroyed = "Zadanie zniszczone";

// LoadJobModel with its messages held until the loading ends: a job that
// loads (or cannot be written) shows them in order, while a damaged one is
// answered with the one message kJobDestroyed, whose second line names the
// file and record of the first fault ("Trzeba go usunąć" when none named
// one). Every path that loads a stored job for the user goes through here,
// so one fault never gives a row of boxes.
LoadOutcome loadJobModelReportingDamage(ModelStore& store, UserInterface& ui, const JobLoadServices& services = {});

}  // namespace tarvo
