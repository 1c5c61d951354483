// The contents of the read-out labels on jobs computed by the solver,
// checked against beam formulas: the zero places of the bending moment of a
// propped cantilever, the reactions of a simply supported beam and their
// sum, and the names and lines of the force and displacement labels.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "postra/core/readouts/readout_labels.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_number_format.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

std::string num(const ResultsState& s, double v) {
  const NumberFormat f = resultsNumberFormat(s);
  return FormatResultValue(f.decimals, v, f);
}

// Three beams along X in the XZ plane under the same uniform load q:
// 1-2 clamped at its first node and propped at its second, 3-4 propped at
// its first node and clamped at its second, and 5-6 simply supported and
// unloaded. A propped cantilever of span L under q has the propping force
// 3qL/8, so its moment is zero at the prop and at 3L/4 from it, L/4 from
// the clamped end.
constexpr double kSpan = 4.1;  // L/4 = 1.025 m: no step of 0.01 m falls on it

SolvedJob proppedCantilevers(const std::filesystem::path& folder) {
  JobBuilder b(folder, "WSPORNIK", ModelKind::PlaneFrame);
  b.material();
  b.section("Belka", 50, 5000);
  for (double z : {0.0, 2.0, 4.0}) {
    b.node(0, 0, z);
    b.node(kSpan, 0, z);
  }
  b.bar(1, 2);
  b.bar(3, 4);
  b.bar(5, 6);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(2, {0, 1, 1, 1, 0, 1});
  b.rigidSupport(3, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(5, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(6, {0, 1, 1, 1, 0, 1});
  const int s = b.scheme("q");
  const int q = b.lineLoadType("q", 0, 0, -10);
  b.barLineLoad(s, 1, q);
  b.barLineLoad(s, 2, q);
  return prepareAndSolve(b);
}

TEST(ReadoutLabels, ZeroPlacesOfAProppedCantileverStandAQuarterSpanFromTheClamp) {
  TempFolder dir;
  ASSERT_EQ(proppedCantilevers(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "WSPORNIK.PRS").string()));
  ResultsState& s = run.state;
  ShowForcesMenu(s, run.context);
  // The bending moment about the axis normal to the frame's plane.
  s.modes.ForceComponent = 6;
  ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);

  const std::vector<double> clampedFirst = zeroPlacesAlongBar(s, 0, 6);
  ASSERT_EQ(clampedFirst.size(), 1u);
  EXPECT_NEAR(clampedFirst[0], kSpan / 4, 0.01);
  EXPECT_GE(clampedFirst[0], kSpan / 4);
  // Zero at its first node: a mark at the first step, then the crossing
  // 3L/4 from the prop.
  const std::vector<double> proppedFirst = zeroPlacesAlongBar(s, 1, 6);
  ASSERT_EQ(proppedFirst.size(), 2u);
  EXPECT_DOUBLE_EQ(proppedFirst[0], 0.01);
  EXPECT_NEAR(proppedFirst[1], 3 * kSpan / 4, 0.01);
  EXPECT_TRUE(zeroPlacesAlongBar(s, 2, 6).empty());

  // The read-out: a label "L=", "d/L=" per mark and a lime square on the
  // first node of the bar.
  s.options.fullMenu = true;
  s.later.readoutOptions.forces.mode = kZeroPointMode;
  s.later.ReadoutPlaces = {{0, 1, 0, 0}, {0, 3, 0, 0}};
  s.pick.flag(PendingAction::ForceReadout) = true;
  PrepareReadouts(s, run.ui);
  const ReadoutMarks& m = s.later.readouts.marks;
  ASSERT_EQ(m.labels.size(), 1u);
  EXPECT_EQ(m.labels[0].lines[0], "L=" + num(s, clampedFirst[0]) + "m");
  EXPECT_EQ(m.labels[0].lines[1], "d/L=" + num(s, clampedFirst[0] / kSpan));
  EXPECT_TRUE(m.labels[0].highlight);
  EXPECT_FALSE(m.labels[0].right);
  EXPECT_TRUE(m.labels[0].below);
  ASSERT_EQ(m.squares.size(), 1u);
  EXPECT_EQ(m.squares[0], (ReadoutAnchor{AnchorKind::Node, 0, 0, false}));
}

