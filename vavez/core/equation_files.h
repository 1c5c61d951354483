#pragma once
// The equation files through which the solver and the results program see
// the calculation model: the active bars with calculation node numbers
// (.BES), the calculation nodes with their coordinates (.WES) and six
// equation numbers per calculation node (.NUR). Which freedoms get an
// equation is decided here: freedoms the model kind does not use, removed
// freedoms, supported freedoms of a natural-vibration analysis and the
// special rules of beams and axisymmetric models get none; linked freedoms
// share one.

#include <cstdint>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"
#include "vavez/core/band_renumbering.h"
#include "vavez/core/calculation_model.h"
#include "vavez/core/file_set_commit.h"

namespace tarvo {

struct EquationInputs {
  bool hasRemovedDofs = false;  // .WIE exists
  bool hasNodeLinks = false;    // .ZAL exists
  bool hasNodalSystems = false; // .KIW exists
  std::vector<TSupportRec> supports;         // the header's count of .POD records
  std::vector<TRemovedDofRec> removedDofs;   // .WIE
  std::vector<TSubsoilTypeRec> subsoilTypes; // .TGR
  std::vector<TImperfectionRec> imperfections;  // .IMP, read only when the header adds them
};

Result<EquationInputs> ReadEquationInputs(const JobFiles& job, const TJobHeaderRec& header);

struct HorizontalSupport {
  // A support or tangential subsoil fixes the model horizontally (grillages
  // and plates always count as fixed). Removed freedoms, node links or nodal
  // systems leave it false, since they may fix the model in ways not tested.
  bool supported = false;
  // The user must confirm "Brak podparcia poziomego" before going on.
  bool ask = false;
};
HorizontalSupport TestHorizontalSupport(ModelKind kind, const EquationInputs& in);

struct EquationOptions {
  // "Podatność podpór": supported freedoms keep their equations in a
  // natural-vibration analysis.
  bool supportFlexibility = false;
};

struct EquationFiles {
  std::vector<TEquationBarRec> bars;       // .BES
  std::vector<TEquationNodeRec> nodes;     // .WES
  std::vector<TEquationNumbersRec> numbers;  // .NUR
  std::int32_t equationCount = 0;
  // Per node of the extended table its final calculation node number.
  std::vector<std::int32_t> NodeMap;
};

// The final calculation node numbers are those the renumbering left in the
// bar elements of `lists`. Freedoms joined by links form groups: a group
// with a member that has no equation (unused, removed or fixed) gets none,
// any other group one number, given when its first member is reached in
// node-major order.
EquationFiles BuildEquationFiles(const CalculationModel& model, const ElementNodeLists& lists,
                                 const TJobHeaderRec& header, const EquationInputs& in,
                                 const HorizontalSupport& horizontal, const EquationOptions& options = {});

// Stages the three files and sets the header's calculation counts.
void StageEquationFiles(const EquationFiles& files, const CalculationModel& model, const JobFiles& job,
                        TJobHeaderRec& header, FileSetCommit& commit);

}  // namespace tarvo
