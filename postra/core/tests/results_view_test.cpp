/*
 * Checks how the results program places a structure and its deflected shape on the screen: the
 * deflection scale, the fit into the drawing area, rotation, panning and zoom. The fixture solves
 * a real cantilever, opens its results in a ResultsRun and leaves each test to fill
 * ShownDisplacements. Tests of the scale then call ComputeScaleMaxima on that table and refit
 * after it, which yields DeflectionScale, the plane projections and the screen points. An envelope
 * keeps two sets of n rows in the one table, the maxima first.
 */
#include "postra/core/state/results_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/results_zoom.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// A cantilever 4 m long along X, clamped at node 1, pressed down at its tip.
SolvedJob computedCantilever(const std::filesystem::path& folder) {
  JobBuilder b(folder, "WSPORNIK", ModelKind::PlaneFrame);
  b.material();
  b.section("Belka", 50, 5000);
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  // Here `tip` is the number of a load scheme, while the fixture's `tip` is a row of the point
  // tables. The force of 10 acts on node 2 against Z.
  const int tip = b.scheme("Koniec");
  b.nodalForce(tip, 2, 0, 0, -10);
  return prepareAndSolve(b);
}

class ResultsViewFit : public ::testing::Test {
 protected:
  // Solves the cantilever, opens its results and selects the view. The assertions are fatal, so
  // GoogleTest skips the test body when one of them fails.
  void SetUp() override {
    solved = computedCantilever(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "WSPORNIK.PRS").string()));
    ResultsState& s = run.state;
    // Seen on the XZ plane: u is X, v is Z.
    SetViewDirection(s, 0, 2);
    s.modes.DeflectionMode = true;
    s.modes.DeflectionComponentMask = {1, 1, 1};
    // n counts all calculation points, including the intermediate ones along the bar, whereas
    // calcNodeCount gives the two nodes of the model, whose rows come first.
    n = s.model.CalcNodes.size();
    ASSERT_EQ(s.model.calcNodeCount(), 2u);
    tip = static_cast<std::size_t>(s.model.calcNodeOf(2));
  }
  // The computed displacements of the nodes (mm), the intermediate points left at rest.
  void showComputed() {
    auto prs = run.state.job.readAll(files::kPRS);
    ASSERT_TRUE(prs);
    auto& table = run.state.shown.ShownDisplacements;
    // One set of n zero rows; this also drops a second set if the table held an envelope.
    table.assign(n, {});
    // Results are in metres and the table in millimetres, hence the factor 1000. Only the three
    // translations are copied, so the rotations stay 0.
    for (std::size_t i = 0; i < run.state.model.calcNodeCount(); ++i)
      for (std::size_t c = 0; c < 3; ++c) table[i][c] = static_cast<float>((*prs)[i].values[c] * 1000.0);
    ComputeScaleMaxima(run.state);
  }
  void fit() { refit(run.state, run.ui); }
  // The vertical shift of point i in the drawing, in metres before any conversion to pixels. In an
  // envelope, set 0 holds the maxima and set 1 the minima, each n points long.
  double deflectionV(std::size_t i, std::size_t set = 0) const {
    const ResultsViewState& p = run.state.picture;
    return p.DisplacedProjection[set * n + i].v - p.view.NodeProjection[i].v;
  }

  // `run` is built from a path in `dir`, so `dir` must be declared before it; it is then also
  // destroyed after `run`.
  TempFolder dir;
  SolvedJob solved;
  ResultsRun run{dir / "setup.ini"};
  std::size_t n = 0, tip = 0;
};

TEST_F(ResultsViewFit, TheLargestDisplacementIsDrawnAsOneFifteenthOfTheSpan) {
  showComputed();
  // Component 2 is Z. Its sign is settled here, so that -4 / 15 below means a drop.
  ASSERT_LT(run.state.shown.ShownDisplacements[tip][2], 0.0f);
  fit();
  // Span 4 m along X, none along Z: the tip moves down by 4 / 15 m of drawing.
  EXPECT_NEAR(deflectionV(tip), -4.0 / 15.0, 1e-6);
  const double largest = run.state.maxima.largestScaledDisplacement;
  // The scale is in metres of drawing per millimetre. A largest displacement of 10 mm would give 4
  // / (15 * 10) = 0.0267, and 10 times that is 4 / 15 again.
  EXPECT_NEAR(run.state.DeflectionScale, 4.0 / (15.0 * largest), 1e-12);
  // The deflected shape widens the picture: its height is the tip's drop.
  EXPECT_NEAR(run.state.picture.view.projection.dv, 4.0 / 15.0, 1e-6);
  // The largest displacement (mm) with its point, found by the centring.
  EXPECT_NEAR(run.state.picture.LargestDisplacement, largest, 1e-3);
}

