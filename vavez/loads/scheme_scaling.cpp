/*
 * Multiplies the values of one load kind in the open scheme's lists in memory. Most kinds are
 * changed in place, but a line load only names a type, so its scaling appends changed copies of
 * the types to .TYL and redirects the entries to them. That file is written before the lists are
 * replaced, and a failure returns before SchemeChanged is set.
 */
#include "vavez/loads/scheme_scaling.h"

#include <map>

#include "jobfiles/bound_files.h"

namespace tarvo {

namespace {

// The fold runs over the member pointers given, so each entry has just those fields multiplied.
// The product is formed in double and rounded to float once.
template <typename Rec, typename... Fields>
void scaleEach(std::vector<Rec>& list, double f, Fields... fields) {
  for (Rec& r : list) ((r.*fields = static_cast<float>(r.*fields * f)), ...);
}

Status scaleLineLoadTypes(const JobFiles& job, SchemeState& s, double f) {
  std::vector<TLineLoadTypeRec> types;
  if (job.exists(files::kTYL.extension())) {
    auto read = job.readAll(files::kTYL);
    if (!read) return read.status();
    types = std::move(*read);
  }
  // Only numbers 1 to this count are valid sources. Entries outside that range keep their number,
  // and the copies appended later are never taken as originals.
  const std::size_t before = types.size();
  // Maps an old type number to its copy and serves both lists, so a type shared by bars and edges
  // is copied once. With 5 types, entries naming 2, 2 and 4 become 6, 6 and 7.
  std::map<std::int32_t, std::int32_t> copyOf;
  const auto copy = [&](std::vector<TLineLoadRec>& list) {
    for (TLineLoadRec& r : list) {
      if (r.type < 1 || static_cast<std::size_t>(r.type) > before) continue;
      auto [at, fresh] = copyOf.try_emplace(r.type, 0);
      if (fresh) {
        // Taken by value, because push_back below may move the vector's storage.
        TLineLoadTypeRec t = types[static_cast<std::size_t>(r.type - 1)];
        t.name = "Skalowana";
        for (auto* values : {&t.startForce, &t.endForce, &t.startMoment, &t.endMoment})
          for (float& v : *values) v = static_cast<float>(v * f);
        types.push_back(t);
        // Type numbers start at 1, so the size after the append is the number of the new type.
        at->second = static_cast<std::int32_t>(types.size());
      }
      r.type = at->second;
    }
  };
  // Renumbering is done on working copies, so a failed write leaves the scheme's own lists naming
  // the old types.
  std::vector<TLineLoadRec> bars = s.SchemeBeamLineLoads, edges = s.SchemePlateLineLoads;
  copy(bars);
  copy(edges);
  // No entry named an existing type, so the file is neither rewritten nor created.
  if (types.size() == before) return Status::ok();
  if (Status st = job.typed(files::kTYL).rewrite(types); !st) return st;
  s.SchemeBeamLineLoads = std::move(bars);
  s.SchemePlateLineLoads = std::move(edges);
  return Status::ok();
}

}  // namespace

Status scaleSchemeKind(const JobFiles& job, SchemeState& s, ScaledKind kind, double f) {
  switch (kind) {
    case ScaledKind::NodalForces:
      scaleEach(s.SchemeNodalForces, f, &TNodalForceRec::px, &TNodalForceRec::py, &TNodalForceRec::pz,
                &TNodalForceRec::mx, &TNodalForceRec::my, &TNodalForceRec::mz);
      break;
    case ScaledKind::LineLoads:
      if (Status st = scaleLineLoadTypes(job, s, f); !st) return st;
      break;
    case ScaledKind::NodeTemperatures:
      scaleEach(s.SchemeNodeTemperatures, f, &TNodeTemperatureRec::temperature);
      scaleEach(s.SchemeNodeTemperaturePairs, f, &TNodeTemperaturePairRec::temperature1,
                &TNodeTemperaturePairRec::temperature2);
      break;
    case ScaledKind::TemperatureIncrements:
      scaleEach(s.SchemeBeamIncrements, f, &TTemperatureIncrementRec::increment1,
                &TTemperatureIncrementRec::increment2);
      // A plate's increment is the second value; the first is not scaled.
      scaleEach(s.SchemePlateIncrements, f, &TTemperatureIncrementRec::increment2);
      break;
    case ScaledKind::Shrinkage:
      scaleEach(s.SchemeBeamShrinkage, f, &TShrinkageRec::strain);
      scaleEach(s.SchemePlateShrinkage, f, &TShrinkageRec::strain);
      break;
    case ScaledKind::Tensioning:
      scaleEach(s.SchemeTensioning, f, &TTensioningRec::value);
      break;
    case ScaledKind::InitialDisplacements:
      scaleEach(s.SchemeInitialDisplacements, f, &TInitialDisplacementRec::ux, &TInitialDisplacementRec::uy,
                &TInitialDisplacementRec::uz, &TInitialDisplacementRec::rx, &TInitialDisplacementRec::ry,
                &TInitialDisplacementRec::rz);
      break;
  }
  // Reached also when the lists were empty; only a failed line-load scaling returns earlier.
  s.SchemeChanged = true;
  return Status::ok();
}

}  // namespace tarvo
