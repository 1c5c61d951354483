#pragma once
// What the run reads before its phases (the run flags and the map of active
// bars) and what it puts into the job header: the element and support
// counts at the start, the outcome and computing time at the end. The
// header reaches the job only with the results it describes.

#include <cstdint>

#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// BarMap and the run flags from .BES, .TYG, .NPD, .TGR and .EGR.
Status ReadRunFlags(RunState& state);

// ElementCount, ProgressStep and the header's elastic-support and subsoil
// element counts (clearing a subsoil kind below 4 that has no element) in
// the run's header, which is saved with the results at the end. Needs the
// node tables and BarMap.
Status CountElementsAndSaveHeader(RunState& state);

// One step per element up to 1000 elements, else a hundredth of them.
std::int32_t progressStepFor(std::int32_t elementCount);

// Deletes what killed writers of this job left (clearLeftoversOfKilledWriters:
// the temporaries of its files, the scratch files of a killed run, a
// killed copy's leftovers), then makes sure the run's own scratch folder is
// there (an earlier run of the same state removed it). An entry that only looks like a leftover (a
// folder, a link, another user's file) is noted on the error output and the
// run goes on; only a folder that cannot be listed stops it.
Status removeKilledRunTemporaries(RunState& state);
// Deletes the run's scratch files and then its folder; the first error is
// the one reported.
Status endScratchFiles(RunState& state);

// Computing time in 1/100000 day, rounded.
std::int32_t computingTime(WallClock::time_point start, WallClock::time_point end);

// The end of a computed run: unstable when any solution of the run met a
// negative pivot, results current, the computing time; the header and the
// run's result files put in place as one set. With a watch of the run's
// inputs, the set goes in only while they are the job's (else the message
// of modelChangedDuringRun is shown, halt = MessageShown, and nothing of the
// run is put in place).
Status finishRunHeader(RunState& state);

// What the run says when the model it read is no longer the job's.
SolverMessage modelChangedDuringRun(const Status& why);

}  // namespace tarvo