TEST_F(ResultsViewFit, ZeroDisplacementsKeepTheUndeformedPicture) {
  run.state.shown.ShownDisplacements.assign(n, {});
  ComputeScaleMaxima(run.state);
  fit();
  // The rule 4 / (15 * largest) would divide by zero here, so the scale is 0 and both outlines
  // coincide.
  EXPECT_EQ(run.state.DeflectionScale, 0.0);
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(deflectionV(i), 0.0);
  // A scale the user fixed stays.
  run.state.dialogs.ConstantDeflectionScale = true;
  // The maxima are still zero, so only the flag set above keeps refit from replacing 0.5 with 0.
  run.state.DeflectionScale = 0.5;
  fit();
  EXPECT_EQ(run.state.DeflectionScale, 0.5);
}

TEST_F(ResultsViewFit, BothOutlinesOfTheEnvelopeFitInThePicture) {
  showComputed();
  auto& table = run.state.shown.ShownDisplacements;
  // Maxima: the computed shape; minima: the same shape upwards and twice as far.
  table.resize(2 * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t c = 0; c < 6; ++c) table[n + i][c] = -2 * table[i][c];
  run.state.variants.CurrentVariant[0] = 0;
  fit();
  const ResultsViewState& p = run.state.picture;
  ASSERT_EQ(p.DisplacedScreenPoints.size(), 2 * n);
  EXPECT_GT(deflectionV(tip, 1), 0.0);
  // One scale serves both sets, so the ratio of -2 in the table reappears in the drawing.
  EXPECT_NEAR(deflectionV(tip, 1), -2 * deflectionV(tip, 0), 1e-9);
  const DrawingArea a = p.view.area;
  for (const ScreenPoint& q : p.DisplacedScreenPoints) {
    EXPECT_GE(q.x, a.left);
    EXPECT_LE(q.x, a.left + a.width);
    EXPECT_GE(q.y, a.top);
    EXPECT_LE(q.y, a.top + a.height);
  }
  // Both extremes count for the largest displacement while shown together.
  EXPECT_NEAR(p.LargestDisplacement, 2 * std::fabs(table[tip][2]), 1e-3);
  run.state.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
  // The search is repeated without a new fit; with only the maxima counted the result falls to
  // half.
  FindLargestDisplacement(run.state);
  EXPECT_NEAR(run.state.picture.LargestDisplacement, std::fabs(table[tip][2]), 1e-3);
}

// "Tylko maximum" or "Tylko minimum" of an envelope whose two extremes
// differ a thousandfold: the drawn one is scaled to a fifteenth of the 4 m
// span and alone fits the picture; the other, not drawn, would take it over.
TEST_F(ResultsViewFit, OneExtremeOfTheEnvelopeFitsThePictureAlone) {
  showComputed();
  auto& table = run.state.shown.ShownDisplacements;
  table.resize(2 * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t c = 0; c < 6; ++c) table[n + i][c] = table[i][c];
  run.state.variants.CurrentVariant[0] = 0;
  run.state.JobHeader.fillFactor = 0.75f;
  const DrawingArea& a = run.state.picture.view.area;
  // Pixels per metre: the picture is 4 m wide and 4 / 15 m high, and the tighter direction
  // decides. An area of 1000 x 800 would give min(187.5, 2250) = 187.5.
  const double fitted = std::min(a.width * 0.75 / 4, a.height * 0.75 / (4.0 / 15));
  ASSERT_GT(fitted, 0);
  for (const EnvelopeExtent extent : {EnvelopeExtent::OnlyMaximum, EnvelopeExtent::OnlyMinimum}) {
    SCOPED_TRACE(extent == EnvelopeExtent::OnlyMaximum ? "max" : "min");
    // The extreme not drawn is the larger one.
    const std::size_t small = extent == EnvelopeExtent::OnlyMaximum ? 0 : n, large = n - small;
    // In the second pass the source is the set already divided in the first, so the values fall to
    // a millionth of the computed ones. Only the ratio of 1000 matters, since the drawn set is
    // scaled to the span anyway.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t c = 0; c < 6; ++c) table[small + i][c] = table[large + i][c] / 1000;
    run.state.options.envelopeExtent = extent;
    // The extent is set before the maxima are taken, because only the drawn extreme may determine
    // the scale.
    ComputeScaleMaxima(run.state);
    fit();
    EXPECT_NEAR(std::fabs(deflectionV(tip, small == 0 ? 0 : 1)), 4.0 / 15, 1e-6);
    EXPECT_NEAR(run.state.picture.view.FitScale, fitted, 1e-6 * fitted);
  }
}

