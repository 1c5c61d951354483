#pragma once
// One force of a user-defined moving-load set as the dialog composes it.

namespace tarvo {

// kN and m, in the set's own frame: Xr along the motion, Yr across it.
struct UserForce {
  double braking = 0;   // Xs, along the motion
  double lateral = 0;   // Ys, across the motion
  double vertical = 0;  // Zs, positive downwards
  double xr = 0;
  double yr = 0;
  bool operator==(const UserForce&) const = default;
};

}  // namespace tarvo