TEST(ReadoutLabels, ReactionsOfASimplySupportedBeamAndTheirSum) {
  TempFolder dir;
  ASSERT_EQ(computedSimpleBeam(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "BELKA.PRS").string()));
  ResultsState& s = run.state;
  ShowReactionsMenu(s, run.context);
  ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
  s.options.fullMenu = true;
  s.later.readoutOptions.reactions.components = {true, false, true, false, false, false};
  s.pick.flag(PendingAction::ReactionReadout) = true;
  const std::int32_t left = s.model.NodeIndexOfNumber[1], right = s.model.NodeIndexOfNumber[3];
  // The left support picked twice in a row counts once in the sum.
  s.later.ReadoutPlaces = {{left, 0, 0, 0}, {left, 0, 0, 0}, {right, 0, 0, 0}};
  PrepareReadouts(s, run.ui);
  const ReadoutMarks& m = s.later.readouts.marks;
  ASSERT_EQ(m.labels.size(), 3u);
  // The right support does not fix X: only its RZ is written.
  EXPECT_EQ(m.labels[0].lines, (std::vector<std::string>{"RX=" + num(s, 0) + "kN", "RZ=" + num(s, 5) + "kN"}));
  EXPECT_EQ(m.labels[2].lines, (std::vector<std::string>{"RZ=" + num(s, 5) + "kN"}));
  EXPECT_TRUE(m.labels[2].right && m.labels[2].below && !m.labels[2].highlight);
  EXPECT_EQ(m.sumText, "Suma odczytanych: RX=" + num(s, 0) + "kN; RZ=" + num(s, 10) + "kN");

  // "Pełna lista": the model node numbers in highlighted boxes.
  s.later.readoutOptions.reactions.fullList = true;
  PrepareReadouts(s, run.ui);
  EXPECT_EQ(s.later.readouts.marks.labels[2].lines, std::vector<std::string>{"3"});
  EXPECT_TRUE(s.later.readouts.marks.labels[2].highlight);
}

// The force labels of the computed plane and space frames: names by model
// kind, "ne=" with the bar number at a bar end.
TEST(ReadoutLabels, ForceLabelsNameTheirComponentsByModelKind) {
  struct Case {
    const char* name;
    std::function<SolvedJob(const std::filesystem::path&)> solve;
    const char* file;
    std::string second;  // the name of the bending moment line
  };
  const Case cases[] = {{"plane", [](const auto& f) { return computedPortal(f); }, "RAMA.PRS", "Mg="},
                        {"space", [](const auto& f) { return computedSpaceFrame(f); }, "PRZESTRZEN.PRS", "Mz="}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    ASSERT_EQ(c.solve(dir.path()).outcome.end, RunEnd::Computed);
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / c.file).string()));
    ResultsState& s = run.state;
    ShowForcesMenu(s, run.context);
    ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
    s.options.fullMenu = true;
    s.later.readoutOptions.forces.components = {true, false, false, false, false, true};
    s.later.readoutOptions.forces.mode = 2;
    s.pick.flag(PendingAction::ForceReadout) = true;
    // The top of the left column: bar 1 at its far end, and inside the bar.
    s.later.ReadoutPlaces = {{2, 1, 0, 0}, {0, 1, 0.5, 1}};
    PrepareReadouts(s, run.ui);
    const ReadoutMarks& m = s.later.readouts.marks;
    ASSERT_EQ(m.labels.size(), 2u);
    ASSERT_EQ(m.labels[0].lines.size(), 3u);
    EXPECT_EQ(m.labels[0].lines[0], "ne=1");
    EXPECT_EQ(m.labels[0].lines[1].substr(0, 2), "N=");
    EXPECT_EQ(m.labels[0].lines[2].substr(0, 3), c.second);
    EXPECT_EQ(m.labels[0].lines[2].substr(m.labels[0].lines[2].size() - 4), " kNm");
    EXPECT_EQ(m.labels[1].lines.size(), 2u);
    EXPECT_TRUE(m.labels[1].right);
    EXPECT_EQ(m.numberedBars, (std::vector<std::int32_t>{0, 0}));
  }
}

