#pragma once
// Loads of a rotating structure on its lumped masses: the centrifugal force
// of a rotation speed, or, when the structure does not turn yet, the
// tangential force of an angular acceleration. Both are the inertia forces
// the masses exert (opposite to their acceleration), so an acceleration in
// the positive sense about the axis loads a mass against that sense. They
// carry no load factor and no multiplier.

#include <vector>

#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/loads/load_vectors.h"
#include "kalkor/engine/loads/self_weight.h"

namespace tarvo {

// Lumped mass per calculation node [t]: half of every active bar's mass
// (L x unit weight / 9.81 x A, both layers of a composite bar) to each end,
// and every concentrated mass of .MAS at a calculation node (kg / 1000).
std::vector<double> NodeMass(const CalcModel& model, const SelfWeightProperties& properties,
                             const std::vector<TMassRec>& masses);

// The inertia force [kN] of mass m [t] at `point` for the scheme's rotation:
// with speed n > 0 [rev/min] the centrifugal force m (pi n / 30)² r, r the
// vector from the axis to the point, perpendicular to the axis; otherwise the
// tangential force m eps |r| against the sense of the acceleration eps
// [rad/s²] about the axis. The axis is parallel to Z through point 1 when the
// scheme names one point, else it runs from point 1 to point 2. Zero for a
// point on the axis.
Vec3 RotationForce(const TLoadSchemeRec& scheme, const Vec3& point, double m);

// The forces of every calculation node with mass that takes part in the
// case, added to the node loads and the load sums.
void ApplyMassLoads(const CalcModel& model, const TLoadSchemeRec& scheme, const CaseSwitches& switches,
                    const std::vector<double>& nodeMass, CaseLoads& loads);

}  // namespace tarvo
