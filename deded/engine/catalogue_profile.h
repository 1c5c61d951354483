#pragma once
// Steps every catalogue generator takes alike: the lookup of the
// definition's profile, and dimension entries measured to a midpoint.

#include "deded/engine/catalogue_key.h"
#include "deded/engine/generator_set.h"

namespace tarvo::deded {

struct ProfileFound {
  CatalogueKey key;
  BuildResult failure;  // not built, with the lookup's message
  bool found = false;
};

// The definition's profile into `ProfileBuffer` and `CurrentProps`. A
// failed lookup clears both and leaves no dimension entry of an earlier
// section behind, since those would point at an empty contour.
ProfileFound lookUpProfile(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

// Ends of a dimension entry that lie on the midpoint of two sketch points
// (0: the point alone).
struct DimensionEnd {
  int point = 0;
  int midpointWith = 0;
};
void addMidpointDimension(SectionState& state, bool horizontal, DimensionEnd a, DimensionEnd b, int offset,
                          double value);

// Jt of a rectangle, mm⁴, when its torsion modulus is not wanted.
double rectangleTorsion(double p, double q);

}  // namespace tarvo::deded
