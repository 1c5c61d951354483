/*
 * Creates the zeroed starting records of a case and marks the gaps of nonlinear supports as
 * switched off.
 */
#include "kalkor/engine/iteration/corrections.h"

#include <cstring>

#include "platform/core/byte_codec.h"

namespace tarvo {

bool NeedsCaseCorrections(std::uint8_t analysisKind, std::uint8_t subsoilKind) {
  return analysisKind == static_cast<std::uint8_t>(AnalysisKind::Nonlinear) || subsoilKind == 1;
}

std::vector<TCorrectionRec> InitialCorrections(const CalcModel& model, const CorrectionLayout& layout,
                                               const std::vector<TNonlinearSupportRec>& nonlinearSupports) {
  std::vector<TCorrectionRec> records(layout.total());
  // Records are ordered bars, plates, support springs, then the rest: with 10 bars and 5 plates
  // the first support spring is record 15.
  const std::size_t firstSpring = layout.bars + layout.plates;
  for (const TNonlinearSupportRec& support : nonlinearSupports) {
    const std::int32_t c = model.calcNode(support.node);
    if (c == 0) continue;
    for (std::size_t s = 0; s < layout.supportSpringNodes.size(); ++s) {
      if (layout.supportSpringNodes[s] != c) continue;
      for (std::size_t k = 0; k < 6; ++k)
        if (support.components[k].gap != 0) records[firstSpring + s].flags[k] = TCorrectionRec::kSwitchedOff;
      // Only the first spring found at the node receives the gaps, even if several share it.
      break;
    }
  }
  return records;
}

}  // namespace tarvo
