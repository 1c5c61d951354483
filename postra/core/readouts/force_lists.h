#pragma once
// The internal-force and stress read-outs and lists of bars: the starts of
// the read-out, of the list and of the courses, the list along picked bars
// (at or at a distance from the nodes, at intermediate points, in the
// middle, at the extremes of the envelope), and the full lists of the
// read-out places: every lead component's extremes of the envelope and
// every variant's forces or stresses.

#include <string>

#include "postra/core/state/results_state.h"

namespace tarvo {

// Forces or stresses: which of the two a command serves.
enum class BarQuantity { Forces, Stresses };

// "Odczyt" of the force menu, "Odczyt wartości" of the stress menu: the
// options (full menu, bending models), then a pick of bars (trusses, zero
// points) or of places (nodes that end a bar, points of bars).
void StartForceReadout(ResultsState& state, ResultsContext& context, BarQuantity quantity);

// "Lista" and "Lista wartości": the profile (full menu), then a pick of bars
// by window or along a path, as the profile's distance mode asks.
void StartForceList(ResultsState& state, ResultsContext& context, BarQuantity quantity);
// The dispatcher's end of the list pick: the pick tool applied, then the
// list of the picked bars.
void ListBarForces(ResultsState& state, ResultsContext& context, BarQuantity quantity);
// The list of the bars in PickedItems as they stand ("Stara lista" too).
void listBarForcesOfPickedItems(ResultsState& state, ResultsContext& context, BarQuantity quantity);
// Whether the force list's picked places are nodes (its rows stand at or
// near the nodes of bar models picked along a path), so the picture marks
// nodes; otherwise it numbers bars.
bool forceListMarksNodes(const ResultsState& state);
// The list window's caption under `profile`, whose distance from node is
// shown as typed.
std::string barForceListTitle(const ResultsState& state, BarQuantity quantity, const TListProfileRec& profile);

// "Przebieg" and "Przebieg naprężeń": a pick of a chain of bars along a
// path; forces or stresses by the force mode.
void StartCourses(ResultsState& state, ResultsContext& context);

// The envelope's maxima and minima under each chosen lead component at
// every read-out place.
void FullForceReadout(ResultsState& state, ResultsContext& context);
// Every variant's forces at every read-out place.
void FullForceList(ResultsState& state, ResultsContext& context);
// Every variant's stresses at every read-out place.
void FullStressList(ResultsState& state, ResultsContext& context);

}  // namespace tarvo
