#pragma once
// Loads of one load case as the load routines build them: equivalent node
// loads in global axes, the span loads and fixed-end forces of the loaded
// bars, and the sums of the applied loads; then the node load records of the
// case for the assembly ("SilWez.$$$", TNodeLoadRec, scratch_records.h).
//
// A bar's span loads live in its record of the result file .SWB
// (TBarForcesRec, record (case - 1) x active bars + position - 1), in the
// bar's local axes: the intensities, and as end forces the negated
// fixed-end forces of the loads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/result_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/scratch/scratch_records.h"
#include "platform/core/status.h"

namespace tarvo {

using Six = std::array<double, 6>;

struct BarSpanLoads {
  std::array<double, 12> intensities{};  // qa, qb (forces), ma, mb (moments), three each
  std::array<double, 12> endForces{};    // N1 .. Mz2, the negated fixed-end forces
};

// A force standing inside a frame bar (a moving force): the bar's place in
// .BES - 1, the distance from its start [m] and the force in its local axes
// [kN]. Its fixed-end forces are in the bar's end forces; second order
// needs it again for those of the beam-column.
struct SpanPointForce {
  std::size_t bar = 0;
  double at = 0;
  Vec3 force;
};

// How the records of a load file apply to a case.
struct LoadRules {
  double factor = 1;          // load factor f of the case
  bool derivedJob = false;    // every scheme's records apply, each times its multiplier
  std::optional<std::vector<double>> derivedMultipliers;  // .DEF, scheme k at k - 1; empty when missing
  std::string jobPath;        // named in the message about a missing .DEF

  // The factor a record of `scheme` gets in `caseNumber`: f in an ordinary
  // job when the scheme is the case, f times the scheme's multiplier in a
  // derived job; 0 means the record is not applied.
  double recordFactor(std::int32_t scheme, std::int32_t caseNumber) const;
  // A derived job without its .DEF cannot apply the load kinds read by
  // scheme: the message is shown and false returned, so the kind is
  // skipped for the case while the run goes on.
  bool schemeLoadsUsable(UserInterface& ui) const;
};

// f from the header: the load multiplier of iterative analyses (kinds 2, 3
// and 5) when it is not 0, else 1. `derivedMultipliers` is .DEF when it
// could be read; it counts only in a derived job.
LoadRules MakeLoadRules(const TJobHeaderRec& header, std::string jobPath,
                        std::optional<std::vector<double>> derivedMultipliers);
// A derived job: iterative analysis with the header's derived-job field positive.
bool IsDerivedJob(const TJobHeaderRec& header);

// The loads of one case.
struct CaseLoads {
  CaseLoads(std::int32_t caseNumber, std::size_t calcNodes, std::size_t spanBars);

  std::int32_t caseNumber = 0;
  std::vector<Six> nodeLoads;      // per calculation node: FX, FY, FZ, MX, MY, MZ, global
  Six sums{};                      // sums of the applied loads of this case
  std::vector<BarSpanLoads> spans; // per active bar; empty for trusses, whose bars carry no span loads
  std::vector<SpanPointForce> spanForces;  // forces standing inside frame bars

  void addNodeForce(std::int32_t calcNode, const Vec3& force);
  void addNodeMoment(std::int32_t calcNode, const Vec3& moment);
  void addSumForce(const Vec3& force);
  void addSumMoment(const Vec3& moment);
};

// Model kinds 1 and 2 and cable bars take loads only as end-node forces.
bool TakesLoadsAsTruss(const CalcModel& model, const CalcBar& bar);
// Whether the case keeps span loads (model kinds above 2).
bool KeepsSpanLoads(const CalcModel& model);

// The case's node load records: one per calculation node whose six loads
// are not all zero, in ascending order, turned into the node's own axes.
std::vector<TNodeLoadRec> NodeLoadRecords(const CalcModel& model, const CaseLoads& loads);

// The case's span loads from the run's .SWB and back, in place; the other
// bytes of the records are kept. The result files hold every case's block
// from the start of the run, so a file without the case's block is damaged.
Result<std::vector<BarSpanLoads>> ReadSpanLoadBlock(const TypedFile<TBarForcesRec>& swb, std::int32_t caseNumber,
                                                    std::size_t barCount);
Status WriteSpanLoadBlock(const TypedFile<TBarForcesRec>& swb, std::int32_t caseNumber,
                          const std::vector<BarSpanLoads>& spans);

}  // namespace tarvo
