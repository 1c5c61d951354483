/*
 * Finds the bar each moving force stands on, turns the force into that bar's local axes and hands
 * it, scaled, to the loads from which values inside the bar are computed. CheckMovingForceFile
 * comes first and leaves a shared read-only placement in the results state, or an empty one with a
 * flag when the file is unusable. BarPointForces::load or loadForBar then takes that placement and
 * reads the factors of added variants and the second-order stiffnesses. After that addTo serves
 * one bar and variant at a time without touching a file.
 */
#include "postra/core/results/bar_point_forces.h"

#include <algorithm>
#include <optional>

#include "common/geometry/bar_transformation.h"
#include "common/geometry/force_on_bar.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/input_values.h"
#include "jobfiles/moving_force_schemes.h"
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
  // A zero, negative or NaN tolerance fails the test and gives 0.01; a first record in DRU
  // replaces either value.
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
  // The count is tested first because it sets how many records are read.
  if (s.schemeCount() <= 0 || !s.job.exists("WAR")) return false;
  auto schemes = s.job.readFirst(files::kWAR, s.schemeCount());
  if (!schemes) return false;
  return std::any_of(schemes->begin(), schemes->end(), [](const TLoadSchemeRec& r) {
    return r.loadKinds[static_cast<std::size_t>(LoadKind::MovingForces)] != 0;
  });
}

}  // namespace

// The bar index and both node numbers must be valid, as they are not checked here; placeForces
// calls this only for a bar whose nodes it has checked.
Mat3 solverBarAxes(const ResultsState& s, std::size_t bar) {
  const ResultsModel& m = s.model;
  const TBarRec& r = m.CalcBars[bar];
  const Vec3 start = m.CalcNodes[static_cast<std::size_t>(r.firstNodeNumber() - 1)];
  std::optional<Vec3> point;
  // Direction points are numbered from 1, so 0 or a number past the list leaves the point empty,
  // and the axes then rest on the axis code and the job's default.
  if (r.directionPoint >= 1 && static_cast<std::size_t>(r.directionPoint) <= m.BarDirectionPoints.size())
    point = m.BarDirectionPoints[static_cast<std::size_t>(r.directionPoint - 1)] - start;
  return frameBarAxes(m.CalcNodes[static_cast<std::size_t>(r.secondNode - 1)] - start, r.axisCode, point,
                      solverDefaultAxes(s.JobHeader))
      .axes;
}

namespace {

// The forces of `records` on the bars of the model, by the solver's rule;
// records of no scheme are left out.
Result<PlacedMovingForces> placeForces(const ResultsState& s, const std::vector<TMovingForceRec>& records) {
  PlacedMovingForces out;
  const ResultsModel& m = s.model;
  // Set before the early return, so that even an empty placement tells addTo how many bars it
  // covers.
  out.bars = m.CalcBars.size();
  const std::optional<ForcePlacement> placement = barPlacement(s.JobHeader);
  if (!placement || out.bars == 0 || records.empty()) return out;
  // Read after the early return, so a job with nothing to place never fails over its DRU file.
  // This is the one way placeForces can fail.
  auto tolerance = placementTolerance(s);
  if (!tolerance) return tolerance.status();
  const std::size_t schemes = countOf(s.schemeCount());
  auto onBar = [&](std::size_t k, const Vec3& p) -> std::optional<double> {
    const TBarRec& b = m.CalcBars[k];
    const auto c1 = static_cast<std::size_t>(b.firstNodeNumber()), c2 = static_cast<std::size_t>(b.secondNode);
    if (c1 < 1 || c2 < 1 || c1 > m.CalcNodes.size() || c2 > m.CalcNodes.size()) return std::nullopt;
    return forceStartShare(*placement, m.CalcNodes[c1 - 1], m.CalcNodes[c2 - 1], p, *tolerance);
  };
  for (const TMovingForceRec& r : records) {
    if (r.scheme < 1 || static_cast<std::size_t>(r.scheme) > schemes) continue;
    const Vec3 p{r.point[0], r.point[1], r.point[2]};
    // The first bar the point lies on takes the force.
    std::optional<std::size_t> bar;
    std::optional<double> share;
    // The test is whether a share exists, not its value: a share of 0, a force at the far end,
    // still counts as a hit and ends the search.
    for (std::size_t k = 0; k < out.bars && !bar; ++k)
      if ((share = onBar(k, p))) bar = k;
    if (!bar) continue;
    const TBarRec& b = m.CalcBars[*bar];
    // A bar of zero or NaN length drops the force below; it is not offered to the next bar.
    const double L = norm(m.CalcNodes[static_cast<std::size_t>(b.secondNode - 1)] -
                          m.CalcNodes[static_cast<std::size_t>(b.firstNodeNumber() - 1)]);
    // A cable, like a truss, takes the force on its nodes.
    if (b.isCable() || !(L > 0)) continue;
    const Vec3 force{r.force[0], r.force[1], r.force[2]};
    const Vec3 local = solverBarAxes(s, *bar) * movingForceAsTaken(force, static_cast<int>(s.JobHeader.kind()), *placement);
    // The key is unique because the bar index stays below the bar count: with 10 bars, scheme 2 on
    // bar 3 gives 23. The share belongs to the start node, so on a 4 m bar a share of 0.25 puts
    // the force 3 m from the start; the clamp keeps rounding from moving it off the bar.
    out.byKey[static_cast<std::size_t>(r.scheme) * out.bars + *bar].push_back(
        {std::clamp((1 - *share) * L, 0.0, L), {local.x, local.y, local.z}});
  }
  return out;
}

// The first record with a value no force or place has, if any.
std::optional<std::size_t> firstInsaneRecord(const std::vector<TMovingForceRec>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TMovingForceRec& r = records[i];
    for (std::size_t c = 0; c < 3; ++c)
      if (!isSaneInputValue(r.force[c]) || !isSaneInputValue(r.point[c])) return i;
  }
  return std::nullopt;
}

}  // namespace