// Displacement labels at the top of the portal's left column (node 2): in
// the node's own axes, turned a quarter about Y, with "Układ" ticked, in the
// global axes without it, the model number with "Pełna lista", and, read as
// a mode shape, unscaled and without units.
TEST(ReadoutLabels, DisplacementLabelsInNodalOrGlobalAxes) {
  TempFolder dir;
  ASSERT_EQ(computedPortal(dir.path()).outcome.end, RunEnd::Computed);
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
  ResultsState& s = run.state;
  ShowDeflectionsMenu(s, run.context);
  TNodalSystemRec system;
  system.node = 2;
  system.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
  system.angleY = 90;
  s.model.NodalSystems.push_back(system);
  s.options.fullMenu = true;
  TReadoutOptionsRec& o = s.later.readoutOptions.deflections;
  o.components = {true, false, true, false, false, false};
  s.pick.flag(PendingAction::DeflectionReadout) = true;
  const std::int32_t node = s.model.NodeIndexOfNumber[2];
  s.later.ReadoutPlaces = {{node, 0, 0, 0}};
  Values6 global, unused;
  ASSERT_TRUE(GetNodeDisplacements(s, NodalAxes::Global, 2, global, unused));
  ASSERT_GT(std::fabs(global[0]), 1e-6);

  PrepareReadouts(s, run.ui);
  const ReadoutMarks& m = s.later.readouts.marks;
  ASSERT_EQ(m.labels.size(), 1u);
  EXPECT_EQ(m.labels[0].lines,
            (std::vector<std::string>{"X=" + num(s, global[0] * 1000) + "mm", "Z=" + num(s, global[2] * 1000) + "mm"}));
  EXPECT_TRUE(m.nodalAxes.empty());

  // Turned a quarter about Y the node's x` is the global -Z (or +Z) and
  // its z` the global X: the same displacement under the other names.
  o.nodalAxes = true;
  PrepareReadouts(s, run.ui);
  ASSERT_EQ(m.labels[0].lines.size(), 2u);
  EXPECT_EQ(m.labels[0].lines[0].substr(0, 3), "x`=");
  EXPECT_EQ(m.labels[0].lines[1].substr(0, 3), "z`=");
  const std::string along = num(s, std::fabs(global[0]) * 1000) + "mm";
  EXPECT_TRUE(m.labels[0].lines[1] == "z`=" + along || m.labels[0].lines[1] == "z`=-" + along) << m.labels[0].lines[1];
  ASSERT_EQ(m.nodalAxes.size(), 1u);
  EXPECT_EQ(m.nodalAxes[0].node, node - 1);

  o.fullList = true;
  PrepareReadouts(s, run.ui);
  EXPECT_EQ(m.labels[0].lines, std::vector<std::string>{"2"});
  EXPECT_TRUE(m.labels[0].highlight);

  // The same file read as a mode shape: metres as they are, no units.
  o.fullList = false;
  o.nodalAxes = false;
  std::filesystem::copy_file(dir / "RAMA.PRS", dir / "RAMA.PRD");
  s.dynamics = true;
  PrepareReadouts(s, run.ui);
  EXPECT_EQ(m.labels[0].lines, (std::vector<std::string>{"X=" + num(s, global[0]), "Z=" + num(s, global[2])}));
}

