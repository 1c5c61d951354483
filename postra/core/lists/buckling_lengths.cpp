/*
 * Computes the critical compressive force and the buckling length coefficient of a member made of
 * picked bars, for deflection along its y' (direction 1) and z' (direction 2). StartCriticalForces
 * arms the pick, and FinishCriticalForces hands the picked bars to ComputeBucklingLengths. That
 * chains them with memberOf, rates the nodes with collectRestraintStates, puts the sway questions
 * to the user and calls ComputeCriticalForce for each direction. Node states pass between these
 * steps: 0 is free, 1 is braced by an attached bar, 2 is held by a support. Results end in
 * s.buckling, which the picture is repainted from.
 */
#include "postra/core/lists/buckling_lengths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "jobfiles/bound_files.h"
#include "platform/core/system_resources.h"
#include "postra/core/lists/beam_column.h"
#include "postra/core/model/bar_axes.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/results/bar_results.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/variant_status.h"

namespace tarvo {

namespace {

// Equals the rigid spring of supportSprings. FindCriticalLoadFactor recognises held freedoms by a
// diagonal above 1e10, so a smaller value here would make them look free in its starting vector.
constexpr double kHeld = 1e10;
// Much stiffer than usual members yet by itself below the held limit, so a braced node can still
// take part in the starting shape.
constexpr double kBraced = 1e6;
constexpr std::uint8_t kCableWithLimit = 3;

int kindCode(const ResultsState& s) { return static_cast<int>(s.JobHeader.modelKind); }
// In other kinds attached bars never set the z' states, and a continuation bar doesn't brace z'
// either.
bool spaceKind(const ResultsState& s) { return kindCode(s) == 6 || kindCode(s) == 10; }

// Bar and node numbers start at 1. Nothing is checked here, so numbers from outside must be tested
// first, as memberOf and ComputeBucklingLengths do.
const TBarRec& barAt(const ResultsState& s, std::int32_t bar) {
  return s.model.CalcBars[static_cast<std::size_t>(bar - 1)];
}
std::int32_t firstOf(const TBarRec& b) { return b.firstNodeNumber(); }
const Vec3& nodeAt(const ResultsState& s, std::int32_t node) {
  return s.model.CalcNodes[static_cast<std::size_t>(node - 1)];
}
bool validNode(const ResultsState& s, std::int32_t node) {
  return node >= 1 && static_cast<std::size_t>(node) <= s.model.calcNodeCount();
}
// Two node numbers at one place count as one joint, which lets a chain or a support connect across
// them. validNode comes first because the coordinates are looked up by number.
bool sameOrCoinciding(const ResultsState& s, std::int32_t a, std::int32_t b) {
  return a == b || (validNode(s, a) && validNode(s, b) &&
                    NodesCoincide(s.model, static_cast<std::size_t>(a), static_cast<std::size_t>(b)));
}

// The job tables the computation reads, read once.
struct JobTables {
  std::vector<TSectionRec> sections;
  std::vector<TMaterialRec> materials;
  std::vector<TSupportTypeRec> supportTypes;  // empty without .TYP
  std::vector<TRemovedDofRec> removed;        // empty without .WIE

  explicit JobTables(const ResultsState& s) {
    // A table that can't be read stays empty without a message; the lookups below then give an
    // empty record or a null type.
    if (auto r = s.job.readAll(files::kPRZ)) sections = std::move(*r);
    if (auto r = s.job.readAll(files::kMAT)) materials = std::move(*r);
    if (auto r = s.job.readAll(files::kTYP)) supportTypes = std::move(*r);
    if (auto r = s.job.readAll(files::kWIE)) removed = std::move(*r);
  }
  const TSectionRec& section(const TBarRec& b) const { return at(sections, b.section); }
  const TMaterialRec& material(const TBarRec& b) const { return at(materials, b.material); }
  const TSupportTypeRec* supportType(int number) const {
    if (number < 1 || static_cast<std::size_t>(number) > supportTypes.size()) return nullptr;
    return &supportTypes[static_cast<std::size_t>(number - 1)];
  }

