#pragma once
// The element records of one active bar from the job's records: picks the
// truss or frame element by model kind, finds the bar's axes, materials and
// section values, and keeps the lists of bars the phase reports afterwards.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "kalkor/engine/elements/beam_column.h"
#include "kalkor/engine/elements/default_axes_rule.h"
#include "kalkor/engine/scratch/element_records.h"
#include "kalkor/engine/model/element_values.h"
#include "kalkor/engine/elements/frame_section_sources.h"
#include "kalkor/engine/elements/node_axes_transform.h"

namespace tarvo {

// One active bar as the element phase sees it.
struct ActiveBar {
  TBarRec bar;                                 // the bar's record from .BES
  Vec3 node1, node2;                           // calculation node coordinates [m]
  std::array<std::int32_t, 6> equations1{};    // UX..RZ of node 1
  std::array<std::int32_t, 6> equations2{};
  std::optional<Vec3> directionPoint;          // the bar's .KIE point, absolute
  std::optional<Vec3> taperPoint;              // the bar's .KIZ point, absolute
  StiffnessMultipliers multipliers;            // from .ZMS (segmentMultipliers)
  std::optional<double> axialForce;            // second order after the first pass [kN]
  EndNodeAxes nodeAxes;
};

class BarMatrixBuilder {
 public:
  BarMatrixBuilder(DefaultAxesRule rule, std::vector<MaterialValues> materials,
                   FrameSectionSources sections);

  // `position` is the bar's 1-based place in .BES, used by the lists. Empty
  // for a bar of zero length (then on zeroLengthBars()).
  std::optional<BarElement> build(const ActiveBar& bar, std::int32_t position);

  // The bending planes of the frame bar built last (zero for a truss or a
  // bar of zero length), for its span loads under its axial force.
  const std::array<BendingPlane, 2>& lastBending() const { return lastBending_; }

  const std::vector<std::int32_t>& zeroLengthBars() const { return zeroLength_; }
  const std::vector<std::int32_t>& barsWithoutLocalSystem() const { return withoutAxes_; }
  const std::vector<std::int32_t>& barsWithoutTaperedSection() const { return withoutTaper_; }

 private:
  bool isTruss() const;
  const MaterialValues& material(int number) const;
  std::optional<BarElement> buildTruss(const ActiveBar& bar);
  std::optional<BarElement> buildFrame(const ActiveBar& bar, std::int32_t position);

  DefaultAxesRule rule_;
  std::vector<MaterialValues> materials_;
  FrameSectionSources sections_;
  std::vector<std::int32_t> zeroLength_, withoutAxes_, withoutTaper_;
  std::array<BendingPlane, 2> lastBending_{};
};

}  // namespace tarvo
