#pragma once
// The load sums of the open scheme: the forces PX, PY, PZ (kN) and the
// applied moments MX, MY, MZ (kNm) in global axes, from its self weight,
// masses, moving and field forces, concentrated forces, line loads and
// rotation; no force adds a moment about any point. And the prompt line
// "Sumy: " that shows them.

#include <array>
#include <string>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

using LoadTotals = std::array<double, 6>;

// Sums the open scheme (s.scheme.CurrentSchemeRecord and its lists, the bars
// it switches off). A .TYL that cannot be read clears the line-load flags in
// memory and, at the end, says "Błędy w opisie obciążenia"; a missing .MAS
// clears byte 209. A section file of a tapered bar that cannot be read stops
// the summation: the message names the file and s.scheme.LoadSumsStopped is
// set, so that no partial totals are shown.
LoadTotals SumSchemeLoads(EditorState& s, UserInterface& ui);

// The same for scheme `scheme` whose record and tables the caller has put in
// s.scheme (the list of sums walks every scheme that way): the bars switched
// off are that scheme's, read from .ZMB unless it is the open scheme, and the
// open scheme's own switches are left as they were. A .ZMB that cannot be
// read is reported and stops the summation as above.
LoadTotals SumLoadsOfScheme(EditorState& s, UserInterface& ui, std::int32_t scheme);

// True when the scheme holds a load of any kind or self weight or a rotation;
// masses (byte 209) and field forces (byte 210) alone do not count.
bool schemeHoldsLoads(const TLoadSchemeRec& r);

// "Sumy: PZ=-12,5kN/MZ=3kNm": every total of magnitude above
// `minimumNumber`, formatted with the job's decimals; a trailing "/" goes.
// Empty when all six totals are 0.
std::string loadSumsPrompt(const LoadTotals& totals, float minimumNumber, const NumberFormat& format);

}  // namespace tarvo
