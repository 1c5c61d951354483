#pragma once
// The auxiliary files of the calculation model, built from a calculation
// model and the job's load files: the freedoms each node may have (.ROW),
// the stiffness multipliers of segment bars (.ZMS), the node axes of hinge
// nodes (.KIG), the bars switched off per scheme extended to the segment bars
// (.ZMC), the node temperatures extended to the auxiliary nodes (.TEM) and
// the tensioning records the solver needs (.MOS). Each file is staged into a
// set: one the model does not need is deleted, so no file of an earlier
// calculation is left for the solver to apply.

#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/switched_records.h"
#include "platform/core/status.h"
#include "vavez/core/calculation_model.h"
#include "vavez/core/file_set_commit.h"

namespace tarvo {

// The .ROW record of a model kind: the freedoms the kind does not use are
// TDofLinkRec::kUnused.
TDofLinkRec dofPatternOf(ModelKind kind);

struct SolverAuxInputs {
  std::optional<std::vector<TSwitchedBarRec>> switchedBars;            // .ZMB
  std::optional<std::vector<TNodeTemperatureRec>> nodeTemperatures;    // .TEW
  std::optional<std::vector<TNodeTemperaturePairRec>> temperaturePairs;  // .TEO
  std::optional<std::vector<TTensioningRec>> tensioning;               // .MON
  std::vector<TLoadSchemeRec> schemes;                                 // the header's count of .WAR records
};

Result<SolverAuxInputs> ReadSolverAuxInputs(const JobFiles& job, const TJobHeaderRec& header);

// A value per node of the extended table carried to the auxiliary nodes by
// their position on the uncut bar, in the order they were made.
void interpolateToAuxNodes(const CalculationModel& model, std::vector<double>& values);

// .TEM records: per scheme with node temperatures, every node of the
// extended table whose temperature is not zero. nullopt when the job has
// neither .TEW nor .TEO.
std::optional<std::vector<TNodeTemperatureCalcRec>> nodeTemperaturesOf(const CalculationModel& model,
                                                                       const SolverAuxInputs& in);

// Stages .ROW, .ZMS, .KIG, .ZMC, .TEM and .MOS (deleting those not needed)
// and .TEO's deletion when no scheme has node temperatures. Sets the
// header's .KIG count and calculation node count, and its extra-node count
// to 0 (the equation files set the final one).
void StageSolverAuxFiles(const CalculationModel& model, const SolverAuxInputs& in, const JobFiles& job,
                         TJobHeaderRec& header, FileSetCommit& commit);

}  // namespace tarvo
