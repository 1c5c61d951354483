#pragma once
// What the property and imperfection overlays of the sketch read besides
// the model: set by the property, load and imperfection commands as they
// run, empty (nothing shown) until they do.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/picture/view_state.h"
#include "jobfiles/geometry_records.h"

namespace tarvo {

struct OverlayState {
  // The local axes x', y', z' that the bar-axes overlay draws: "Układy
  // wsp.belek" sets all three, a load dialog the one its direction uses.
  std::array<bool, 3> BarAxesShown{};
  // The imperfections of nodes as the imperfection commands keep them.
  std::vector<TImperfectionRec> NodeImperfections;
  // Per node the screen offset (dx, dy up) of its magnified imperfection;
  // none until the magnification computed them.
  std::optional<std::vector<ScreenPoint>> ImperfectionScreenOffsets;
  // The bars whose section axes the section-direction command shows, and
  // whether its picture is on.
  std::vector<std::int32_t> SectionAxesBars;
  bool SectionOrientationShown = false;
};

}  // namespace tarvo
