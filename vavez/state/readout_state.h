#pragma once
// The read-outs of picked items: the marks a read-out pick collects and the
// pending flags of the read-outs of supports, masses, loads and boundary
// conditions. The drawing reads them at every redraw, so the labels survive
// zooms and repaints.

#include <cstdint>
#include <vector>

#include "common/picture/view_state.h"

namespace tarvo {

// One picked item of a read-out: a node, or an element (bars first, then
// plane elements); `number` is the place of its scheme in the distribution
// list, or the group number of a distribution's own mark at `point`.
struct ReadoutMark {
  std::int32_t item = 0;
  std::int32_t number = 0;
  ScreenPoint point;
};

struct ReadoutFlags {
  bool CableReadoutPending = false;
  bool SupportStiffnessReadoutPending = false;
  bool SubsoilReadoutPending = false;
  bool RemovedDofReadoutPending = false;
  bool DependentNodeReadoutPending = false;
  bool MassReadoutPending = false;
  bool NodalForceReadoutPending = false;
  bool LineLoadReadoutPending = false;
  bool TemperatureReadoutPending = false;
  bool ShrinkageReadoutPending = false;
  bool TensioningReadoutPending = false;
  bool DisplacementReadoutPending = false;
  bool SchemeNumberReadoutPending = false;
  bool DistributionPending = false;
};

struct ReadoutState {
  std::vector<ReadoutMark> ReadoutMarks;
  ReadoutFlags flags;
};

}  // namespace tarvo
