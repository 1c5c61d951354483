#pragma once
// The one calculation model of a run. The element phase, the springs and
// foundation elements, the case switches and the load routines all read the
// same CalcModel, filled from the node tables already in memory and from the
// active bars of .BES, which are read once per run.

#include <cstdint>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/job_header.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/model/node_tables.h"
#include "kalkor/engine/run/run_state.h"
#include "platform/core/status.h"

namespace tarvo {

// The header's active bars of .BES; a file with fewer records is an error
// naming it.
Result<std::vector<TEquationBarRec>> ReadActiveBars(const JobFiles& job, const TJobHeaderRec& header);

// The model from the node tables and the .BES records. A node's own axes
// count as a user system when its axes index is at most NodalSystemCount
// (a .KIW system); systems generated for the solver do not turn loads given
// at the node. A .BES record whose end node is no calculation node, or whose
// bar number is not positive, is an error naming the record.
Result<CalcModel> BuildCalcModel(const NodeTables& tables, const TJobHeaderRec& header,
                                 const std::vector<TEquationBarRec>& activeBars, const JobFiles& job);

// The run's model in state.solve.model, built at the first call from the
// node tables (which must be read) and .BES.
Result<const CalcModel*> EnsureCalcModel(RunState& state);

}  // namespace tarvo
