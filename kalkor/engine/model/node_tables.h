#pragma once
// The calculation model in the solver's memory: which node of the extended
// node table is which calculation node, the calculation nodes' coordinates,
// the axes some nodes have of their own, the auxiliary points and the six
// equation numbers of every calculation node. Filled from the files the model
// editor wrote before the calculation (.WES, .NUR, .KIW, .KIG, .POD, .KIE,
// .KIZ). Calculation nodes are 1-based as in the files.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "kalkor/engine/elements/node_axes_transform.h"
#include "kalkor/engine/elements/small_matrix.h"
#include "platform/core/status.h"

namespace tarvo {

using EquationNumbers = std::array<std::int32_t, 6>;  // UX, UY, UZ, RX, RY, RZ; 0 = no equation

struct NodeTables {
  // Per node of the extended node table (index node - 1): its calculation
  // node, 0 when no active bar uses it.
  std::vector<std::int32_t> NodeMap;
  // Per calculation node (index k - 1).
  std::vector<Vec3> CalcNodeCoords;
  std::vector<EquationNumbers> equationNumbers;
  // Per calculation node: 0 global axes; 1..K a .KIW system; K+1..K+G a .KIG
  // system; above K+G (plate models) a turned support. Empty when no node has
  // axes of its own.
  std::optional<std::vector<std::int32_t>> NodeAxesIndex;
  std::int32_t NodalSystemCount = 0;  // K
  // The systems NodeAxesIndex refers to, entry i - 1 for index i: .KIW, then
  // .KIG, then one per support record (plates only). Small, so kept in memory.
  std::vector<TNodalSystemRec> nodalSystems;
  // .KIE and .KIZ, empty when the file is absent; coordinates below 1e-10 in
  // magnitude read as 0.
  std::optional<std::vector<TDirectionPointRec>> DirectionPoints;
  std::optional<std::vector<TDirectionPointRec>> TaperPoints;

  std::int32_t calcNodeCount() const { return static_cast<std::int32_t>(CalcNodeCoords.size()); }
  // Calculation node of an extended-table node; 0 for none or a number
  // outside the table.
  std::int32_t calcNodeOf(std::int32_t node) const;
  // Axes of calculation node c (rows = node axes in global components);
  // empty when the node uses the global axes.
  std::optional<Mat3> nodeAxes(std::int32_t c) const;
  // Both ends of a bar, for TransformToNodeAxes.
  EndNodeAxes endNodeAxes(std::int32_t first, std::int32_t second) const;
  // barAxes x transpose(node axes): the turning of a bar's local values into
  // the axes of node c; barAxes itself for a node with global axes.
  Mat3 GetNodeAxesMatrix(std::int32_t c, const Mat3& barAxes) const;
};

// Fills every table. A record that names a node outside the extended node
// table, or a file shorter than the header's counts, is an error naming the
// file and the record.
Result<NodeTables> ReadNodeTables(const JobFiles& job, const TJobHeaderRec& header);

// The axes of a nodal system at a node with the given coordinates. Kind 3
// turns the global axes about the first non-zero angle only (X, then Y, then
// Z); the other kinds take the x' axis towards the first point and the x'y'
// plane through the second (the global origin for a system without one). A
// system that cannot be formed leaves the global axes.
Mat3 nodalSystemAxes(const TNodalSystemRec& system, const Vec3& node);

}  // namespace tarvo
