// The subgrade list along picked nodes (shared nodes, repeated picks, a
// layered subsoil), the value list of every variant at the read-out places
// and the default component, on small jobs whose .SWG and .WGR records the
// tests write.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/readouts/subgrade_commands.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/results/result_readers.h"
#include "tests/support/postra/chart_jobs.h"
#include "tests/support/postra/list_recorder.h"
#include "tests/support/postra/results_fixture.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// One end of a foundation element: its three forces (kN) and its area.
struct End {
  Values3 forces;
  double area = 1;
};

TFoundationResultRec element(std::int32_t bar, End first, End second) {
  TFoundationResultRec r;
  r.element = bar;
  for (std::size_t c = 0; c < 3; ++c) r.forces[c] = static_cast<float>(first.forces[c]);
  for (std::size_t c = 0; c < 3; ++c) r.forces[3 + c] = static_cast<float>(second.forces[c]);
  r.areas[0] = first.area;
  r.areas[1] = second.area;
  return r;
}

// A plane frame: nodes 1, 2, 3 on X at 0, 2 and 4 m, foundation beams
// 1 (1-2) and 2 (2-3); the second value of each end is the normal one.
struct Foundation : RecordedLists {
  explicit Foundation(const std::vector<std::vector<TFoundationResultRec>>& variants) {
    s.job = JobFiles(dir.path(), "PODLOZE");
    s.JobHeader.modelKind = static_cast<std::uint8_t>(ModelKind::PlaneFrame);
    s.JobHeader.calcNodeCount = 3;
    s.JobHeader.subsoilElementCount = 2;
    s.JobHeader.schemeCount = static_cast<std::int32_t>(variants.size());
    s.JobHeader.minimumNumber = 0.01f;
    s.model.CalcNodes = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    s.model.NodeIndexOfNumber = {0, 1, 2, 3};
    TBarRec a, b;
    a.firstNode = 1, a.secondNode = 2;
    b.firstNode = 2, b.secondNode = 3;
    s.model.CalcBars = {a, b};
    s.model.BarIndexOfNumber = {0, 1, 2};
    s.shown.ShownSubgrade = {{1, 0, 0}, {2, 0, 0}};
    std::vector<TFoundationResultRec> all;
    for (const auto& v : variants) all.insert(all.end(), v.begin(), v.end());
    EXPECT_TRUE(s.job.typed(files::kSWG).writeFresh(all).isOk());
    for (std::size_t v = 0; v < variants.size(); ++v) {
      s.variants.PlusFactors.push_back(1.5);
      s.variants.MinusFactors.push_back(0.9);
      s.variants.LoadMultipliers.push_back(1.2);
      s.variants.VariantAttributes.push_back(static_cast<std::uint8_t>(SchemeAttribute::Variable));
    }
    s.options.fullMenu = true;
    s.lists.SubgradeListOptions.components = {false, true, false};
  }
};

End normal(double force, double area = 1) { return {{0, force, 0}, area}; }

TEST(SubgradeList, SharedNodesAndRepeatedPicks) {
  struct Case {
    const char* name;
    double secondAtNode2;  // kPa of beam 2 at node 2; beam 1 gives 100 there
    std::vector<std::int32_t> picked;
    std::vector<std::int32_t> numbers;
    std::vector<double> values, distances;
  };
  const Case cases[] = {
      {"within the minimum", 100.005, {2}, {2}, {100}, {0}},
      {"beyond the minimum", 101, {2}, {2, 2}, {100, 101}, {0, 0}},
      // Beam 1 at node 1 gives 50, beam 2 at node 3 gives 70.
      {"repeated node", 100, {1, 2, 2, 3}, {1, 2, 2, 3}, {50, 100, 100, 70}, {0, 2, 2, 4}},
  };
  for (const Case& c : cases) {
    Foundation j({{element(1, normal(50), normal(200, 2)), element(2, normal(c.secondAtNode2), normal(70))}});
    j.s.lists.SubgradeListOptions.distance = 1.0;
    j.s.pick.PickedItems = c.picked;
    listSubgradeOfPickedItems(j.s, j.context);
    const ListState& l = j.s.lists;
    EXPECT_EQ(l.ListNumbers, c.numbers) << c.name;
    ASSERT_EQ(l.ListRowsMax.size(), c.values.size()) << c.name;
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      EXPECT_NEAR(l.ListRowsMax[k][1], c.values[k], 1e-3) << c.name << " " << k;
      EXPECT_EQ(l.ListRowsMax[k][0], 0) << c.name;  // not asked for
    }
    EXPECT_EQ(l.ListPathDistances, c.distances) << c.name;
    EXPECT_TRUE(l.ListRowsMin.empty());
    EXPECT_EQ(j.view.titles, std::vector<std::string>{"Lista odporów"});
    EXPECT_EQ(j.s.later.LastListItems, c.picked);
  }
}

