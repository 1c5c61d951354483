#include "vavez/core/model_kind_change_rotation.h"

#include <optional>
#include <utility>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/support_records.h"
#include "vavez/core/model_writers.h"
#include "platform/core/record_bytes.h"

namespace tarvo {

namespace {

template <typename T>
Result<std::optional<std::vector<T>>> readIfPresent(const JobFiles& job, const JobFile<T>& file) {
  if (!job.exists(file.extension())) return std::optional<std::vector<T>>{};
  auto records = job.readAll(file);
  if (!records) return records.status();
  return std::optional<std::vector<T>>(std::move(*records));
}

// Reads the file when present, turns every record and stages the result.
template <typename T, typename F>
Status turnFile(const JobFiles& job, const JobFile<T>& file, FileSetCommit& commit, F&& turnRecord) {
  auto records = readIfPresent(job, file);
  if (!records) return records.status();
  if (!*records) return Status::ok();
  for (T& r : **records) turnRecord(r);
  commit.replace(job.path(file.extension()), encodeRecords(**records));
  return Status::ok();
}

// Fixed flags, springs and the like: one value per component UX..RZ whose
// sign means nothing, moved with their components.
template <typename A>
void swapComponents(A& values) {
  std::swap(values[1], values[2]);
  std::swap(values[4], values[5]);
}

template <typename A>
void swapYZ(A& values) {
  std::swap(values[1], values[2]);
}

// A vector a record keeps in three fields, turned in place.
void turnFields(QuarterTurnX turn, float& x, float& y, float& z) {
  const auto v = turnVector(turn, std::array<float, 3>{x, y, z});
  x = v[0], y = v[1], z = v[2];
}

TNodeRec turnNode(QuarterTurnX turn, const TNodeRec& n) {
  const auto v = turnVector(turn, std::array<double, 3>{n.x, n.y, n.z});
  return {v[0], v[1], v[2]};
}

TDirectionPointRec turnPoint(QuarterTurnX turn, const TDirectionPointRec& p) {
  const auto v = turnVector(turn, std::array<double, 3>{p.x, p.y, p.z});
  TDirectionPointRec r;
  r.x = v[0], r.y = v[1], r.z = v[2];
  return r;
}

// Components of a nonlinear support whose limits would change sign: those
// that arrive negated (UZ and RZ when they turn to -Y and -RY).
std::array<int, 2> negatedSources(QuarterTurnX turn) {
  return turn == QuarterTurnX::YToZ ? std::array<int, 2>{2, 5} : std::array<int, 2>{1, 4};
}

Status turnSchemes(const JobFiles& job, QuarterTurnX turn, GravityRule gravity, FileSetCommit& commit) {
  // Every record of every block: schemes, added variants and combination sets.
  return turnFile(job, files::kWAR, commit, [&](TLoadSchemeRec& r) {
    if (gravity == GravityRule::OldPlaneLayout && r.gravity[1] != 0) {
      r.gravity[2] = r.gravity[1];
      r.gravity[1] = 0;
    }
    const bool rotating = r.rotationSpeed != 0 || r.angularAcceleration != 0;
    if (r.rotationAxisPointCount == 1 && rotating) {
      // An axis parallel to Z through one point is no longer parallel to Z:
      // it is given by two points.
      const auto p = turnVector(turn, r.rotationAxisPoint1);
      const auto dir = turnVector(turn, std::array<double, 3>{0, 0, 1});
      r.rotationAxisPoint1 = p;
      r.rotationAxisPoint2 = {p[0] + dir[0], p[1] + dir[1], p[2] + dir[2]};
      r.rotationAxisPointCount = 2;
    } else {
      r.rotationAxisPoint1 = turnVector(turn, r.rotationAxisPoint1);
      r.rotationAxisPoint2 = turnVector(turn, r.rotationAxisPoint2);
    }
  });
}

Status turnSupports(const JobFiles& job, FileSetCommit& commit) {
  if (Status s = turnFile(job, files::kPOD, commit, [](TSupportRec& r) { swapComponents(r.fixed); }); !s) return s;
  if (Status s = turnFile(job, files::kTYP, commit, [](TSupportTypeRec& r) {
        swapComponents(r.fixed);
        swapYZ(r.translationStiffness);
        swapYZ(r.rotationStiffness);
      });
      !s)
    return s;
  if (Status s = turnFile(job, files::kWIE, commit, [](TRemovedDofRec& r) { swapComponents(r.removed); }); !s)
    return s;
  if (Status s = turnFile(job, files::kZAL, commit, [](TDependentNodesRec& r) {
        swapComponents(r.common);
        swapComponents(r.stiffness);
      });
      !s)
    return s;
  // Refused beforehand when a component that changes sign is active.
  return turnFile(job, files::kNPD, commit,
                                        [](TNonlinearSupportRec& r) { swapComponents(r.components); });
}

Status turnLoads(const JobFiles& job, QuarterTurnX turn, FileSetCommit& commit) {
  if (Status s = turnFile(job, files::kSKU, commit, [turn](TNodalForceRec& r) {
        turnFields(turn, r.px, r.py, r.pz);
        turnFields(turn, r.mx, r.my, r.mz);
      });
      !s)
    return s;
  if (Status s = turnFile(job, files::kTYL, commit, [turn](TLineLoadTypeRec& r) {
        if (r.kind == TLineLoadTypeRec::kPerLengthLocal) return;
        r.startForce = turnVector(turn, r.startForce);  // icing: the direction of the load
        if (r.kind == TLineLoadTypeRec::kIcing) return;
        r.endForce = turnVector(turn, r.endForce);
        r.startMoment = turnVector(turn, r.startMoment);
        r.endMoment = turnVector(turn, r.endMoment);
      });
      !s)
    return s;
  if (Status s = turnFile(job, files::kPRW, commit, [turn](TInitialDisplacementRec& r) {
        turnFields(turn, r.ux, r.uy, r.uz);
        turnFields(turn, r.rx, r.ry, r.rz);
      });
      !s)
    return s;
  for (const JobFile<TMovingForceRec>& file : {files::kSRU, files::kSPR})
    if (Status s = turnFile(job, file, commit, [turn](TMovingForceRec& r) {
          r.force = turnVector(turn, r.force);
          r.point = turnVector(turn, r.point);
        });
        !s)
      return s;
  return turnFile(job, files::kTYW, commit, [](TDisplacementTypeRec& r) {
    if (r.axis == 2 || r.axis == 3) r.axis = static_cast<std::uint8_t>(5 - r.axis);
  });
}

Status turnGeometryFiles(const JobFiles& job, QuarterTurnX turn, FileSetCommit& commit) {
  if (Status s = turnFile(job, files::kKIS, commit,
                                              [turn](TDirectionPointRec& p) { p = turnPoint(turn, p); });
      !s)
    return s;
  if (Status s = turnFile(job, files::kIMP, commit, [turn](TImperfectionRec& r) {
        if (r.axes == 0) r.entered = turnVector(turn, r.entered);  // else in the bar's own axes
        r.displacement = turnVector(turn, r.displacement);
      });
      !s)
    return s;
  return turnFile(job, files::kOSI, commit, [turn](TAxisLevelRec& r) {
    if (r.axis != 2 && r.axis != 3) return;
    // The coordinate that arrives negated turns its range over.
    const bool negated = (turn == QuarterTurnX::YToZ) == (r.axis == 3);
    if (negated) {
      const double low = -r.maximum, high = -r.minimum;
      r.minimum = low;
      r.maximum = high;
    }
    r.axis = static_cast<std::uint8_t>(5 - r.axis);
  });
}

}  // namespace

std::array<double, 3> turnVector(QuarterTurnX turn, const std::array<double, 3>& v) {
  // 0 - a gives +0 for a zero, so a coordinate in the plane stays a clean 0.
  return turn == QuarterTurnX::YToZ ? std::array<double, 3>{v[0], 0.0 - v[2], v[1]}
                                    : std::array<double, 3>{v[0], v[2], 0.0 - v[1]};
}

std::array<float, 3> turnVector(QuarterTurnX turn, const std::array<float, 3>& v) {
  return turn == QuarterTurnX::YToZ ? std::array<float, 3>{v[0], 0.0f - v[2], v[1]}
                                    : std::array<float, 3>{v[0], v[2], 0.0f - v[1]};
}

Result<std::vector<std::string>> filesRefusingQuarterTurn(const ModelStore& store, QuarterTurnX turn) {
  std::vector<std::string> refused;
  for (std::string_view ext : {"CAD", "DRU"}) {
    if (!store.job.exists(ext)) continue;
    auto count = store.job.file(ext).count();
    if (!count) return count.status();
    if (*count > 0) refused.emplace_back(ext);
  }
  for (const TNodalSystemRec& s : store.NodalSystems())
    if (s.kind == static_cast<std::uint8_t>(NodalSystemKind::Rotated)) {
      refused.emplace_back("KIW");
      break;
    }
  auto nonlinear = readIfPresent(store.job, files::kNPD);
  if (!nonlinear) return nonlinear.status();
  if (*nonlinear)
    for (const TNonlinearSupportRec& r : **nonlinear) {
      const auto sources = negatedSources(turn);
      if (r.components[static_cast<std::size_t>(sources[0])].active ||
          r.components[static_cast<std::size_t>(sources[1])].active) {
        refused.emplace_back("NPD");
        break;
      }
    }
  return refused;
}

Status stageQuarterTurn(ModelStore& store, QuarterTurnX turn, GravityRule gravity, FileSetCommit& commit) {
  for (TNodeRec& n : store.editableNodes()) n = turnNode(turn, n);
  std::vector<TDirectionPointRec> direction = store.DirectionPoints();
  std::vector<TDirectionPointRec> taper = store.TaperPoints();
  for (auto* table : {&direction, &taper})
    for (TDirectionPointRec& p : *table) p = turnPoint(turn, p);
  store.setDirectionPoints(std::move(direction));
  store.setTaperPoints(std::move(taper));
  std::vector<TNodalSystemRec> systems = store.NodalSystems();
  for (TNodalSystemRec& s : systems) {
    s.axisPoint = turnVector(turn, s.axisPoint);
    s.planePoint = turnVector(turn, s.planePoint);
  }
  store.setNodalSystems(std::move(systems));
  store.computeAllBarCentres();
  stageNodeFiles(store, commit);
  if (store.job.exists("KIW") || !store.NodalSystems().empty()) {
    std::vector<TNodalSystemRec> kept;
    for (const TNodalSystemRec& s : store.NodalSystems())
      if (s.kind != static_cast<std::uint8_t>(NodalSystemKind::Deleted)) kept.push_back(s);
    commit.replace(store.job.path("KIW"), encodeRecords(kept));
  }
  if (Status s = turnGeometryFiles(store.job, turn, commit); !s) return s;
  if (Status s = turnSupports(store.job, commit); !s) return s;
  if (Status s = turnSchemes(store.job, turn, gravity, commit); !s) return s;
  return turnLoads(store.job, turn, commit);
}

}  // namespace tarvo
