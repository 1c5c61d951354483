#include "postra/core/results/force_scale.h"

#include <algorithm>
#include <cmath>

#include "jobfiles/load_scheme_record.h"
#include "postra/core/results/bar_results.h"

namespace tarvo {

namespace {

void widen(std::array<double, 6>& scale, const BarForces& f) {
  for (std::size_t c = 0; c < 6; ++c) scale[c] = std::max(scale[c], std::fabs(f[c]));
}

}  // namespace

std::array<double, 6> modelBarForceScale(const ResultsState& state, const BarRecordsOfVariants& all) {
  std::array<double, 6> scale{};
  const ResultsModel& m = state.model;
  const std::size_t bars = std::min(static_cast<std::size_t>(std::max(state.JobHeader.activeBarCount, 0)),
                                    m.CalcBars.size());
  const std::vector<std::uint8_t>& attributes = state.variants.VariantAttributes;
  BarLoads loads;
  BarForces f1, f2;
  for (std::size_t v = 0; v < all.variants(); ++v) {
    if (v < attributes.size() && attributes[v] == static_cast<std::uint8_t>(SchemeAttribute::Excluded)) continue;
    for (std::size_t k = 0; k < bars; ++k) {
      all.take(v, k, loads, f1, f2);
      widen(scale, f1);
      widen(scale, f2);
      const double L = barLength(m, k);
      for (const double r : {0.25, 0.5, 0.75}) widen(scale, ComputeForcesAtPoint(f1, loads, r * L, L));
    }
  }
  return scale;
}

}  // namespace tarvo
