/*
 * Keeps the element phase's record pairs either all in memory or all in two parallel files, a
 * choice begin() makes once from the bar count. In file mode append() encodes pairs into waiting
 * buffers, finish() writes them as one block to both files, and read() decodes from a cached
 * block. Pairs below written_ are on disk and those from written_ to count_ are waiting. begin()
 * must come before the appends of each phase.
 */
#include "kalkor/engine/scratch/element_scratch_files.h"

#include <algorithm>
#include <string>

namespace tarvo {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{4} << 20;

}  // namespace

// The default block is 4194304 / 4584 = 914 pairs.
ElementScratchFiles::ElementScratchFiles(std::filesystem::path folder, std::size_t pairsPerBlock)
    : matrixFile_(folder / kElementMatrixFileName, TElementMatrixRec::kSize),
      forceFile_(folder / kBarForceMatrixFileName, TBarForceMatrixRec::kSize),
      pairsPerBlock_(pairsPerBlock != 0 ? pairsPerBlock : kBlockBytes / kBarRecordPairSize) {}

Status ElementScratchFiles::begin(std::size_t barCount, std::size_t memoryBudgetBytes) {
  // Each iteration of a run begins the phase anew with as many bars: the
  // memory of the last one is kept for it.
  memory_.clear();
  count_ = 0;
  written_ = 0;
  waitingMatrices_.clear();
  waitingForces_.clear();
  cachedCount_ = 0;
  if (Status s = matrixFile_.remove(); !s) return s;
  if (Status s = forceFile_.remove(); !s) return s;
  // Dividing the budget keeps a huge barCount from overflowing a product. A budget of 10000 bytes
  // holds 10000 / 4584 = 2 pairs, so a third bar sends the whole phase to the files.
  inMemory_ = barCount <= memoryBudgetBytes / kBarRecordPairSize;
  if (inMemory_) {
    memory_.reserve(barCount);
  } else {
    memory_.shrink_to_fit();
  }
  return Status::ok();
}

Status ElementScratchFiles::append(const BarElement& element) {
  if (inMemory_) {
    memory_.push_back(element);
    ++count_;
    return Status::ok();
  }
  const std::size_t waiting = count_ - written_;
  waitingMatrices_.resize((waiting + 1) * TElementMatrixRec::kSize);
  waitingForces_.resize((waiting + 1) * TBarForceMatrixRec::kSize);
  element.matrices.encode(waitingMatrices_.data() + waiting * TElementMatrixRec::kSize);
  element.forces.encode(waitingForces_.data() + waiting * TBarForceMatrixRec::kSize);
  ++count_;
  return waiting + 1 >= pairsPerBlock_ ? finish() : Status::ok();
}

Status ElementScratchFiles::finish() {
  if (inMemory_ || written_ == count_) return Status::ok();
  if (written_ == 0) {
    // The first block makes both files anew, so the blocks that follow never
    // write through a link planted under either name.
    if (Status s = matrixFile_.writeFresh(waitingMatrices_); !s) return s;
    if (Status s = forceFile_.writeFresh(waitingForces_); !s) return s;
  } else {
    if (Status s = matrixFile_.writeRange(written_, waitingMatrices_); !s) return s;
    if (Status s = forceFile_.writeRange(written_, waitingForces_); !s) return s;
  }
  // Reached only when both files took the block. After an error the pairs stay waiting, and the
  // next finish() writes the same range to both files again.
  written_ = count_;
  waitingMatrices_.clear();
  waitingForces_.clear();
  return Status::ok();
}

Result<BarElement> ElementScratchFiles::read(std::size_t index) {
  if (index >= count_)
    return Status::damaged("Brak rekordu elementu " + std::to_string(index + 1) + " z " +
                         std::to_string(count_));
  if (inMemory_) return memory_[index];
  // Pairs still waiting must reach the files first, since the block read below may run up to
  // count_.
  if (Status s = finish(); !s) return s;
  if (index < cachedFirst_ || index >= cachedFirst_ + cachedCount_) {
    // The cache counts as empty until both reads succeed, so a failure halfway cannot pair new
    // matrices with old forces.
    cachedCount_ = 0;
    // The block starts at the pair asked for: with 1000 pairs and blocks of 914, read(0) loads 914
    // and read(914) the last 86.
    const std::size_t n = std::min(pairsPerBlock_, count_ - index);
    if (Status s = matrixFile_.readRangeInto(index, n, cachedMatrices_); !s) return s;
    if (Status s = forceFile_.readRangeInto(index, n, cachedForces_); !s) return s;
    cachedFirst_ = index;
    cachedCount_ = n;
  }
  const std::size_t at = index - cachedFirst_;
  return BarElement{TElementMatrixRec::decode(cachedMatrices_.data() + at * TElementMatrixRec::kSize),
                    TBarForceMatrixRec::decode(cachedForces_.data() + at * TBarForceMatrixRec::kSize)};
}

Status ElementScratchFiles::remove() {
  memory_.clear();
  memory_.shrink_to_fit();
  count_ = 0;
  written_ = 0;
  waitingMatrices_ = {};
  waitingForces_ = {};
  cachedMatrices_ = {};
  cachedForces_ = {};
  cachedCount_ = 0;
  if (Status s = matrixFile_.remove(); !s) return s;
  return forceFile_.remove();
}

}  // namespace tarvo
