#pragma once
// Dimension lines between two nodes in a view onto a coordinate plane: made
// by picking two nodes and clicking the line's place, deleted by framing
// their value. They live in PickData::DimensionList while the editor runs.

#include "vavez/selection/selection_tools.h"

namespace tarvo {

// "Nowy wymiar".
void StartDimension(SelectionContext& c);
// After two picked nodes: appends the record and, once its orientation is
// known, starts placing it (else the orientation popup continues).
void PlaceDimension(SelectionContext& c);
// The orientation chosen in the popup, or found from the nodes: placing
// starts, the dimension line following the cursor.
void StartDimensionPlacing(SelectionContext& c);
// "Poziomo" or "Pionowo" of the orientation popup: the last record takes the
// orientation and its placing starts.
void ChooseDimensionOrientation(SelectionContext& c, bool vertical);
// The press that fixes the last dimension at CursorPoint: its projection,
// offset in metres of the view plane and value.
void PickDimensionNodes(SelectionContext& c);
// "Usuń wybrane" of "Wymiary".
void StartRemoveDimension(SelectionContext& c);
// Deletes the dimensions whose value lies in the dragged rectangle (bounds
// included, as dragged), and those that were never fixed, measure nothing
// or lost a node.
void RemoveDimension(SelectionContext& c);

}  // namespace tarvo
