/*
 * Reads .SKB, the strain properties and the span block, then hands the current case's records to
 * ApplyShrinkage; a failed read returns before any load is added.
 */
#include "kalkor/engine/loads/shrinkage_phase.h"
#include "jobfiles/bound_files.h"

#include "kalkor/engine/loads/shrinkage.h"

namespace tarvo {

Status ApplySchemeShrinkage(RunState& s, const TLoadSchemeRec&) {
  if (!s.job.exists("SKB")) return Status::ok();
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  auto shrinkage = s.job.typed(files::kSKB).readAll();
  if (!shrinkage) return shrinkage.status();
  auto properties = readBarStrainProperties(s);
  if (!properties) return properties.status();
  // Has to precede ApplyShrinkage, which adds end forces to the span records held in memory.
  if (Status st = readStrainSpanBlock(s, *c); !st) return st;
  const SchemeRecords<TShrinkageRec> records(std::move(*shrinkage));
  RunMessages ui(s.progress);
  ApplyShrinkage(c->model, c->work.rules, c->switches, *properties,
                 records.forCase(s.CurrentCase, c->work.rules.derivedJob), c->loads, ui);
  return Status::ok();
}

}  // namespace tarvo
