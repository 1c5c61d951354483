#pragma once
// Commands of the show menu that inspect the model: the node and bar
// searches, the element description, the coordinate and distance read-outs
// and the centre of an arc. They change the editor's state and reach the
// window through SelectionWindow, so they run without widgets.

#include "vavez/selection/selection_tools.h"

namespace tarvo {

// "Szukaj węzła..": marks the node whose number the user gives. FoundNode
// is set only while the picture is drawn, and 0 again afterwards.
void FindNode(SelectionContext& c);
// "Szukaj belki..": as FindNode for bars; a hidden bar is reported, not drawn.
void FindBar(SelectionContext& c);
// "Opis elementu": a read-out pick of the bars on screen.
void StartBarDescription(SelectionContext& c);

// "Czytaj wsp.", "Usuń wybrane" and "Odległości".
void StartCoordinateReadout(SelectionContext& c);
void StartRemoveCoordinateReadouts(SelectionContext& c);
// After a pick step of the removal: every occurrence of a picked node leaves
// the read-outs.
void RemoveCoordinateReadouts(SelectionContext& c);
void StartDistanceReadout(SelectionContext& c);

// "Środek łuku" and its pick step.
void StartArcCentre(SelectionContext& c);
// With three pick points: the centre of the circle through them becomes a
// new node among the coordinate read-outs. The geometry counts as changed,
// so "Zakończ" writes the node files and takes an undo step.
void ShowArcCentre(SelectionContext& c);

}  // namespace tarvo
