#pragma once
// The deflection inside a bar that its own loads cause with both ends held
// fast: what the cubic through the twelve end values cannot see. The solver
// stores a bar's loads as linearly varying intensities (line loads and
// distributed moments, BarLoads); the bar, clamped at both ends, bends under
// them by
//   w(x) = integral 0..x of (x - s) M(s) / EI(s) ds,
// M being the moment of the loads from the start plus the clamping moment
// and shear M0 + V0 s, chosen so that the slope and the deflection vanish at
// the far end. The deflection is linear in the loads, so a point's weights
// are worked out once and every variant's loads then cost a dot product.
// Units: m, kN, kNm; EI in kNm².

#include <array>
#include <functional>

#include "postra/core/results/bar_results.h"

namespace tarvo {

class BarLoadDeflection {
 public:
  // EI about y' (bending along z') and about z' (bending along y') at
  // distance x from the start; a value that is not positive leaves that
  // plane without deflection.
  using Stiffness = std::function<std::array<double, 2>(double x)>;
  // A stiffness that varies along the bar is integrated piecewise; a
  // constant one exactly in one piece.
  enum class Variation { Constant, Varying };

  BarLoadDeflection(double length, Stiffness stiffness, Variation variation);

  // Per bending plane ([0] along z', [1] along y') the deflection at a point
  // per unit of each of the four loads that bend in it: the line load at the
  // start and at the end, the distributed moment at the start and at the end.
  struct Weights {
    std::array<std::array<double, 4>, 2> plane{};
  };
  Weights weightsAt(double x) const;

  // The translations (x', y', z') the loads give at the weights' point, m.
  static std::array<double, 3> deflection(const Weights& weights, const BarLoads& loads);

 private:
  double length_ = 0;
  Stiffness stiffness_;
  int pieces_ = 1;
  std::array<bool, 2> bends_{};
  // Per plane and load, the clamping moment and shear of a unit load.
  std::array<std::array<std::array<double, 2>, 4>, 2> clamping_{};
};

}  // namespace tarvo
