// The internal-force and stress lists and read-outs on jobs computed in the
// test, checked against the beam and section formulas: a fixed-fixed beam
// under q, a line of three bars with a point load, a triangular truss and
// two cantilevers of a rectangle, one of them turned.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/readouts/finish_selection.h"
#include "postra/core/readouts/force_lists.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/force_components.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/picture_requests.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/tests/bar_list_jobs.h"

namespace tarvo::test {
namespace {

// The solver's results meet the beam formulas to about 1e-5 relative.
constexpr double kTol = 1e-3;

double fixedMoment(double q, double x) { return q * (6 * kL * x - 6 * x * x - kL * kL) / 12; }

TEST(BarForceLists, FixedBeamAtNodesAndIntermediatePoints) {
  OpenedJob j("BELKA", fixedBeam);
  j.s.options.fullMenu = true;
  j.forces().components = {true, true, false, false, false, true};
  j.forces().atNodeDistance = 0;
  j.forces().intermediate = true;
  j.forces().step = 1;
  j.list({1});
  ASSERT_EQ(j.view.rows.size(), 7u);
  EXPECT_EQ(j.view.numbers, (std::vector<std::int32_t>{1, -1, -1, -1, -1, -1, -1}));
  for (int i = 0; i <= 6; ++i) {
    SCOPED_TRACE(i);
    const auto& row = j.view.rows[static_cast<std::size_t>(i)];
    EXPECT_NEAR(j.view.positions[static_cast<std::size_t>(i)], i, 1e-9);
    EXPECT_NEAR(std::fabs(row[kM]), std::fabs(fixedMoment(kQ, i)), kTol);
    EXPECT_NEAR(std::fabs(row[kT]), std::fabs(kQ * (kL / 2 - i)), kTol);
  }
  // The ends of one sign, midspan of the other.
  EXPECT_LT(j.view.rows[0][kM] * j.view.rows[3][kM], 0);
  EXPECT_NEAR(j.view.rows[0][kM], j.view.rows[6][kM], 1e-6);
  EXPECT_EQ(j.view.shown.caption, "Lista sił wewnętrznych");
  // The bar picked is kept for "Stara lista"; the positive labels are marked.
  EXPECT_EQ(j.s.later.LastListPick, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(j.s.pick.PickedItems, (std::vector<std::int32_t>{1}));
  EXPECT_FALSE(j.s.pick.flag(PendingAction::ForceList));

  // "w środku elementu" alone: one middle row labelled with the bar.
  j.forces().intermediate = false;
  j.forces().middle = true;
  j.forces().atNodeDistance = -1;
  j.list({1});
  ASSERT_EQ(j.view.rows.size(), 1u);
  EXPECT_EQ(j.view.numbers, (std::vector<std::int32_t>{1}));
  EXPECT_NEAR(j.view.positions[0], 3, 1e-9);
  EXPECT_NEAR(std::fabs(j.view.rows[0][kM]), 15, kTol);
}

TEST(BarForceLists, IntermediatePointsBySpacing) {
  // A 6 m bar, and a 6.5 m one as the first bar of a line.
  OpenedJob beam("BELKA", fixedBeam);
  OpenedJob line("LINIA", [](JobBuilder& b) {
    b.material();
    b.section("Belka", 100, 50000);
    b.node(0, 0, 0);
    b.node(6.5, 0, 0);
    b.bar(1, 2);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(2, {1, 1, 1, 1, 1, 1});
    b.barLineLoad(b.scheme("q"), 1, b.lineLoadType("q", 0, 0, -10));
  });
  struct Case {
    OpenedJob* job;
    double spacing;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {&beam, 1.0, {1, 2, 3, 4, 5}},
      {&beam, 1.5, {1.5, 3.0, 4.5}},
      {&line, 1.0, {6.5 / 7, 2 * 6.5 / 7, 3 * 6.5 / 7, 4 * 6.5 / 7, 5 * 6.5 / 7, 6 * 6.5 / 7}},
      // No spacing and a negative one give no points, never a loop.
      {&beam, 0.0, {}},
      {&beam, -1.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spacing);
    OpenedJob& j = *c.job;
    j.s.options.fullMenu = true;
    j.forces().components[kM] = true;
    j.forces().atNodeDistance = -1;
    j.forces().intermediate = true;
    j.forces().step = c.spacing;
    j.view.opened = 0;
    j.list({1});
    EXPECT_EQ(j.view.opened, 1);
    ASSERT_EQ(j.view.positions.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(j.view.positions[i], c.expected[i], 1e-9);
  }
  EXPECT_EQ(beam.view.shown.caption, "Lista sił wewnętrznych (pośrednie)");
}

void expectPositions(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST(BarForceLists, PathAndWindowRows) {
  OpenedJob j("LINIA3", lineOfThree);
  j.s.options.fullMenu = true;
  j.forces().components = {true, true, false, false, false, true};
  j.forces().atNodeDistance = 0;

  // Along the path: node 2 repeats the row before it and is listed once;
  // the point load makes the shear jump at node 3, listed twice.
  j.list({1, 2, 3}, BarQuantity::Forces, 1);
  EXPECT_EQ(j.view.numbers, (std::vector<std::int32_t>{1, 2, 3, 3, 4}));
  expectPositions(j.view.positions, {0, 2, 5, 5, 6.5});
  ASSERT_EQ(j.view.rows.size(), 5u);
  EXPECT_NEAR(std::fabs(j.view.rows[2][kT] - j.view.rows[3][kT]), 20, kTol);
  EXPECT_NEAR(j.view.rows[2][kM], j.view.rows[3][kM], 1e-6);
  EXPECT_EQ(j.s.pick.PickedItems, (std::vector<std::int32_t>{1, 2, 3, 3, 4}));

  // By window: a labelled row at each bar's start, an unlabelled one at its end.
  j.list({1, 2, 3});
  EXPECT_EQ(j.view.numbers, (std::vector<std::int32_t>{1, -1, 2, -1, 3, -1}));
  expectPositions(j.view.positions, {0, 2, 2, 5, 5, 6.5});

  // From node 4 both bars run against the path: each start row stands d
  // from the node the path enters by.
  j.forces().atNodeDistance = 0.5;
  j.list({3, 2}, BarQuantity::Forces, 4);
  EXPECT_EQ(j.view.numbers, (std::vector<std::int32_t>{4, 3, 3, 2}));
  expectPositions(j.view.positions, {0.5, 1.0, 2.0, 4.0});
  Values6 first, second;
  ASSERT_TRUE(GetBarForcesAtPoint(j.s, 2, first, second, 2.5 / 3).isOk());
  EXPECT_NEAR(j.view.rows[2][kM], first[kM], 1e-9);
  EXPECT_NEAR(j.view.rows[2][kT], first[kT], 1e-9);
  EXPECT_EQ(j.view.shown.caption, "Lista sił wewnętrznych (od węzła:0,50m)");

  // A distance beyond the bar stops at its far end: the start row is the
  // bar's far end and the end row its near end; the caption keeps d.
  j.forces().atNodeDistance = 8;
  j.list({2});
  ASSERT_EQ(j.view.rows.size(), 2u);
  expectPositions(j.view.positions, {3, 0});
  ASSERT_TRUE(GetBarEndForces(j.s, 2, BarSide::Far, first, second).isOk());
  EXPECT_NEAR(j.view.rows[0][kM], first[kM], 1e-9);
  ASSERT_TRUE(GetBarEndForces(j.s, 2, BarSide::Start, first, second).isOk());
  EXPECT_NEAR(j.view.rows[1][kM], first[kM], 1e-9);
  EXPECT_EQ(j.view.shown.caption, "Lista sił wewnętrznych (od węzła:8,00m)");
}

TEST(BarForceLists, EnvelopeExtremesTakeTheFirstPlace) {
  OpenedJob j("BELKA", fixedBeam);
  j.envelope();
  j.s.options.fullMenu = true;
  j.forces().components = {false, false, false, false, false, true};
  j.forces().extremum = true;
  j.s.options.envelopeExtent = EnvelopeExtent::Together;
  j.list({1});
  ASSERT_EQ(j.view.rows.size(), 1u);
  ASSERT_EQ(j.view.minima.size(), 1u);
  EXPECT_TRUE(j.view.pairs);
  // Sagging 15 + 7.5 at midspan, hogging 30 + 15 at the ends, of opposite
  // signs; the hogging one at 0.00 m, not at 6.00 m.
  const double high = j.view.rows[0][kM], low = j.view.minima[0][kM];
  EXPECT_LT(high * low, 0);
  const double hogging = fixedMoment(kQ + kQ / 2, 0), sagging = fixedMoment(kQ + kQ / 2, kL / 2);
  EXPECT_NEAR(std::fabs(hogging), 45, 1e-9);
  EXPECT_NEAR(std::fabs(sagging), 22.5, 1e-9);
  const bool saggingIsMaximum = std::fabs(high) < std::fabs(low);
  const double maxPlace = j.view.positions[0], minPlace = j.view.minimumPlaces[0];
  EXPECT_NEAR(std::fabs(high), saggingIsMaximum ? 22.5 : 45, kTol);
  EXPECT_NEAR(std::fabs(low), saggingIsMaximum ? 45 : 22.5, kTol);
  EXPECT_NEAR(maxPlace, saggingIsMaximum ? 3 : 0, 1e-9);
  EXPECT_NEAR(minPlace, saggingIsMaximum ? 0 : 3, 1e-9);

  // "Tylko minimum": the minimum's set and place.
  j.s.options.envelopeExtent = EnvelopeExtent::OnlyMinimum;
  j.list({1});
  ASSERT_EQ(j.view.rows.size(), 1u);
  EXPECT_TRUE(j.view.minima.empty());
  EXPECT_NEAR(j.view.rows[0][kM], low, 1e-9);
  EXPECT_NEAR(j.view.positions[0], minPlace, 1e-9);
  EXPECT_EQ(j.view.shown.caption, "Lista sił wewnętrznych");

  // Without extremes the caption names the lead.
  j.forces().extremum = false;
  j.forces().atNodeDistance = 0;
  j.s.JobHeader.forceEnvelopeLead = static_cast<std::uint8_t>(forceComponentCode(ModelKind::PlaneFrame, ModeItem::Mg));
  j.list({1});
  EXPECT_EQ(j.view.shown.caption, "Lista sił wewnętrznych (wg Mg)");
  EXPECT_EQ(j.view.rows.size(), 2u);
}

TEST(BarForceLists, TrussRowsFromTheShownValues) {
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  JobBuilder b(dir.path(), "KRATA", ModelKind::PlaneTruss);
  apexTruss(b);
  ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
  ASSERT_TRUE(run.start((dir / "KRATA.PRS").string()));
  ResultsState& s = run.state;
  s.variants.CurrentVariant[0] = 1;
  ListRecorder view{s};
  ResultsContext context{run.settings, run.ui, view, {}};
  ShowForcesMenu(s, context);
  ASSERT_FALSE(s.shown.ShownBarEndValues.empty());
  s.options.fullMenu = true;
  s.lists.ForceListProfile.distanceKind = 2;
  s.pick.PickedItems = {1, 2};
  listBarForcesOfPickedItems(s, context, BarQuantity::Forces);
  EXPECT_EQ(view.shown.caption, "Lista sił osiowych");
  EXPECT_EQ(view.numbers, (std::vector<std::int32_t>{1, 2}));
  ASSERT_EQ(view.positions.size(), 2u);
  EXPECT_NEAR(view.positions[0], 2, 1e-9);
  EXPECT_NEAR(view.positions[1], 2 + std::sqrt(13.0), 1e-6);
  EXPECT_NEAR(view.rows[0][0], 10, 1e-3);
  EXPECT_NEAR(view.rows[1][0], -15 * std::sqrt(13.0) / 3, 1e-3);

  // A truss read-out never asks for options and picks bars.
  StartForceReadout(s, context, BarQuantity::Forces);
  EXPECT_TRUE(view.asked.empty());
  EXPECT_TRUE(s.pick.PickElements);
  EXPECT_EQ(s.pick.CurrentPrompt, "Odczyt sił wewnętrznych - wybierz belki");
}

// A moving force P = 10 kN at a = 2.005 m on a simply supported beam of
// 6 m in one bar stands between two steps of the extremes' scan: the
// largest moment P a (L - a)/L lies under it.
TEST(BarForceLists, ExtremeBetweenScanStepsLiesUnderTheForce) {
  const double L = 6, a = 2.005, P = 10;
  SolveOptions options;
  options.checkEquilibrium = false;  // moving forces stay out of the load sums
  OpenedJob j(
      "BELKA",
      [&](JobBuilder& b) {
        b.material();
        b.section("Belka", 100, 5000);
        b.node(0, 0, 0);
        b.node(L, 0, 0);
        b.bar(1, 2);
        b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
        b.rigidSupport(2, {0, 1, 1, 1, 0, 1});
        movingForceDown(b, b.scheme("P"), a, P);
      },
      ModelKind::PlaneFrame, options);
  j.s.options.fullMenu = true;
  j.forces().components = {false, false, false, false, false, true};
  j.forces().extremum = true;
  j.list({1});
  ASSERT_EQ(j.view.rows.size(), 1u);
  const double peak = P * a * (L - a) / L;
  EXPECT_NEAR(peak, 13.35, 1e-3);
  EXPECT_NEAR(std::fabs(j.view.rows[0][kM]), peak, 1e-6);
  EXPECT_NEAR(j.view.positions[0], a, 1e-6);
}

TEST(BarStressLists, RectangleUnderTensionAndBending) {
  OpenedJob j("PROSTO", rectangles, ModelKind::SpaceFrame);
  j.s.modes.StressMode = true;
  j.s.options.fullMenu = true;
  TListProfileRec& p = j.s.lists.StressListProfile;
  p.components = {true, true, false, false, false, false};
  p.atNodeDistance = 0;
  // The extremes box asks for forces; a stress list keeps its places.
  p.extremum = true;
  struct Case {
    std::int32_t bar;
    double plus, minus;
  };
  const Case cases[] = {{1, 1.25 + 9.375, 1.25 - 9.375}, {2, 1.25 + 18.75, 1.25 - 18.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    j.list({c.bar}, BarQuantity::Stresses);
    EXPECT_EQ(j.view.shown.caption, "Lista naprężeń [MPa]");
    ASSERT_EQ(j.view.rows.size(), 2u);
    EXPECT_NEAR(j.view.rows[0][0], c.plus, 1e-3);
    EXPECT_NEAR(j.view.rows[0][1], c.minus, 1e-3);
    // At the free end the axial stress alone.
    EXPECT_NEAR(j.view.rows[1][0], 1.25, 1e-3);
    EXPECT_NEAR(j.view.rows[1][1], 1.25, 1e-3);
  }

  // The full stress list of the clamped ends turns the second bar's section too.
  j.s.later.ReadoutPlaces = {{1, 1, 0, 0}, {3, 2, 0, 0}};
  FullStressList(j.s, j.context);
  EXPECT_EQ(j.view.shown.caption, "Lista naprężeń");
  EXPECT_EQ(j.view.shown.tag, 0);
  EXPECT_FALSE(j.view.shown.numberBoxShown);
  EXPECT_EQ(j.view.numbers, (std::vector<std::int32_t>{1, 2}));
  ASSERT_EQ(j.view.rows.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(j.view.rows[k][0], cases[k].plus, 1e-3);
    EXPECT_NEAR(j.view.rows[k][1], cases[k].minus, 1e-3);
  }
  // "OK" empties the read-outs.
  EXPECT_TRUE(j.s.later.ReadoutPlaces.empty());
  EXPECT_FALSE(j.s.later.FullStressListShown);
}

// Two schemes on the fixed beam for the per-variant lists: a permanent
// q = 10 kN/m and a variable q = 5 kN/m; the point is the left clamp.
TEST(FullForceLists, DesignValuesOnlyWithUniformFactors) {
  OpenedJob j("BELKA", fixedBeam);
  VariantInputs& v = j.s.variants;
  v.VariantAttributes = {kPermanent, kVariable};
  v.LoadMultipliers = {1, 0.7};
  v.MinusFactors = {1.0, 1.5};
  v.PlusFactors = {1.35, 1.5};
  j.s.options.designValues = true;
  auto list = [&] {
    j.s.later.ReadoutPlaces = {{1, 1, 0, 0}};
    FullForceList(j.s, j.context);
  };
  // (+) 1.35 and (-) 1.0 of a permanent variant: characteristic values.
  list();
  EXPECT_EQ(j.view.shown.caption, "Siły wewnętrzne (Charakter.)");
  EXPECT_EQ(j.view.numbers, (std::vector<std::int32_t>{1}));
  ASSERT_EQ(j.view.rows.size(), 2u);
  EXPECT_NEAR(std::fabs(j.view.rows[0][kM]), 30, kTol);
  EXPECT_NEAR(std::fabs(j.view.rows[1][kM]), 15, kTol);
  EXPECT_NEAR(std::fabs(j.view.rows[0][kT]), 30, kTol);
  EXPECT_TRUE(j.s.later.ReadoutPlaces.empty());

  // 1.35 both ways: design values, each by its factor.
  v.MinusFactors[0] = 1.35;
  list();
  EXPECT_EQ(j.view.shown.caption, "Siły wewnętrzne (Obliczeniowe)");
  EXPECT_NEAR(std::fabs(j.view.rows[0][kM]), 30 * 1.35, kTol);
  EXPECT_NEAR(std::fabs(j.view.rows[1][kM]), 15 * 1.5, kTol);

  // In the envelope the load multiplier joins the factor.
  j.s.options.designValues = false;
  v.CurrentVariant = {0, 1};
  j.s.options.envelopeMode = EnvelopeMode::Design;
  list();
  EXPECT_EQ(j.view.shown.caption, "Siły wewnętrzne (Obliczeniowe)");
  EXPECT_NEAR(std::fabs(j.view.rows[0][kM]), 30 * 1.35, kTol);
  EXPECT_NEAR(std::fabs(j.view.rows[1][kM]), 15 * 1.5 * 0.7, kTol);
  // Characteristic envelope values stay as read.
  j.s.options.envelopeMode = EnvelopeMode::Characteristic;
  list();
  EXPECT_EQ(j.view.shown.caption, "Siły wewnętrzne (Charakter.)");
  EXPECT_NEAR(std::fabs(j.view.rows[1][kM]), 15, kTol);
}

TEST(FullStressLists, CharacteristicEnvelopeTakesTheLoadMultiplier) {
  OpenedJob j("PROSTO", rectangles, ModelKind::SpaceFrame);
  j.envelope();
  j.s.variants.LoadMultipliers = {0.8};
  j.s.later.ReadoutPlaces = {{0, 1, 0.0, 0}};
  FullStressList(j.s, j.context);
  ASSERT_EQ(j.view.rows.size(), 1u);
  EXPECT_EQ(j.view.shown.tag, 1);  // the first entry is a point
  EXPECT_NEAR(j.view.rows[0][0], 0.8 * 10.625, 1e-3);
  EXPECT_NEAR(j.view.rows[0][1], 0.8 * -8.125, 1e-3);
}

TEST(FullForceReadouts, RowsPerEntryAndLeadComponent) {
  OpenedJob j("BELKA", fixedBeam);
  j.envelope();
  j.s.options.fullMenu = true;
  TReadoutOptionsRec& o = j.s.later.readoutOptions.forces;
  o.mode = kFullReadoutMode;
  o.components = {false, true, false, false, false, true};  // leads T and M
  j.s.JobHeader.forceEnvelopeLead = 0;
  // Node 1 of bar 1, node 2 of bar 1, the midpoint.
  j.s.later.ReadoutPlaces = {{1, 1, 0, 0}, {2, 1, 0, 0}, {0, 1, 0.5, 0}};
  j.view.answer = false;
  FullForceReadout(j.s, j.context);
  EXPECT_EQ(j.view.shown.caption, "Pełny odczyt sił wewnętrznych (Max/Min)");
  EXPECT_FALSE(j.view.shown.numberBoxShown);
  EXPECT_TRUE(j.view.pairs);
  ASSERT_EQ(j.view.rows.size(), 6u);
  ASSERT_EQ(j.view.minima.size(), 6u);
  EXPECT_EQ(j.s.JobHeader.forceEnvelopeLead, 0);
  // Led by M at the clamp: the minimum (or maximum) is the hogging 45.
  const double clampM = std::max(std::fabs(j.view.rows[1][kM]), std::fabs(j.view.minima[1][kM]));
  EXPECT_NEAR(clampM, 45, kTol);
  // Led by M at midspan: the sagging 22.5.
  const double midM = std::max(std::fabs(j.view.rows[5][kM]), std::fabs(j.view.minima[5][kM]));
  EXPECT_NEAR(midM, 22.5, kTol);
  // Led by T at the clamp: the shear of both schemes, 30 + 15.
  EXPECT_NEAR(std::max(std::fabs(j.view.rows[0][kT]), std::fabs(j.view.minima[0][kT])), 45, kTol);
  EXPECT_TRUE(j.s.later.FullReadoutListShown);
  EXPECT_EQ(j.s.later.ReadoutPlaces.size(), 3u);

  // A node outside the shown fragment gives no rows, nor a point of the bar
  // it ends; "OK" empties the read-outs.
  j.s.model.NodeVisible[1] = 0;
  j.view.answer = true;
  FullForceReadout(j.s, j.context);
  EXPECT_EQ(j.view.rows.size(), 2u);
  EXPECT_TRUE(j.s.later.ReadoutPlaces.empty());
  EXPECT_TRUE(j.s.lists.ListRowsMax.empty());
  EXPECT_FALSE(j.s.later.FullReadoutListShown);
}

TEST(ForceReadoutStarts, WhatIsPicked) {
  OpenedJob j("BELKA", fixedBeam);
  j.s.options.fullMenu = true;
  // Zero points pick bars; the picture marks L(1/2 -+ 1/(2 sqrt 3)).
  j.s.later.readoutOptions.forces.mode = kZeroPointMode;
  StartForceReadout(j.s, j.context, BarQuantity::Forces);
  EXPECT_EQ(j.view.asked, (std::vector<OptionsDialog>{OptionsDialog::ForceReadout}));
  EXPECT_TRUE(j.s.pick.PickElements);
  EXPECT_EQ(j.s.pick.CurrentPrompt, "Miejsca zerowe - wybierz belki");
  j.s.pick.PickedItems = {1};
  j.s.later.selectionTool = static_cast<int>(SelectionTool::None);
  FinishSelection(j.s, j.context);
  ASSERT_EQ(j.s.later.ReadoutPlaces.size(), 1u);
  EXPECT_EQ(j.s.later.ReadoutPlaces[0].bar, 1);
  const std::vector<double> zeros =
      zeroPlacesAlongBar(j.s, 0, forceComponentCode(ModelKind::PlaneFrame, ModeItem::Mg));
  ASSERT_EQ(zeros.size(), 2u);
  EXPECT_NEAR(zeros[0], kL * (0.5 - 0.5 / std::sqrt(3.0)), 0.01);
  EXPECT_NEAR(zeros[1], kL * (0.5 + 0.5 / std::sqrt(3.0)), 0.01);
  ZakonczWyborClick(j.s, j.context);

  // A stress read-out after it still picks places: only nodes that end a bar.
  StartForceReadout(j.s, j.context, BarQuantity::Stresses);
  EXPECT_TRUE(j.s.pick.PickNodes);
  EXPECT_FALSE(j.s.pick.flag(PendingAction::ForceReadout));
  EXPECT_TRUE(j.s.pick.flag(PendingAction::StressReadout));
  EXPECT_EQ(j.s.pick.CurrentPrompt, "Odczyt naprężeń - wybierz miejsce");
  for (std::size_t k = 0; k < j.s.model.NodePickable.size(); ++k) EXPECT_EQ(j.s.model.NodePickable[k], k < 2 ? 1 : 0) << k;
  ZakonczWyborClick(j.s, j.context);

  // Cancelled options: no pick, buttons back, flags clear.
  j.view.optionsAnswer = false;
  StartForceReadout(j.s, j.context, BarQuantity::Forces);
  StartForceList(j.s, j.context, BarQuantity::Stresses);
  EXPECT_FALSE(j.s.later.PickActive);
  EXPECT_TRUE(j.s.panel.mainButtonsEnabled);
  for (PendingAction a : {PendingAction::ForceReadout, PendingAction::StressReadout, PendingAction::ForceList,
                          PendingAction::StressList})
    EXPECT_FALSE(j.s.pick.flag(a));

  // An empty pick opens no window.
  j.view.opened = 0;
  j.list({});
  EXPECT_EQ(j.view.opened, 0);
}

TEST(ForceListStarts, ToolsByDistanceMode) {
  OpenedJob j("BELKA", fixedBeam);
  j.s.options.fullMenu = true;
  const unsigned window = 1u << 1, segment = 1u << 2, arc = 1u << 4;
  struct Case {
    int mode;
    unsigned tools;
    SelectionTool checked;
    bool nodes;
  };
  const Case cases[] = {{0, window | arc, SelectionTool::Window, false},
                        {1, window | segment | arc, SelectionTool::Segment, true},
                        {2, segment | arc, SelectionTool::Segment, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    j.s.lists.ForceListProfile.distanceKind = c.mode;
    StartForceList(j.s, j.context, BarQuantity::Forces);
    EXPECT_EQ(j.s.later.offeredTools, c.tools);
    EXPECT_EQ(j.s.later.selectionTool, static_cast<int>(c.checked));
    EXPECT_TRUE(j.s.pick.FinishAfterDispatch);
    EXPECT_TRUE(j.s.pick.flag(PendingAction::ForceList));
    EXPECT_EQ(j.s.pick.CurrentPrompt, "Lista sił wewnętrznych - wybierz belki");
    ZakonczWyborClick(j.s, j.context);
  }

  // The course start offers the path tools and prompts by the mode.
  j.s.modes.ForceMode = true;
  StartCourses(j.s, j.context);
  EXPECT_EQ(j.s.later.offeredTools, segment | arc);
  EXPECT_EQ(j.s.later.selectionTool, static_cast<int>(SelectionTool::Segment));
  EXPECT_TRUE(j.s.pick.flag(PendingAction::Courses));
  EXPECT_EQ(j.s.pick.CurrentPrompt, "Przebiegi sił wewnętrznych");
  EXPECT_EQ(j.view.topics.back(), "Siły wewnętrzne/Przebiegi");
}

// A course picked between the clamps of the two separate cantilevers finds
// no chain of bars and says so; the course window stays closed.
TEST(ForceCourses, PlacesJoinedByNoBarsAreSaid) {
  OpenedJob j("PROST", rectangles, ModelKind::SpaceFrame);
  j.s.modes.ForceMode = true;
  StartCourses(j.s, j.context);
  const auto& nodes = j.s.model.CalcNodes;
  const std::int32_t first = j.s.model.calcNodeOf(1) + 1, last = j.s.model.calcNodeOf(4) + 1;
  j.s.picture.view.PickPoints = {{first, {}, nodes[static_cast<std::size_t>(first - 1)]},
                                 {last, {}, nodes[static_cast<std::size_t>(last - 1)]}};
  ShowForceCourses(j.s, j.context);
  ASSERT_FALSE(j.run.ui.messages().empty());
  EXPECT_EQ(j.run.ui.messages().back().text, kNoBarChain);
  EXPECT_FALSE(j.s.drawing.modes.PathShown);
}

}  // namespace
}  // namespace tarvo::test
