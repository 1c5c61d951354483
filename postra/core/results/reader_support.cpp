#include "postra/core/results/reader_support.h"

#include <cmath>

#include "postra/core/state/file_faults.h"

namespace tarvo {

double designValue(const ResultsState& s, double x) {
  if (!s.options.designValues) return x;
  const auto v = static_cast<std::size_t>(s.variants.CurrentVariant[0] - 1);
  const auto& factors = x > 0 ? s.variants.PlusFactors : s.variants.MinusFactors;
  return v < factors.size() ? x * factors[v] : x;
}

Status SwitchedBars::load(const ResultsState& s) {
  variants_ = variantTotal(s);
  flags_.clear();
  if (!s.job.exists("ZMC")) return Status::ok();
  auto records = s.job.readAll(files::kZMC);
  if (!records) return records.status();
  flags_.assign(s.model.CalcBars.size() * variants_, 0);
  for (const TSwitchedBarRec& r : *records) {
    const int bar = s.model.calcBarOf(r.bar);
    if (bar >= 0 && r.scheme >= 1 && static_cast<std::size_t>(r.scheme) <= variants_)
      flags_[static_cast<std::size_t>(bar) * variants_ + static_cast<std::size_t>(r.scheme - 1)] = 1;
  }
  return Status::ok();
}

Result<std::vector<BarRecordLoads>> readBarInVariants(const ResultsState& s, std::size_t bar) {
  auto records = readItemInVariants(s, files::kSWB, countOf(s.JobHeader.activeBarCount), bar - 1);
  if (!records) return records.status();
  BarPointForces forces;
  if (Status st = forces.loadForBar(s, bar - 1); !st) return st;
  std::vector<BarRecordLoads> out(records->size());
  for (std::size_t v = 0; v < records->size(); ++v) {
    ReadBarResultRecord((*records)[v], out[v].loads, out[v].f1, out[v].f2);
    forces.addTo(out[v].loads, bar - 1, v + 1, out[v].f2);
  }
  return out;
}

Result<BarRecordLoads> readBarInShownVariant(const ResultsState& s, std::size_t bar) {
  auto record = readItemInShownVariant(s, files::kSWB, countOf(s.JobHeader.activeBarCount), bar - 1);
  if (!record) return record.status();
  BarPointForces forces;
  if (Status st = forces.loadForBar(s, bar - 1); !st) return st;
  return barInShownVariant(s, forces, bar - 1, *record);
}

BarRecordLoads barInShownVariant(const ResultsState& s, const BarPointForces& forces, std::size_t bar,
                                 const TBarForcesRec& record) {
  BarRecordLoads out;
  ReadBarResultRecord(record, out.loads, out.f1, out.f2);
  forces.addTo(out.loads, bar, shownVariant(s), out.f2);
  return out;
}

Status BarRecordsOfVariants::read(const ResultsState& s) {
  if (Status st = forces_.load(s); !st) return st;
  perVariant_ = static_cast<std::size_t>(std::max(s.JobHeader.activeBarCount, 0));
  variants_ = variantTotal(s);
  bytes_.clear();
  data_ = nullptr;
  if (perVariant_ * variants_ == 0) return Status::ok();
  if (Status st = s.job.file("SWB").readRangeInto(0, perVariant_ * variants_, bytes_); !st) return st;
  data_ = bytes_.data();
  return Status::ok();
}

Status BarRecordsOfVariants::read(ResultsState& s) {
  RecordBuffer& kept = s.blocks.barForcesOfVariants;
  const std::size_t bars = static_cast<std::size_t>(std::max(s.JobHeader.activeBarCount, 0));
  if (kept.size() != bars * variantTotal(s) * TBarForcesRec::kSize) {
    // Read into the kept block's own memory: after the first picture the
    // block is neither allocated nor cleared again.
    std::swap(kept, bytes_);
    const Status st = read(static_cast<const ResultsState&>(s));
    std::swap(kept, bytes_);
    if (!st) return st;
  } else if (Status st = forces_.load(s); !st) {
    return st;
  }
  perVariant_ = bars;
  variants_ = variantTotal(s);
  data_ = kept.data();
  return Status::ok();
}

double barLength(const ResultsModel& m, std::size_t bar) {
  const TBarRec& b = m.CalcBars[bar];
  const auto a = static_cast<std::size_t>(b.firstNodeNumber()), c = static_cast<std::size_t>(b.secondNode);
  if (a < 1 || c < 1 || a > m.CalcNodes.size() || c > m.CalcNodes.size()) return 0;
  return norm(m.CalcNodes[c - 1] - m.CalcNodes[a - 1]);
}

}  // namespace tarvo
