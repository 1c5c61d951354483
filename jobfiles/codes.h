#pragma once
// Code sets kept in the job header.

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

// Trusses carry axial forces only; their bars have no bending results.
constexpr bool isTruss(ModelKind k) { return k == ModelKind::PlaneTruss || k == ModelKind::SpaceTruss; }
// Kinds built of bars alone (the plate, disc, axisymmetric and solid kinds
// carry surface or volume elements).
constexpr bool isBarModel(ModelKind k) { return k >= ModelKind::PlaneTruss && k <= ModelKind::SpaceFrame; }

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
std::string_view modelKindCaption(std::uint8_t code);
// The command-line word of a new job ("Krata2D", ...): the kind it makes.
std::optional<ModelKind> modelKindFromWord(std::string_view word);
// The word that makes a new job of `kind`; empty for the axisymmetric kind.
std::string_view modelKindWord(ModelKind kind);

}  // namespace tarvo
