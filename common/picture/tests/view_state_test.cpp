#include "common/picture/view_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/picture/view_zoom.h"

namespace tarvo {
namespace {

// Two bars of a plane frame in XZ: (0,0,0)-(4,0,0)-(4,0,2).
struct Frame {
  std::vector<TNodeRec> nodes{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}};
  std::vector<TBarRec> bars;
  std::vector<std::uint8_t> nodeVisible{1, 1, 1};
  std::vector<std::uint8_t> barVisible{1, 1};
  TJobHeaderRec header;
  ViewState view;
  ScriptedUserInterface ui;

  Frame() {
    TBarRec a, b;
    a.firstNode = 1;
    a.secondNode = 2;
    b.firstNode = 2;
    b.secondNode = 3;
    bars = {a, b};
    header.setKind(ModelKind::PlaneFrame);
    header.fillFactor = 0.5f;
    SetViewDirection(header, ViewDirectionKind::Projection, 2);
    view.area = {0, 0, 400, 200};
  }
  ViewTables tables() const { return {nodes, bars, nodeVisible, barVisible}; }
  void project() {
    ComputeModelExtents(view, tables(), header);
    ProjectModel(view, tables(), header, {}, {});
  }
  bool centre() {
    return CentreView(view, tables(), viewMatrixOf(header), {}, {}, ui, view.area.width / 2,
                      view.area.height / 2, view.ViewCentre.u, view.ViewCentre.v);
  }
};

TEST(ProjectModel, FitsTheShownNodesIntoTheArea) {
  Frame f;
  f.project();
  // Spans 4 m across and 2 m up; candidates 400·0.5/4 = 50 and 200·0.5/2 = 50.
  EXPECT_DOUBLE_EQ(f.view.FitScale, 50);
  EXPECT_DOUBLE_EQ(f.view.projection.du, 4);
  EXPECT_DOUBLE_EQ(f.view.projection.dv, 2);
  ASSERT_TRUE(f.centre());
  // Centre (2, 1) at (200, 100): node 1 at (100, 150), node 3 at (300, 50).
  EXPECT_EQ(f.view.NodeScreenPoints[0], (ScreenPoint{100, 150}));
  EXPECT_EQ(f.view.NodeScreenPoints[2], (ScreenPoint{300, 50}));
  EXPECT_EQ(f.view.BarMidPoints[1], (ScreenPoint{300, 100}));
  // Any model point maps the same way.
  EXPECT_EQ(ProjectPointToScreen(f.view, viewMatrixOf(f.header), {2, 7, 1}), (ScreenPoint{200, 100}));
}

// A header's view that is no rotation draws as the kind's default view (onto
// XZ for this plane frame), so the picture is the one of the good header.
TEST(ProjectModel, DamagedViewOfTheHeaderDrawsAsTheDefaultView) {
  Frame good;
  good.project();
  ASSERT_TRUE(good.centre());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::size_t entry;  // of the nine, row by row
    double value;
  } cases[] = {{"NaN at +88", 0, nan}, {"1e308 at +96", 1, 1e308}, {"infinity", 8, -HUGE_VAL}, {"scaled", 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame f;
    f.header.viewMatrix[c.entry] = c.value;
    f.project();
    ASSERT_TRUE(f.centre());
    EXPECT_EQ(f.view.NodeScreenPoints, good.view.NodeScreenPoints);
    EXPECT_EQ(f.view.BarMidPoints, good.view.BarMidPoints);
    EXPECT_DOUBLE_EQ(f.view.FitScale, good.view.FitScale);
  }
}

// Offsets and shifts far beyond the screen stay at the edge of the integer
// range (the sanitizer build stops on any wrap).
TEST(CentreView, FarPointsStayAtTheEdgeOfTheRange) {
  Frame f;
  f.project();
  constexpr int kMax = std::numeric_limits<int>::max();
  ASSERT_TRUE(CentreView(f.view, f.tables(), viewMatrixOf(f.header), {}, {}, f.ui, -kMax, -kMax, 1e300, -1e300));
  EXPECT_EQ(f.view.OffsetX, kMax);
  EXPECT_EQ(f.view.OffsetY, -kMax);
  PanView(f.view, kMax, -kMax);
  for (const ScreenPoint& p : f.view.NodeScreenPoints) {
    EXPECT_GE(p.x, -kMax);
    EXPECT_LE(p.y, kMax);
  }
  EXPECT_EQ(screenSum(kMax, kMax), kMax);
  EXPECT_EQ(screenSum(-kMax, -kMax), -kMax);
  EXPECT_EQ(roundToScreen(-1e300), -kMax);
}

TEST(ProjectModel, OneShownNodeGetsScaleOneAtTheLowerLeft) {
  Frame f;
  f.nodeVisible = {0, 0, 1};
  f.view.FitScale = 33;
  f.project();
  EXPECT_EQ(f.view.FitScale, 1);
  EXPECT_DOUBLE_EQ(f.view.NodeProjection[2].u, 0);
  EXPECT_DOUBLE_EQ(f.view.NodeProjection[2].v, 0);
}

TEST(ProjectModel, ProjectionOntoYZShowsYAcrossAndZUp) {
  Frame f;
  f.nodes = {{0, 0, 0}, {0, 6, 0}, {0, 6, 3}};
  SetViewDirection(f.header, ViewDirectionKind::Projection, 1);
  f.project();
  EXPECT_DOUBLE_EQ(f.view.projection.du, 6);
  EXPECT_DOUBLE_EQ(f.view.projection.dv, 3);
}

TEST(ComputeModelExtents, AxisymmetricShiftMovesThePictureNotTheModel) {
  Frame f;
  f.nodes = {{2, 0, 0}, {5, 0, 0}, {5, 0, 1}};
  f.header.setKind(ModelKind::Axisymmetric);
  f.header.axisymmetricAxisX = 0.5f;
  const auto before = f.nodes;
  f.project();
  for (std::size_t i = 0; i < f.nodes.size(); ++i) EXPECT_EQ(f.nodes[i].x, before[i].x);
  EXPECT_DOUBLE_EQ(f.view.extents.xmin, 0.5);
  EXPECT_DOUBLE_EQ(f.view.extents.xmax, 3.5);
  // A model point and its node agree on the screen.
  ASSERT_TRUE(f.centre());
  EXPECT_EQ(ProjectPointToScreen(f.view, viewMatrixOf(f.header), {5, 0, 1}), f.view.NodeScreenPoints[2]);

  f.view.FreezeAxisShift = true;
  ComputeModelExtents(f.view, f.tables(), f.header);
  EXPECT_DOUBLE_EQ(f.view.extents.xmin, 2);
  EXPECT_EQ(f.view.axisShiftX, 0);
}

TEST(CentreView, NoShownNodeWarnsAndKeepsTheView) {
  Frame f;
  f.project();
  ASSERT_TRUE(f.centre());
  const int offsetX = f.view.OffsetX;
  f.nodeVisible = {0, 0, 0};
  EXPECT_FALSE(CentreView(f.view, f.tables(), viewMatrixOf(f.header), {}, {}, f.ui, 0, 0, 9, 9));
  EXPECT_EQ(f.view.OffsetX, offsetX);
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_EQ(f.ui.messages()[0].text, "Brak elementów do pokazania");
}

TEST(PanView, ShiftsEveryPointAndResetZoomBringsTheCentredPictureBack) {
  struct NoControls : ZoomControls {
    bool prompterShown() const override { return false; }
    void showPrompterTopic(std::string_view) override {}
    void showPrompt(std::string_view) override {}
    void enableMainButtons(bool) override {}
    void enableDrawButtonByState() override {}
    void SetPickMenuItems(bool) override {}
    bool windowPickPending() const override { return false; }
    void startWindowPick() override {}
    void setFinishVisible(bool) override {}
    void setZoomButton(ZoomButtonLook) override {}
    void setZoomStatus(std::string_view) override {}
    void setPictureCursor(PictureCursor) override {}
    void setStatusBarCursor(StatusBarCursor) override {}
    void setStatusBarEnabled(bool) override {}
    void setZoomWindowItemVisible(bool) override {}
    void setZoomOneItemVisible(bool) override {}
    void openZoomPopup() override {}
    void repaint() override {}
  } controls;
  Frame f;
  f.project();
  ASSERT_TRUE(f.centre());
  const auto centred = f.view.NodeScreenPoints;
  f.view.PickPoints.push_back({3, f.view.NodeScreenPoints[2], {4, 0, 2}});
  PanView(f.view, 10, -5);
  EXPECT_EQ(f.view.NodeScreenPoints[0], (ScreenPoint{110, 145}));
  EXPECT_EQ(f.view.PickPoints[0].screen, (ScreenPoint{310, 45}));
  // The moved centre still names what is in the middle of the area.
  EXPECT_EQ(planeToScreen(f.view, f.view.ViewCentre), (ScreenPoint{200, 100}));

  ZoomState zoom;
  f.view.ZoomFactor = 2;
  ZoomContext c{zoom, f.view, f.tables(), viewMatrixOf(f.header), {}, {}, f.ui, controls};
  ResetZoom(c);
  EXPECT_EQ(f.view.ZoomFactor, 1);
  EXPECT_EQ(f.view.NodeScreenPoints, centred);
  EXPECT_EQ(f.view.PickPoints[0].screen, centred[2]);
}

TEST(ScreenToPlanePoint, PutsTheWorkPlaneLevelInDepth) {
  Frame f;
  f.view.FitScale = 10;
  f.view.OffsetX = -50;
  f.view.OffsetY = 150;
  f.view.WorkPlaneLevel = 7;
  Vec3 p{1, 1, 1};
  ScreenToPlanePoint(f.view, f.header, 0, 100, p);  // onto XZ
  EXPECT_EQ(p, (Vec3{-5, 7, 5}));
  f.header.viewProjection = 0;
  Vec3 q{1, 1, 1};
  ScreenToPlanePoint(f.view, f.header, 0, 100, q);
  EXPECT_EQ(q, (Vec3{1, 1, 1}));
}

TEST(FitScaleToSize, FillFromSettingsAndOffsets) {
  Frame f;
  f.header.fillFactor = 0;
  FitScaleToSize(f.view, f.header, 10, 2, std::nullopt);
  EXPECT_FLOAT_EQ(f.header.fillFactor, 0.85f);
  // min(400·0.85/10, 200·0.85/2) = 34; OffsetX = (340 − 400) div 2, OffsetY = (68 + 200) div 2.
  EXPECT_NEAR(f.view.FitScale, 34, 1e-5);
  EXPECT_EQ(f.view.OffsetX, -30);
  EXPECT_EQ(f.view.OffsetY, 134);
}

TEST(IsBarOnScreen, ShownBarWithAnEndInside) {
  Frame f;
  f.project();
  ASSERT_TRUE(f.centre());
  EXPECT_TRUE(IsBarOnScreen(f.view, f.tables(), 400, 200, 1));
  EXPECT_FALSE(IsBarOnScreen(f.view, f.tables(), 100, 100, 1));  // (100,150) on the edge, (300,150) out
  f.bars[0].firstNode = -1;
  EXPECT_FALSE(IsBarOnScreen(f.view, f.tables(), 400, 200, 1));
  EXPECT_FALSE(IsBarOnScreen(f.view, f.tables(), 400, 200, 3));
}

TEST(RoundToScreen, HalvesGoToEven) {
  EXPECT_EQ(roundToScreen(2.5), 2);
  EXPECT_EQ(roundToScreen(3.5), 4);
  EXPECT_EQ(roundToScreen(-2.5), -2);
  EXPECT_EQ(roundToScreen(1e30), std::numeric_limits<int>::max());
}

TEST(PlaneToScreen, PointsFarOffTheScreenStopAtTheIntegerRange) {
  ViewState v;
  v.FitScale = 1;
  v.OffsetX = 10;
  v.OffsetY = 0;
  constexpr int kMax = std::numeric_limits<int>::max();
  EXPECT_EQ(planeToScreen(v, {-1e12, -1e12}), (ScreenPoint{-kMax, kMax}));  // negatable
  EXPECT_EQ(planeToScreen(v, {1e12, 1e12}), (ScreenPoint{kMax - 10, -kMax}));
  EXPECT_EQ(planeToScreen(v, {3, 4}), (ScreenPoint{-7, -4}));
}

}  // namespace
}  // namespace tarvo
