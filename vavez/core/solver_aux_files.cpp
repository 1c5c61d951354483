#include "vavez/core/solver_aux_files.h"
#include "jobfiles/bound_files.h"

#include <algorithm>

#include "platform/core/record_bytes.h"

namespace tarvo {

namespace {

template <typename T>
Status readIfPresent(const JobFiles& job, const JobFile<T>& file, std::optional<std::vector<T>>& out) {
  if (!job.exists(file.extension())) return Status::ok();
  auto r = job.readAll(file);
  if (!r) return r.status();
  out = std::move(*r);
  return Status::ok();
}

void stageOrDelete(FileSetCommit& commit, const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) commit.remove(path);
  else commit.replace(path, std::move(bytes));
}

bool hasNodeTemperatures(const TLoadSchemeRec& s) { return s.hasLoadKind(LoadKind::NodeTemperatures); }

}  // namespace

TDofLinkRec dofPatternOf(ModelKind kind) {
  // UX, UY, UZ, RX, RY, RZ: 1 = not used by the kind.
  std::array<int, 6> unused{};
  switch (kind) {
    case ModelKind::PlaneTruss: unused = {0, 1, 0, 1, 1, 1}; break;
    case ModelKind::SpaceTruss: unused = {0, 0, 0, 1, 1, 1}; break;
    case ModelKind::StraightBeam: unused = {0, 0, 1, 1, 1, 0}; break;
    case ModelKind::PlaneFrame: unused = {0, 1, 0, 1, 0, 1}; break;
    case ModelKind::Grillage: unused = {1, 1, 0, 0, 0, 1}; break;
    case ModelKind::Axisymmetric:
    case ModelKind::Disc: unused = {0, 0, 1, 1, 1, 1}; break;
    case ModelKind::Plate: unused = {1, 1, 0, 0, 0, 1}; break;
    default: break;
  }
  TDofLinkRec rec;
  for (std::size_t j = 0; j < 6; ++j) rec.links[j] = unused[j] ? TDofLinkRec::kUnused : TDofLinkRec::kUsed;
  return rec;
}

Result<SolverAuxInputs> ReadSolverAuxInputs(const JobFiles& job, const TJobHeaderRec& header) {
  SolverAuxInputs in;
  if (Status s = readIfPresent(job, files::kZMB, in.switchedBars); !s) return s;
  if (Status s = readIfPresent(job, files::kTEW, in.nodeTemperatures); !s) return s;
  if (Status s = readIfPresent(job, files::kTEO, in.temperaturePairs); !s) return s;
  if (Status s = readIfPresent(job, files::kMON, in.tensioning); !s) return s;
  auto schemes = job.readFirst(files::kWAR, header.schemeCount);
  if (!schemes) return schemes.status();
  in.schemes = std::move(*schemes);
  return in;
}

void interpolateToAuxNodes(const CalculationModel& model, std::vector<double>& values) {
  for (const AuxNodePosition& p : model.AuxNodePositions) {
    const double a = values[static_cast<std::size_t>(p.end1) - 1];
    const double b = values[static_cast<std::size_t>(p.end2) - 1];
    values[static_cast<std::size_t>(p.node) - 1] = a + (b - a) * p.t;
  }
}

std::optional<std::vector<TNodeTemperatureCalcRec>> nodeTemperaturesOf(const CalculationModel& model,
                                                                       const SolverAuxInputs& in) {
  const bool pairs = in.temperaturePairs.has_value();
  if (!pairs && !in.nodeTemperatures) return std::nullopt;
  std::vector<TNodeTemperatureCalcRec> out;
  const std::size_t count = model.nodes.size();
  for (std::size_t s = 0; s < in.schemes.size(); ++s) {
    if (!hasNodeTemperatures(in.schemes[s])) continue;
    const auto scheme = static_cast<std::int32_t>(s) + 1;
    std::vector<double> t1(count, 0.0), t2(count, 0.0);
    auto take = [&](std::int32_t node, double a, double b) {
      if (node < 1 || node > model.modelNodeCount) return;
      t1[static_cast<std::size_t>(node) - 1] = a;
      t2[static_cast<std::size_t>(node) - 1] = b;
    };
    if (pairs) {
      for (const auto& r : *in.temperaturePairs)
        if (r.scheme == scheme) take(r.node, r.temperature1, r.temperature2);
    } else {
      for (const auto& r : *in.nodeTemperatures)
        if (r.scheme == scheme) take(r.node, r.temperature, r.temperature);
    }
    interpolateToAuxNodes(model, t1);
    interpolateToAuxNodes(model, t2);
    for (std::size_t n = 0; n < count; ++n)
      if (t1[n] != 0 || t2[n] != 0) {
        TNodeTemperatureCalcRec rec;
        rec.node = static_cast<std::int32_t>(n) + 1;
        rec.scheme = scheme;
        rec.temperature1 = static_cast<float>(t1[n]);
        rec.temperature2 = static_cast<float>(t2[n]);
        out.push_back(rec);
      }
  }
  return out;
}

void StageSolverAuxFiles(const CalculationModel& model, const SolverAuxInputs& in, const JobFiles& job,
                         TJobHeaderRec& header, FileSetCommit& commit) {
  header.auxNodeCount = 0;
  header.kigCount = static_cast<std::int32_t>(model.GeneratedNodalSystems.size());
  header.calcNodeCount = model.calcNodeCount;

  stageOrDelete(commit, job.path("KIG"), encodeRecords(model.GeneratedNodalSystems));
  stageOrDelete(commit, job.path("ZMS"),
                model.segmentStiffness ? encodeRecords(*model.segmentStiffness) : std::vector<std::uint8_t>{});

  std::vector<TSwitchedBarRec> switched;
  if (in.switchedBars)
    for (const TSwitchedBarRec& r : *in.switchedBars) {
      if (r.scheme > header.schemeCount) continue;
      switched.push_back(r);
      for (const SegmentBar& s : model.segmentBars)
        if (s.modelBar == r.bar) switched.push_back({s.segmentBar, r.scheme});
    }
  stageOrDelete(commit, job.path("ZMC"), encodeRecords(switched));

  stageOrDelete(commit, job.path("ROW"),
                encodeRecords(std::vector<TDofLinkRec>(model.nodes.size(), dofPatternOf(model.kind))));

  const auto temperatures = nodeTemperaturesOf(model, in);
  stageOrDelete(commit, job.path("TEM"), temperatures ? encodeRecords(*temperatures) : std::vector<std::uint8_t>{});
  if (in.temperaturePairs && std::none_of(in.schemes.begin(), in.schemes.end(), hasNodeTemperatures))
    commit.remove(job.path("TEO"));

  std::vector<TTensioningRec> forces;
  if (in.tensioning)
    for (const TTensioningRec& r : *in.tensioning)
      if (r.kind != 0) forces.push_back(r);
  stageOrDelete(commit, job.path("MOS"), encodeRecords(forces));
}

}  // namespace tarvo
