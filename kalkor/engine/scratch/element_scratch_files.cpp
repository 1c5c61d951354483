#include "kalkor/engine/scratch/element_scratch_files.h"

#include <string>

namespace tarvo {

ElementScratchFiles::ElementScratchFiles(std::filesystem::path folder)
    : matrixFile_(folder / kElementMatrixFileName), forceFile_(folder / kBarForceMatrixFileName) {}

Status ElementScratchFiles::begin(std::size_t barCount, std::size_t memoryBudgetBytes) {
  // Each iteration of a run begins the phase anew with as many bars: the
  // memory of the last one is kept for it.
  memory_.clear();
  count_ = 0;
  if (Status s = matrixFile_.remove(); !s) return s;
  if (Status s = forceFile_.remove(); !s) return s;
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
  } else if (count_ == 0) {
    // The first pair makes both files anew, so the appends that follow never
    // write through a link planted under either name.
    if (Status s = matrixFile_.writeFresh({element.matrices}); !s) return s;
    if (Status s = forceFile_.writeFresh({element.forces}); !s) return s;
  } else {
    if (Status s = matrixFile_.append(element.matrices); !s) return s;
    if (Status s = forceFile_.append(element.forces); !s) return s;
  }
  ++count_;
  return Status::ok();
}

Result<BarElement> ElementScratchFiles::read(std::size_t index) const {
  if (index >= count_)
    return Status::damaged("Brak rekordu elementu " + std::to_string(index + 1) + " z " +
                         std::to_string(count_));
  if (inMemory_) return memory_[index];
  auto matrices = matrixFile_.read(index);
  if (!matrices) return matrices.status();
  auto forces = forceFile_.read(index);
  if (!forces) return forces.status();
  return BarElement{*matrices, *forces};
}

Status ElementScratchFiles::remove() {
  memory_.clear();
  memory_.shrink_to_fit();
  count_ = 0;
  if (Status s = matrixFile_.remove(); !s) return s;
  return forceFile_.remove();
}

}  // namespace tarvo
