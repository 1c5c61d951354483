#include "deded/engine/catalogue_profile.h"

#include "deded/engine/contour_builder.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/torsion.h"

namespace tarvo::deded {

ProfileFound lookUpProfile(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  ProfileFound result;
  if (const std::optional<CatalogueKey> key = catalogueKey(def)) {
    result.key = *key;
    const ProfileLookupResult lookup = ReadProfileRecord(ProfileCatalogue(inputs.installFolder), key->typeCode,
                                                         key->designation, state.ProfileBuffer, state.CurrentProps);
    result.found = lookup.found();
    result.failure.message = lookup.message;
  } else {
    state.ProfileBuffer = TProfileRec{};
    state.CurrentProps = TSectionPropsRec{};
    result.failure.message = MessageId::ProfileNotFound;
  }
  if (!result.found) state.SectionDimensions.clear();
  return result;
}

void addMidpointDimension(SectionState& state, bool horizontal, DimensionEnd a, DimensionEnd b, int offset,
                          double value) {
  addDimension(state, horizontal ? DimensionAlong::Horizontal : DimensionAlong::Vertical, a.point, b.point, offset,
               value);
  state.SectionDimensions.back().AnchorA2 = a.midpointWith;
  state.SectionDimensions.back().AnchorB2 = b.midpointWith;
}

double rectangleTorsion(double p, double q) {
  double unused = 0;
  return ComputeRectangleTorsion(unused, p, q);
}

}  // namespace tarvo::deded
