/*
 * Turns the lie of picked nodes into the components that a symmetry condition removes, and edits
 * the record lists that hold the result. deriveSymmetry takes the model kind's row from ruleOf and
 * measures extents; its SymmetryRule then supplies addRemovedComponents and setSymmetrySystems.
 * The edits of the removed-components table reach a node through an index of positions, kept in
 * step as records are appended or zeroed. Dropping a record only zeroes its node numbers, so the
 * other positions stay valid. The functions work on their arguments alone and touch no files.
 */
#include "vavez/properties/constraint_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"

namespace tarvo {

namespace {

constexpr std::size_t X = 0, Y = 1, Z = 2, RX = 3, RY = 4, RZ = 5;

ComponentFlags flags(std::initializer_list<std::size_t> which) {
  ComponentFlags f{};
  for (std::size_t i : which) f[i] = 1;
  return f;
}

// One row of the table of components: what a flat X, Y or Z extent removes
// (nullopt: that extent is not tested in the kind), and what a skew
// condition removes with how it sets the nodal systems.
struct KindRule {
  std::optional<ComponentFlags> flat[3];
  ComponentFlags skew{};
  SymmetrySystems systems = SymmetrySystems::None;
};

// An empty set differs from nullopt: for Axisymmetric a flat X extent is tested and removes
// nothing, while a flat Z extent is not tested at all. The straight beam leaves the switch and
// gets a rule that tests and removes nothing.
KindRule ruleOf(ModelKind kind) {
  using S = SymmetrySystems;
  switch (kind) {
    case ModelKind::SpaceTruss: return {{flags({X}), flags({Y}), flags({Z})}, flags({Z}), S::ByPlane};
    case ModelKind::SpaceFrame:
    case ModelKind::Solid:
      return {{flags({X, RY, RZ}), flags({Y, RX, RZ}), flags({Z, RX, RY})}, flags({Z, RX, RY}), S::ByPlane};
    case ModelKind::PlaneTruss: return {{flags({X}), std::nullopt, flags({Z})}, flags({Z}), S::ByAngleAboutY};
    case ModelKind::PlaneFrame:
      return {{flags({X, RY}), std::nullopt, flags({Z, RY})}, flags({Z, RY}), S::ByAngleAboutY};
    case ModelKind::Disc: return {{flags({X}), flags({Y}), std::nullopt}, flags({Y}), S::ByAngleAboutZ};
    case ModelKind::Grillage:
    case ModelKind::Plate: return {{flags({RY}), flags({RX}), std::nullopt}, flags({RX}), S::ByAngleAboutZ};
    case ModelKind::Axisymmetric: return {{flags({}), flags({Y}), std::nullopt}, flags({}), S::ByAngleAboutZ};
    case ModelKind::StraightBeam: break;
  }
  return {};
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

SymmetryRule deriveSymmetry(ModelKind kind, const std::vector<Vec3>& nodes, const std::vector<Vec3>& defining) {
  SymmetryRule rule;
  if (isSpaceModel(kind)) {
    // Only a plane makes a condition here; its axes are needed before the
    // lie of the nodes is judged.
    if (defining.size() < 3 || !BuildAxesFromPoints(defining[0], defining[1], defining[2], rule.planeAxes)) {
      rule.degenerate = true;
      return rule;
    }
  }
  Vec3 low{1e20, 1e20, 1e20}, high{-1e20, -1e20, -1e20};
  const auto measure = [&](const Vec3& p) {
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], p[i]);
      high[i] = std::max(high[i], p[i]);
    }
  };
  for (const Vec3& p : nodes) measure(p);
  for (const Vec3& p : defining) measure(p);
  const KindRule kr = ruleOf(kind);
  // The first flat axis in the order X, Y, Z decides, and the systems stay None. Solid nodes all
  // at x = 2 have an X extent of 0, below 0.001, so X, RY and RZ are removed.
  for (int i = 0; i < 3; ++i)
    if (kr.flat[i] && high[i] - low[i] < kFlatExtent) {
      rule.components = *kr.flat[i];
      return rule;
    }
  rule.components = kr.skew;
  rule.systems = kr.systems;
  // In a plane frame with P1 (0,0,0) and P2 (1,0,1) neither X nor Z is flat; atan2(1, 1) is 45
  // degrees and the angle becomes -45. A positive right-handed turn about Y carries X towards -Z,
  // hence the minus.
  if (defining.size() >= 2) {
    const Vec3 d = defining[1] - defining[0];
    if (kr.systems == SymmetrySystems::ByAngleAboutY) rule.angle = -degrees(std::atan2(d.z, d.x));
    if (kr.systems == SymmetrySystems::ByAngleAboutZ) rule.angle = degrees(std::atan2(d.y, d.x));
  }
  return rule;
}

namespace {

auto nodeOfDof = [](const TRemovedDofRec& r) { return std::array{r.node}; };

}  // namespace

void setRemovedComponents(std::vector<TRemovedDofRec>& table, const std::vector<std::int32_t>& nodes,
                          const ComponentFlags& components) {
  auto index = firstRecordIndex(table, nodeOfDof);
  for (std::int32_t node : nodes) {
    if (auto it = index.find(node); it != index.end()) {
      table[it->second].removed = components;
      continue;
    }
    TRemovedDofRec r;
    r.node = node;
    r.removed = components;
    // The new position enters the index at once, so a node listed twice meets its own new record
    // instead of getting a second one.
    index.emplace(node, table.size());
    table.push_back(r);
  }
}

