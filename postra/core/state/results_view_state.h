#pragma once
// The view of the results picture: the shared view state of the model
// picture (projection, fit, zoom, screen points) over the calculation nodes
// followed by the intermediate points, and what the results picture adds,
// the deflected shape (one set, or the envelope's maximum set followed by
// its minimum set) and the largest displacement.

#include <array>
#include <vector>

#include "common/picture/view_state.h"
#include "common/picture/view_zoom.h"

namespace tarvo {

struct ResultsViewState {
  ViewState view;
  ZoomState zoom;
  std::vector<PlanePoint> DisplacedProjection;
  std::vector<ScreenPoint> DisplacedScreenPoints;
  double LargestDisplacement = 0;  // mm, with the added displacement
  // Undeformed, then deformed view-plane point where it occurs.
  std::array<PlanePoint, 2> LargestDisplacementPoint{};
  // The drawing underlay (.CAD), read on the first centring.
  std::vector<TCadSegmentRec> cad;
  bool cadRead = false;
  bool pickRunning = false;  // any pick of the picture, the zoom window included
  bool panningBlocked = false;
};

}  // namespace tarvo
