#pragma once
// The read-outs of supports, masses, loads and boundary conditions as rows
// (pending flag, routine): the pick dispatcher draws a row's read-out at each
// pick step while its flag is on, as the redraw does at every repaint.

#include <vector>

#include "vavez/window/drawing/redraw_model.h"

namespace tarvo {

// Rows R4, R6 and R9 to R19, in that order.
const std::vector<LayerRow>& loadReadoutRows();

}  // namespace tarvo
