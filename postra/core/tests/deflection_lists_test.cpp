// The deflection list and the full value list of the read-out on a
// computed simply supported beam, checked against the beam formulas, and
// the places a list walks along a picked path.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/result_modes.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// q = 10 kN/m on a span of 6 m with EI = 200 GPa x 50 000 cm4 = 100 000 kNm².
constexpr double kQ = 10, kL = 6, kEI = 100000;

TLoadSchemeRec schemeWith(std::string_view name, float plus, float minus) {
  TLoadSchemeRec s;
  s.name = std::string(name);
  s.plusFactor = plus;
  s.minusFactor = minus;
  s.participationMultiplier = 1;
  s.attribute = static_cast<std::uint8_t>(SchemeAttribute::Variable);
  return s;
}

// Two simply supported beams of 6 m in XZ: nodes 1-5 every 1.5 m as four
// bars (z = 0), nodes 6-7 as one bar (z = 2). Scheme 1 ((+) 1.35, (-) 0.9)
// and scheme 2 ((+) 1.1, (-) 1.2) load both with q downwards.
SolvedJob computedBeams(const std::filesystem::path& folder) {
  JobBuilder b(folder, "BELKI", ModelKind::PlaneFrame);
  TMaterialRec steel = defaultSteelMaterial();
  steel.elasticModulus = 200000;
  b.material(steel);
  b.section("Belka", 100, 50000);
  for (int k = 0; k < 5; ++k) b.node(1.5 * k, 0, 0);
  b.node(0, 0, 2);
  b.node(kL, 0, 2);
  for (int k = 1; k <= 4; ++k) b.bar(k, k + 1);
  b.bar(6, 7);
  for (int n : {1, 6}) b.rigidSupport(n, {1, 1, 1, 1, 0, 1});
  for (int n : {5, 7}) b.rigidSupport(n, {0, 1, 1, 1, 0, 1});
  const int q = b.lineLoadType("q", 0, 0, static_cast<float>(-kQ));
  const int first = b.scheme(schemeWith("A", 1.35f, 0.9f));
  const int second = b.scheme(schemeWith("B", 1.1f, 1.2f));
  for (int s : {first, second})
    for (int bar = 1; bar <= 5; ++bar) b.barLineLoad(s, bar, q);
  return prepareAndSolve(b);
}

// Keeps what the list window would show when it opens.
struct ListRecorder : ResultsView {
  explicit ListRecorder(const ResultsState& state) : s(state) {}
  bool showResultList(const ResultListRequest& request) override {
    shown = request;
    numbers = s.lists.ListNumbers;
    rows = s.lists.ListRowsMax;
    return true;
  }
  const ResultsState& s;
  ResultListRequest shown;
  std::vector<std::int32_t> numbers;
  std::vector<ListValues> rows;
};

class DeflectionLists : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(computedBeams(dir.path()).outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "BELKI.PRS").string()));
    s.options.fullMenu = true;
    s.lists.DeflectionListProfile.components = {true, false, true, false, true, false};
    s.lists.DeflectionListProfile.atNodeDistance = 0;
  }
  void listBars(std::vector<std::int32_t> bars) {
    s.pick.PickedItems = std::move(bars);
    s.later.selectionTool = static_cast<int>(SelectionTool::Segment);
    s.pick.PickElements = true;
    s.pick.flag(PendingAction::DeflectionList) = true;
    listDeflectionsOfPickedItems(s, context);
  }
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  ResultsState& s = run.state;
  ListRecorder view{s};
  ResultsContext context{run.settings, run.ui, view, {}};
};

