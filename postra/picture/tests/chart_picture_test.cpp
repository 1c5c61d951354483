// The chart of the chart window and the course drawings: where the curves
// end on the screen and on paper, the frame alone for constant values, the
// course rows and the inset of the output picture.

#include "postra/picture/chart_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/model/results_model.h"
#include "postra/core/results/chart_data.h"
#include "postra/core/results/course_data.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/course_picture.h"
#include "postra/picture/tests/picture_fixture.h"
#include "tests/support/postra/chart_jobs.h"

namespace tarvo::test {
namespace {

ResultsState chartState(std::vector<ChartPoint> points) {
  ResultsState s;
  s.JobHeader.setKind(ModelKind::PlaneFrame);
  s.modes.DeflectionMode = true;
  s.later.ChartCurveCounts = {static_cast<std::int32_t>(points.size())};
  s.later.chart.ChartPoints = std::move(points);
  return s;
}

struct Drawn {
  RecordingCanvas canvas;
  ChartGeometry geometry;
};

Drawn drawChart(const ResultsState& s, OutputTarget target, ScreenPoint origin = {}, double pixelsPerMm = 1,
                int width = 600, int height = 400) {
  Drawn d;
  PictureOutput output;
  output.target = target;
  output.PictureOrigin = origin;
  output.PixelsPerMm = pixelsPerMm;
  ResultsDrawContext c = makeResultsDrawContext(d.canvas, s, output, nullptr, width, height);
  d.geometry = PokazWykres(c, ChartTitles{"Przem. liniowe (Z)", "[mm]", "[m]", "status"}, 2);
  return d;
}

TEST(ChartPicture, CurvesEndBeforeTheRightEdgeOnTheScreenAndAtTheGridOnPaper) {
  const ResultsState s = chartState({{0, 0}, {2, -3}, {4, -1}});
  // The screen leaves 30 pixels right of the curves.
  const Drawn screen = drawChart(s, OutputTarget::Screen);
  ASSERT_TRUE(screen.geometry.drawn);
  EXPECT_EQ(screen.geometry.rightmostCurveX, 600 - 30);
  // On paper, drawn at an origin as through the printer's margins, the
  // curves end where the grid lines end: 10 u = 10 P / 4 before the right
  // edge of the chart.
  const double P = 8;
  const Drawn paper = drawChart(s, OutputTarget::Printer, {200, 100}, P, 1600, 1000);
  ASSERT_TRUE(paper.geometry.drawn);
  EXPECT_EQ(paper.geometry.rightmostCurveX, 200 + 1600 - static_cast<int>(std::nearbyint(10 * P / 4)));
}

TEST(ChartPicture, ConstantValuesDrawOnlyTheFrameAndTheValue) {
  const ResultsState constant = chartState({{0, 2.5}, {3, 2.5}});
  const Drawn d = drawChart(constant, OutputTarget::Screen);
  EXPECT_FALSE(d.geometry.drawn);
  EXPECT_TRUE(d.canvas.callsOf(RecordingCanvas::Call::Kind::Polyline).empty());
  EXPECT_TRUE(hasText(d.canvas, "Wartość stała= " + variableText(constant, 2.5)));
  // An influence line without a moving case has no points at all.
  const Drawn empty = drawChart(chartState({}), OutputTarget::Screen);
  EXPECT_TRUE(hasText(empty.canvas, "Wartości zerowe"));
}

TEST(ChartPicture, TheLargestValueIsLabelledWhereItFirstOccurs) {
  const ResultsState s = chartState({{0, 1}, {1, 5}, {2, 5}, {3, 0}});
  const Drawn d = drawChart(s, OutputTarget::Screen);
  const NumberFormat f = resultsNumberFormat(s);
  EXPECT_TRUE(hasText(d.canvas, FormatResultValue(f.decimals, 1, f) + "/" + FormatResultValue(f.decimals, 5, f)));
  EXPECT_FALSE(hasText(d.canvas, FormatResultValue(f.decimals, 2, f) + "/" + FormatResultValue(f.decimals, 5, f)));
}

// An influence line counts its positions from 1: the extreme at the first
// position is labelled with its place like every other one.
TEST(ChartPicture, AnInfluenceExtremeAtTheFirstPositionNamesIt) {
  ResultsState s = chartState({{0, 1}, {3, 0.5}, {6, 0}});
  s.later.InfluenceLineMode = 1;
  const Drawn d = drawChart(s, OutputTarget::Screen);
  const NumberFormat f = resultsNumberFormat(s);
  EXPECT_TRUE(hasText(d.canvas, FormatResultValue(f.decimals, 1, f) + "/" + FormatResultValue(f.decimals, 1, f)));
  EXPECT_TRUE(hasText(d.canvas, FormatResultValue(f.decimals, 7, f) + "/" + FormatResultValue(f.decimals, 0, f)));
}

TEST(ChartPicture, AxisLabelsTellTheirTicksApart) {
  ResultsState s = chartState({{0, 0}, {4, -0.26}});
  RecordingCanvas canvas;
  PictureOutput output;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 600, 400);
  struct Case {
    std::uint8_t decimals;
    double value, step;
    bool variable;  // the fixed decimals cannot tell the ticks apart
  };
  // With no decimals "1" would stand at 0.5 and at 1.
  const Case cases[] = {{0, 0.5, 0.5, true}, {0, 2, 1, false}, {2, 0.05, 0.05, false}, {1, 0.05, 0.05, true}};
  for (const Case& k : cases) {
    s.JobHeader.screenDecimals = k.decimals;
    const NumberFormat f = resultsNumberFormat(s);
    EXPECT_EQ(axisLabel(c, k.value, k.step),
              k.variable ? variableText(s, k.value) : FormatResultValue(f.decimals, k.value, f))
        << k.value << " with " << int(k.decimals);
  }
}

// A portal frame in XZ, 4 m wide and 3 m high, with the influence line of
// a bar force picked at its beam (bar 2) and node 2.
ResultsState portalInfluence() {
  ResultsState s = chartState({{1, 0}, {2, -3}, {3, -1}});
  s.JobHeader.planeInXZ = 1;
  s.JobHeader.drawingsWithoutDate = 1;
  s.JobPath = "/prace/RAMA";
  ResultsModel& m = s.model;
  m.CalcNodes = {{0, 0, 0}, {0, 0, 3}, {4, 0, 3}, {4, 0, 0}};
  for (std::int32_t k = 1; k <= 3; ++k) {
    TBarRec b;
    b.firstNode = k, b.secondNode = k + 1;
    m.CalcBars.push_back(b);
  }
  ComputeModelExtents(m);
  s.later.InfluenceLineMode = kInfluenceBarForces;
  s.later.InfluenceElement = 2;
  s.later.chart.InfluenceNode = 2;
  return s;
}

// The calls of the sketch, drawn last on its white ground: the bars at
// pen 2, the thick picked bar, the square of the picked node and the pen
// each was drawn with.
struct SketchCalls {
  std::vector<RecordingCanvas::Call> bars, thick, squares;
  int thickPen = 0, squarePen = 0;
};
SketchCalls sketchCalls(const RecordingCanvas& canvas) {
  const auto& calls = canvas.calls();
  std::size_t ground = 0;
  for (std::size_t k = 0; k < calls.size(); ++k)
    if (calls[k].kind == RecordingCanvas::Call::Kind::Fill) ground = k;
  SketchCalls out;
  int pen = 0;
  for (std::size_t k = ground; k < calls.size(); ++k) {
    const RecordingCanvas::Call& call = calls[k];
    if (call.kind == RecordingCanvas::Call::Kind::Pen) pen = call.x1;
    if (call.kind == RecordingCanvas::Call::Kind::Line) {
      (pen == 2 ? out.bars : out.thick).push_back(call);
      if (pen != 2) out.thickPen = pen;
    }
    if (call.kind == RecordingCanvas::Call::Kind::Rectangle) {
      out.squares.push_back(call);
      out.squarePen = pen;
    }
  }
  return out;
}

RecordingCanvas drawPortalChart(OutputTarget target, double pixelsPerMm, int width, int height) {
  const ResultsState s = portalInfluence();
  RecordingCanvas canvas;
  PictureOutput output;
  output.target = target;
  output.PixelsPerMm = pixelsPerMm;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, width, height);
  (void)PokazWykres(c, ChartTitles{"N (Linia wpływu)", "[kN]", "", "status"}, 2, ChartSketchFrame{100, 50, 600, 400});
  return canvas;
}

