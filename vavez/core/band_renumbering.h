#pragma once
// Renumbering of the calculation nodes for a narrow band. The solver's half
// band follows from the largest difference of calculation node numbers
// within one element, so the nodes are sorted along a coordinate axis and the
// numbering is then improved by exchanging pairs of numbers; plate-element
// models are numbered breadth-first instead. Every step works on the element
// node lists only and keeps its result only when it narrows the band; the
// final numbers are those of the lists, and every step is a permutation of
// 1..N.
//
// The span of an element is its largest minus its smallest positive node
// number; the band of a numbering is the largest span.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "vavez/core/calculation_model.h"

namespace tarvo {

inline constexpr std::size_t kElementSlots = 5;
using ElementNodes = std::array<std::int32_t, kElementSlots>;  // 0 = empty slot

struct ElementNodeLists {
  // One entry per active bar of the extended table in bar order (slots 1 and
  // 2 its end nodes), then one per node link (slots 1 and 2 its nodes A and
  // B); calculation node numbers, 0 for a node that is none.
  std::vector<ElementNodes> elements;
  std::int32_t barElementCount = 0;
  std::int32_t nodeCount = 0;  // N: the numbers are 1..N
};

ElementNodeLists BuildElementNodeLists(const CalculationModel& model);

struct ElementNodeRange {
  // Smallest positive slot, the type's maximum for an element without one.
  std::int32_t min = 0;
  std::int32_t max = 0;  // largest slot, 0 for an element without nodes
};
ElementNodeRange GetElementNodeRange(const ElementNodes& element);
// 0 for an element without a positive slot.
std::int32_t elementSpan(const ElementNodes& element);
std::int32_t largestElementSpan(const ElementNodeLists& lists);

// Sort axis: 1 X, 2 Y, 3 Z; any other value gives every node the same key.
// Y when the model's extent along Y exceeds both others, Z likewise, else X.
std::uint8_t DefaultSortAxis(const std::vector<TNodeRec>& modelNodes);

// Coordinates of calculation node k at entry k - 1, from the sequential
// numbering of the model.
std::vector<TNodeRec> calcNodeCoordinates(const CalculationModel& model);

// Sorts the nodes by the axis coordinate and keeps the new numbers when they
// give a band below `band`; `band` is then the new band, else unchanged. The
// slots must hold the sequential numbering that `coords` follows.
void RenumberNodesAlongAxis(ElementNodeLists& lists, const std::vector<TNodeRec>& coords, std::uint8_t axis,
                            std::int32_t& band);

// Exchanges pairs of numbers while an exchange narrows the widest element
// without widening any other beyond the band; gives the band reached.
std::int32_t ReduceNodeBandwidth(ElementNodeLists& lists);

// The breadth-first numbering from `start` (new numbers per node at entry
// node, 0 = not reached; entry 0 unused) and the band it gives.
// `nodeElements` lists per node the distinct elements holding it.
std::int32_t NumberNodesBreadthFirst(const ElementNodeLists& lists,
                                     const std::vector<std::vector<std::int32_t>>& nodeElements, std::int32_t start,
                                     std::vector<std::int32_t>& newNumber);

// Breadth-first numbering of a plate-element model from the best start
// node. True when it numbered every node; its numbers are kept only then and
// only when the band narrows (`band` updated).
bool RenumberPlateNodes(ElementNodeLists& lists, const std::vector<TNodeRec>& coords, std::int32_t& band);

struct BandRenumbering {
  std::int32_t bandBefore = 0;     // "Pasmo przed"
  std::int32_t bandAfterSort = 0;  // after the sort along the axis (equal to before for plate numbering)
  std::int32_t band = 0;           // final
  bool plateNumbering = false;     // the breadth-first numbering numbered every node
};

// The whole renumbering as the calculation start runs it: plate numbering
// for axisymmetric, disc and plate models and for solids with plate
// elements, otherwise (or when that left nodes unnumbered) the sort along
// `axis` and the pair exchanges.
BandRenumbering RenumberForNarrowBand(ElementNodeLists& lists, const CalculationModel& model,
                                      std::int32_t planeElementCount, std::uint8_t axis);

}  // namespace tarvo
