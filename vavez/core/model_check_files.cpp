#include <cmath>
#include <set>
#include <string>

#include "jobfiles/job_header.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/switched_records.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_check_steps.h"
#include "platform/core/record_bytes.h"

namespace tarvo::model_check {

namespace {

std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

double distance(const TNodeRec& a, const TNodeRec& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

// The stored header with one count changed goes into the same set as the
// file it counts, so the files on disk agree with each other whatever
// happens before the editor saves; nothing else of the header in memory
// reaches the disk here.
Status stageStoredCount(const ModelStore& store, std::int32_t TJobHeaderRec::*count, std::int32_t value,
                        FileSetCommit& commit) {
  auto stored = readJobHeader(store.job.path("OGL"));
  if (!stored) return stored.status();
  (*stored).*count = value;
  commit.replace(store.job.path("OGL"), encodeRecord(*stored));
  return Status::ok();
}

}  // namespace

Result<SupportCheck> checkSupports(ModelStore& store, UserInterface& ui, ModelCheckOutcome& outcome) {
  SupportCheck check;
  if (store.header.supportCount <= 0) return check;
  if (!store.job.exists("POD")) {
    store.header.supportCount = 0;
    store.setModelChanged();
    return check;
  }
  auto records = store.job.typed(files::kPOD).readAll();
  if (!records) return records.status();
  const ModelCounts counts = modelCounts(store);
  bool dropped = false;
  for (const TSupportRec& s : *records) {
    if (!inRange(s.node, counts.nodes)) {
      dropped = true;
      continue;
    }
    check.supports.push_back(s);
    if (!s.turned) continue;
    // A turned support takes its direction from its reference nodes: none,
    // one that does not exist, or all at the node itself leave it without one.
    double sum = 0;
    bool badReference = false;
    for (std::int32_t ref : s.referenceNodes) {
      if (ref == 0) continue;
      if (!inRange(ref, counts.nodes)) badReference = true;
      else sum += distance(store.node(s.node), store.node(ref));
    }
    if (badReference || sum == 0.0) {
      check.faulty = true;
      outcome.markedSupportNodes.push_back(s.node);
    }
  }
  if (dropped) {
    FileSetCommit commit;
    const auto kept = static_cast<std::int32_t>(check.supports.size());
    commit.replace(store.job.path("POD"), encodeRecords(check.supports));
    if (Status s = stageStoredCount(store, &TJobHeaderRec::supportCount, kept, commit); !s) return s;
    if (Status s = commit.commit(); !s) return s;
    store.header.supportCount = kept;
    store.setModelChanged();
    showWarning(ui, "Zmieniono układ podporowy");
  }
  return check;
}

Status checkSubsoilElements(ModelStore& store, UserInterface& ui, ModelCheckOutcome& outcome) {
  if (!store.job.exists("EGR")) return Status::ok();
  auto records = store.job.typed(files::kEGR).readAll();
  if (!records) return records.status();
  const ModelCounts counts = modelCounts(store);
  const ModelKind kind = store.header.kind();
  auto optionalNode = [&](std::int32_t n) { return n == 0 || inRange(n, counts.nodes); };
  std::vector<TSubsoilElementRec> kept;
  std::vector<bool> keptFlags;
  for (const TSubsoilElementRec& e : *records) {
    bool keep;
    if (isInPlaneSurfaceModel(kind)) keep = inRange(e.nodeA, counts.nodes) && inRange(e.nodeB, counts.nodes);
    else if (kind >= ModelKind::Plate) keep = inRange(e.bar, counts.planeElements);
    else keep = inRange(e.bar, counts.bars) && optionalNode(e.nodeA) && optionalNode(e.nodeB);
    keptFlags.push_back(keep);
    if (keep) kept.push_back(e);
  }
  outcome.subsoilElements = kept;
  if (kept.size() == records->size()) return Status::ok();

  // .ZMG names subsoil elements by their place in .EGR: it follows them.
  FileSetCommit commit;
  commit.replace(store.job.path("EGR"), encodeRecords(kept));
  if (store.job.exists("ZMG")) {
    auto switched = store.job.typed(files::kZMG).readAll();
    if (!switched) return switched.status();
    std::vector<std::int32_t> newNumber(keptFlags.size(), 0);
    std::int32_t next = 0;
    for (std::size_t i = 0; i < keptFlags.size(); ++i) newNumber[i] = keptFlags[i] ? ++next : 0;
    std::vector<TSwitchedElementRec> renumbered;
    for (TSwitchedElementRec r : *switched) {
      if (!inRange(r.element, static_cast<std::int32_t>(newNumber.size())) || newNumber[at(r.element)] == 0) continue;
      r.element = newNumber[at(r.element)];
      renumbered.push_back(r);
    }
    if (encodeRecords(renumbered) != encodeRecords(*switched))
      commit.replace(store.job.path("ZMG"), encodeRecords(renumbered));
  }
  if (Status s = commit.commit(); !s) return s;
  showWarning(ui, "Zmieniono układ elementów na podłożu");
  return Status::ok();
}

namespace {

// The scheme records of .WAR and what the load-kind files leave of each kind.
class LoadFileRepair {
 public:
  LoadFileRepair(ModelStore& store, std::vector<std::uint8_t> war, std::int32_t schemes)
      : store_(store), war_(std::move(war)), schemes_(schemes) {
    for (std::int32_t s = 0; s < schemes_; ++s)
      records_.push_back(TLoadSchemeRec::decode(war_.data() + at(s + 1) * TLoadSchemeRec::kSize));
  }

