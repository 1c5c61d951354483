#include "vavez/loads/moving_generation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "common/core/number_format.h"
#include "common/geometry/mat3.h"
#include "common/geometry/view_bar_axes.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/job_header.h"
#include "jobfiles/scheme_deletion.h"
#include "vavez/core/model_store.h"
#include "vavez/loads/arc_track.h"
#include "vavez/loads/moving_force_place.h"
#include "vavez/loads/moving_sets.h"
#include "vavez/loads/vehicle_loads.h"

namespace tarvo {

namespace {

// Positions and points closer than this to the track's ends or to the axes
// snap onto them, so a force meant to stand at a node finds its bar.
constexpr double kSnap = 0.01;      // m
constexpr double kLevel = 1e-6;     // m, the largest height difference of a level track
constexpr double kWagonLateral = 0.75;  // m, each rail from the track's axis
constexpr double kWagonReach = 0.8;     // m, the wagon load reaching under the locomotive's first axle
constexpr std::size_t kSchemeNameLength = 40;

double snapToZero(double v) { return std::fabs(v) < kSnap ? 0 : v; }

bool isRail(const TMovingLoadRec& set) { return set.kind == static_cast<std::uint8_t>(MovingLoadKind::Rail); }

double classFactor(const TMovingLoadRec& set) {
  return isRail(set) && set.loadClass != 0 ? railClassFactor(set.loadClass) : 1.0;
}

bool verticalAlongZ(ModelKind kind) { return kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame; }
bool verticalAlongY(ModelKind kind) { return kind == ModelKind::StraightBeam || kind == ModelKind::Disc; }
bool planeLoads(ModelKind kind) { return verticalAlongZ(kind) || verticalAlongY(kind); }

TLoadSchemeRec schemeRecord(const TMovingLoadRec& set, bool wagons) {
  TLoadSchemeRec r;
  r.name = cutToCharacters(wagons ? set.name + " (wagony)" : set.name, kSchemeNameLength);
  r.setLoadKind(LoadKind::MovingForces, true);
  r.plusFactor = r.minusFactor = static_cast<float>(set.loadMultiplier);
  r.participationMultiplier = static_cast<float>(set.dynamicMultiplier);
  if (wagons) {
    r.attribute = static_cast<std::uint8_t>(SchemeAttribute::Variable);
  } else {
    r.attribute = static_cast<std::uint8_t>(SchemeAttribute::Conditional);
    r.exclusionGroups[0] = set.recordNumber;
  }
  return r;
}

// The extent of the set along the track: its rearmost and foremost Xr.
struct Extent {
  double min = 1e20;
  double max = -1e20;
};
Extent extentOf(const TMovingLoadRec& set) {
  Extent e;
  for (std::size_t i = 0; i < std::min<std::size_t>(set.forceCount, TMovingLoadRec::kMaxForces); ++i) {
    e.min = std::min(e.min, set.forcePositions[i][0]);
    e.max = std::max(e.max, set.forcePositions[i][0]);
  }
  return e;
}

// One load point of a wagon segment with its mirror on the other rail
// where the model carries both rails. A point the model does not carry
// goes to `lost` instead of `list`.
void addWagonPoint(std::vector<TMovingForceRec>& list, std::vector<TMovingForceRec>& lost, ModelKind kind,
                   double load, double brakingPercent, const Vec3& along, std::int32_t scheme,
                   const std::function<Vec3(double)>& pointAt, const std::function<bool(const Vec3&)>& carried) {
  TMovingForceRec f;
  f.scheme = scheme;
  const double braking = load * brakingPercent / 100;
  double offset = 0;
  if (verticalAlongZ(kind)) {
    f.force = {braking, 0, -load};
  } else if (verticalAlongY(kind)) {
    f.force = {braking, -load, 0};
  } else {
    f.force = {braking * along.x / 2, braking * along.y / 2, -load / 2};
    offset = kWagonLateral;
  }
  for (double o : planeLoads(kind) ? std::vector<double>{offset} : std::vector<double>{offset, -offset}) {
    const Vec3 p = pointAt(o);
    f.point = {p.x, p.y, p.z};
    (carried(p) ? list : lost).push_back(f);
  }
}

double magnitudeSum(const std::vector<TMovingForceRec>& forces) {
  double sum = 0;
  for (const TMovingForceRec& f : forces) sum += std::sqrt(f.force[0] * f.force[0] + f.force[1] * f.force[1] + f.force[2] * f.force[2]);
  return sum;
}

struct Wagons {
  double load = 0;      // kN/m with the class factor
  double braking = 0;   // %
  std::int32_t points = 0;
};
Wagons wagonsOf(const TMovingLoadRec& set) {
  return {set.wagonLoad * classFactor(set), set.brakingForce,
          static_cast<std::int32_t>(std::trunc(set.spanLength)) + 2};
}
bool hasWagons(const TMovingLoadRec& set) { return isRail(set) && set.wagonLoad != 0 && set.spanLength > 0; }

class Generator {
 public:
  Generator(const ModelStore& store, const TMovingLoadRec& set, std::int32_t firstScheme)
      : store_(store), set_(set), kind_(store.header.kind()), next_(firstScheme), extent_(extentOf(set)) {}

