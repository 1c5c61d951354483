#pragma once
// The show items of the loads menu and the two dialogs of the show menu:
// a scheme reviewed with its sums, the scheme numbers of a distribution
// group read off the bars, the axes and levels, and the composition of a
// read-only job's loads. The dialogs are services of the loads and
// geometry subsystems; an empty slot opens nothing.

#include <cstdint>

#include "vavez/selection/selection_tools.h"

namespace tarvo {

// The scheme or group number of an item: the number its filler stored, else
// the caption without its first "&", read up to the first "." (so "1&2.Obc"
// is 12). 0 when neither holds a number.
std::int32_t schemeMenuItemNumber(const SchemeMenuItem& item);

// An item of "Pokaż obciążenia": opens its scheme for review; an item
// without a number opens nothing.
void ShowSchemeLoads(SelectionContext& c, const SchemeMenuItem& item);
// An item of "Pokaż rozłożone": lists the schemes of the item's group from
// <job>.WAR and, after "OK" of "Obciążenia zmienne", starts reading their
// numbers off the bars.
void StartSchemeNumberReadout(SelectionContext& c, const SchemeMenuItem& item);
// "Osie i poziomy..".
void ShowAxesAndLevels(SelectionContext& c);
// The loads button of a read-only job.
void ShowSchemeComposition(SelectionContext& c);

}  // namespace tarvo