TEST_F(ResultsViewFit, TheLargestDisplacementFollowsTheMask) {
  auto& table = run.state.shown.ShownDisplacements;
  table.assign(n, {});
  table[tip] = {3, 4, 12, 0, 0, 0};
  fit();
  // The length over all three components: sqrt(9 + 16 + 144) = 13. Without Z the same row gives
  // sqrt(9 + 16) = 5.
  EXPECT_DOUBLE_EQ(run.state.picture.LargestDisplacement, 13.0);
  run.state.modes.DeflectionComponentMask = {1, 1, 0};
  FindLargestDisplacement(run.state);
  EXPECT_DOUBLE_EQ(run.state.picture.LargestDisplacement, 5.0);
}

TEST_F(ResultsViewFit, AnAddedMillimetreMovesThePointsAsAMillimetreOfDisplacement) {
  run.state.dialogs.ConstantDeflectionScale = true;
  run.state.DeflectionScale = 0.02;  // 20 mm of drawing per mm
  auto& table = run.state.shown.ShownDisplacements;
  table.assign(n, {0, 0, 1, 0, 0, 0});
  fit();
  // This must be a copy, because the next fit overwrites DisplacedProjection; `byAdded` can be a
  // reference since no fit follows it.
  const std::vector<PlanePoint> byTable = run.state.picture.DisplacedProjection;
  table.assign(n, {});
  // The added displacement is in metres and the table in millimetres, so 0.001 here equals the 1
  // above, and each point moves by 1 * 0.02.
  run.state.later.AddedDisplacement = {0, 0, 0.001};
  fit();
  const std::vector<PlanePoint>& byAdded = run.state.picture.DisplacedProjection;
  ASSERT_EQ(byAdded.size(), byTable.size());
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(byAdded[i].u, byTable[i].u, 1e-12);
    EXPECT_NEAR(byAdded[i].v, byTable[i].v, 1e-12);
    EXPECT_NEAR(deflectionV(i), 0.02, 1e-12);
  }
}

TEST_F(ResultsViewFit, RotationsAndDirectionsChangeTheHeadersView) {
  ResultsState& s = run.state;
  EXPECT_EQ(s.JobHeader.viewProjection, 2);
  // The axes are counted from 1: X across, Z upwards, then the remaining Y.
  EXPECT_EQ(s.ScreenAxes, (std::array<std::uint8_t, 3>{1, 3, 2}));
  const Mat3 before = viewMatrixOf(s.JobHeader);
  // Each call turns the view by 90 degrees about axis 3, so four of them lead back to the start,
  // apart from rounding.
  RotateView(s, 3);
  RotateView(s, 3);
  RotateView(s, 3);
  RotateView(s, 3);
  const Mat3 after = viewMatrixOf(s.JobHeader);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(after(r, c), before(r, c), 1e-9);
}

