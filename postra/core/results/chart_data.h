#pragma once
// The data of the chart window: the values of one result component at the
// nodes of a picked path over the distance along it, and influence lines,
// which give one result at one node (or one bar end) over the moving load
// cases with the ticked fixed cases added as a constant. Curves follow one
// another in ChartPoints, their counts in ChartCurveCounts.
//
// A file that cannot be read is shown and leaves the curve's values 0.

#include <cstdint>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

// What a path builder charts: an envelope's maximum, minimum or both
// (maximum curve, then minimum curve), or variant (frequency) v >= 1.
inline constexpr int kEnvelopeMaximum = -2;
inline constexpr int kEnvelopeMinimum = -1;
inline constexpr int kEnvelopeBoth = 0;

// The influence modes of LaterSubsystemValues::InfluenceLineMode.
inline constexpr int kInfluenceDisplacements = 1;
inline constexpr int kInfluenceBarForces = 2;
inline constexpr int kInfluenceReactions = 7;
inline constexpr int kInfluenceSubgrade = 8;

// Distances of the path nodes from the first: straight steps in space, or
// in plan (X, Y) for subgrade reactions of a Winkler subsoil (.WGR) and of
// axisymmetric and disc models.
enum class PathMetric { Space, Plan };
std::vector<double> pathDistances(const ResultsState& state, PathMetric metric);

// Each appends one curve of the path's length (two for kEnvelopeBoth) in
// ChartComponent: displacements 1..6 and 7 "Moduł" (mm, degrees; mode
// shapes as stored), reactions 1..6 (kN, kNm), subgrade reactions (kPa).
void BuildDeflectionChart(ResultsState& state, UserInterface& ui, int part);
void BuildReactionChart(ResultsState& state, UserInterface& ui, int part);
void BuildSubgradeChart(ResultsState& state, UserInterface& ui, int part);

// Replaces the chart by the influence line of InfluenceLineMode: one point
// per moving case (positions 0, 1, ...), every point shifted by the sum of
// the fixed cases: a displacement of InfluenceNode, an end force of
// InfluenceElement at that node, a reaction component of the support at
// the node, or the subgrade pressure of the Winkler subsoil elements
// ending there. A place without a support or subsoil, a layered subsoil
// (whose spring results hold one case) and a file that cannot be read are
// told, and false comes back with the chart left empty.
bool ComputeInfluenceLine(ResultsState& state, UserInterface& ui);

// A mean line of two points, (0, mean) and (last distance, mean), appended
// as a curve for every data curve; `halfSums` divides the sums by 2 (the
// mean line of reactions per unit length, which the tributary division
// then turns into the sum over the path length).
void AddMeanLines(ResultsState& state, bool halfSums);
// Divides each positive value by the length of path its point carries.
void DivideByTributaryLength(ResultsState& state);

// Plane trusses and plane frames lie in the XZ plane: their second
// displacement and reaction component is Z (3), not Y.
bool liesInXZ(ModelKind kind);

// The part a path builder takes for the shown variant or envelope.
int chartPart(const ResultsState& state);

// The finish of a chart or influence-line pick: the picked path (at least
// two nodes; one node for an influence line) becomes curves, the influence
// line replaces the chart. False when nothing is charted; a subgrade path
// chart without a layered subsoil (.WGR) says so.
bool BuildChartData(ResultsState& state, UserInterface& ui);
// The data again after a change in the chart window: the component, the
// variant (chartVariant) or a check box.
void RebuildChartData(ResultsState& state, UserInterface& ui);

// The first index of curve c in ChartPoints.
std::size_t firstPointOfCurve(const ResultsState& state, std::size_t curve);

}  // namespace tarvo
