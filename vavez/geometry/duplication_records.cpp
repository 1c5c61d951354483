/*
 * Works out which support and load records the copied nodes and bars receive, and stages the files
 * that hold them. MotifMaps leads from a copy to its motif item, and the helpers search it
 * backwards, from a record's node or bar to its copies. The maps must therefore be filled before
 * stageSupportCopies and stageLoadCopies run. Both only add to the caller's FileSetCommit, so
 * nothing reaches the disk until the caller commits. Load files go one by one through rewriteKind,
 * with a function that tells which copies a record gets.
 */
#include "vavez/geometry/duplication_records.h"

#include <algorithm>
#include <utility>

#include "jobfiles/bound_files.h"
#include "platform/core/record_bytes.h"

namespace tarvo {

namespace {

// The number must be at least 1, since 0 would wrap round to the largest index.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

// The items (ascending) that copy `motif`, in a map indexed by number − 1.
template <typename Map, typename Of>
std::vector<std::int32_t> copiesOf(const Map& map, std::int32_t motif, Of of) {
  // With nodes 4 and 5 copied from node 2, the map's motif entries are 0, 0, 0, 2, 2, and asking
  // for 2 gives 4 and 5.
  std::vector<std::int32_t> out;
  // In the maps 0 marks an item that is no copy, so without this check a record with key 0 would
  // match all of those entries.
  if (motif <= 0) return out;
  for (std::size_t i = 0; i < map.size(); ++i)
    if (of(map[i]) == motif) out.push_back(static_cast<std::int32_t>(i) + 1);
  return out;
}

std::vector<std::int32_t> nodeCopies(const MotifMaps& maps, std::int32_t motif) {
  return copiesOf(maps.nodes, motif, [](const MotifMaps::NodeCopy& c) { return c.motifNode; });
}

std::vector<std::int32_t> barCopies(const MotifMaps& maps, std::int32_t motif) {
  return copiesOf(maps.bars, motif, [](std::int32_t m) { return m; });
}

// One kind file rewritten in scheme order; `copies` gives the records that
// copy one record, in the order they are written.
template <typename T, typename Copies>
Status rewriteKind(const JobFiles& job, const JobFile<T>& file, std::int32_t schemeCount, Copies copies,
                   FileSetCommit& commit) {
  // A kind without a file is no error, and no file is made for it.
  if (!job.exists(file.extension())) return Status::ok();
  auto records = job.readAll(file);
  if (!records) return records.status();
  std::vector<T> out;
  out.reserve(records->size());
  // If A and B are the records of one scheme and each has two copies, the order written is A, B,
  // A1, A2, B1, B2.
  for (std::int32_t s = 1; s <= schemeCount; ++s) {
    const std::size_t first = out.size();
    for (const T& r : *records)
      if (r.scheme == s) out.push_back(r);
    // The end is fixed before copies are appended, so the copies are not copied again.
    const std::size_t last = out.size();
    for (std::size_t i = first; i < last; ++i) {
      // Held by value: the push_back calls below may reallocate `out`, which would leave a
      // reference dangling.
      const T original = out[i];
      for (T& copy : copies(original)) out.push_back(std::move(copy));
    }
  }
  auto bytes = encodeRecords(out);
  // The file is staged only when its bytes change. A new record order or a dropped record counts
  // as a change, even with no copies made.
  if (bytes != encodeRecords(*records)) commit.replace(job.path(file.extension()), std::move(bytes));
  return Status::ok();
}

// Copies of a record on every item that copies its key (ascending), the
// items found by `find`.
template <typename T, typename Find>
auto byKey(std::int32_t T::*key, Find find) {
  return [key, find](const T& r) {
    std::vector<T> out;
    for (std::int32_t item : find(r.*key)) {
      T copy = r;
      copy.*key = item;
      out.push_back(copy);
    }
    return out;
  };
}

// The returned function refers to `maps` without owning it, so it must not outlive them.
template <typename T>
auto byNode(const MotifMaps& maps) {
  return byKey(&T::node, [&maps](std::int32_t motif) { return nodeCopies(maps, motif); });
}

template <typename T>
auto byBar(const MotifMaps& maps) {
  return byKey(&T::bar, [&maps](std::int32_t motif) { return barCopies(maps, motif); });
}

// For kinds that get no copies but are still put in scheme order like the rest.
template <typename T>
auto none() {
  return [](const T&) { return std::vector<T>{}; };
}

}  // namespace

void MotifMaps::mapNode(std::int32_t node, std::int32_t motif, std::int32_t step) {
  // Growing fills the gap with entries that mark no copy: mapping node 12 first makes 12 entries,
  // 11 of them with motif 0.
  if (nodes.size() < static_cast<std::size_t>(node)) nodes.resize(static_cast<std::size_t>(node));
  nodes[at(node)] = {motif, step};
}

void MotifMaps::mapBar(std::int32_t bar, std::int32_t motif) {
  if (bars.size() < static_cast<std::size_t>(bar)) bars.resize(static_cast<std::size_t>(bar));
  bars[at(bar)] = motif;
}

Status stageSupportCopies(const JobFiles& job, TJobHeaderRec& header, const MotifMaps& maps, FileSetCommit& commit) {
  if (!job.exists("POD")) return Status::ok();
  auto records = job.readAll(files::kPOD);
  if (!records) return records.status();
  std::vector<TSupportRec> out = *records;
  // Searches the growing list and not the records read, so a node that has just received a copy
  // counts as supported too.
  auto supported = [&out](std::int32_t node) {
    return std::any_of(out.begin(), out.end(), [node](const TSupportRec& r) { return r.node == node; });
  };
  // The node made from `motif` in copy `step`, the first by number.
  auto sameStep = [&maps](std::int32_t motif, std::int32_t step) -> std::int32_t {
    for (std::size_t i = 0; i < maps.nodes.size(); ++i)
      if (maps.nodes[i].motifNode == motif && maps.nodes[i].step == step) return static_cast<std::int32_t>(i) + 1;
    return 0;
  };
  for (const TSupportRec& r : *records) {
    for (std::int32_t p : nodeCopies(maps, r.node)) {
      // One support per node: a copy falling on a supported node (the
      // motif's own, or a node on the mirror plane) leaves that one.
      if (supported(p)) continue;
      TSupportRec copy = r;
      copy.node = p;
      // The step keeps links within one copy. If step 2 made node 13 from 3 and 14 from 4, the
      // support of 3 linked to 4 becomes one at 13 linked to 14. A linked node without a copy in
      // that step stays as it was.
      const std::int32_t step = maps.nodes[at(p)].step;
      for (std::int32_t& linked : copy.referenceNodes)
        if (linked > 0)
          if (const std::int32_t q = sameStep(linked, step)) linked = q;
      out.push_back(copy);
    }
  }
  header.supportCount = static_cast<std::int32_t>(out.size());
  // Records are only ever appended here, so an equal count means an unchanged file.
  if (out.size() != records->size()) commit.replace(job.path("POD"), encodeRecords(out));
  return Status::ok();
}

Status stageLoadCopies(const JobFiles& job, const TJobHeaderRec& header, const MotifMaps& maps, FileSetCommit& commit) {
  const std::int32_t n = header.schemeCount;
  auto lineLoads = [&maps](const TLineLoadRec& r) {
    std::vector<TLineLoadRec> out = byBar<TLineLoadRec>(maps)(r);
    // The copy's first end lies where the motif bar's second end was.
    if (maps.reversed)
      for (TLineLoadRec& copy : out) std::swap(copy.a, copy.b);
    return out;
  };
  auto edgeLoads = [&maps](const TLineLoadRec& r) {
    std::vector<TLineLoadRec> out;
    // Without a positive first edge node there is nothing to look up, and the record gets no
    // copies.
    if (r.edge[0] <= 0) return out;
    const auto firsts = nodeCopies(maps, r.edge[0]);
    const auto seconds = nodeCopies(maps, r.edge[1]);
    for (std::size_t j = 0; j < firsts.size(); ++j) {
      TLineLoadRec copy = r;
      copy.edge[0] = firsts[j];
      if (j < seconds.size()) copy.edge[1] = seconds[j];
      out.push_back(copy);
    }
    return out;
  };
  // The first failure skips the remaining kinds. Files staged before it stay in `commit`, so the
  // caller must not commit after an error.
  Status s = rewriteKind(job, files::kSKU, n, byNode<TNodalForceRec>(maps), commit);
  if (s) s = rewriteKind(job, files::kLIB, n, lineLoads, commit);
  if (s) s = rewriteKind(job, files::kLIP, n, edgeLoads, commit);
  if (s) s = rewriteKind(job, files::kTEW, n, byNode<TNodeTemperatureRec>(maps), commit);
  if (s) s = rewriteKind(job, files::kTEO, n, byNode<TNodeTemperaturePairRec>(maps), commit);
  if (s) s = rewriteKind(job, files::kTEB, n, byBar<TTemperatureIncrementRec>(maps), commit);
  if (s) s = rewriteKind(job, files::kTEP, n, none<TTemperatureIncrementRec>(), commit);
  if (s) s = rewriteKind(job, files::kSKB, n, byBar<TShrinkageRec>(maps), commit);
  if (s) s = rewriteKind(job, files::kSKP, n, none<TShrinkageRec>(), commit);
  if (s) s = rewriteKind(job, files::kMON, n, byBar<TTensioningRec>(maps), commit);
  if (s) s = rewriteKind(job, files::kPRW, n, byNode<TInitialDisplacementRec>(maps), commit);
  return s;
}

// Paths are listed whether or not the files exist.
std::vector<std::filesystem::path> duplicationRecordFiles(const JobFiles& job) {
  std::vector<std::filesystem::path> out;
  for (const char* e : {"POD", "SKU", "LIB", "LIP", "TEW", "TEO", "TEB", "TEP", "SKB", "SKP", "MON", "PRW"})
    out.push_back(job.path(e));
  return out;
}

}  // namespace tarvo
