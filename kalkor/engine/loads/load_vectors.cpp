#include "kalkor/engine/loads/load_vectors.h"

#include <algorithm>

#include "jobfiles/bound_files.h"

namespace tarvo {

namespace {

// Records of .SWB held at once while a case's block is read or patched.
constexpr std::size_t kSpanRecordsAtOnce = 4096;

bool isIterative(std::uint8_t analysisKind) {
  return analysisKind == static_cast<std::uint8_t>(AnalysisKind::SecondOrder) ||
         analysisKind == static_cast<std::uint8_t>(AnalysisKind::Nonlinear) ||
         analysisKind == static_cast<std::uint8_t>(AnalysisKind::CrackedPlate);
}

}  // namespace

double LoadRules::recordFactor(std::int32_t scheme, std::int32_t caseNumber) const {
  if (!derivedJob) return scheme == caseNumber ? factor : 0;
  if (!derivedMultipliers || scheme < 1 || static_cast<std::size_t>(scheme) > derivedMultipliers->size()) return 0;
  return factor * (*derivedMultipliers)[static_cast<std::size_t>(scheme - 1)];
}

bool LoadRules::schemeLoadsUsable(UserInterface& ui) const {
  if (!derivedJob || derivedMultipliers) return true;
  showError(ui, "Brak pliku", "(" + jobPath + ".DEF)");
  return false;
}

bool IsDerivedJob(const TJobHeaderRec& header) {
  return isIterative(header.analysisKind) && header.derivedFromVariant > 0;
}

LoadRules MakeLoadRules(const TJobHeaderRec& header, std::string jobPath,
                        std::optional<std::vector<double>> derivedMultipliers) {
  LoadRules rules;
  if (isIterative(header.analysisKind) && header.loadMultiplier != 0) rules.factor = header.loadMultiplier;
  rules.derivedJob = IsDerivedJob(header);
  if (rules.derivedJob) rules.derivedMultipliers = std::move(derivedMultipliers);
  rules.jobPath = std::move(jobPath);
  return rules;
}

CaseLoads::CaseLoads(std::int32_t number, std::size_t calcNodes, std::size_t spanBars)
    : caseNumber(number), nodeLoads(calcNodes), spans(spanBars) {}

void CaseLoads::addNodeForce(std::int32_t c, const Vec3& f) {
  Six& n = nodeLoads[static_cast<std::size_t>(c - 1)];
  n[0] += f.x;
  n[1] += f.y;
  n[2] += f.z;
}

void CaseLoads::addNodeMoment(std::int32_t c, const Vec3& m) {
  Six& n = nodeLoads[static_cast<std::size_t>(c - 1)];
  n[3] += m.x;
  n[4] += m.y;
  n[5] += m.z;
}

void CaseLoads::addSumForce(const Vec3& f) {
  sums[0] += f.x;
  sums[1] += f.y;
  sums[2] += f.z;
}

void CaseLoads::addSumMoment(const Vec3& m) {
  sums[3] += m.x;
  sums[4] += m.y;
  sums[5] += m.z;
}

bool TakesLoadsAsTruss(const CalcModel& model, const CalcBar& bar) {
  return model.isTruss() || bar.bar.isCable();
}

bool KeepsSpanLoads(const CalcModel& model) { return !model.isTruss(); }

std::vector<TNodeLoadRec> NodeLoadRecords(const CalcModel& model, const CaseLoads& loads) {
  std::vector<TNodeLoadRec> records;
  for (std::size_t k = 0; k < loads.nodeLoads.size(); ++k) {
    const Six& l = loads.nodeLoads[k];
    bool any = false;
    for (double v : l) any = any || v != 0;
    if (!any) continue;
    const std::int32_t c = static_cast<std::int32_t>(k + 1);
    TNodeLoadRec r;
    if (const std::optional<Mat3> axes = model.ownAxes(c)) {
      const Vec3 f = *axes * Vec3{l[0], l[1], l[2]};
      const Vec3 m = *axes * Vec3{l[3], l[4], l[5]};
      r.loads = {f.x, f.y, f.z, m.x, m.y, m.z};
    } else {
      r.loads = l;
    }
    r.equations = model.equationsOf(c);
    r.caseNumber = loads.caseNumber;
    records.push_back(r);
  }
  return records;
}

Result<std::vector<BarSpanLoads>> ReadSpanLoadBlock(const TypedFile<TBarForcesRec>& swb, std::int32_t caseNumber,
                                                    std::size_t barCount) {
  const std::size_t first = static_cast<std::size_t>(caseNumber - 1) * barCount;
  std::vector<BarSpanLoads> spans(barCount);
  for (std::size_t done = 0; done < barCount; done += kSpanRecordsAtOnce) {
    const std::size_t n = std::min(kSpanRecordsAtOnce, barCount - done);
    auto records = swb.readRange(first + done, n);
    if (!records) return records.status();
    for (std::size_t i = 0; i < n; ++i) {
      spans[done + i].intensities = (*records)[i].intensities;
      spans[done + i].endForces = (*records)[i].endForces;
    }
  }
  return spans;
}

// Only this case's block is read and written in place: rewriting the whole
// file for every case made the load phase grow with the square of the
// number of cases.
Status WriteSpanLoadBlock(const TypedFile<TBarForcesRec>& swb, std::int32_t caseNumber,
                          const std::vector<BarSpanLoads>& spans) {
  const std::size_t first = static_cast<std::size_t>(caseNumber - 1) * spans.size();
  for (std::size_t done = 0; done < spans.size(); done += kSpanRecordsAtOnce) {
    const std::size_t n = std::min(kSpanRecordsAtOnce, spans.size() - done);
    auto records = swb.readRange(first + done, n);
    if (!records) return records.status();
    for (std::size_t i = 0; i < n; ++i) {
      (*records)[i].intensities = spans[done + i].intensities;
      (*records)[i].endForces = spans[done + i].endForces;
    }
    if (Status s = swb.writeRange(first + done, *records); !s) return s;
  }
  return Status::ok();
}

}  // namespace tarvo