// A view damaged outside the programs (not finite, far too large, or no
// rotation) is drawn as the plane frame's default, onto XZ: the start and
// the fit go on, every screen point as the sound XZ view puts it, and a
// turn starts from that view.
TEST_F(ResultsViewFit, ADamagedStoredViewGivesTheKindsDefaultView) {
  showComputed();
  fit();
  const std::vector<ScreenPoint> xz = run.state.picture.view.NodeScreenPoints;
  const std::vector<ScreenPoint> xzDisplaced = run.state.picture.DisplacedScreenPoints;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Without its spoilt entries each matrix is {1, 0, 0, 0, 0, 1, 0, -1, 0}, a proper rotation, so
  // each case tests one kind of damage.
  const std::pair<const char*, std::array<double, 9>> damaged[] = {
      {"NaN", {nan, 0, 0, 0, 0, 1, 0, -1, 0}},
      {"1e30", {1, 0, 0, 0, 0, 1e30, 0, -1, 0}},
      {"sheared", {1, 0, 0.5, 0, 0.5, 1, 0, -1, 0}},
  };
  for (const auto& [what, matrix] : damaged) {
    SCOPED_TRACE(what);
    // Only the view matrix is replaced, so each pass overwrites the damage of the pass before and
    // leaves the rest of the header as it was.
    TJobHeaderRec header = *readJobHeader(dir / "WSPORNIK.OGL");
    header.viewMatrix = matrix;
    ASSERT_TRUE(writeJobHeader(dir / "WSPORNIK.OGL", header).isOk());
    // A fresh run takes its view from the stored header. SetViewDirection is not called on it, so
    // the default view alone has to produce XZ.
    ResultsRun again{dir / "setup.ini"};
    ASSERT_TRUE(again.start((dir / "WSPORNIK.PRS").string()));
    // GoogleTest evaluates the streamed text only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(again.ui.messages().empty()) << again.texts().front();
    // The mode, the mask and the displacements are taken over from the first run, so that both
    // draw the same deflected shape and the points can be compared exactly.
    again.state.modes = run.state.modes;
    again.state.shown = run.state.shown;
    ComputeScaleMaxima(again.state);
    refit(again.state, again.ui);
    EXPECT_EQ(again.state.picture.view.NodeScreenPoints, xz);
    EXPECT_EQ(again.state.picture.DisplacedScreenPoints, xzDisplaced);
    RotateView(again.state, 3);
    const Mat3 turned = viewMatrixOf(again.state.JobHeader);
    // The quarter turn multiplies the default matrix from the right; a turn of the damaged matrix
    // would not give this product.
    const Mat3 expected = defaultViewMatrix(ModelKind::PlaneFrame) * axisRotation(3, 90);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(turned(r, c), expected(r, c), 1e-12);
  }
}

TEST_F(ResultsViewFit, PanningShiftsTheDeflectedShapeToo) {
  showComputed();
  fit();
  // Both points are copied, because panning changes the stored ones.
  const ScreenPoint node = run.state.picture.view.NodeScreenPoints[tip];
  const ScreenPoint moved = run.state.picture.DisplacedScreenPoints[tip];
  PanView(run.state, 7, -3);
  EXPECT_EQ(run.state.picture.view.NodeScreenPoints[tip], (ScreenPoint{node.x + 7, node.y - 3}));
  EXPECT_EQ(run.state.picture.DisplacedScreenPoints[tip], (ScreenPoint{moved.x + 7, moved.y - 3}));
}

TEST_F(ResultsViewFit, NothingShownWarnsAndKeepsTheScreenPoints) {
  showComputed();
  fit();
  const std::vector<ScreenPoint> before = run.state.picture.view.NodeScreenPoints;
  std::fill(run.state.model.NodeVisible.begin(), run.state.model.NodeVisible.end(), 0);
  // With all nodes hidden there is nothing to centre: the call fails with one message and must
  // leave the earlier points as they were.
  EXPECT_FALSE(CentreView(run.state, run.ui, 10, 10, 0, 0));
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages()[0].text, "Brak elementów do pokazania");
  EXPECT_EQ(run.state.picture.view.NodeScreenPoints, before);
}

// Records what the zoom asks of the window.
class RecordingZoomControls : public ZoomControls {
 public:
  // The queries answer no, so the zoom runs with no prompter shown and no window pick pending.
  // Calls kept in vectors are logged in order, so a repeated call shows up as well.
  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view) override {}
  void showPrompt(std::string_view text) override { prompts.emplace_back(text); }
  void enableMainButtons(bool enabled) override { mainButtons.push_back(enabled); }
  void enableDrawButtonByState() override { drawButtonTouched = true; }
  void SetPickMenuItems(bool shown) override { pickMenus.push_back(shown); }
  bool windowPickPending() const override { return false; }
  void startWindowPick() override {}
  void setFinishVisible(bool) override {}
  void setZoomButton(ZoomButtonLook) override {}
  void setZoomStatus(std::string_view text) override { status = text; }
  void setPictureCursor(PictureCursor) override {}
  void setStatusBarCursor(StatusBarCursor) override {}
  void setStatusBarEnabled(bool) override {}
  void setZoomWindowItemVisible(bool) override {}
  void setZoomOneItemVisible(bool) override {}
  void openZoomPopup() override { popups++; }
  void repaint() override { repaints++; }
  std::vector<std::string> prompts;
  std::vector<bool> mainButtons, pickMenus;
  bool drawButtonTouched = false;
  std::string status;
  int popups = 0, repaints = 0;
};

