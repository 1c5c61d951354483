#pragma once
// The model-wide scales of the result quantities (ModelScales): the
// largest magnitude of each component over the whole model and every
// variant that enters the envelope of the current set. The envelopes count
// a value below a small fraction of it as zero in their sign tests, so a
// point where every variant is near zero does not change its rows with the
// rounding of the solver. One accumulator serves every quantity; each
// quantity only says which values of its records are its components.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "jobfiles/result_records.h"
#include "postra/core/results/reader_support.h"

namespace tarvo {

class ScaleAccumulator {
 public:
  explicit ScaleAccumulator(const VariantInputs& inputs) : attributes_(&inputs.VariantAttributes) {}
  // Variant v (0-based) enters unless it is excluded ("Wyłączony").
  bool counts(std::size_t variant) const;
  void widen(std::size_t component, double value) {
    row_[component] = std::max(row_[component], std::fabs(value));
  }
  // values[i] is component first + i.
  void widen(std::span<const double> values, std::size_t first = 0) {
    for (std::size_t i = 0; i < values.size(); ++i) widen(first + i, values[i]);
  }
  void merge(const ScaleAccumulator& other) {
    for (std::size_t c = 0; c < row_.size(); ++c) row_[c] = std::max(row_[c], other.row_[c]);
  }
  const PointRow& row() const { return row_; }

 private:
  const std::vector<std::uint8_t>* attributes_;
  PointRow row_{};
};

// Over records laid out variant after variant, `perVariant` each, as the
// result files hold them; widen(accumulator, record) adds one record.
template <typename Record, typename Widen>
PointRow scaleOfRecords(const VariantInputs& inputs, const std::vector<Record>& all, std::size_t perVariant,
                        Widen widen) {
  ScaleAccumulator scale(inputs);
  if (perVariant == 0) return scale.row();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (scale.counts(i / perVariant)) widen(scale, all[i]);
  return scale.row();
}

// Where along a bar its scales are taken, as fractions of its length: both
// ends, the quarter points and the middle, where the largest values of the
// loads the solver reports (uniform and linearly varying) lie or which
// they come close to.
inline constexpr std::array<double, 5> kBarScalePoints{0, 0.25, 0.5, 0.75, 1};

// UX, UY, UZ [m], RX, RY, RZ [rad] of the .PRS records in `all`.
PointRow displacementScale(const VariantInputs& inputs, const std::vector<TNodeDisplacementRec>& all,
                           std::size_t nodes);
// RX, RY, RZ [kN], MX, MY, MZ [kNm] of the .SWR records in `all`.
PointRow reactionScale(const VariantInputs& inputs, const std::vector<TReactionRec>& all, std::size_t supports);
// The subgrade reaction [kPa] in the element's directions 1, 2, 3 (force
// over tributary area) of the .SWG records in `all`, at both ends.
PointRow subgradeScale(const VariantInputs& inputs, const std::vector<TFoundationResultRec>& all,
                       std::size_t elements);
// N, Ty, Tz, Ms, My, Mz [kN, kNm] of the records in `all`, taken at the
// kBarScalePoints of each bar.
PointRow modelBarForceScale(const ResultsState& state, const BarRecordsOfVariants& all);

// Prepares `e` for an envelope of the state's set, mode and rule whose
// rounding noise is measured against the model-wide `scale` of its
// quantity, not against the point alone, where every value may be noise.
inline void prepareEnvelope(CombinationEngine& e, const ResultsState& s, const PointRow& scale) {
  e.prepare(s.variants, s.options.envelopeMode, s.options.envelopeRule, scale);
}

// A scale of vectors' components (two triples: forces and moments, or
// translations and rotations) for values projected on other axes, where
// each component may carry any of its triple's.
PointRow scaleInOtherAxes(const PointRow& scale);

// The scale of `q` kept for the current set; when none is kept yet, the
// one `take` gives (a Result<PointRow>), kept for the next envelope.
template <typename Take>
Result<PointRow> keptScale(ResultsState& s, ScaledQuantity q, Take take) {
  std::optional<PointRow>& kept = s.variants.Scales[q];
  if (!kept) {
    Result<PointRow> taken = take();
    if (!taken) return taken.status();
    kept = *taken;
  }
  return *kept;
}

// The same for a read-out, which leaves the state as it is: the scale it
// takes when none is kept yet is not kept.
template <typename Take>
Result<PointRow> scaleOf(const ResultsState& s, ScaledQuantity q, Take take) {
  if (const std::optional<PointRow>& kept = s.variants.Scales[q]) return *kept;
  return take();
}

}  // namespace tarvo
