#pragma once
// Saving the loads of the current scheme. Every kind file holds the records
// of all schemes grouped by ascending scheme; a saver replaces the current
// scheme's group by the in-memory list and keeps the others in place.

#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/scheme_kind_files.h"
#include "platform/core/status.h"

namespace tarvo {

// Rewrites the kind file: the records of lower schemes in their order, the
// list's records with a positive node, bar or element number, or for
// records without one a positive scheme number (stamped with `scheme`),
// then the records of higher schemes. A file left with no record
// is deleted. The kind's LoadKind flag in `schemeRecord` becomes 1 when a
// list record was written, else 0; the scheme record is not written here.
template <typename Rec>
Status saveKindRecords(const JobFiles& job, const SchemeKindFile<Rec>& kind, std::int32_t scheme,
                       const std::vector<Rec>& list, TLoadSchemeRec& schemeRecord) {
  const auto file = job.typed<Rec>(kind.extension);
  auto existing = file.readAll();
  if (!existing) return existing.status();

  std::vector<Rec> lower, current, higher;
  for (const Rec& r : *existing) {
    if (r.*kind.scheme < scheme) lower.push_back(r);
    else if (r.*kind.scheme > scheme) higher.push_back(r);
  }
  for (Rec r : list) {
    if (kind.hasKey() && kind.deleted(r)) continue;
    // Without an item number a deleted entry is marked by scheme number 0.
    if (!kind.hasKey() && r.*kind.scheme <= 0) continue;
    r.*kind.scheme = scheme;
    current.push_back(r);
  }

  std::vector<Rec> all = std::move(lower);
  all.insert(all.end(), current.begin(), current.end());
  all.insert(all.end(), higher.begin(), higher.end());
  if (Status s = file.rewriteOrDelete(all); !s) return s;
  if (kind.flag) schemeRecord.setLoadKind(*kind.flag, !current.empty());
  return Status::ok();
}

// The in-memory lists of the current scheme; a list that is not loaded is
// nullopt and its file is left alone. A job keeps node temperatures either
// in .TEW or, for model kind 10, in .TEO: load only the one that applies.
struct SchemeLoadLists {
  std::optional<std::vector<TMovingForceRec>> movingForces;              // .SRU
  std::optional<std::vector<TMovingForceRec>> fileForces;                // .SPR
  std::optional<std::vector<TNodalForceRec>> nodalForces;                // .SKU
  std::optional<std::vector<TLineLoadRec>> barLineLoads;                 // .LIB
  std::optional<std::vector<TLineLoadRec>> plateLineLoads;               // .LIP
  std::optional<std::vector<TNodeTemperatureRec>> nodeTemperatures;      // .TEW
  std::optional<std::vector<TNodeTemperaturePairRec>> nodeTemperaturePairs;  // .TEO
  std::optional<std::vector<TTemperatureIncrementRec>> barTemperatures;  // .TEB
  std::optional<std::vector<TTemperatureIncrementRec>> plateTemperatures;  // .TEP
  std::optional<std::vector<TShrinkageRec>> barShrinkage;                // .SKB
  std::optional<std::vector<TShrinkageRec>> plateShrinkage;              // .SKP
  std::optional<std::vector<TTensioningRec>> tensioning;                 // .MON
  std::optional<std::vector<TInitialDisplacementRec>> initialDisplacements;  // .PRW
};

// Saves every loaded list of scheme `scheme` (1-based), then writes the
// scheme record to .WAR and the header to .OGL (writeSchemeRecord) when the
// scheme holds any load or already has its record, so that flags cleared by
// the savers reach the file. A new scheme that holds nothing is not added.
// A .WAR that does not match the header's sets is refused before any file
// changes; otherwise it stops at the first error and files already saved stay
// saved. The header is written as it stands in memory (a caller that marks
// the model changed sets that before).
Status saveSchemeLoads(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme,
                       TLoadSchemeRec& schemeRecord, const SchemeLoadLists& lists);

}  // namespace tarvo
