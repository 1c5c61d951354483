// The buckling line of a picked chain on the portal held in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "postra/picture/critical_forces.h"
#include "postra/picture/tests/picture_fixture.h"

namespace tarvo::test {
namespace {

// The chain 1-2-3-4 along the three bars with a buckling line about x.
ResultsState bucklingPortal(bool backwards) {
  ResultsState s = portalInMemory();
  s.pick.flag(PendingAction::CriticalForces) = true;
  BucklingResult& r = s.buckling;
  r.component = 1;
  r.coefficientX = 0.7, r.criticalForceX = 1250;
  r.coefficientY = 2, r.criticalForceY = 310;
  r.line = {{0, 0}, {1, 0.5}, {-1, 0.5}, {0, 0}};
  s.drawing.PickedPath = {1, 2, 3};
  s.drawing.PickedPathNodes = {1, 4};
  if (backwards) {
    std::reverse(s.drawing.PickedPath.begin(), s.drawing.PickedPath.end());
    std::reverse(s.drawing.PickedPathNodes.begin(), s.drawing.PickedPathNodes.end());
    std::reverse(r.line.begin(), r.line.end());
  }
  return s;
}

// The lines drawn, each as a pair of end points in a fixed order.
std::vector<std::tuple<int, int, int, int>> segments(const RecordingCanvas& canvas) {
  std::vector<std::tuple<int, int, int, int>> out;
  for (const auto& call : canvas.callsOf(RecordingCanvas::Call::Kind::Line)) {
    auto a = std::pair{call.x1, call.y1}, b = std::pair{call.x2, call.y2};
    if (b < a) std::swap(a, b);
    out.emplace_back(a.first, a.second, b.first, b.second);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(CriticalForces, AChainPickedBackwardsDrawsTheSameDiagram) {
  const RecordingCanvas forwards = drawnBy(bucklingPortal(false), DrawCriticalForces);
  const RecordingCanvas backwards = drawnBy(bucklingPortal(true), DrawCriticalForces);
  EXPECT_GT(segments(forwards).size(), 6u);
  EXPECT_EQ(segments(forwards), segments(backwards));
  // The label and no extreme values.
  EXPECT_EQ(textsOf(forwards), (std::vector<std::string>{"Pex=1250kN", "mx=0.7", "Pey=310kN", "my=2"}));
}

TEST(CriticalForces, DifferentSectionsAndAZeroLine) {
  ResultsState s = bucklingPortal(false);
  s.buckling.coefficientX = s.buckling.coefficientY = 0;
  EXPECT_EQ(textsOf(drawnBy(s, DrawCriticalForces)),
            (std::vector<std::string>{"Pex=1250kN", "Pey=310kN", "Różne przekroje"}));
  // Component 1 zero everywhere: only the message, whatever component 2 holds.
  for (auto& pair : s.buckling.line) pair[0] = 0;
  EXPECT_EQ(textsOf(drawnBy(s, DrawCriticalForces)), std::vector<std::string>{std::string(kZeroBucklingLine)});
}

}  // namespace
}  // namespace tarvo::test
