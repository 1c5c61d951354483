#pragma once
// What the sets page offers for a family, a source and a series of
// profiles: the series, the designation list and its name, and the second
// list (thicknesses, walls or variant numbers) of a designation. The lists
// are those of the catalogue pages, so a set is built from the same
// designations as its single profile.

#include <string>
#include <string_view>
#include <vector>

#include "deded/engine/profile_designations.h"

namespace tarvo::deded {

struct SetChoice {
  int family = 0;  // 0 I-beams .. 6 rectangular tubes
  int source = 0;  // 0 rolled or seamless; 1 welded, cold-formed or welded tube
  int series = 0;
};

// The sources offered ("Walcowane", "Spawane", ...); empty when the family
// has one source only.
std::vector<std::string_view> setSourceItems(int family);
// The series offered and the caption of their group; no items when the
// family and source have no series.
std::vector<std::string_view> setSeriesItems(int family, int source);
std::string_view setSeriesCaption(int family);

DesignationList setDesignations(const SetChoice& choice);
// The name the page shows above the designation list.
std::string_view setListName(const SetChoice& choice);
// Whether a second list goes with the designations, and its entries for
// the designation at `index`.
bool hasSetSecondList(const SetChoice& choice);
std::vector<std::string> setSecondList(const SetChoice& choice, int index);
// The thinned choice: offered for rolled normal I-beams and channels, and
// available for the sizes the catalogue thins.
bool thinnedOffered(const SetChoice& choice);
bool thinnedAvailable(const SetChoice& choice, int index);

}  // namespace tarvo::deded
