/*
 * Prepares material constants and foundation spring blocks for the element and load routines.
 * GetMaterialConstants fills either the elasticity matrix or the modulus and Poisson's ratio,
 * depending on the orthotropic flag, so callers must look at that flag first.
 */
#include "kalkor/engine/model/node_tables_constants.h"

namespace tarvo {

namespace {
constexpr double kMpaToKpa = 1000;
constexpr double kTimberPoisson = 0.06;
}  // namespace

MaterialConstants GetMaterialConstants(int layoutCode, const TMaterialRec& m) {
  MaterialConstants out;
  out.orthotropic = m.orthotropic != 0;
  if (out.orthotropic) {
    // Upper triangle (1,1) (1,2) (1,3) (2,2) (2,3) (3,3); the third index
    // moves to the fourth for the layout that keeps row 3 for another term.
    const int third = layoutCode == kFourthRowLayout ? 3 : 2;
    const int rows[6] = {0, 0, 0, 1, 1, third};
    const int cols[6] = {0, 1, third, 1, third, third};
    for (int k = 0; k < 6; ++k) {
      const double v = static_cast<double>(m.elasticity[k]) * kMpaToKpa;
      // Both halves are written, which keeps the matrix symmetric. In the fourth-row layout, k = 2
      // fills entries 3 and 12.
      out.elasticity[4 * rows[k] + cols[k]] = v;
      out.elasticity[4 * cols[k] + rows[k]] = v;
    }
  } else {
    out.modulus = static_cast<double>(m.elasticModulus) * kMpaToKpa;
    out.poissonRatio = m.isTimber() ? kTimberPoisson : static_cast<double>(m.poissonOrShearModulus);
  }
  // The raw field is passed on for every material, so for timber this third value is not a
  // Poisson's ratio.
  out.values = {m.thermalExpansion, m.thermalExpansion2, m.poissonOrShearModulus};
  return out;
}

std::vector<Mat3> BuildFoundationElementMatrix(std::span<const FoundationNodeSprings> nodes) {
  std::vector<Mat3> blocks;
  blocks.reserve(nodes.size());
  for (const auto& n : nodes) {
    Mat3 block;
    for (int s = 0; s < 3; ++s) {
      // A node with all its springs off still gets a block, so blocks and nodes stay aligned by
      // index.
      if (n.switchedOff[s]) continue;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) block(r, c) += n.directions(s, r) * n.stiffness[s] * n.directions(s, c);
    }
    blocks.push_back(block);
  }
  return blocks;
}

}  // namespace tarvo