TEST(SubgradeList, LayeredSubsoilListsTheNodeValueInTheNormalColumnWithPlanDistances) {
  Foundation j({{element(1, normal(1), normal(1)), element(2, normal(1), normal(1))}});
  j.s.model.CalcNodes[2] = {3, 4, 12};  // 13 m from node 1 in space, 5 m in plan
  TSubsoilSpringRec first, third;
  first.node = 1, first.stiffness = 200, first.reactionRatio = 2;
  third.node = 3, third.stiffness = 90, third.reactionRatio = 3;
  ASSERT_TRUE(j.s.job.typed(files::kWGR).writeFresh({first, third}).isOk());
  j.s.lists.SubgradeListOptions.distance = 1.0;
  j.s.pick.PickedItems = {1, 3};
  listSubgradeOfPickedItems(j.s, j.context);
  const ListState& l = j.s.lists;
  EXPECT_EQ(l.ListNumbers, (std::vector<std::int32_t>{1, 3}));
  ASSERT_EQ(l.ListRowsMax.size(), 2u);
  EXPECT_EQ(l.ListRowsMax[0], (ListValues{0, 100, 0}));
  EXPECT_EQ(l.ListRowsMax[1], (ListValues{0, 30, 0}));
  EXPECT_EQ(l.ListPathDistances, (std::vector<double>{0, 5}));
}

TEST(SubgradeList, EnvelopeTitlesAndMinima) {
  Foundation j({{element(1, normal(50), normal(10)), element(2, normal(10), normal(70))},
                {element(1, normal(-20), normal(10)), element(2, normal(10), normal(70))}});
  j.s.variants.CurrentVariant = {0, 1};
  struct Case {
    EnvelopeExtent extent;
    bool together;
    const char* title;
  };
  for (const Case& c : {Case{EnvelopeExtent::Together, false, "Lista odporów MAX/MIN"},
                        Case{EnvelopeExtent::OnlyMaximum, true, "Lista odporów MAX/MIN"},
                        Case{EnvelopeExtent::OnlyMaximum, false, "Lista odporów MAX"},
                        Case{EnvelopeExtent::OnlyMinimum, false, "Lista odporów MIN"}}) {
    j.s.options.envelopeExtent = c.extent;
    j.s.lists.SubgradeListOptions.together = c.together;
    j.s.pick.PickedItems = {1};
    listSubgradeOfPickedItems(j.s, j.context);
    EXPECT_EQ(j.view.titles.back(), c.title);
    ASSERT_EQ(j.s.lists.ListRowsMin.size(), 1u);
    // Both variable with load multiplier 1.2: 50 x 1.2 at most, -20 x 1.2
    // at least.
    EXPECT_NEAR(j.s.lists.ListRowsMax[0][1], 60, 1e-9);
    EXPECT_NEAR(j.s.lists.ListRowsMin[0][1], -24, 1e-9);
  }
}

TEST(SubgradeValueList, PlacesInsideElementsInterpolateAndSharedNodesMakeABlockPerElement) {
  // Variant 1: beam 1 runs from 240 / 2 = 120 kPa to 60 / 1 = 60 kPa;
  // variant 2 from -40 to 0.
  Foundation j({{element(1, normal(240, 2), normal(60)), element(2, normal(30), normal(10))},
                {element(1, normal(-40), normal(0)), element(2, normal(20), normal(10))}});
  j.s.later.ReadoutPlaces = {{0, 1, 0.25, 0}, {2, 0, 0, 0}};
  ListSubgradeValues(j.s, j.context);
  const ListState& l = j.s.lists;
  // The element labelled with its number negated, then node 2 once per beam.
  EXPECT_EQ(l.ListNumbers, (std::vector<std::int32_t>{-1, 2, 2}));
  ASSERT_EQ(l.ListRowsMax.size(), 6u);
  const double want[] = {105, -30, 60, 0, 30, 20};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(l.ListRowsMax[k][1], want[k], 1e-9) << k;
  EXPECT_EQ(j.view.titles, std::vector<std::string>{"Lista wartości odporów"});
  EXPECT_FALSE(j.view.numberShown);

  // "Obliczeniowe" of the variant menu scales by the factor of the sign,
  // without load multiplier, in the envelope too.
  j.s.options.designValues = true;
  j.s.variants.CurrentVariant = {0, 1};
  ListSubgradeValues(j.s, j.context);
  EXPECT_NEAR(j.s.lists.ListRowsMax[0][1], 105 * 1.5, 1e-9);
  EXPECT_NEAR(j.s.lists.ListRowsMax[1][1], -30 * 0.9, 1e-9);
}

