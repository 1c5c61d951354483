#include "kalkor/engine/loads/load_phase_work.h"
#include "jobfiles/bound_files.h"

#include <algorithm>
#include <memory>

#include "common/core/number_text.h"
#include "jobfiles/property_records.h"
#include "jobfiles/switched_records.h"
#include "kalkor/engine/model/element_tables.h"
#include "kalkor/engine/elements/frame_section_sources.h"
#include "kalkor/engine/iteration/corrections.h"
#include "kalkor/engine/model/calc_model_builder.h"

namespace tarvo {

namespace {

// Reads a file into `target`; stops at the first error.
template <typename T>
Status readInto(std::vector<T>& target, Result<std::vector<T>> records) {
  if (!records) return records.status();
  target = std::move(*records);
  return Status::ok();
}

}  // namespace

void LoadPhaseWork::endLoading() {
  loading = false;
  sums.reset();
  current.reset();
  spansRead = false;
  selfWeight.reset();
  masses.reset();
  movingForces.reset();
  unplacedMovingForces.clear();
  nodalForces.reset();
  lineLoads.reset();
  lineLoadTypes.clear();
  perimeters.clear();
}

LoadPhaseWork& loadWorkOf(RunState& s) {
  if (!s.solve.loadWork) s.solve.loadWork = std::make_shared<LoadPhaseWork>();
  return *s.solve.loadWork;
}

Status ensureSwitchFiles(RunState& s, LoadPhaseWork& w) {
  if (w.switchFiles) return Status::ok();
  CaseSwitchFiles f;
  const JobFiles& job = s.job;
  Status st;
  if ((st = readInto(f.supports, job.readFirst(files::kPOD, s.header.supportCount))) &&
      (st = readInto(f.subsoilSprings, job.readAll(files::kWGR))) &&
      (st = readInto(f.tensionedBars, job.readAll(files::kMOS))) &&
      (st = readInto(f.switchedBars, job.readAll(files::kZMC))) &&
      (st = readInto(f.switchedPlates, job.readAll(files::kZME))) &&
      (st = readInto(f.switchedFoundations, job.readAll(files::kZMG))) &&
      (st = readInto(f.supportSwitches, job.readAll(files::kZMP))) &&
      (st = readInto(w.nonlinearSupports, job.readAll(files::kNPD)))) {
    w.switchFiles = std::move(f);
  }
  return st;
}

Result<CaseLoads*> caseLoadsOf(RunState& s, LoadPhaseWork& w, const CalcModel& m) {
  if (!w.loading) {
    if (Status st = s.solve.nodeLoads.clear(); !st) return st;
    std::optional<std::vector<double>> multipliers;
    if (IsDerivedJob(s.header) && s.job.exists("DEF")) {
      auto def = s.job.typed(files::kDEF).readAll();
      if (!def) return def.status();
      multipliers.emplace();
      for (const TDerivedLoadFactorRec& r : *def) multipliers->push_back(r.multiplier);
    }
    w.rules = MakeLoadRules(s.header, s.job.base().string(), std::move(multipliers));
    w.sums.emplace(static_cast<std::size_t>(std::max(s.header.schemeCount, 0)));
    w.loading = true;
  }
  if (!w.current || w.current->caseNumber != s.CurrentCase) {
    w.current.emplace(s.CurrentCase, m.calcNodeCount(), 0);
    w.spansRead = false;
  }
  return &*w.current;
}

Status readSpanBlock(RunState& s, LoadPhaseWork& w, const CalcModel& m) {
  if (w.spansRead || !KeepsSpanLoads(m) || !w.current) return Status::ok();
  auto block = ReadSpanLoadBlock(s.results.typed(files::kSWB), w.current->caseNumber, m.bars.size());
  if (!block) return block.status();
  w.current->spans = std::move(*block);
  w.spansRead = true;
  return Status::ok();
}

Status ensureSelfWeight(RunState& s, LoadPhaseWork& w, const CalcModel& m) {
  if (w.selfWeight) return Status::ok();
  auto materials = s.job.readFirst(files::kMAT, s.header.materialCount);
  if (!materials) return materials.status();
  auto sections = s.job.readFirst(files::kPRZ, s.header.sectionCount);
  if (!sections) return sections.status();
  SelfWeightProperties p = MakeSelfWeightProperties(*materials, *sections);

  bool anyVarying = false;
  for (const TSectionRec& r : *sections) anyVarying = anyVarying || r.isVarying();
  if (anyVarying) {
    // Section files are read once per section for the whole phase; a
    // section whose evaluation fails keeps its table area.
    auto sources = std::make_shared<FrameSectionSources>(buildSectionTable(*sections, false),
                                                         jobSectionFiles(s.job.base()), ParseLeadingNumber);
    std::vector<TDirectionPointRec> taperPoints;
    if (s.tables && s.tables->TaperPoints) taperPoints = *s.tables->TaperPoints;
    const CalcModel* model = &m;
    p.varyingArea = [sources, taperPoints, model](const CalcBar& bar) -> std::optional<double> {
      const TBarRec& r = bar.bar;
      if (sources->entry(r.section).slope == 0) return std::nullopt;
      BarSectionQuery query{r.section, model->coord(r.firstNode), model->coord(r.secondNode), std::nullopt, 0};
      if (r.taperPoint >= 1 && static_cast<std::size_t>(r.taperPoint) <= taperPoints.size()) {
        const TDirectionPointRec& t = taperPoints[static_cast<std::size_t>(r.taperPoint - 1)];
        query.taperPoint = Vec3{t.x, t.y, t.z};
      }
      const BarSectionChoice choice = sources->firstLayer(query);
      if (choice.taperFailed) return std::nullopt;
      return choice.massArea;
    };
  }
  w.selfWeight = std::move(p);
  return Status::ok();
}

bool RunMessages::showMessage(const UserMessage& m) {
  return progress_.showMessage({m.title, m.text, m.secondLine, m.okCaption, m.secondCaption});
}

Status PrepareCaseCorrections(RunState& s) {
  auto model = EnsureCalcModel(s);
  if (!model) return model.status();
  LoadPhaseWork& work = loadWorkOf(s);
  if (Status st = ensureSwitchFiles(s, work); !st) return st;
  s.solve.switches = PrepareCaseSwitches(**model, *work.switchFiles, s.CurrentCase, s.header.analysisKind,
                                         static_cast<std::size_t>(std::max(s.header.calcPlaneElementCount, 0)));
  if (!NeedsCaseCorrections(s.header.analysisKind, s.header.subsoilKind)) return Status::ok();
  return s.solve.corrections.rewrite(InitialCorrections(**model, s.solve.layout, work.nonlinearSupports));
}

Status ReleaseCaseCorrections(RunState& s) {
  s.solve.switches.reset();
  return Status::ok();
}

Result<SchemeLoadContext> schemeLoadContext(RunState& s) {
  auto model = EnsureCalcModel(s);
  if (!model) return model.status();
  LoadPhaseWork& work = loadWorkOf(s);
  auto loads = caseLoadsOf(s, work, **model);
  if (!loads) return loads.status();
  if (!s.solve.switches || s.solve.switches->nodeActive.size() != (*model)->calcNodeCount())
    if (Status st = PrepareCaseCorrections(s); !st) return st;
  return SchemeLoadContext{**model, work, **loads, *s.solve.switches};
}

}  // namespace tarvo
