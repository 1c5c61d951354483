/*
 * Moves a load scheme between the job's files, which hold one load kind each for all schemes, and
 * the in-memory lists of the open scheme, and carries out operations that span schemes. Loading
 * reads the files flagged in the scheme's record, filters them by scheme number into the lists and
 * settles the flags; saving gathers the non-empty lists and writes them with the record. The
 * record must therefore be in the state before its lists are loaded. Other functions copy, delete
 * or merge schemes, drop added variants and sets, and read which bars and elements are switched
 * off.
 */
#include "vavez/loads/scheme_files.h"

#include <algorithm>
#include <optional>
#include <string>

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_deletion.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/scheme_table.h"

namespace tarvo {

namespace {

// An empty optional means the file was not wanted or is missing; an empty vector means it was read
// and held no records. Test the optional before using it.
template <typename Rec>
using Records = std::optional<std::vector<Rec>>;

// The records of a kind file when `wanted`; nullopt when not wanted or
// missing. A file that exists but cannot be read is the error.
template <typename Rec>
Status readWanted(const JobFiles& job, const JobFile<Rec>& file, bool wanted, Records<Rec>& out) {
  out.reset();
  if (!wanted || !job.exists(file.extension())) return Status::ok();
  auto records = job.readAll(file);
  if (!records) return records.status();
  out = std::move(*records);
  return Status::ok();
}

// Appends the records of `scheme`, one per key; true when one was dropped
// as a duplicate. `keep` drops a record silently.
template <typename Rec, typename Same, typename Keep>
bool fillKeyed(const std::vector<Rec>& records, std::int32_t scheme, std::vector<Rec>& list, Same same, Keep keep) {
  bool duplicate = false;
  for (const Rec& r : records) {
    if (r.scheme != scheme || !keep(r)) continue;
    // The first record of a key wins: nodes 5, 7, 5 in one scheme give the list 5, 7 and true. The
    // search goes through all entries listed so far, so the cost grows with the square of the
    // list.
    if (std::any_of(list.begin(), list.end(), [&](const Rec& e) { return same(e, r); })) {
      duplicate = true;
      continue;
    }
    list.push_back(r);
  }
  return duplicate;
}

// Builds the comparison from a pointer to member, so one template serves records keyed by node and
// records keyed by bar.
template <auto Key>
auto sameKey() {
  return [](const auto& a, const auto& b) { return a.*Key == b.*Key; };
}

// An edge is the same in either direction: 3-8 matches 8-3.
bool sameEdge(const TLineLoadRec& a, const TLineLoadRec& b) {
  return (a.edge[0] == b.edge[0] && a.edge[1] == b.edge[1]) || (a.edge[0] == b.edge[1] && a.edge[1] == b.edge[0]);
}

constexpr auto keepAll = [](const auto&) { return true; };

// The kind's flag after loading: cleared when its file was missing, else
// set by whether the list holds entries. A kind not flagged stays as it is.
template <typename Rec>
void settleFlag(std::uint8_t& flag, const Records<Rec>& records, bool listFilled) {
  // A flag of 0 is not raised here, since the file behind it was not read either.
  if (flag == 0) return;
  flag = records && listFilled ? 1 : 0;
}

// Returns a reference into the record, so assigning to the result changes the flag itself.
std::uint8_t& flagOf(TLoadSchemeRec& r, LoadKind k) { return r.loadKinds[static_cast<std::size_t>(k)]; }

// The second temperature is the caller's choice; the conversions here pass the single temperature
// again, so 20 becomes the pair 20, 20.
TNodeTemperaturePairRec pairOf(const TNodeTemperatureRec& t, float second) {
  TNodeTemperaturePairRec p;
  p.node = t.node;
  p.scheme = t.scheme;
  p.temperature1 = t.temperature;
  p.temperature2 = second;
  return p;
}

// The records of every kind file a scheme record flags, read whole before
// anything is written. Which temperature files are read and whether the
// line loads may be read are the caller's.
struct KindRecords {
  // Both users unpack this struct by position with structured bindings, and several neighbours
  // share a type. Swapping two such members here would still compile and silently swap their data
  // there.
  Records<TMovingForceRec> field, moving;
  Records<TNodalForceRec> nodal;
  Records<TLineLoadRec> barLines, plateLines;
  Records<TNodeTemperatureRec> temperatures;
  Records<TNodeTemperaturePairRec> pairs;
  Records<TTemperatureIncrementRec> barIncrements, plateIncrements;
  Records<TShrinkageRec> barShrinkage, plateShrinkage;
  Records<TTensioningRec> tensioning;
  Records<TInitialDisplacementRec> displacements;
};
// Both calls fill this by position, so the order of the fields matters.
struct KindReading {
  bool placedForces = false;  // .SPR and .SRU
  bool lineLoads = true;      // .LIB and .LIP
  bool singleTemperatures = true;  // .TEW
  bool pairedTemperatures = false;  // .TEO
};

// Stops at the first failure, whose status is returned; the files after it are not read. A kind is
// read only if the record flags it and, where `how` has a say, the caller allows it too.
Status readKindRecords(const JobFiles& job, const TLoadSchemeRec& rec, const KindReading& how, KindRecords& out) {
  const auto flagged = [&](LoadKind k) { return rec.hasLoadKind(k); };
  const bool temperatures = flagged(LoadKind::NodeTemperatures);
  Status st = readWanted(job, files::kSPR, how.placedForces && rec.forcesFromFile != 0, out.field);
  if (st) st = readWanted(job, files::kSRU, how.placedForces && flagged(LoadKind::MovingForces), out.moving);
  if (st) st = readWanted(job, files::kSKU, flagged(LoadKind::NodalForces), out.nodal);
  if (st) st = readWanted(job, files::kLIB, how.lineLoads && flagged(LoadKind::BarLineLoads), out.barLines);
  if (st) st = readWanted(job, files::kLIP, how.lineLoads && flagged(LoadKind::PlateLineLoads), out.plateLines);
  if (st) st = readWanted(job, files::kTEW, how.singleTemperatures && temperatures, out.temperatures);
  if (st) st = readWanted(job, files::kTEO, how.pairedTemperatures && temperatures, out.pairs);
  if (st) st = readWanted(job, files::kTEB, flagged(LoadKind::BarTemperatureIncrements), out.barIncrements);
  if (st) st = readWanted(job, files::kTEP, flagged(LoadKind::PlateTemperatureIncrements), out.plateIncrements);
  if (st) st = readWanted(job, files::kSKB, flagged(LoadKind::BarShrinkage), out.barShrinkage);
  if (st) st = readWanted(job, files::kSKP, flagged(LoadKind::PlateShrinkage), out.plateShrinkage);
  if (st) st = readWanted(job, files::kMON, flagged(LoadKind::Tensioning), out.tensioning);
  if (st) st = readWanted(job, files::kPRW, flagged(LoadKind::InitialDisplacements), out.displacements);
  return st;
}

}  // namespace

// Empties the lists only: CurrentSchemeRecord and SchemeChanged keep their values.
void clearSchemeLists(SchemeState& s) {
  s.SchemeNodalForces.clear();
  s.SchemeBeamLineLoads.clear();
  s.SchemePlateLineLoads.clear();
  s.SchemeNodeTemperatures.clear();
  s.SchemeNodeTemperaturePairs.clear();
  s.SchemeBeamIncrements.clear();
  s.SchemePlateIncrements.clear();
  s.SchemeBeamShrinkage.clear();
  s.SchemePlateShrinkage.clear();
  s.SchemeTensioning.clear();
  s.SchemeInitialDisplacements.clear();
  s.SchemeMovingForces.clear();
  s.SchemeFieldForces.clear();
}

// Needs CurrentSchemeRecord to hold this scheme's record already, because its flags choose the
// files. The lists are emptied first, so even after an error they hold nothing of the scheme
// opened before.
Status loadSchemeLists(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme, SchemeState& s) {
  clearSchemeLists(s);
  TLoadSchemeRec& rec = s.CurrentSchemeRecord;
  const bool kind10 = header.kind() == ModelKind::Solid;
  const auto flagged = [&](LoadKind k) { return rec.hasLoadKind(k); };

  // Everything is read before anything is written.
  const bool fieldWithoutFile = rec.forcesFromFile != 0 && !job.exists(files::kSPR.extension());
  // Without .TYL there are no types for a line load to refer to, so .LIB and .LIP are not read and
  // settleFlag clears both flags.
  const bool types = job.exists(files::kTYL.extension());
  std::size_t typeCount = 0;
  if (types && (flagged(LoadKind::BarLineLoads) || flagged(LoadKind::PlateLineLoads))) {
    auto count = job.typed(files::kTYL).count();
    if (!count) return count.status();
    typeCount = *count;
  }
  // A solid model keeps node temperatures as pairs in .TEO. If a .TEW is there, it is read instead
  // and turned into pairs below.
  const bool convert = kind10 && flagged(LoadKind::NodeTemperatures) && job.exists(files::kTEW.extension());
  KindRecords read;
  // Just one temperature file is allowed: .TEW for a model that is not solid or for a conversion,
  // .TEO for a solid model without a conversion.
  if (Status st = readKindRecords(job, rec, {true, types, !kind10 || convert, kind10 && !convert}, read); !st)
    return st;
  auto& [field, moving, nodal, barLines, plateLines, temperatures, pairs, barIncrements, plateIncrements,
         barShrinkage, plateShrinkage, tensioning, displacements] = read;

  if (fieldWithoutFile) {
    // The record claims forces from a file that is not there, so the cleared mark goes to disk at
    // once. The flags settled further down change only the record in memory, unless a duplicate
    // leads to a save.
    rec.forcesFromFile = 0;
    if (Status w = writeSchemeRecord(job, header, scheme, rec); !w) return w;
  }
  if (convert) {
    std::vector<TNodeTemperaturePairRec> converted;
    // The whole file is converted, not just this scheme, because .TEW is removed afterwards and
    // the other schemes' temperatures would go with it.
    for (const TNodeTemperatureRec& t : *temperatures) converted.push_back(pairOf(t, t.temperature));
    if (Status w = job.typed(files::kTEO).rewriteOrDelete(converted); !w) return w;
    // Removed only once .TEO is written, so a failed write leaves the old temperatures in place.
    if (Status w = job.remove(files::kTEW.extension()); !w) return w;
    pairs = std::move(converted);
    temperatures.reset();
  }

  if (field)
    for (const TMovingForceRec& f : *field)
      if (f.scheme == scheme) s.SchemeFieldForces.push_back(f);
  // The mark survives only if the file holds forces of this very scheme.
  if (rec.forcesFromFile != 0) rec.forcesFromFile = !s.SchemeFieldForces.empty();
  // Moving forces, like the file forces above, have no key: repeated entries are all kept, unlike
  // the kinds loaded through keyed.
  if (moving)
    for (const TMovingForceRec& f : *moving)
      if (f.scheme == scheme) s.SchemeMovingForces.push_back(f);
  settleFlag(flagOf(rec, LoadKind::MovingForces), moving, !s.SchemeMovingForces.empty());

  bool duplicate = false;
  const auto keyed = [&](const auto& records, auto& list, LoadKind kind, auto same, auto keep) {
    // fillKeyed stands left of || so that it runs for every kind; the other way round, the first
    // duplicate would keep all later lists from being filled.
    if (records) duplicate = fillKeyed(*records, scheme, list, same, keep) || duplicate;
    settleFlag(flagOf(rec, kind), records, !list.empty());
  };
  const auto knownType = [typeCount](const TLineLoadRec& r) {
    // Type 0 passes as well: with 3 types, 0 to 3 are kept, while 4 or -1 is dropped. Such a drop
    // does not count as a duplicate, so by itself it causes no save.
    return r.type >= 0 && static_cast<std::size_t>(r.type) <= typeCount;
  };
  keyed(nodal, s.SchemeNodalForces, LoadKind::NodalForces, sameKey<&TNodalForceRec::node>(), keepAll);
  keyed(barLines, s.SchemeBeamLineLoads, LoadKind::BarLineLoads, sameKey<&TLineLoadRec::bar>(), knownType);
  keyed(plateLines, s.SchemePlateLineLoads, LoadKind::PlateLineLoads, sameEdge, knownType);
  // Only the list that fits the model kind is filled; listsToSave makes the same choice when
  // writing.
  if (kind10)
    keyed(pairs, s.SchemeNodeTemperaturePairs, LoadKind::NodeTemperatures,
          sameKey<&TNodeTemperaturePairRec::node>(), keepAll);
  else
    keyed(temperatures, s.SchemeNodeTemperatures, LoadKind::NodeTemperatures,
          sameKey<&TNodeTemperatureRec::node>(), keepAll);
  keyed(barIncrements, s.SchemeBeamIncrements, LoadKind::BarTemperatureIncrements,
        sameKey<&TTemperatureIncrementRec::bar>(), keepAll);
  keyed(plateIncrements, s.SchemePlateIncrements, LoadKind::PlateTemperatureIncrements,
        sameKey<&TTemperatureIncrementRec::bar>(), keepAll);
  keyed(barShrinkage, s.SchemeBeamShrinkage, LoadKind::BarShrinkage, sameKey<&TShrinkageRec::bar>(), keepAll);
  keyed(plateShrinkage, s.SchemePlateShrinkage, LoadKind::PlateShrinkage, sameKey<&TShrinkageRec::bar>(), keepAll);
  keyed(tensioning, s.SchemeTensioning, LoadKind::Tensioning, sameKey<&TTensioningRec::bar>(), keepAll);
  keyed(displacements, s.SchemeInitialDisplacements, LoadKind::InitialDisplacements,
        sameKey<&TInitialDisplacementRec::node>(), keepAll);

  // Without duplicates nothing more is written, and SchemeChanged is left as it was.
  if (!duplicate) return Status::ok();
  s.SchemeChanged = true;
  header.modelChanged = 1;
  return saveOpenScheme(job, header, scheme, s);
}

// An empty list leaves its slot unset, so saveSchemeLoads gets a value only for the kinds that
// have entries.
SchemeLoadLists listsToSave(const SchemeState& s, ModelKind kind) {
  SchemeLoadLists l;
  const auto take = [](const auto& list, auto& slot) {
    if (!list.empty()) slot = list;
  };
  take(s.SchemeFieldForces, l.fileForces);
  take(s.SchemeMovingForces, l.movingForces);
  take(s.SchemeNodalForces, l.nodalForces);
  take(s.SchemeBeamLineLoads, l.barLineLoads);
  take(s.SchemePlateLineLoads, l.plateLineLoads);
  // In a solid model the single temperatures are left out even if their list holds entries, and in
  // other models the pairs are.
  if (kind == ModelKind::Solid) take(s.SchemeNodeTemperaturePairs, l.nodeTemperaturePairs);
  else take(s.SchemeNodeTemperatures, l.nodeTemperatures);
  take(s.SchemeBeamIncrements, l.barTemperatures);
  take(s.SchemePlateIncrements, l.plateTemperatures);
  take(s.SchemeBeamShrinkage, l.barShrinkage);
  take(s.SchemePlateShrinkage, l.plateShrinkage);
  take(s.SchemeTensioning, l.tensioning);
  take(s.SchemeInitialDisplacements, l.initialDisplacements);
  return l;
}

namespace {

// The scheme's lists and `rec`, its record, into the files of `job`.
Status saveSchemeTo(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme, const SchemeState& s,
                    TLoadSchemeRec& rec) {
  const SchemeLoadLists lists = listsToSave(s, header.kind());
  // The mark is worked out again only when there are file forces; without them the record's value
  // goes through as it is. One force with a scheme number above 0 is enough to set it.
  if (lists.fileForces)
    rec.forcesFromFile = std::any_of(lists.fileForces->begin(), lists.fileForces->end(),
                                     [](const TMovingForceRec& f) { return f.scheme > 0; });
  return saveSchemeLoads(job, header, scheme, rec, lists);
}

}  // namespace

Status saveOpenScheme(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme, SchemeState& s) {
  // On failure the lists and SchemeChanged stay as they were, so the edits are still in memory. On
  // success the lists are emptied, and the scheme must be loaded again before they are used.
  if (Status st = saveSchemeTo(job, header, scheme, s, s.CurrentSchemeRecord); !st) return st;
  clearSchemeLists(s);
  s.SchemeChanged = false;
  return Status::ok();
}

// Header and record are copies, so writing to the other job changes neither the open scheme nor
// the caller's header, and the lists stay filled.
Status writeOpenSchemeTo(const JobFiles& copy, TJobHeaderRec header, std::int32_t scheme, const SchemeState& s) {
  TLoadSchemeRec rec = s.CurrentSchemeRecord;
  return saveSchemeTo(copy, header, scheme, s, rec);
}

// Changes only the state in memory; the copied loads reach the files when the open scheme is
// saved.
Status copySchemeLoads(const JobFiles& job, ModelKind kind, std::int32_t from, std::int32_t current,
                       SchemeState& s) {
  // Schemes count from 1 and file records from 0, so scheme 3 is record 2.
  auto source = job.typed(files::kWAR).read(static_cast<std::size_t>(std::max(from, 1)) - 1);
  if (!source) return source.status();
  TLoadSchemeRec rec = *source;
  const auto flagged = [&](LoadKind k) { return rec.hasLoadKind(k); };
  KindRecords read;
  // The files of placed forces are not read. Both temperature files are, since either form can be
  // turned into the one the model kind uses.
  if (Status st = readKindRecords(job, rec, {false, true, true, true}, read); !st) return st;
  auto& [field, moving, nodal, barLines, plateLines, temperatures, pairs, barIncrements, plateIncrements,
         barShrinkage, plateShrinkage, tensioning, displacements] = read;

  // The copy does not join the source's group.
  rec.group = 0;
  std::fill(rec.raw.begin() + 4, rec.raw.begin() + 8, std::uint8_t{0});
  // The file holds the schemes in ascending order: reading stops after them.
  const auto copy = [&](const auto& records, auto& list, auto convert) {
    if (!records) return false;
    bool any = false;
    for (const auto& r : *records) {
      if (r.scheme > from) break;
      if (r.scheme != from) continue;
      // Copied entries take the current scheme's number and go after whatever the list already
      // holds.
      auto entry = convert(r);
      entry.scheme = current;
      list.push_back(entry);
      any = true;
    }
    return any;
  };
  const auto same = [](const auto& r) { return r; };
  const auto flagFrom = [&](LoadKind k, bool filled) {
    // Only kinds flagged in the source record are settled; the others keep the 0 they came with.
    if (flagged(k)) flagOf(rec, k) = filled ? 1 : 0;
  };
  // copy stands left of || so that it runs even when the list already has entries; those entries
  // alone are enough to keep the flag set.
  flagFrom(LoadKind::NodalForces, copy(nodal, s.SchemeNodalForces, same) || !s.SchemeNodalForces.empty());
  flagFrom(LoadKind::BarLineLoads, copy(barLines, s.SchemeBeamLineLoads, same) || !s.SchemeBeamLineLoads.empty());
  flagFrom(LoadKind::PlateLineLoads,
           copy(plateLines, s.SchemePlateLineLoads, same) || !s.SchemePlateLineLoads.empty());
  bool temperaturesCopied = false;
  if (kind == ModelKind::Solid) {
    // With |= both copies always run; a || between them would skip the second file once the first
    // gave entries.
    temperaturesCopied |= copy(temperatures, s.SchemeNodeTemperaturePairs,
                               [](const TNodeTemperatureRec& t) { return pairOf(t, t.temperature); });
    temperaturesCopied |= copy(pairs, s.SchemeNodeTemperaturePairs, same);
  } else {
    temperaturesCopied |= copy(temperatures, s.SchemeNodeTemperatures, same);
    temperaturesCopied |= copy(pairs, s.SchemeNodeTemperatures, [](const TNodeTemperaturePairRec& p) {
      TNodeTemperatureRec t;
      t.node = p.node;
      t.scheme = p.scheme;
      // A pair shrinks to its first temperature and the second is dropped: 20, 35 becomes 20.
      t.temperature = p.temperature1;
      return t;
    });
  }
  flagFrom(LoadKind::NodeTemperatures, temperaturesCopied || !s.SchemeNodeTemperatures.empty() ||
                                           !s.SchemeNodeTemperaturePairs.empty());
  flagFrom(LoadKind::BarTemperatureIncrements,
           copy(barIncrements, s.SchemeBeamIncrements, same) || !s.SchemeBeamIncrements.empty());
  flagFrom(LoadKind::PlateTemperatureIncrements,
           copy(plateIncrements, s.SchemePlateIncrements, same) || !s.SchemePlateIncrements.empty());
  flagFrom(LoadKind::BarShrinkage, copy(barShrinkage, s.SchemeBeamShrinkage, same) || !s.SchemeBeamShrinkage.empty());
  flagFrom(LoadKind::PlateShrinkage,
           copy(plateShrinkage, s.SchemePlateShrinkage, same) || !s.SchemePlateShrinkage.empty());
  flagFrom(LoadKind::Tensioning, copy(tensioning, s.SchemeTensioning, same) || !s.SchemeTensioning.empty());
  flagFrom(LoadKind::InitialDisplacements,
           copy(displacements, s.SchemeInitialDisplacements, same) || !s.SchemeInitialDisplacements.empty());
  // The source's record replaces the open one as a whole, so its name and gravity come over too,
  // not just the loads.
  s.CurrentSchemeRecord = rec;
  s.SchemeChanged = true;
  return Status::ok();
}

Status deleteAllSchemes(const JobFiles& job, TJobHeaderRec& header) {
  header.schemeCount = 0;
  header.displacementTypeCount = 0;
  // The header goes first: if a removal fails midway, the header on disk already counts no
  // schemes.
  if (Status st = writeJobHeader(job.path("OGL"), header); !st) return st;
  for (const char* ext : {"WAR", "SKU", "TYL", "LIB", "LIP", "TEW", "TEO", "TEB", "TEP", "SKB", "SKP", "MON",
                          "MOS", "PRW", "TYW", "ZMB", "ZMC", "ZME", "ZMP", "ZMG", "SRU", "SPR"})
    if (Status st = job.remove(ext); !st) return st;
  return Status::ok();
}

// Gives scheme numbers, not indexes, in ascending order: a match at index 0 yields 1.
std::vector<std::int32_t> schemesWithAttribute(const std::vector<TLoadSchemeRec>& schemes, std::uint8_t a) {
  std::vector<std::int32_t> marked;
  for (std::size_t i = 0; i < schemes.size(); ++i)
    if (schemes[i].attribute == a) marked.push_back(static_cast<std::int32_t>(i + 1));
  return marked;
}

namespace {

// A member's load that the merge cannot sum for the model kind.
bool unsummable(const TLoadSchemeRec& r, ModelKind kind) {
  const auto k = static_cast<int>(kind);
  // Bar line loads are not tested for these kinds, since the merge carries .LIB records over. A
  // kind that is neither in this range nor Plate passes here, and only the record search in
  // recordsOfSchemes can still refuse it.
  if (k >= 1 && k <= 6)
    return r.gravity[0] != 0 || r.gravity[1] != 0 || r.gravity[2] != 0 || r.hasLoadKind(LoadKind::NodalForces) ||
           r.hasLoadKind(LoadKind::NodeTemperatures) || r.hasLoadKind(LoadKind::BarTemperatureIncrements) ||
           r.hasLoadKind(LoadKind::BarShrinkage) || r.hasLoadKind(LoadKind::Tensioning) ||
           r.hasLoadKind(LoadKind::InitialDisplacements);
  if (kind == ModelKind::Plate)
    return r.gravity[2] != 0 || r.hasLoadKind(LoadKind::NodalForces) || r.hasLoadKind(LoadKind::PlateLineLoads) ||
           r.hasLoadKind(LoadKind::PlateTemperatureIncrements) || r.hasLoadKind(LoadKind::InitialDisplacements);
  return false;
}

// Whether a file other than .LIB holds records of schemes first..last.
Result<bool> recordsOfSchemes(const JobFiles& job, std::int32_t first, std::int32_t last) {
  bool found = false;
  const Status st = forEachSchemeKindFile([&](const auto& kind) -> Status {
    // Once a record is found, the remaining files are passed over without being read.
    if (found || kind.extension == "LIB" || !job.exists(kind.extension)) return Status::ok();
    using Rec = typename std::decay_t<decltype(kind)>::Record;
    auto records = job.typed<Rec>(kind.extension).readAll();
    if (!records) return records.status();
    // kind.scheme points to the member that holds the scheme number, so each record type supplies
    // its own. Both ends of the range count.
    for (const Rec& r : *records)
      if (r.*kind.scheme >= first && r.*kind.scheme <= last) found = true;
    return Status::ok();
  });
  if (!st) return st;
  return found;
}

}  // namespace

// Each check that can refuse comes before the first write, so Refused leaves the files as they
// were. The merge then renumbers the members' .LIB loads to the first scheme, rewrites that
// scheme's record and deletes the rest.
Result<MergeOutcome> sumDistributedSchemes(const JobFiles& job, TJobHeaderRec& header, std::int32_t group) {
  auto table = readSchemeTable(job, header);
  if (!table) return table.status();
  const std::vector<TLoadSchemeRec>& all = table->blocks.empty() ? std::vector<TLoadSchemeRec>{} : table->blocks[0];
  // The smaller of the two counts bounds the search, so a header that promises more schemes than
  // the table holds does not run past its end.
  const std::size_t count = std::min(all.size(), static_cast<std::size_t>(std::max(header.schemeCount, 0)));
  std::vector<std::int32_t> members;
  for (std::size_t i = 0; i < count; ++i) {
    if (all[i].group != group) continue;
    if (unsummable(all[i], header.kind())) return MergeOutcome::Refused;
    members.push_back(static_cast<std::int32_t>(i + 1));
  }
  // Members are collected in ascending order, so first, last and count prove a run without gaps:
  // group 4 with members 4, 5, 6 passes, while 4, 5, 7 fails because 7 is not 4 + 3 - 1.
  const auto m = static_cast<std::int32_t>(members.size());
  // Group words are not renumbered when schemes are deleted: only the
  // consecutive schemes a distribution made are merged.
  if (m == 0 || members.front() != group || members.back() != group + m - 1) return MergeOutcome::Refused;
  const std::int32_t last = group + m - 1;
  if (m > 1) {
    // The first scheme keeps its number, so its own records in other files may stay; those of the
    // later members would be left without their scheme.
    auto stray = recordsOfSchemes(job, group + 1, last);
    if (!stray) return stray.status();
    if (*stray) return MergeOutcome::Refused;
  }

  if (job.exists(files::kLIB.extension())) {
    auto lines = job.readAll(files::kLIB);
    if (!lines) return lines.status();
    std::vector<TLineLoadRec> kept;
    for (TLineLoadRec r : *lines) {
      // Records with no positive bar number are dropped from the whole file, whatever scheme they
      // belong to.
      if (r.bar <= 0) continue;
      // Must happen before the deletion below, or these loads would still carry the numbers of
      // deleted schemes.
      if (r.scheme >= group && r.scheme <= last) r.scheme = group;
      kept.push_back(r);
    }
    if (Status st = job.typed(files::kLIB).rewriteOrDelete(kept); !st) return st;
  }
  // group is at least 1 here, because the check above made it equal to a member's number, so the
  // index cannot wrap.
  TLoadSchemeRec leader = all[static_cast<std::size_t>(group) - 1];
  leader.group = 0;
  leader.attribute = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
  if (Status st = writeSchemeRecord(job, header, group, leader); !st) return st;
  std::vector<std::int32_t> dropped;
  // For group 4 with three members this drops 5 and 6; a single member leaves the list empty.
  for (std::int32_t n = group + 1; n <= last; ++n) dropped.push_back(n);
  if (Status st = deleteSchemes(job, header, dropped); !st) return st;
  return MergeOutcome::Merged;
}

Status dropAddedResults(const JobFiles& job, TJobHeaderRec& header, DroppedResults drop) {
  if (!drop.variants && !drop.sets) return Status::ok();
  // The table is read with the header as it still stands, before the counts below are cleared.
  auto table = readSchemeTable(job, header);
  if (!table) return table.status();
  std::vector<TLoadSchemeRec> kept;
  // Dropping sets keeps the first block only, and dropping variants cuts each kept block to
  // baseCount. With 3 blocks of 5 and a baseCount of 3, variants alone leave 9 records, sets alone
  // 5 and both together 3.
  const std::size_t blocks = drop.sets ? std::min<std::size_t>(1, table->blocks.size()) : table->blocks.size();
  for (std::size_t k = 0; k < blocks; ++k) {
    const auto& block = table->blocks[k];
    const std::size_t n = drop.variants ? std::min(block.size(), table->baseCount) : block.size();
    kept.insert(kept.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
  }
  if (job.exists(files::kWAR.extension()))
    if (Status st = job.typed(files::kWAR).rewriteOrDelete(kept); !st) return st;
  if (drop.variants) {
    if (Status st = job.remove("DOD"); !st) return st;
    header.addedVariantCount = 0;
  }
  if (drop.sets) {
    for (const char* ext : {"ATR", "ZES"})
      if (Status st = job.remove(ext); !st) return st;
    header.highestCombinationSet = 0;
    header.currentCombinationSet = 0;
  }
  // Written last, so an error above returns with the header file still holding its old counts.
  return writeJobHeader(job.path("OGL"), header);
}

Result<SchemeStructure> readSchemeStructure(const JobFiles& job, const TJobHeaderRec& header,
                                            std::int32_t scheme) {
  SchemeStructure out;
  // Leaves `flags` empty when the file is missing; otherwise it gets one entry per item, set to 1
  // where this scheme has a record: bar 3 of 5 gives 0, 0, 1, 0, 0. Item numbers outside 1 to
  // count are ignored.
  const auto mark = [&](const auto& file, auto item, std::int32_t count, std::vector<std::uint8_t>& flags) -> Status {
    if (!job.exists(file.extension())) return Status::ok();
    auto records = job.readAll(file);
    if (!records) return records.status();
    flags.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    for (const auto& r : *records)
      if (r.scheme == scheme && r.*item >= 1 && r.*item <= count) flags[static_cast<std::size_t>(r.*item) - 1] = 1;
    return Status::ok();
  };
  if (Status st = mark(files::kZMB, &TSwitchedBarRec::bar, header.barCount, out.barsOff); !st) return st;
  if (Status st = mark(files::kZME, &TSwitchedElementRec::element, header.planeElementCount, out.elementsOff); !st)
    return st;
  if (Status st = mark(files::kZMG, &TSwitchedElementRec::element, header.planeElementCount, out.subsoilOff); !st)
    return st;
  // Tells whether the files exist at all, whichever scheme their records belong to; .ZMG alone
  // does not set it.
  out.hasSwitchedOff = job.exists(files::kZMB.extension()) || job.exists(files::kZME.extension());
  return out;
}

}  // namespace tarvo