void CheckMovingForceFile(ResultsState& s, UserInterface& ui) {
  s.MovingForcesUnreadable = false;
  // An empty placement, not a null one, so that after any early return prepare takes it as final
  // and does not read the file again.
  s.movingForces = std::make_shared<const PlacedMovingForces>();
  if (!barPlacement(s.JobHeader) || s.model.CalcBars.empty() || !schemesHoldMovingForces(s)) return;
  // The values inside the bars of such a scheme then follow its end values.
  constexpr const char* kLeftOut = "Bez sił ruchomych: wewnątrz prętów liniowo między końcami";
  auto leaveOut = [&](const std::string& text) {
    showWarning(ui, text, kLeftOut);
    s.MovingForcesUnreadable = true;
  };
  const std::string damaged = "Uszkodzony plik: " + s.job.path("SRU").string();
  if (!s.job.exists("SRU")) return leaveOut("Brak pliku: " + s.JobPath.string() + ".SRU");
  auto records = s.job.typed(files::kSRU).readAll();
  if (!records || records->empty()) return leaveOut(damaged);
  if (const auto bad = firstInsaneRecord(*records)) return leaveOut(damaged + ", rekord " + std::to_string(*bad + 1));
  std::vector<ForceOutsideSchemes> outside;
  // These records only cause a warning; placeForces skips them itself and the rest are still
  // placed.
  for (std::size_t i = 0; i < records->size(); ++i)
    if ((*records)[i].scheme > s.schemeCount()) outside.push_back({i + 1, (*records)[i].scheme});
  if (!outside.empty()) showWarning(ui, kMovingForcesOutsideSchemes, movingForcesOutsideSchemesText(s.job, outside));
  auto placed = placeForces(s, *records);
  if (!placed) {
    showError(ui, placed.status().message());
    s.MovingForcesUnreadable = true;
    return;
  }
  // Published as const and shared, so each BarPointForces can hold it without a copy and none may
  // change it.
  s.movingForces = std::make_shared<const PlacedMovingForces>(std::move(*placed));
}

Status BarPointForces::load(const ResultsState& s) { return prepare(s, nullptr); }

Status BarPointForces::loadForBar(const ResultsState& s, std::size_t bar) {
  // The list may live on the stack because prepare uses the pointer only during the call.
  const std::vector<std::size_t> only{bar};
  return prepare(s, &only);
}

