#pragma once
// The load phase of a static run: for every scheme the case switches (and
// the initial corrections of nonlinear statics and layered subsoil), the
// scheme's loads as node loads, span loads and sums, and the case's node
// load records; after the last scheme the load sums <job>.SUM. The job's
// load files are read once for the phase and applied scheme by scheme.

#include "jobfiles/load_scheme_record.h"
#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// The load routines of one scheme, each adding to the loads of CurrentCase.
// Self weight of the bars along the scheme's gravity versor, with the
// weight of the masses when the scheme asks for it.
Status ApplySchemeSelfWeight(RunState& state, const TLoadSchemeRec& scheme);
// Moving forces placed on the bars (.SRU, with the tolerance of .DRU).
Status ApplySchemeMovingLoads(RunState& state, const TLoadSchemeRec& scheme);
// Concentrated forces and moments at nodes (.SKU).
Status ApplySchemeNodalForces(RunState& state, const TLoadSchemeRec& scheme);
// Line loads on bars (.LIB with the types of .TYL).
Status ApplySchemeLineLoads(RunState& state, const TLoadSchemeRec& scheme);
// Last of every case: the node load records appended to "SilWez.$$$"
// (LoadRecordCount counts them), the case's sums kept, the case's span-load
// block of .SWB written back when a routine changed it.
Status WriteNodeLoadVector(RunState& state, const TLoadSchemeRec& scheme);

// After the last scheme: <job>.SUM rewritten with one record per scheme;
// the load files read for the phase are released.
Status FinishLoads(RunState& state);

// Puts every load routine into its slot.
void installLoadPhases(SolverPhases& phases);

}  // namespace tarvo
