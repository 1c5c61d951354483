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
#include <vector>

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

  // EA at distance x; without it (or where it is not positive) the bar
  // does not stretch under its loads.
  using AxialStiffness = std::function<double(double x)>;

  BarLoadDeflection(double length, Stiffness stiffness, Variation variation, AxialStiffness axial = {});

  // The constant EI per plane with the bar's flexibility: the mean of 1 / EI
  // along it taken back; zero in a plane that cannot bend.
  std::array<double, 2> equivalentStiffness() const;

  // Per bending plane ([0] along z', [1] along y') the deflection at a point
  // per unit of each of the four loads that bend in it: the line load at the
  // start and at the end, the distributed moment at the start and at the end.
  // Along the bar, per unit of qx at the start and at the end.
  struct Weights {
    std::array<std::array<double, 4>, 2> plane{};
    std::array<double, 2> axial{};
  };
  Weights weightsAt(double x) const;

  // The translations (x', y', z') the intensities give at the weights'
  // point, m; the concentrated forces are left out.
  static std::array<double, 3> deflection(const Weights& weights, const BarLoads& loads);

  // The concentrated forces of one set of loads gathered once for the
  // deflection at many points: in order of place, with running sums of
  // each force's share, so that a point costs a search instead of an
  // integration per force. Empty for a few forces, which are walked over.
  struct ForceSums {
    std::vector<double> places;                      // ascending
    std::vector<std::array<double, 7>> plane[2];     // per plane, running sums (entry j: the first j forces)
    std::vector<std::array<double, 2>> axial;        // running sums of Px and Px K0(a)
    std::array<double, 2> clampingMoment{}, clampingShear{};  // per plane, of every force
    double axialStart = 0;                           // N0 of every force
    std::size_t forces = 0;                          // the forces gathered
  };
  ForceSums gatherForces(const BarLoads& loads) const;

  // The translations at x of every load of the bar, its concentrated forces
  // included (`weights` those of x); `sums` gathered from these loads, when
  // the caller evaluates them at many points.
  std::array<double, 3> deflectionAt(double x, const Weights& weights, const BarLoads& loads,
                                     const ForceSums* sums = nullptr) const;

 private:
  // Per plane the integrals from 0 to t of 1, s and s² over EI, and of 1
  // over EA.
  struct Running {
    std::array<std::array<double, 3>, 2> bending{};
    double axial = 0;
  };
  Running runningAt(double t) const;

  double length_ = 0;
  Stiffness stiffness_;
  int pieces_ = 1;
  std::array<bool, 2> bends_{};
  // Per plane and load, the clamping moment and shear of a unit load.
  std::array<std::array<std::array<double, 2>, 4>, 2> clamping_{};
  // Per plane the integrals of 1, s and s² over EI (the flexibilities of
  // the clamping moment and shear).
  std::array<std::array<double, 3>, 2> flexibility_{};
  AxialStiffness axial_;
  bool stretches_ = false;
  double axialFlexibility_ = 0;             // integral of 1 / EA
  std::array<double, 2> axialClamping_{};  // N0 of a unit qx at the start, at the end

  // The translations at x of one concentrated force.
  std::array<double, 3> forceDeflection(double x, const BarPointForce& force) const;
};

}  // namespace tarvo