Status BarPointForces::prepare(const ResultsState& s, const std::vector<std::size_t>* onlyBar) {
  // Must be set before loadBending, which returns early on it.
  secondOrder_ = s.JobHeader.analysisKind == static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  const std::size_t bars = s.model.CalcBars.size();
  if (Status st = loadBending(s, bars, onlyBar); !st) return st;
  // The scheme check comes last because it reads a file, which the cheaper tests often spare.
  forcesMissing_ = barPlacement(s.JobHeader) && bars > 0 &&
                   (s.MovingForcesUnreadable || !s.job.exists("SRU")) && schemesHoldMovingForces(s);
  schemes_ = countOf(s.schemeCount());
  factors_.clear();
  placed_ = s.movingForces;
  // Null means CheckMovingForceFile has not run on this state. If the file is then absent or
  // flagged, the records stay empty and the placement is empty but not null, as append needs.
  if (!placed_) {
    std::vector<TMovingForceRec> records;
    if (barPlacement(s.JobHeader) && !s.MovingForcesUnreadable && s.job.exists("SRU")) {
      auto read = s.job.typed(files::kSRU).readAll();
      if (!read) return read.status();
      records = std::move(*read);
    }
    auto placed = placeForces(s, records);
    if (!placed) return placed.status();
    placed_ = std::make_shared<const PlacedMovingForces>(std::move(*placed));
  }
  // Without placed forces there is nothing to scale, so DOD is not opened and the factors stay
  // empty.
  if (placed_->byKey.empty() || s.JobHeader.addedVariantCount <= 0 || !s.job.exists("DOD")) return Status::ok();
  // An added variant's components, a repeated component keeping its later
  // factor.
  auto terms = s.job.readAll(files::kDOD);
  if (!terms) return terms.status();
  // With 3 base schemes, a term of variant 5, component 2 and factor 1.35 is kept as
  // factors_[5][2] = 1.35, while a component 4 is skipped because only base schemes have placed
  // forces.
  for (const TAddedVariantRec& t : *terms)
    if (t.variant > s.schemeCount() && t.component >= 1 && static_cast<std::size_t>(t.component) <= schemes_)
      factors_[static_cast<std::size_t>(t.variant)][static_cast<std::size_t>(t.component)] = t.factor;
  return Status::ok();
}

Status BarPointForces::loadBending(const ResultsState& s, std::size_t bars, const std::vector<std::size_t>* onlyBar) {
  bending_.clear();
  if (!secondOrder_ || isTruss(s.JobHeader.kind()) || bars == 0) return Status::ok();
  BarStiffnesses stiffnesses;
  if (Status st = stiffnesses.load(s); !st) return st;
  // Every bar starts with zero stiffness, which means first-order moments. After loadForBar only
  // the chosen bar has its own values, so in a second-order job addTo should be asked about that
  // bar alone.
  bending_.assign(bars, {});
  if (onlyBar) {
    if (onlyBar->front() < bars) bending_[onlyBar->front()] = stiffnesses.beamColumnStiffnessOf(s, onlyBar->front());
  } else {
    for (std::size_t k = 0; k < bars; ++k) bending_[k] = stiffnesses.beamColumnStiffnessOf(s, k);
  }
  return Status::ok();
}

// The bar must lie below the bar count, which addTo checks: with 10 bars, bar 10 of scheme 1 would
// give key 20 and fetch the forces of bar 0 of scheme 2.
void BarPointForces::append(BarLoads& loads, std::size_t bar, std::size_t scheme, double factor) const {
  const auto found = placed_->byKey.find(scheme * placed_->bars + bar);
  if (found == placed_->byKey.end()) return;
  // Each force is copied, since scaling it in place would alter the placement shared with other
  // holders.
  for (BarPointForce p : found->second) {
    for (double& c : p.force) c *= factor;
    loads.forces.push_back(p);
  }
}

// Forces are added to those already in the loads, so a second call for the same bar and variant
// counts them twice unless the loads are cleared, as ReadBarResultRecord does.
void BarPointForces::addTo(BarLoads& loads, std::size_t bar, std::size_t variant, const BarForces& far) const {
  // Comes before the return on an empty placement, because an unreadable file leaves just such a
  // placement and the far end is then what makes the values meet the end forces.
  if (secondOrder_ || forcesMissing_) loads.farEnd = far;
  if (bar < bending_.size()) loads.bending = bending_[bar];
  if (empty() || bar >= placed_->bars) return;
  const std::size_t before = loads.forces.size();
  // Variants up to the scheme count are base schemes and take their forces unscaled; a higher one
  // with no known terms adds nothing.
  if (variant <= schemes_) {
    append(loads, bar, variant, 1.0);
  } else if (const auto terms = factors_.find(variant); terms != factors_.end()) {
    for (const auto& [component, factor] : terms->second)
      if (factor != 0) append(loads, bar, component, factor);
  }
  // Appending leaves the forces unordered and their running sums out of date, and the search used
  // for more than 32 forces relies on both. Nothing is sorted when no force was added.
  if (loads.forces.size() != before) loads.sortForces();
}

}  // namespace tarvo
