#pragma once
// A catalogue in a temporary installation folder, and the check that each
// dimension entry's anchors lie its value apart.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "deded/engine/profile_catalogue.h"
#include "deded/engine/section_build.h"
#include "platform/core/record_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded::test {

class CatalogueFolder : public ::testing::Test {
 protected:
  void install(const std::vector<TProfileRec>& records) {
    ASSERT_TRUE(TypedFile<TProfileRec>(folder.path() / kCatalogueFileName).rewrite(records));
  }
  BuildInputs inputs() const { return {.installFolder = folder.path()}; }
  BuildOutcome build(SectionState& state) { return BuildSection(state, standardGenerators(), inputs()); }
  tarvo::test::TempFolder folder;
};

// The distance between an entry's two ends along its direction, each end a
// point of the outline or the midpoint of two.
inline double measuredDistance(const TSectionFileRec& rec, const TSectionDimRec& d) {
  const auto at = [&](int point) { return rec.Outline[static_cast<std::size_t>(point - 1)]; };
  const auto end = [&](int first, int second) {
    SectionPoint p = at(first);
    if (second != 0) p = {(p.x + at(second).x) / 2, (p.y + at(second).y) / 2};
    return p;
  };
  const SectionPoint a = end(d.AnchorA1, d.AnchorA2), b = end(d.AnchorB1, d.AnchorB2);
  return d.Horizontal ? std::fabs(a.x - b.x) : std::fabs(a.y - b.y);
}

// A record of the type code and designation with reals 1, 2, ... as given.
inline TProfileRec profileRecord(const std::string& code, const std::string& designation,
                                 const std::vector<double>& reals) {
  TProfileRec rec;
  rec.typeCode = code;
  rec.designation = designation;
  for (std::size_t k = 0; k < reals.size(); ++k) rec.reals[k] = static_cast<float>(reals[k]);
  return rec;
}

}  // namespace tarvo::deded::test
