#include "postra/core/results/bar_point_forces.h"

#include <algorithm>
#include <optional>

#include "common/geometry/bar_transformation.h"
#include "common/geometry/force_on_bar.h"
#include "jobfiles/bound_files.h"
#include "postra/core/results/bar_stiffness.h"
#include "postra/core/state/file_faults.h"

namespace tarvo {

namespace {

DefaultBarAxes solverDefaultAxes(const TJobHeaderRec& h) {
  const ModelKind kind = h.kind();
  if (kind == ModelKind::StraightBeam) return DefaultBarAxes::Global;
  if (h.planeInXZ != 0 && (kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame))
    return DefaultBarAxes::InPlaneXZ;
  return DefaultBarAxes::VerticalZ;
}

// The pick tolerance the solver places the forces with: that of the first
// moving-load set, or the job's for forces added one by one.
Result<double> placementTolerance(const ResultsState& s) {
  const double pick = s.JobHeader.pickTolerance;
  double tolerance = pick > 0 ? pick : 0.01;
  if (s.job.exists("DRU")) {
    auto sets = s.job.typed(files::kDRU).readAll();
    if (!sets) return sets.status();
    if (!sets->empty()) tolerance = sets->front().pickTolerance;
  }
  return tolerance;
}

std::optional<ForcePlacement> barPlacement(const TJobHeaderRec& h) {
  // A truss takes every force on its nodes by the lever rule.
  if (isTruss(h.kind())) return std::nullopt;
  return movingForcePlacement(static_cast<int>(h.kind()),
                              h.calcPlaneElementCount > 0 ? SolidMovingForces::Refused : SolidMovingForces::InSpace);
}

// A base scheme of .WAR flags moving forces; a .WAR that cannot be read
// flags none (its own readers tell its damage).
bool schemesHoldMovingForces(const ResultsState& s) {
  if (s.schemeCount() <= 0 || !s.job.exists("WAR")) return false;
  auto schemes = s.job.readFirst(files::kWAR, s.schemeCount());
  if (!schemes) return false;
  return std::any_of(schemes->begin(), schemes->end(), [](const TLoadSchemeRec& r) {
    return r.loadKinds[static_cast<std::size_t>(LoadKind::MovingForces)] != 0;
  });
}

}  // namespace

void CheckMovingForceFile(ResultsState& s, UserInterface& ui) {
  s.MovingForcesUnreadable = false;
  if (!barPlacement(s.JobHeader) || s.model.CalcBars.empty() || !schemesHoldMovingForces(s)) return;
  constexpr const char* kLeftOut = "Siły ruchome między węzłami prętów pominięte";
  if (!s.job.exists("SRU")) {
    showWarning(ui, "Brak pliku: " + s.JobPath.string() + ".SRU", kLeftOut);
  } else if (auto records = s.job.typed(files::kSRU).readAll(); !records || records->empty()) {
    showWarning(ui, "Uszkodzony plik: " + s.job.path("SRU").string(), kLeftOut);
  } else {
    return;
  }
  s.MovingForcesUnreadable = true;
}

Mat3 solverBarAxes(const ResultsState& s, std::size_t bar) {
  const ResultsModel& m = s.model;
  const TBarRec& r = m.CalcBars[bar];
  const Vec3 start = m.CalcNodes[static_cast<std::size_t>(r.firstNodeNumber() - 1)];
  std::optional<Vec3> point;
  if (r.directionPoint >= 1 && static_cast<std::size_t>(r.directionPoint) <= m.BarDirectionPoints.size())
    point = m.BarDirectionPoints[static_cast<std::size_t>(r.directionPoint - 1)] - start;
  return frameBarAxes(m.CalcNodes[static_cast<std::size_t>(r.secondNode - 1)] - start, r.axisCode, point,
                      solverDefaultAxes(s.JobHeader))
      .axes;
}

Status BarPointForces::load(const ResultsState& s) { return place(s, nullptr); }

Status BarPointForces::loadForBar(const ResultsState& s, std::size_t bar) {
  const std::vector<std::size_t> only{bar};
  return place(s, &only);
}

Status BarPointForces::place(const ResultsState& s, const std::vector<std::size_t>* onlyBar) {
  forces_.clear();
  secondOrder_ = s.JobHeader.analysisKind == static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  const ResultsModel& m = s.model;
  bars_ = m.CalcBars.size();
  const std::optional<ForcePlacement> placement = barPlacement(s.JobHeader);
  if (Status st = loadBending(s, !isTruss(s.JobHeader.kind()), onlyBar); !st) return st;
  forcesMissing_ = placement && bars_ > 0 && (s.MovingForcesUnreadable || !s.job.exists("SRU")) &&
                   schemesHoldMovingForces(s);
  if (!placement || s.MovingForcesUnreadable || !s.job.exists("SRU") || bars_ == 0) return Status::ok();
  auto records = s.job.typed(files::kSRU).readAll();
  if (!records) return records.status();
  auto tolerance = placementTolerance(s);
  if (!tolerance) return tolerance.status();
  const std::size_t schemes = countOf(s.schemeCount());
  auto onBar = [&](std::size_t k, const Vec3& p) -> std::optional<double> {
    const TBarRec& b = m.CalcBars[k];
    const auto c1 = static_cast<std::size_t>(b.firstNodeNumber()), c2 = static_cast<std::size_t>(b.secondNode);
    if (c1 < 1 || c2 < 1 || c1 > m.CalcNodes.size() || c2 > m.CalcNodes.size()) return std::nullopt;
    return forceStartShare(*placement, m.CalcNodes[c1 - 1], m.CalcNodes[c2 - 1], p, *tolerance);
  };
  for (const TMovingForceRec& r : *records) {
    if (r.scheme < 1 || static_cast<std::size_t>(r.scheme) > schemes) continue;
    const Vec3 p{r.point[0], r.point[1], r.point[2]};
    // The first bar the point lies on takes the force.
    std::optional<std::size_t> bar;
    std::optional<double> share;
    if (onlyBar) {
      const std::size_t k = onlyBar->front();
      if (k >= bars_ || !(share = onBar(k, p))) continue;
      bool earlier = false;
      for (std::size_t j = 0; j < k && !earlier; ++j) earlier = onBar(j, p).has_value();
      if (!earlier) bar = k;
    } else {
      for (std::size_t k = 0; k < bars_ && !bar; ++k)
        if ((share = onBar(k, p))) bar = k;
    }
    if (!bar) continue;
    const TBarRec& b = m.CalcBars[*bar];
    const double L = norm(m.CalcNodes[static_cast<std::size_t>(b.secondNode - 1)] -
                          m.CalcNodes[static_cast<std::size_t>(b.firstNodeNumber() - 1)]);
    // A cable, like a truss, takes the force on its nodes.
    if (b.isCable() || !(L > 0)) continue;
    const Vec3 force{r.force[0], r.force[1], r.force[2]};
    const Vec3 local = solverBarAxes(s, *bar) * movingForceAsTaken(force, static_cast<int>(s.JobHeader.kind()), *placement);
    forces_[key(*bar, static_cast<std::size_t>(r.scheme))].push_back(
        {std::clamp((1 - *share) * L, 0.0, L), {local.x, local.y, local.z}});
  }
  if (forces_.empty() || s.JobHeader.addedVariantCount <= 0 || !s.job.exists("DOD")) return Status::ok();
  // An added variant: its components' forces times their factors, a
  // repeated component keeping its later factor.
  auto terms = s.job.readAll(files::kDOD);
  if (!terms) return terms.status();
  std::unordered_map<std::size_t, std::unordered_map<std::size_t, double>> factors;
  for (const TAddedVariantRec& t : *terms)
    if (t.variant > s.schemeCount() && t.component >= 1 && static_cast<std::size_t>(t.component) <= schemes)
      factors[static_cast<std::size_t>(t.variant)][static_cast<std::size_t>(t.component)] = t.factor;
  std::unordered_map<std::size_t, std::vector<BarPointForce>> added;
  for (const auto& [key, list] : forces_) {
    const std::size_t bar = key % bars_, component = key / bars_;
    for (const auto& [variant, byComponent] : factors) {
      const auto f = byComponent.find(component);
      if (f == byComponent.end() || f->second == 0) continue;
      auto& to = added[this->key(bar, variant)];
      for (BarPointForce p : list) {
        for (double& c : p.force) c *= f->second;
        to.push_back(p);
      }
    }
  }
  for (auto& [key, list] : added) forces_[key] = std::move(list);
  return Status::ok();
}

Status BarPointForces::loadBending(const ResultsState& s, bool frame, const std::vector<std::size_t>* onlyBar) {
  bending_.clear();
  if (!secondOrder_ || !frame || bars_ == 0) return Status::ok();
  BarStiffnesses stiffnesses;
  if (Status st = stiffnesses.load(s); !st) return st;
  bending_.assign(bars_, {});
  if (onlyBar) {
    if (onlyBar->front() < bars_) bending_[onlyBar->front()] = stiffnesses.beamColumnStiffnessOf(s, onlyBar->front());
  } else {
    for (std::size_t k = 0; k < bars_; ++k) bending_[k] = stiffnesses.beamColumnStiffnessOf(s, k);
  }
  return Status::ok();
}

void BarPointForces::addTo(BarLoads& loads, std::size_t bar, std::size_t variant, const BarForces& far) const {
  if (secondOrder_ || forcesMissing_) loads.farEnd = far;
  if (bar < bending_.size()) loads.bending = bending_[bar];
  if (forces_.empty()) return;
  const auto found = forces_.find(key(bar, variant));
  if (found == forces_.end()) return;
  loads.forces.insert(loads.forces.end(), found->second.begin(), found->second.end());
  loads.sortForces();
}

}  // namespace tarvo
