/*
 * Works out which line-load types the job still refers to and rewrites the stored records when
 * types or schemes go. A record names its type by the 1-based position in .TYL, so taking a type
 * out shifts the numbers of the later ones and the references have to follow. Stored records count
 * only when their scheme's load flags say it holds line loads; schemesWithLineLoads supplies those
 * flags and markRecords applies them. Unsaved state enters through OpenLineLoads, and
 * saveLineLoadLists moves the open lists into the files.
 */
#include "vavez/loads/line_load_files.h"

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/scheme_savers.h"

namespace tarvo {

namespace {

struct LineLoadRecords {
  std::vector<TLineLoadRec> bars, edges;
};

Result<LineLoadRecords> readLineLoads(const JobFiles& job) {
  LineLoadRecords r;
  auto bars = job.readAll(files::kLIB);
  if (!bars) return bars.status();
  auto edges = job.readAll(files::kLIP);
  if (!edges) return edges.status();
  r.bars = std::move(*bars);
  r.edges = std::move(*edges);
  return r;
}

// Per scheme (index s - 1) whether it holds line loads on bars or edges.
Result<std::vector<bool>> schemesWithLineLoads(const JobFiles& job, const TJobHeaderRec& header,
                                               const OpenLineLoads& open) {
  // The open scheme's record in memory takes precedence over its stored one. With 3 records read
  // and scheme 4 open, the list grows to 4 and index 3 takes the record from memory.
  auto war = job.readFirst(files::kWAR, header.schemeCount);
  if (!war) return war.status();
  if (open.record && open.scheme >= 1 && static_cast<std::size_t>(open.scheme) > war->size())
    war->resize(static_cast<std::size_t>(open.scheme));
  if (open.record && open.scheme >= 1) (*war)[static_cast<std::size_t>(open.scheme - 1)] = *open.record;
  std::vector<bool> flags;
  for (const TLoadSchemeRec& r : *war)
    flags.push_back(r.hasLoadKind(LoadKind::BarLineLoads) || r.hasLoadKind(LoadKind::PlateLineLoads));
  return flags;
}

// Grows the marks when a record names a type beyond them: type 5 on 3 marks gives 5 marks, the
// fourth left false. Numbers below 1 name no type.
void mark(std::vector<bool>& marks, std::int32_t type) {
  if (type < 1) return;
  if (static_cast<std::size_t>(type) > marks.size()) marks.resize(static_cast<std::size_t>(type), false);
  marks[static_cast<std::size_t>(type - 1)] = true;
}

// A record whose scheme lies outside `loaded`, or has no line loads by its flags, marks nothing
// and so keeps no type in use.
void markRecords(std::vector<bool>& marks, const std::vector<TLineLoadRec>& records, const std::vector<bool>& loaded) {
  for (const TLineLoadRec& r : records)
    if (r.scheme >= 1 && static_cast<std::size_t>(r.scheme) <= loaded.size() &&
        loaded[static_cast<std::size_t>(r.scheme - 1)])
      mark(marks, r.type);
}

}  // namespace

Result<std::vector<bool>> lineLoadTypesInUse(const JobFiles& job, const TJobHeaderRec& header,
                                             const OpenLineLoads& open, std::size_t typeCount) {
  std::vector<bool> marks(typeCount, false);
  for (const auto* list : {open.bars, open.edges})
    if (list)
      for (const TLineLoadRec& r : *list) mark(marks, r.type);
  // The empty OpenLineLoads lets .WAR alone decide about stored records; the open lists were
  // marked above whatever the flags say.
  auto loaded = schemesWithLineLoads(job, header, {});
  if (!loaded) return loaded.status();
  auto records = readLineLoads(job);
  if (!records) return records.status();
  markRecords(marks, records->bars, *loaded);
  markRecords(marks, records->edges, *loaded);
  return marks;
}

Status RemoveUnusedLineLoadTypes(const JobFiles& job, const TJobHeaderRec& header, const OpenLineLoads& open) {
  auto loaded = schemesWithLineLoads(job, header, open);
  if (!loaded) return loaded.status();
  auto records = readLineLoads(job);
  if (!records) return records.status();
  if (records->bars.empty() && records->edges.empty())
    return job.exists(files::kTYL.extension()) ? job.remove(files::kTYL.extension()) : Status::ok();
  auto types = job.readAll(files::kTYL);
  if (!types) return types.status();

  std::vector<bool> used(types->size(), false);
  markRecords(used, records->bars, *loaded);
  markRecords(used, records->edges, *loaded);
  std::vector<TLineLoadTypeRec> kept;
  // shift[n - 1]: the removed types below type n.
  std::vector<std::int32_t> shift(used.size(), 0);
  std::int32_t removed = 0;
  // With types 1 to 4 and only 1 and 3 used, shift becomes 0, 0, 1, 1 and two types are kept, so a
  // reference to 3 turns into 2. `used` is longer than .TYL when a record names a type beyond its
  // end, hence the check on i before the copy.
  for (std::size_t i = 0; i < used.size(); ++i) {
    shift[i] = removed;
    if (used[i] && i < types->size()) kept.push_back((*types)[i]);
    else ++removed;
  }
  // Works on a copy, because the unchanged `records` are needed to put the files back.
  LineLoadRecords renumbered = *records;
  for (auto* list : {&renumbered.bars, &renumbered.edges})
    for (TLineLoadRec& r : *list)
      if (r.type >= 1 && static_cast<std::size_t>(r.type) <= shift.size()) r.type -= shift[static_cast<std::size_t>(r.type - 1)];
  // The references and the types must change together: when a later file
  // cannot be written, the files written before it get their old records back.
  Status s = Status::ok();
  if (!renumbered.bars.empty()) s = job.typed(files::kLIB).rewrite(renumbered.bars);
  if (s && !renumbered.edges.empty()) s = job.typed(files::kLIP).rewrite(renumbered.edges);
  if (s) s = job.typed(files::kTYL).rewriteOrDelete(kept);
  // The results of restoring are dropped, so the caller gets the error of the write that failed.
  if (!s) {
    if (!records->bars.empty()) (void)job.typed(files::kLIB).rewrite(records->bars);
    if (!records->edges.empty()) (void)job.typed(files::kLIP).rewrite(records->edges);
  }
  return s;
}

Status deleteSchemeLineLoadRecords(const JobFiles& job, std::int32_t scheme) {
  auto records = readLineLoads(job);
  if (!records) return records.status();
  std::vector<TLineLoadRec> bars, edges;
  // Records without a bar number, or without a first edge number, go as well, whatever their
  // scheme.
  for (const TLineLoadRec& r : records->bars)
    if (r.scheme != scheme && r.bar > 0) bars.push_back(r);
  for (const TLineLoadRec& r : records->edges)
    if (r.scheme != scheme && r.edge[0] > 0) edges.push_back(r);
  if (job.exists(files::kLIB.extension()))
    if (Status s = job.typed(files::kLIB).rewriteOrDelete(bars); !s) return s;
  if (job.exists(files::kLIP.extension()))
    if (Status s = job.typed(files::kLIP).rewriteOrDelete(edges); !s) return s;
  return Status::ok();
}

Status replaceLineLoadTypeInFiles(const JobFiles& job, std::int32_t from, std::int32_t to,
                                  std::optional<std::int32_t> onlyScheme) {
  auto records = readLineLoads(job);
  if (!records) return records.status();
  for (auto* list : {&records->bars, &records->edges})
    for (TLineLoadRec& r : *list)
      if (r.type == from && (!onlyScheme || r.scheme == *onlyScheme)) r.type = to;
  if (job.exists(files::kLIB.extension()))
    if (Status s = job.typed(files::kLIB).rewrite(records->bars); !s) return s;
  if (job.exists(files::kLIP.extension()))
    if (Status s = job.typed(files::kLIP).rewrite(records->edges); !s) return s;
  return Status::ok();
}

void replaceLineLoadType(std::vector<TLineLoadRec>& list, std::int32_t from, std::int32_t to) {
  for (TLineLoadRec& r : list)
    if (r.type == from) r.type = to;
}

Status saveLineLoadLists(const JobFiles& job, std::int32_t scheme, TLoadSchemeRec& record,
                         std::vector<TLineLoadRec>& bars, std::vector<TLineLoadRec>& edges) {
  // An empty list writes nothing here. Each list is cleared only after its own save succeeded:
  // when the edges fail, they stay in memory and a repeated call skips the bars already written.
  if (!bars.empty()) {
    if (Status s = saveKindRecords(job, kBarLineLoadFile, scheme, bars, record); !s) return s;
    bars.clear();
  }
  if (!edges.empty()) {
    if (Status s = saveKindRecords(job, kPlateLineLoadFile, scheme, edges, record); !s) return s;
    edges.clear();
  }
  return Status::ok();
}

}  // namespace tarvo
