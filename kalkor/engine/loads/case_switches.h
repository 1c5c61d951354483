#pragma once
// What takes part in one load case: bars, foundation elements, support
// components and nodes. Built anew for every case before its loads and again
// before each solve.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/load_records.h"
#include "jobfiles/support_records.h"
#include "jobfiles/switched_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"

namespace tarvo {

struct CaseSwitches {
  std::vector<std::uint8_t> barSwitchedOff;         // per active bar (.BES position - 1); 1 = left out
  std::vector<std::uint8_t> plateSwitchedOff;       // per plate element; no plate is assembled here
  std::vector<std::uint8_t> foundationSwitchedOff;  // bar models: per active bar, by the element's bar
  std::vector<ComponentFlags> supportDofActive;     // per calculation node: component has a spring
  std::vector<std::uint8_t> nodeActive;             // per calculation node: end of a bar that takes part

  // By 1-based .BES position; false outside the table.
  bool isBarSwitchedOff(std::int32_t position) const;
  // By 1-based calculation node; false outside the table.
  bool isNodeActive(std::int32_t calcNode) const;
  // By the element number of a foundation element (its bar).
  bool isFoundationSwitchedOff(const CalcModel& model, std::int32_t element) const;
};

// The switch files of the job, each read whole (missing file: empty).
struct CaseSwitchFiles {
  std::vector<TSupportRec> supports;             // .POD, the header's supports
  std::vector<TSubsoilSpringRec> subsoilSprings;  // .WGR
  std::vector<TTensioningRec> tensionedBars;     // .MOS: bars replaced by their force
  std::vector<TSwitchedBarRec> switchedBars;     // .ZMC
  std::vector<TSwitchedElementRec> switchedPlates;      // .ZME
  std::vector<TSwitchedElementRec> switchedFoundations; // .ZMG
  std::vector<TSchemeSupportSwitchRec> supportSwitches; // .ZMP
};

// The switches of `caseNumber`. Variable-structure files count only when
// the analysis kind is above 0 (each case solved by itself); in linear
// statics every active bar and support component takes part in every case.
CaseSwitches PrepareCaseSwitches(const CalcModel& model, const CaseSwitchFiles& files, std::int32_t caseNumber,
                                 std::uint8_t analysisKind, std::size_t plateElementCount);

}  // namespace tarvo
