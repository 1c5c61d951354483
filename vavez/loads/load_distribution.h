#pragma once
// Distribution of a scheme's bar line loads into new schemes, one per group
// of picked bars, and the scaling of one load kind of the open scheme. The
// routines run on the editor's state without widgets.

#include <cstdint>
#include <functional>
#include <vector>

#include "vavez/loads/distribution_window.h"
#include "vavez/loads/schemes.h"

namespace tarvo {

// A load distribution in progress: the group of every bar (0 = none), the
// groups made so far and the bars of the last group pick. The group array
// exists only while bar line loads are distributed, from the first pick on.
struct LoadDistributionState {
  std::vector<std::int32_t> DistributionGroups;
  std::int32_t GroupCount = 0;
  std::vector<std::int32_t> LastGroupPick;
};

// What the commands keep between their runs.
struct DistributionMemory {
  LoadDistributionState distribution;
  // The factor "Skaluj.." offers: the last one used, 1 after a cancel.
  double ScaleFactor = 1;
};

struct DistributionContext {
  EditorState& state;
  DistributionMemory& memory;
  LoadWindow& window;
  DistributionWindow& dialogs;
  UserInterface& ui;
  SchemeContext scheme() { return {state, window, ui}; }
};

// A group pick: the picked bars form the next group, labelled at the centre
// of their screen box.
void AssignDistributionGroup(DistributionContext& c);
// "Ten sam schemat": the last pick joins the group before it; once per pick.
void JoinLastDistributionGroup(DistributionContext& c);
// "Zakończ": the loaded bars left unpicked form the last group, the files
// are written (nothing when no group was picked) and the scheme is closed.
void FinishLoadDistribution(DistributionContext& c);

// "Skaluj.." of load kind `code`: 1 concentrated forces, 2 line loads,
// 4 node temperatures, 5 temperature increments, 6 shrinkage,
// 7 tensioning, 8 initial displacements.
void ScaleSchemeLoads(DistributionContext& c, int code);

// The slots share one memory, kept by the runner's owner.
using DistributionRunner = std::function<void(const std::function<void(DistributionContext&)>&)>;
void registerDistributionSlots(LoadServices& services, const DistributionRunner& run);

}  // namespace tarvo
