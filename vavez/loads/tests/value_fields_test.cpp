// Value fields against shares worked out by hand: straight distance from
// the segment's first end, running length along an arc, signed distance
// from a reference plane, and the degenerate cases.

#include "vavez/loads/value_fields.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

TEST(ValueFields, SharesOfEachMode) {
  const struct {
    const char* what;
    FieldMode mode;
    std::vector<Vec3> places;
    FieldGeometry geometry;
    std::vector<double> values;  // of a field from 0 to `end`
    double end;
  } rows[] = {
      // |(5,5,0)| = √50 of a 10 m segment: 10·√50/10, not the projection 5.
      {"segment", FieldMode::Segment, {{5, 5, 0}, {0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}, {std::sqrt(50.0), 0, 10}, 10},
      // |AB| = 1, |BC| = 3 along the pick order.
      {"arc", FieldMode::Arc, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, {}, {0, 2, 8}, 8},
      // Midpoints 2 m and 6 m apart.
      {"arc of midpoints", FieldMode::Arc, {{1, 0, 0}, {3, 0, 0}, {9, 0, 0}}, {}, {0, 2, 8}, 8},
      {"constant", FieldMode::Constant, {{1, 2, 3}, {4, 5, 6}}, {}, {0, 0}, 10},
      {"segment of zero length", FieldMode::Segment, {{1, 0, 0}}, {{2, 2, 2}, {2, 2, 2}}, {0}, 10},
      {"arc of zero length", FieldMode::Arc, {{1, 1, 1}, {1, 1, 1}}, {}, {0, 0}, 10},
      // A plane frame in XZ: I-J along X, K above; the distance is measured
      // along Z in the model plane, so the node below the line takes a negative share.
      {"reference line", FieldMode::Reference, {{3, 0, 2.5}, {3, 0, -2.5}, {7, 0, 0}},
       {{}, {}, {{{0, 0, 0}, {10, 0, 0}, {0, 0, 5}}}, 5, true}, {5, -5, 0}, 10},
      // A plane in XY: the distance runs along its normal +Z.
      {"reference plane", FieldMode::Reference, {{2, 3, 4}, {-1, 5, -2}},
       {{}, {}, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, 2, false}, {20, -10}, 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto shares = fieldShares(row.mode, row.places, row.geometry);
    ASSERT_TRUE(shares);
    ASSERT_EQ(shares->size(), row.values.size());
    for (std::size_t i = 0; i < shares->size(); ++i)
      EXPECT_NEAR(fieldValue(0, row.end, (*shares)[i]), row.values[i], 1e-12);
  }
}

TEST(ValueFields, ReferenceOnThreePointsOfALineHasNoDirection) {
  FieldGeometry g;
  g.reference = {{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}};
  for (bool turn : {false, true}) {
    g.turnIntoPlane = turn;
    EXPECT_FALSE(fieldShares(FieldMode::Reference, {{1, 1, 1}}, g));
  }
  EXPECT_TRUE(fieldShares(FieldMode::Segment, {{1, 1, 1}}, g));
}

TEST(ValueFields, OnlyTheSpaceKindsMeasureFromAPlane) {
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(referenceTurnsIntoPlane(static_cast<ModelKind>(k)), k != 2 && k != 6 && k != 10) << k;
}

}  // namespace
}  // namespace tarvo