// The printed influence line of a bar force of the portal: the model's
// sketch shows the portal in its own plane, w = min(1600 / 4 / 4, 1000 /
// 4 / 3) = 83.3 pixels a metre, the picked beam drawn thick and its picked
// node marked; the job is named as the figures name it.
TEST(ChartPicture, ThePlaneFramesSketchLiesInItsPlaneWithThePickedBarMarked) {
  const RecordingCanvas canvas = drawPortalChart(OutputTarget::Printer, 8, 1600, 1000);
  EXPECT_TRUE(hasText(canvas, "Zadanie: /prace/RAMA"));
  const SketchCalls sketch = sketchCalls(canvas);
  const auto& bars = sketch.bars;
  ASSERT_EQ(bars.size(), 3u);
  const double w = 1000 / 4.0 / 3;
  // The columns stand up 3 m, the beam runs 4 m across at their tops.
  for (int k : {0, 2}) {
    EXPECT_EQ(bars[k].x1, bars[k].x2) << k;
    EXPECT_NEAR(std::abs(bars[k].y2 - bars[k].y1), 3 * w, 1) << k;
  }
  EXPECT_EQ(bars[1].y1, bars[1].y2);
  EXPECT_NEAR(bars[1].x2 - bars[1].x1, 4 * w, 1);
  EXPECT_EQ(bars[1].y1, std::min(bars[0].y1, bars[0].y2));
  // The picked beam over its line, the picked node (the beam's first) boxed
  // in the middle of its square.
  ASSERT_EQ(sketch.thick.size(), 1u);
  EXPECT_EQ(std::tie(sketch.thick[0].x1, sketch.thick[0].y1, sketch.thick[0].x2, sketch.thick[0].y2),
            std::tie(bars[1].x1, bars[1].y1, bars[1].x2, bars[1].y2));
  ASSERT_EQ(sketch.squares.size(), 1u);
  EXPECT_EQ((sketch.squares[0].x1 + sketch.squares[0].x2 - 1) / 2, bars[1].x1);
  EXPECT_EQ((sketch.squares[0].y1 + sketch.squares[0].y2 - 1) / 2, bars[1].y1);
}

