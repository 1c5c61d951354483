#include "vavez/core/job_loading.h"

#include <cmath>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "platform/core/one_version_read.h"
#include "platform/core/record_file.h"
#include "vavez/core/dependent_files.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_writers.h"
#include "platform/core/record_bytes.h"

namespace tarvo {

namespace {

constexpr double kDirectionTolerance = 1e-6;
constexpr std::string_view kNodeFileErrors = "Błędy w opisie węzłów";
constexpr std::string_view kBarFileErrors = "Błędy w opisie prętów";

// The records of a file; a missing file has none and a ragged one is damaged.
template <typename T>
Result<std::size_t> recordCount(const JobFiles& job, const JobFile<T>& file) {
  return job.typed(file).count();
}

double sanitized(double v) {
  const double m = std::fabs(v);
  return (std::isfinite(v) && m >= 1e-10 && m <= 1e10) ? v : 0.0;
}

bool reportFailure(UserInterface& ui, const Status& status) {
  showError(ui, status.message());
  return false;
}

// A repair or the header that cannot be written leaves a job that may be
// whole: the user learns why it cannot be saved, not that it is destroyed.
LoadEnd reportWriteFailure(UserInterface& ui, const Status& status) {
  showError(ui, kJobNotWritten, status.message());
  return LoadEnd::NotWritten;
}

LoadEnd loadEnd(bool loaded) { return loaded ? LoadEnd::Loaded : LoadEnd::Damaged; }

// A repair is written only from files of one version of the job: when
// another program committed some of them since they were read, the opening
// reads the job again (readOneVersion) and this loading, discarded, writes
// nothing.
bool mayWriteRepair() { return stillOneVersion(); }

// Where a fault of a job file lies, as the messages name it: "RAMA.BEL,
// rekord 2", or the file alone.
std::string faultPlace(const ModelStore& store, std::string_view ext, std::size_t record = 0) {
  std::string place = store.job.path(ext).filename().string();
  if (record > 0) place += ", rekord " + std::to_string(record);
  return place;
}

// A node or bar file that cannot give the model the header counts: the job
// is refused as it is, since repairing it would empty the model and every
// file that refers to its nodes and bars.
bool reportDamagedFile(UserInterface& ui, std::string_view message, const ModelStore& store, std::string_view ext,
                       std::size_t record = 0) {
  showError(ui, message, faultPlace(store, ext, record));
  return false;
}

// The record a file cut short ends in: the first that is not whole.
std::size_t cutRecord(const ModelStore& store, std::string_view ext, std::size_t recordSize) {
  auto size = fileSystem().fileSize(store.job.path(ext));
  return size ? static_cast<std::size_t>(*size / recordSize) + 1 : 0;
}

// Puts the nodes in place, without bars so far.
bool loadNodes(ModelStore& store, UserInterface& ui) {
  // Read as bytes: a short last record is a node of its own, not damage.
  auto bytes = RecordFile(store.job.path(files::kWEZ.extension()), 1).readAll();
  if (!bytes) return false;
  if (bytes->empty()) {
    auto bars = recordCount(store.job, files::kBEL);
    if (store.header.nodeCount > 0 || !bars || *bars > 0)
      return reportDamagedFile(ui, kNodeFileErrors, store, files::kWEZ.extension(), 1);
  }
  std::vector<TNodeRec> nodes;
  bool cutShort = false;
  for (std::size_t at = 0; at < bytes->size(); at += TNodeRec::kSize) {
    if (at + TNodeRec::kSize > bytes->size()) {  // a short last record: a node at the origin, and the end
      nodes.push_back(TNodeRec{});
      cutShort = true;
      break;
    }
    TNodeRec n = TNodeRec::decode(bytes->data() + at);
    n = {sanitized(n.x), sanitized(n.y), sanitized(n.z)};
    nodes.push_back(n);
  }
  const auto counted = static_cast<std::size_t>(std::max(store.header.nodeCount, 0));
  if (nodes.size() != counted) {
    // The short record, else the first record one count has and the other not.
    const std::size_t record = cutShort ? nodes.size() : std::min(nodes.size(), counted) + 1;
    showError(ui, "Zmieniono liczbę węzłów", faultPlace(store, files::kWEZ.extension(), record));
    store.setModelChanged();
  }
  store.replaceGeometry(std::move(nodes), {});
  return true;
}

bool validBarNodes(const TBarRec& bar, std::int32_t nodeCount) {
  const std::int32_t first = bar.firstNodeNumber();
  return bar.firstNode != 0 && first >= 1 && first <= nodeCount && bar.secondNode >= 1 && bar.secondNode <= nodeCount;
}

// Puts the bars over the nodes in place; `barsInHeader` is the header's
// count as the job had it. Bars dropped for their nodes leave the other files
// renumbered together with the new bar file. A header that counts no bar
// while the bar file holds some loads them with "Zmieniono liczbę prętów", as
// any other count that differs from the file.
LoadEnd loadBars(ModelStore& store, std::int32_t barsInHeader, UserInterface& ui) {
  const bool present = store.job.exists("BEL");
  if (barsInHeader <= 0 && !present) return LoadEnd::Loaded;
  auto read = store.job.readAll(files::kBEL);
  if (!read)
    return loadEnd(reportDamagedFile(ui, kBarFileErrors, store, files::kBEL.extension(),
                                     cutRecord(store, files::kBEL.extension(), TBarRec::kSize)));
  if (read->empty()) {
    if (barsInHeader <= 0) return LoadEnd::Loaded;
    return loadEnd(reportDamagedFile(ui, kBarFileErrors, store, files::kBEL.extension(), 1));
  }
  const std::vector<TBarRec> records = std::move(*read);
  const std::int32_t nodeCount = store.header.nodeCount;
  const ModelKind kind = store.modelKind();
  const bool planeDefaults = kind == ModelKind::StraightBeam || kind == ModelKind::PlaneFrame || kind == ModelKind::Grillage;
  bool sectionWarning = false;
  std::vector<bool> kept;
  std::vector<TBarRec> bars;
  for (TBarRec bar : records) {
    kept.push_back(validBarNodes(bar, nodeCount));
    if (!kept.back()) continue;
    if (store.DirectionPoints().empty() || bar.directionPoint > static_cast<std::int32_t>(store.DirectionPoints().size()))
      bar.directionPoint = 0;
    if (store.TaperPoints().empty() || bar.taperPoint > static_cast<std::int32_t>(store.TaperPoints().size()))
      bar.taperPoint = 0;
    if (planeDefaults && bar.directionPoint == 0 && bar.axisCode == 0) SetDefaultPlaneBarAxis(store, bar);
    if (store.header.sectionCount < bar.section || (store.header.sectionCount > 0 && bar.section == 0)) {
      bar.section = 1;
      sectionWarning = true;
    }
    bars.push_back(bar);
  }
  if (bars.empty()) return loadEnd(reportDamagedFile(ui, kBarFileErrors, store, files::kBEL.extension(), 1));
  if (sectionWarning) showWarning(ui, "Sprawdź przekroje");
  if (static_cast<std::int32_t>(bars.size()) != barsInHeader) {
    showError(ui, "Zmieniono liczbę prętów");
    store.setModelChanged();
  }
  const bool dropped = bars.size() != records.size();
  store.replaceGeometry(std::vector<TNodeRec>(store.NodeTable()), std::move(bars));
  if (!dropped) return LoadEnd::Loaded;
  Renumbering renumbering;
  renumbering.bars = NumberMap::fromKept(kept);
  FileSetCommit commit;
  commit.replace(store.job.path("BEL"), encodeRecords(store.BarTable()));
  stageJobHeader(store, commit);
  if (Status s = renumberDependentFiles(store.job, kind, renumbering, commit); !s)
    return loadEnd(reportFailure(ui, s));
  if (!mayWriteRepair()) return LoadEnd::Damaged;
  if (Status s = commit.commit(); !s) return reportWriteFailure(ui, s);
  return LoadEnd::Loaded;
}

// The axis code a direction point gives when it lies on a global axis line
// through the node; 0 when it does not.
std::uint8_t axisCodeFromPoint(const TNodeRec& node, const TDirectionPointRec& p) {
  const bool dx = std::fabs(node.x - p.x) <= kDirectionTolerance;
  const bool dy = std::fabs(node.y - p.y) <= kDirectionTolerance;
  const bool dz = std::fabs(node.z - p.z) <= kDirectionTolerance;
  if (dx && dy) return 3;
  if (dy && dz) return 1;
  if (dz && dx) return 2;
  return 0;
}

LoadEnd simplifyDirectionPoints(ModelStore& store, UserInterface& ui) {
  if (store.DirectionPoints().empty() || store.BarTable().empty()) return LoadEnd::Loaded;
  for (TBarRec& bar : store.editableBars()) {
    if (bar.directionPoint <= 0) continue;
    const auto& p = store.DirectionPoints()[static_cast<std::size_t>(bar.directionPoint) - 1];
    std::uint8_t code = axisCodeFromPoint(store.node(bar.firstNodeNumber()), p);
    if (code == 0) code = axisCodeFromPoint(store.node(bar.secondNode), p);
    if (code == 0) continue;
    bar.directionPoint = 0;
    bar.axisCode = code;
  }
  if (!store.compactPoints(AuxiliaryPoints::Direction)) return LoadEnd::Loaded;
  store.setModelChanged();
  FileSetCommit commit;
  if (store.DirectionPoints().empty()) commit.remove(store.job.path("KIE"));
  else commit.replace(store.job.path("KIE"), encodeRecords(store.DirectionPoints()));
  commit.replace(store.job.path("BEL"), encodeRecords(store.BarTable()));
  stageJobHeader(store, commit);
  if (!mayWriteRepair()) return LoadEnd::Damaged;
  if (Status s = commit.commit(); !s) return reportWriteFailure(ui, s);
  return LoadEnd::Loaded;
}

// Materials (.MAT) or sections (.PRZ): a count above the file's records is
// lowered, and references above the count become 1 (the main one) or 0 (the
// second one).
template <typename T>
bool checkPropertyReferences(ModelStore& store, UserInterface& ui, const JobFile<T>& file, std::int32_t& count,
                             std::uint8_t TBarRec::*main, std::uint8_t TBarRec::*second, std::string_view message) {
  if (count <= 0) return true;
  auto records = recordCount(store.job, file);
  if (!records) return reportFailure(ui, records.status());
  if (static_cast<std::size_t>(count) > *records) count = static_cast<std::int32_t>(*records);
  bool repaired = false;
  for (TBarRec& bar : store.editableBars()) {
    if (bar.*main > count) {
      bar.*main = 1;
      repaired = true;
    }
    if (bar.*second != 0 && bar.*second > count) {
      bar.*second = 0;
      repaired = true;
    }
  }
  if (repaired) {
    store.setModelChanged();
    showError(ui, message);
  }
  return true;
}

LoadEnd checkSupports(ModelStore& store, UserInterface& ui) {
  TJobHeaderRec& h = store.header;
  if (h.supportCount <= 0) return LoadEnd::Loaded;
  bool supportError = false;
  auto typeCount = recordCount(store.job, files::kTYP);
  if (!typeCount) return loadEnd(reportFailure(ui, typeCount.status()));
  FileSetCommit commit;
  // A .TYP without a record gives nothing to copy: it counts as missing.
  if (store.job.exists("POD") && *typeCount > 0) {
    auto supports = store.job.readAll(files::kPOD);
    if (!supports) return loadEnd(reportFailure(ui, supports.status()));
    std::vector<bool> supported(static_cast<std::size_t>(std::max(h.nodeCount, 0)), false);
    std::vector<TSupportRec> kept;
    int highestType = 0;
    for (const TSupportRec& s : *supports) {
      const bool inRange = s.node >= 1 && s.node <= h.nodeCount;
      if (inRange && supported[static_cast<std::size_t>(s.node) - 1]) store.setModelChanged();
      if (!inRange || s.supportType == 0 || supported[static_cast<std::size_t>(s.node) - 1]) continue;
      supported[static_cast<std::size_t>(s.node) - 1] = true;
      kept.push_back(s);
      highestType = std::max({highestType, int{s.supportType}, int{s.secondSupportType}});
    }
    if (kept.size() != supports->size()) commit.replace(store.job.path("POD"), encodeRecords(kept));
    h.supportCount = static_cast<std::int32_t>(kept.size());
    if (*typeCount < static_cast<std::size_t>(highestType)) {
      auto types = store.job.readAll(files::kTYP);
      if (!types) return loadEnd(reportFailure(ui, types.status()));
      types->resize(static_cast<std::size_t>(highestType), types->front());
      commit.replace(store.job.path("TYP"), encodeRecords(*types));
      supportError = true;
    }
  } else {
    h.supportCount = 0;
    h.kisCount = 0;
    commit.remove(store.job.path("KIS"));
    supportError = true;
  }
  // .KIS only draws supports of an older layout: without it the supports stay.
  if (h.kisCount > 0 && !store.job.exists("KIS")) {
    h.kisCount = 0;
    supportError = true;
  }
  if (!commit.empty()) {
    if (!mayWriteRepair()) return LoadEnd::Damaged;
  if (Status s = commit.commit(); !s) return reportWriteFailure(ui, s);
  }
  if (supportError) showError(ui, "Błędy w opisie podparcia");
  return LoadEnd::Loaded;
}

// The messages of a loading, held until it ends.
class HeldMessages : public UserInterface {
 public:
  bool showMessage(const UserMessage& message) override {
    held_.push_back(message);
    return true;
  }
  void showTo(UserInterface& ui) const {
    for (const UserMessage& m : held_) ui.showMessage(m);
  }
  // The file and record of the first error; empty when no error named one.
  std::string firstFault() const {
    for (const UserMessage& m : held_)
      if (m.title == kTitleError) return m.secondLine.empty() ? m.text : m.secondLine;
    return {};
  }

