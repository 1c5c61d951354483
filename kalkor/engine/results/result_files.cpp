#include "kalkor/engine/results/result_files.h"

#include <bit>

#include "jobfiles/bound_files.h"
#include "kalkor/engine/results/internal_forces.h"
#include "kalkor/engine/scratch/banded_scratch_files.h"
#include "platform/core/file_system.h"
#include "platform/core/record_file.h"

namespace tarvo {

namespace {

void turnIntoGlobal(const Mat3& axes, double* v) {
  const Vec3 g = transposeTimes(axes, {v[0], v[1], v[2]});
  for (int r = 0; r < 3; ++r) v[r] = g[r];
}

Result<const CalcModel*> modelOf(const RunState& s) {
  if (!s.solve.model) return Status::invalid("Brak modelu obliczeniowego");
  return &*s.solve.model;
}

// Counts the internal forces of one element against the phase's total.
class ForceProgress {
 public:
  ForceProgress(RunState& s, std::int64_t total) : s_(s), total_(total) {
    s.progress.operationStarted(SolverOperation::InternalForces);
  }
  Status step() {
    ++done_;
    if (s_.ProgressStep > 0 && done_ % s_.ProgressStep != 0 && done_ != total_) return Status::ok();
    s_.progress.operationProgress(SolverOperation::InternalForces, done_, total_);
    return s_.processEvents();
  }

