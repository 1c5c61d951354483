#include "vavez/core/model_writers.h"
#include "jobfiles/bound_files.h"

#include <algorithm>

#include "platform/core/record_bytes.h"

namespace tarvo {

namespace {

void stagePoints(const ModelStore& store, const std::vector<TDirectionPointRec>& points, const char* extension,
                 bool compacted, FileSetCommit& commit) {
  if (!points.empty()) commit.replace(store.job.path(extension), encodeRecords(points));
  else if (compacted) commit.remove(store.job.path(extension));
}

}  // namespace

void stageNodeFiles(const ModelStore& store, FileSetCommit& commit) {
  stagePoints(store, store.DirectionPoints(), "KIE", false, commit);
  stagePoints(store, store.TaperPoints(), "KIZ", false, commit);
  const auto count = std::min<std::size_t>(std::max(store.header.nodeCount, 0), store.NodeTable().size());
  const std::vector<TNodeRec> nodes(store.NodeTable().begin(), store.NodeTable().begin() + static_cast<std::ptrdiff_t>(count));
  // No node left: the file goes, as the header's count of 0 says.
  commit.replace(store.job.path("WEZ"), encodeRecords(nodes));
}

Status WriteNodeFiles(const ModelStore& store) {
  FileSetCommit commit;
  stageNodeFiles(store, commit);
  return commit.commit();
}

void stageBarFile(ModelStore& store, FileSetCommit& commit) {
  const bool directionCompacted = store.compactPoints(AuxiliaryPoints::Direction);
  const bool taperCompacted = store.compactPoints(AuxiliaryPoints::Taper);
  stagePoints(store, store.DirectionPoints(), "KIE", directionCompacted, commit);
  stagePoints(store, store.TaperPoints(), "KIZ", taperCompacted, commit);
  commit.replace(store.job.path("BEL"), encodeRecords(store.BarTable()));
}

Status WriteBarFile(ModelStore& store) {
  FileSetCommit commit;
  stageBarFile(store, commit);
  return commit.commit();
}

Status stageSupportFile(ModelStore& store, FileSetCommit& commit) {
  if (!store.job.exists("POD")) {
    store.header.supportCount = 0;
    return Status::ok();
  }
  auto supports = store.job.typed(files::kPOD).readAll();
  if (!supports) return supports.status();
  const std::int32_t nodeCount = store.header.nodeCount;
  std::vector<bool> marked(static_cast<std::size_t>(std::max(nodeCount, 0)), false);
  for (const TBarRec& bar : store.BarTable())
    for (std::int32_t n : {bar.firstNodeNumber(), bar.secondNode})
      if (n >= 1 && n <= nodeCount) marked[static_cast<std::size_t>(n) - 1] = true;
  std::vector<TSupportRec> taken;
  for (const TSupportRec& s : *supports) {
    if (s.node < 1 || s.node > nodeCount || !marked[static_cast<std::size_t>(s.node) - 1]) continue;
    marked[static_cast<std::size_t>(s.node) - 1] = false;  // the first record of a node wins
    taken.push_back(s);
  }
  store.header.supportCount = static_cast<std::int32_t>(taken.size());
  commit.replace(store.job.path("POD"), encodeRecords(taken));
  return Status::ok();
}

Status CompactSupportFile(ModelStore& store) {
  FileSetCommit commit;
  if (Status s = stageSupportFile(store, commit); !s) return s;
  return commit.commit();
}

void stageJobHeader(const ModelStore& store, FileSetCommit& commit) {
  commit.replace(store.job.path("OGL"), encodeRecord(store.header));
}

TSupportTypeRec InitSupportTypeTemplate(ModelKind modelKind) {
  std::array<std::uint8_t, TSupportTypeRec::kSize> zeros{};
  TSupportTypeRec type = TSupportTypeRec::decode(zeros.data());
  auto fix = [&type](std::initializer_list<int> components) {
    for (int c : components) type.fixed[static_cast<std::size_t>(c)] = 1;
  };
  switch (modelKind) {
    case ModelKind::PlaneTruss:
    case ModelKind::PlaneFrame: fix({0, 2}); break;
    case ModelKind::StraightBeam:
    case ModelKind::Axisymmetric: fix({1}); break;
    case ModelKind::Disc: fix({0, 1}); break;
    case ModelKind::Grillage:
    case ModelKind::Plate: fix({2}); break;
    default: fix({0, 1, 2}); break;
  }
  return type;
}

Result<std::vector<TElementGroupRec>> stagedGroups(const ModelStore& store, const FileSetCommit& commit) {
  if (const auto* bytes = commit.pending(store.job.path("GRP"))) {
    if (bytes->size() % TElementGroupRec::kSize != 0)
      return Status::damaged("Plik " + store.job.path("GRP").string() + " ma niepełny rekord");
    return decodeRecords<TElementGroupRec>(*bytes);
  }
  const auto grp = store.job.typed(files::kGRP);
  if (!grp.exists()) return std::vector<TElementGroupRec>{};
  return grp.readAll();
}

namespace {

bool groupFileStays(const ModelStore& store, const FileSetCommit& commit) {
  if (const auto* bytes = commit.pending(store.job.path("GRP"))) return !bytes->empty();
  return store.job.typed(files::kGRP).exists();
}

}  // namespace

Result<int> stageElementGroup(ModelStore& store, const TElementGroupRec& group, FileSetCommit& commit) {
  if (store.GroupCount() >= kMaxElementGroups)
    return Status::invalid("Nie można dodać grupy: najwyżej " + std::to_string(kMaxElementGroups) + " grup");
  auto groups = stagedGroups(store, commit);
  if (!groups) return groups.status();
  groups->push_back(group);
  commit.replace(store.job.path("GRP"), encodeRecords(*groups));
  return static_cast<int>(store.addGroup());
}

Result<int> AddElementGroup(ModelStore& store, const TElementGroupRec& group) {
  const std::vector<std::uint8_t> flags = store.GroupVisible();
  FileSetCommit commit;
  auto added = stageElementGroup(store, group, commit);
  if (!added) return added;
  if (Status s = commit.commit(); !s) {
    store.setGroups(flags);
    return s;
  }
  return added;
}

Status stagePurgeUnusedGroups(ModelStore& store, FileSetCommit& commit) {
  int highest = 0;
  for (const TBarRec& bar : store.BarTable()) highest = std::max<int>(highest, bar.group);
  std::vector<bool> used(static_cast<std::size_t>(highest) + 1, false);
  for (const TBarRec& bar : store.BarTable()) used[bar.group] = true;
  std::vector<int> shift(used.size(), 0);
  int unused = 0;
  for (int k = 1; k <= highest; ++k) {
    shift[static_cast<std::size_t>(k)] = unused;
    if (!used[static_cast<std::size_t>(k)]) ++unused;
  }
  if (unused > 0 && groupFileStays(store, commit)) {
    auto groups = stagedGroups(store, commit);
    if (!groups) return groups.status();
    std::vector<TElementGroupRec> kept;
    std::vector<std::uint8_t> keptVisible;
    for (int k = 1; k <= highest && static_cast<std::size_t>(k) <= groups->size(); ++k) {
      if (!used[static_cast<std::size_t>(k)]) continue;
      kept.push_back((*groups)[static_cast<std::size_t>(k) - 1]);
      const auto flag = static_cast<std::size_t>(k) <= store.GroupVisible().size() ? store.GroupVisible()[static_cast<std::size_t>(k) - 1] : 1;
      keptVisible.push_back(flag);
    }
    commit.replace(store.job.path("GRP"), encodeRecords(kept));
    for (TBarRec& bar : store.editableBars())
      if (bar.group > 0) bar.group = static_cast<std::uint8_t>(bar.group - shift[bar.group]);
    store.setGroups(std::move(keptVisible));
  }
  if (!groupFileStays(store, commit)) {
    for (TBarRec& bar : store.editableBars()) bar.group = 0;
    store.setGroups({});
  }
  return Status::ok();
}

Status PurgeUnusedGroups(ModelStore& store) {
  std::vector<std::uint8_t> groupsBefore;
  for (const TBarRec& bar : store.BarTable()) groupsBefore.push_back(bar.group);
  const std::vector<std::uint8_t> flags = store.GroupVisible();
  FileSetCommit commit;
  Status s = stagePurgeUnusedGroups(store, commit);
  if (s) s = commit.commit();
  if (!s) {
    auto bars = store.editableBars();
    for (std::size_t b = 0; b < bars.size(); ++b) bars[b].group = groupsBefore[b];
    store.setGroups(flags);
  }
  return s;
}

}  // namespace tarvo
