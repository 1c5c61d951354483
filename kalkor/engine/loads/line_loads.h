#pragma once
// Line loads on bars (.LIB with the types of .TYL): the intensities at the
// bar's ends from the type's profile, the fixed-end forces of a linearly
// varying load, and the node loads, span loads and sums they give.

#include <array>
#include <vector>

#include "jobfiles/load_records.h"
#include "jobfiles/load_type_records.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/loads/load_vectors.h"

namespace tarvo {

// Loads in the bar's local axes varying linearly from the start (a) to the
// end (b): forces [kN/m] and distributed moments [kNm/m].
struct LocalLineLoad {
  Vec3 qa, qb, ma, mb;
};

// Fixed-end forces s1..s12 (N1, Ty1, Tz1, Mx1, My1, Mz1, then the end) of a
// bar of length L: the forces of a linearly varying load on a clamped beam;
// the distributed moments go to the end moments.
std::array<double, 12> ComputeLineLoadFixedEndForces(double L, const LocalLineLoad& load);

// The line loads of the case on active bars that take part in it. `perimeters`
// holds the perimeter of section s at index s [cm], for icing loads. Beam and
// frame bars get their fixed-end forces and span loads; truss and cable bars
// take the loads as end-node forces only.
void ApplyLineLoads(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                    const std::vector<TLineLoadTypeRec>& types, const std::vector<double>& perimeters,
                    const std::vector<TLineLoadRec>& lineLoads, CaseLoads& loads, UserInterface& ui);

}  // namespace tarvo
