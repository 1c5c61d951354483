#pragma once
// The view state of model fragments that is not the model store's (the
// store keeps NodeVisible and BarVisible): the stored earlier views, the
// last confirmed checks of the material and section fragments, the section
// browser's section and the keep/remove choice. Empty at program start.

#include <cstdint>
#include <string>
#include <vector>

#include "common/picture/view_state.h"

namespace tarvo {

struct FragmentState {
  // Each earlier view is NodeVisible as it stood, kept with its own length,
  // so a view stored before nodes were added or deleted is recognised as
  // stale instead of being read across two views.
  std::vector<std::vector<std::uint8_t>> FragmentHistory;
  std::vector<std::uint8_t> MaterialFragmentChecks;
  std::vector<std::uint8_t> SectionFragmentChecks;
  std::int32_t FragmentSection = 0;  // 1-based, the section browser's section
  bool ZostawFrag = true;            // "Zostaw" checked; "Usuń" is its negation
  ScreenPoint PopupPoint;            // screen point where the fragment menu or keep/remove popup opened
};

}  // namespace tarvo
