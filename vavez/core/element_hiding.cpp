#include "vavez/core/element_hiding.h"

#include <algorithm>

#include <cmath>

#include "vavez/core/dependent_files.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_writers.h"
#include "platform/core/record_bytes.h"

namespace tarvo {

namespace {

constexpr double kCoincidence = 1e-6;

bool validBar(const ModelStore& store, std::int32_t number) {
  return number >= 1 && static_cast<std::size_t>(number) <= store.BarTable().size();
}

}  // namespace

HideOutcome HidePickedElements(ModelStore& store, const std::vector<std::int32_t>& pickedBars) {
  for (std::int32_t number : pickedBars) store.hideBar(number);
  std::vector<std::uint8_t> endOfActive(store.NodeTable().size(), 0);
  HideOutcome outcome;
  for (const TBarRec& bar : store.BarTable()) {
    if (!bar.isActive()) continue;
    ++outcome.activeBars;
    endOfActive[static_cast<std::size_t>(bar.firstNode) - 1] = 1;
    endOfActive[static_cast<std::size_t>(bar.secondNode) - 1] = 1;
  }
  for (std::size_t i = 0; i < endOfActive.size(); ++i)
    if (!endOfActive[i]) store.setNodeVisible(static_cast<std::int32_t>(i) + 1, false);
  store.setModelChanged();
  outcome.noActiveElements = outcome.activeBars == 0 && store.header.planeElementCount == 0;
  return outcome;
}

void UnhidePickedElements(ModelStore& store, const std::vector<std::int32_t>& pickedBars) {
  store.computeAllBarCentres();
  auto coincide = [&store](std::int32_t a, std::int32_t b) {
    const auto& ca = store.BarCentres()[static_cast<std::size_t>(a) - 1];
    const auto& cb = store.BarCentres()[static_cast<std::size_t>(b) - 1];
    for (int k = 0; k < 3; ++k)
      if (std::fabs(ca[k] - cb[k]) > kCoincidence) return false;
    return true;
  };
  for (std::size_t i = 0; i < pickedBars.size(); ++i) {
    const std::int32_t number = pickedBars[i];
    if (!validBar(store, number)) continue;
    bool laterTwin = false;
    for (std::size_t j = i + 1; j < pickedBars.size() && !laterTwin; ++j)
      laterTwin = validBar(store, pickedBars[j]) && pickedBars[j] != number && coincide(number, pickedBars[j]);
    if (laterTwin) continue;
    store.unhideBar(number);
    const TBarRec& bar = store.BarTable()[static_cast<std::size_t>(number) - 1];
    if (!bar.isActive()) continue;
    store.setNodeVisible(bar.firstNode, true);
    store.setNodeVisible(bar.secondNode, true);
  }
  store.setModelChanged();
}

Result<PurgeOutcome> PurgeHiddenElements(ModelStore& store, UserInterface& ui, PurgeQuestion question,
                                         const PurgeServices& services) {
  const bool ask = question == PurgeQuestion::Ask;
  if (ask) {
    if (services.showPrompterTopic) services.showPrompterTopic();
    if (!askQuestion(ui, "Ta opcja usuwa elementy bezpowrotnie", "Usunąć elementy?")) return PurgeOutcome::Cancelled;
  }
  if (services.flushStructureLists)
    if (Status s = services.flushStructureLists(); !s) return s;

  // Everything is worked on a copy; the store changes only once the files are in.
  ModelStore next = store;
  next.header.modelChanged = 1;
  const auto oldNodeCount = static_cast<std::size_t>(std::max(next.header.nodeCount, 0));
  std::vector<bool> usedNode(oldNodeCount, next.header.planeElementCount > 0);
  std::vector<bool> activeBar;
  for (const TBarRec& bar : store.BarTable()) {
    activeBar.push_back(bar.isActive());
    if (!bar.isActive()) continue;
    for (std::int32_t n : {bar.firstNode, bar.secondNode})
      if (static_cast<std::size_t>(n) <= oldNodeCount) usedNode[static_cast<std::size_t>(n) - 1] = true;
  }
  Renumbering renumbering;
  renumbering.nodes = NumberMap::fromKept(usedNode);
  renumbering.bars = NumberMap::fromKept(activeBar);
  if (next.header.schemeCount > 0) renumbering.schemeLimit = next.header.schemeCount;

  next.removeElements(renumbering.nodes, renumbering.bars);
  const bool hadDirectionPoints = !next.DirectionPoints().empty();
  next.compactPoints(AuxiliaryPoints::Direction);

  FileSetCommit commit;
  const auto kiw = store.job.path("KIW");
  if (!store.NodalSystems().empty()) {
    std::vector<TNodalSystemRec> systems;
    for (const auto& s : store.NodalSystems())
      if (s.kind != static_cast<std::uint8_t>(NodalSystemKind::Deleted)) systems.push_back(s);
    commit.replace(kiw, encodeRecords(systems));
  }
  if (Status s = renumberDependentFiles(store.job, store.modelKind(), renumbering, commit); !s) return s;
  if (const auto* pod = commit.pending(store.job.path("POD")))
    next.header.supportCount = static_cast<std::int32_t>(pod->size() / TSupportRec::kSize);
  commit.replace(store.job.path("WEZ"), encodeRecords(next.NodeTable()));
  if (!store.BarTable().empty()) commit.replace(store.job.path("BEL"), encodeRecords(next.BarTable()));
  if (hadDirectionPoints) {
    if (next.DirectionPoints().empty()) commit.remove(store.job.path("KIE"));
    else commit.replace(store.job.path("KIE"), encodeRecords(next.DirectionPoints()));
  }
  commit.replace(store.job.path("OGL"), encodeRecord(next.header));
  if (Status s = commit.commit(); !s) return s;

  if (const auto* systems = commit.pending(kiw)) next.setNodalSystems(decodeRecords<TNodalSystemRec>(*systems));
  next.setElementFlags({std::vector<std::uint8_t>(next.NodeTable().size(), 1),
                        std::vector<std::uint8_t>(next.BarTable().size(), 1), {}, {}});
  next.computeAllBarCentres();
  store = std::move(next);
  if (ask && services.deleteUndoFiles)
    if (Status s = services.deleteUndoFiles(store); !s) showError(ui, s.message());
  if (services.saveUndoStep)
    if (Status s = services.saveUndoStep(store); !s) showError(ui, s.message());
  return PurgeOutcome::Purged;
}

bool PurgeWouldRemoveAnything(const ModelStore& store) {
  std::vector<bool> used(static_cast<std::size_t>(std::max(store.header.nodeCount, 0)), store.header.planeElementCount > 0);
  for (const TBarRec& bar : store.BarTable()) {
    if (!bar.isActive()) return true;
    for (std::int32_t n : {bar.firstNode, bar.secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= used.size()) used[static_cast<std::size_t>(n) - 1] = true;
  }
  return std::find(used.begin(), used.end(), false) != used.end();
}

}  // namespace tarvo
