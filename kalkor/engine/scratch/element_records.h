#pragma once
// The bar element records of the solver's scratch files. Reals are 10-byte
// x87 extended reals on disk and double in memory; a double survives the
// round trip exactly.
//
// "MacBel.$$$", TElementMatrixRec, 1552 bytes, one per active bar in .BES order:
//      0: 144 x ext  stiffness 12 x 12 by rows, entry (r, c) at 10 (12 r + c),
//                    in the node axes of the bar's ends; frames node 1 UX, UY,
//                    UZ, RX, RY, RZ then node 2; trusses rows and columns 0..5
//                    as node 1 UX, UY, UZ, node 2 UX, UY, UZ
//   1440:   6 x ext  lumped mass per translation freedom [t], six equal values
//   1500:  12 x i32  equation numbers (0 = none); trusses node 1 at 1500,
//                    node 2 at 1512, the rest 0
//   1548: u8         freedoms per node, 3 or 6
//   1549: 3 bytes    zero
//
// "MacBSW.$$$", TBarForceMatrixRec, 3032 bytes, one per active bar, same order:
//      0:   9 x ext  frames: the bar's direction cosines by rows; trusses zero
//     90: 6 bytes    zero
//     96: 144 x ext  force matrix: end forces in local axes from node-axes
//                    displacements; trusses use row 0 only
//   1536: 1440 bytes zero
//   2976:  12 x i32  the equation numbers of the element record
//   3024: u8         freedoms per node, 3 or 6
//   3025: 7 bytes    zero

#include <array>
#include <cstddef>
#include <cstdint>

#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

struct TElementMatrixRec {
  static constexpr std::size_t kSize = 1552;
  Matrix12 stiffness;
  std::array<double, 6> masses{};
  std::array<std::int32_t, 12> equations{};
  std::uint8_t dofPerNode = 0;

  static TElementMatrixRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

struct TBarForceMatrixRec {
  static constexpr std::size_t kSize = 3032;
  Mat3 axes;
  Matrix12 forces;
  std::array<std::int32_t, 12> equations{};
  std::uint8_t dofPerNode = 0;

  static TBarForceMatrixRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// The two records of one bar.
struct BarElement {
  TElementMatrixRec matrices;
  TBarForceMatrixRec forces;
};

}  // namespace tarvo
