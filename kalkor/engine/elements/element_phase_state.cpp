/*
 * Opens the scratch record stores that the phases of a run share, swaps them for empty ones under
 * another memory budget, and picks the node load records of a range of cases.
 */
#include "kalkor/engine/elements/element_phase_state.h"

namespace tarvo {

SolveInputs::SolveInputs(const std::filesystem::path& scratchFolder, std::size_t memoryBudgetBytes)
    : elements(scratchFolder),
      springs(scratchFolder / kSupportSpringFileName, memoryBudgetBytes),
      foundations(scratchFolder / kFoundationElementFileName, memoryBudgetBytes),
      corrections(scratchFolder / kCorrectionFileName, memoryBudgetBytes),
      nodeLoads(scratchFolder / kNodeLoadFileName, memoryBudgetBytes),
      folder_(scratchFolder),
      budget_(memoryBudgetBytes) {}

void SolveInputs::setMemoryBudget(std::size_t bytes) {
  budget_ = bytes;
  (void)elements.remove();
  (void)springs.clear();
  (void)foundations.clear();
  (void)corrections.clear();
  (void)nodeLoads.clear();
  barBending.clear();
  spanLoadGains.clear();
  spanPointForces.clear();
  // A store is given its budget at construction, so a new budget means new stores, built from the
  // kept folder on the same file names.
  springs = ScratchRecordStore<TSupportSpringRec>(folder_ / kSupportSpringFileName, bytes);
  foundations = ScratchRecordStore<TFoundationElementRec>(folder_ / kFoundationElementFileName, bytes);
  corrections = ScratchRecordStore<TCorrectionRec>(folder_ / kCorrectionFileName, bytes);
  nodeLoads = ScratchRecordStore<TNodeLoadRec>(folder_ / kNodeLoadFileName, bytes);
}

Result<std::vector<TNodeLoadRec>> SolveInputs::nodeLoadsOfCases(std::int32_t firstCase,
                                                                std::int32_t caseCount) const {
  auto all = nodeLoads.readAll();
  if (!all) return all.status();
  std::vector<TNodeLoadRec> records;
  // Added in 64 bits so that a high first case plus a count cannot overflow: first 3 and count 2
  // give last 4, and count 0 gives last 2, which matches no record.
  const std::int64_t last = std::int64_t{firstCase} + caseCount - 1;
  for (const TNodeLoadRec& r : *all)
    if (r.caseNumber >= firstCase && r.caseNumber <= last) records.push_back(r);
  return records;
}

}  // namespace tarvo
