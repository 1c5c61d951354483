#pragma once
// The rules of the constraint commands without windows or files: which
// components a condition of symmetry removes (by model kind and by the lie
// of the picked nodes), the nodal systems a skew condition gives its nodes,
// and the edits of the removed-components table (.WIE), the nodal systems
// (.KIW) and the dependent-node pairs (.ZAL). A node's record is always the
// first record of that node; an index from node to record finds it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/geometry/mat3.h"
#include "common/geometry/vec3.h"
#include "jobfiles/codes.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/support_records.h"

namespace tarvo {

// How a skew condition sets the nodal systems of its nodes.
enum class SymmetrySystems {
  None,         // the components refer to the global axes
  ByPlane,      // kind 2: nodal x, y in the plane, z its normal
  ByAngleAboutY,  // kind 3, turned about Y by the line's angle
  ByAngleAboutZ,  // kind 3, turned about Z by the line's angle
};

struct SymmetryRule {
  ComponentFlags components{};  // 1 = removed, X, Y, Z, rotations about X, Y, Z
  SymmetrySystems systems = SymmetrySystems::None;
  Mat3 planeAxes{};     // ByPlane: columns x, y, z of the plane
  double angle = 0;     // ByAngle*: degrees
  // The defining points of a space model span no plane: nothing is removed.
  bool degenerate = false;
};

// Extents within this are flat, m.
inline constexpr double kFlatExtent = 0.001;

// The condition of symmetry through the picked nodes `nodes`, defined by the
// points P1, P2 (and P3 in space models) picked for it, in pick order. The
// lie of the condition is judged over the nodes and the defining points
// together, so a line picked with only its own two nodes keeps its
// direction. Not for the straight beam, whose condition is a point.
SymmetryRule deriveSymmetry(ModelKind kind, const std::vector<Vec3>& nodes, const std::vector<Vec3>& defining);

// Node number -> index of its first record, for records of a positive node.
template <typename T, typename NodesOf>
std::unordered_map<std::int32_t, std::size_t> firstRecordIndex(const std::vector<T>& records, NodesOf nodesOf) {
  std::unordered_map<std::int32_t, std::size_t> index;
  index.reserve(records.size() * 2);
  for (std::size_t i = 0; i < records.size(); ++i)
    for (std::int32_t node : nodesOf(records[i]))
      if (node > 0) index.emplace(node, i);
  return index;
}

// Each node's six components become `components` (its condition number
// stays); a node without a record gets one, removed directly.
void setRemovedComponents(std::vector<TRemovedDofRec>& table, const std::vector<std::int32_t>& nodes,
                          const ComponentFlags& components);
// Each node's record gains `components` (the others stay, as does its
// condition number); a node without a record gets one of `condition`.
void addRemovedComponents(std::vector<TRemovedDofRec>& table, const std::vector<std::int32_t>& nodes,
                          const ComponentFlags& components, std::uint8_t condition);
// The first record of each node gets node 0 and is dropped by the flush.
// False when no node had a record.
bool dropRemovedComponents(std::vector<TRemovedDofRec>& table, const std::vector<std::int32_t>& nodes);

// The nodal system of each node (its record as the solver finds it, or a
// new one) set by the rule; the other fields of a record stay.
void setSymmetrySystems(std::vector<TNodalSystemRec>& systems, const std::vector<std::int32_t>& nodes,
                        const std::vector<Vec3>& points, const SymmetryRule& rule);

// The pair of the first and the last picked node with the common
// components; none for fewer than two distinct nodes.
std::optional<TDependentNodesRec> pairOfPicked(const std::vector<std::int32_t>& picked, const ComponentFlags& common);
// For each node, the first pair holding it as either node gets both node
// numbers 0. False when no node was in a pair.
bool dropPairsAt(std::vector<TDependentNodesRec>& pairs, const std::vector<std::int32_t>& nodes);

// "X/Z/Yy": the names of the chosen components joined by "/".
std::string componentNamesOf(const ComponentFlags& components);

}  // namespace tarvo