void addRemovedComponents(std::vector<TRemovedDofRec>& table, const std::vector<std::int32_t>& nodes,
                          const ComponentFlags& components, std::uint8_t condition) {
  auto index = firstRecordIndex(table, nodeOfDof);
  for (std::int32_t node : nodes) {
    // Flags are only ever switched on here: a record with X removed that gains Z and RY ends with
    // X, Z and RY.
    if (auto it = index.find(node); it != index.end()) {
      for (std::size_t i = 0; i < 6; ++i)
        if (components[i]) table[it->second].removed[i] = 1;
      continue;
    }
    TRemovedDofRec r;
    r.node = node;
    r.conditionNumber = condition;
    r.removed = components;
    index.emplace(node, table.size());
    table.push_back(r);
  }
}

bool dropRemovedComponents(std::vector<TRemovedDofRec>& table, const std::vector<std::int32_t>& nodes) {
  auto index = firstRecordIndex(table, nodeOfDof);
  bool dropped = false;
  for (std::int32_t node : nodes) {
    auto it = index.find(node);
    if (it == index.end()) continue;
    // Zeroing instead of erasing keeps the positions of the later records, on which the index
    // relies.
    table[it->second].node = 0;
    // A second record of the node becomes its first.
    const std::size_t from = it->second + 1;
    index.erase(it);
    // The index held the node's first record, so the search can start just after it. A node listed
    // twice therefore drops its first two records.
    for (std::size_t i = from; i < table.size(); ++i)
      if (table[i].node == node) {
        index.emplace(node, i);
        break;
      }
    dropped = true;
  }
  return dropped;
}

void setSymmetrySystems(std::vector<TNodalSystemRec>& systems, const std::vector<std::int32_t>& nodes,
                        const std::vector<Vec3>& points, const SymmetryRule& rule) {
  if (rule.systems == SymmetrySystems::None) return;
  // The record the solver and the drawing take: the last one of the node.
  std::unordered_map<std::int32_t, std::size_t> index;
  // Plain assignment lets a later record replace an earlier one, the opposite of firstRecordIndex,
  // whose emplace keeps the first.
  for (std::size_t i = 0; i < systems.size(); ++i)
    if (systems[i].node > 0 && systems[i].kind != static_cast<std::uint8_t>(NodalSystemKind::Deleted))
      index[systems[i].node] = i;
  // points[k] is the position of nodes[k], so both lists must be in the same order; the loop ends
  // with the shorter one.
  for (std::size_t k = 0; k < nodes.size() && k < points.size(); ++k) {
    const std::int32_t node = nodes[k];
    auto it = index.find(node);
    if (it == index.end()) {
      TNodalSystemRec fresh;
      fresh.node = node;
      it = index.emplace(node, systems.size()).first;
      systems.push_back(fresh);
    }
    // Taken only after the push_back above, which may move the records and would leave an earlier
    // reference dangling.
    TNodalSystemRec& s = systems[it->second];
    const Vec3& p = points[k];
    switch (rule.systems) {
      case SymmetrySystems::ByPlane: {
        s.kind = static_cast<std::uint8_t>(NodalSystemKind::TwoPoints);
        // The system is given by points, not directions: for a node at (2,0,3) and a plane x axis
        // of (0,1,0) the axis point is (2,1,3).
        const Vec3 x = p + rule.planeAxes.column(0), y = p + rule.planeAxes.column(1);
        s.axisPoint = {x.x, x.y, x.z};
        s.planePoint = {y.x, y.y, y.z};
        break;
      }
      case SymmetrySystems::ByAngleAboutY:
        s.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
        s.angleY = static_cast<float>(rule.angle);
        break;
      case SymmetrySystems::ByAngleAboutZ:
        s.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
        s.angleZ = static_cast<float>(rule.angle);
        break;
      case SymmetrySystems::None: break;
    }
  }
}

std::optional<TDependentNodesRec> pairOfPicked(const std::vector<std::int32_t>& picked,
                                               const ComponentFlags& common) {
  // Nodes between the first and the last have no part in the pair: picking 4, 7, 9 links 4 with 9.
  if (picked.size() < 2 || picked.front() == picked.back()) return std::nullopt;
  TDependentNodesRec r;
  r.nodeA = picked.front();
  r.nodeB = picked.back();
  for (std::size_t i = 0; i < 6; ++i) r.common[i] = static_cast<std::int8_t>(common[i] ? 1 : 0);
  return r;
}

bool dropPairsAt(std::vector<TDependentNodesRec>& pairs, const std::vector<std::int32_t>& nodes) {
  bool dropped = false;
  for (std::int32_t node : nodes) {
    if (node <= 0) continue;
    // Each listed node drops at most one pair. With pairs 4-9 and 4-7 and nodes 4 and 9, node 4
    // zeroes 4-9, node 9 then finds nothing, and 4-7 stays.
    auto it = std::find_if(pairs.begin(), pairs.end(), [node](const TDependentNodesRec& p) {
      return p.nodeA > 0 && (p.nodeA == node || p.nodeB == node);
    });
    if (it == pairs.end()) continue;
    it->nodeA = 0;
    it->nodeB = 0;
    dropped = true;
  }
  return dropped;
}

std::string componentNamesOf(const ComponentFlags& components) {
  static constexpr const char* kNames[6] = {"X", "Y", "Z", "Xx", "Yy", "Zz"};
  std::string out;
  for (std::size_t i = 0; i < 6; ++i)
    if (components[i]) out += (out.empty() ? "" : "/") + std::string(kNames[i]);
  return out;
}

}  // namespace tarvo