 private:
  RunState& s_;
  std::int64_t total_;
  std::int64_t done_ = 0;
};

}  // namespace

std::vector<TNodeDisplacementRec> NodeDisplacementRecords(const CalcModel& model, std::span<const double> x) {
  std::vector<TNodeDisplacementRec> records(model.calcNodeCount());
  for (std::size_t k = 0; k < records.size(); ++k) {
    const EquationSix& eq = model.equations[k];
    auto& v = records[k].values;
    for (std::size_t j = 0; j < 6; ++j) v[j] = displacementOf(x, eq[j]);
    if (auto axes = model.ownAxes(static_cast<std::int32_t>(k) + 1)) {
      turnIntoGlobal(*axes, v.data());
      turnIntoGlobal(*axes, v.data() + 3);
    }
  }
  return records;
}

Status CreateResultFiles(RunState& s) {
  auto model = modelOf(s);
  if (!model) return model.status();
  const auto schemes = static_cast<std::size_t>(std::max(s.header.schemeCount, 0));
  const auto bars = static_cast<std::size_t>(std::max(s.header.activeBarCount, 0));
  if (bars > 0)
    if (Status st = s.results.createBlank("SWB", TBarForcesRec::kSize, bars * schemes); !st) return st;
  if (s.header.calcPlaneElementCount > 0) {
    const auto plates = static_cast<std::size_t>(s.header.calcPlaneElementCount);
    if (Status st = s.results.createBlank("SWP", TPlateForcesRec::kSize, plates * schemes); !st) return st;
  }
  if (s.header.elasticSupportCount > 0) {
    auto pod = s.job.typed(files::kPOD).readAll();
    if (!pod) return pod.status();
    std::vector<TReactionRec> block;
    const std::size_t count = std::min<std::size_t>(pod->size(), static_cast<std::size_t>(std::max(s.header.supportCount, 0)));
    for (std::size_t i = 0; i < count; ++i) {
      const TSupportRec& support = (*pod)[i];
      if ((*model)->calcNode(support.node) == 0) continue;
      TReactionRec r;
      r.node = support.node;
      r.supportWord = std::bit_cast<std::int32_t>(support.angle);
      block.push_back(r);
    }
    std::vector<TReactionRec> all;
    for (std::size_t k = 0; k < schemes; ++k) all.insert(all.end(), block.begin(), block.end());
    if (Status st = s.results.typed(files::kSWR).writeFresh(all); !st) return st;
  }
  if (s.header.subsoilElementCount > 0)
    if (Status st = s.results.typed(files::kSWG).writeFresh({}); !st) return st;
  return Status::ok();
}

Status WriteDisplacementResults(RunState& s) {
  auto model = modelOf(s);
  if (!model) return model.status();
  const std::int64_t N = s.header.equationCount;
  const std::size_t nodes = (*model)->calcNodeCount();
  std::vector<TNodeDisplacementRec> block;
  for (std::int32_t k = 1; k <= s.CasesPerSolve; ++k) {
    auto x = ReadDisplacementVector(s.scratchFolder / kDisplacementFileName, N, k);
    if (!x) return x.status();
    auto records = NodeDisplacementRecords(**model, *x);
    block.insert(block.end(), records.begin(), records.end());
  }
  const auto prs = s.results.typed(files::kPRS);
  if (s.CurrentCase == 1) return prs.writeFresh(block);
  return prs.writeRange(static_cast<std::size_t>(s.CurrentCase - 1) * nodes, block);
}

Status ComputeInternalForces(RunState& s, SolveCode code) {
  auto modelResult = modelOf(s);
  if (!modelResult) return modelResult.status();
  const CalcModel& model = **modelResult;
  SolveInputs& in = s.solve;
  const std::int64_t N = s.header.equationCount;
  const bool nonlinear = s.analysisKind() == AnalysisKind::Nonlinear;
  const std::size_t bars = in.elements.count();
  const std::size_t plates = in.layout.plates;
  const std::size_t supports = in.layout.supportSpringNodes.size();
  const std::size_t springRecords = supports + in.layout.subsoilSprings;
  const std::size_t foundations = static_cast<std::size_t>(std::max(s.header.subsoilElementCount, 0));
  const auto caseCount = static_cast<std::size_t>(std::max(s.CasesPerSolve, 0));
  ForceProgress progress(s, static_cast<std::int64_t>((bars + plates + supports + foundations) * caseCount));

  auto correction = [&](std::size_t index) -> Result<std::optional<TCorrectionRec>> {
    if (!nonlinear) return std::optional<TCorrectionRec>{};
    auto r = in.corrections.read(index);
    if (!r) return r.status();
    return std::optional<TCorrectionRec>{*r};
  };
  const CaseSwitches* switches = in.switches ? &*in.switches : nullptr;

  std::vector<TSupportSpringRec> springs;
  if (springRecords > 0) {
    auto all = in.springs.readAll();
    if (!all) return all.status();
    springs = std::move(*all);
  }
  std::vector<TFoundationElementRec> elements;
  std::vector<double> layerValues;
  if (foundations > 0) {
    auto all = in.foundations.readAll();
    if (!all) return all.status();
    elements = std::move(*all);
    if (s.header.subsoilKind == 1) {
      // Supplied from outside the suite beside the job, by its bare name.
      const RecordFile hmax(s.job.folderOrCurrent() / kSubsoilDepthFile, 8);
      auto bytes = hmax.readRange(0, elements.size());
      if (!bytes) return bytes.status();
      for (std::size_t e = 0; e < elements.size(); ++e) layerValues.push_back(decodeF64(bytes->data() + 8 * e));
      // Every pass of a layered subsoil reads the values; the last one
      // removes the file.
      if (s.CurrentCase + s.CasesPerSolve - 1 >= s.header.schemeCount) (void)hmax.remove();
    }
  }
  const bool egrExists = s.job.typed(files::kEGR).exists();
  const auto swb = s.results.typed(files::kSWB);
  const auto swr = s.results.typed(files::kSWR);
  const auto swg = s.results.typed(files::kSWG);

  for (std::size_t k = 0; k < caseCount; ++k) {
    const std::int32_t caseNumber = s.CurrentCase + static_cast<std::int32_t>(k);
    auto x = ReadDisplacementVector(s.scratchFolder / kDisplacementFileName, N, static_cast<std::int32_t>(k) + 1);
    if (!x) return x.status();

    std::vector<TBarForcesRec> barBlock;
    if (bars > 0) {
      auto block = swb.readRange(static_cast<std::size_t>(caseNumber - 1) * bars, bars);
      if (!block) return block.status();
      barBlock = std::move(*block);
      for (std::size_t b = 0; b < bars; ++b) {
        if (Status st = progress.step(); !st) return st;
        if (switches && switches->isBarSwitchedOff(static_cast<std::int32_t>(b) + 1)) continue;
        auto c = correction(b);
        if (!c) return c.status();
        if (*c && (*c)->flags[0] == TCorrectionRec::kSwitchedOff) {
          setCorrectedAxialForce(barBlock[b], **c);
          continue;
        }
        auto pair = in.elements.read(b);
        if (!pair) return pair.status();
        if (pair->forces.dofPerNode == 6 && s.header.analysisKind > 1 && code != 0) {
          clearBarForces(barBlock[b]);
          continue;
        }
        addElasticEndForces(barBlock[b], pair->forces, *x);
        if (b < in.spanLoadGains.size())
          for (std::size_t j = 0; j < 12; ++j) barBlock[b].endForces[j] -= in.spanLoadGains[b][j];
      }
    }

    if (supports > 0) {
      auto block = swr.readRange(static_cast<std::size_t>(caseNumber - 1) * supports, supports);
      if (!block) return block.status();
      for (std::size_t r = 0; r < supports; ++r) {
        if (Status st = progress.step(); !st) return st;
        const TSupportSpringRec& spring = springs[r];
        ComponentFlags acting{};
        if (switches && spring.node > 0 && static_cast<std::size_t>(spring.node) <= switches->supportDofActive.size())
          acting = switches->supportDofActive[static_cast<std::size_t>(spring.node - 1)];
        auto c = correction(bars + plates + r);
        if (!c) return c.status();
        updateReaction((*block)[r], spring, acting, *x, *c ? &**c : nullptr);
      }
      if (Status st = swr.writeRange(static_cast<std::size_t>(caseNumber - 1) * supports, *block); !st) return st;
    }

    if (k == 0 && s.header.layeredSpringCount > 0) {
      auto wgr = s.job.typed(files::kWGR).readAll();
      if (!wgr) return wgr.status();
      std::vector<TSpringResultRec> results;
      for (std::size_t i = 0; i < wgr->size() && supports + i < springs.size(); ++i)
        results.push_back(springResult((*wgr)[i], springs[supports + i], *x));
      if (Status st = s.results.typed(files::kSWZ).writeFresh(results); !st) return st;
    }

    if (!elements.empty()) {
      std::vector<TFoundationResultRec> results;
      for (std::size_t e = 0; e < elements.size(); ++e) {
        if (Status st = progress.step(); !st) return st;
        const TFoundationElementRec& element = elements[e];
        auto c = correction(bars + plates + springRecords + e);
        if (!c) return c.status();
        FoundationResultInput fin;
        fin.switchedOff = switches && switches->isFoundationSwitchedOff(model, element.element);
        fin.correction = *c ? &**c : nullptr;
        fin.setStates = nonlinear && egrExists;
        fin.normalDirection = subsoilNormalDirection(model.kind);
        if (e < layerValues.size()) fin.layerValue = layerValues[e];
        results.push_back(foundationResult(element, *x, fin));
        const std::int32_t position = model.barPosition(element.element);
        if (model.kind < ModelKind::Solid && position > 0 && static_cast<std::size_t>(position) <= barBlock.size())
          addFoundationToBarForces(barBlock[static_cast<std::size_t>(position - 1)], results.back(), element.length);
      }
      if (Status st = swg.writeRange(static_cast<std::size_t>(caseNumber - 1) * elements.size(), results); !st)
        return st;
    }
    if (bars > 0)
      if (Status st = swb.writeRange(static_cast<std::size_t>(caseNumber - 1) * bars, barBlock); !st) return st;
  }
  return Status::ok();
}

}  // namespace tarvo
