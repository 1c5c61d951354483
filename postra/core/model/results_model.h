#pragma once
// The calculation model in memory: the node and bar tables the model editor
// wrote for the solver (.WES, .BES), the maps from model numbers to them, the
// direction points, nodal systems and support fixities, the visibility
// bytes, and the intermediate points placed along the bars. Every table
// indexed by calculation node or bar is 0-based here; the numbers the files
// and the maps hold are 1-based.

#include <array>
#include <cstdint>
#include <vector>

#include "common/geometry/vec3.h"
#include "jobfiles/calc_model_records.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"

namespace tarvo {

struct ResultsModel {
  std::vector<Vec3> CalcNodes;                 // calculation nodes, then the intermediate points
  std::vector<std::int32_t> NodeIndexOfNumber; // [model node n] 1-based index in CalcNodes, 0 = none; entry 0 unused
  std::vector<TBarRec> CalcBars;               // node fields hold calculation node numbers
  std::vector<std::int32_t> BarIndexOfNumber;  // [bar number n] 1-based index in CalcBars, 0 = none; entry 0 unused
  std::vector<std::int32_t> CalcBarNumbers;    // .BES number of each calculation bar
  std::vector<Vec3> BarDirectionPoints;        // .KIE
  std::vector<Vec3> BarSecondDirectionPoints;  // .KIZ
  std::vector<TNodalSystemRec> NodalSystems;   // .KIW then .KIG, of calculation nodes only
  std::int32_t kiwCount = 0;                   // records of .KIW, skipped ones included
  std::vector<TSupportRec> Supports;           // .POD, as read
  std::vector<THingeTypeRec> HingeTypes;       // .TYG; empty without the file
  std::vector<std::int32_t> HingeNodes;        // plane-element models: 0-based calculation nodes of .PGP, .PGO
  std::vector<std::array<std::uint8_t, 6>> NodeFixity;  // per calculation node; empty without supports
  std::array<std::uint8_t, 6> FixedComponentMask{};
  std::array<std::uint8_t, 6> ReactionComponentMask{};
  std::vector<std::uint8_t> NodeVisible;       // calculation nodes, then intermediate points
  std::vector<std::uint8_t> NodePickable;
  std::vector<std::uint8_t> BarVisible;
  std::vector<std::uint8_t> BarPickable;
  std::vector<Vec3> BarCentres;
  std::array<double, 6> ModelExtents{};        // Xmin, Xmax, Ymin, Ymax, Zmin, Zmax
  std::array<double, 6> WholeModelExtents{};
  std::vector<std::int32_t> IntermediatePointCounts;  // per calculation bar
  std::int32_t IntermediatePointTotal = 0;
  std::vector<std::uint8_t> BarsSwitchedOff;     // per calculation bar; empty without .ZMC
  std::vector<std::uint8_t> ElementsSwitchedOff; // per plate element; empty without .ZME

  std::size_t calcNodeCount() const { return CalcNodes.size() - static_cast<std::size_t>(IntermediatePointTotal); }
  // 0-based calculation node of a model node number, or -1 when the number
  // names no calculation node (out of the table included).
  int calcNodeOf(std::int64_t modelNode) const;
  // 0-based calculation bar of a bar number of the extended bar table, or -1.
  int calcBarOf(std::int64_t barNumber) const;
  // First row of bar k's intermediate points in CalcNodes (0-based k).
  std::size_t firstPointRow(std::size_t bar) const;
};

// Midpoints of the calculation bars.
void ComputeBarCentres(ResultsModel& model);
// Extents over every calculation node, shown or not.
void ComputeModelExtents(ResultsModel& model);
// The bounds of the intermediate points: a step below a millimetre, or a
// bar that would need more points than these, comes from a damaged file or
// a slip of the hand, and would cost memory without a finer picture.
inline constexpr double kSmallestAnalysisStep = 0.001;  // m
inline constexpr std::int32_t kMostPointsPerBar = 1000;

// Appends the intermediate points: a bar longer than the step gets the
// fewest points that leave no gap above it, at most kMostPointsPerBar (a
// longer bar gets wider gaps). A step of 0 (or none that is a positive
// number) becomes 0.5 m, one below kSmallestAnalysisStep that step; the
// caller's value is changed too.
void BuildBarIntermediatePoints(ResultsModel& model, double& analysisStep);
// `bar` is a 1-based calculation bar index.
bool IsBarShown(const ResultsModel& model, std::size_t bar);

}  // namespace tarvo
