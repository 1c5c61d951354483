// Reading the lists' tables from the job's files.

#include "vavez/lists/list_sources.h"

#include "jobfiles/bound_files.h"

namespace tarvo {
namespace {

template <typename T>
Status readWhole(const JobFiles& job, const JobFile<T>& file, std::vector<T>& out) {
  out.clear();
  if (!job.exists(file.extension())) return Status::ok();
  auto all = job.readAll(file);
  if (!all) return all.status();
  out = std::move(*all);
  return Status::ok();
}

template <typename T>
Status readKind(const JobFiles& job, const TLoadSchemeRec& rec, LoadKind kind, const JobFile<T>& file,
                std::int32_t scheme, std::vector<T>& out) {
  out.clear();
  if (rec.loadKinds[static_cast<std::size_t>(kind)] == 0) return Status::ok();
  auto records = readSchemeRecords(job, file, scheme);
  if (!records) return records.status();
  out = std::move(*records);
  return Status::ok();
}

}  // namespace

Status readListSources(const JobFiles& job, std::int32_t scheme, ListSources& s) {
  s = ListSources{};
  if (Status st = readWhole(job, files::kMAS, s.ConcentratedMasses); !st) return st;
  if (Status st = readWhole(job, files::kWIE, s.RemovedDofs); !st) return st;
  if (Status st = readWhole(job, files::kZAL, s.DependentNodePairs); !st) return st;
  if (Status st = readWhole(job, files::kEGR, s.SubsoilElements); !st) return st;
  if (scheme <= 0 || !job.exists(files::kWAR.extension())) return Status::ok();
  auto schemes = job.readAll(files::kWAR);
  if (!schemes) return schemes.status();
  if (static_cast<std::size_t>(scheme) > schemes->size()) return Status::ok();
  const TLoadSchemeRec& rec = (*schemes)[static_cast<std::size_t>(scheme - 1)];
  s.CurrentSchemeRecord = rec;
  Status st = readKind(job, rec, LoadKind::MovingForces, files::kSRU, scheme, s.SchemeMovingForces);
  if (st) st = readKind(job, rec, LoadKind::NodalForces, files::kSKU, scheme, s.SchemeNodalForces);
  if (st) st = readKind(job, rec, LoadKind::BarLineLoads, files::kLIB, scheme, s.SchemeBeamLineLoads);
  if (st) st = readKind(job, rec, LoadKind::PlateLineLoads, files::kLIP, scheme, s.SchemePlateLineLoads);
  if (st) st = readKind(job, rec, LoadKind::NodeTemperatures, files::kTEW, scheme, s.SchemeNodeTemperatures);
  if (st) st = readKind(job, rec, LoadKind::BarTemperatureIncrements, files::kTEB, scheme, s.SchemeBeamIncrements);
  if (st) st = readKind(job, rec, LoadKind::PlateTemperatureIncrements, files::kTEP, scheme, s.SchemePlateIncrements);
  if (st) st = readKind(job, rec, LoadKind::BarShrinkage, files::kSKB, scheme, s.SchemeBeamShrinkage);
  if (st) st = readKind(job, rec, LoadKind::PlateShrinkage, files::kSKP, scheme, s.SchemePlateShrinkage);
  if (st) st = readKind(job, rec, LoadKind::Tensioning, files::kMON, scheme, s.SchemeTensioning);
  if (st) st = readKind(job, rec, LoadKind::InitialDisplacements, files::kPRW, scheme, s.SchemeInitialDisplacements);
  if (st && rec.forcesFromFile != 0) {
    auto field = readSchemeRecords(job, files::kSPR, scheme);
    if (!field) return field.status();
    s.SchemeFieldForces = std::move(*field);
  }
  return st;
}

}  // namespace tarvo
