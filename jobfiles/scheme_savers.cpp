/*
 * Saves the loads held in memory for one scheme into the per-kind files, then the scheme's own
 * record. Each list passes through the same saver template, which also sets or clears that kind's
 * flag in the caller's scheme record. The record can therefore be written only after the last
 * list, once its flags agree with the files.
 */
#include "jobfiles/scheme_savers.h"

#include <string>

#include "jobfiles/scheme_table.h"

namespace tarvo {

namespace {

template <typename Rec>
Status saveIfLoaded(const JobFiles& job, const SchemeKindFile<Rec>& kind, std::int32_t scheme,
                    const std::optional<std::vector<Rec>>& list, TLoadSchemeRec& schemeRecord) {
  // A nullopt list leaves both the file and the flag as they are; an empty list removes the
  // scheme's records from the file and clears the flag.
  return list ? saveKindRecords(job, kind, scheme, *list, schemeRecord) : Status::ok();
}

}  // namespace

Status saveSchemeLoads(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme,
                       TLoadSchemeRec& schemeRecord, const SchemeLoadLists& lists) {
  if (scheme < 1) return Status::invalid("Niepoprawny numer schematu " + std::to_string(scheme));
  // A scheme file that does not match the header stops the save before any
  // kind file changes.
  auto table = readSchemeTable(job, header);
  if (!table) return table.status();
  const bool hasRecord = static_cast<std::size_t>(scheme) <= table->baseCount;

  Status s;
  // Each kind in turn, none after the first failure.
  const auto save = [&](const auto& kind, const auto& list) {
    // Once s holds an error, the calls left below do nothing and the error is returned after the
    // last of them.
    if (s) s = saveIfLoaded(job, kind, scheme, list, schemeRecord);
  };
  save(kMovingForceFile, lists.movingForces);
  save(kFileForceFile, lists.fileForces);
  save(kNodalForceFile, lists.nodalForces);
  save(kBarLineLoadFile, lists.barLineLoads);
  save(kPlateLineLoadFile, lists.plateLineLoads);
  save(kNodeTemperatureFile, lists.nodeTemperatures);
  save(kNodeTemperaturePairFile, lists.nodeTemperaturePairs);
  save(kBarTemperatureFile, lists.barTemperatures);
  save(kPlateTemperatureFile, lists.plateTemperatures);
  save(kBarShrinkageFile, lists.barShrinkage);
  save(kPlateShrinkageFile, lists.plateShrinkage);
  save(kTensioningFile, lists.tensioning);
  save(kInitialDisplacementFile, lists.initialDisplacements);
  if (!s) return s;

  // With four scheme records filed, an empty scheme 5 ends here, before .WAR and the header are
  // written.
  if (!schemeRecord.holdsAnything() && !hasRecord) return Status::ok();
  return writeSchemeRecord(job, header, scheme, schemeRecord);
}

}  // namespace tarvo
