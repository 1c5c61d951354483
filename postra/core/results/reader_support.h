#pragma once
// What every reader of a result quantity shares: the regime (one variant or
// the envelope), the single variant's design rule, the reading of a result
// file's records for all variants at once or for one item in every variant,
// and the bars switched off per variant.

#include <cstdint>
#include <vector>

#include "jobfiles/bound_files.h"
#include "platform/core/status.h"
#include "postra/core/results/bar_point_forces.h"
#include "postra/core/results/bar_results.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

inline bool envelopeShown(const ResultsState& s) { return s.variants.CurrentVariant[0] <= 0; }

// A value of the shown variant: under "Obliczeniowe" times its (+) factor
// when positive and its (-) factor otherwise; the multiplier never applies.
double designValue(const ResultsState& s, double x);

inline std::size_t variantTotal(const ResultsState& s) { return static_cast<std::size_t>(std::max(s.variantCount(), 0)); }

// Records of every variant, `perVariant` each, in one read.
template <typename T>
Result<std::vector<T>> readAllVariants(const ResultsState& s, const JobFile<T>& file, std::size_t perVariant) {
  const std::size_t n = perVariant * variantTotal(s);
  if (n == 0) return std::vector<T>{};
  return s.job.typed(file).readRange(0, n);
}

// Record of item i (0-based) in every variant: row v - 1 for variant v.
template <typename T>
Result<std::vector<T>> readItemInVariants(const ResultsState& s, const JobFile<T>& file, std::size_t perVariant,
                                          std::size_t item) {
  const auto typed = s.job.typed(file);
  std::vector<T> out;
  out.reserve(variantTotal(s));
  for (std::size_t v = 0; v < variantTotal(s); ++v) {
    auto r = typed.readRange(v * perVariant + item, 1);
    if (!r) return r.status();
    out.push_back((*r)[0]);
  }
  return out;
}

// Record of item i in the shown variant.
template <typename T>
Result<T> readItemInShownVariant(const ResultsState& s, const JobFile<T>& file, std::size_t perVariant,
                                 std::size_t item) {
  const auto v = static_cast<std::size_t>(std::max(s.variants.CurrentVariant[0], 1) - 1);
  auto r = s.job.typed(file).readRange(v * perVariant + item, 1);
  if (!r) return r.status();
  return (*r)[0];
}

// What a bar's record of one variant gives the point routines: its loads
// between its nodes (the moving forces standing on it among them) and its
// end forces as internal forces.
struct BarRecordLoads {
  BarLoads loads;
  BarForces f1{}, f2{};
};

// The record of calculation bar `bar` (1-based) in every variant (row
// v - 1 for variant v), or in the shown variant; `record` the shown
// variant's record when the caller has it.
Result<std::vector<BarRecordLoads>> readBarInVariants(const ResultsState& s, std::size_t bar);
Result<BarRecordLoads> readBarInShownVariant(const ResultsState& s, std::size_t bar);
BarRecordLoads barInShownVariant(const ResultsState& s, const BarPointForces& forces, std::size_t bar,
                                 const TBarForcesRec& record);

// The .SWB records of every variant as one block of bytes, decoded per
// record when a loader takes it (no copy of the whole file as records),
// with the moving forces standing on each bar.
class BarRecordsOfVariants {
 public:
  Status read(const ResultsState& s);
  // The block kept in the state's blocks, read there first when it does
  // not hold every variant's records; the state must outlive the takes.
  Status read(ResultsState& s);
  std::size_t variants() const { return variants_; }
  // Variant v (0-based) of calculation bar k.
  void take(std::size_t v, std::size_t k, BarLoads& loads, BarForces& f1, BarForces& f2) const {
    ReadBarResultRecord(data_ + (v * perVariant_ + k) * TBarForcesRec::kSize, loads, f1, f2);
    forces_.addTo(loads, k, v + 1, f2);
  }

 private:
  BarPointForces forces_;
  RecordBuffer bytes_;
  const std::uint8_t* data_ = nullptr;
  std::size_t perVariant_ = 0, variants_ = 0;
};

// Which calculation bars .ZMC switches off in which variant (its numbers
// are bars of the extended bar table).
class SwitchedBars {
 public:
  Status load(const ResultsState& s);
  bool off(std::size_t bar, std::int32_t variant) const {
    return !flags_.empty() && flags_[bar * variants_ + static_cast<std::size_t>(variant - 1)] != 0;
  }

 private:
  std::size_t variants_ = 0;
  std::vector<std::uint8_t> flags_;  // bar (0-based) x variants
};

// The shown variant (1-based) in the single regime.
inline std::size_t shownVariant(const ResultsState& s) {
  return static_cast<std::size_t>(std::max(s.variants.CurrentVariant[0], 1));
}

// Length of calculation bar k (0-based) from its two calculation nodes.
double barLength(const ResultsModel& m, std::size_t bar);

}  // namespace tarvo