TEST_F(DeflectionLists, NodesOfAFourBarBeamGiveTheBeamLine) {
  listBars({1, 2, 3, 4});
  const ListState& l = s.lists;
  ASSERT_EQ(l.ListNumbers, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(l.ListPathDistances, (std::vector<double>{0, 1.5, 3, 4.5, 6}));
  ASSERT_EQ(l.ListRowsMax.size(), 5u);
  const double mid = 5 * kQ * std::pow(kL, 4) / (384 * kEI);
  const double quarter = 57 * kQ * std::pow(kL, 4) / (6144 * kEI);
  const double rotation = kQ * std::pow(kL, 3) / (24 * kEI);
  EXPECT_NEAR(mid, 1.6875e-3, 1e-9);
  EXPECT_NEAR(l.ListRowsMax[2][2], -mid, 1e-8);
  EXPECT_NEAR(l.ListRowsMax[1][2], -quarter, 1e-8);
  EXPECT_NEAR(l.ListRowsMax[3][2], -quarter, 1e-8);
  EXPECT_NEAR(std::fabs(l.ListRowsMax[0][4]), rotation, 1e-9);
  EXPECT_NEAR(l.ListRowsMax[4][4], -l.ListRowsMax[0][4], 1e-9);
  EXPECT_TRUE(l.ListRowsMin.empty());
  // The nodes of the list are marked; the pick is kept for "Stara lista".
  EXPECT_EQ(s.pick.PickedItems, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(s.later.OldPickedItems, (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_FALSE(s.pick.flag(PendingAction::DeflectionList));

  // "Stara lista" lists the same path again without a pick.
  view.numbers.clear();
  ASSERT_TRUE(resultItemClick(s, context, ResultMenu::Deflections, ModeItem::StaraLista));
  EXPECT_EQ(view.shown.caption, "Lista przemieszczeń");
  EXPECT_EQ(view.numbers, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(s.later.PickActive);
}

// The loaded bar bends between its ends: its middle deflects as the
// four-bar beam's middle node does.
TEST_F(DeflectionLists, TheMiddleOfOneLoadedBarIsTheBeamLine) {
  s.lists.DeflectionListProfile.middle = true;
  s.later.PathStartNode = 6;
  s.later.PathEndNode = 7;
  listBars({5});
  const ListState& l = s.lists;
  ASSERT_EQ(l.ListNumbers, (std::vector<std::int32_t>{6, -1, 7}));
  EXPECT_EQ(l.ListPathDistances, (std::vector<double>{0, 3, 6}));
  EXPECT_NEAR(l.ListRowsMax[1][2], -5 * kQ * std::pow(kL, 4) / (384 * kEI), 1e-8);
  EXPECT_NEAR(-1.6875e-3, l.ListRowsMax[1][2], 1e-8);
  for (std::size_t c = 3; c < 6; ++c) EXPECT_EQ(l.ListRowsMax[1][c], 0);
}

TEST_F(DeflectionLists, TheEnvelopeRoutesItsRowsAndNamesTheList) {
  s.variants.CurrentVariant[0] = 0;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  listBars({1, 2, 3, 4});
  EXPECT_EQ(deflectionListTitle(s), "Lista przemieszczeń (Max/Min)");
  ASSERT_EQ(s.lists.ListRowsMin.size(), s.lists.ListRowsMax.size());
  EXPECT_TRUE(s.lists.ListPairMode);
  // Two variable schemes of the same sign: the minimum takes both, the
  // maximum neither.
  const double mid = 5 * kQ * std::pow(kL, 4) / (384 * kEI);
  EXPECT_NEAR(s.lists.ListRowsMin[2][2], -2 * mid, 1e-8);
  EXPECT_NEAR(s.lists.ListRowsMax[2][2], 0, 1e-8);

  s.options.envelopeExtent = EnvelopeExtent::OnlyMinimum;
  listBars({1, 2, 3, 4});
  EXPECT_EQ(deflectionListTitle(s), "Lista przemieszczeń (Min)");
  EXPECT_TRUE(s.lists.ListRowsMin.empty());
  EXPECT_FALSE(s.lists.ListPairMode);
  EXPECT_NEAR(s.lists.ListRowsMax[2][2], -2 * mid, 1e-8);

  s.dynamics = true;
  EXPECT_EQ(deflectionListTitle(s), "Lista wartości (Min)");
  s.variants.CurrentVariant[0] = 1;
  EXPECT_EQ(deflectionListTitle(s), "Lista wartości");
  s.later.readoutOptions.deflections.components = {false, false, true, false, false, false};
  StartDeflectionReadout(s, context);
  EXPECT_EQ(s.pick.CurrentPrompt, "Odczyt wartości - wybierz miejsca");
}

// The full value list of a node place and of a bar place at the same point:
// each variant's value scaled once by its own factor under "Obliczeniowe".
TEST_F(DeflectionLists, TheFullValueListScalesEachVariantOnce) {
  const double mid = 5 * kQ * std::pow(kL, 4) / (384 * kEI);
  struct Case {
    const char* name;
    bool design;
    double first, second;
  };
  const Case cases[] = {{"Obliczeniowe", true, 0.9, 1.2}, {"Charakterystyczne", false, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.options.designValues = c.design;
    s.later.ReadoutPlaces = {{3, 0, 0, 0}, {0, 2, 1.0, 0}};
    ListAllVariantDeflections(s, context);
    EXPECT_EQ(view.shown.caption, "Lista wartości przemieszczeń");
    EXPECT_FALSE(view.shown.numberBoxShown);
    EXPECT_EQ(view.shown.tag, 0);
    // Mixed places: one number per place, 0 for the bar place.
    EXPECT_EQ(view.numbers, (std::vector<std::int32_t>{3, 0}));
    ASSERT_EQ(view.rows.size(), 4u);
    for (std::size_t place = 0; place < 2; ++place) {
      EXPECT_NEAR(view.rows[2 * place][2] * 1000, -mid * 1000 * c.first, 1e-4);
      EXPECT_NEAR(view.rows[2 * place + 1][2] * 1000, -mid * 1000 * c.second, 1e-4);
    }
    // The window closed with "OK": the places and rows are gone.
    EXPECT_TRUE(s.later.ReadoutPlaces.empty());
    EXPECT_FALSE(s.later.FullValueListShown);
  }
  // Bar places only: no numbers; "Charakterystyczne" lists the middle of
  // the loaded bar as read.
  s.later.ReadoutPlaces = {{0, 5, 0.5, 0}};
  ListAllVariantDeflections(s, context);
  EXPECT_TRUE(view.numbers.empty());
  EXPECT_EQ(view.shown.tag, 1);
  EXPECT_NEAR(view.rows[0][2], -mid, 1e-8);
}

// A model of straight bars in XZ, results not needed: the places of the
// walk along the picked bars.
ResultsState pathModel() {
  ResultsState s;
  s.JobHeader.setKind(ModelKind::PlaneFrame);
  const Vec3 nodes[] = {{0, 0, 0}, {5, 0, 0},  {0, 0, 1},  {4, 0, 1}, {10, 0, 1},
                        {0, 0, 2}, {4, 0, 2},  {4, 0, 2},  {10, 0, 2}, {0, 0, 3}, {6, 0, 3}};
  s.model.CalcNodes.assign(std::begin(nodes), std::end(nodes));
  const std::pair<int, int> bars[] = {{1, 2}, {3, 4}, {4, 5}, {6, 7}, {8, 9}, {11, 10}};
  for (auto [a, b] : bars) {
    TBarRec r;
    r.firstNode = a;
    r.secondNode = b;
    s.model.CalcBars.push_back(r);
  }
  return s;
}

TEST(DeflectionListPlaces, PathWalksByProfile) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> bars;
    std::int32_t start, end;
    TListProfileRec profile;
    std::vector<std::int32_t> numbers;
    std::vector<double> distances;
  };
  TListProfileRec every2;
  every2.intermediate = true;
  every2.step = 2;
  TListProfileRec middles;
  middles.middle = true;
  middles.distanceKind = 1;
  TListProfileRec nodesOnly;
  TListProfileRec noSpacing = every2;
  noSpacing.step = 0;
  const Case cases[] = {
      {"5 m every 2 m", {1}, 1, 2, every2, {1, -1, -1, 2}, {0, 5.0 / 3, 10.0 / 3, 5}},
      {"middles counted per bar", {2, 3}, 0, 0, middles, {3, -1, 4, -1, 5}, {0, 2, 4, 3, 6}},
      {"a gap inserts the next bar's end", {4, 5}, 0, 0, nodesOnly, {6, 7, 8, 9}, {0, 4, 4, 10}},
      {"6 m every 2 m against the bar", {6}, 10, 11, every2, {10, -1, -1, -1, 11}, {0, 1.5, 3, 4.5, 6}},
      {"a spacing of 0 adds no point", {1}, 1, 2, noSpacing, {1, 2}, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsState s = pathModel();
    s.pick.PickedItems = c.bars;
    s.later.PathStartNode = c.start;
    s.later.PathEndNode = c.end;
    const auto places = deflectionListPlaces(s, c.profile, false);
    std::vector<std::int32_t> numbers;
    std::vector<double> distances;
    for (const auto& p : places) numbers.push_back(p.node), distances.push_back(p.distance);
    EXPECT_EQ(numbers, c.numbers);
    ASSERT_EQ(distances.size(), c.distances.size());
    for (std::size_t k = 0; k < distances.size(); ++k) EXPECT_NEAR(distances[k], c.distances[k], 1e-12);
  }
  // Against the bar the fractions count from its far end.
  ResultsState s = pathModel();
  s.pick.PickedItems = {6};
  s.later.PathStartNode = 10;
  s.later.PathEndNode = 11;
  const auto places = deflectionListPlaces(s, every2, false);
  EXPECT_DOUBLE_EQ(places[1].fraction, 0.75);
  EXPECT_DOUBLE_EQ(places[3].fraction, 0.25);
}

TEST(DeflectionReadoutDefaults, ByModelKind) {
  using F = DisplacementFlags;
  struct Row {
    ModelKind kind;
    F boxes, dialog, shortMenu;
  };
  const F xy{1, 1, 0, 0, 0, 0}, xz{1, 0, 1, 0, 0, 0}, xyz{1, 1, 1, 0, 0, 0}, z{0, 0, 1, 0, 0, 0},
      all{1, 1, 1, 1, 1, 1};
  // Every translation the kind shows is ticked; the short menu takes all the
  // kind's components (a plane frame in XZ: X, Z and Yy, never only X).
  const Row rows[] = {
      {ModelKind::PlaneTruss, xz, xz, xz},
      {ModelKind::SpaceTruss, xyz, xyz, xyz},
      {ModelKind::StraightBeam, {1, 1, 0, 0, 0, 1}, xy, {1, 1, 0, 0, 0, 1}},
      {ModelKind::PlaneFrame, {1, 0, 1, 0, 1, 0}, xz, {1, 0, 1, 0, 1, 0}},
      {ModelKind::Grillage, {0, 0, 1, 1, 1, 0}, z, {0, 0, 1, 1, 1, 0}},
      {ModelKind::SpaceFrame, all, xyz, all},
      {ModelKind::Axisymmetric, xy, xy, xy},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    EXPECT_EQ(deflectionReadoutBoxes(r.kind, false), r.boxes);
    EXPECT_EQ(deflectionReadoutDefaults(r.kind), r.dialog);
    EXPECT_EQ(shortMenuDeflectionDefaults(r.kind), r.shortMenu);
  }
  EXPECT_EQ(deflectionReadoutBoxes(ModelKind::SpaceFrame, true), xyz);
}

}  // namespace
}  // namespace tarvo::test
