#include "postra/core/model/model_loading.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "jobfiles/bound_files.h"
#include "jobfiles/input_values.h"
#include "platform/core/byte_codec.h"
#include "platform/core/file_system.h"
#include "platform/core/record_bytes.h"
#include "postra/core/combination/added_variants.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/later_routines.h"

namespace tarvo {

namespace {

// The first `count` records of a file the header counts them for.
template <typename T>
bool readCounted(const ResultsState& state, UserInterface& ui, const JobFile<T>& file, std::size_t count,
                 std::vector<T>& out) {
  FileFault fault = FileFault::None;
  auto bytes = readJobRecords(state, ui, file.extension(), T::kSize, 0, count, fault);
  if (!bytes) return false;
  out = decodeRecords<T>(*bytes);
  return true;
}

void refuseRecord(const ResultsState& state, UserInterface& ui, std::string_view extension, std::size_t index) {
  showError(ui, "Uszkodzony plik: " + state.job.path(extension).string(), "Rekord " + std::to_string(index + 1));
}

// A coordinate that no model has (not finite, or absurdly far) would place
// the bars' points nowhere; the first such record of .WES, if any.
std::optional<std::size_t> firstUnplacedNode(const std::vector<TEquationNodeRec>& wes) {
  for (std::size_t i = 0; i < wes.size(); ++i)
    if (!isSaneInputValue(wes[i].x) || !isSaneInputValue(wes[i].y) || !isSaneInputValue(wes[i].z)) return i;
  return std::nullopt;
}

// Every point routine of a bar indexes the calculation nodes by the bar's
// two node numbers, as the solver does: the first record naming a node
// outside 1 .. `nodes`, if any.
std::optional<std::size_t> firstBarOffTheNodes(const std::vector<TEquationBarRec>& bes, std::size_t nodes) {
  for (std::size_t k = 0; k < bes.size(); ++k)
    for (const std::int32_t node : {bes[k].bar.firstNode, bes[k].bar.secondNode})
      if (node < 1 || static_cast<std::size_t>(node) > nodes) return k;
  return std::nullopt;
}

void loadNodes(ResultsModel& m, const TJobHeaderRec& h, const std::vector<TEquationNodeRec>& wes) {
  m.CalcNodes.assign(wes.size(), Vec3{});
  m.NodeIndexOfNumber.assign(countOf(h.nodeCount) + countOf(h.auxNodeCount) + 1, 0);
  for (std::size_t i = 0; i < wes.size(); ++i) {
    m.CalcNodes[i] = {wes[i].x, wes[i].y, wes[i].z};
    const std::int32_t n = wes[i].node;
    if (n > 0 && static_cast<std::size_t>(n) < m.NodeIndexOfNumber.size())
      m.NodeIndexOfNumber[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(i + 1);
  }
  // Hosts are copied after the whole file is read: the node that owns the
  // coordinates may come later in the file.
  for (std::size_t i = 0; i < wes.size(); ++i) {
    const int host = m.calcNodeOf(wes[i].hostNode);
    if (wes[i].hostNode > 0 && host >= 0) m.CalcNodes[i] = m.CalcNodes[static_cast<std::size_t>(host)];
  }
  m.NodeVisible.assign(wes.size(), 1);
  m.NodePickable.assign(wes.size(), 1);
}

void appendNodalSystems(ResultsModel& m, const std::vector<TNodalSystemRec>& records) {
  for (const TNodalSystemRec& r : records)
    if (m.calcNodeOf(r.node) >= 0) m.NodalSystems.push_back(r);
}

void loadBars(ResultsModel& m, const TJobHeaderRec& h, const std::vector<TEquationBarRec>& bes) {
  m.CalcBars.clear();
  m.CalcBarNumbers.clear();
  // The map reaches the largest number the file holds within the header's
  // table: entries above it would all be 0, and the header's counts
  // themselves are bounded by no file here.
  std::size_t largest = 0;
  const std::size_t table = countOf(h.barCount) + countOf(h.segmentBarCount);
  for (const TEquationBarRec& r : bes)
    if (r.barNumber > 0 && static_cast<std::size_t>(r.barNumber) <= table)
      largest = std::max(largest, static_cast<std::size_t>(r.barNumber));
  m.BarIndexOfNumber.assign(largest + 1, 0);
  for (std::size_t k = 0; k < bes.size(); ++k) {
    m.CalcBars.push_back(bes[k].bar);
    m.CalcBarNumbers.push_back(bes[k].barNumber);
    const std::int32_t n = bes[k].barNumber;
    if (n > 0 && static_cast<std::size_t>(n) < m.BarIndexOfNumber.size())
      m.BarIndexOfNumber[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(k + 1);
  }
  m.BarVisible.assign(bes.size(), 1);
  m.BarPickable.assign(bes.size(), 0);
}

// The result files the added variants are computed from: each holds the
// blocks of every load scheme.
bool checkFilesOfAddedVariants(const ResultsState& state, UserInterface& ui) {
  const TJobHeaderRec& h = state.JobHeader;
  const std::size_t schemes = countOf(h.schemeCount);
  struct File {
    const char* extension;
    std::size_t recordSize;
    std::int32_t perScheme;
  };
  const File files[] = {{"PRS", TNodeDisplacementRec::kSize, h.calcNodeCount},
                        {"SWB", TBarForcesRec::kSize, h.activeBarCount},
                        {"SWR", TReactionRec::kSize, h.elasticSupportCount},
                        {"SWG", TFoundationResultRec::kSize, h.subsoilElementCount}};
  for (const File& f : files)
    if (f.perScheme > 0 &&
        checkRecordCount(state, ui, f.extension, f.recordSize, schemes * countOf(f.perScheme)) != FileFault::None)
      return false;
  return true;
}

// Whole records of <job>.<ext>; nothing without the file.
std::optional<std::uint64_t> recordsIn(const ResultsState& state, const char* extension, std::size_t size) {
  if (!state.job.exists(extension)) return std::nullopt;
  auto bytes = fileSystem().fileSize(state.job.path(extension));
  return bytes ? std::optional<std::uint64_t>(*bytes / size) : std::nullopt;
}

bool refuseHeaderField(const ResultsState& state, UserInterface& ui, const char* field, std::int32_t value) {
  showError(ui, "Uszkodzony plik: " + state.job.path("OGL").string(),
            std::string("Pole ") + field + " = " + std::to_string(value));
  return false;
}

// The node counts that size the map from model nodes to calculation nodes,
// against the files that hold the nodes: the model's nodes in .WEZ, the
// auxiliary nodes among the calculation nodes (whose count .WES bounds when
// it is read).
bool nodeCountsMatchFiles(const ResultsState& state, UserInterface& ui) {
  const TJobHeaderRec& h = state.JobHeader;
  const auto wez = recordsIn(state, "WEZ", TNodeRec::kSize);
  if (h.nodeCount > 0 && (!wez || countOf(h.nodeCount) > *wez))
    return refuseHeaderField(state, ui, "+164", h.nodeCount);
  if (h.auxNodeCount > h.calcNodeCount) return refuseHeaderField(state, ui, "+308", h.auxNodeCount);
  return true;
}

// The header's counts of variants against the files that hold them, before
// anything is sized by them: base and added variants against their records
// in .WAR (without it, the schemes against the blocks of .PRS), the added
// variants against the records of .DOD. A count that no file bounds is
// refused too. A result file short of a block is its own fault, told later.
bool variantCountsMatchFiles(const ResultsState& state, UserInterface& ui) {
  const TJobHeaderRec& h = state.JobHeader;
  auto records = [&](const char* extension, std::size_t size) { return recordsIn(state, extension, size); };
  auto refuse = [&](const char* field, std::int32_t value) { return refuseHeaderField(state, ui, field, value); };
  const std::uint64_t schemes = countOf(h.schemeCount), added = countOf(h.addedVariantCount);
  const auto war = records("WAR", TLoadSchemeRec::kSize);
  const auto dod = records("DOD", TAddedVariantRec::kSize);
  const auto prs = state.dynamics ? std::nullopt : records("PRS", TNodeDisplacementRec::kSize);
  const std::uint64_t nodes = countOf(h.calcNodeCount);
  if (war && schemes > *war) return refuse("+260", h.schemeCount);
  if (war && schemes + added > *war) return refuse("+300", h.addedVariantCount);
  if (!war && prs && nodes > 0 && schemes > *prs / nodes) return refuse("+260", h.schemeCount);
  if (dod && *dod > 0 && added > *dod) return refuse("+300", h.addedVariantCount);
  if (!war && !prs && schemes > 0) return refuse("+260", h.schemeCount);
  if (!war && !dod && added > 0) return refuse("+300", h.addedVariantCount);
  return true;
}

// The counts of result records per scheme that no table of the model
// bounds: reactions (+324) against the blocks of .SWR, subgrade elements
// (+328) against those of .SWG, and plane elements (+320), which a bar
// model has none of. A missing result file is told where it is read.
bool resultCountsMatchFiles(const ResultsState& state, UserInterface& ui) {
  const TJobHeaderRec& h = state.JobHeader;
  if (!hasSurfaceElements(h.kind()) && h.calcPlaneElementCount != 0)
    return refuseHeaderField(state, ui, "+320", h.calcPlaneElementCount);
  if (state.dynamics) return true;
  const std::uint64_t schemes = std::max<std::uint64_t>(countOf(h.schemeCount), 1);
  struct Count {
    const char* field;
    std::int32_t value;
    const char* extension;
    std::size_t recordSize;
  };
  const Count counts[] = {{"+324", h.elasticSupportCount, "SWR", TReactionRec::kSize},
                          {"+328", h.subsoilElementCount, "SWG", TFoundationResultRec::kSize}};
  for (const Count& c : counts) {
    const auto records = recordsIn(state, c.extension, c.recordSize);
    if (records && schemes * countOf(c.value) > *records) return refuseHeaderField(state, ui, c.field, c.value);
  }
  return true;
}

// A model changed in the editor since its calculation may count more load
// schemes than the static results hold: those results belong to the earlier
// model and are to be computed again, which is no damage to the file.
bool resultsOfThisModel(const ResultsState& state, UserInterface& ui) {
  const TJobHeaderRec& h = state.JobHeader;
  if (h.modelChanged == 0 || state.dynamics || !state.job.exists("PRS")) return true;
  auto bytes = fileSystem().fileSize(state.job.path("PRS"));
  if (!bytes || *bytes % TNodeDisplacementRec::kSize != 0) return true;  // a damaged file is told as such
  const std::uint64_t records = *bytes / TNodeDisplacementRec::kSize;
  if (records >= std::uint64_t{countOf(h.schemeCount)} * countOf(h.calcNodeCount)) return true;
  showError(ui, "Wyniki dotyczą wcześniejszej wersji modelu", "Powtórz obliczenia");
  return false;
}

// The hinges of plane-element models stand on nodes: every record of
// <job>.PGP (24 bytes) and <job>.PGO (12 bytes) opens with its model node.
// A file that is not a whole number of records is reported as damaged.
bool loadHingeNodes(ResultsState& state, UserInterface& ui) {
  ResultsModel& m = state.model;
  for (const auto& [extension, size] : {std::pair{"PGP", std::size_t{24}}, std::pair{"PGO", std::size_t{12}}}) {
    if (!state.job.exists(extension)) continue;
    const auto path = state.job.path(extension);
    auto bytes = readWholeFile(path);
    if (!bytes || bytes->size() % size != 0) {
      reportDamagedFile(ui, path);
      return false;
    }
    for (std::size_t at = 0; at < bytes->size(); at += size)
      if (const int node = m.calcNodeOf(decodeI32(bytes->data() + at)); node >= 0) m.HingeNodes.push_back(node);
  }
  return true;
}

}  // namespace

bool CalcBarCountMatchesFile(const ResultsState& state, UserInterface& ui) {
  const TJobHeaderRec& h = state.JobHeader;
  return h.activeBarCount <= 0 ||
         checkRecordCount(state, ui, "BES", TEquationBarRec::kSize, countOf(h.activeBarCount)) == FileFault::None;
}

ModelLoad LoadModelAtStart(ResultsState& state, ResultsContext& context) {
  TJobHeaderRec& h = state.JobHeader;
  ResultsModel& m = state.model;
  UserInterface& ui = context.ui;
  m = ResultsModel{};
  if (h.calcNodeCount <= 0) {
    showWarning(ui, "Powtórz obliczenia");
    return ModelLoad::NoCalcNodes;
  }
  if (!resultsOfThisModel(state, ui) || !nodeCountsMatchFiles(state, ui) || !variantCountsMatchFiles(state, ui) ||
      !resultCountsMatchFiles(state, ui))
    return ModelLoad::Failed;
  context.view.setLoadingMessage(true);

  std::vector<TEquationNodeRec> wes;
  if (!readCounted(state, ui, files::kWES, countOf(h.calcNodeCount), wes)) return ModelLoad::Failed;
  if (const auto bad = firstUnplacedNode(wes)) {
    refuseRecord(state, ui, "WES", *bad);
    return ModelLoad::Failed;
  }
  loadNodes(m, h, wes);

  std::vector<TDirectionPointRec> kie, kiz;
  if (!readOptional(state, ui, files::kKIE, kie) || !readOptional(state, ui, files::kKIZ, kiz))
    return ModelLoad::Failed;
  for (const auto& p : kie) m.BarDirectionPoints.push_back({p.x, p.y, p.z});
  for (const auto& p : kiz) m.BarSecondDirectionPoints.push_back({p.x, p.y, p.z});

  std::vector<TNodalSystemRec> kiw;
  if (!readOptional(state, ui, files::kKIW, kiw)) return ModelLoad::Failed;
  m.kiwCount = static_cast<std::int32_t>(kiw.size());
  appendNodalSystems(m, kiw);
  if (h.kigCount > 0) {
    auto kig = state.job.readFirst<TNodalSystemRec>("KIG", h.kigCount);
    if (!kig) {
      reportDamagedFile(ui, state.job.path("KIG"));
      return ModelLoad::Failed;
    }
    appendNodalSystems(m, *kig);
  }

  if (h.activeBarCount > 0) {
    std::vector<TEquationBarRec> bes;
    if (!readCounted(state, ui, files::kBES, countOf(h.activeBarCount), bes)) return ModelLoad::Failed;
    if (const auto bad = firstBarOffTheNodes(bes, wes.size())) {
      refuseRecord(state, ui, "BES", *bad);
      return ModelLoad::Failed;
    }
    loadBars(m, h, bes);
  }

  if (h.supportCount > 0) {
    std::vector<TSupportRec> pod;
    if (!readCounted(state, ui, files::kPOD, countOf(h.supportCount), pod)) return ModelLoad::Failed;
    m.Supports = pod;
    m.NodeFixity.assign(m.calcNodeCount(), {});
    m.FixedComponentMask = {};
    for (const TSupportRec& s : pod) {
      const int node = m.calcNodeOf(s.node);
      if (node < 0) continue;
      m.NodeFixity[static_cast<std::size_t>(node)] = s.fixed;
      for (std::size_t c = 0; c < 6; ++c)
        if (s.fixed[c] != 0) m.FixedComponentMask[c] = 1;
    }
    m.ReactionComponentMask = m.FixedComponentMask;
  }

  if (!readOptional(state, ui, files::kTYG, m.HingeTypes)) return ModelLoad::Failed;
  if (static_cast<int>(h.kind()) >= 7 && !loadHingeNodes(state, ui)) return ModelLoad::Failed;

  ComputeBarCentres(m);
  ComputeModelExtents(m);
  m.WholeModelExtents = m.ModelExtents;
  if (h.kind() == ModelKind::Plate && h.viewProjection != 0) SetViewDirection(state, 1, 3);

  if (h.analysisKind != 5 && h.addedVariantsRecomputed == 0) {
    if (h.addedVariantCount > 0 && !checkFilesOfAddedVariants(state, ui)) return ModelLoad::Failed;
    // A damaged definition leaves the added variants as the run left them;
    // the base variants are whole.
    if (!CheckAddedVariantFile(state, ui)) return ModelLoad::Loaded;
    for (std::int32_t k = 1; k <= h.addedVariantCount; ++k)
      if (Status s = ComputeAddedVariants(state, h.schemeCount + k); !s) {
        // The results stay as the run left them; the next start tries again.
        showError(ui, s.message());
        return ModelLoad::Loaded;
      }
    h.addedVariantsRecomputed = 1;
    h.combinationDataChanged = 1;
  } else if (h.analysisKind == 5) {
    h.combinationDataChanged = 0;
  }
  return ModelLoad::Loaded;
}

}  // namespace tarvo
