#pragma once
// The bar element records of the element phase, "MacBel.$$$" and
// "MacBSW.$$$", one pair per active bar in .BES order. When the records of
// the whole phase fit the memory budget they stay in memory and no file is
// written; otherwise the pairs go to the two scratch files in the job
// folder, written and read a block of pairs at a time (a large model has
// hundreds of thousands of bars, and a file opened for every record cost
// more than building the records). A double survives the files' 10-byte
// reals exactly, so readers get the same numbers either way.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "kalkor/engine/scratch/element_records.h"
#include "platform/core/record_file.h"
#include "platform/core/status.h"

namespace tarvo {

inline constexpr const char* kElementMatrixFileName = "MacBel.$$$";
inline constexpr const char* kBarForceMatrixFileName = "MacBSW.$$$";
inline constexpr std::size_t kBarRecordPairSize = TElementMatrixRec::kSize + TBarForceMatrixRec::kSize;

class ElementScratchFiles {
 public:
  // `pairsPerBlock`: how many pairs are written or read at once (0: as many
  // as fit a few megabytes).
  explicit ElementScratchFiles(std::filesystem::path folder, std::size_t pairsPerBlock = 0);

  // Starts a phase of `barCount` bars: the records of a previous phase are
  // dropped (files deleted); the new ones stay in memory when barCount pairs
  // fit `memoryBudgetBytes`.
  Status begin(std::size_t barCount, std::size_t memoryBudgetBytes);

  // A pair waits in memory until a block is full or finish() is called; a
  // write that fails is reported by the append, finish or read that made it.
  Status append(const BarElement& element);
  // Writes the pairs still waiting: the files then hold every pair.
  Status finish();
  std::size_t count() const { return count_; }
  bool inMemory() const { return inMemory_; }

  // Pair `index` (from 0). Pairs read in order cost one file read a block.
  Result<BarElement> read(std::size_t index);

  // Deletes both files; memory records are released.
  Status remove();

 private:
  RecordFile matrixFile_;
  RecordFile forceFile_;
  std::vector<BarElement, UninitialisedAllocator<BarElement>> memory_;  // huge pages when large
  std::size_t count_ = 0;
  bool inMemory_ = true;
  std::size_t pairsPerBlock_;
  // Files: pairs appended and not written yet, encoded; pairs written.
  RecordBuffer waitingMatrices_, waitingForces_;
  std::size_t written_ = 0;
  // Files: the block read last, from pair cachedFirst_ on.
  RecordBuffer cachedMatrices_, cachedForces_;
  std::size_t cachedFirst_ = 0, cachedCount_ = 0;
};

}  // namespace tarvo
