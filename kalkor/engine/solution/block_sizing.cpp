/*
 * Turns the available memory into a block plan. PlanBlocks takes the smallest of three row limits
 * (the equations, the memory and an optional divisor) and reports a failure where the elimination
 * could not use the result. The plan then feeds the disk estimate, and a failure its message.
 */
#include "kalkor/engine/solution/block_sizing.h"

#include <algorithm>

#include "kalkor/engine/scratch/banded_scratch_files.h"

namespace tarvo {

// Dividing before multiplying avoids overflow but rounds down: 1005 gives 100 x 6 = 600, not 603.
std::uint64_t planningBytes(std::uint64_t availableBytes) { return availableBytes / 10 * 6; }

std::uint64_t memoryValues(std::uint64_t availableBytes) {
  const std::uint64_t values = availableBytes / 10;
  return values == 0 ? kFallbackMemoryValues : values;
}

BlockSizing PlanBlocks(const BlockSizingInput& in) {
  BlockSizing out;
  if (in.equations <= 0) {
    out.failure = BlockSizingFailure::NoEquations;
    return out;
  }
  const std::int64_t perRow = static_cast<std::int64_t>(in.band) + in.cases + 1;
  std::int64_t rows = in.equations;
  // With band 50 and 3 cases a row counts 54 values, so 54000 bytes, or 5400 values, hold 100
  // rows.
  rows = std::min<std::int64_t>(rows, static_cast<std::int64_t>(memoryValues(in.availableBytes) /
                                                                 static_cast<std::uint64_t>(perRow)));
  if (in.blockDivisor > 0) rows = std::min<std::int64_t>(rows, in.equations / in.blockDivisor);
  out.plan.rows = rows;
  // Given a band of at least 1, this also stops a row count of 0 before the divisions below.
  if (in.band > rows) {
    out.failure = BlockSizingFailure::BandTooWide;
    return out;
  }
  // Rounds up: 1000 equations in blocks of 400 rows give 2 + 1 = 3 blocks.
  out.plan.blocks = in.equations / rows + (in.equations % rows != 0 ? 1 : 0);
  if (in.naturalVibration && out.plan.blocks > 1) out.failure = BlockSizingFailure::DynamicsTooLarge;
  return out;
}

SolverMessage blockSizingMessage(BlockSizingFailure failure) {
  switch (failure) {
    case BlockSizingFailure::NoEquations: return solverError("Brak stopni swobody", "Układ nie ma równań");
    case BlockSizingFailure::BandTooWide: return solverError("Za mało pamięci lub", "Za duże pasmo");
    case BlockSizingFailure::DynamicsTooLarge: return solverInformation("Za duże zadanie dla", "dynamiki");
    case BlockSizingFailure::None: break;
  }
  return {};
}

std::int64_t solutionScratchBytes(std::int64_t equations, std::int32_t band, std::int32_t cases,
                                  const BlockPlan& plan) {
  const std::int64_t disp = cases * recordsPerRow(equations) * kBlockRecordSize;
  if (plan.blocks <= 1) return disp;
  const std::int64_t rowFile = equations * recordsPerRow(band + cases) * kBlockRecordSize;
  return disp + 2 * rowFile + equations * cases * kExtendedValueSize;
}

}  // namespace tarvo
