#pragma once
// A simply supported beam with one permanent and three variable schemes
// whose governing variants are known by hand.

#include "jobfiles/builder/job_builder.h"
#include "tests/end_to_end/solved_job.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {

// The simple beam of results_fixture.h (span 4 m, nodes at x = 0, 2, 4;
// the left support fixes X and Z, the right one Z only). Forces at
// midspan (down positive) and RZ = F/2 at each support:
//   1 "Stałe"      permanent                          F = 10  RZ =  5
//   2 "Zmienne A"  variable, (+) 1.5, load mult. 1.2  F = 20  RZ = 10
//   3 "Zmienne B"  variable, (-) 1.3                  F = -8  RZ = -4
//   4 "Zmienne C"  variable                           F = 6   RZ =  3
// By summation the maximum of RZ takes 2 and 4 besides 1, the minimum 3;
// the midspan deflection, down for a downward force, the reverse.
inline SolvedJob governingBeam(const std::filesystem::path& folder) {
  JobBuilder b(folder, "BELKA", ModelKind::PlaneFrame);
  simpleBeam(b);
  TLoadSchemeRec second = schemeOf("Zmienne A", kVariable, 1.5f, 1.0f);
  second.participationMultiplier = 1.2f;
  const float forces[] = {10, 20, -8, 6};
  const int schemes[] = {b.scheme(schemeOf("Stałe", kPermanent)), b.scheme(second),
                         b.scheme(schemeOf("Zmienne B", kVariable, 1.0f, 1.3f)),
                         b.scheme(schemeOf("Zmienne C", kVariable))};
  for (int i = 0; i < 4; ++i) b.nodalForce(schemes[i], 2, 0, 0, -forces[i]);
  return prepareAndSolve(b);
}

}  // namespace tarvo::test
