#include "vavez/core/model_kind_change.h"

#include <algorithm>

#include "common/picture/view_math.h"
#include "vavez/core/model_kind_change_rotation.h"
#include "vavez/core/model_writers.h"

namespace tarvo {

namespace {

using K = ModelKind;

// Standard projection codes of the header (byte 1).
constexpr int kProjectionXZ = 2;
constexpr int kProjectionXY = 3;

// The quarter turn a change needs: plane trusses and frames lie in XZ
// (unless still in the old layout), grillages in XY.
std::optional<QuarterTurnX> turnOfChange(const TJobHeaderRec& header, K from, K to) {
  if (isPlaneBarModel(from) && to == K::Grillage && header.planeInXZ != 0) return QuarterTurnX::ZToY;
  if (from == K::Grillage && isPlaneBarModel(to)) return QuarterTurnX::YToZ;
  return std::nullopt;
}

void dropSupports(ModelStore& store, FileSetCommit& commit) {
  for (std::string_view ext : {"TYP", "POD"})
    if (store.job.exists(ext)) commit.remove(store.job.path(ext));
  store.header.supportCount = 0;
}

}  // namespace

std::optional<ModelKindChoices> modelKindChoices(ModelKind current) {
  switch (current) {
    case K::PlaneTruss: return ModelKindChoices{"KRATA 2D", {K::SpaceTruss, K::PlaneFrame, K::Grillage, K::SpaceFrame}, K::PlaneFrame};
    case K::SpaceTruss: return ModelKindChoices{"KRATA 3D", {K::SpaceFrame}, K::SpaceFrame};
    case K::PlaneFrame: return ModelKindChoices{"ZURE 2D", {K::PlaneTruss, K::SpaceTruss, K::Grillage, K::SpaceFrame}, K::SpaceFrame};
    case K::Grillage: return ModelKindChoices{"RUSZT", {K::PlaneTruss, K::SpaceTruss, K::PlaneFrame, K::SpaceFrame}, K::SpaceFrame};
    case K::SpaceFrame: return ModelKindChoices{"VODEZA", {K::SpaceTruss}, K::SpaceTruss};
    default: return std::nullopt;
  }
}

std::string_view modelKindButtonCaption(ModelKind kind) {
  switch (kind) {
    case K::PlaneTruss: return "Krata 2D";
    case K::SpaceTruss: return "Krata 3D";
    case K::PlaneFrame: return "Rama 2D";
    case K::Grillage: return "Ruszt";
    case K::SpaceFrame: return "Vodeza";
    default: return {};
  }
}

void SetDefaultBarAxisCodes(ModelStore& store) {
  for (TBarRec& bar : store.editableBars()) {
    const auto nodes = static_cast<std::int32_t>(store.NodeTable().size());
    if (!bar.isActive() || bar.firstNode > nodes || bar.secondNode < 1 || bar.secondNode > nodes) continue;
    const TNodeRec& a = store.node(bar.firstNode);
    const TNodeRec& b = store.node(bar.secondNode);
    const Vec3 n1{a.x, a.y, a.z}, n2{b.x, b.y, b.z};
    Mat3 axes;
    std::uint8_t code = 2;
    if (BuildAxesFromPoints(n1, n2, {n1.x, n1.y, n1.z + 1}, axes))
      code = 3;
    else if (BuildAxesFromPoints(n1, n2, {n1.x + 1, n1.y, n1.z}, axes))
      code = 1;
    bar.directionPoint = 0;
    bar.axisCode = code;
  }
}

std::string refusedTurnMessage(const std::vector<std::string>& extensions) {
  std::string text = "Nie można obrócić modelu, pliki:";
  for (const std::string& e : extensions) text += " ." + e;
  return text;
}

Status ChangeModelKind(ModelStore& store, ModelKind target) {
  const K from = store.modelKind();
  const auto choices = modelKindChoices(from);
  if (!choices || std::find(choices->offered.begin(), choices->offered.end(), target) == choices->offered.end())
    return Status::invalid("Nie można zmienić rodzaju modelu");

  // Worked on a copy, so a refusal or a failed write leaves the store alone.
  ModelStore next = store;
  FileSetCommit commit;
  if (const auto turn = turnOfChange(next.header, from, target)) {
    auto refused = filesRefusingQuarterTurn(next, *turn);
    if (!refused) return refused.status();
    if (!refused->empty()) return Status::invalid(refusedTurnMessage(*refused));
    if (Status s = stageQuarterTurn(next, *turn, GravityRule::Kept, commit); !s) return s;
    if (isPlaneBarModel(target)) next.header.planeInXZ = 1;
    SetViewDirection(next.header, ViewDirectionKind::Projection,
                     target == K::Grillage ? kProjectionXY : kProjectionXZ);
  }

  if (target == K::SpaceFrame) SetDefaultBarAxisCodes(next);
  if ((from == K::PlaneFrame || from == K::Grillage) && (target == K::PlaneTruss || target == K::SpaceTruss)) {
    for (TBarRec& bar : next.editableBars()) bar.firstEndCode = bar.secondEndCode = 0;
    if (next.job.exists("TYG")) commit.remove(next.job.path("TYG"));
  }
  if (target == K::Grillage && isPlaneBarModel(from)) dropSupports(next, commit);
  if (from == K::PlaneFrame && target == K::Grillage)
    for (TBarRec& bar : next.editableBars()) bar.quarterTurns = static_cast<std::uint8_t>((bar.quarterTurns + 1) % 4);
  if (from == K::Grillage && target == K::PlaneFrame)
    for (TBarRec& bar : next.editableBars()) bar.quarterTurns = static_cast<std::uint8_t>((bar.quarterTurns + 3) % 4);
  const bool dropsDirectionPoints = from == K::SpaceFrame && target == K::SpaceTruss;
  if (dropsDirectionPoints)
    for (TBarRec& bar : next.editableBars()) bar.directionPoint = bar.taperPoint = 0;

  next.header.setKind(target);
  next.setModelChanged();
  if (!next.BarTable().empty()) stageBarFile(next, commit);
  if (dropsDirectionPoints) {
    next.setDirectionPoints({});
    next.setTaperPoints({});
    for (std::string_view ext : {"KIE", "KIZ"})
      if (next.job.exists(ext)) commit.remove(next.job.path(ext));
  }
  stageNodeFiles(next, commit);
  stageJobHeader(next, commit);
  if (Status s = commit.commit(); !s) return s;
  store = std::move(next);
  return Status::ok();
}

bool isOldPlaneJob(const TJobHeaderRec& header) {
  return isPlaneBarModel(header.kind()) && header.planeInXZ == 0;
}

Status ConvertPlaneJobToXZ(ModelStore& store) {
  auto refused = filesRefusingQuarterTurn(store, QuarterTurnX::YToZ);
  if (!refused) return refused.status();
  if (!refused->empty()) return Status::invalid(refusedTurnMessage(*refused));
  ModelStore next = store;
  FileSetCommit commit;
  if (Status s = stageQuarterTurn(next, QuarterTurnX::YToZ, GravityRule::OldPlaneLayout, commit); !s) return s;
  next.setModelChanged();
  next.header.planeInXZ = 1;
  SetViewDirection(next.header, ViewDirectionKind::Projection, kProjectionXZ);
  stageJobHeader(next, commit);
  if (Status s = commit.commit(); !s) return s;
  store = std::move(next);
  return Status::ok();
}

}  // namespace tarvo
