/*
 * Adds the inertia forces of a rotating scheme to the current case's loads, from bar masses and
 * the .MAS records.
 */
#include "kalkor/engine/loads/rotation_loads_phase.h"
#include "jobfiles/bound_files.h"

#include "kalkor/engine/loads/rotation_loads.h"

namespace tarvo {

Status ApplySchemeMassLoads(RunState& s, const TLoadSchemeRec& scheme) {
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  // Must succeed before NodeMass, which dereferences work.selfWeight.
  if (Status st = ensureSelfWeight(s, c->work, c->model); !st) return st;
  // Without .MAS an empty list is stored, which also counts as read, so the file is not looked for
  // again.
  if (!c->work.masses) {
    std::vector<TMassRec> masses;
    if (s.job.exists("MAS")) {
      auto read = s.job.typed(files::kMAS).readAll();
      if (!read) return read.status();
      masses = std::move(*read);
    }
    c->work.masses = std::move(masses);
  }
  ApplyMassLoads(c->model, scheme, c->switches, NodeMass(c->model, *c->work.selfWeight, *c->work.masses), c->loads);
  return Status::ok();
}

}  // namespace tarvo
