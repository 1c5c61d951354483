// The value labels of the bundled portal's moment diagram: on the screen
// and in a printed PDF they stand beside the same corners on the same side,
// inside the frame, and never under a panel of the window.

#include <gtest/gtest.h>

#include <QImage>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <optional>

#include "common/core/figure_page.h"
#include "common/ui/printer_link.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/print_surface.h"
#include "postra/window/mode_commands.h"
#include "postra/window/panel_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/tests/picture_clicks.h"
#include "postra/window/tests/printed_pdf.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

const std::filesystem::path kExamples = TARVO_EXAMPLES;
constexpr double kPointsPerMm = 72 / 25.4;

// The bounding boxes of the label boxes on the screen picture: its cyan
// pixels, grouped by rows and columns that touch.
std::vector<QRect> labelBoxes(const QImage& picture) {
  std::vector<QRect> boxes;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if ((picture.pixel(x, y) & 0xFFFFFF) != 0x00FFFF) continue;
      auto near = std::find_if(boxes.begin(), boxes.end(), [&](const QRect& r) { return r.adjusted(-2, -2, 2, 2).contains(x, y); });
      if (near == boxes.end()) boxes.emplace_back(x, y, 1, 1);
      else *near = near->united(QRect(x, y, 1, 1));
    }
  return boxes;
}

// The portal of examples/ (columns 5 m, ridge 6.5 m, span 8 m, clamped
// feet) computed, its results window 800 x 800 showing the moments of
// variant 1 ("Stałe": self weight and 6 kN/m on the rafters).
class PrintedLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    std::filesystem::copy(kExamples / "portal", dir.path(), std::filesystem::copy_options::recursive);
    solved = prepareAndSolve(JobFiles(dir.path(), "PORTAL"));
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    // A4 less the printer's 7 mm on each side: a printed mm is a mm.
    ASSERT_TRUE(settings.RegWriteString("DRUKARKA", "PrintSkala", "196"));
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "PORTAL.PRS").string());
    w->startProgram() = [](const ProgramStart&) { return Status::ok(); };
    w->resize(800, 800);
    w->show();
    ASSERT_TRUE(state.stage2Done);
    w->modes().modeButtonClick(ResultMenu::Forces, false);
    for (int b = 1; b <= 10; ++b)
      if (auto* button = w->PanelSklad->findChild<QToolButton*>(QString("SpeedButtonSklad%1").arg(b));
          button && button->isVisible() && button->text() == "Mg")
        w->modes().SpeedButtonSkladClick(b);
    ASSERT_EQ(state.modes.ForceComponent, 6);
    ASSERT_TRUE(w->PanelSklad->isVisible());
  }
  void TearDown() override {
    if (w) w->closeWithoutQuestion();
  }
  // The screen point of a model node.
  QPoint corner(int modelNode) const { return nodeOnPicture(state, state.model.NodeIndexOfNumber[modelNode]); }
  QImage screen() {
    w->PaintBoxSzkic->repaint();
    return w->PaintBoxSzkic->grab().toImage();
  }

  TempFolder dir;
  SolvedJob solved;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  std::unique_ptr<TFormWyniki> w;
};

