#pragma once
// Torsion constants the contour generators build from: Saint-Venant
// coefficients of a solid rectangle and the circle inscribed at a fillet
// junction of two walls, whose diameter enters the junction term of the
// refined torsion constant.

#include <array>

#include "deded/engine/profile_record.h"

namespace tarvo::deded {

struct SaintVenantColumn {
  double ratio;  // long side over short side
  double alpha;  // torsion constant coefficient
  double beta;   // torsion modulus coefficient
};

inline constexpr std::array<SaintVenantColumn, 10> SaintVenantTable{{
    {1, 0.141, 0.208},
    {1.5, 0.196, 0.231},
    {1.75, 0.214, 0.239},
    {2, 0.229, 0.246},
    {3, 0.263, 0.267},
    {4, 0.281, 0.282},
    {6, 0.299, 0.299},
    {8, 0.307, 0.307},
    {10, 0.313, 0.313},
    {20, 0.333, 0.333},
}};

// Jt in mm⁴ of a solid rectangle with sides p and q (mm), and its torsion
// modulus in cm³ into `wt`. A side of exactly 0 gives 0 and leaves `wt`.
double ComputeRectangleTorsion(double& wt, double p, double q);

// Diameter (mm) of the circle inscribed where a web of thickness real 3,
// centred on the axis, meets a flange of thickness real 4 with root radius
// real 5 (I and tee sections). Grows in 0.1 mm steps from a radius of 0.2.
double ComputeJunctionCircleCentred(const TProfileRec& profile);
// The same for two plates (real 3, real 4) meeting at a corner with root
// radius real 5 (angles and channels); the circle touches both outer faces.
double ComputeJunctionCircleCorner(const TProfileRec& profile);

}  // namespace tarvo::deded
