#pragma once
// Assembly of one solve into the band rows: the stiffness of the bars, the
// support and layered-subsoil springs and the foundation elements, and the
// load columns, block by block. When the rows do not fit in memory at once
// each block is assembled in turn and parked in "A.$$$".
//
// The inputs are plain tables in the order the run meets the elements; the
// solution phase fills them from the element, spring, foundation and load
// stores of the run, tests from small models built in code.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "kalkor/engine/solution/banded_rows.h"
#include "kalkor/engine/solution/block_sizing.h"
#include "kalkor/engine/scratch/element_records.h"
#include "kalkor/engine/model/half_band.h"
#include "kalkor/engine/elements/small_matrix.h"
#include "platform/core/status.h"

namespace tarvo {

// The diagonal an equation without any stiffness gets: it is held almost
// fixed instead of making the system singular.
inline constexpr double kFreeEquationDiagonal = 1e20;

// One value at one equation: a spring stiffness acting on the diagonal, or
// a lumped mass.
struct EquationTerm {
  std::int32_t equation = 0;  // 1-based; 0 = none
  double value = 0;
};

// One load value: equation, case column (1..c) and value.
struct LoadTerm {
  std::int32_t equation = 0;
  std::int32_t column = 0;
  double value = 0;
};

// A foundation element's 3 x 3 blocks in node axes, one per node, with the
// equations of the node's UX, UY, UZ. Each block couples one node only.
struct FoundationBlocks {
  struct Node {
    std::array<std::int32_t, 3> equations{};
    Mat3 stiffness;
  };
  std::vector<Node> nodes;  // empty for an element switched off in the case
};

struct AssemblyInput {
  std::int64_t equations = 0;  // N
  std::int32_t band = 0;       // b
  std::int32_t cases = 0;      // c

  // Bars in .BES order. A bar is read only when its range meets the block.
  std::size_t barCount = 0;
  std::function<EquationRange(std::size_t)> barRange;
  std::function<Result<TElementMatrixRec>(std::size_t)> readBar;
  // Per bar; 1 = left out of this solve (switched off in the case, or by
  // the correction of nonlinear statics). Empty: every bar takes part.
  std::vector<std::uint8_t> barLeftOut;

  // The spring components acting in this solve, one term each.
  std::vector<EquationTerm> springs;
  std::size_t springRecordCount = 0;  // records they came from, for the progress count

  std::vector<FoundationBlocks> foundations;
  std::vector<LoadTerm> loads;

  // Natural vibration: lumped masses are gathered per equation from the bar
  // records and from `extraMasses` (the node masses of .MAS).
  bool collectMasses = false;
  std::vector<EquationTerm> extraMasses;
};

// Counts one assembled element (bar, spring record or foundation element);
// an error stops the assembly (the user ended the run).
using AssemblyProgress = std::function<Status(std::int32_t block, std::int32_t blocks)>;

// The assembled system handed to the elimination.
struct BandSystem {
  std::int64_t equations = 0;
  std::int32_t band = 0;
  std::int32_t cases = 0;
  BlockPlan plan;
  std::filesystem::path folder;  // where "A.$$$" lies when plan.blocks > 1
  // One block: every row. Several blocks: the rows are in "A.$$$".
  BandRows rows;
  // Every equation's diagonal as assembled (1e20 where it was 0), against
  // which a pivot is judged.
  std::vector<double> diagonal;

  // Natural vibration only.
  std::vector<double> MassDiagonal;
  double DiagonalSum = 0;
  std::int32_t NonzeroDiagonalCount = 0;
  std::int32_t PositiveMassCount = 0;
};

// Adders of one block whose row 0 is equation `first` (1-based); values that
// fall outside the block or the band are left out, as are zeros.
void addBarToBlock(BandRows& block, std::int64_t first, const TElementMatrixRec& bar);
void addTermToBlock(BandRows& block, std::int64_t first, const EquationTerm& spring);
void addFoundationToBlock(BandRows& block, std::int64_t first, const FoundationBlocks& element);
void addLoadToBlock(BandRows& block, std::int64_t first, const LoadTerm& load);

// Assembles every block of `plan`; with more than one block the rows go to
// "A.$$$" in `folder`.
Result<BandSystem> AssembleBlocks(const AssemblyInput& input, const BlockPlan& plan,
                                  const std::filesystem::path& folder, const AssemblyProgress& progress = {});

}  // namespace tarvo