// The labels of the read-out carry the values the list gives at the same
// places: one label where the beams meeting at a node agree, one per beam
// (quadrants 1 and 2) where they differ, the interpolated value inside a
// beam (quadrant 3); the normal value is written bare, the tangential one
// after "St=".
TEST(SubgradeReadout, LabelsAtNodesAndInsideBeams) {
  struct Case {
    const char* name;
    double secondAtNode2;
    std::vector<TReadoutPlaceRec> places;
    std::vector<std::vector<std::string>> lines;
    std::vector<std::pair<bool, bool>> sides;  // right, below
  };
  const Case cases[] = {
      {"equal at the node", 100, {{2, 0, 0, 0}}, {{"100 kPa"}}, {{true, true}}},
      {"different at the node", 101, {{2, 0, 0, 0}}, {{"100 kPa"}, {"101 kPa"}}, {{true, true}, {false, true}}},
      // Beam 1 from 25 kPa at node 1 to 100 kPa at node 2.
      {"inside a beam", 100, {{0, 1, 0.25, 0}}, {{"43,75 kPa"}}, {{true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Foundation j({{element(1, normal(50, 2), normal(200, 2)), element(2, normal(c.secondAtNode2), normal(70))}});
    j.s.model.NodeVisible.assign(3, 1);
    j.s.model.BarVisible.assign(2, 1);
    j.s.JobHeader.screenDecimals = 255;  // as many decimals as the value needs
    j.s.later.ReadoutPlaces = c.places;
    TReadoutOptionsRec o;
    o.components = {false, true, false};
    const ReadoutMarks marks = subgradeReadoutMarks(j.s, o);
    ASSERT_EQ(marks.labels.size(), c.lines.size());
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      EXPECT_EQ(marks.labels[k].lines, c.lines[k]) << k;
      EXPECT_EQ(std::make_pair(marks.labels[k].right, marks.labels[k].below), c.sides[k]) << k;
    }
  }
  ResultsState plane;
  plane.JobHeader.screenDecimals = 255;
  EXPECT_EQ(subgradeLabelLines(plane, {12.5, -3, 0}, {}), (std::vector<std::string>{"St=12,5 kPa", "-3 kPa"}));
  ResultsState space;
  space.JobHeader.screenDecimals = 255;
  space.JobHeader.modelKind = static_cast<std::uint8_t>(ModelKind::SpaceFrame);
  EXPECT_EQ(subgradeLabelLines(space, {1, 2, 3}, {}),
            (std::vector<std::string>{"Stx=1 kPa", "2 kPa", "Stz=3 kPa"}));
}

TEST(SubgradeReadout, LayeredSubsoilLabelsTheNodeValue) {
  Foundation j({{element(1, normal(1), normal(1)), element(2, normal(1), normal(1))}});
  j.s.model.NodeVisible.assign(3, 1);
  TSubsoilSpringRec spring;
  spring.node = 3, spring.stiffness = 90, spring.reactionRatio = 3;
  ASSERT_TRUE(j.s.job.typed(files::kWGR).writeFresh({spring}).isOk());
  j.s.later.ReadoutPlaces = {{3, 0, 0, 0}};
  const ReadoutMarks marks = subgradeReadoutMarks(j.s, {});
  ASSERT_EQ(marks.labels.size(), 1u);
  EXPECT_EQ(marks.labels[0].lines, std::vector<std::string>{"30kPa"});
  EXPECT_FALSE(marks.labels[0].right);
  EXPECT_FALSE(marks.labels[0].below);
}

TEST(SubgradeDefaults, TheCheckedTangentialItemOrTheNormalValue) {
  struct Case {
    ModelKind kind;
    ModeItem checkedItem;
    std::array<bool, 3> want;
  };
  const Case cases[] = {{ModelKind::PlaneFrame, ModeItem::Odpor, {false, true, false}},
                        {ModelKind::Plate, ModeItem::Odpor, {false, false, true}},
                        {ModelKind::PlaneFrame, ModeItem::OdporStyczny, {true, false, false}},
                        {ModelKind::Solid, ModeItem::StycznyY, {false, true, false}}};
  for (const Case& c : cases) {
    ResultsState s;
    s.JobHeader.modelKind = static_cast<std::uint8_t>(c.kind);
    for (ModeItem i : {ModeItem::Odpor, ModeItem::OdporStyczny, ModeItem::StycznyX, ModeItem::StycznyY})
      s.resultMenus.item(ResultMenu::Subgrade, i).checked = i == c.checkedItem;
    EXPECT_EQ(defaultSubgradeComponents(s), c.want) << static_cast<int>(c.kind);
  }
}

}  // namespace
}  // namespace tarvo::test

