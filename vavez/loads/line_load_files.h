#pragma once
// The line loads of the job's files, without windows: which types are in
// use, removing the unused types with the renumbering of every reference,
// deleting a scheme's line loads, replacing one type by another, and saving
// the open scheme's two lists. Every file is read whole before anything is
// written, so a damaged file stops a command with nothing changed.

#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "platform/core/status.h"

namespace tarvo {

// The open scheme: its number, its record as it stands in memory (it may
// not be in .WAR yet) and its two lists.
struct OpenLineLoads {
  std::int32_t scheme = 0;
  const TLoadSchemeRec* record = nullptr;
  const std::vector<TLineLoadRec>* bars = nullptr;
  const std::vector<TLineLoadRec>* edges = nullptr;
};

// One mark per type, index n - 1 for type n, at least `typeCount` long: a
// type is in use when an entry of the open lists names it (deleted entries
// too) or a record of .LIB or .LIP does whose scheme holds line loads.
Result<std::vector<bool>> lineLoadTypesInUse(const JobFiles& job, const TJobHeaderRec& header,
                                             const OpenLineLoads& open, std::size_t typeCount);

// Drops from .TYL every type no record of a scheme with line loads uses and
// renumbers the references of .LIB and .LIP; without any record .TYL goes.
// The open scheme's lists must be saved first; its record counts as it
// stands in memory.
Status RemoveUnusedLineLoadTypes(const JobFiles& job, const TJobHeaderRec& header, const OpenLineLoads& open);

// The records of `scheme` leave .LIB and .LIP; a file left empty goes.
Status deleteSchemeLineLoadRecords(const JobFiles& job, std::int32_t scheme);

// Every record of type `from` gets type `to`: in scheme `onlyScheme`, or in
// every scheme when it is nullopt.
Status replaceLineLoadTypeInFiles(const JobFiles& job, std::int32_t from, std::int32_t to,
                                  std::optional<std::int32_t> onlyScheme);
void replaceLineLoadType(std::vector<TLineLoadRec>& list, std::int32_t from, std::int32_t to);

// Writes the open scheme's non-empty lists into .LIB and .LIP (bytes 130 and
// 131 of `record` follow) and empties them.
Status saveLineLoadLists(const JobFiles& job, std::int32_t scheme, TLoadSchemeRec& record,
                         std::vector<TLineLoadRec>& bars, std::vector<TLineLoadRec>& edges);

}  // namespace tarvo
