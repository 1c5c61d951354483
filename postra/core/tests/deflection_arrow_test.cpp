// The deflection arrow: sags from the chord of a picked segment, the
// direction chosen at opening, the resultant and the caption.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/readouts/deflection_arrow.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// Three nodes along X over 6 m with the given translations (mm) at each.
ResultsState segment(ModelKind kind, std::vector<std::array<float, 3>> translations) {
  ResultsState s;
  s.JobHeader.setKind(kind);
  s.JobHeader.calcNodeCount = 3;
  s.JobHeader.minimumNumber = 1e-6f;
  s.model.CalcNodes = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}};
  // Nodes are numbered from 1, so the two bars join 1-2 and 2-3, and node 2 is the middle point at
  // 3 m.
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}}) {
    TBarRec r;
    r.firstNode = a;
    r.secondNode = b;
    s.model.CalcBars.push_back(r);
  }
  // Rows are appended in the order given, with zero rotations. Three translations make one set;
  // six make two sets one after the other, as the envelope test needs.
  for (const auto& t : translations) s.shown.ShownDisplacements.push_back({t[0], t[1], t[2], 0, 0, 0});
  s.pick.PickedItems = {1, 2, 3};
  return s;
}

// A sag is the point's displacement less the value of the chord drawn between the two ends. In the
// rigid tilt the chord from 0 to 6 mm passes through 3 mm at the middle, which is the displacement
// there, so the sag is 0.
TEST(DeflectionArrow, SagsFromTheChord) {
  struct Case {
    const char* name;
    ModelKind kind;
    std::vector<std::array<float, 3>> u;
    ArrowAxis axis;
    double middle;  // the sag of the middle point in that direction
    std::string caption;
  };
  // The caption sets the sag against the length in the same unit: 6 m is 6000 mm, so 6 mm gives
  // 1/1000 and 3 mm gives 1/2000. The opening direction is that of the largest sag; where no
  // direction sags, X is expected and the caption is empty.
  const Case cases[] = {
      {"sag downwards", ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, -6}, {0, 0, 0}}, ArrowAxis::Z, -6,
       "fZ=6mm; f/L=1/1000"},
      {"rigid translation", ModelKind::PlaneFrame, {{2, 0, 5}, {2, 0, 5}, {2, 0, 5}}, ArrowAxis::X, 0, ""},
      {"rigid tilt", ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, 3}, {0, 0, 6}}, ArrowAxis::X, 0, ""},
      {"space truss", ModelKind::SpaceTruss, {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}}, ArrowAxis::Z, 3,
       "fZ=3mm; f/L=1/2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ResultsState s = segment(c.kind, c.u);
    const DeflectionArrow a = buildDeflectionArrow(s);
    EXPECT_EQ(a.length, 6);
    ASSERT_EQ(a.ArrowValues.size(), 3u);
    EXPECT_EQ(a.ArrowDirection, c.axis);
    EXPECT_NEAR(a.ArrowValues[1].first, c.middle, 1e-9);
    // The second value of a pair is the distance from the start in metres, while the first is a
    // sag in millimetres.
    EXPECT_EQ(a.ArrowValues[1].second, 3);
    // The ends define the chord, so their sags are exactly 0 and need no tolerance.
    EXPECT_EQ(a.ArrowValues[0].first, 0);
    EXPECT_EQ(a.ArrowValues[2].first, 0);
    EXPECT_EQ(arrowCaption(s, a), c.caption);
  }
}

TEST(DeflectionArrow, TheResultantOfASpaceTrussIsTheLengthOfTheSag) {
  const ResultsState s = segment(ModelKind::SpaceTruss, {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}});
  DeflectionArrow a = buildDeflectionArrow(s);
  // The maxima of X, Y and Z are all kept, whichever direction is shown.
  EXPECT_EQ(a.ArrowMaxima, (std::array<double, 3>{1, 2, 3}));
  // Changing the direction rewrites ArrowMax in the same arrow, so the caption must be asked for
  // afterwards. The sags 1, 2 and 3 give the root of 14, 3.742 mm, and 6000 / 3.742 rounds to
  // 1604.
  setArrowDirection(s, a, ArrowAxis::Max);
  EXPECT_NEAR(a.ArrowMax, std::sqrt(14.0), 1e-12);
  EXPECT_EQ(arrowCaption(s, a), "f=3,742mm; f/L=1/1604");
}

TEST(DeflectionArrow, LocalDirectionsTurnTheSagsByTheBarsAxes) {
  // A space frame bar along X: its local y` and z` are global Y and Z, up
  // to sign, so the local resultant is the length of (fY, fZ).
  const ResultsState s = segment(ModelKind::SpaceFrame, {{0, 0, 0}, {5, 3, 4}, {0, 0, 0}});
  DeflectionArrow a = buildDeflectionArrow(s);
  ASSERT_TRUE(a.ArrowBar.has_value());
  EXPECT_EQ(*a.ArrowBar, 1);
  setArrowDirection(s, a, ArrowAxis::LocalY);
  const double y = a.ArrowMax;
  setArrowDirection(s, a, ArrowAxis::LocalZ);
  const double z = a.ArrowMax;
  // Which local axis lies along global Y is left open, so the smaller and the larger value are
  // compared instead of y and z.
  EXPECT_NEAR(std::min(y, z), 3, 1e-9);
  EXPECT_NEAR(std::max(y, z), 4, 1e-9);
  // The root of 9 + 16 is 5. The 5 mm along the bar stay out of it; with them the result would be
  // about 7.07.
  setArrowDirection(s, a, ArrowAxis::Max);
  EXPECT_NEAR(a.ArrowMax, 5, 1e-9);
}

