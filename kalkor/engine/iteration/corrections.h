#pragma once
// The initial correction records of a case. In nonlinear statics and on a
// layered subsoil every element has a correction record that the iteration
// rewrites; this routine writes the starting state: everything acts, except
// the gaps of nonlinear supports, which start open. The records are those
// of "Korekta.$$$" (TCorrectionRec, scratch_records.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/support_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/scratch/scratch_records.h"

namespace tarvo {


// The elements of the element phase, in its order.
struct CorrectionLayout {
  std::size_t bars = 0;
  std::size_t plates = 0;
  // The calculation node of every support spring record written to
  // "MacPod.$$$", in that order (supports at nodes that are no calculation
  // nodes wrote none).
  std::vector<std::int32_t> supportSpringNodes;
  std::size_t subsoilSprings = 0;
  std::size_t foundationElements = 0;

  std::size_t total() const { return bars + plates + supportSpringNodes.size() + subsoilSprings + foundationElements; }
};

// Nonlinear statics (kind 3) and the layered subsoil (header byte 386 = 1)
// iterate with correction records.
bool NeedsCaseCorrections(std::uint8_t analysisKind, std::uint8_t subsoilKind);

// One zero record per element; every gap component of a nonlinear support
// whose node has a support spring gets flag 1 in that spring's record. The
// spring is found among the records actually written, so a support skipped
// at a node outside the calculation model moves no gap onto another support.
std::vector<TCorrectionRec> InitialCorrections(const CalcModel& model, const CorrectionLayout& layout,
                                               const std::vector<TNonlinearSupportRec>& nonlinearSupports);

}  // namespace tarvo
