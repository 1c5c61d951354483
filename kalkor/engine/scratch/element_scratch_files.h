#pragma once
// The bar element records of the element phase, "MacBel.$$$" and
// "MacBSW.$$$", one pair per active bar in .BES order. When the records of
// the whole phase fit the memory budget they stay in memory and no file is
// written; otherwise every pair goes to the two scratch files in the job
// folder. A double survives the files' 10-byte reals exactly, so readers get
// the same numbers either way.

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
  explicit ElementScratchFiles(std::filesystem::path folder);

  // Starts a phase of `barCount` bars: the records of a previous phase are
  // dropped (files deleted); the new ones stay in memory when barCount pairs
  // fit `memoryBudgetBytes`.
  Status begin(std::size_t barCount, std::size_t memoryBudgetBytes);

  Status append(const BarElement& element);
  std::size_t count() const { return count_; }
  bool inMemory() const { return inMemory_; }

  // Pair `index` (from 0).
  Result<BarElement> read(std::size_t index) const;

  // Deletes both files; memory records are released.
  Status remove();

 private:
  TypedFile<TElementMatrixRec> matrixFile_;
  TypedFile<TBarForceMatrixRec> forceFile_;
  std::vector<BarElement, UninitialisedAllocator<BarElement>> memory_;  // huge pages when large
  std::size_t count_ = 0;
  bool inMemory_ = true;
};

}  // namespace tarvo
