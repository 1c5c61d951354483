#include "postra/core/results/model_scale.h"

#include <algorithm>

#include "jobfiles/load_scheme_record.h"
#include "postra/core/results/bar_results.h"

namespace tarvo {

bool ScaleAccumulator::counts(std::size_t variant) const {
  return variant >= attributes_->size() ||
         (*attributes_)[variant] != static_cast<std::uint8_t>(SchemeAttribute::Excluded);
}

PointRow displacementScale(const VariantInputs& inputs, const std::vector<TNodeDisplacementRec>& all,
                           std::size_t nodes) {
  return scaleOfRecords(inputs, all, nodes,
                        [](ScaleAccumulator& scale, const TNodeDisplacementRec& r) { scale.widen(r.values); });
}

PointRow reactionScale(const VariantInputs& inputs, const std::vector<TReactionRec>& all, std::size_t supports) {
  return scaleOfRecords(inputs, all, supports,
                        [](ScaleAccumulator& scale, const TReactionRec& r) { scale.widen(r.reactions); });
}

PointRow subgradeScale(const VariantInputs& inputs, const std::vector<TFoundationResultRec>& all,
                       std::size_t elements) {
  return scaleOfRecords(inputs, all, elements, [](ScaleAccumulator& scale, const TFoundationResultRec& r) {
    for (std::size_t end = 0; end < 2; ++end)
      if (r.areas[end] != 0)
        for (std::size_t c = 0; c < 3; ++c) scale.widen(c, r.forces[3 * end + c] / r.areas[end]);
  });
}

PointRow modelBarForceScale(const ResultsState& state, const BarRecordsOfVariants& all) {
  ScaleAccumulator scale(state.variants);
  const ResultsModel& m = state.model;
  const std::size_t bars = std::min(static_cast<std::size_t>(std::max(state.JobHeader.activeBarCount, 0)),
                                    m.CalcBars.size());
  BarLoads loads;
  BarForces f1, f2;
  for (std::size_t v = 0; v < all.variants(); ++v) {
    if (!scale.counts(v)) continue;
    for (std::size_t k = 0; k < bars; ++k) {
      all.take(v, k, loads, f1, f2);
      const double L = barLength(m, k);
      for (const double r : kBarScalePoints)
        scale.widen(r == 0 ? f1 : r == 1 ? f2 : ComputeForcesAtPoint(f1, loads, r * L, L));
    }
  }
  return scale.row();
}

PointRow scaleInOtherAxes(const PointRow& scale) {
  PointRow out = scale;
  for (const std::size_t first : {0u, 3u}) {
    const double largest = std::max({scale[first], scale[first + 1], scale[first + 2]});
    std::fill_n(out.begin() + first, 3, largest);
  }
  return out;
}

}  // namespace tarvo
