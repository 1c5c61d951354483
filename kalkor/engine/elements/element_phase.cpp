#include "kalkor/engine/elements/element_phase.h"
#include "jobfiles/bound_files.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/core/number_text.h"
#include "jobfiles/calc_model_records.h"
#include "jobfiles/property_records.h"
#include "kalkor/engine/elements/bar_matrix_builder.h"
#include "kalkor/engine/model/calc_model_builder.h"
#include "kalkor/engine/model/element_tables.h"
#include "kalkor/engine/run/run_guards.h"

namespace tarvo {

namespace {

Result<BarMatrixBuilder> makeBuilder(const RunState& s, const CalcModel& m) {
  auto materials = s.job.readFirst<TMaterialRec>("MAT", s.header.materialCount);
  if (!materials) return materials.status();
  auto sections = s.job.readFirst<TSectionRec>("PRZ", s.header.sectionCount);
  if (!sections) return sections.status();
  bool anyTimber = false;
  for (const TMaterialRec& r : *materials) anyTimber = anyTimber || r.isTimber();
  return BarMatrixBuilder(m.axesRule(),
                          buildMaterialTable(*materials, selfWeightMassFactor(s.header.selfWeightMassMultiplier)),
                          FrameSectionSources(buildSectionTable(*sections, anyTimber), jobSectionFiles(s.job.base()),
                                              ParseLeadingNumber));
}

// Bending multipliers of every bar of the extended bar table (.ZMS, bar b at
// b - 1); empty when the job has none.
Result<std::vector<TSegmentStiffnessRec>> readSegmentMultipliers(const JobFiles& job) {
  if (!job.exists("ZMS")) return std::vector<TSegmentStiffnessRec>{};
  return job.typed(files::kZMS).readAll();
}

std::optional<Vec3> pointAt(const std::vector<TDirectionPointRec>* points, std::int32_t index) {
  if (!points || index < 1 || static_cast<std::size_t>(index) > points->size()) return std::nullopt;
  const TDirectionPointRec& p = (*points)[static_cast<std::size_t>(index - 1)];
  return Vec3{p.x, p.y, p.z};
}

// A bar of zero length keeps its place among the records without stiffness
// or equations, so it assembles nothing and the records after it still line
// up with .BES for the assembly and the force computation.
BarElement emptyRecord(bool truss) {
  BarElement e;
  e.matrices.dofPerNode = e.forces.dofPerNode = truss ? 3 : 6;
  return e;
}

struct BarInputs {
  const CalcModel& model;
  const NodeTables& tables;
  const std::vector<TSegmentStiffnessRec>& multipliers;
  const ScratchRecordStore<TCorrectionRec>* corrections;  // null: no geometric stiffness
};

Result<ActiveBar> activeBar(const BarInputs& in, std::size_t position) {
  const CalcBar& b = in.model.bars[position];
  ActiveBar a;
  a.bar = b.bar;
  a.node1 = in.model.coord(b.bar.firstNode);
  a.node2 = in.model.coord(b.bar.secondNode);
  a.equations1 = in.model.equationsOf(b.bar.firstNode);
  a.equations2 = in.model.equationsOf(b.bar.secondNode);
  const std::int32_t d = b.bar.directionPoint;
  if (d >= 1 && static_cast<std::size_t>(d) <= in.model.directionPoints.size())
    a.directionPoint = in.model.directionPoints[static_cast<std::size_t>(d - 1)];
  a.taperPoint = pointAt(in.tables.TaperPoints ? &*in.tables.TaperPoints : nullptr, b.bar.taperPoint);
  // .ZMS holds one record per bar of the extended bar table, so a bar finds
  // its multipliers by its number, whatever bars before it are inactive.
  if (static_cast<std::size_t>(b.number) <= in.multipliers.size()) {
    const TSegmentStiffnessRec& z = in.multipliers[static_cast<std::size_t>(b.number - 1)];
    a.multipliers = segmentMultipliers(z.aboutY, z.aboutZ);
  }
  if (in.corrections && position < in.corrections->count()) {
    auto correction = in.corrections->read(position);
    if (!correction) return correction.status();
    a.axialForce = correction->values[0];
  }
  a.nodeAxes = in.tables.endNodeAxes(b.bar.firstNode, b.bar.secondNode);
  return a;
}

Status reportFaultyBars(RunState& s, const BarMatrixBuilder& builder, bool truss) {
  if (!builder.zeroLengthBars().empty())
    s.progress.showMessage(truss ? solverError("Pręty o zerowej długości")
                                 : solverWarning("Belki o zerowej długości"));
  if (!builder.barsWithoutLocalSystem().empty()) {
    SolverMessage question = solverWarning("Belki bez układu elementowego", "Pokazać listę");
    question.okCaption = "Tak";
    question.secondCaption = "Nie";
    if (s.progress.showMessage(question))
      if (Status st = ShowFaultyBarList(s, builder.barsWithoutLocalSystem()); !st) return st;
  }
  if (!builder.barsWithoutTaperedSection().empty())
    s.progress.showMessage(solverWarning("Belki bez przekroju zmiennego"));
  return Status::ok();
}

// Whether a frame bar under N reaches the pole of its beam-column forms in
// a bending plane the model has: one whose transverse axis (y' for x'y',
// z' for x'z') has a part along a translation of the model kind. Bending
// out of a plane frame's plane is no part of its analysis, though its
// stiffness rides along in the bar's matrices.
bool reachesItsCriticalForce(ModelKind kind, const ActiveBar& bar, const std::array<BendingPlane, 2>& planes,
                             const Mat3& axes) {
  if (!bar.axialForce || !(*bar.axialForce < 0)) return false;
  const double L = norm(bar.node2 - bar.node1);
  const auto moves = kindDegreesOfFreedom(kind);
  for (int p = 0; p < 2; ++p) {
    if (!(planes[p].EI > 0)) continue;
    const Vec3 across = axes.row(1 + p);
    const double part = std::max({moves[0] ? std::fabs(across.x) : 0.0, moves[1] ? std::fabs(across.y) : 0.0,
                                  moves[2] ? std::fabs(across.z) : 0.0});
    if (part > 1e-6 && reachesClampedCritical(-*bar.axialForce * L * L / planes[p].EI)) return true;
  }
  return false;
}

}  // namespace

Status BuildBarElementRecords(RunState& s, HalfBand& band) {
  auto model = EnsureCalcModel(s);
  if (!model) return model.status();
  const CalcModel& m = **model;
  SolveInputs& out = s.solve;
  if (Status st = out.elements.begin(m.bars.size(), out.memoryBudget()); !st) return st;
  if (m.bars.empty()) return Status::ok();

  auto builder = makeBuilder(s, m);
  if (!builder) return builder.status();
  auto multipliers = readSegmentMultipliers(s.job);
  if (!multipliers) return multipliers.status();
  // Second order: from the first correction on, each bar bends as the
  // beam-column under its axial force of the previous solution. A case
  // starts from first order, its span loads too.
  const bool secondOrder = s.analysisKind() == AnalysisKind::SecondOrder;
  const bool geometric = secondOrder && s.IterationCounter > 0;
  const BarInputs inputs{m, *s.tables, *multipliers, geometric ? &out.corrections : nullptr};
  out.barBending.clear();
  out.barsPastCritical.clear();
  if (!geometric) out.spanLoadGains.clear();

  for (std::size_t p = 0; p < m.bars.size(); ++p) {
    if (Status st = s.countProgress(SolverOperation::ElementMatrices); !st) return st;
    auto bar = activeBar(inputs, p);
    if (!bar) return bar.status();
    const std::optional<BarElement> built = builder->build(*bar, static_cast<std::int32_t>(p + 1));
    if (secondOrder) {
      const auto& planes = builder->lastBending();
      out.barBending.push_back(planes);
      if (built && reachesItsCriticalForce(m.kind, *bar, planes, built->forces.axes))
        out.barsPastCritical.push_back(static_cast<std::int32_t>(p + 1));
    }
    const BarElement& record = built ? *built : emptyRecord(m.isTruss());
    const EquationRange range = equationRange(record.matrices.equations);
    out.ElementEquationRange.push_back(range);
    band.add(range);
    if (Status st = out.elements.append(record); !st) return st;
  }
  if (Status st = out.elements.finish(); !st) return st;
  if (out.faultyBarsReported) return Status::ok();
  out.faultyBarsReported = true;
  return reportFaultyBars(s, *builder, m.isTruss());
}

Status BuildElementMatrices(RunState& s) {
  auto model = EnsureCalcModel(s);
  if (!model) return model.status();
  const TJobHeaderRec& h = s.header;
  const std::int64_t need = kElementPhaseBytesPerBar * static_cast<std::int64_t>((*model)->bars.size()) +
                            kElementPhaseBytesPerPlaneElement * h.calcPlaneElementCount +
                            kScratchBytesPerSupport * h.supportCount +
                            kScratchBytesPerSubsoilElement * h.subsoilElementCount;
  if (Status st = CheckDiskSpace(s, need, true); !st) return st;
  s.progress.operationStarted(SolverOperation::ElementMatrices);
  if (Status st = s.processEvents(); !st) return st;

  SolveInputs& out = s.solve;
  s.ProgressCounter = 0;
  s.HalfBandWidth = 0;
  out.ElementEquationRange.clear();
  out.ElementEquationRange.reserve(static_cast<std::size_t>(std::max(s.ElementCount, 0)));
  out.layout = {};
  out.layout.bars = (*model)->bars.size();
  out.layout.plates = static_cast<std::size_t>(std::max(h.calcPlaneElementCount, 0));

  HalfBand band;
  if (Status st = BuildBarElementRecords(s, band); !st) return st;
  if (Status st = BuildSupportSpringRecords(s); !st) return st;
  if (Status st = BuildFoundationElementRecords(s, band); !st) return st;

  s.HalfBandWidth = band.width();
  s.progress.operationProgress(SolverOperation::ElementMatrices, s.ProgressCounter, s.ElementCount);
  s.progress.showStatistic(SolverStatistic::HalfBand, std::to_string(s.HalfBandWidth));
  return Status::ok();
}

void installElementPhase(SolverPhases& phases) {
  phases.buildElementMatrices = BuildElementMatrices;
  phases.rebuildFromCorrections = BuildElementMatrices;
}

}  // namespace tarvo
