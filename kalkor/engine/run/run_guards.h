#pragma once
// Checks the phases call while they run: enough free disk for the scratch
// files they are about to write, and the list of bars an element phase could
// not build.

#include <cstdint>
#include <string>
#include <vector>

#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// Bytes of the scratch records each element writes, for the figure shown
// when the disk is too small.
inline constexpr std::int64_t kScratchBytesPerBar = 3032;
inline constexpr std::int64_t kScratchBytesPerPlaneElement = 4744;
inline constexpr std::int64_t kScratchBytesPerSupport = 88;
inline constexpr std::int64_t kScratchBytesPerSubsoilElement = 768;

// The figure of the message: "<n>MB", or "<n>GB" above 1024 MB.
std::string diskNeedText(std::int64_t bytes);

// Ok when `need` bytes are free. Otherwise shows "Za mały dysk" with the
// need (raised by the element files unless they are already counted),
// deletes the scratch files and gives an error with halt = DiskFull; the
// caller ends the run.
Status CheckDiskSpace(RunState& state, std::int64_t need, bool includesElementFiles);

// The scratch files a run keeps until its commit, from the header's counts:
// the element files (when they outgrow the memory the scratch stores may
// keep) and the displacement file ("Disp.$$$", whole 1000-byte
// records per case column). The row files of a banded solution in blocks
// are gone before any result is written and are checked by the solution.
std::int64_t runScratchDiskNeed(const RunState& state);

// What a computed run needs on the disk beside the job's present files,
// known from the header's counts before anything is computed: its scratch
// files (runScratchDiskNeed), the displacements, bar, plate and support
// results of every scheme (the mode shapes of every frequency in a
// vibration run), the new header and the set's record (4 KB allowed), which
// stand beside the old files until the commit, and, where the disk gives no
// second names to the old files, the copies the commit keeps of them. The
// logs and the subsoil's results, a few records each, are not counted.
std::int64_t commitDiskNeed(const RunState& state);
// CheckDiskSpace for commitDiskNeed, before the run computes anything: a
// disk too small for the results stops the run at its start, not at its end.
Status CheckCommitDiskSpace(RunState& state);

// Model bar numbers of bars given by their 1-based positions in .BES: a bar
// the calculation preparation added is listed as the model bar it was made
// from.
Result<std::vector<std::int32_t>> faultyModelBars(const RunState& state,
                                                  const std::vector<std::int32_t>& positions);
// Shows them to the user (the faulty-bar list).
Status ShowFaultyBarList(RunState& state, const std::vector<std::int32_t>& positions);

}  // namespace tarvo
