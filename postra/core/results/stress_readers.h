#pragma once
// Stresses of the bars for the picture and the read-outs: normal stresses
// at the stress points of each bar's section (turned by its quarter turns,
// rebuilt along a tapered bar) and the three shear stresses, in the shown
// variant or as the envelope over every variant. The envelope's governing
// variants go to <job>.OBW.

#include <array>
#include <cstdint>

#include "platform/core/status.h"
#include "postra/core/results/bar_results.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// ShownBarEndValues (start end's sigma max, sigma min, tau y, tau z, tau s,
// then the far end's five) and ShownBarPointValues (the five), MPa. In the
// envelope both halves hold the largest maximum and the smallest minimum of
// the normal stress; the maxima half the shear maxima, the minima half the
// shear minima. A shear stress that cannot be computed is -1; a point
// without section values has zeros. A tapered section whose file cannot be
// read is taken as constant, said once per section.
Status LoadBarStresses(ResultsState& state, UserInterface& ui);

// Stresses at one point of a bar for the read-out and its section drawing.
struct BarPointStresses {
  bool computed = false;  // false: the section has no values there
  SectionStresses first;   // the shown variant, or the maxima (sigma max over the stress points)
  SectionStresses second;  // envelope: the minima
  // The distributions over the stress points of the combinations that
  // govern sigma max and sigma min (envelope), at their governing points
  // equal to sigma max and sigma min.
  std::array<double, TSectionRec::kMaxOutlinePoints> maxDistribution{}, minDistribution{};
  int maxPoint = 0, minPoint = 0;  // governing stress points, 0-based
  // Envelope: the first variant that governs the maximum (minimum) of each
  // read-out component, sigma (+), sigma (-), tau y, tau z, tau s; 0 none.
  std::array<std::int32_t, 5> governingMax{}, governingMin{};
};

// Calculation bar `bar` (1-based) at relative position x (0..1), or at its
// end given by a model node number `node` (0: by x).
Status GetBarStressesAtPoint(const ResultsState& state, UserInterface& ui, std::size_t bar, std::int32_t node,
                             BarPointStresses& out, double x);

// Every variant's stresses at distance x (m) from the start of calculation
// bar `bar` (1-based), with the bar's own section (its second with "Drugi
// przekrój"), turned and rebuilt along a tapered bar as the picture takes
// it; row v - 1 for variant v. Empty when the section has no values there.
Status GetBarStressesInVariants(const ResultsState& state, UserInterface& ui, std::size_t bar, double x,
                                std::vector<SectionStresses>& out);

// One variant's stresses at distance x (m) of a bar of length L from the
// bar's record of that variant; false when the section has no values there.
bool GetVariantStressAtPoint(const ResultsState& state, std::int32_t variant, const BarRecordLoads& record, double x,
                             double length, const TSectionRec& section, SectionStresses& out);

}  // namespace tarvo