// The picked bar and node marks on paper of 300 and 1200 dots an inch:
// the bar's pen at least 0.5 mm and the square 2 mm a side, so both show
// on the page; in a picture in memory they keep their pixels (pen 3 x 2,
// the square 9 pixels a side).
TEST(ChartPicture, ThePickedMarksAreScaledToThePage) {
  struct Case {
    OutputTarget target;
    double pixelsPerMm;
    int pen, side;
  };
  const Case cases[] = {{OutputTarget::Bitmap, 5, 6, 9},
                        {OutputTarget::Printer, 300 / 25.4, 6, 25},
                        {OutputTarget::Printer, 1200 / 25.4, 24, 95}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pixelsPerMm);
    const SketchCalls sketch = sketchCalls(drawPortalChart(k.target, k.pixelsPerMm, 1600, 1000));
    ASSERT_EQ(sketch.squares.size(), 1u);
    EXPECT_EQ(sketch.thickPen, k.pen);
    EXPECT_EQ(sketch.squarePen, k.pen);
    EXPECT_EQ(sketch.squares[0].x2 - sketch.squares[0].x1, k.side);
    EXPECT_EQ(sketch.squares[0].y2 - sketch.squares[0].y1, k.side);
    if (k.target == OutputTarget::Printer) {
      EXPECT_GE(k.pen / k.pixelsPerMm, 0.5);
      EXPECT_GE(k.side / k.pixelsPerMm, 2.0);
    }
  }
  // The chart as a 300 dpi page draws it, to be looked at.
  if (const char* pictures = std::getenv("TARVO_PICTURES")) {
    ensureApplication();
    const ResultsState s = portalInfluence();
    QImage page(1600, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      ImageCanvas canvas(page);
      PictureOutput output;
      output.target = OutputTarget::Printer;
      output.PixelsPerMm = 300 / 25.4;
      output.PaperFontSize = 8;
      ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, page.width(), page.height());
      (void)PokazWykres(c, ChartTitles{"N (Linia wpływu)", "[kN]", "", "status"}, 2, ChartSketchFrame{100, 50, 600, 400});
    }
    page.save(QString(pictures) + "/chart_marks_300dpi.png");
  }
}

