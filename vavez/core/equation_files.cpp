#include "vavez/core/equation_files.h"

#include <cmath>
#include <numeric>

#include "jobfiles/bound_files.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/solver_aux_files.h"

namespace tarvo {

namespace {

template <typename T>
Status readAllIfPresent(const JobFiles& job, const JobFile<T>& file, std::vector<T>& out) {
  if (!job.exists(file.extension())) return Status::ok();
  auto r = job.readAll(file);
  if (!r) return r.status();
  out = std::move(*r);
  return Status::ok();
}

constexpr std::int32_t kNoEquation = -1;

// Groups of freedoms that share one equation; a group holding a freedom
// without an equation has none.
class FreedomGroups {
 public:
  explicit FreedomGroups(std::size_t count) : parent_(count), blocked_(count, false) {
    std::iota(parent_.begin(), parent_.end(), std::size_t{0});
  }
  std::size_t find(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void join(std::size_t a, std::size_t b) {
    a = find(a);
    b = find(b);
    if (a == b) return;
    parent_[b] = a;
    blocked_[a] = blocked_[a] || blocked_[b];
  }
  void block(std::size_t i) { blocked_[find(i)] = true; }
  bool blocked(std::size_t i) { return blocked_[find(i)]; }

 private:
  std::vector<std::size_t> parent_;
  std::vector<bool> blocked_;
};

}  // namespace

Result<EquationInputs> ReadEquationInputs(const JobFiles& job, const TJobHeaderRec& header) {
  EquationInputs in;
  in.hasRemovedDofs = job.exists("WIE");
  in.hasNodeLinks = job.exists("ZAL");
  in.hasNodalSystems = job.exists("KIW");
  if (header.supportCount > 0) {
    if (Status s = readAllIfPresent(job, files::kPOD, in.supports); !s) return s;
    if (in.supports.size() > static_cast<std::size_t>(header.supportCount))
      in.supports.resize(static_cast<std::size_t>(header.supportCount));
  }
  if (Status s = readAllIfPresent(job, files::kWIE, in.removedDofs); !s) return s;
  if (Status s = readAllIfPresent(job, files::kTGR, in.subsoilTypes); !s) return s;
  if (header.addImperfections != 0)
    if (Status s = readAllIfPresent(job, files::kIMP, in.imperfections); !s) return s;
  return in;
}

HorizontalSupport TestHorizontalSupport(ModelKind kind, const EquationInputs& in) {
  if (kind == ModelKind::Grillage || kind == ModelKind::Plate) return {true, false};
  HorizontalSupport out;
  const bool otherConstraints = in.hasRemovedDofs || in.hasNodeLinks || in.hasNodalSystems;
  if (otherConstraints) return out;
  for (const TSupportRec& s : in.supports)
    if (s.fixed[0] != 0) out.supported = true;
  for (const TSubsoilTypeRec& t : in.subsoilTypes)
    if (t.tangential != 0) out.supported = true;
  out.ask = !out.supported && kind != ModelKind::StraightBeam && kind != ModelKind::Axisymmetric;
  return out;
}

EquationFiles BuildEquationFiles(const CalculationModel& model, const ElementNodeLists& lists,
                                 const TJobHeaderRec& header, const EquationInputs& in,
                                 const HorizontalSupport& horizontal, const EquationOptions& options) {
  EquationFiles out;
  out.NodeMap.assign(model.nodes.size(), 0);

  std::size_t element = 0;
  for (std::size_t b = 0; b < model.bars.size(); ++b) {
    const TBarRec& bar = model.bars[b];
    if (!bar.isActive()) continue;
    const ElementNodes& slots = lists.elements[element++];
    TEquationBarRec rec;
    rec.barNumber = static_cast<std::int32_t>(b) + 1;
    rec.lengthRatio = b < model.LengthRatios.size() ? static_cast<float>(model.LengthRatios[b]) : 1.0f;
    rec.bar = bar;
    rec.bar.firstNode = slots[0];
    rec.bar.secondNode = slots[1];
    out.NodeMap[static_cast<std::size_t>(bar.firstNode) - 1] = slots[0];
    out.NodeMap[static_cast<std::size_t>(bar.secondNode) - 1] = slots[1];
    out.bars.push_back(rec);
  }

  const auto n = static_cast<std::size_t>(model.calcNodeCount);
  std::vector<std::int32_t> reverse(n + 1, 0);
  for (std::size_t node = 0; node < out.NodeMap.size(); ++node)
    if (const std::int32_t k = out.NodeMap[node]; k > 0) reverse[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(node) + 1;

  // Imperfections of the model nodes, carried to the auxiliary nodes by
  // their position so that the two nodes of a hinge stay together.
  const bool imperfect = header.addImperfections != 0;
  std::array<std::vector<double>, 3> offsets;
  if (imperfect) {
    for (auto& o : offsets) o.assign(model.nodes.size(), 0.0);
    for (const TImperfectionRec& r : in.imperfections)
      if (r.node >= 1 && r.node <= model.modelNodeCount)
        for (std::size_t c = 0; c < 3; ++c) offsets[c][static_cast<std::size_t>(r.node) - 1] = r.displacement[c];
    for (auto& o : offsets) interpolateToAuxNodes(model, o);
  }
  for (std::size_t k = 1; k <= n; ++k) {
    const std::int32_t node = reverse[k];
    const TNodeRec& p = model.node(node);
    const auto i = static_cast<std::size_t>(node) - 1;
    TEquationNodeRec rec;
    rec.node = node;
    rec.hostNode = model.HostNodes[i];
    rec.x = p.x + (imperfect ? offsets[0][i] : 0.0);
    rec.y = p.y + (imperfect ? offsets[1][i] : 0.0);
    rec.z = p.z + (imperfect ? offsets[2][i] : 0.0);
    out.nodes.push_back(rec);
  }

  // Freedom j of calculation node k is entry (k - 1) * 6 + j.
  auto at = [](std::int32_t k, std::size_t j) { return (static_cast<std::size_t>(k) - 1) * 6 + j; };
  auto calcOf = [&out](std::int32_t node) {
    return node >= 1 && static_cast<std::size_t>(node) <= out.NodeMap.size() ? out.NodeMap[static_cast<std::size_t>(node) - 1] : 0;
  };
  std::vector<std::int32_t> dof(n * 6, 0);
  const TDofLinkRec pattern = dofPatternOf(model.kind);
  for (std::size_t k = 1; k <= n; ++k)
    for (std::size_t j = 0; j < 6; ++j) dof[at(static_cast<std::int32_t>(k), j)] = pattern.links[j];
  if (model.kind == ModelKind::Axisymmetric)
    for (std::size_t node = 0; node < model.nodes.size(); ++node)
      if (std::abs(model.nodes[node].x) < 1e-6 && out.NodeMap[node] > 0) dof[at(out.NodeMap[node], 0)] = kNoEquation;
  for (const TRemovedDofRec& r : in.removedDofs)
    if (const std::int32_t k = calcOf(r.node); k > 0)
      for (std::size_t j = 0; j < 6; ++j)
        if (r.removed[j] != 0) dof[at(k, j)] = kNoEquation;
  if (model.kind == ModelKind::StraightBeam && !horizontal.supported && n > 0) dof[at(1, 0)] = kNoEquation;
  if (header.naturalVibration != 0 && !options.supportFlexibility)
    for (const TSupportRec& s : in.supports)
      if (const std::int32_t k = calcOf(s.node); k > 0)
        for (std::size_t j = 0; j < 6; ++j)
          if (s.fixed[j] != 0) dof[at(k, j)] = kNoEquation;

  FreedomGroups groups(n * 6);
  for (std::size_t i = 0; i < dof.size(); ++i)
    if (dof[i] == kNoEquation) groups.block(i);
  const bool nonlinear = header.analysisKind == static_cast<std::uint8_t>(AnalysisKind::Nonlinear);
  for (const TDependentNodesRec& link : model.NodeLinks) {
    const std::int32_t a = calcOf(link.nodeA), b = calcOf(link.nodeB);
    if (a <= 0 || b <= 0) continue;
    for (std::size_t j = 0; j < 6; ++j)
      if (link.common[j] != 0 || (link.stiffness[j] > 0 && nonlinear)) groups.join(at(a, j), at(b, j));
  }

  std::vector<std::int32_t> groupNumber(n * 6, 0);
  out.numbers.resize(n);
  for (std::size_t k = 1; k <= n; ++k)
    for (std::size_t j = 0; j < 6; ++j) {
      const std::size_t i = at(static_cast<std::int32_t>(k), j);
      if (groups.blocked(i)) continue;
      std::int32_t& number = groupNumber[groups.find(i)];
      if (number == 0) number = ++out.equationCount;
      out.numbers[k - 1].equations[j] = number;
    }
  return out;
}

void StageEquationFiles(const EquationFiles& files, const CalculationModel& model, const JobFiles& job,
                        TJobHeaderRec& header, FileSetCommit& commit) {
  auto stage = [&commit](const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) commit.remove(path);
    else commit.replace(path, std::move(bytes));
  };
  stage(job.path("BES"), encodeRecords(files.bars));
  stage(job.path("WES"), encodeRecords(files.nodes));
  stage(job.path("NUR"), encodeRecords(files.numbers));
  header.calcPlaneElementCount = 0;
  header.activeBarCount = static_cast<std::int32_t>(files.bars.size());
  header.equationCount = files.equationCount;
  header.calcNodeCount = static_cast<std::int32_t>(files.nodes.size());
  header.auxNodeCount = model.extraNodes();
  header.segmentBarCount = model.extraBars();
}

}  // namespace tarvo
