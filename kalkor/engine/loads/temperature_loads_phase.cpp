/*
 * Runs the temperature loads of a scheme from file to load vector. Both routines follow the same
 * path: leave early when their file is absent, get the shared context, read records and
 * properties, make sure the span block is in memory, and then apply the records of the current
 * case. The first failing read ends the routine with its status before any load is added. The
 * results stay in the context's loads.
 */
#include "kalkor/engine/loads/temperature_loads_phase.h"
#include "jobfiles/bound_files.h"

#include <algorithm>

#include "jobfiles/property_records.h"
#include "kalkor/engine/model/calc_model_builder.h"

namespace tarvo {

Status readStrainSpanBlock(RunState& s, SchemeLoadContext& c) {
  // The shared reader serves models that keep span loads; the rest of this function covers the
  // others, whose bars still need a record for their axial force.
  if (KeepsSpanLoads(c.model)) return readSpanBlock(s, c.work, c.model);
  // A second read would replace loads.spans and lose the end forces already added there.
  if (c.work.spansRead) return Status::ok();
  auto block = ReadSpanLoadBlock(s.results.typed(files::kSWB), c.loads.caseNumber, c.model.bars.size());
  if (!block) return block.status();
  c.loads.spans = std::move(*block);
  // Set after a successful read only, so a failure does not pass for a loaded block.
  c.work.spansRead = true;
  return Status::ok();
}

Result<BarStrainProperties> readBarStrainProperties(const RunState& s) {
  auto materials = s.job.readFirst(files::kMAT, s.header.materialCount);
  if (!materials) return materials.status();
  auto sections = s.job.readFirst(files::kPRZ, s.header.sectionCount);
  if (!sections) return sections.status();
  return MakeBarStrainProperties(*materials, *sections);
}

Status ApplySchemeTemperatureLoads(RunState& s, const TLoadSchemeRec&) {
  if (!s.job.exists("TEM")) return Status::ok();
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  auto temperatures = s.job.typed(files::kTEM).readAll();
  if (!temperatures) return temperatures.status();
  auto properties = readBarStrainProperties(s);
  if (!properties) return properties.status();
  // Must come before the loads are applied, because the axial end forces are added to these
  // records.
  if (Status st = readStrainSpanBlock(s, *c); !st) return st;
  const SchemeRecords<TNodeTemperatureCalcRec> records(std::move(*temperatures));
  RunMessages ui(s.progress);
  ApplyTemperatureLoads(c->model, c->work.rules, c->switches, *properties,
                        records.forCase(s.CurrentCase, c->work.rules.derivedJob), c->loads, ui);
  return Status::ok();
}

Status ApplySchemeTemperatureGradients(RunState& s, const TLoadSchemeRec&) {
  if (!s.job.exists("TEB")) return Status::ok();
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  auto increments = s.job.typed(files::kTEB).readAll();
  if (!increments) return increments.status();
  auto properties = readBarStrainProperties(s);
  if (!properties) return properties.status();
  // Bars that take loads as trusses get no gradient moments, so the extra read that
  // readStrainSpanBlock makes for their sake is not needed.
  if (Status st = readSpanBlock(s, c->work, c->model); !st) return st;
  const SchemeRecords<TTemperatureIncrementRec> records(std::move(*increments));
  // Any nonzero header value selects the gradient per metre.
  const GradientInput input = s.header.temperatureGradient != 0 ? GradientInput::PerMetre
                                                                : GradientInput::AcrossSection;
  RunMessages ui(s.progress);
  ApplyTemperatureGradients(c->model, c->work.rules, c->switches, *properties, input,
                            records.forCase(s.CurrentCase, c->work.rules.derivedJob), c->loads, ui);
  return Status::ok();
}

}  // namespace tarvo