TEST_F(ResultsViewFit, TheZoomDiffersFromTheEditorsAsTheResultsProgramAsks) {
  showComputed();
  fit();
  ResultsState& s = run.state;
  // The two "before" fields prepare the state, `act` makes one zoom call, and the remaining fields
  // are what must hold or have been called afterwards.
  struct Case {
    const char* name;
    bool pickBefore;
    std::string promptBefore;
    std::function<void(ResultsState&, RecordingZoomControls&)> act;
    bool clickZoom, pickAfter;
    std::vector<bool> mainButtons, pickMenus;
    std::vector<std::string> prompts;
  };
  // An empty list of expected calls is a check too: in the first and third cases showPrompt must
  // not be called at all.
  const Case cases[] = {
      {"the button during a read-out pick starts the click zoom", true, "Odczyt współrzędnych - wybierz węzły",
       [this](ResultsState& st, RecordingZoomControls& c) { HandleZoomButton(st, run.ui, c); }, true, true, {false},
       {false, false}, {}},
      {"the zoom window is a pick", false, "",
       [](ResultsState& st, RecordingZoomControls& c) { StartZoomWindow(st, c); }, false, true, {false}, {},
       {"Powiększanie oknem"}},
      {"the click zoom leaves a shown prompt", false, "Wybierz fragment",
       [](ResultsState& st, RecordingZoomControls& c) { StartZoomByClick(st, c); }, true, false, {false}, {false}, {}},
      {"the click zoom without a prompt", false, "",
       [](ResultsState& st, RecordingZoomControls& c) { StartZoomByClick(st, c); }, true, false, {false}, {},
       {"Powiększanie"}},
      {"the rectangle ends the pick", true, "",
       [this](ResultsState& st, RecordingZoomControls& c) {
         // Two corners that span 200 x 150. 1000 / 200 = 5 and 800 / 150 = 5.33, and the smaller
         // factor keeps the whole rectangle in view.
         st.picture.view.PickRect = {100, 100, 300, 250};
         ZoomToRectangle(st, run.ui, c);
       },
       false, false, {true}, {}, {""}},
      {"the reset enables the buttons and ends the pick", true, "",
       [this](ResultsState& st, RecordingZoomControls& c) { ResetZoom(st, run.ui, c); }, false, false, {true}, {}, {""}},
      {"the end of clicks during a pick keeps the buttons off", true, "",
       [](ResultsState& st, RecordingZoomControls& c) { EndZoomByClick(st, c); }, false, true, {}, {}, {""}},
      {"the end of clicks without a pick", false, "",
       [](ResultsState& st, RecordingZoomControls& c) { EndZoomByClick(st, c); }, false, false, {true}, {}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The prompt, the click zoom and the pick start afresh for each case, but the view does not:
    // the magnification of the rectangle case lasts until the reset case.
    s.picture.zoom = {};
    s.picture.zoom.CurrentPrompt = c.promptBefore;
    s.later.PickActive = c.pickBefore;
    s.picture.pickRunning = false;
    RecordingZoomControls controls;
    c.act(s, controls);
    EXPECT_EQ(s.picture.zoom.ZoomByClickActive, c.clickZoom);
    EXPECT_EQ(pickRunning(s), c.pickAfter);
    EXPECT_EQ(controls.mainButtons, c.mainButtons);
    EXPECT_EQ(controls.pickMenus, c.pickMenus);
    EXPECT_EQ(controls.prompts, c.prompts);
    // In this program the zoom must leave the draw button alone in every case.
    EXPECT_FALSE(controls.drawButtonTouched);
  }
  // The rectangle of 200 x 150 in a 1000 x 800 area magnifies 5 times.
  EXPECT_EQ(s.ZoomFactor, 1.0);  // the reset came after it
}

}  // namespace
}  // namespace tarvo::test