 private:
  std::vector<UserMessage> held_;
};

}  // namespace

LoadOutcome LoadJobModel(ModelStore& store, UserInterface& ui, const JobLoadServices& services) {
  if (!store.job.exists("WEZ")) return LoadEnd::Damaged;
  // Putting the nodes in place resets the header's bar count, which the bar
  // file is compared with.
  const std::int32_t barsInHeader = store.header.barCount;
  if (!loadNodes(store, ui)) return LoadEnd::Damaged;

  auto direction = store.job.readAll(files::kKIE);
  auto taper = store.job.readAll(files::kKIZ);
  if (!direction) return loadEnd(reportFailure(ui, direction.status()));
  if (!taper) return loadEnd(reportFailure(ui, taper.status()));
  store.setDirectionPoints(std::move(*direction));
  store.setTaperPoints(std::move(*taper));

  if (LoadEnd end = loadBars(store, barsInHeader, ui); end != LoadEnd::Loaded) return end;
  if (LoadEnd end = simplifyDirectionPoints(store, ui); end != LoadEnd::Loaded) return end;

  auto systems = store.job.readAll(files::kKIW);
  if (!systems) return loadEnd(reportFailure(ui, systems.status()));
  store.setNodalSystems(std::move(*systems));

  if (!checkPropertyReferences(store, ui, files::kMAT, store.header.materialCount, &TBarRec::material,
                               &TBarRec::secondMaterial, "Błędy w opisie materiału"))
    return LoadEnd::Damaged;
  if (!checkPropertyReferences(store, ui, files::kPRZ, store.header.sectionCount, &TBarRec::section,
                               &TBarRec::secondSection, "Błędy w opisie przekrojów"))
    return LoadEnd::Damaged;
  if (LoadEnd end = checkSupports(store, ui); end != LoadEnd::Loaded) return end;

  auto groups = recordCount(store.job, files::kGRP);
  if (!groups) return loadEnd(reportFailure(ui, groups.status()));
  store.setGroups(std::vector<std::uint8_t>(*groups, 1));

  if (!mayWriteRepair()) return LoadEnd::Damaged;
  if (Status s = writeJobHeader(store.job.path("OGL"), store.header); !s) return reportWriteFailure(ui, s);
  if (services.saveUndoStep) {
    const auto changed = store.header.modelChanged;
    if (Status s = services.saveUndoStep(store); !s) showError(ui, s.message());
    store.header.modelChanged = changed;
  }
  store.countsAtOpen = {store.header.nodeCount, store.header.barCount, store.header.planeElementCount,
                        store.header.supportCount};
  return LoadEnd::Loaded;
}

LoadOutcome loadJobModelReportingDamage(ModelStore& store, UserInterface& ui, const JobLoadServices& services) {
  HeldMessages held;
  const LoadOutcome loaded = LoadJobModel(store, held, services);
  if (loaded.end != LoadEnd::Damaged) {
    held.showTo(ui);
    return loaded;
  }
  const std::string fault = held.firstFault();
  showError(ui, kJobDestroyed, fault.empty() ? "Trzeba go usunąć" : fault);
  return loaded;
}

}  // namespace tarvo