  // Keeps the records of `kind`'s file whose scheme exists and that `valid`
  // accepts.
  template <typename Rec, typename Valid>
  Status filter(const SchemeKindFile<Rec>& kind, std::string_view warning, Valid valid) {
    if (!store_.job.exists(kind.extension)) return Status::ok();
    auto records = store_.job.typed<Rec>(kind.extension).readAll();
    if (!records) return records.status();
    std::vector<Rec> kept;
    for (const Rec& r : *records)
      if (inRange(r.*kind.scheme, schemes_) && valid(r)) kept.push_back(r);
    const auto flag = static_cast<std::size_t>(*kind.flag);
    for (const Rec& r : kept) present_[flag].insert(r.*kind.scheme);
    if (kept.size() != records->size()) {
      touched_[flag] = true;
      commit_.replace(store_.job.path(kind.extension), encodeRecords(kept));
      warnings_.emplace_back(warning);
    } else if (kept.empty()) {
      commit_.remove(store_.job.path(kind.extension));  // an empty file says nothing
    }
    return Status::ok();
  }

  // Flags of the touched kinds follow the records kept in all files of the
  // kind; .WAR is written over its first records only when a flag changed,
  // so the blocks of the combination sets after them stay as they are.
  Status commit(UserInterface& ui) {
    bool changed = false;
    for (std::int32_t s = 1; s <= schemes_; ++s) {
      TLoadSchemeRec& r = records_[at(s)];
      bool recordChanged = false;
      for (std::size_t k = 0; k < kLoadKindCount; ++k) {
        if (!touched_[k]) continue;
        const std::uint8_t flag = present_[k].count(s) ? 1 : 0;
        if (r.loadKinds[k] == flag) continue;
        r.loadKinds[k] = flag;
        recordChanged = true;
      }
      if (recordChanged) r.encode(war_.data() + at(s) * TLoadSchemeRec::kSize);
      changed = changed || recordChanged;
    }
    if (changed) commit_.replace(store_.job.path("WAR"), war_);
    if (Status s = commit_.commit(); !s) return s;
    for (const std::string& w : warnings_) showWarning(ui, w);
    return Status::ok();
  }

 private:
  ModelStore& store_;
  std::vector<std::uint8_t> war_;
  std::int32_t schemes_;
  std::vector<TLoadSchemeRec> records_;
  std::array<bool, kLoadKindCount> touched_{};
  std::array<std::set<std::int32_t>, kLoadKindCount> present_;
  std::vector<std::string> warnings_;
  FileSetCommit commit_;
};

}  // namespace

Status checkLoadFiles(ModelStore& store, UserInterface& ui, const std::vector<TSupportRec>& supports) {
  if (store.header.schemeCount <= 0) return Status::ok();
  if (!store.job.exists("WAR")) {
    store.header.schemeCount = 0;
    store.setModelChanged();
    return Status::ok();
  }
  auto war = store.job.file(files::kWAR.extension()).readAll();  // raw: later blocks are kept as they are
  if (!war) return war.status();
  // A scheme without a record in .WAR cannot hold loads.
  const auto schemes = std::min<std::int32_t>(store.header.schemeCount,
                                               static_cast<std::int32_t>(war->size() / TLoadSchemeRec::kSize));
  const ModelCounts c = modelCounts(store);
  std::set<std::int32_t> supported;
  for (const TSupportRec& s : supports) supported.insert(s.node);
  const bool podExists = store.job.exists("POD");

  LoadFileRepair repair(store, std::move(*war), schemes);
  auto node = [&](const auto& r) { return inRange(r.node, c.nodes); };
  auto bar = [&](const auto& r) { return inRange(r.bar, c.bars); };
  auto element = [&](const auto& r) { return inRange(r.bar, c.planeElements); };
  const auto lineLoads = "Zmieniono układ sił liniowych";
  const auto temperatures = "Zmieniono układ temperatur";
  const auto increments = "Zmieniono układ przyrostów temperatur";
  const auto shrinkage = "Zmieniono układ skurczów";
  Status s;
  (s = repair.filter(kNodalForceFile, "Zmieniono układ sił skupionych", node)) &&
      (s = repair.filter(kBarLineLoadFile, lineLoads, bar)) &&
      (s = repair.filter(kPlateLineLoadFile, lineLoads,
                         [&](const TLineLoadRec& r) {
                           return element(r) && inRange(r.edge[0], c.nodes) && inRange(r.edge[1], c.nodes);
                         })) &&
      (s = repair.filter(kNodeTemperatureFile, temperatures, node)) &&
      (s = repair.filter(kNodeTemperaturePairFile, temperatures, node)) &&
      (s = repair.filter(kBarTemperatureFile, increments, bar)) &&
      (s = repair.filter(kPlateTemperatureFile, increments, element)) &&
      (s = repair.filter(kBarShrinkageFile, shrinkage, bar)) &&
      (s = repair.filter(kPlateShrinkageFile, shrinkage, element)) &&
      (s = repair.filter(kTensioningFile, "Zmieniono układ naciągów", bar)) &&
      (s = repair.filter(kInitialDisplacementFile, "Zmieniono układ przemieszczeń wstępnych",
                         [&](const TInitialDisplacementRec& r) {
                           return podExists && node(r) && supported.count(r.node) > 0;
                         }));
  if (!s) return s;
  return repair.commit(ui);
}

}  // namespace tarvo::model_check
