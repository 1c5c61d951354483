// The decisions of the picture output and the pictures it draws off the
// screen, on a computed frame.

#include "postra/picture/picture_output.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "common/picture/view_math.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/state/results_view.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

TEST(PictureOutput, SeriesCaptions) {
  PictureSettings p;
  p.NoCaptionDialog = p.NumberOn = p.PrefixOn = true;
  p.CaptionPrefix = "Rys.";
  p.Caption = "Rys.7. Rama";
  p.FigureNumber = 7;
  for (const char* expected : {"Rys.8. Rama", "Rys.9. Rama"}) {
    advanceFigureSeries(p);
    EXPECT_EQ(p.Caption, expected);
  }
  EXPECT_EQ(p.FigureNumber, 9);

  // A "." of the title survives the new head.
  p.Caption = "Rys.9.Rama 1.5 m";
  advanceFigureSeries(p);
  EXPECT_EQ(p.Caption, "Rys.10.Rama 1.5 m");

  // Without the leading text the number, "." and the rest are appended.
  p.PrefixOn = false;
  p.Caption = "Rama";
  advanceFigureSeries(p);
  EXPECT_EQ(p.Caption, "Rama11.Rama");

  // Outside a series nothing changes.
  for (auto [dialog, numbered] : {std::pair{false, true}, std::pair{true, false}}) {
    PictureSettings q = p;
    q.NoCaptionDialog = dialog;
    q.NumberOn = numbered;
    advanceFigureSeries(q);
    EXPECT_EQ(q.Caption, p.Caption);
    EXPECT_EQ(q.FigureNumber, p.FigureNumber);
  }
}

TEST(PictureOutput, ScalesOfPicturesAndPrintedFigures) {
  // 640 x 480 at fill 0.8: (639 x 0.8) / 10 = 51.12 across, 480 x 0.8 / 4 = 96 up.
  EXPECT_DOUBLE_EQ(bitmapFitScale(640, 480, 0.8, 10, 4), 51.12);
  EXPECT_DOUBLE_EQ(bitmapFitScale(640, 480, 0.8, 1, 4), 96);
  // A direction without extent leaves the other to decide; none gives 1e20.
  EXPECT_DOUBLE_EQ(bitmapFitScale(640, 480, 0.8, 0, 4), 96);
  EXPECT_DOUBLE_EQ(bitmapFitScale(640, 480, 0.8, 10, 0), 51.12);
  EXPECT_DOUBLE_EQ(bitmapFitScale(640, 480, 0.8, 0, 0), 1e20);

  // 10 m x 4 m on 180 x 120 mm: trunc(10000 / 160) + 1 = 63 against
  // trunc(4000 / 100) + 1 = 41.
  EXPECT_EQ(printedScaleOf(10, 4, {180, 120}), 63);
  // An exact fit still takes the next n: 8000 / 160 = 50 gives 51.
  EXPECT_EQ(printedScaleOf(8, 1, {180, 120}), 51);
  EXPECT_EQ(printedScaleOf(1, 6, {180, 120}), 61);
}

TEST(PictureOutput, FigurePlacesOnThePage) {
  PrinterPageState page;  // printer margins 7 mm
  TJobHeaderRec h;
  h.topMargin = 15;
  h.leftMargin = 25;
  const double p = 10;  // pixels per mm
  struct Case {
    int slot;
    bool vertical;
    ScreenPoint at;
  } cases[] = {
      {1, false, {180, 80}},
      // The second figure 80 + 5 mm lower.
      {2, false, {180, 930}},
      {3, false, {180, 1780}},
      // A vertical figure turns the margins with the page.
      {1, true, {80, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    page.FiguresOnPage = c.slot;
    page.VerticalFigure = c.vertical;
    EXPECT_EQ(figureOffsetOf(page, h, p, 80), c.at);
  }
  // Margins inside the printer's own stand at its edge.
  h.topMargin = h.leftMargin = 0;
  page.FiguresOnPage = 1;
  page.VerticalFigure = false;
  EXPECT_EQ(figureOffsetOf(page, h, p, 80), (ScreenPoint{0, 0}));
}

TEST(PictureOutput, PageDialogBeforeAllButTheLastOfThreeAndNeverInASeries) {
  PrinterPageState page;
  PictureSettings p;
  page.FigurePositionCount = 3;
  for (auto [counter, offered] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
    page.FiguresOnPage = counter;
    EXPECT_EQ(pageSetupOffered(page, p), offered) << counter;
  }
  page.FigurePositionCount = 1;
  page.FiguresOnPage = 0;
  EXPECT_TRUE(pageSetupOffered(page, p));
  p.NoCaptionDialog = true;
  EXPECT_FALSE(pageSetupOffered(page, p));
  p.NoCaptionDialog = false;
  page.ShowPageSetup = false;
  EXPECT_FALSE(pageSetupOffered(page, p));
}

// The computed 10 m x 4 m portal kept undeformed (deflection scale fixed
// at 0), so the projection is 10 x 4 m.
class FrameOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_EQ(computedPortal(dir.path(), "RAMA", 10, 4).outcome.end, RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "RAMA.PRS").string()));
    run.state.dialogs.ConstantDeflectionScale = true;
    run.state.DeflectionScale = 0;
    // Seen as a projection onto XZ, which the printed title gives a scale.
    SetViewDirection(run.state.JobHeader, ViewDirectionKind::Projection, 2);
    refit(run.state, run.ui);
    const ProjectionExtents& e = run.state.picture.view.projection;
    ASSERT_DOUBLE_EQ(e.du, 10);
    ASSERT_DOUBLE_EQ(e.dv, 4);
    run.state.JobHeader.drawingWidth = 180;
    run.state.JobHeader.drawingHeight = 120;
    run.state.PictureCaption.Caption = "Rys.1. Rama";
  }
  ResultsPictureOutput output() { return {run.state, run.ui, &run.settings, {}, false, "15.12.2026"}; }

  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
};