TEST_F(PrintedLabels, CornerLabelsStandAlikeOnScreenAndPaperInsideTheFrame) {
  // An independent stiffness solution of the frame (in-plane bending about
  // the sections' strong axes, steel of 7850 kg/m3) gives 15.875 kNm at the
  // feet and 24.259 kNm at the eaves, hogging, and 19.750 kNm at the ridge;
  // the diagram's extremes are the eaves' moments of the two signs of the
  // bars' own axes.
  EXPECT_NEAR(solved.forces(1, 1).endForces[11], 24.259, 0.001);
  EXPECT_NEAR(solved.forces(1, 4).endForces[11], -24.259, 0.001);
  EXPECT_NEAR(solved.forces(1, 2).endForces[11], 19.750, 0.001);

  // On the screen: the largest right of and above the left eave, the
  // smallest left of (towards the middle) and below the right eave.
  const QImage picture = screen();
  grabWindow(*w, "portal_moments.png");
  const std::vector<QRect> boxes = labelBoxes(picture);
  ASSERT_EQ(boxes.size(), 2u);
  const QPoint leftEave = corner(2), rightEave = corner(4);
  const QRect& first = boxes[0].top() < boxes[1].top() ? boxes[0] : boxes[1];
  const QRect& second = boxes[0].top() < boxes[1].top() ? boxes[1] : boxes[0];
  EXPECT_GT(first.left(), leftEave.x());
  EXPECT_LT(first.bottom(), leftEave.y());
  EXPECT_LT(second.right(), rightEave.x());
  EXPECT_GT(second.top(), rightEave.y());

  // On paper, a 180 x 120 mm figure at the job's margins: 8 m x 6.5 m
  // within 10 mm borders is 1:66 (trunc(6500 / 100) + 1), the model's
  // middle (4 m, 3.25 m) at the figure's. The labels keep their sides of
  // the eaves and stay inside the frame.
  state.JobHeader.drawingWidth = 180;
  state.JobHeader.drawingHeight = 120;
  state.JobHeader.paperFormat = kFormatOther;
  PictureSettings& p = state.PictureCaption;
  p.NoCaptionDialog = true;
  PrinterLink printer;
  const std::filesystem::path pdf = dir / "momenty.pdf";
  printer.makePrinter = [&pdf] { return makePdfPrinter(pdf.string(), 300); };
  w->commands().pictureLinks.printer = &printer;
  w->SpeedButtonRysuj->click();
  endPrintout(state.lists.printerPage, printer);
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
    std::filesystem::copy_file(pdf, std::filesystem::path(folder) / "portal_moments.pdf",
                               std::filesystem::copy_options::overwrite_existing);

  std::optional<PdfWord> largest, smallest, scale;
  for (const PdfWord& word : pdfWords(pdf)) {
    if (word.text == "24,26kNm") largest = word;
    if (word.text == "-24,26kNm") smallest = word;
    if (word.text == "1:66") scale = word;
  }
  ASSERT_TRUE(largest && smallest && scale);
  const double mm = kPointsPerMm;
  // The frame in mm from the paper's edges: the job's margins, 7 mm at
  // least (the printer's own).
  const double left = std::max<int>(state.JobHeader.leftMargin, 7), top = std::max<int>(state.JobHeader.topMargin, 7);
  const double frameLeft = left * mm, frameTop = top * mm, frameRight = (left + 180) * mm,
               frameBottom = (top + 120) * mm;
  auto paperX = [&](double x) { return (left + 90 + (x - 4) * 1000 / 66) * mm; };
  auto paperY = [&](double z) { return (top + 60 - (z - 3.25) * 1000 / 66) * mm; };
  for (const PdfWord& label : {*largest, *smallest}) {
    SCOPED_TRACE(label.text);
    EXPECT_GT(label.xMin, frameLeft);
    EXPECT_LT(label.xMax, frameRight);
    EXPECT_GT(label.yMin, frameTop);
    EXPECT_LT(label.yMax, frameBottom);
  }
  EXPECT_GT(largest->xMin, paperX(0));
  EXPECT_LT(largest->yMax, paperY(5));
  EXPECT_LT(smallest->xMax, paperX(8));
  EXPECT_GT(smallest->yMin, paperY(5));
  // 2 mm from the eave to the box, as 5 pixels on the screen.
  EXPECT_NEAR(largest->xMin, paperX(0) + 2 * mm, 2 * mm);
  EXPECT_NEAR(smallest->yMin, paperY(5) + 2 * mm, 2 * mm);
}

// The composition panel moved over the right eave's label: the label turns
// to another side of its place, out from under the panel.
TEST_F(PrintedLabels, NoLabelHidesUnderAPanel) {
  const std::vector<QRect> before = labelBoxes(screen());
  ASSERT_EQ(before.size(), 2u);
  const QRect& label = before[0].top() < before[1].top() ? before[1] : before[0];
  w->PanelSklad->move(label.center() - QPoint(w->PanelSklad->width() / 2, w->PanelSklad->height() / 2));
  const std::vector<QRect> after = labelBoxes(screen());
  grabWindow(*w, "portal_moments_panel.png");
  ASSERT_EQ(after.size(), 2u);
  const QRect panel = w->PanelSklad->geometry().translated(-w->PaintBoxSzkic->pos());
  for (const QRect& box : after) EXPECT_FALSE(box.intersects(panel)) << box.x() << "," << box.y();
}

}  // namespace
}  // namespace tarvo::test