// A support turned by a nodal system at the right end of the simple beam,
// fixing its own z` only: read in global axes every asked component is
// written, and with the left support they balance the load; read in its
// own axes only what it fixes.
TEST(ReadoutLabels, ATurnedSupportIsReadInGlobalAxes) {
  TempFolder dir;
  {
    JobBuilder b(dir.path(), "SKOS", ModelKind::PlaneFrame);
    simpleBeam(b);
    TNodalSystemRec turned;
    turned.node = 3;
    turned.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
    turned.angleY = 30;
    b.append("KIW", turned);
    const int s = b.scheme("F");
    b.nodalForce(s, 2, 0, 0, -10);
    // The solver gives the turned support's reactions in its own axes.
    SolveOptions options;
    options.checkEquilibrium = false;
    ASSERT_EQ(prepareAndSolve(b, options).outcome.end, RunEnd::Computed);
  }
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "SKOS.PRS").string()));
  ResultsState& s = run.state;
  ShowReactionsMenu(s, run.context);
  ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
  s.options.fullMenu = true;
  TReadoutOptionsRec& o = s.later.readoutOptions.reactions;
  o.components = {true, false, true, false, false, false};
  s.pick.flag(PendingAction::ReactionReadout) = true;
  s.later.ReadoutPlaces = {{s.model.NodeIndexOfNumber[3], 0, 0, 0}, {s.model.NodeIndexOfNumber[1], 0, 0, 0}};
  PrepareReadouts(s, run.ui);
  const ReadoutMarks& m = s.later.readouts.marks;
  ASSERT_EQ(m.labels.size(), 2u);
  ASSERT_EQ(m.labels[0].lines.size(), 2u);
  EXPECT_EQ(m.labels[0].lines[0].substr(0, 3), "RX=");
  EXPECT_NE(m.labels[0].lines[0], "RX=" + num(s, 0) + "kN");
  EXPECT_EQ(m.labels[0].lines[1].substr(0, 3), "RZ=");
  EXPECT_EQ(m.sumText, "Suma odczytanych: RX=" + num(s, 0) + "kN; RZ=" + num(s, 10) + "kN");
  o.nodalAxes = true;
  PrepareReadouts(s, run.ui);
  ASSERT_EQ(m.labels[0].lines.size(), 1u);
  EXPECT_EQ(m.labels[0].lines[0].substr(0, 4), "Rz`=");
  // The sums of the picture's title are global too: they balance the load.
  const std::array<double, 12> sums = reactionSums(s);
  EXPECT_NEAR(sums[0], 0, 1e-9);
  EXPECT_NEAR(sums[2], 10, 1e-9);
}

// A truss's force label is the axial force alone in one line, placed at the
// bar's middle; a grillage names its bending moment "Mg=". The grillage is
// a cantilever along X clamped at x = 0; the truss a bracket of that bar
// and a strut to (0, 0, 3); both carry 12 kN down at x = 4.
TEST(ReadoutLabels, TrussAndGrillageForceLabels) {
  struct Case {
    ModelKind kind;
    std::vector<std::string> prefixes;  // of the lines of the label at the bar's start
  };
  const Case cases[] = {{ModelKind::PlaneTruss, {""}}, {ModelKind::Grillage, {"ne=1", "N=", "Mg="}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TempFolder dir;
    JobBuilder b(dir.path(), "JEDEN", c.kind);
    b.material();
    b.section("Pret", 40, 2500);
    b.node(0, 0, 0);
    b.node(4, 0, 0);
    b.bar(1, 2);
    if (c.kind == ModelKind::PlaneTruss) {
      b.node(0, 0, 3);
      b.bar(2, 3);
      b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
      b.rigidSupport(3, {1, 1, 1, 1, 1, 1});
    } else {
      b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    }
    const int scheme = b.scheme("P");
    b.nodalForce(scheme, 2, 0, 0, -12);
    ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / "JEDEN.PRS").string()));
    ResultsState& s = run.state;
    ShowForcesMenu(s, run.context);
    ASSERT_TRUE(LoadVariantResults(s, run.context) == VariantLoad::Loaded);
    s.options.fullMenu = true;
    s.later.readoutOptions.forces.components = {true, false, false, false, false, true};
    s.later.readoutOptions.forces.mode = 2;
    s.pick.flag(PendingAction::ForceReadout) = true;
    s.later.ReadoutPlaces = {{s.model.NodeIndexOfNumber[1], 1, 0, 0}};
    PrepareReadouts(s, run.ui);
    const ReadoutMarks& m = s.later.readouts.marks;
    ASSERT_EQ(m.labels.size(), 1u);
    const auto& lines = m.labels[0].lines;
    ASSERT_EQ(lines.size(), c.prefixes.size());
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k].substr(0, c.prefixes[k].size()), c.prefixes[k]);
    if (c.kind == ModelKind::PlaneTruss) {
      // With the strut 2-3 to (0, 0, 3) the bar 1-2 carries 12 * 4 / 3 = 16 kN.
      EXPECT_EQ(m.labels[0].at.kind, AnchorKind::BarMidpoint);
      Values6 max, min;
      ASSERT_TRUE(GetBarEndForces(s, 1, BarSide::Start, max, min));
      EXPECT_NEAR(std::fabs(max[0]), 16, 1e-6);
      EXPECT_EQ(lines[0], num(s, max[0]) + " kN");
    }
  }
}

}  // namespace
}  // namespace tarvo::test