TEST(DeflectionArrow, TheEnvelopeTogetherGivesASecondRowSet) {
  ResultsState s = segment(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, -6}, {0, 0, 0}, {0, 0, 0}, {0, 0, -9}, {0, 0, 0}});
  // Variant 0 stands for the envelope, whose rows hold two sets of three points here.
  s.variants.CurrentVariant[0] = 0;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  const DeflectionArrow a = buildDeflectionArrow(s);
  ASSERT_EQ(a.ArrowValues.size(), 6u);
  EXPECT_TRUE(a.twoSets);
  // Index 1 is the middle of the first set and index 4 = 3 + 1 the middle of the second. ArrowMax
  // is a magnitude taken over both sets.
  EXPECT_EQ(a.ArrowValues[1].first, -6);
  EXPECT_EQ(a.ArrowValues[4].first, -9);
  EXPECT_EQ(a.ArrowMax, 9);
  s.options.envelopeExtent = EnvelopeExtent::OnlyMinimum;
  // The state still holds six rows; the minimum alone reads the second three, so the -9 moves to
  // index 1.
  const DeflectionArrow minima = buildDeflectionArrow(s);
  ASSERT_EQ(minima.ArrowValues.size(), 3u);
  EXPECT_EQ(minima.ArrowValues[1].first, -9);
}

TEST(DeflectionArrow, ButtonsByModelKind) {
  struct Row {
    ModelKind kind;
    bool hasBar;
    std::array<bool, 6> visible, enabled;  // X, Y, Z, y`, z`, Max
  };
  const Row rows[] = {
      // The plane models deflect in X and Z: "Z" is offered, "Y" is not.
      {ModelKind::PlaneTruss, true, {1, 0, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 1}},
      {ModelKind::PlaneFrame, true, {1, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
      {ModelKind::SpaceTruss, true, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 1}},
      {ModelKind::StraightBeam, true, {1, 1, 0, 1, 1, 1}, {1, 1, 0, 1, 1, 1}},
      {ModelKind::Grillage, true, {0, 0, 1, 1, 1, 0}, {0, 0, 1, 0, 0, 0}},
      {ModelKind::SpaceFrame, true, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
      // Without a bar the local axes are unknown.
      {ModelKind::SpaceFrame, false, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0}},
      {ModelKind::SpaceTruss, false, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 1}},
      {ModelKind::Plate, false, {0, 0, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 1}},
  };
  for (const Row& r : rows) {
    // The last digit tells apart two rows of the same kind with and without a bar.
    SCOPED_TRACE(static_cast<int>(r.kind) * 10 + r.hasBar);
    const ArrowButtons b = arrowButtons(r.kind, r.hasBar);
    // Visible and enabled are separate answers: a plane truss hides Y yet reports it as enabled.
    EXPECT_EQ(b.visible, r.visible);
    EXPECT_EQ(b.enabled, r.enabled);
  }
}

TEST(DeflectionArrow, ASegmentOfNoLengthOpensNoDialog) {
  struct ArrowView : ResultsView {
    int opened = 0;
    void showDeflectionArrow() override { ++opened; }
  };
  TempFolder dir;
  ResultsRun run(dir / "setup.ini");
  ArrowView view;
  ResultsContext context{run.settings, run.ui, view, {}};
  // A single node has no chord, and the path 1, 2, 1 ends where it began, so its chord is 0
  // although it runs 3 m out and back.
  for (const auto& picked : {std::vector<std::int32_t>{2}, std::vector<std::int32_t>{1, 2, 1}}) {
    ResultsState s = segment(ModelKind::SpaceTruss, {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}});
    s.later.selectionTool = static_cast<int>(SelectionTool::Segment);
    s.pick.PickNodes = true;
    s.pick.PickedItems = picked;
    FinishDeflectionArrow(s, context);
  }
  EXPECT_EQ(view.opened, 0);
  EXPECT_EQ(run.texts(), (std::vector<std::string>{"UWAGA Odcinek ma zerową długość", "UWAGA Odcinek ma zerową długość"}));
  // The default pick of nodes 1 to 3 has a chord of 6 m, so the same call now opens the dialog,
  // once.
  ResultsState s = segment(ModelKind::SpaceTruss, {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}});
  s.later.selectionTool = static_cast<int>(SelectionTool::Segment);
  s.pick.PickNodes = true;
  FinishDeflectionArrow(s, context);
  EXPECT_EQ(view.opened, 1);
  EXPECT_FALSE(s.drawing.modes.PathShown);
}

}  // namespace
}  // namespace tarvo::test
