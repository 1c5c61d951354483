/*
 * Carries out the correction step between two solves of a case. From the latest displacements it
 * updates one correction record per element: axial forces in second order analysis, switched
 * states of cables, supports and foundation elements in nonlinear analysis. The bar, support and
 * subsoil routines share a Step and write to separate stretches of the same record list.
 * Afterwards the records are stored, SwitchSetChanged is set for the convergence test, and the
 * correction loads replace those of the previous step.
 */
#include "kalkor/engine/iteration/iteration.h"

#include <algorithm>
#include <map>

#include "jobfiles/bound_files.h"
#include "jobfiles/property_records.h"
#include "jobfiles/result_records.h"
#include "jobfiles/support_records.h"
#include "kalkor/engine/scratch/banded_scratch_files.h"
#include "kalkor/engine/iteration/convergence.h"
#include "kalkor/engine/iteration/iteration_log.h"
#include "kalkor/engine/iteration/nonlinear_corrections.h"
#include "kalkor/engine/loads/beam_column_loads.h"

namespace tarvo {

namespace {

// What one correction step works on.
struct Step {
  // The references point to objects held by ComputeCorrectionForces or its caller, so a Step must
  // not outlive that call.
  RunState& s;
  const CalcModel& model;
  const std::vector<double>& x;
  std::vector<TCorrectionRec>& records;
  CorrectionLoads& loads;
  std::size_t caseIndex;  // CurrentCase - 1
  CaseLoads& spanLoads;   // second order: the node loads the span loads gain
};

// Second order: the bar's span loads take the fixed-end forces of the
// beam-column under N, the node loads their gain over first order.
void gainSpanLoads(Step& st, std::size_t i, const TBarForcesRec& record, double N) {
  SolveInputs& in = st.s.solve;
  if (in.spanLoadGains.size() != st.model.bars.size()) in.spanLoadGains.assign(st.model.bars.size(), {});
  // Cleared before the early return below, so a bar that no longer qualifies does not keep the
  // gain of an earlier step.
  in.spanLoadGains[i] = {};
  const CalcBar& bar = st.model.bars[i];
  const CaseSwitches* switches = in.switches ? &*in.switches : nullptr;
  if (i >= in.barBending.size() || TakesLoadsAsTruss(st.model, bar) ||
      (switches && switches->isBarSwitchedOff(static_cast<std::int32_t>(i) + 1)))
    return;
  const double L = norm(st.model.barAxis(bar));
  std::vector<SpanPointForce> forces;
  if (st.caseIndex < in.spanPointForces.size()) {
    const auto& all = in.spanPointForces[st.caseIndex];
    // The search compares bar numbers only and relies on the case's forces being sorted by bar.
    const auto [first, last] = std::equal_range(all.begin(), all.end(), SpanPointForce{i, 0, {}},
                                                [](const SpanPointForce& a, const SpanPointForce& b) { return a.bar < b.bar; });
    forces.assign(first, last);
  }
  const auto& q = record.intensities;
  const auto gain = beamColumnFixedEndGain(L, N, in.barBending[i][0].EI, in.barBending[i][1].EI, {q[0], q[1], q[2]},
                                           {q[3], q[4], q[5]}, forces);
  in.spanLoadGains[i] = gain;
  const Mat3 T = st.model.barAxes(bar);
  // The gain is in bar components; the transposed axes turn it into global ones before it is added
  // to the nodes.
  st.spanLoads.addNodeForce(bar.bar.firstNode, transposeTimes(T, {gain[0], gain[1], gain[2]}));
  st.spanLoads.addNodeMoment(bar.bar.firstNode, transposeTimes(T, {gain[3], gain[4], gain[5]}));
  st.spanLoads.addNodeForce(bar.bar.secondNode, transposeTimes(T, {gain[6], gain[7], gain[8]}));
  st.spanLoads.addNodeMoment(bar.bar.secondNode, transposeTimes(T, {gain[9], gain[10], gain[11]}));
}

Status correctBars(Step& st) {
  RunState& s = st.s;
  const bool secondOrder = s.analysisKind() == AnalysisKind::SecondOrder;
  const std::size_t bars = st.model.bars.size();
  // The results hold one block of bar records per case: with 10 bars, case 3 starts at record 20.
  const auto swb = s.results.typed(files::kSWB).readRange(st.caseIndex * bars, bars);
  if (!swb) return swb.status();
  std::vector<TMaterialRec> materials;
  std::vector<TSectionRec> sections;
  // Materials and sections serve only the cable limit force, so second order analysis does not
  // read them.
  if (!secondOrder) {
    auto m = s.job.readAll(files::kMAT);
    if (!m) return m.status();
    auto p = s.job.readAll(files::kPRZ);
    if (!p) return p.status();
    materials = std::move(*m);
    sections = std::move(*p);
  }
  for (std::size_t i = 0; i < bars && i < s.solve.elements.count(); ++i) {
    if (Status p = s.keepResponsive(); !p) return p;
    const TBarRec& bar = st.model.bars[i].bar;
    // In nonlinear analysis bars that are not cables keep their record unchanged.
    if (!secondOrder && !bar.isCable()) continue;
    auto element = s.solve.elements.read(i);
    if (!element) return element.status();
    const double N = BarAxialForce((*swb)[i], element->forces, st.x);
    if (secondOrder) {
      // Second order records hold the axial force instead of a switch, and the same N gives the
      // gain of the span loads.
      st.records[i].values[0] = N;
      gainSpanLoads(st, i, (*swb)[i], N);
      continue;
    }
    // A material or section number outside its table leaves the value at 0.
    double E = 0, J = 0;
    if (bar.material >= 1 && bar.material <= materials.size()) E = materials[bar.material - 1u].elasticModulus;
    if (bar.section >= 1 && bar.section <= sections.size()) {
      const TSectionRec& section = sections[bar.section - 1u];
      // The smaller inertia is used, since a bar buckles about its weaker axis.
      J = std::min(section.inertiaY, section.inertiaZ);
    }
    const double P = CableLimitForce(bar, norm(st.model.barAxis(st.model.bars[i])), E, J);
    // The flag is set anew in both directions, so a cable switched off earlier can act again.
    st.records[i].flags[0] = CableSwitchedOff(N, P) ? TCorrectionRec::kSwitchedOff : TCorrectionRec::kActs;
  }
  return Status::ok();
}

Status correctSupports(Step& st) {
  RunState& s = st.s;
  const CorrectionLayout& layout = s.solve.layout;
  const std::size_t supports = layout.supportSpringNodes.size();
  auto npd = s.job.typed(files::kNPD).readAll();
  if (!npd) return npd.status();
  // The map points into npd, which must stay alive and unchanged while the map is used. If two
  // records share a calculation node, the first one counts.
  std::map<std::int32_t, const TNonlinearSupportRec*> byNode;
  for (const TNonlinearSupportRec& r : *npd)
    if (std::int32_t c = st.model.calcNode(r.node)) byNode.emplace(c, &r);
  auto springs = s.solve.springs.readAll();
  if (!springs) return springs.status();
  const auto swr = s.results.typed(files::kSWR);
  auto reactions = swr.readRange(st.caseIndex * supports, supports);
  if (!reactions) return reactions.status();
  const CaseSwitches* switches = s.solve.switches ? &*s.solve.switches : nullptr;
  const std::size_t first = layout.bars + layout.plates;

  for (std::size_t i = 0; i < supports && i < springs->size(); ++i) {
    if (Status p = s.keepResponsive(); !p) return p;
    const TSupportSpringRec& spring = (*springs)[i];
    const auto found = byNode.find(spring.node);
    // A support without a nonlinear record keeps its correction record and reaction.
    if (found == byNode.end()) continue;
    ComponentFlags acting{};
    if (switches && spring.node > 0 && static_cast<std::size_t>(spring.node) <= switches->supportDofActive.size())
      acting = switches->supportDofActive[static_cast<std::size_t>(spring.node - 1)];
    // Reactions are stored case after case: with 4 supports, the second support of case 2 is
    // record 5.
    if (CorrectSupport(spring, *found->second, acting, st.x, (*reactions)[i], st.records[first + i], st.loads))
      if (Status w = swr.write(st.caseIndex * supports + i, (*reactions)[i]); !w) return w;
  }
  return Status::ok();
}

Status correctSubsoil(Step& st) {
  RunState& s = st.s;
  const CorrectionLayout& layout = s.solve.layout;
  auto types = s.job.readAll(files::kTGR);
  if (!types) return types.status();
  auto elements = s.solve.foundations.readAll();
  if (!elements) return elements.status();
  // Foundation elements come last: after 10 bars, 5 plates, 3 support springs and 2 subsoil
  // springs their first record is 20.
  const std::size_t first = layout.bars + layout.plates + layout.supportSpringNodes.size() + layout.subsoilSprings;
  const std::size_t normal = subsoilNormalDirection(st.model.kind);
  const CaseSwitches* switches = s.solve.switches ? &*s.solve.switches : nullptr;
  for (std::size_t e = 0; e < elements->size() && first + e < st.records.size(); ++e) {
    if (Status p = s.keepResponsive(); !p) return p;
    const TFoundationElementRec& element = (*elements)[e];
    TCorrectionRec& record = st.records[first + e];
    // An element left out of the case carries nothing, so it neither
    // switches nor puts a limit or friction force on its nodes.
    if (switches && switches->isFoundationSwitchedOff(st.model, element.element)) {
      record = {};
      continue;
    }
    // An element with a type number outside the table keeps its previous state and adds no loads.
    if (element.subsoilType < 1 || element.subsoilType > types->size()) continue;
    CorrectFoundation(element, (*types)[element.subsoilType - 1u], normal, st.x, record, st.loads);
  }
  return Status::ok();
}

// The correction loads of this step replace those of the previous one,
// behind the node loads of all cases.
Status replaceCorrectionLoads(RunState& s, const std::vector<TNodeLoadRec>& records) {
  auto all = s.solve.nodeLoads.readAll();
  if (!all) return all.status();
  // Cuts off the previous correction records before the new ones are appended. With 40 load
  // records, 6 old and 4 new corrections, the list goes from 46 to 44 instead of growing with
  // every step.
  all->resize(static_cast<std::size_t>(std::max(s.LoadRecordCount, 0)));
  all->insert(all->end(), records.begin(), records.end());
  s.CorrectionRecordCount = static_cast<std::int32_t>(records.size());
  return s.solve.nodeLoads.rewrite(*all);
}

}  // namespace

Status ComputeCorrectionForces(RunState& s) {
  if (!s.solve.model) return Status::invalid("Brak modelu obliczeniowego");
  const CalcModel& model = *s.solve.model;
  const AnalysisKind kind = s.analysisKind();
  const bool nonlinear = kind == AnalysisKind::Nonlinear;
  const CorrectionLayout& layout = s.solve.layout;

  // Only nonlinear analysis continues from stored records; second order starts from zeros because
  // each step computes the axial forces afresh.
  std::vector<TCorrectionRec> previous(layout.total());
  if (nonlinear) {
    auto stored = s.solve.corrections.readAll();
    if (!stored) return stored.status();
    for (std::size_t i = 0; i < previous.size() && i < stored->size(); ++i) previous[i] = (*stored)[i];
  }
  // The routines work on a copy, so elements they pass over keep their state and the old set
  // remains available for comparison.
  std::vector<TCorrectionRec> records = previous;
  CorrectionLoads loads(s.CurrentCase);
  auto x = ReadDisplacementVector(s.scratchFolder / kDisplacementFileName, s.header.equationCount, 1);
  if (!x) return x.status();
  CaseLoads spanLoads(s.CurrentCase, model.calcNodeCount(), 0);
  // The case number counts from 1; the lower bound of 0 keeps the conversion to an unsigned index
  // from wrapping around.
  Step step{s, model, *x, records, loads, static_cast<std::size_t>(std::max(s.CurrentCase - 1, 0)), spanLoads};

  if (layout.bars > 0 && (kind == AnalysisKind::SecondOrder || (nonlinear && s.flags.HasCableBars)))
    if (Status st = correctBars(step); !st) return st;
  if (nonlinear && s.flags.HasNonlinearSupports && !layout.supportSpringNodes.empty())
    if (Status st = correctSupports(step); !st) return st;
  if (nonlinear && s.flags.HasNonlinearSubsoil && layout.foundationElements > 0)
    if (Status st = correctSubsoil(step); !st) return st;

  // The comparison has to follow all three routines, since a single changed element is enough to
  // demand another solve.
  s.SwitchSetChanged = false;
  for (std::size_t i = 0; i < records.size(); ++i)
    s.SwitchSetChanged = s.SwitchSetChanged || SwitchesDiffer(previous[i], records[i]);
  s.ProgressCounter = static_cast<std::int32_t>(records.size());
  if (Status st = s.solve.corrections.rewrite(records); !st) return st;
  if (nonlinear) return replaceCorrectionLoads(s, loads.records());
  if (kind == AnalysisKind::SecondOrder) {
    const std::vector<TNodeLoadRec> gained = NodeLoadRecords(model, spanLoads);
    // An empty list is still written when the previous step left correction records, because
    // otherwise those old loads would stay in the file.
    if (!gained.empty() || s.CorrectionRecordCount != 0) return replaceCorrectionLoads(s, gained);
  }
  return Status::ok();
}

// Connects the convergence check, the correction step and the iteration log to the solver, which
// calls them through these members.
void installIterationPhases(SolverPhases& phases) {
  phases.checkConvergence = CheckConvergence;
  phases.computeCorrectionForces = ComputeCorrectionForces;
  phases.appendIterationLog = AppendIterationLog;
}

}  // namespace tarvo
