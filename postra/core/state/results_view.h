#pragma once
// Projection, fit and rotation of the results picture on the shared view
// state: the calculation nodes and the intermediate points of the bars are
// projected, and with them the deflected shape, whose scale the fit finds.
//
// Units: shown displacements are in mm; DeflectionScale is metres of
// drawing per millimetre of displacement, so 1000 x the scale is the
// magnification; AddedDisplacement (m) is turned into mm before it is added.

#include "postra/core/state/results_state.h"

namespace tarvo {

// Projects the points, finds the deflection scale (unless the user fixed
// it: the largest shown displacement is drawn as one fifteenth of the
// larger span, 0 when nothing moves), projects the deflected shape and
// fits the picture (undeformed and every displaced set) into the drawing
// area at the header's fill factor. Without loaded displacements the
// deflected shape is the undeformed one: the loaders report a missing file.
void FitViewToModel(ResultsState& state);

// Shows view-plane point (u, v) at screen point (x0, y0) and recomputes the
// screen points of every point, of the deflected shape, of the bar
// midpoints and of the underlay; then, in the deflection mode, the largest
// displacement. Warns "Brak elementów do pokazania" and changes nothing when
// no model node is shown.
bool CentreView(ResultsState& state, UserInterface& ui, int x0, int y0, double u, double v);
// "refit"'s centring: the middle of the drawing area shows the view centre.
void CentreView(ResultsState& state, UserInterface& ui);
void refit(ResultsState& state, UserInterface& ui);

// After a change of the deflection components: the largest shown
// displacement of the chosen components gives the scale again (unless the
// user fixed it), the view is refitted and centred and the picture
// repainted.
void SetDeflectionScale(ResultsState& state, ResultsContext& context);

// The largest length of (added + masked displacement) over the shown
// points, of the maximum rows, the minimum rows or both as the envelope's
// display asks, with its points.
void FindLargestDisplacement(ResultsState& state);

void PanView(ResultsState& state, int dx, int dy);

// The header's view turned by 90 degrees about global axis 1..3.
void RotateView(ResultsState& state, int axis);

// vertical 1: axonometric with axis 1..3 vertical; 0: projection onto the
// plane of code 3 (XY), 2 (XZ) or 1 (YZ). The header is changed; the
// caller writes it and refits.
void SetViewDirection(ResultsState& state, int vertical, int axis);

}  // namespace tarvo
