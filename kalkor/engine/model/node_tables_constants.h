#pragma once
// Small routines the element and load routines share beside the node
// tables: the material constants of a record and the stiffness blocks of a
// foundation element in node axes.

#include <array>
#include <span>
#include <vector>

#include "jobfiles/property_records.h"
#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

// Layout code of plane elements whose third elasticity row and column belong
// in row and column 4.
inline constexpr int kFourthRowLayout = 8;

struct MaterialConstants {
  bool orthotropic = false;
  // Orthotropic materials: the symmetric elasticity matrix, 4 x 4 by rows, kPa.
  std::array<double, 16> elasticity{};
  // Isotropic materials: E [kPa] and Poisson's ratio (0.06 for timber,
  // whose record holds the shear modulus there).
  double modulus = 0;
  double poissonRatio = 0;
  // The record's thermal expansions (168, 172) and its raw value at 132.
  std::array<double, 3> values{};
};

MaterialConstants GetMaterialConstants(int layoutCode, const TMaterialRec& material);

// One node of a foundation element: three spring stiffnesses along the rows
// of its direction matrix, and which of them are switched off.
struct FoundationNodeSprings {
  std::array<double, 3> stiffness{};
  Mat3 directions = Mat3::identity();
  std::array<bool, 3> switchedOff{};
};

// Per node: transpose(A) D A with D the diagonal of the springs still on.
std::vector<Mat3> BuildFoundationElementMatrix(std::span<const FoundationNodeSprings> nodes);

}  // namespace tarvo
