#pragma once
// The initial correction records of a case. In nonlinear statics and on a
// layered subsoil every element has a correction record that the iteration
// rewrites; this routine writes the starting state: everything acts, except
// the gaps of nonlinear supports, which start open.
//
// "Korekta.$$$", TCorrectionRec, 136 bytes, one per element in the order of
// the element phase: active bars, plate elements (none here), the spring
// records of "MacPod.$$$", the foundation elements of "MacWin.$$$".
//     0: 15 x u8   component flags: 0 acts; 1 switched off; 2 switched off and
//                  replaced by a friction force; 255 acts outside the gap
//    15: u8        reserved
//    16: 15 x f64  component values; a bar's value 1 is its axial force [kN]
// A bar uses component 1, a spring components 1..6 (UX..RZ), a foundation
// element components 3 (n - 1) + 1..3 for its node n.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/support_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"

namespace tarvo {

inline constexpr const char* kCorrectionFileName = "Korekta.$$$";

struct TCorrectionRec {
  static constexpr std::size_t kSize = 136;
  static constexpr std::size_t kComponents = 15;
  static constexpr std::uint8_t kActs = 0;
  static constexpr std::uint8_t kSwitchedOff = 1;
  static constexpr std::uint8_t kFriction = 2;
  static constexpr std::uint8_t kOutsideGap = 255;
  std::array<std::uint8_t, kComponents> flags{};
  std::array<double, kComponents> values{};

  static TCorrectionRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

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
