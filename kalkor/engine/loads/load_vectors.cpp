#include "kalkor/engine/loads/load_vectors.h"

#include <cstring>
#include <fstream>

#include "platform/core/byte_codec.h"
#include "platform/core/record_file.h"

namespace tarvo {

namespace {

constexpr std::size_t kBarForcesRecordSize = 208;
constexpr std::size_t kIntensitiesOffset = 16;
constexpr std::size_t kEndForcesOffset = 112;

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
      const Vec3 f = la::apply(*axes, {l[0], l[1], l[2]});
      const Vec3 m = la::apply(*axes, {l[3], l[4], l[5]});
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

Result<std::vector<BarSpanLoads>> ReadSpanLoadBlock(const std::filesystem::path& swb, std::int32_t caseNumber,
                                                    std::size_t barCount) {
  RecordFile file(swb, kBarForcesRecordSize);
  auto count = file.count();
  if (!count) return count.status();
  std::vector<BarSpanLoads> spans(barCount);
  const std::size_t first = static_cast<std::size_t>(caseNumber - 1) * barCount;
  for (std::size_t i = 0; i < barCount && first + i < *count; ++i) {
    auto bytes = file.read(first + i);
    if (!bytes) return bytes.status();
    for (std::size_t j = 0; j < 12; ++j) {
      spans[i].intensities[j] = decodeF64(bytes->data() + kIntensitiesOffset + 8 * j);
      spans[i].endForces[j] = decodeF64(bytes->data() + kEndForcesOffset + 8 * j);
    }
  }
  return spans;
}

Status WriteSpanLoadBlock(const std::filesystem::path& swb, std::int32_t caseNumber,
                          const std::vector<BarSpanLoads>& spans) {
  auto patch = [&spans](std::uint8_t* block) {
    for (std::size_t i = 0; i < spans.size(); ++i) {
      std::uint8_t* p = block + i * kBarForcesRecordSize;
      for (std::size_t j = 0; j < 12; ++j) {
        encodeF64(p + kIntensitiesOffset + 8 * j, spans[i].intensities[j]);
        encodeF64(p + kEndForcesOffset + 8 * j, spans[i].endForces[j]);
      }
    }
  };
  const std::size_t first = static_cast<std::size_t>(caseNumber - 1) * spans.size() * kBarForcesRecordSize;
  const std::size_t length = spans.size() * kBarForcesRecordSize;

  // The result files hold every case's block from the start of the run, so
  // only this case's block is read and written in place: rewriting the
  // whole file for every case made the load phase grow with the square of
  // the number of cases.
  std::error_code ec;
  const auto size = std::filesystem::file_size(swb, ec);
  if (!ec && size >= first + length) {
    std::fstream f(swb, std::ios::binary | std::ios::in | std::ios::out);
    std::vector<std::uint8_t> block(length);
    f.seekg(static_cast<std::streamoff>(first));
    f.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(length));
    if (!f) return Status::ioError("Błąd odczytu pliku " + swb.string());
    patch(block.data());
    f.seekp(static_cast<std::streamoff>(first));
    f.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(length));
    f.flush();
    if (!f) return Status::ioError("Błąd zapisu pliku " + swb.string());
    return Status::ok();
  }

  RecordFile file(swb, kBarForcesRecordSize);
  auto all = file.readAll();
  if (!all) return all.status();
  if (all->size() < first + length) all->resize(first + length, 0);
  patch(all->data() + first);
  return file.rewrite(*all);
}

}  // namespace tarvo
