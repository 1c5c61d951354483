#pragma once
// The in-memory tables the lists read besides the model store: the current
// load scheme's records, the concentrated masses, the boundary-condition
// lists and the current moving-load set. Their owners keep them in the
// editor; until the lists are handed those tables, readListSources fills
// this from the job's files, and tests fill it directly.

#include <cstdint>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"

namespace tarvo {

struct ListSources {
  TLoadSchemeRec CurrentSchemeRecord;
  std::vector<TNodalForceRec> SchemeNodalForces;
  std::vector<TLineLoadRec> SchemeBeamLineLoads;
  std::vector<TLineLoadRec> SchemePlateLineLoads;
  std::vector<TNodeTemperatureRec> SchemeNodeTemperatures;
  std::vector<TTemperatureIncrementRec> SchemeBeamIncrements;
  std::vector<TTemperatureIncrementRec> SchemePlateIncrements;
  std::vector<TShrinkageRec> SchemeBeamShrinkage;
  std::vector<TShrinkageRec> SchemePlateShrinkage;
  std::vector<TTensioningRec> SchemeTensioning;
  std::vector<TInitialDisplacementRec> SchemeInitialDisplacements;
  std::vector<TMovingForceRec> SchemeMovingForces;
  std::vector<TMovingForceRec> SchemeFieldForces;
  std::vector<TMassRec> ConcentratedMasses;
  std::vector<TRemovedDofRec> RemovedDofs;
  std::vector<TDependentNodesRec> DependentNodePairs;
  std::vector<TSubsoilElementRec> SubsoilElements;
  TMovingLoadRec CurrentMovingLoad;
};

// The records of `scheme` (1-based) from a file that holds the schemes in
// ascending order: read from the start, stopping at the first record of a
// later scheme. A missing file gives none.
template <typename T>
Result<std::vector<T>> readSchemeRecords(const JobFiles& job, const JobFile<T>& file, std::int32_t scheme) {
  std::vector<T> out;
  if (!job.exists(file.extension())) return out;
  auto all = job.readAll(file);
  if (!all) return all.status();
  for (const T& r : *all) {
    if (r.scheme > scheme) break;
    if (r.scheme == scheme) out.push_back(r);
  }
  return out;
}

// Every table from the job's files as the load layers load them: the
// scheme's records of each kind whose flag the scheme record raises (the
// other tables empty), the masses and the boundary-condition files whole.
// Scheme 0 (or one beyond the schemes) leaves the scheme tables empty.
Status readListSources(const JobFiles& job, std::int32_t scheme, ListSources& sources);

}  // namespace tarvo