 private:
  // Numbers count from 1. Number 0 or one past the end yields a shared record of default values,
  // so callers always get a valid reference.
  template <typename T>
  static const T& at(const std::vector<T>& table, std::uint8_t number) {
    static const T none{};
    if (number < 1 || number > table.size()) return none;
    return table[number - 1u];
  }
};

// Which of the member's axes a set of fixed global components holds: local
// axis i is held when a fixed global component has a large share in it.
std::array<bool, 3> heldAxes(const Mat3& axes, const std::uint8_t* fixed) {
  // The 0.5 limit is the cosine of 60 degrees. For a local axis at 45 degrees between global X and
  // Y the shares are 0.71 each, so fixing X alone already holds it.
  std::array<bool, 3> held{};
  for (int i = 0; i < 3; ++i) {
    const Vec3 e = axes.column(i);
    held[static_cast<std::size_t>(i)] = (fixed[0] && std::fabs(e.x) > 0.5) || (fixed[1] && std::fabs(e.y) > 0.5) ||
                                        (fixed[2] && std::fabs(e.z) > 0.5);
  }
  return held;
}

// Deflection along y' goes with rotation about z', and z' with y', hence the crossed indices.
// States are only raised to 2, so several supports at one node add up. Translation along the
// member is not rated.
void holdStates(TMemberNodeRec& n, const Mat3& axes, const ComponentFlags& fixed) {
  const auto translations = heldAxes(axes, fixed.data());
  const auto rotations = heldAxes(axes, fixed.data() + 3);
  if (translations[1]) n.stateY = 2;
  if (translations[2]) n.stateZ = 2;
  if (rotations[2]) n.stateRotZ = 2;
  if (rotations[1]) n.stateRotY = 2;
}

// Springs of a support projected on the member axes: k'_i = |k · e_i|.
double projected(const Vec3& e, const std::array<double, 3>& k) {
  return std::fabs(k[0] * e.x + k[1] * e.y + k[2] * e.z);
}

// The six springs of the support at a node, in global components.
std::optional<std::array<double, 6>> springsOf(const JobTables& t, const TSupportRec& support) {
  const TSupportTypeRec* type = t.supportType(support.supportType);
  if (!type) return std::nullopt;
  return supportSprings(*type, support.fixed);
}

double memberInertia(const TSectionRec& section, const TBarRec& first, int direction) {
  return direction == 1 ? inertiaForDeflectionY(section, first.quarterTurns)
                        : inertiaForDeflectionZ(section, first.quarterTurns);
}

// The rotational spring of a continuation bar: its own 4 E I / l.
double continuationRestraint(const ResultsState& s, const JobTables& t, std::int32_t bar, int direction) {
  if (bar < 1) return 0;
  const TBarRec& b = barAt(s, bar);
  const double l = barLength(s.model, static_cast<std::size_t>(bar - 1));
  if (!(l > 0.001)) return 0;
  const BarMatrix k = BuildFrameStiffness(false, b.quarterTurns, t.section(b), t.material(b), l);
  return direction == 1 ? entry(k, 5, 5) : entry(k, 4, 4);
}

// The rotational spring of the bars attached across the member at a node:
// 4 E I / L of each side's straight run of bars, L up to the first node
// where more than two bars meet.
double crossBarRestraint(const ResultsState& s, const JobTables& t, const BucklingMember& m, std::int32_t node,
                         int direction) {
  const std::size_t nodes = s.model.calcNodeCount();
  // Counts the bar ends at each node, to tell where a run meets a junction. Index 0 is unused
  // because node numbers start at 1.
  std::vector<int> barsAt(nodes + 1, 0);
  for (const TBarRec& b : s.model.CalcBars) {
    const std::int32_t a = firstOf(b), c = b.secondNode;
    if (validNode(s, a)) ++barsAt[static_cast<std::size_t>(a)];
    if (validNode(s, c)) ++barsAt[static_cast<std::size_t>(c)];
  }
  auto local = [&](std::int32_t n) { return toLocal(m.axes, nodeAt(s, n) - nodeAt(s, node)); };
  const TBarRec& firstBar = barAt(s, m.bars.front());
  double sum = 0;
  for (const double side : {1.0, -1.0}) {
    std::vector<std::uint8_t> passed(nodes + 1, 0);
    std::int32_t current = node;
    double length = 0;
    const TBarRec* last = nullptr;
    // Walks outward one bar at a time. The bar list has no spatial order, so the search starts
    // again from its beginning after every step and ends when no bar continues the run.
    for (bool moved = true; moved;) {
      moved = false;
      for (std::size_t k = 0; k < s.model.CalcBars.size(); ++k) {
        const TBarRec& b = s.model.CalcBars[k];
        const std::int32_t a = firstOf(b), c = b.secondNode;
        if (!validNode(s, a) || !validNode(s, c) || (a != current && c != current)) continue;
        const std::int32_t far = a == current ? c : a;
        if (far == node || passed[static_cast<std::size_t>(far)]) continue;
        const Vec3 f = local(far);
        const double along = direction == 1 ? f.y : f.z, across = direction == 1 ? f.z : f.y;
        // A bar continues the run if its far node lies within 1 cm of the plane across the member,
        // on the side being walked, and strays sideways by less than half its distance along. The
        // side test stands before the division, so `along` can't be 0 there.
        if (std::fabs(f.x) >= 0.01 || !(side * along > 0) || std::fabs(across / along) >= 0.5) continue;
        last = &b;
        length += norm(nodeAt(s, far) - nodeAt(s, current));
        // Marking the node being left stops the walk from turning back along the same bar.
        passed[static_cast<std::size_t>(current)] = 1;
        // The bar that reaches a junction is already in `length`; leaving with `moved` false ends
        // the run there.
        if (barsAt[static_cast<std::size_t>(far)] > 2) break;
        current = far;
        moved = true;
        break;
      }
    }
    if (length > 0.001 && last) {
      const double inertia = memberInertia(t.section(*last), firstBar, direction);
      // For E = 200000 MPa, I = 2000 cm⁴ and a run of 4 m, one side adds 4000 kNm/rad.
      sum += 4 * t.material(*last).elasticModulus * inertia / length / 100000;
    }
  }
  return sum;
}

// Two intermediate points make three elements. A bar past the end of the table, or one with a
// negative count, is a single element.
int elementsOf(const ResultsState& s, std::int32_t bar) {
  const auto k = static_cast<std::size_t>(bar - 1);
  if (k >= s.model.IntermediatePointCounts.size()) return 1;
  return std::max(s.model.IntermediatePointCounts[k], 0) + 1;
}

}  // namespace

// Follows the bars from `start`, entering each by the end that touches the current node and
// leaving by the other. Bars 1-2 and 3-2 from node 1 give nodes 1, 2, 3. An invalid number or a
// gap in the chain gives a member without nodes, which callers must test for.
BucklingMember memberOf(const ResultsState& s, const std::vector<std::int32_t>& bars, std::int32_t start) {
  BucklingMember m;
  for (std::int32_t bar : bars)
    if (bar < 1 || static_cast<std::size_t>(bar) > s.model.CalcBars.size()) return m;
  if (bars.empty() || !validNode(s, start)) return m;
  TMemberNodeRec first;
  first.node = start;
  m.nodes.push_back(first);
  std::int32_t current = start;
  for (std::int32_t bar : bars) {
    const TBarRec& b = barAt(s, bar);
    std::int32_t next = 0;
    if (sameOrCoinciding(s, firstOf(b), current)) next = b.secondNode;
    else if (sameOrCoinciding(s, b.secondNode, current)) next = firstOf(b);
    else return {};
    TMemberNodeRec n;
    n.node = next;
    m.nodes.push_back(n);
    current = next;
  }
  m.bars = bars;
  m.startNode = start;
  m.endNode = current;
  // The first bar's axes serve the whole member, so both directions are measured from them even
  // where later bars turn.
  GetBarLocalAxes(s.model, static_cast<std::size_t>(bars.front()), m.axes);
  return m;
}

// Supports and removed freedoms are rated before the attached bars, since bars raise a state to 1
// only where it isn't 2 already. The member must have its nodes and axes from memberOf.
void collectRestraintStates(const ResultsState& s, BucklingMember& m) {
  const JobTables t(s);
  const std::size_t nodes = s.model.calcNodeCount();
  // Counts everything that meets at a node: bar ends, supports and removed freedoms. It later
  // shows whether the far end of a continuation bar is attached to anything else.
  std::vector<int> connections(nodes + 1, 0);
  for (const TBarRec& b : s.model.CalcBars) {
    if (validNode(s, firstOf(b))) ++connections[static_cast<std::size_t>(firstOf(b))];
    if (validNode(s, b.secondNode)) ++connections[static_cast<std::size_t>(b.secondNode)];
  }
  auto forMemberNodesAt = [&](std::int32_t node, auto&& apply) {
    for (TMemberNodeRec& n : m.nodes)
      if (sameOrCoinciding(s, n.node, node)) apply(n);
  };
  if (s.job.exists("TYP")) {
    for (const TSupportRec& support : s.model.Supports) {
      const int calc = s.model.calcNodeOf(support.node);
      // A negative result means that the support's node has no calculation node. Valid results
      // count from 0, hence the + 1.
      if (calc < 0) continue;
      const auto node = static_cast<std::int32_t>(calc + 1);
      ++connections[static_cast<std::size_t>(node)];
      const TSupportTypeRec* type = t.supportType(support.supportType);
      forMemberNodesAt(node, [&](TMemberNodeRec& n) {
        holdStates(n, m.axes, support.fixed);
        n.supportKind = type ? type->supportKind : 0;
      });
    }
  }
  for (const TRemovedDofRec& r : t.removed) {
    const int calc = s.model.calcNodeOf(r.node);
    if (calc < 0) continue;
    const auto node = static_cast<std::int32_t>(calc + 1);
    ++connections[static_cast<std::size_t>(node)];
    forMemberNodesAt(node, [&](TMemberNodeRec& n) { holdStates(n, m.axes, r.removed); });
  }
  const bool space = spaceKind(s);
  for (TMemberNodeRec& n : m.nodes) {
    for (std::size_t k = 0; k < s.model.CalcBars.size(); ++k) {
      const auto bar = static_cast<std::int32_t>(k + 1);
      if (std::find(m.bars.begin(), m.bars.end(), bar) != m.bars.end()) continue;
      const TBarRec& b = s.model.CalcBars[k];
      const std::int32_t a = firstOf(b), c = b.secondNode;
      if (!validNode(s, a) || !validNode(s, c)) continue;
      std::int32_t far = 0;
      // `exact` holds when the bar shares the node number itself. A bar that merely meets the same
      // place can brace the node sideways but gives no rotational restraint and can't be a
      // continuation.
      bool exact = true;
      if (a == n.node) far = c;
      else if (c == n.node) far = a;
      else if (sameOrCoinciding(s, a, n.node)) far = c, exact = false;
      else if (sameOrCoinciding(s, c, n.node)) far = a, exact = false;
      else continue;
      const Vec3 d = toLocal(m.axes, nodeAt(s, far) - nodeAt(s, n.node));
      const double p = d.y, q = d.z;
      // A continuation bar runs on in the member's line to within 1 cm. The bar itself counts once
      // at its far node, so more than 1 means that something else holds that end.
      if (exact && connections[static_cast<std::size_t>(far)] > 1 && std::fabs(p) < 0.01 && std::fabs(q) < 0.01)
        n.continuationBar = bar;
      // The bar braces the direction it leans to, within 45 degrees. Offsets y' = 3 and z' = 2
      // brace y' only; equal offsets brace both directions in a space model.
      if (std::fabs(p) > 1e-6 && std::fabs(q / p) <= 1) {
        if (n.stateY != 2) n.stateY = 1;
        if (exact && n.stateRotZ != 2) n.stateRotZ = 1;
      }
      if (space && std::fabs(q) > 1e-6 && std::fabs(p / q) <= 1) {
        if (n.stateZ != 2) n.stateZ = 1;
        if (exact && n.stateRotY != 2) n.stateRotY = 1;
      }
    }
  }
}

// Returns the force, the shape and the coefficient for one direction. `simple` uses Euler's
// formula for pinned ends; otherwise the member becomes a BeamColumn with springs taken from its
// node states. The member needs at least one bar, and the states should be final by then.
CriticalForce ComputeCriticalForce(const ResultsState& s, const BucklingMember& m, int direction, bool simple) {
  const JobTables t(s);
  CriticalForce out;
  const TBarRec& firstBar = barAt(s, m.bars.front());
  const double pi2 = std::numbers::pi * std::numbers::pi;
  if (simple) {
    const double l0 = norm(nodeAt(s, m.endNode) - nodeAt(s, m.startNode));
    const double inertia = memberInertia(t.section(firstBar), firstBar, direction);
    // For E = 210000 MPa, I = 1000 cm⁴ and 3 m between the end nodes this gives about 2303 kN.
    out.force = l0 > 0 ? pi2 * t.material(firstBar).elasticModulus * inertia / (l0 * l0) / 100000 : 0;
    out.shape.assign(1, 0.0);
    return out;
  }
  BeamColumn model;
  bool uniform = true;
  double length = 0;
  // Maps each member node to its model node, as bars are split into elements. Bars of 2 and 3
  // elements give 0, 2, 5; springs placed without this map would land inside bars.
  std::vector<std::size_t> nodeOfMemberNode{0};
  for (std::int32_t bar : m.bars) {
    const TBarRec& b = barAt(s, bar);
    if (b.section != firstBar.section || b.material != firstBar.material) uniform = false;
    const double l = barLength(s.model, static_cast<std::size_t>(bar - 1));
    length += l;
    const double inertia = direction == 1 ? inertiaForDeflectionY(t.section(b), b.quarterTurns)
                                          : inertiaForDeflectionZ(t.section(b), b.quarterTurns);
    const int elements = elementsOf(s, bar);
    model.addBar(l, t.material(b).elasticModulus * inertia / 100000, elements);
    nodeOfMemberNode.push_back(nodeOfMemberNode.back() + static_cast<std::size_t>(elements));
  }
  const TMaterialRec& lastMaterial = t.material(barAt(s, m.bars.back()));
  const double memberI = memberInertia(t.section(firstBar), firstBar, direction);
  // Direction 1 moves along y' and turns about z'; direction 2 moves along z' and turns about y'.
  const Vec3 lateral = m.axes.column(direction == 1 ? 1 : 2), turning = m.axes.column(direction == 1 ? 2 : 1);
  auto lateralAt = [&](std::size_t i) -> double& { return model.lateralSprings[nodeOfMemberNode[i]]; };
  auto rotationAt = [&](std::size_t i) -> double& { return model.rotationSprings[nodeOfMemberNode[i]]; };
  const bool perStandard = s.bucklingChoices.footPerStandard && (direction == 1 || spaceKind(s));
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const TMemberNodeRec& n = m.nodes[i];
    if (n.stateY != 2 && n.stateZ != 2) continue;
    if (s.job.exists("TYP")) {
      for (const TSupportRec& support : s.model.Supports) {
        const int calc = s.model.calcNodeOf(support.node);
        if (calc < 0 || !sameOrCoinciding(s, calc + 1, n.node)) continue;
        if (const auto k = springsOf(t, support)) {
          lateralAt(i) += projected(lateral, {(*k)[0], (*k)[1], (*k)[2]});
          const std::uint8_t rotationState = direction == 1 ? n.stateRotZ : n.stateRotY;
          // Replaces the support's own rotational spring by 2 E I / l where the rotation is held
          // and 0.2 E I / l elsewhere. With E I = 2100 kN m² and l = 3 m that is 1400 or 140
          // kNm/rad.
          rotationAt(i) += perStandard ? (rotationState == 2 ? 2.0 : 0.2) * lastMaterial.elasticModulus * memberI /
                                             length / 100000
                                       : projected(turning, {(*k)[3], (*k)[4], (*k)[5]});
        }
        // Stops at the first support found at the node; the loop over removed freedoms below does
        // the same.
        break;
      }
    }
    for (const TRemovedDofRec& r : t.removed) {
      const int calc = s.model.calcNodeOf(r.node);
      if (calc < 0 || !sameOrCoinciding(s, calc + 1, n.node)) continue;
      auto k = [&](std::size_t c) { return r.removed[c] ? kHeld : 0.0; };
      lateralAt(i) += projected(lateral, {k(0), k(1), k(2)});
      rotationAt(i) += projected(turning, {k(3), k(4), k(5)});
      break;
    }
  }
  // In kinds 3 and 4 attached bars give no bracing along z', so both ends are held sideways here
  // and stay free to turn. FinishCriticalForces tells the user about this assumption.
  if (direction == 2 && (kindCode(s) == 3 || kindCode(s) == 4)) {
    model.lateralSprings.front() += kHeld;
    model.lateralSprings.back() += kHeld;
  }
  // Computed restraints take the place of the estimate from continuation and cross bars; using
  // both would count the same bars twice. Components 2 and 6 serve direction 1, 3 and 5 direction
  // 2.
  if (m.exact) {
    for (const TRestraintPointRec& p : *m.exact)
      for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        if (m.nodes[i].node != p.node) continue;
        if (p.component == (direction == 1 ? 2 : 3)) lateralAt(i) += p.stiffness;
        if (p.component == (direction == 1 ? 6 : 5)) rotationAt(i) += p.stiffness;
      }
  } else {
    model.rotationSprings.front() += continuationRestraint(s, t, m.nodes.front().continuationBar, direction);
    model.rotationSprings.back() += continuationRestraint(s, t, m.nodes.back().continuationBar, direction);
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
      const TMemberNodeRec& n = m.nodes[i];
      if ((direction == 1 ? n.stateY : n.stateZ) == 1) lateralAt(i) += kBraced;
      if ((direction == 1 ? n.stateRotZ : n.stateRotY) == 1) rotationAt(i) += crossBarRestraint(s, t, m, n.node, direction);
    }
  }
  // When no critical force is found, for instance because the member can move freely, the result
  // goes back without force or shape.
  const auto load = criticalLoadOf(model);
  if (!load) return out;
  out.force = load->force;
  out.shape = load->shape;
  const double euler = pi2 * t.material(firstBar).elasticModulus * memberI / (length * length) / 100000;
  // The coefficient compares the pinned Euler force over the full bar length with the force found:
  // 2000 kN against 500 kN gives 2. With mixed sections or materials there is no single Euler
  // force, and 0 marks that.
  out.coefficient = uniform ? std::sqrt(euler / out.force) : 0;
  return out;
}

