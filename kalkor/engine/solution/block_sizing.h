#pragma once
// How many band rows the solution holds in memory at once, and how many
// blocks the equations then fall into. Each value is counted at 10 bytes
// with one spare value per row, as the rows' scratch files store them, so
// the blocking of a job does not depend on how the rows are held in memory.

#include <cstdint>

#include "kalkor/engine/run/solver_progress.h"

namespace tarvo {

// Values counted when the memory query gives nothing: the largest 32-bit
// signed integer divided by 10.
inline constexpr std::uint64_t kFallbackMemoryValues = 214748364;

// The bytes a solve plans from out of `availableBytes`: the rest is left to
// the system and the other programs, which may grow while a long run goes
// on. 0 (unknown) stays 0.
std::uint64_t planningBytes(std::uint64_t availableBytes);

// The number of 10-byte values `availableBytes` hold, the fallback for 0.
std::uint64_t memoryValues(std::uint64_t availableBytes);

struct BlockPlan {
  std::int64_t rows = 0;    // R, rows of one block
  std::int64_t blocks = 0;  // B, the smallest with B x R >= N
};

enum class BlockSizingFailure {
  None,
  NoEquations,       // N = 0: nothing to solve
  BandTooWide,       // fewer rows fit than the half band
  DynamicsTooLarge,  // natural vibration needs its rows in one block
};

struct BlockSizing {
  BlockPlan plan;
  BlockSizingFailure failure = BlockSizingFailure::None;
};

struct BlockSizingInput {
  std::int64_t equations = 0;     // N
  std::int32_t band = 0;          // b, diagonal included
  std::int32_t cases = 0;         // c, load-case columns
  std::uint64_t availableBytes = 0;
  std::int32_t blockDivisor = 0;  // header offset 168; positive: at most N / divisor rows
  bool naturalVibration = false;
};

BlockSizing PlanBlocks(const BlockSizingInput& input);

// The message that ends the run on a failure.
SolverMessage blockSizingMessage(BlockSizingFailure failure);

// Bytes the solution writes to disk at its peak: "Disp.$$$", and with more
// than one block the row files "A.$$$" and "B.$$$" (whole 1000-byte records
// per row) and "D.$$$".
std::int64_t solutionScratchBytes(std::int64_t equations, std::int32_t band, std::int32_t cases,
                                  const BlockPlan& plan);

}  // namespace tarvo