// A course of one bar, 2.5 m, with N zero and a moment growing to 10.
ResultsState courseState() {
  ResultsState s;
  s.JobHeader.setKind(ModelKind::PlaneFrame);
  s.later.CoursePositions = {0, 1.25, 2.5};
  s.later.CourseValues = {{0, 4, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 5}, {0, 4, 0, 0, 0, 10}};
  s.later.chart.CourseInset = {100, 500, 300, 600, false, courseRows(ModelKind::PlaneFrame, false)};
  return s;
}

TEST(CoursePicture, ARowOfZerosSaysSo) {
  const ResultsState s = courseState();
  RecordingCanvas canvas;
  PictureOutput output;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 289, 175);
  EXPECT_TRUE(paintCourseRows(c, courseRows(ModelKind::PlaneFrame, false), false));
  const auto texts = textsOf(canvas);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), " Zerowe wartości "), 1);
}

// The largest and smallest values of each row stand clear of every
// baseline (2 pixels wide at 45 r - 5): a positive value above its own, a
// negative one below it.
TEST(CoursePicture, ValueLabelsStandClearOfTheBaselines) {
  ResultsState s = courseState();
  s.later.CourseValues = {{-30, 4, 0, 0, 0, 0}, {10, 4, 0, 0, 0, 5}, {0, 4, 0, 0, 0, -11.21}};
  RecordingCanvas canvas;
  PictureOutput output;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 289, 175);
  ASSERT_TRUE(paintCourseRows(c, courseRows(ModelKind::PlaneFrame, false), false));
  int labels = 0;
  for (const auto& call : canvas.callsOf(RecordingCanvas::Call::Kind::Text)) {
    if (call.text.find("kN") == std::string::npos) continue;
    ++labels;
    const int top = call.y1, bottom = call.y1 + RecordingCanvas::kTextHeight;
    for (int r = 1; r <= 3; ++r) {
      const int baseline = 45 * r - 5;
      EXPECT_TRUE(bottom < baseline - 1 || top > baseline + 1) << call.text << " on row " << r;
    }
  }
  EXPECT_EQ(labels, 5);  // N 10 and -30, T 4 once, M 5 and -11,21
}

TEST(CoursePicture, TheInsetTicksEveryHalfMetreAndStaysInsideThePicture) {
  const ResultsState s = courseState();
  RecordingCanvas canvas;
  PictureOutput output;
  output.target = OutputTarget::Bitmap;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 1200, 600);
  DrawCourseInset(c);
  const NumberFormat f = resultsNumberFormat(s);
  EXPECT_TRUE(hasText(canvas, FormatReal(RealMode::Fixed, 0, 2.5, 2, f) + "m"));
  for (double tick : {0.5, 1.0, 1.5, 2.0}) EXPECT_TRUE(hasText(canvas, variableText(s, tick))) << tick;
  EXPECT_FALSE(hasText(canvas, variableText(s, 2.5)));
  EXPECT_TRUE(hasText(canvas, " Zerowe wartości "));
  EXPECT_TRUE(hasText(canvas, courseValueText(c, 10, 6)));
  // The frame, placed at 500 of a 600 picture on a picture twice the
  // panel's width, moves up to end one pixel above the bottom.
  const auto frames = canvas.callsOf(RecordingCanvas::Call::Kind::Rectangle);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front().y2, 600 - 1);
  EXPECT_EQ(frames.front().x1, 200);
  EXPECT_EQ(frames.front().x2, 200 + 600);
}

TEST(CoursePicture, AGrillageShowsItsBendingMomentInTheInset) {
  GrillageCantileverCourse g;
  ASSERT_TRUE(g.build());
  const double L = g.L, F = g.F;
  ResultsState& s = g.run.state;
  s.later.chart.CourseInset = {10, 10, 300, 600, false, courseRows(ModelKind::Grillage, false)};
  RecordingCanvas canvas;
  PictureOutput output;
  output.target = OutputTarget::Bitmap;
  ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, 600, 600);
  DrawCourseInset(c);
  // F L at the clamp, with the sign the picture's read-out gives it.
  const double atClamp = courseValueAt(s, 0, 6);
  EXPECT_NEAR(std::fabs(atClamp), F * L, 1e-6);
  EXPECT_TRUE(hasText(canvas, courseValueText(c, atClamp, 6)));
}

}  // namespace
}  // namespace tarvo::test