namespace {

// "Ścisłe" is offered for space frames of bars only.
bool exactOffered(const ResultsState& s) {
  return spaceKind(s) && s.JobHeader.activeBarCount > 0 && s.JobHeader.calcPlaneElementCount == 0;
}

// Adds state values, not nodes: one supported node counts 2, as much as two braced ones.
std::int32_t sum(const BucklingMember& m, std::uint8_t TMemberNodeRec::*field) {
  std::int32_t total = 0;
  for (const TMemberNodeRec& n : m.nodes) total += n.*field;
  return total;
}

bool hinged(const TBarRec& b) { return b.firstEndCode != 0 || b.secondEndCode != 0; }

// The sway questions; true when "Ścisłe" was chosen.
bool askSway(ResultsState& s, ResultsContext& c, BucklingMember& m, bool& firstQuestion) {
  // `open` measures how much sideways hold the member has along y'. If it is exactly 2, no bar
  // continues past the ends and both end bars have a hinge, nothing is asked.
  std::int32_t open = sum(m, &TMemberNodeRec::stateY);
  if (open == 2 && m.nodes.front().continuationBar == 0 && m.nodes.back().continuationBar == 0 &&
      hinged(barAt(s, m.bars.front())) && hinged(barAt(s, m.bars.back())))
    open = 0;
  bool exact = false;
  if (open > 0) {
    for (TMemberNodeRec& n : m.nodes) {
      if (n.stateY != 1) continue;
      const SwayAnswer a = c.view.askNodeSway(n.node, 'y', firstQuestion, firstQuestion && exactOffered(s));
      firstQuestion = false;
      if (a == SwayAnswer::Exact) {
        exact = true;
        break;
      }
      if (a == SwayAnswer::Sway) {
        // Sway removes the bracing of this node. Asking ends once the sum is down to 1: of three
        // braced nodes, two answered as swaying leave the third braced without a question.
        n.stateY = 0;
        if (--open <= 1) break;
      }
    }
  }
  // With every y' hold gone the member could drift sideways and its stiffness matrix would be
  // singular, so ends with a continuation bar are braced again.
  if (!exact && sum(m, &TMemberNodeRec::stateY) == 0) {
    for (TMemberNodeRec* n : {&m.nodes.front(), &m.nodes.back()})
      if (n->continuationBar != 0) {
        n->stateY = 1;
        if (spaceKind(s)) n->stateZ = 1;
      }
  }
  return exact;
}

}  // namespace