namespace tarvo::test {
namespace {

// A stiff free beam of 6 m in six bars on Winkler subsoil 1 m wide,
// held along X at its first node and loaded by q = 10 kN/m over its whole
// length: it settles evenly, so the subsoil presses q / 1 m = 10 kPa at
// every node, the inner ones shared by two beams giving one row each; its
// menu then names the components by the subsoil kind.
TEST(SubgradeList, EvenlyLoadedBeamOnWinklerSubsoilPressesTheLoadPerWidth) {
  TempFolder dir;
  JobBuilder b(dir.path(), "LAWA", ModelKind::PlaneFrame);
  b.material();
  b.section("Ława", 10000, 1e9);
  for (int i = 0; i <= 6; ++i) b.node(i, 0, 0);
  for (int i = 1; i <= 6; ++i) b.bar(i, i + 1);
  b.rigidSupport(1, {1, 0, 0, 0, 0, 0});
  winklerSubsoil(b, 6, 10);
  const int s = b.scheme("q");
  const int q = b.lineLoadType("q", 0, 0, -10);
  for (int bar = 1; bar <= 6; ++bar) b.barLineLoad(s, bar, q);
  // The subsoil, not a support, holds the load.
  SolveOptions options;
  options.checkEquilibrium = false;
  const SolvedJob solved = prepareAndSolve(b, options);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "LAWA.PRS").string()));
  ResultsState& st = run.state;
  ShowSubgradeMenu(st, run.context);
  ASSERT_EQ(st.shown.ShownSubgrade.size(), 6u);
  st.lists.SubgradeListOptions.components = {false, true, false};
  st.lists.SubgradeListOptions.distance = 1.0;
  for (std::int32_t n = 1; n <= 7; ++n) st.pick.PickedItems.push_back(st.model.NodeIndexOfNumber[static_cast<std::size_t>(n)]);
  listSubgradeOfPickedItems(st, run.context);
  const ListState& l = st.lists;
  ASSERT_EQ(l.ListRowsMax.size(), 7u);
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_NEAR(std::fabs(l.ListRowsMax[k][1]), 10, 1e-3) << k;
    EXPECT_NEAR(l.ListPathDistances[k], static_cast<double>(k), 1e-9);
  }

  // The menu names the tangential components in the element's axes on a
  // layered subsoil and checks the item of the isoline label spacing.
  st.JobHeader.subsoilKind = 3;
  st.modes.isolineLabelSpacing = 5;
  ShowSubgradeMenu(st, run.context);
  const ResultMenus& m = st.resultMenus;
  EXPECT_EQ(m.item(ResultMenu::Subgrade, ModeItem::StycznyX).caption, "Styczny x`");
  EXPECT_EQ(m.item(ResultMenu::Subgrade, ModeItem::StycznyY).caption, "Styczny y`");
  EXPECT_TRUE(m.item(ResultMenu::Subgrade, ModeItem::Gesto).checked);
  EXPECT_FALSE(m.item(ResultMenu::Subgrade, ModeItem::Normalnie).checked);
  st.JobHeader.subsoilKind = 0;
  ShowSubgradeMenu(st, run.context);
  EXPECT_EQ(m.item(ResultMenu::Subgrade, ModeItem::StycznyX).caption, "");
}

}  // namespace
}  // namespace tarvo::test