  GeneratedSchemes straight(const Vec3& p0, const Vec3& p1);
  GeneratedSchemes arc(const Vec3& p0, const Vec3& p1, const Vec3& p2);

 private:
  bool onModel(const Vec3& p) const { return FindElementAtPoint(store_, p, set_.pickTolerance); }
  // The forces of one position become a scheme when any is on the model;
  // those `lost` off it while on the track are named with the scheme.
  void closePosition(const std::vector<TMovingForceRec>& list, const std::vector<TMovingForceRec>& lost) {
    if (list.empty()) return;
    out_.schemes.push_back(schemeRecord(set_, false));
    out_.forces.insert(out_.forces.end(), list.begin(), list.end());
    noteLost(next_, lost);
    ++next_;
  }
  void noteLost(std::int32_t scheme, const std::vector<TMovingForceRec>& lost) {
    if (!lost.empty()) out_.offModel.push_back({scheme, static_cast<std::int32_t>(lost.size()), magnitudeSum(lost)});
  }
  std::int32_t openWagonScheme() {
    out_.schemes.push_back(schemeRecord(set_, true));
    return next_++;
  }
  std::size_t forceCount() const { return std::min<std::size_t>(set_.forceCount, TMovingLoadRec::kMaxForces); }

  const ModelStore& store_;
  const TMovingLoadRec& set_;
  ModelKind kind_;
  std::int32_t next_;
  Extent extent_;
  GeneratedSchemes out_;
};

GeneratedSchemes Generator::straight(const Vec3& p0, const Vec3& p1) {
  const double length = std::hypot(p1.x - p0.x, p1.y - p0.y);
  Mat3 axes;
  Vec3 e1{1, 0, 0}, e3{0, -1, 0};
  // A track of no length keeps the X axis as its direction.
  if (BuildAxesFromPoints(p0, p1, p0 + Vec3{0, 0, 1}, axes)) e1 = axes.column(0), e3 = axes.column(2);
  const TrackPositions n = trackPositions(length + extent_.max - extent_.min, set_.stepLength);
  out_.positions = n.count;
  const bool rail = isRail(set_);
  std::vector<TMovingForceRec> list, lost;
  for (std::int32_t k = 0; k < n.count; ++k) {
    list.clear();
    lost.clear();
    for (std::size_t i = 0; i < forceCount(); ++i) {
      double s = set_.forcePositions[i][0] - extent_.max + k * n.spacing;
      if (std::fabs(s) < kSnap) s = 0;
      if (std::fabs(length - s) < kSnap) s = length;
      const double t = set_.forcePositions[i][1];
      const double rise = length > 0 ? (p1.z - p0.z) * s / length : 0;
      const Vec3 point{snapToZero(s * e1.x + t * e3.x + p0.x), snapToZero(s * e1.y + t * e3.y + p0.y),
                       snapToZero(s * e1.z + t * e3.z + p0.z + rise)};
      const double share = rail ? (s < kWagonReach ? kWagonReach + s : 2 * kWagonReach) : 0;
      if (onModel(point))
        AddMovingForceRecord(set_, i, kind_, {e1, e3}, point, share, next_, list);
      else if (s >= 0 && s <= length)
        AddMovingForceRecord(set_, i, kind_, {e1, e3}, point, share, next_, lost);
    }
    closePosition(list, lost);
  }
  if (!hasWagons(set_)) return out_;
  // The wagon segments follow the track from its start, the last one may
  // reach past its end. A segment is made whether the model carries it or
  // not, but only the points on a bar load it: the solver would drop the
  // others, so those on the track are named instead.
  const Wagons w = wagonsOf(set_);
  const double span = set_.spanLength;
  double s0 = 0;
  do {
    const std::int32_t scheme = openWagonScheme();
    const double spacing = span / (w.points - 1);
    lost.clear();
    for (std::int32_t j = 0; j < w.points; ++j) {
      const double load = w.load * spacing * (j == 0 || j == w.points - 1 ? 0.5 : 1);
      const double s = s0 + j * spacing;
      std::vector<TMovingForceRec> beyond;
      addWagonPoint(
          out_.forces, s <= length + kSnap ? lost : beyond, kind_, load, w.braking, e1, scheme,
          [&](double o) {
            return Vec3{snapToZero(s * e1.x + o * e3.x + p0.x), snapToZero(s * e1.y + o * e3.y + p0.y), p0.z};
          },
          [this](const Vec3& p) { return onModel(p); });
    }
    noteLost(scheme, lost);
    s0 += span;
  } while (s0 < length);
  return out_;
}

GeneratedSchemes Generator::arc(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  const std::optional<ArcTrack> circle = ComputeArcTrack(p0, p2, p1);
  Mat3 axes;
  if (!circle || !BuildAxesFromPoints(circle->centre, p0, p1, axes)) return out_;
  // e2 turns the way the vehicle travels, so angles grow along the track.
  const Vec3 e1 = axes.column(0), e2 = (circle->sweep < 0 ? -1.0 : 1.0) * axes.column(1);
  const double radius = circle->radius, sweep = std::fabs(circle->sweep), length = radius * sweep;
  const Vec3& c = circle->centre;
  const auto clampAngle = [&](double phi) {
    if (std::fabs(phi) < kSnap / radius) return 0.0;
    if (std::fabs(sweep - phi) < kSnap / radius) return sweep;
    return phi;
  };
  const auto pointAt = [&](double phi, double rho) {
    const Vec3 r = std::cos(phi) * e1 + std::sin(phi) * e2;
    return Vec3{snapToZero(rho * r.x + c.x), snapToZero(rho * r.y + c.y), c.z};
  };
  const auto directionsAt = [&](double phi) {
    return TrackDirections{-std::sin(phi) * e1 + std::cos(phi) * e2, std::cos(phi) * e1 + std::sin(phi) * e2};
  };
  const TrackPositions n = trackPositions(length + extent_.max - extent_.min, set_.stepLength);
  out_.positions = n.count;
  std::vector<TMovingForceRec> list, lost;
  for (std::int32_t k = 0; k < n.count; ++k) {
    list.clear();
    lost.clear();
    for (std::size_t i = 0; i < forceCount(); ++i) {
      const double phi = clampAngle((set_.forcePositions[i][0] - extent_.max) / radius + k * n.spacing / radius);
      const Vec3 point = pointAt(phi, radius + set_.forcePositions[i][1]);
      if (onModel(point))
        AddMovingForceRecord(set_, i, kind_, directionsAt(phi), point, 0, next_, list);
      else if (phi >= 0 && phi <= sweep)
        AddMovingForceRecord(set_, i, kind_, directionsAt(phi), point, 0, next_, lost);
    }
    closePosition(list, lost);
  }
  if (!hasWagons(set_)) return out_;
  const Wagons w = wagonsOf(set_);
  const auto segments = static_cast<std::int32_t>(std::nearbyint(length / set_.spanLength));
  for (std::int32_t g = 0; g < segments; ++g) {
    const std::int32_t scheme = openWagonScheme();
    const double piece = length / segments, s0 = g * piece, spacing = piece / (w.points - 1);
    std::vector<TMovingForceRec> lost;
    for (std::int32_t j = 0; j < w.points; ++j) {
      const double load = w.load * spacing * (j == 0 || j == w.points - 1 ? 0.5 : 1);
      const double phi = clampAngle((s0 + j * spacing) / radius);
      addWagonPoint(
          out_.forces, lost, kind_, load, w.braking, directionsAt(phi).along, scheme,
          [&](double o) { return pointAt(phi, radius + o); }, [this](const Vec3& p) { return onModel(p); });
    }
    noteLost(scheme, lost);
  }
  return out_;
}

TMovingLoadRec::Point pointOf(const Vec3& v) { return {v.x, v.y, v.z}; }

// A file of the job put back as it was when a later write fails.
template <typename T>
struct KeptFile {
  const JobFiles& job;
  const JobFile<T>& file;
  bool existed = false;
  std::vector<T> records;