// Expects s.buckling to be reset by the caller, because it returns early without touching it when
// no valid bar is picked or the bars don't form a chain.
void ComputeBucklingLengths(ResultsState& s, ResultsContext& c) {
  BucklingResult& r = s.buckling;
  std::vector<std::int32_t> bars;
  // A bar the path tool met twice is one bar of the member.
  for (std::int32_t b : s.pick.PickedItems)
    if (b >= 1 && static_cast<std::size_t>(b) <= s.model.CalcBars.size() &&
        std::find(bars.begin(), bars.end(), b) == bars.end())
      bars.push_back(b);
  if (bars.empty()) return;
  const int kind = kindCode(s);
  const bool cable = barAt(s, bars.front()).kind == kCableWithLimit;
  std::int32_t start = s.later.PathStartNode;
  // Kinds below 3 and cables are computed for one bar alone, so any further picked bars are
  // dropped.
  if ((kind < 3 && bars.size() > 1) || cable) {
    bars.resize(1);
    start = firstOf(barAt(s, bars.front()));
  }
  if (bars.size() >= 2) {
    // The chain starts at the end of its first bar that the second does
    // not touch, whatever the path tool left as its ends.
    const TBarRec& a = barAt(s, bars[0]);
    const TBarRec& b = barAt(s, bars[1]);
    const bool secondShared = sameOrCoinciding(s, a.secondNode, firstOf(b)) || sameOrCoinciding(s, a.secondNode, b.secondNode);
    start = secondShared ? firstOf(a) : a.secondNode;
  } else if (const TBarRec& a = barAt(s, bars[0]); start != firstOf(a) && start != a.secondNode) {
    start = firstOf(a);
  }
  BucklingMember m = memberOf(s, bars, start);
  if (m.nodes.empty()) return;
  s.drawing.PickedPath = m.bars;
  s.drawing.PickedPathNodes = {m.startNode, m.endNode};
  const TBarRec& first = barAt(s, m.bars.front());
  // A single bar with pinned ends needs no restraint model; both coefficients are 1 and Euler's
  // formula gives the forces.
  const bool pinEnded = m.bars.size() == 1 && (kind < 3 || (first.firstEndCode == 1 && first.secondEndCode == 1));
  if (pinEnded || cable) {
    const CriticalForce x = ComputeCriticalForce(s, m, 1, true), y = ComputeCriticalForce(s, m, 2, true);
    r.coefficientX = 1, r.criticalForceX = x.force;
    r.coefficientY = 1, r.criticalForceY = y.force;
    r.line.assign(1, {0.0, 0.0});  // the label alone, without a line
    return;
  }
  collectRestraintStates(s, m);
  if (s.bucklingChoices.askFootAgain) {
    const bool askAgain = s.bucklingChoices.askFootAgain;
    // The answers are collected in a copy, so a choice made at one node is passed on to the
    // question for the next.
    BucklingChoices answered = s.bucklingChoices;
    for (const TMemberNodeRec& n : m.nodes)
      if (n.supportKind == 1 && (n.stateRotY == 2 || n.stateRotZ == 2)) c.view.askFootModel(n.node, answered);
    // "Nie pytaj więcej" takes effect from the next computation.
    s.bucklingChoices.footPerStandard = answered.footPerStandard;
    s.bucklingChoices.askFootAgain = askAgain && answered.askFootAgain;
  }
  bool firstQuestion = true;
  // Kept from before the sway answers, which overwrite the states in `m`.
  const BucklingMember estimated = m;
  // The loop can't offer "Ścisłe" forever: askSway clears firstQuestion, which lives outside the
  // loop, and the exact choice is offered with the first question only. If the exact restraints
  // can't be had, the second round goes on with the estimate.
  while (askSway(s, c, m, firstQuestion)) {
    m.exact = ComputeExactRestraints(s, c.ui, m, availableMemoryBytes());
    if (m.exact) break;
    m = estimated;  // the questions once more, without "Ścisłe"
  }
  const CriticalForce x = ComputeCriticalForce(s, m, 1, false), y = ComputeCriticalForce(s, m, 2, false);
  // Without a force the coefficient falls back to 1. A found force with coefficient 0 means mixed
  // bars, and then both coefficients are set to 0 below.
  r.coefficientX = x.force > 0 ? x.coefficient : 1, r.criticalForceX = x.force;
  r.coefficientY = y.force > 0 ? y.coefficient : 1, r.criticalForceY = y.force;
  if (x.force > 0 && x.coefficient == 0) r.coefficientX = 0;
  if (y.force > 0 && y.coefficient == 0) r.coefficientY = 0;
  if ((x.force > 0 && x.coefficient == 0) || (y.force > 0 && y.coefficient == 0)) r.coefficientX = r.coefficientY = 0;
  r.line.clear();
  // If one direction found no shape, its ordinates are filled with zeros so that the other can
  // still be drawn.
  const std::size_t points = std::max(x.shape.size(), y.shape.size());
  for (std::size_t i = 0; i < points; ++i)
    r.line.push_back({i < x.shape.size() ? x.shape[i] : 0.0, i < y.shape.size() ? y.shape[i] : 0.0});
}

