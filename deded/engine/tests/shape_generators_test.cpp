#include "deded/engine/shape_generators.h"

#include <gtest/gtest.h>

#include "deded/engine/section_build.h"

namespace tarvo::deded {
namespace {

TEST(ShapeGenerators, EveryRowOfTheShapesPageReachesAGenerator) {
  const GeneratorSet set = standardGenerators();
  for (int family = 0; family <= 8; ++family)
    for (int variant = 0; variant <= 3; ++variant) {
      const std::optional<GeneratorId> id = dispatchGenerator(pageCode(SectionPage::Shapes), family, variant);
      if (id) {
        EXPECT_NE(set.find(*id), nullptr) << family << "/" << variant;
      }
    }
  // The rows of other pages that take these shapes.
  for (const auto& [page, family, variant] : {std::tuple{0, 8, 0}, {1, 6, 0}, {2, 0, 10}, {8, 0, 0}, {8, 1, 0},
                                              {9, 0, 0}, {9, 2, 0}})
    EXPECT_NE(set.find(*dispatchGenerator(page, family, variant)), nullptr) << page << "/" << family;
}

}  // namespace
}  // namespace tarvo::deded
