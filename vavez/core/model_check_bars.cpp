#include <algorithm>
#include <cmath>

#include "common/picture/view_math.h"
#include "jobfiles/property_records.h"
#include "jobfiles/bound_files.h"
#include "vavez/core/model_check_steps.h"

namespace tarvo::model_check {

namespace {

// Below this a bar has no length: its stiffness cannot be formed at all, so
// it is refused rather than offered as a short bar the user may accept.
constexpr double kZeroLength = 1e-9;  // m

std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

bool nodesInRange(const TBarRec& bar, std::int32_t nodes) {
  return inRange(bar.firstNode, nodes) && inRange(bar.secondNode, nodes);
}

double barLength(const ModelStore& store, const TBarRec& bar) {
  const TNodeRec& a = store.node(bar.firstNode);
  const TNodeRec& b = store.node(bar.secondNode);
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

std::uint8_t fillMissing(ModelStore& store, std::uint8_t TBarRec::*field, std::int32_t count, std::uint8_t code) {
  if (count <= 0) return kCheckGoOn;
  bool missing = false;
  for (TBarRec& bar : store.editableBars())
    if (bar.*field == 0) {
      bar.*field = 1;
      missing = true;
    }
  if (missing) store.setModelChanged();
  return missing && count > 1 ? code : kCheckGoOn;
}

bool isHinge(std::uint8_t endCode, const std::vector<THingeTypeRec>& types) {
  const BarEnd end = decodeBarEnd(endCode);
  if (end.kind != BarEnd::Kind::Hinge || !inRange(end.number, static_cast<std::int32_t>(types.size()))) return false;
  return types[at(end.number)].hingeKind < static_cast<std::uint8_t>(HingeKind::Object);
}

}  // namespace

ModelCounts modelCounts(const ModelStore& store) {
  ModelCounts c;
  c.nodes = std::clamp<std::int32_t>(store.header.nodeCount, 0, static_cast<std::int32_t>(store.NodeTable().size()));
  c.bars = static_cast<std::int32_t>(store.BarTable().size());
  c.planeElements = std::max(store.header.planeElementCount, 0);
  return c;
}

std::uint8_t fillMissingMaterials(ModelStore& store) {
  return fillMissing(store, &TBarRec::material, store.header.materialCount, kCheckMaterialErrors);
}

std::uint8_t fillMissingSections(ModelStore& store) {
  return fillMissing(store, &TBarRec::section, store.header.sectionCount, kCheckSectionErrors);
}

std::vector<std::int32_t> findDegenerateBars(const ModelStore& store) {
  const ModelCounts counts = modelCounts(store);
  std::vector<std::int32_t> bars;
  for (std::size_t i = 0; i < store.BarTable().size(); ++i) {
    const TBarRec& bar = store.BarTable()[i];
    if (bar.isHidden()) continue;
    if (!nodesInRange(bar, counts.nodes) || bar.firstNode == bar.secondNode || barLength(store, bar) < kZeroLength)
      bars.push_back(static_cast<std::int32_t>(i) + 1);
  }
  return bars;
}

Status warnTimberDesignLengths(const ModelStore& store, UserInterface& ui) {
  auto materials = store.job.readFirst(files::kMAT, store.header.materialCount);
  if (!materials) return materials.status();
  if (std::none_of(materials->begin(), materials->end(), [](const TMaterialRec& m) { return m.isTimber(); }))
    return Status::ok();
  auto sections = store.job.readFirst(files::kPRZ, store.header.sectionCount);
  if (!sections) return sections.status();
  const auto sectionCount = static_cast<std::int32_t>(sections->size());
  for (const TBarRec& bar : store.BarTable()) {
    if (!bar.isActive() || bar.isCable() || !inRange(bar.section, sectionCount)) continue;
    if ((*sections)[at(bar.section)].timberKind != 0 && bar.designLengthOrLimit == 0.0f) {
      showWarning(ui, "W elementach drewnianych", "nie ma długości konstrukcyjnej");
      break;
    }
  }
  return Status::ok();
}

Result<std::uint8_t> checkSectionConstants(const ModelStore& store) {
  if (store.BarTable().empty()) return kCheckGoOn;
  auto sections = store.job.readFirst(files::kPRZ, store.header.sectionCount);
  if (!sections) return sections.status();
  const ModelKind kind = store.header.kind();
  for (const TSectionRec& s : *sections) {
    const bool planar = kind == ModelKind::StraightBeam || kind == ModelKind::PlaneFrame;
    const double torsion = planar && s.torsionConstant == 0.0 ? 1.0 : s.torsionConstant;
    if (s.area == 1.0 && s.torsionConstant == 1.0 && s.inertiaY == 1.0 && s.inertiaZ == 1.0)
      return kCheckSectionsWithoutData;
    if (kind < ModelKind::StraightBeam ? s.area == 0.0
                                       : (s.area == 0.0 || torsion == 0.0 || s.inertiaY == 0.0 || s.inertiaZ == 0.0))
      return kCheckZeroSectionConstants;
  }
  return kCheckGoOn;
}

namespace {


bool hasLocalAxes(const ModelStore& store, const TBarRec& bar) {
  Mat3 axes;
  const ModelCounts counts = modelCounts(store);
  return GetBarLocalAxes(bar, std::span(store.NodeTable().data(), static_cast<std::size_t>(counts.nodes)),
                         store.DirectionPoints(), axes);
}

bool directionPointInvalid(const ModelStore& store, const TBarRec& bar) {
  return bar.directionPoint < 0 || bar.directionPoint > static_cast<std::int32_t>(store.DirectionPoints().size());
}

}  // namespace

std::vector<std::int32_t> findBarsWithoutLocalSystem(const ModelStore& store) {
  std::vector<std::int32_t> bars;
  for (std::size_t i = 0; i < store.BarTable().size(); ++i) {
    const TBarRec& bar = store.BarTable()[i];
    if (!bar.isActive()) continue;
    if (directionPointInvalid(store, bar) || (hasSpaceFrameBars(store.modelKind()) && !hasLocalAxes(store, bar)))
      bars.push_back(static_cast<std::int32_t>(i) + 1);
  }
  return bars;
}

void repairLocalSystems(ModelStore& store) {
  bool changed = false;
  for (TBarRec& bar : store.editableBars()) {
    if (!bar.isActive()) continue;
    if (directionPointInvalid(store, bar)) {
      bar.directionPoint = 0;
      changed = true;
    }
    if (!hasSpaceFrameBars(store.modelKind()) || hasLocalAxes(store, bar)) continue;
    // The next codes in turn, wrapping after 6; the last one tried stays
    // when none gives axes.
    for (int tried = 0; tried < 6; ++tried) {
      bar.axisCode = static_cast<std::uint8_t>(bar.axisCode % 6 + 1);
      changed = true;
      if (hasLocalAxes(store, bar)) break;
    }
  }
  if (changed) store.setModelChanged();
}

Status checkHingesAndLengths(ModelStore& store, ModelCheckOutcome& outcome) {
  if (store.BarTable().empty()) return Status::ok();
  if (store.header.minBarLength == 0.0f) store.header.minBarLength = static_cast<float>(kDefaultMinBarLength);
  outcome.shortestBarLength = kNoShortBar;
  const ModelCounts counts = modelCounts(store);
  for (std::size_t i = 0; i < store.BarTable().size(); ++i) {
    const TBarRec& bar = store.BarTable()[i];
    if (!bar.isActive() || !nodesInRange(bar, counts.nodes)) continue;
    const double length = barLength(store, bar);
    if (length < store.header.minBarLength) {
      outcome.markedBars.push_back(static_cast<std::int32_t>(i) + 1);
      outcome.shortestBarLength = std::min(outcome.shortestBarLength, length);
    }
  }

  // A node whose every bar end is hinged would leave its rotations without
  // stiffness: one bar there keeps its end rigid.
  if (!store.job.exists("TYG")) return Status::ok();
  auto types = store.job.typed(files::kTYG).readAll();
  if (!types) return types.status();
  const auto nodeCount = static_cast<std::size_t>(counts.nodes);
  std::vector<std::int32_t> ends(nodeCount, 0), hinged(nodeCount, 0);
  for (const TBarRec& bar : store.BarTable()) {
    if (!bar.isActive() || !nodesInRange(bar, counts.nodes)) continue;
    ++ends[at(bar.firstNode)];
    ++ends[at(bar.secondNode)];
    if (isHinge(bar.firstEndCode, *types)) ++hinged[at(bar.firstNode)];
    if (isHinge(bar.secondEndCode, *types)) ++hinged[at(bar.secondNode)];
  }
  for (std::size_t n = 0; n < nodeCount; ++n) {
    if (hinged[n] == 0 || hinged[n] != ends[n]) continue;
    const auto node = static_cast<std::int32_t>(n) + 1;
    for (TBarRec& bar : store.editableBars()) {
      if (!bar.isActive()) continue;
      if (bar.firstNode == node) bar.firstEndCode = 0;
      else if (bar.secondNode == node) bar.secondEndCode = 0;
      else continue;
      store.setModelChanged();
      break;
    }
  }
  return Status::ok();
}

Result<std::vector<std::int32_t>> findLoneBars(const ModelStore& store, const std::vector<TSupportRec>& supports,
                                               const std::vector<TSubsoilElementRec>& subsoilElements) {
  const ModelCounts counts = modelCounts(store);
  std::vector<std::int32_t> uses(static_cast<std::size_t>(counts.nodes), 0);
  auto count = [&](std::int32_t node) {
    if (inRange(node, counts.nodes)) ++uses[at(node)];
  };
  for (const TBarRec& bar : store.BarTable())
    if (bar.isActive()) {
      count(bar.firstNode);
      count(bar.secondNode);
    }
  for (const TSupportRec& s : supports) count(s.node);
  if (store.job.exists("WIE")) {
    auto removed = store.job.typed(files::kWIE).readAll();
    if (!removed) return removed.status();
    for (const TRemovedDofRec& r : *removed) {
      count(r.node);
      count(r.referenceNode);
    }
  }
  // A bar tied to the model by a node link or resting on subsoil is held,
  // so offering to delete it would be wrong.
  if (store.job.exists("ZAL")) {
    auto links = store.job.typed(files::kZAL).readAll();
    if (!links) return links.status();
    for (const TDependentNodesRec& l : *links) {
      count(l.nodeA);
      count(l.nodeB);
    }
  }
  std::vector<bool> onSubsoil(store.BarTable().size(), false);
  if (!hasSurfaceElements(store.header.kind()))
    for (const TSubsoilElementRec& e : subsoilElements)
      if (inRange(e.bar, counts.bars)) onSubsoil[at(e.bar)] = true;

  std::vector<std::int32_t> lone;
  for (std::size_t i = 0; i < store.BarTable().size(); ++i) {
    const TBarRec& bar = store.BarTable()[i];
    if (!bar.isActive() || onSubsoil[i] || !nodesInRange(bar, counts.nodes)) continue;
    if (uses[at(bar.firstNode)] != 1 || uses[at(bar.secondNode)] != 1) continue;
    uses[at(bar.firstNode)] = 2;
    uses[at(bar.secondNode)] = 2;
    lone.push_back(static_cast<std::int32_t>(i) + 1);
  }
  return lone;
}

}  // namespace tarvo::model_check