void StartCriticalForces(ResultsState& s, ResultsContext& c) {
  c.view.hideCompositionPanel();
  s.pick.PickedItems.clear();
  c.view.showPrompterTopic("Siły krytyczne", false);
  // Read before ClearResultModes, so that it tells whether the command was already running; only a
  // fresh start switches the busy state on and off.
  const bool wasOn = s.pick.flag(PendingAction::CriticalForces);
  ClearResultModes(s, c, false);
  s.options.variantNumberShown = false;
  ShowVariantStatus(s);
  if (!wasOn) c.view.setBusy(true);
  ResetPanelButtonColours(s);
  s.panel.shown(ResultButton::Wyboczenie) = true;
  s.buckling = BucklingResult{};
  startPick(s, c, PendingAction::CriticalForces, PickTarget::Bars, "Siła krytyczna - wybierz miejsca");
  // The buckling figure can be printed while the command runs.
  s.panel.drawEnabled = true;
  SetSelectionMode(s, static_cast<int>(SelectionTool::Segment));
  // Each start of the command brings the foot question back, even if the user declined further
  // questions in the previous run.
  s.bucklingChoices.askFootAgain = true;
  if (!wasOn) c.view.setBusy(false);
  c.view.repaint();
}

// The selection tool runs first, since the picked bars are read right after it. With nothing
// picked, the previous result stays.
void FinishCriticalForces(ResultsState& s, ResultsContext& c) {
  ApplySelectionTool(s, c.ui);
  if (s.pick.PickedItems.empty()) return;
  s.buckling = BucklingResult{};
  ComputeBucklingLengths(s, c);
  BucklingResult& r = s.buckling;
  const int kind = kindCode(s);
  // Shows the direction with the smaller force: 800 kN for X and 500 kN for Y select component 2.
  // A zero force means none was found and loses to a positive one; equal forces select 2. Kinds
  // below 6 always show component 1.
  if (kind < 6) r.component = 1;
  else if (r.criticalForceX > 0 && r.criticalForceY == 0) r.component = 1;
  else if (r.criticalForceX == 0 && r.criticalForceY > 0) r.component = 2;
  else r.component = r.criticalForceX < r.criticalForceY ? 1 : 2;
  c.view.repaint();
  if (kind == 3 || kind == 4) showInformation(c.ui, "Na końcach przyjęto", "przegubowe podparcie w kier.Y");
}

}  // namespace tarvo
