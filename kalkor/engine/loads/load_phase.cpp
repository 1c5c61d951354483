/*
 * Gathers the loads of each scheme and hands them to the solver's files. The scheme routines share
 * one work object, reached through schemeLoadContext: job records are read on first use, kept
 * there for later cases, and added to the loads of the current case in slices. WriteNodeLoadVector
 * has to follow the load routines of a case, because it stores the collected loads and then drops
 * them. FinishLoads closes the whole phase by writing the sums, and installLoadPhases puts the
 * routines into the solver's table.
 */
#include "kalkor/engine/loads/load_phase.h"
#include "jobfiles/bound_files.h"

#include <algorithm>

#include "common/core/user_interface.h"
#include "jobfiles/property_records.h"
#include "kalkor/engine/model/calc_model_builder.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/loads/line_loads.h"
#include "kalkor/engine/loads/load_phase_work.h"
#include "kalkor/engine/loads/moving_forces.h"
#include "kalkor/engine/loads/nodal_forces.h"
#include "kalkor/engine/loads/self_weight.h"
#include "kalkor/engine/loads/imposed_displacements_phase.h"
#include "kalkor/engine/loads/rotation_loads_phase.h"
#include "kalkor/engine/loads/shrinkage_phase.h"
#include "kalkor/engine/loads/temperature_loads_phase.h"
#include "kalkor/engine/loads/tensioning_phase.h"

