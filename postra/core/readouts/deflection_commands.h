#pragma once
// The deflection read-out and lists: the start of the read-out and of the
// list, the list along a picked path or of picked nodes, the full value
// list of the read-out places in every variant, the start of the charts
// and courses, and the default component choices by model kind.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

using DisplacementFlags = std::array<bool, 6>;  // X, Y, Z, Xx, Yy, Zz

// The component boxes TFormOdczytU shows for the model kind ("Dynamika":
// no rotations).
DisplacementFlags deflectionReadoutBoxes(ModelKind kind, bool dynamics);
// The components the read-out dialog stores when the options have none:
// those of the usual set that the dialog shows, and every translation of
// the model kind.
DisplacementFlags deflectionReadoutDefaults(ModelKind kind);
// The components the read-out takes with the short menu when it has none:
// all those of the model kind.
DisplacementFlags shortMenuDeflectionDefaults(ModelKind kind);

// "Odczyt ugięć": the options (full menu), then a pick of places.
void StartDeflectionReadout(ResultsState& state, ResultsContext& context);
// "Lista ugięć": the profile (full menu), then a pick of a path or nodes.
void StartDeflectionList(ResultsState& state, ResultsContext& context);
// The dispatcher's end of the list pick: the pick tool applied, then the
// list of the picked items.
void ListDeflections(ResultsState& state, ResultsContext& context);
// The list of PickedItems as they stand ("Stara lista" too).
void listDeflectionsOfPickedItems(ResultsState& state, ResultsContext& context);
// "Lista przemieszczeń" ("Lista wartości" in dynamics) with the envelope's
// extent: " (Max/Min)", " (Min)", " (Max)".
std::string deflectionListTitle(const ResultsState& state);
// A value of variant m (0-based) in a full value list of the read-out
// places: the envelope's values times the load multiplier, under
// "Obliczeniowe" also times the (+) or (-) factor by the value's sign; a
// single variant's under "Obliczeniowe" times that factor.
double scaledForVariant(const ResultsState& state, double x, std::size_t m);
// "Pełna lista": every read-out place in every variant.
void ListAllVariantDeflections(ResultsState& state, ResultsContext& context);
// "Wykres" (chart) or "Przebieg" (course) along a picked segment.
enum class DeflectionPath { Course, Chart };
void StartDeflectionChart(ResultsState& state, ResultsContext& context, DeflectionPath path);

// The places of a deflection list: a node (1-based calculation node) or a
// point inside a bar, with its distance along the path.
struct DeflectionListPlace {
  std::int32_t node = 0;  // -1 inside a bar
  std::int32_t bar = 0;   // 1-based calculation bar of a point inside a bar
  double fraction = 0;    // from the bar's first node
  double distance = 0;    // m along the path
};
// The places of the picked items under the profile: a node list (window
// tool, or surface models) or the walk along the picked bars.
std::vector<DeflectionListPlace> deflectionListPlaces(const ResultsState& state, const TListProfileRec& profile,
                                                      bool nodeList);

}  // namespace tarvo
