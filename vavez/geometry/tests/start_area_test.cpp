/*
 * Checks how the choices for the starting area are settled before use, and which captions and
 * topic belong to each plane and model kind. Each case is a plain call compared with expected
 * values; no job is loaded.
 */
#include "vavez/geometry/start_area.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(StartArea, OkTakesAFieldThatCanBeFittedAndAGridOfPoints) {
  struct Case {
    const char* name;
    StartFrameChoice typed, expected;
  };
  const Case cases[] = {
      {"as typed", {false, false, 12, 6, 1, 1.2, 0.6, true}, {false, false, 12, 6, 1, 1.2, 0.6, true}},
      {"a zero size is 10 m", {false, false, 0, -3, 0, 1, 1, false}, {false, false, 10, 10, 0, 1, 1, false}},
      {"a zero step takes the other", {false, false, 10, 10, 0, 0, 0.5, true}, {false, false, 10, 10, 0, 0.5, 0.5, true}},
      {"no step: no grid", {false, false, 10, 10, 0, 0, 0, true}, {false, false, 10, 10, 0, 0, 0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy, since settleStartArea changes its argument in place. A size of 0 or -3
    // becomes 10, one missing step takes the other's value, and with both missing the grid is
    // turned off.
    StartFrameChoice got = c.typed;
    settleStartArea(got);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.gridStepX, c.expected.gridStepX);
    EXPECT_EQ(got.gridStepY, c.expected.gridStepY);
    EXPECT_EQ(got.grid, c.expected.grid);
  }
}

TEST(StartArea, CaptionsAndTopicsFollowThePlaneAndTheKind) {
  // The plane number names the axis across the plane: 1 gives X as the level, 2 gives Y, 3 gives
  // Z.
  const StartAreaCaptions xz = startAreaCaptionsOf(2);
  EXPECT_EQ(xz.height, "Wymiar Z");
  EXPECT_EQ(xz.level, "Wsp. Y");
  EXPECT_EQ(xz.stepY, "Oczko Z");
  const StartAreaCaptions yz = startAreaCaptionsOf(1);
  EXPECT_EQ(yz.width, "Wymiar Y");
  EXPECT_EQ(yz.level, "Wsp. X");
  EXPECT_EQ(startAreaCaptionsOf(3).level, "Wsp. Z");
  EXPECT_EQ(startAreaTopicOf(ModelKind::PlaneFrame)->topic, "Rama płaska");
  EXPECT_EQ(startAreaTopicOf(ModelKind::SpaceFrame)->shownFlag, "Vodeza");
  EXPECT_FALSE(startAreaTopicOf(ModelKind::StraightBeam));
}

}  // namespace
}  // namespace tarvo
