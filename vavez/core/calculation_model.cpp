#include "vavez/core/calculation_model.h"
#include "common/geometry/bar_transformation.h"
#include "jobfiles/bound_files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tarvo {

namespace {

constexpr std::uint8_t kObjectHingeKind = static_cast<std::uint8_t>(HingeKind::Object);
// Plane-frame bars count as vertical or horizontal within this, as the
// default axis codes do.
constexpr double kAxisTolerance = 0.001;

double distance(const TNodeRec& a, const TNodeRec& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The parameter of p's projection on the line from a (0) to b (1).
double lineParameter(const TNodeRec& a, const TNodeRec& b, const TNodeRec& p) {
  const double lx = b.x - a.x, ly = b.y - a.y, lz = b.z - a.z;
  const double ll = lx * lx + ly * ly + lz * lz;
  if (ll == 0) return 0;
  return ((p.x - a.x) * lx + (p.y - a.y) * ly + (p.z - a.z) * lz) / ll;
}

std::int32_t& endNode(TBarRec& bar, int end) { return end == 1 ? bar.firstNode : bar.secondNode; }
std::uint8_t endCode(const TBarRec& bar, int end) { return end == 1 ? bar.firstEndCode : bar.secondEndCode; }

// How a plane-frame hinge of a type with local releases expresses the shear
// release: the bar's transverse axis in the frame's plane is global Z for a
// horizontal bar and global X for a vertical one; an inclined bar needs
// node axes along the bar at both hinge nodes.
enum class PlaneShear { GlobalZ, GlobalX, NodeAxes };

PlaneShear planeShearOf(const TNodeRec& a, const TNodeRec& b) {
  if (std::abs(b.z - a.z) < kAxisTolerance) return PlaneShear::GlobalZ;
  if (std::abs(b.x - a.x) < kAxisTolerance) return PlaneShear::GlobalX;
  return PlaneShear::NodeAxes;
}

class ModelCutter {
 public:
  ModelCutter(const ModelStore& store, CalculationModel& model) : store_(store), m_(model) {
    const auto bars = static_cast<std::size_t>(m_.modelBarCount);
    uncut_.assign(bars, 0);
    cut_.assign(bars, 0);
  }

  Status cutAtHinges(const std::vector<THingeTypeRec>& types, const std::vector<TSupportRec>& supports);
  Status cutAtEndZones(const std::vector<TBarEndRec>& zones);
  void finish();

 private:
  std::int32_t appendNode(const TNodeRec& at, std::int32_t host) {
    m_.nodes.push_back(at);
    m_.HostNodes.push_back(host);
    return static_cast<std::int32_t>(m_.nodes.size());
  }
  // The point at distance d (capped at a quarter of the uncut length) from
  // end e of model bar i; adds d to the bar's cut length.
  TNodeRec cutPoint(std::int32_t i, std::int32_t nodeE, std::int32_t nodeO, double d);
  Result<std::int32_t> appendSegment(std::int32_t i, const TBarRec& copy) {
    if (i > std::numeric_limits<std::int16_t>::max())
      return Status::invalid("Pręt " + std::to_string(i) +
                           ": numer za duży dla pręta pomocniczego (najwyżej 32767 prętów z przegubami lub strefami)");
    TBarRec segment = copy;
    segment.sourceBar = static_cast<std::int16_t>(i);
    m_.bars.push_back(segment);
    const auto s = static_cast<std::int32_t>(m_.bars.size());
    m_.segmentBars.push_back({i, s});
    return s;
  }
  // The stub of model bar i from its end o to the new node n, with the
  // stiffness multipliers of its hinge or end zone.
  Status appendStub(std::int32_t i, const TBarRec& bar, int o, std::int32_t n, TSegmentStiffnessRec stiffness) {
    TBarRec stub = bar;
    endNode(stub, o) = n;
    auto s = appendSegment(i, stub);
    if (!s) return s.status();
    m_.segmentStiffness->resize(m_.bars.size());
    m_.segmentStiffness->back() = stiffness;
    return Status::ok();
  }
  void addBarAlignedSystem(std::int32_t node, std::int32_t farNode, const TBarRec& bar);
  void addPlaneFrameSystem(std::int32_t node, std::int32_t farNode);
  void addGrillageSystem(std::int32_t node, std::int32_t farNode);
  TDependentNodesRec hingeLink(const THingeTypeRec& type, PlaneShear shear) const;
  TDependentNodesRec grillageHingeLink(const THingeTypeRec& type, const TBarRec& bar) const;

  const ModelStore& store_;
  CalculationModel& m_;
  std::vector<double> uncut_;
  std::vector<double> cut_;
};

TNodeRec ModelCutter::cutPoint(std::int32_t i, std::int32_t nodeE, std::int32_t nodeO, double d) {
  const auto bi = static_cast<std::size_t>(i) - 1;
  const TNodeRec pe = m_.node(nodeE), po = m_.node(nodeO);
  const double length = distance(pe, po);
  if (uncut_[bi] == 0) uncut_[bi] = length;
  d = std::min(d, uncut_[bi] / 4);
  cut_[bi] += d;
  if (length == 0) return pe;
  const double f = d / length;
  return {pe.x + (po.x - pe.x) * f, pe.y + (po.y - pe.y) * f, pe.z + (po.z - pe.z) * f};
}

void ModelCutter::addBarAlignedSystem(std::int32_t node, std::int32_t farNode, const TBarRec& bar) {
  TNodalSystemRec rec;
  rec.node = node;
  const TNodeRec far = m_.node(farNode);
  rec.axisPoint = {far.x, far.y, far.z};
  const auto& points = store_.DirectionPoints();
  if (bar.directionPoint > 0 && static_cast<std::size_t>(bar.directionPoint) <= points.size()) {
    const auto& p = points[static_cast<std::size_t>(bar.directionPoint) - 1];
    rec.kind = static_cast<std::uint8_t>(NodalSystemKind::TwoPoints);
    rec.planePoint = {p.x, p.y, p.z};
  } else if (bar.axisCode >= 1 && bar.axisCode <= 6) {
    static constexpr std::array<std::array<double, 3>, 6> kUnit{
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    const auto& u = kUnit[bar.axisCode - 1];
    rec.kind = static_cast<std::uint8_t>(NodalSystemKind::TwoPoints);
    rec.planePoint = {far.x + u[0], far.y + u[1], far.z + u[2]};
  } else if (bar.axisCode == 0) {
    rec.kind = static_cast<std::uint8_t>(NodalSystemKind::AxisPoint);
  } else {
    rec.kind = static_cast<std::uint8_t>(NodalSystemKind::TwoPoints);
    rec.planePoint = rec.axisPoint;
  }
  m_.GeneratedNodalSystems.push_back(rec);
}

// x' along the bar towards the far node, y' = global +Y: the node's UX is
// axial, its UZ transverse in the frame's plane, and its unused UY, RX, RZ
// stay out of the plane.
void ModelCutter::addPlaneFrameSystem(std::int32_t node, std::int32_t farNode) {
  TBarRec alongY;
  alongY.axisCode = 2;
  addBarAlignedSystem(node, farNode, alongY);
}

// x' along the bar towards the far node, y' horizontal, z' = global +Z: the
// grillage keeps UZ, RX, RY of a node, so its vertical translation and both
// horizontal rotations stay freedoms of the hinge node.
void ModelCutter::addGrillageSystem(std::int32_t node, std::int32_t farNode) {
  const TNodeRec at = m_.node(node), far = m_.node(farNode);
  const double dx = far.x - at.x, dy = far.y - at.y;
  if (dx == 0 && dy == 0) return;  // a bar along Z: the global axes serve
  TNodalSystemRec rec;
  rec.node = node;
  rec.kind = static_cast<std::uint8_t>(NodalSystemKind::TwoPoints);
  rec.axisPoint = {at.x + dx, at.y + dy, at.z};
  rec.planePoint = {at.x + dx - dy, at.y + dy + dx, at.z};
  m_.GeneratedNodalSystems.push_back(rec);
}

// A type with local releases frees components of the bar's own axes; the
// grillage hinge node has the axes of addGrillageSystem, so each of its
// components takes the release of the bar axis that lies along it (the
// bar's y' or z' may be the vertical one, by its axis code).
TDependentNodesRec ModelCutter::grillageHingeLink(const THingeTypeRec& type, const TBarRec& bar) const {
  const TNodeRec a = m_.node(bar.firstNode), b = m_.node(bar.secondNode);
  const Vec3 axis{b.x - a.x, b.y - a.y, b.z - a.z};
  std::optional<Vec3> point;
  const auto& points = store_.DirectionPoints();
  if (bar.directionPoint > 0 && static_cast<std::size_t>(bar.directionPoint) <= points.size()) {
    const auto& p = points[static_cast<std::size_t>(bar.directionPoint) - 1];
    point = Vec3{p.x - a.x, p.y - a.y, p.z - a.z};
  }
  const Mat3 barAxes =
      norm(axis) > 0 ? frameBarAxes(axis, bar.axisCode, point, DefaultBarAxes::VerticalZ).axes : Mat3::identity();
  const Vec3 along{axis.x, axis.y, 0};
  const double length = norm(along);
  const Vec3 x = length > 0 ? (1 / length) * along : Vec3{1, 0, 0};
  const std::array<Vec3, 3> nodeAxes{x, Vec3{-x.y, x.x, 0}, Vec3{0, 0, 1}};
  TDependentNodesRec link;
  for (std::size_t k = 0; k < 3; ++k) {
    std::size_t j = 0;
    for (std::size_t c = 1; c < 3; ++c)
      if (std::fabs(dot(barAxes.row(static_cast<int>(c)), nodeAxes[k])) >
          std::fabs(dot(barAxes.row(static_cast<int>(j)), nodeAxes[k])))
        j = c;
    for (const std::size_t turn : {std::size_t{0}, std::size_t{3}}) {
      link.common[k + turn] = type.releases[j + turn] != 0 ? 0 : 1;
      link.stiffness[k + turn] = type.capacities[j + turn];
    }
  }
  return link;
}

TDependentNodesRec ModelCutter::hingeLink(const THingeTypeRec& type, PlaneShear shear) const {
  TDependentNodesRec link;
  if (m_.kind == ModelKind::PlaneFrame) {
    link.common.fill(1);
    // Component 2 is the shear across the bar, component 6 the bending
    // rotation; both act in the bar's own axes unless the type is global.
    const std::size_t across = (shear == PlaneShear::GlobalX && type.hingeKind != kObjectHingeKind) ? 0 : 2;
    if (type.releases[1] != 0) link.common[across] = 0;
    if (type.releases[5] != 0) link.common[4] = 0;
    link.stiffness[across] = type.capacities[1];
    link.stiffness[4] = type.capacities[5];
  } else {
    for (std::size_t j = 0; j < 6; ++j) {
      link.common[j] = type.releases[j] != 0 ? 0 : 1;
      link.stiffness[j] = type.capacities[j];
    }
  }
  return link;
}

Status ModelCutter::cutAtHinges(const std::vector<THingeTypeRec>& types, const std::vector<TSupportRec>& supports) {
  std::vector<int> hingeCount(m_.nodes.size() + 1, 0);
  auto countAt = [&](std::int32_t n) {
    if (n > 0 && static_cast<std::size_t>(n) < hingeCount.size()) ++hingeCount[static_cast<std::size_t>(n)];
  };
  for (std::int32_t i = 1; i <= m_.modelBarCount; ++i) {
    const TBarRec& bar = m_.bars[static_cast<std::size_t>(i) - 1];
    if (!bar.isActive()) continue;
    for (int e : {1, 2})
      if (const auto h = endCode(bar, e); h >= 1 && h <= kMaxHingeTypeNumber) countAt(e == 1 ? bar.firstNode : bar.secondNode);
  }
  for (const TSupportRec& s : supports) countAt(s.node);

  const bool planeFrame = m_.kind == ModelKind::PlaneFrame;
  for (std::int32_t i = 1; i <= m_.modelBarCount; ++i) {
    if (!m_.bars[static_cast<std::size_t>(i) - 1].isActive()) continue;
    const std::int32_t e1 = m_.bars[static_cast<std::size_t>(i) - 1].firstNode;
    const std::int32_t e2 = m_.bars[static_cast<std::size_t>(i) - 1].secondNode;
    for (int e : {1, 2}) {
      const int o = 3 - e;
      const std::uint8_t h = endCode(m_.bars[static_cast<std::size_t>(i) - 1], e);
      if (h < 1 || h > kMaxHingeTypeNumber) continue;
      if (static_cast<std::size_t>(h) > types.size())
        return Status::damaged("Pręt " + std::to_string(i) + ": brak typu przegubu " + std::to_string(h) + " w pliku .TYG");
      const THingeTypeRec& type = types[h - 1u];
      const TBarRec bar = m_.bars[static_cast<std::size_t>(i) - 1];
      const std::int32_t nodeE = e == 1 ? bar.firstNode : bar.secondNode;
      const std::int32_t nodeO = o == 1 ? bar.firstNode : bar.secondNode;
      const bool localKind = type.hingeKind < kObjectHingeKind;
      const PlaneShear shear = planeShearOf(m_.node(nodeE), m_.node(nodeO));
      // An inclined plane-frame bar whose shear is released needs the node
      // axes of two auxiliary nodes, so it always takes the offset path.
      const bool planeNodeAxes =
          planeFrame && localKind && type.releases[1] != 0 && shear == PlaneShear::NodeAxes;
      const bool offset = type.distance > 0 || planeNodeAxes ||
                          (localKind && hingeCount[static_cast<std::size_t>(nodeE)] > 1 &&
                           m_.kind != ModelKind::StraightBeam && !planeFrame);
      const bool grillageAxes = m_.kind == ModelKind::Grillage && localKind;
      const bool spaceAxes = static_cast<int>(m_.kind) > 4 && localKind && !grillageAxes;

      TDependentNodesRec link = grillageAxes ? grillageHingeLink(type, bar)
                                             : hingeLink(type, planeNodeAxes ? PlaneShear::GlobalZ : shear);
      if (offset) {
        const double d = type.distance > 0 ? type.distance : store_.header.effectiveHingeDistance();
        const TNodeRec p = cutPoint(i, nodeE, nodeO, d);
        const std::int32_t host = type.distance > 0 ? 0 : nodeE;
        const std::int32_t n = appendNode(p, host);
        const std::int32_t nPrime = appendNode(p, host);
        if (Status s = appendStub(i, bar, o, n, {type.stiffnessMultiplier, type.stiffnessMultiplier}); !s) return s;
        const double t = lineParameter(m_.node(e1), m_.node(e2), p);
        m_.AuxNodePositions.push_back({nPrime, e1, e2, t});
        m_.AuxNodePositions.push_back({n, e1, e2, t});
        endNode(m_.bars[static_cast<std::size_t>(i) - 1], e) = nPrime;
        if (planeNodeAxes) {
          addPlaneFrameSystem(n, nodeO);
          addPlaneFrameSystem(nPrime, nodeO);
        } else if (grillageAxes) {
          addGrillageSystem(n, nodeO);
          addGrillageSystem(nPrime, nodeO);
        } else if (spaceAxes) {
          addBarAlignedSystem(n, nodeO, bar);
          addBarAlignedSystem(nPrime, nodeO, bar);
        }
        link.nodeA = n;
        link.nodeB = nPrime;
      } else {
        const std::int32_t n = appendNode(m_.node(nodeE), 0);
        if (grillageAxes) {
          addGrillageSystem(nodeE, nodeO);
          addGrillageSystem(n, nodeO);
        } else if (spaceAxes) {
          addBarAlignedSystem(nodeE, nodeO, bar);
          addBarAlignedSystem(n, nodeO, bar);
        }
        m_.AuxNodePositions.push_back({n, e1, e2, e == 1 ? 0.0 : 1.0});
        endNode(m_.bars[static_cast<std::size_t>(i) - 1], e) = n;
        link.nodeA = nodeE;
        link.nodeB = n;
      }
      m_.NodeLinks.push_back(link);
    }
  }
  return Status::ok();
}

Status ModelCutter::cutAtEndZones(const std::vector<TBarEndRec>& zones) {
  for (std::int32_t i = 1; i <= m_.modelBarCount; ++i) {
    if (!m_.bars[static_cast<std::size_t>(i) - 1].isActive()) continue;
    const std::int32_t e1 = m_.bars[static_cast<std::size_t>(i) - 1].firstNode;
    const std::int32_t e2 = m_.bars[static_cast<std::size_t>(i) - 1].secondNode;
    for (int e : {1, 2}) {
      const int o = 3 - e;
      const TBarRec bar = m_.bars[static_cast<std::size_t>(i) - 1];
      const std::uint8_t c = endCode(bar, e);
      if (c <= 100) continue;
      if (static_cast<std::size_t>(c - 100) > zones.size())
        return Status::damaged("Pręt " + std::to_string(i) + ": brak strefy końcowej " + std::to_string(c - 100) +
                             " w pliku .KON");
      const TBarEndRec& zone = zones[c - 101u];
      const std::int32_t nodeE = e == 1 ? bar.firstNode : bar.secondNode;
      const std::int32_t nodeO = o == 1 ? bar.firstNode : bar.secondNode;
      const TNodeRec p = cutPoint(i, nodeE, nodeO, zone.effectiveLength());
      const std::int32_t n = appendNode(p, nodeE);
      if (Status s = appendStub(i, bar, o, n, {zone.multiplierY, zone.multiplierZ}); !s) return s;
      m_.AuxNodePositions.push_back({n, e1, e2, lineParameter(m_.node(e1), m_.node(e2), p)});
      endNode(m_.bars[static_cast<std::size_t>(i) - 1], e) = n;
    }
  }
  return Status::ok();
}

void ModelCutter::finish() {
  if (m_.segmentStiffness) m_.segmentStiffness->resize(m_.bars.size());
  m_.LengthRatios.assign(static_cast<std::size_t>(m_.modelBarCount), 1.0);
  for (std::size_t b = 0; b < m_.LengthRatios.size(); ++b)
    if (cut_[b] > 0 && uncut_[b] > cut_[b]) m_.LengthRatios[b] = uncut_[b] / (uncut_[b] - cut_[b]);

  m_.NodeMap.assign(m_.nodes.size(), 0);
  std::vector<bool> used(m_.nodes.size(), false);
  for (const TBarRec& bar : m_.bars) {
    if (!bar.isActive()) continue;
    for (std::int32_t n : {bar.firstNode, bar.secondNode})
      if (n > 0 && static_cast<std::size_t>(n) <= used.size()) used[static_cast<std::size_t>(n) - 1] = true;
  }
  m_.calcNodeCount = 0;
  for (std::size_t n = 0; n < used.size(); ++n)
    if (used[n]) m_.NodeMap[n] = ++m_.calcNodeCount;
}

}  // namespace

Result<CalculationModelInputs> ReadCalculationModelInputs(const ModelStore& store) {
  CalculationModelInputs in;
  const JobFiles& job = store.job;
  if (job.exists("ZAL")) {
    auto r = job.typed(files::kZAL).readAll();
    if (!r) return r.status();
    in.links = std::move(*r);
  }
  if (job.exists("TYG")) {
    auto r = job.typed(files::kTYG).readAll();
    if (!r) return r.status();
    in.hingeTypes = std::move(*r);
  }
  if (job.exists("KON")) {
    auto r = job.typed(files::kKON).readAll();
    if (!r) return r.status();
    in.endZones = std::move(*r);
  }
  auto supports = job.readFirst(files::kPOD, store.header.supportCount);
  if (!supports) return supports.status();
  in.supports = std::move(*supports);
  return in;
}

Result<CalculationModel> BuildCalculationModel(const ModelStore& store, const CalculationModelInputs& inputs) {
  CalculationModel m;
  m.kind = store.modelKind();
  const auto nodeCount = std::min<std::size_t>(static_cast<std::size_t>(std::max(store.header.nodeCount, 0)),
                                               store.NodeTable().size());
  const auto barCount = std::min<std::size_t>(static_cast<std::size_t>(std::max(store.header.barCount, 0)),
                                              store.BarTable().size());
  m.nodes.assign(store.NodeTable().begin(), store.NodeTable().begin() + static_cast<std::ptrdiff_t>(nodeCount));
  m.bars.assign(store.BarTable().begin(), store.BarTable().begin() + static_cast<std::ptrdiff_t>(barCount));
  m.modelNodeCount = static_cast<std::int32_t>(nodeCount);
  m.modelBarCount = static_cast<std::int32_t>(barCount);
  for (const TBarRec& bar : m.bars)
    if (bar.isActive() && (bar.secondNode < 1 || bar.firstNode > m.modelNodeCount || bar.secondNode > m.modelNodeCount))
      return Status::damaged("Pręt o węźle spoza tablicy węzłów");
  m.HostNodes.assign(nodeCount, 0);
  m.NodeLinks = inputs.links;
  if (inputs.hingeTypes || inputs.endZones) m.segmentStiffness.emplace(barCount);

  ModelCutter cutter(store, m);
  if (inputs.hingeTypes)
    if (Status s = cutter.cutAtHinges(*inputs.hingeTypes, inputs.supports); !s) return s;
  if (inputs.endZones)
    if (Status s = cutter.cutAtEndZones(*inputs.endZones); !s) return s;
  cutter.finish();
  return m;
}

Result<CalculationModel> BuildCalculationModel(const ModelStore& store) {
  auto inputs = ReadCalculationModelInputs(store);
  if (!inputs) return inputs.status();
  return BuildCalculationModel(store, *inputs);
}

}  // namespace tarvo
