#pragma once
// Geometric stiffness of a truss bar's axial force N [kN] (tension
// positive) of the previous iteration of a second-order analysis, added in
// the bar's local axes before the element is turned into node axes. The
// force matrix of the bar keeps the elastic stiffness. (Frame bars bend as
// beam-columns: beam_column.h.)

#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

// Truss bar (local freedoms 0..2 node 1, 3..5 node 2): only a compressed bar
// is softened; a bar in tension gets nothing.
void addTrussGeometricStiffness(Matrix12& k, double N, double L);

}  // namespace tarvo