namespace tarvo {

namespace {

template <typename T>
Result<std::vector<T>> readAllOf(const JobFiles& job, std::string_view ext) {
  return job.typed<T>(ext).readAll();
}

Vec3 gravityOf(const TLoadSchemeRec& scheme) { return {scheme.gravity[0], scheme.gravity[1], scheme.gravity[2]}; }

// Applies a scheme's records slice by slice, handing control to the watcher
// between slices, so that a scheme with a great many loads stays
// answerable. A record costs `unitsPerRecord` units of work. Rules that
// cannot weigh the records take them whole, so their message comes once.
template <typename Rec, typename Apply>
Status applyInSlices(RunState& s, const LoadRules& rules, const std::vector<Rec>& records,
                     std::int64_t unitsPerRecord, Apply apply) {
  const bool usable = !rules.derivedJob || rules.derivedMultipliers.has_value();
  // An empty list has to be caught here too, since the loop below would not call apply for it even
  // once.
  if (records.empty() || !usable) {
    apply(records);
    return Status::ok();
  }
  // Whole records that fit into one stride: a stride of 1000 at 300 units each gives 3. The outer
  // limit of 1 matters when a record costs more than the stride, as a slice of 0 would never
  // advance; the inner one prevents division by zero.
  const auto slice = static_cast<std::size_t>(std::max<std::int64_t>(1, s.responsiveStride / std::max<std::int64_t>(unitsPerRecord, 1)));
  for (std::size_t first = 0; first < records.size(); first += slice) {
    const std::size_t last = std::min(records.size(), first + slice);
    apply(std::vector<Rec>(records.begin() + static_cast<std::ptrdiff_t>(first),
                           records.begin() + static_cast<std::ptrdiff_t>(last)));
    // A failure here stops the remaining slices, but those already applied stay in the loads.
    if (Status st = s.keepResponsive(static_cast<std::int64_t>(last - first) * unitsPerRecord); !st) return st;
  }
  return Status::ok();
}

}  // namespace

Status ApplySchemeSelfWeight(RunState& s, const TLoadSchemeRec& scheme) {
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  // The self-weight data and the span loads must both be in place before the first slice of bars
  // is applied.
  if (Status st = ensureSelfWeight(s, c->work, c->model); !st) return st;
  if (Status st = readSpanBlock(s, c->work, c->model); !st) return st;
  const Vec3 g = gravityOf(scheme);
  const std::size_t bars = c->model.bars.size();
  const auto slice = static_cast<std::size_t>(std::max<std::int64_t>(s.responsiveStride, 1));
  // Each pass covers the bars from first up to, but not including, last, so no bar is weighed
  // twice.
  for (std::size_t first = 0; first < bars; first += slice) {
    const std::size_t last = std::min(bars, first + slice);
    ApplySelfWeight(c->model, c->work.rules, *c->work.selfWeight, g, c->loads, first, last);
    if (Status st = s.keepResponsive(static_cast<std::int64_t>(last - first)); !st) return st;
  }
  // Masses count only if the scheme asks for them. The list is not split by case: the same records
  // serve each scheme, weighted by that scheme's gravity.
  if (scheme.addMassWeight != 0 && s.job.exists("MAS")) {
    if (!c->work.masses) {
      auto masses = readAllOf<TMassRec>(s.job, "MAS");
      if (!masses) return masses.status();
      c->work.masses = std::move(*masses);
    }
    return applyInSlices(s, c->work.rules, *c->work.masses, 1, [&](const std::vector<TMassRec>& masses) {
      ApplyMassWeight(c->model, c->work.rules, masses, g, c->loads);
    });
  }
  return Status::ok();
}

Status ApplySchemeMovingLoads(RunState& s, const TLoadSchemeRec&) {
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  if (!s.job.exists("SRU")) return Status::ok();
  LoadPhaseWork& w = c->work;
  if (!w.movingForces) {
    // Forces added one by one need no set: without one they are placed
    // with the job's pick tolerance, as the editor accepted them.
    const double pick = s.header.pickTolerance;
    w.movingTolerance = pick > 0 ? pick : 0.01;
    if (s.job.exists("DRU")) {
      auto sets = s.job.typed(files::kDRU).readAll();
      if (!sets) return sets.status();
      if (!sets->empty()) w.movingTolerance = sets->front().pickTolerance;
    }
    auto forces = readAllOf<TMovingForceRec>(s.job, "SRU");
    if (!forces) return forces.status();
    // Filled last, because this is what the check above looks at: after a failed read it is still
    // empty and the next call reads again.
    w.movingForces.emplace(std::move(*forces));
  }
  if (Status st = readSpanBlock(s, w, c->model); !st) return st;
  // Each force is looked for along every bar.
  const auto perForce = static_cast<std::int64_t>(std::max<std::size_t>(c->model.bars.size(), 1));
  // With a stride of 10000 and 500 bars, one slice holds 20 forces. The list is picked with false
  // where nodal forces and line loads pass the derived-job flag.
  return applyInSlices(s, w.rules, w.movingForces->forCase(s.CurrentCase, false), perForce,
                       [&](const std::vector<TMovingForceRec>& forces) {
                         const UnplacedForces lost = ApplyMovingLoads(
                             c->model, forces, w.movingTolerance, s.header.calcPlaneElementCount > 0, c->loads);
                         if (lost.count == 0) return;
                         auto& losses = w.unplacedMovingForces;
                         // Slices of one case share an entry: losses of 2, 0 and 1 forces end as a
                         // single entry with count 3. A new entry is opened only when the last one
                         // belongs to another case.
                         if (losses.empty() || losses.back().scheme != s.CurrentCase)
                           losses.push_back({s.CurrentCase, 0, 0});
                         losses.back().count += lost.count;
                         losses.back().load += lost.load;
                       });
}

Status ApplySchemeNodalForces(RunState& s, const TLoadSchemeRec&) {
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  if (!s.job.exists("SKU")) return Status::ok();
  LoadPhaseWork& w = c->work;
  // The file is read for the first case that needs it; later cases only pick their own records
  // from the kept set.
  if (!w.nodalForces) {
    auto forces = readAllOf<TNodalForceRec>(s.job, "SKU");
    if (!forces) return forces.status();
    w.nodalForces.emplace(std::move(*forces));
  }
  RunMessages ui(s.progress);
  return applyInSlices(s, w.rules, w.nodalForces->forCase(s.CurrentCase, w.rules.derivedJob), 1,
                       [&](const std::vector<TNodalForceRec>& forces) {
                         ApplyNodalForces(c->model, w.rules, c->switches, forces, c->loads, ui);
                       });
}

Status ApplySchemeLineLoads(RunState& s, const TLoadSchemeRec&) {
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  if (!s.job.exists("LIB")) return Status::ok();
  LoadPhaseWork& w = c->work;
  if (!w.lineLoads) {
    auto types = readAllOf<TLineLoadTypeRec>(s.job, "TYL");
    if (!types) return types.status();
    bool icing = false;
    for (const TLineLoadTypeRec& t : *types) icing = icing || t.kind == TLineLoadTypeRec::kIcing;
    // Sections are needed for icing alone. Without an icing type the perimeters stay empty, and
    // the lookup in ApplyLineLoads then gives 0.
    if (icing) {
      auto sections = readAllOf<TSectionRec>(s.job, "PRZ");
      if (!sections) return sections.status();
      // Index 0 is a filler, so that the first section lands at index 1 and section numbers can be
      // used directly. Starting with assign also clears what an earlier, failed attempt may have
      // left.
      w.perimeters.assign(1, 0.0);
      for (const TSectionRec& r : *sections) w.perimeters.push_back(r.perimeter);
    }
    auto loads = readAllOf<TLineLoadRec>(s.job, "LIB");
    if (!loads) return loads.status();
    // Types and loads are stored only after both reads succeeded, so the kept set is never half
    // filled.
    w.lineLoadTypes = std::move(*types);
    w.lineLoads.emplace(std::move(*loads));
  }
  // Has to come before the loads: a bar without an entry in the spans gets its node loads but no
  // span loads.
  if (Status st = readSpanBlock(s, w, c->model); !st) return st;
  RunMessages ui(s.progress);
  return applyInSlices(s, w.rules, w.lineLoads->forCase(s.CurrentCase, w.rules.derivedJob), 1,
                       [&](const std::vector<TLineLoadRec>& loads) {
                         ApplyLineLoads(c->model, w.rules, c->switches, w.lineLoadTypes, w.perimeters, loads,
                                        c->loads, ui);
                       });
}

// Closes the case: node records are appended and counted, the sums are kept, and span data is
// passed on where it is needed.
Status WriteNodeLoadVector(RunState& s, const TLoadSchemeRec&) {
  auto c = schemeLoadContext(s);
  if (!c) return c.status();
  for (const TNodeLoadRec& r : NodeLoadRecords(c->model, c->loads)) {
    if (Status st = s.solve.nodeLoads.append(r); !st) return st;
    ++s.LoadRecordCount;
    if (Status st = s.keepResponsive(); !st) return st;
  }
  c->work.sums->add(c->loads.caseNumber, c->loads.sums);
  // Only a second-order analysis uses the point forces again later. Case 3 goes to slot 2, and the
  // list grows as needed; a case number below 1 has no slot. The forces are moved out, so nothing
  // after this may rely on them in the loads.
  if (s.analysisKind() == AnalysisKind::SecondOrder && c->loads.caseNumber >= 1) {
    auto& kept = s.solve.spanPointForces;
    if (kept.size() < static_cast<std::size_t>(c->loads.caseNumber)) kept.resize(static_cast<std::size_t>(c->loads.caseNumber));
    auto& forces = kept[static_cast<std::size_t>(c->loads.caseNumber - 1)];
    forces = std::move(c->loads.spanForces);
    // In bar order, so that each bar finds its own by a search.
    std::stable_sort(forces.begin(), forces.end(),
                     [](const SpanPointForce& a, const SpanPointForce& b) { return a.bar < b.bar; });
  }
  // The block is written only if it was read for this case; otherwise the stored one stays
  // untouched.
  if (c->work.spansRead)
    if (Status st = WriteSpanLoadBlock(s.results.typed(files::kSWB), c->loads.caseNumber, c->loads.spans); !st) return st;
  // Comes last, since the steps above still use the case's loads. Clearing the flag keeps the next
  // case from writing a span block it has not read.
  c->work.current.reset();
  c->work.spansRead = false;
  return Status::ok();
}

Status FinishLoads(RunState& s) {
  LoadPhaseWork& work = loadWorkOf(s);
  // Stands in when no case has left any sums, so the file is written all the same; a negative
  // scheme count is taken as 0.
  const LoadSums empty(static_cast<std::size_t>(std::max(s.header.schemeCount, 0)));
  const LoadSums& sums = work.sums ? *work.sums : empty;
  Status st = sums.write(s.results.path("SUM"));
  // A moving force on no bar loads nothing; the run goes on, but says so.
  if (st && !work.unplacedMovingForces.empty())
    s.progress.showMessage(solverWarning("Siły ruchome poza prętami pominięto",
                                         schemeForceLossText(work.unplacedMovingForces)));
  // Runs even when the sums could not be written, and only after the warning, whose text is built
  // from the work's list of losses.
  work.endLoading();
  return st;
}

void installLoadPhases(SolverPhases& phases) {
  phases.prepareCaseCorrections = PrepareCaseCorrections;
  phases.releaseCaseCorrections = ReleaseCaseCorrections;
  // Entries are found by the routine's enum value, so the order of the assignments below has no
  // bearing on the order in which the routines run.
  auto slot = [&phases](LoadRoutine r) -> auto& { return phases.loadRoutines[static_cast<std::size_t>(r)]; };
  slot(LoadRoutine::SelfWeight) = ApplySchemeSelfWeight;
  slot(LoadRoutine::MovingLoads) = ApplySchemeMovingLoads;
  slot(LoadRoutine::NodalForces) = ApplySchemeNodalForces;
  slot(LoadRoutine::LineLoads) = ApplySchemeLineLoads;
  slot(LoadRoutine::TemperatureLoads) = ApplySchemeTemperatureLoads;
  slot(LoadRoutine::TemperatureGradients) = ApplySchemeTemperatureGradients;
  slot(LoadRoutine::Shrinkage) = ApplySchemeShrinkage;
  slot(LoadRoutine::Tensioning) = ApplySchemeTensioning;
  slot(LoadRoutine::InitialDisplacements) = ApplySchemeInitialDisplacements;
  slot(LoadRoutine::MassLoads) = ApplySchemeMassLoads;
  slot(LoadRoutine::WriteNodeLoadVector) = WriteNodeLoadVector;
  phases.finishLoads = FinishLoads;
}

}  // namespace tarvo