// A white 640 x 480 picture framed from x = 0 to 638: the picture is drawn
// one pixel narrower than the bitmap. The screen's view is back afterwards.
TEST_F(FrameOutput, BitmapIsFramedOnePixelInsideItsRightEdge) {
  ResultsState& s = run.state;
  s.PictureCaption.Width = 640;
  s.PictureCaption.Height = 480;
  const ViewState before = s.picture.view;
  QImage image(640, 480, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    ImageCanvas canvas(image);
    ResultsPictureOutput out = output();
    SavePictureBitmap(out, canvas);
  }
  const QRgb navy = qRgb(0, 0, 128), white = qRgb(255, 255, 255);
  for (int y : {0, 100, 240, 479}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(image.pixel(0, y), navy);
    EXPECT_EQ(image.pixel(638, y), navy);
    EXPECT_EQ(image.pixel(639, y), white);
  }
  EXPECT_EQ(image.pixel(320, 0), navy);
  EXPECT_EQ(image.pixel(320, 479), navy);
  EXPECT_EQ(image.pixel(320, 300), white);
  EXPECT_EQ(s.picture.view.FitScale, before.FitScale);
  EXPECT_EQ(s.picture.view.ZoomFactor, before.ZoomFactor);
  EXPECT_EQ(s.picture.view.NodeScreenPoints[1], before.NodeScreenPoints[1]);
}

// On a page of 10 pixels per mm (A4, 1970 pixels over "PrintSkala" 197)
// the figure of 180 x 120 mm is printed at 1:63: 10 m of frame are
// 10000 / 63 = 158.7 mm, 1587 pixels apart. The screen keeps its view.
TEST_F(FrameOutput, PrintedFigureAtOneToSixtyThree) {
  ResultsState& s = run.state;
  s.ZoomFactor = 2;
  s.picture.view.ZoomFactor = 2;
  const ViewState before = s.picture.view;
  RecordingCanvas paper;
  ResultsPictureOutput out = output();
  const Result<int> n = PrintPicture(out, {paper, 1970, 2970});
  ASSERT_TRUE(n) << n.message();
  EXPECT_EQ(*n, 63);
  std::vector<int> xs;
  for (const auto& call : paper.callsOf(RecordingCanvas::Call::Kind::Text))
    if (call.text == "Skala 1:63") xs.push_back(call.x1);
  EXPECT_EQ(xs.size(), 1u);
  bool beam = false;
  for (const auto& call : paper.callsOf(RecordingCanvas::Call::Kind::Line))
    beam = beam || (call.y1 == call.y2 && std::abs(call.x2 - call.x1) == 1587);
  EXPECT_TRUE(beam);
  EXPECT_EQ(s.picture.view.FitScale, before.FitScale);
  EXPECT_EQ(s.ZoomFactor, 2);
  EXPECT_EQ(s.picture.view.ZoomFactor, 2);
  EXPECT_EQ(s.picture.view.OffsetX, before.OffsetX);
  EXPECT_EQ(s.picture.view.NodeScreenPoints[2], before.NodeScreenPoints[2]);
}

TEST_F(FrameOutput, FigureOfTwentyMillimetresIsRefusedWithNothingDrawn) {
  for (auto [width, height] : {std::pair{20, 120}, std::pair{180, 20}, std::pair{0, 0}}) {
    run.state.JobHeader.drawingWidth = width;
    run.state.JobHeader.drawingHeight = height;
    run.state.JobHeader.paperFormat = kFormatOther;
    RecordingCanvas paper;
    ResultsPictureOutput out = output();
    const Result<int> n = PrintPicture(out, {paper, 1970, 2970});
    EXPECT_FALSE(n);
    EXPECT_EQ(n.message(), "Za mały rysunek");
    EXPECT_TRUE(paper.calls().empty());
  }
}

// A label without a description in the job's language is told once per
// output, after it.
TEST_F(FrameOutput, MissingDescriptionsAreToldOncePerOutput) {
  run.state.PictureCaption.Width = 320;
  run.state.PictureCaption.Height = 240;
  ResultsPictureOutput out = output();
  out.translate = [&out](std::string_view term, std::string_view suffix) {
    out.missingDescription = true;
    return std::string(term) + std::string(suffix);
  };
  QImage image(320, 240, QImage::Format_RGB32);
  ImageCanvas canvas(image);
  SavePictureBitmap(out, canvas);
  RecordingCanvas paper;
  ASSERT_TRUE(PrintPicture(out, {paper, 1970, 2970}));
  const auto texts = run.texts();
  ASSERT_EQ(texts.size(), 2u);
  for (const std::string& t : texts) EXPECT_EQ(t, "UWAGA Brak opisu niektórych haseł / w obcym języku");
}

}  // namespace
}  // namespace tarvo::test
