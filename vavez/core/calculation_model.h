#pragma once
// The calculation model the solver sees: the model's nodes and bars with the
// auxiliary nodes and segment bars that express hinges and bar end zones
// appended after them (the extended tables), the links between node
// freedoms, and the calculation node numbering. It lives in tables of its
// own, copied from the model store, so building it never changes the model
// tables and no auxiliary node or segment bar can reach the model files.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/job_header.h"
#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// Where an auxiliary node lies on the line of a model bar: t from end node 1
// (0.0) to end node 2 (1.0). The end nodes are those of the bar as it stood
// when the node was made, so they may be auxiliary nodes made before it.
struct AuxNodePosition {
  std::int32_t node = 0;
  std::int32_t end1 = 0;
  std::int32_t end2 = 0;
  double t = 0;
};

struct SegmentBar {
  std::int32_t modelBar = 0;
  std::int32_t segmentBar = 0;
};

struct CalculationModel {
  ModelKind kind = ModelKind::PlaneFrame;
  std::int32_t modelNodeCount = 0;  // the first nodes of `nodes` are the model's
  std::int32_t modelBarCount = 0;   // the first bars of `bars` are the model's

  // Node n is nodes[n - 1], bar b is bars[b - 1]; auxiliary nodes and
  // segment bars follow the model ones.
  std::vector<TNodeRec> nodes;
  std::vector<TBarRec> bars;
  // Per node: the model node an auxiliary node stands for, 0 = none.
  std::vector<std::int32_t> HostNodes;
  // Per model bar: uncut length / length left after the cuts, 1.0 uncut.
  std::vector<double> LengthRatios;
  // Links of .ZAL in file order, then one per processed hinge end.
  std::vector<TDependentNodesRec> NodeLinks;
  std::vector<TNodalSystemRec> GeneratedNodalSystems;  // .KIG
  std::vector<AuxNodePosition> AuxNodePositions;       // in creation order
  std::vector<SegmentBar> segmentBars;                 // in creation order
  // Per bar of the extended table; present only when the job has hinge
  // types or end zones (then .ZMS is written).
  std::optional<std::vector<TSegmentStiffnessRec>> segmentStiffness;
  // Per node: calculation node number, 0 = no active bar uses the node.
  // Numbered 1..calcNodeCount in ascending node order; the band renumbering
  // works on its own lists and the equation files take the final numbers.
  std::vector<std::int32_t> NodeMap;
  std::int32_t calcNodeCount = 0;

  const TNodeRec& node(std::int32_t number) const { return nodes[static_cast<std::size_t>(number) - 1]; }
  std::int32_t extraNodes() const { return static_cast<std::int32_t>(nodes.size()) - modelNodeCount; }
  std::int32_t extraBars() const { return static_cast<std::int32_t>(bars.size()) - modelBarCount; }
};

// The job records the calculation model is built from besides the tables.
struct CalculationModelInputs {
  std::vector<TDependentNodesRec> links;             // .ZAL
  std::optional<std::vector<THingeTypeRec>> hingeTypes;  // .TYG; nullopt when the file is missing
  std::optional<std::vector<TBarEndRec>> endZones;       // .KON; nullopt when missing
  std::vector<TSupportRec> supports;                 // .POD, the header's count of records
};

Result<CalculationModelInputs> ReadCalculationModelInputs(const ModelStore& store);

// Cuts the bars at their hinges and end zones and numbers the calculation
// nodes. Uses the header's model kind, node and bar counts and default hinge
// distance. An end code naming a hinge type or end zone that does not exist
// is an error, and so is a cut of a bar whose number does not fit the 16-bit
// source-bar field of a segment bar.
Result<CalculationModel> BuildCalculationModel(const ModelStore& store, const CalculationModelInputs& inputs);
Result<CalculationModel> BuildCalculationModel(const ModelStore& store);

}  // namespace tarvo