  Status keep() {
    existed = job.exists(file.extension());
    if (!existed) return Status::ok();
    auto all = job.readAll(file);
    if (!all) return all.status();
    records = std::move(*all);
    return Status::ok();
  }
  void restore() const {
    if (existed)
      (void)job.typed(file).rewrite(records);
    else
      (void)job.remove(file.extension());
  }
};

}  // namespace

TrackPositions trackPositions(double distance, double step) {
  if (distance <= 0 || step <= 0) return {1, 0};
  auto n = static_cast<std::int32_t>(std::trunc(distance / step)) + 1;
  while (distance / (n - 1) > step) ++n;
  return {n, distance / (n - 1)};
}

void AddMovingForceRecord(const TMovingLoadRec& set, std::size_t i, ModelKind kind, const TrackDirections& directions,
                          const Vec3& point, double wagonShare, std::int32_t scheme,
                          std::vector<TMovingForceRec>& list) {
  const double f = classFactor(set);
  const double q = isRail(set) ? set.wagonLoad * wagonShare : 0;
  const double zs = set.forces[i][0], xs = set.forces[i][1], ys = set.forces[i][2];
  TMovingForceRec r;
  r.scheme = scheme;
  if (verticalAlongZ(kind)) {
    r.force = {xs * f, 0, (q - zs) * f};
  } else if (verticalAlongY(kind)) {
    r.force = {xs * f, (q - zs) * f, 0};
  } else {
    const Vec3& a = directions.along;
    const Vec3& b = directions.across;
    r.force = {(xs * a.x + ys * b.x) * f, (xs * a.y + ys * b.y) * f, (q / 2 - zs) * f};
  }
  r.point = {point.x, point.y, point.z};
  list.push_back(r);
}

TrackCheck checkTrack(const std::vector<Vec3>& points, bool straight, ModelKind kind) {
  if (points.size() != (straight ? 2u : 3u)) return TrackCheck::WrongPointCount;
  const double rise = std::fabs(points.back().z - points.front().z);
  if (rise > kLevel && !(straight && kind == ModelKind::Solid)) return TrackCheck::NotLevel;
  return TrackCheck::Accepted;
}

GeneratedSchemes generatePositions(const ModelStore& store, const TMovingLoadRec& set,
                                   const std::vector<Vec3>& points, bool straight, std::int32_t firstScheme) {
  Generator g(store, set, firstScheme);
  return straight ? g.straight(points[0], points[1]) : g.arc(points[0], points[1], points[2]);
}

Result<TrackGeneration> generateMovingLoadSchemes(ModelStore& store, TMovingLoadRec& set,
                                                  const std::vector<Vec3>& points, bool straight) {
  const JobFiles& job = store.job;
  TMovingLoadRec next = set;
  if (next.trackCount == 0 && !addTrack(next, straight)) return Status::invalid("Brak miejsca na tor jazdy");
  const std::size_t slot = std::min<std::size_t>(next.trackCount, TMovingLoadRec::kMaxTracks) - 1;
  next.trackPoints[slot] = {pointOf(points[0]), pointOf(points[1]), straight ? TMovingLoadRec::Point{} : pointOf(points[2])};

  TJobHeaderRec header = store.header;
  const GeneratedSchemes g = generatePositions(store, next, points, straight, header.schemeCount + 1);
  next.LastTrackPositions = g.positions;
  next.stepCount += g.positions;
  const auto added = static_cast<std::int32_t>(g.schemes.size());
  if (added == 0) {
    next.trackPoints[slot] = {};
    --next.trackCount;
  }

  // Everything is read before the first write, so a damaged file stops the
  // generation with nothing changed.
  auto schemes = job.readFirstRequired(files::kWAR, header.schemeCount);
  if (!schemes) return schemes.status();
  KeptFile<TLoadSchemeRec> war{job, files::kWAR};
  KeptFile<TMovingForceRec> sru{job, files::kSRU};
  KeptFile<TMovingLoadRec> dru{job, files::kDRU};
  for (Status st : {war.keep(), sru.keep()})
    if (!st) return st;
  auto sets = readMovingLoadSets(job);
  if (!sets) return sets.status();
  dru.existed = job.exists(files::kDRU.extension());
  dru.records = *sets;

  std::vector<TMovingLoadRec> nextSets;
  if (next.kind == static_cast<std::uint8_t>(MovingLoadKind::UserDefined)) {
    nextSets = *sets;
    const std::size_t index = next.recordNumber == 0 ? 0 : next.recordNumber - 1u;
    if (index > nextSets.size())
      return Status::invalid("Plik " + job.path(files::kDRU.extension()).string() + ": brak zestawu " +
                             std::to_string(index) + " przed zestawem " + std::to_string(index + 1));
    if (index == nextSets.size())
      nextSets.push_back(next);
    else
      nextSets[index] = next;
  } else {
    nextSets = {next};
  }

  std::vector<TMovingForceRec> forces = sru.records;
  forces.insert(forces.end(), g.forces.begin(), g.forces.end());
  schemes->insert(schemes->end(), g.schemes.begin(), g.schemes.end());
  header.schemeCount += added;

  if (Status st = job.typed(files::kSRU).rewrite(forces); !st) return st;
  if (Status st = job.typed(files::kWAR).rewrite(*schemes); !st) {
    sru.restore();
    return st;
  }
  Status st = job.typed(files::kDRU).rewrite(nextSets);
  if (st) st = writeJobHeader(job.path("OGL"), header);
  if (!st) {
    dru.restore();
    war.restore();
    sru.restore();
    return st;
  }
  store.header = header;
  set = next;
  return TrackGeneration{added, g.offModel};
}

Status deleteMovingLoads(ModelStore& store) {
  const JobFiles& job = store.job;
  TJobHeaderRec header = store.header;
  auto schemes = job.readFirst(files::kWAR, header.schemeCount);
  if (!schemes) return schemes.status();
  std::vector<std::int32_t> moving;
  for (std::size_t k = 0; k < schemes->size(); ++k)
    if ((*schemes)[k].hasLoadKind(LoadKind::MovingForces)) moving.push_back(static_cast<std::int32_t>(k + 1));
  header.modelChanged = 1;
  // The schemes go first, so a failure leaves them with their forces.
  if (Status st = deleteSchemes(job, header, moving); !st) return st;
  store.header = header;
  for (const char* ext : {"DRU", "SRU", "DOD", "ATR", "ZES"})
    if (Status st = job.remove(ext); !st) return st;
  header.movingLoadKind = 0;
  header.addedVariantCount = 0;
  header.highestCombinationSet = 0;
  header.currentCombinationSet = 0;
  if (Status st = writeJobHeader(job.path("OGL"), header); !st) return st;
  store.header = header;
  return Status::ok();
}

}  // namespace tarvo
