#pragma once
// What the node commands keep between runs: the join rule and the merge
// radius, the step of the rotation, the placement rule on a line or an arc
// and the step of the slide along a line. The line and arc commands' "show
// the dialog" and "go on to pick nodes" flags are CommandData's
// PlacementDialogPending and PickData's ArcPointsFresh.

#include <cstdint>

namespace tarvo {

struct NodeCommandSettings {
  // 0 "Średnie z wybranych", 1 "Przecięcie krawędzi", 2 "Do najwyższego",
  // 3 "Do najniższego", 4 "Do lewego", 5 "Do prawego", 6 "Pytaj o
  // współrzędne", 7 "Pytaj o numer".
  int JoinRule = 0;
  bool AskJoinRule = true;  // the rule dialog opens at every completed pick
  double JoinRadius = 0;    // m, of "Razem automat"; 0: 0.01 m is offered
  double RotationStep = 0;  // degrees, confirmed last; 0: the dialog offers 10
  double RotationTotal = 0; // degrees turned since the dialog opened
  // 0 perpendicular (line) or radial (arc), 1..3 the same X, Y, Z, 4 evenly.
  int PlacementRule = 0;
  std::int32_t ArcMiddleNode = 0;  // the node at the arc's second point, 0 none
  double AlongLineStep = 0;        // m; 0: the dialog offers 0.01
  double AlongLineShift = 0;       // m moved since the dialog opened
};

}  // namespace tarvo
