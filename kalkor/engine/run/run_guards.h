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

// Model bar numbers of bars given by their 1-based positions in .BES: a bar
// the calculation preparation added is listed as the model bar it was made
// from.
Result<std::vector<std::int32_t>> faultyModelBars(const RunState& state,
                                                  const std::vector<std::int32_t>& positions);
// Shows them to the user (the faulty-bar list).
Status ShowFaultyBarList(RunState& state, const std::vector<std::int32_t>& positions);

}  // namespace tarvo
