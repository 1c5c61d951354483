/*
 * Gathers what ApplyTensioning needs from the run state and the job files, then applies it to the
 * loads of the current case. Without either file it returns before the load context is asked for,
 * and a failed read ends it before any tensioning is added.
 */
#include "kalkor/engine/loads/tensioning_phase.h"
#include "jobfiles/bound_files.h"

#include "kalkor/engine/loads/tensioning.h"

namespace tarvo {

Status ApplySchemeTensioning(RunState& s, const TLoadSchemeRec&) {
  const bool mon = s.job.exists("MON"), mos = s.job.exists("MOS");
  if (!mon && !mos) return Status::ok();
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  std::vector<TTensioningRec> tensioning, removed;
  if (mon) {
    auto records = s.job.typed(files::kMON).readAll();
    if (!records) return records.status();
    tensioning = SchemeRecords<TTensioningRec>(std::move(*records)).forCase(s.CurrentCase, c->work.rules.derivedJob);
  }
  if (mos) {
    auto records = s.job.typed(files::kMOS).readAll();
    if (!records) return records.status();
    // These records stay unfiltered, because ApplyTensioning itself tests each one against the
    // rules.
    removed = std::move(*records);
  }
  auto properties = readBarStrainProperties(s);
  if (!properties) return properties.status();
  if (Status st = readStrainSpanBlock(s, *c); !st) return st;
  RunMessages ui(s.progress);
  ApplyTensioning(c->model, c->work.rules, c->switches, *properties, s.analysisKind(), tensioning, removed,
                  c->loads, ui);
  return Status::ok();
}

}  // namespace tarvo
