#pragma once
// Construction axes and levels ("Osie i poziomy"): named bands of one global
// coordinate kept in <job>.OSI, their list lines, and the marking of the
// nodes of a band while the dialog is open.

#include <string>
#include <string_view>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/geometry_records.h"
#include "platform/core/status.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// A band as the user typed it: axis 1 X, 2 Y, 3 Z; the description cut to
// 20 characters, then before its first ")".
TAxisLevelRec axisLevelRecord(std::uint8_t axis, double lower, double upper, std::string_view description);
// The list line: letter "[" lower "/" upper "] (" description ")", the
// numbers in the variable form with 4 decimals.
std::string axisLevelLine(const TAxisLevelRec& band, const NumberFormat& format);
// The records of <job>.OSI; none when it is missing.
Result<std::vector<TAxisLevelRec>> readAxesLevels(const JobFiles& job);
// <job>.OSI rewritten with the bands in order; deleted when there are none.
Status writeAxesLevels(const JobFiles& job, const std::vector<TAxisLevelRec>& bands);

// The nodes of the band [lower, upper] along `axis` (1 X, 2 Y, 3 Z), widened
// by the pick tolerance, marked in PickedItems (one flag per node) from the
// ends of the visible bars; AxesLevelsPreview on so the redraw highlights
// the bars with both ends marked.
void MarkBandNodes(EditorState& state, std::uint8_t axis, double lower, double upper);

}  // namespace tarvo
