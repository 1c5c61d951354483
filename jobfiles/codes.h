#pragma once
// Code sets kept in the job header.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvo {

// Header byte 0: the kind of model a job holds.
enum class ModelKind : std::uint8_t {
  PlaneTruss = 1,
  SpaceTruss = 2,
  StraightBeam = 3,
  PlaneFrame = 4,
  Grillage = 5,
  SpaceFrame = 6,
  Axisymmetric = 7,
  Disc = 8,
  Plate = 9,
  Solid = 10,
};

// The degrees of freedom of a node in a model of the kind (1: free to move),
// ordered X, Y, Z and the turns about X, Y, Z: what a force may load and a
// support may fix. None for an unknown kind.
constexpr std::array<std::uint8_t, 6> kindDegreesOfFreedom(ModelKind kind) {
  switch (kind) {
    case ModelKind::PlaneTruss: return {1, 0, 1, 0, 0, 0};
    case ModelKind::SpaceTruss: return {1, 1, 1, 0, 0, 0};
    case ModelKind::StraightBeam: return {1, 1, 0, 0, 0, 1};
    case ModelKind::PlaneFrame: return {1, 0, 1, 0, 1, 0};
    case ModelKind::Grillage:
    case ModelKind::Plate: return {0, 0, 1, 1, 1, 0};
    case ModelKind::SpaceFrame:
    case ModelKind::Solid: return {1, 1, 1, 1, 1, 1};
    case ModelKind::Axisymmetric:
    case ModelKind::Disc: return {1, 1, 0, 0, 0, 0};
  }
  return {};
}

// Trusses carry axial forces only; their bars have no bending results.
constexpr bool isTruss(ModelKind k) { return k == ModelKind::PlaneTruss || k == ModelKind::SpaceTruss; }
// Kinds built of bars alone (the plate, disc, axisymmetric and solid kinds
// carry surface or volume elements).
constexpr bool isBarModel(ModelKind k) { return k >= ModelKind::PlaneTruss && k <= ModelKind::SpaceFrame; }
// Kinds whose bars carry bending: the bar kinds but the trusses, and the
// solid kind's bars.
constexpr bool hasBendingBars(ModelKind k) {
  return (isBarModel(k) && !isTruss(k)) || k == ModelKind::Solid;
}
// Kinds from the axisymmetric on: their elements are surfaces or solids.
// Written as the complement of the bar kinds' upper end, so a byte outside
// the set reads as the code's order says.
constexpr bool hasSurfaceElements(ModelKind k) { return k >= ModelKind::Axisymmetric; }
// The plane truss and the plane frame: bars in one vertical plane (XZ, or
// XY in jobs without the header's plane-in-XZ flag); Y is no coordinate.
constexpr bool isPlaneBarModel(ModelKind k) { return k == ModelKind::PlaneTruss || k == ModelKind::PlaneFrame; }
// The space frame and the solid: bars of the space frame, each with local
// axes of its own.
constexpr bool hasSpaceFrameBars(ModelKind k) { return k == ModelKind::SpaceFrame || k == ModelKind::Solid; }
// The space truss, the space frame and the solid: nodes anywhere in space.
constexpr bool isSpaceModel(ModelKind k) {
  return k == ModelKind::SpaceTruss || k == ModelKind::SpaceFrame || k == ModelKind::Solid;
}
// The grillage and the plate: a horizontal XY plane loaded across it.
constexpr bool isLoadedAcrossXY(ModelKind k) { return k == ModelKind::Grillage || k == ModelKind::Plate; }
// The axisymmetric, the disc and the plate kinds: plane elements alone.
constexpr bool isPlaneElementModel(ModelKind k) { return k >= ModelKind::Axisymmetric && k <= ModelKind::Plate; }
// The axisymmetric and the disc kinds: elements loaded in their own plane
// (XY; R and Z for the axisymmetric kind), drawn by their edges.
constexpr bool isInPlaneSurfaceModel(ModelKind k) { return k == ModelKind::Axisymmetric || k == ModelKind::Disc; }
// Kinds whose nodes all lie in the XY plane: the straight beam, the
// grillage, the axisymmetric, the disc and the plate kinds; Z is no
// coordinate.
constexpr bool liesInXY(ModelKind k) {
  return k == ModelKind::StraightBeam || k == ModelKind::Grillage || isInPlaneSurfaceModel(k) ||
         k == ModelKind::Plate;
}

// Header byte 385. Natural vibration is not a kind but the flag at 363.
enum class AnalysisKind : std::uint8_t {
  Linear = 0,
  VariableStructure = 1,
  SecondOrder = 2,
  Nonlinear = 3,
  CrackedPlate = 5,
};

// Header byte 1; byte 2 then names the preset axonometric view (1-3).
enum class ViewProjection : std::uint8_t {
  Axonometric = 0,
  OntoYZ = 1,
  OntoXZ = 2,
  OntoXY = 3,
};

// "Model: KRATA PŁASKA" and the like; empty for a code outside the set.
std::string_view modelKindCaption(ModelKind kind);
// The command-line word of a new job ("Krata2D", ...): the kind it makes.
std::optional<ModelKind> modelKindFromWord(std::string_view word);
// The word that makes a new job of `kind`; empty for the axisymmetric kind.
std::string_view modelKindWord(ModelKind kind);

}  // namespace tarvo
