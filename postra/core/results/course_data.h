#pragma once
// The course of internal forces or stresses along a picked chain of bars:
// the distance of every course point from the chain's start and the values
// there, for the shown variant or the envelope. Each bar gives its start,
// its intermediate points and its end, so a joint occurs twice at one
// distance. The course window, its list, its read-out and the inset on the
// output picture all read these and the one table of rows below.

#include <array>
#include <cstdint>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

using CoursePoint = std::array<double, 6>;

// The rows of a course by mode and model kind: forces N, Ty, Tz, Ms, My,
// Mz (1..6); stresses sigma max, sigma min, tau y, tau z, tau s (1..5). A
// grillage shows T, Ms and Mg as 2, 4 and 6, the components the picture's
// force items give them, in the window, in the inset and in the chart.
std::vector<CourseRow> courseRows(ModelKind kind, bool stresses);

// `CzytajSilyDlaWariantu`: the forces of variant v at the course points of
// the chain PickedItems (1-based calculation bars in chain order) from its
// start node (PathStartNode, or the first bar's first node): every bar's
// value points and the places where its diagrams take exact values (both
// sides of a concentrated force, the peaks between value points), with
// their distances along the chain in `positions` when given. False when a
// record cannot be read (said).
bool CzytajSilyDlaWariantu(const ResultsState& state, UserInterface& ui, std::int32_t variant,
                           std::vector<CoursePoint>& out, std::vector<double>* positions = nullptr);

// CoursePositions and CourseValues of the picked chain: forces of the shown
// variant (design values with "Obliczeniowe") or of the envelope through
// CombineAtPoint; stresses from the shown stress tables. The exact values
// and peaks the diagrams draw are course points too, so the course and its
// labels hold the true extremes; both halves of an envelope keep the same
// places. The envelope
// "Pokaż razem" gives two halves, maxima then minima (chart.courseHalves).
// False when nothing can be shown.
bool BuildCourse(ResultsState& state, UserInterface& ui);

// The value of `component` at `place` metres, linear between the course
// points of the interval holding the place (the first such interval, so a
// joint reads the end of the bar before it; a place beyond the chain reads
// its end); `minima` reads the second half.
double courseValueAt(const ResultsState& state, double place, int component, bool minima = false);

// The largest magnitude of component c over the course (both halves).
double courseMagnitude(const ResultsState& state, int component);
// The scale of a row: its own magnitude, or with "Stała skala" the largest
// over the like components (forces 1-3 or 4-6; all five stresses).
double courseRowScale(const ResultsState& state, int component, bool sameScale);

// The node the chain starts at (1-based calculation node; 0 without a
// chain): PathStartNode, or the first bar's first node.
std::int32_t courseStartNode(const ResultsState& state);
// The calculation node the picked chain ends at; 0 without a chain.
std::int32_t courseEndNode(const ResultsState& state);

// The first and last course positions (of one half).
double courseStart(const ResultsState& state);
double courseEnd(const ResultsState& state);

}  // namespace tarvo
