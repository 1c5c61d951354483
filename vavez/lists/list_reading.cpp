// Filling the editor's tables that a list shows from the job's files.

#include "vavez/lists/list_reading.h"

#include "jobfiles/bound_files.h"

namespace tarvo {
namespace {

template <typename T>
Status readWhole(const JobFiles& job, const JobFile<T>& file, std::vector<T>& table) {
  if (!table.empty() || !job.exists(file.extension())) return Status::ok();
  auto all = job.readAll(file);
  if (!all) return all.status();
  table = std::move(*all);
  return Status::ok();
}

// A constraint or subsoil table the list loads stays loaded, as a command's
// load does.
template <typename T>
Status readWhole(const JobFiles& job, const JobFile<T>& file, LoadedList<T>& table) {
  if (table || !job.exists(file.extension())) return Status::ok();
  auto all = job.readAll(file);
  if (!all) return all.status();
  table = std::move(*all);
  return Status::ok();
}

template <typename T>
Status readKind(const JobFiles& job, const TLoadSchemeRec& rec, LoadKind kind, const JobFile<T>& file,
                std::int32_t scheme, std::vector<T>& table) {
  if (!rec.hasLoadKind(kind)) return Status::ok();
  return fillSchemeList(job, file, scheme, table);
}

}  // namespace

Status readListTables(EditorState& state) {
  const JobFiles& job = state.store.job;
  if (Status st = readWhole(job, files::kMAS, state.scheme.ConcentratedMasses); !st) return st;
  BoundaryState& b = state.boundary;
  if (Status st = readWhole(job, files::kWIE, b.RemovedDofs); !st) return st;
  if (Status st = readWhole(job, files::kZAL, b.DependentNodePairs); !st) return st;
  if (Status st = readWhole(job, files::kEGR, b.SubsoilElements); !st) return st;
  const std::int32_t scheme = state.data.CurrentScheme;
  if (scheme <= 0) return Status::ok();
  SchemeState& s = state.scheme;
  const TLoadSchemeRec& rec = s.CurrentSchemeRecord;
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
  if (st && rec.forcesFromFile != 0) st = fillSchemeList(job, files::kSPR, scheme, s.SchemeFieldForces);
  return st;
}

}  // namespace tarvo
