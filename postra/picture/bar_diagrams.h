#pragma once
// The force and stress layers and the ordinate diagrams along bars: the
// bar value table prepared by the core is sampled at regular screen steps
// along every shown bar and drawn as ordinates across the bar whose tips
// are joined; the extremes are labelled. The subgrade reactions use the
// same ordinates. The title lines of the force, stress, reaction and
// subgrade pictures are here too.

#include <string>
#include <vector>

#include "postra/picture/results_draw_context.h"
#include "postra/picture/value_label.h"

namespace tarvo {

void DrawForceLayer(ResultsDrawContext& c);
void DrawStressLayer(ResultsDrawContext& c);
void DrawBarDiagrams(ResultsDrawContext& c);
void DrawSubgradeDiagrams(ResultsDrawContext& c);
void DrawDiagramTitle(ResultsDrawContext& c);

// How the ordinates of one picture are drawn.
struct OrdinateSetup {
  double reference = 1;         // the magnitude drawn at the full length
  double scale = 1;             // "Skala rzędnych.."
  double lowest = 0, highest = 0;  // values outside are not drawn
  int unitLength = 30;          // pixels of the full length
  int component = 1;            // 1..6; 3 and 5 stand in the x'z' plane of grillages and space frames
  bool oneSide = false;         // "Jedna strona"
  bool flipSides = false;       // "Zmiana strony" or "Strona rzędnych"
};
OrdinateSetup ordinateSetup(const ResultsDrawContext& c, double reference);

// The screen direction of the ordinates of component `component` (1..6)
// across calculation bar `bar` (0-based).
ScreenDirection ordinateDirection(const ResultsDrawContext& c, std::size_t bar, int component);

// Draws the ordinate of `value` at `point` of calculation bar `bar`
// (0-based) along the screen direction of the bar's local axis and
// returns its tip (the point itself when the value is not drawn).
ScreenPoint DrawOrdinate(ResultsDrawContext& c, const OrdinateSetup& o, std::size_t bar, ScreenDirection direction,
                         ExtremePlaces& extremes, ScreenPoint point, double value);

// The title lines: the quantity with its component and unit, and a second
// line (reaction sums) or none.
std::vector<std::string> diagramTitleLines(const ResultsDrawContext& c);

}  // namespace tarvo
