// "Rysuj" and "Animacja" of the results window on a computed 10 m x 4 m
// portal: the printed figure in a PDF file read back as text, the page
// dialog's turns on a recorded printer, the picture files read back by
// pixels, the clipboard, a file that cannot be written, and the animation
// driven tick by tick.

#include <gtest/gtest.h>

#include <QTest>

#include <QAction>
#include <QProcess>
#include <QFrame>
#include <QTimer>
#include <QToolButton>

#include "common/ui/printer_link.h"
#include "platform/core/file_system.h"
#include "common/picture/view_math.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/print_surface.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_view.h"
#include "postra/picture/picture_output.h"
#include "postra/window/mode_commands.h"
#include "postra/window/panel_commands.h"
#include "postra/window/results_animation.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/tests/printed_pdf.h"
#include "tests/support/pcx_decoder.h"
#include "tests/support/printed_portal.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// A printer surface whose recording outlives the document it prints.
class KeptSurface : public PrintSurface {
 public:
  explicit KeptSurface(RecordingPrintSurface& kept) : kept_(kept) {}
  bool begin() override { return kept_.begin(); }
  bool active() const override { return kept_.active(); }
  void newPage() override { kept_.newPage(); }
  void end() override { kept_.end(); }
  QSize pageSize() const override { return kept_.pageSize(); }
  int dotsPerInch() const override { return kept_.dotsPerInch(); }
  std::string printerName() const override { return kept_.printerName(); }
  Canvas& canvas() override { return kept_.canvas(); }

 private:
  RecordingPrintSurface& kept_;
};

class PictureOutputWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_EQ(computedPortal(dir.path(), "RAMA", 10, 4).outcome.end, RunEnd::Computed);
    // A4 less the printer's 7 mm on each side: a printed mm is a mm.
    ASSERT_TRUE(settings.RegWriteString("DRUKARKA", "PrintSkala", "196"));
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "RAMA.PRS").string());
    w->startProgram() = [](const ProgramStart&) { return Status::ok(); };
    w->show();
    ASSERT_TRUE(state.stage2Done);
    // The frame kept undeformed (deflection scale fixed at 0): the
    // projection is 10 x 4 m.
    state.dialogs.ConstantDeflectionScale = true;
    state.DeflectionScale = 0;
    // Seen as a projection onto XZ, which the printed title gives a scale.
    SetViewDirection(state.JobHeader, ViewDirectionKind::Projection, 2);
    refit(state, ui);
    ASSERT_DOUBLE_EQ(state.picture.view.projection.du, 10);
    w->commands().pictureLinks.printer = &printer;
    w->commands().pictureLinks.clipboard = [this](const QImage& image) { clipboard = image; };
    state.JobHeader.drawingWidth = 180;
    state.JobHeader.drawingHeight = 120;
    state.JobHeader.paperFormat = kFormatOther;
  }
  void TearDown() override {
    if (w) w->closeWithoutQuestion();
  }
  // A series that skips both dialogs, numbered after "Rys.7. Rama".
  void series() {
    PictureSettings& p = state.PictureCaption;
    p.NoCaptionDialog = p.NumberOn = p.PrefixOn = true;
    p.CaptionPrefix = "Rys.";
    p.Caption = "Rys.7. Rama";
    p.FigureNumber = 7;
  }
  void toFile(bool pcx, std::filesystem::path folder) {
    series();
    PictureSettings& p = state.PictureCaption;
    p.ToFile = true;
    p.Pcx = pcx;
    p.Rasters = pcx;
    p.Width = 640;
    p.Height = 480;
    p.Folder = folder.string();
    p.FileName = "Rys1";
  }
  void rysuj() { w->SpeedButtonRysuj->click(); }

  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  PrinterLink printer;
  QImage clipboard;
  std::unique_ptr<TFormWyniki> w;
};

// 10 m x 4 m on a 180 x 120 mm figure prints at 1:63; the screen keeps its
// scale and zoom.
TEST_F(PictureOutputWindow, FigurePrintedIntoAPdfFileAtOneToSixtyThree) {
  series();
  const std::filesystem::path pdf = dir / "wydruk.pdf";
  printer.makePrinter = [&pdf] { return makePdfPrinter(pdf.string(), 300); };
  const ViewState before = state.picture.view;
  const double zoom = state.ZoomFactor;
  rysuj();
  EXPECT_EQ(state.PictureCaption.Caption, "Rys.8. Rama");
  EXPECT_EQ(state.lists.printerPage.FiguresOnPage, 1);
  endPrintout(state.lists.printerPage, printer);
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Skala 1:63"), std::string::npos) << text;
  EXPECT_NE(text.find("Rys.8. Rama"), std::string::npos) << text;
  EXPECT_EQ(state.picture.view.FitScale, before.FitScale);
  EXPECT_EQ(state.picture.view.OffsetX, before.OffsetX);
  EXPECT_EQ(state.picture.view.OffsetY, before.OffsetY);
  EXPECT_EQ(state.ZoomFactor, zoom);
  EXPECT_TRUE(w->SpeedButtonRysuj->isEnabled());
}

// The read-outs of the reactions of both supports, made in variant 1 (the
// wind, 10 kN along X) and repainted; variant 2 (20 kN down) is loaded
// without a repaint. The printed figure carries the sums of variant 2, as
// equilibrium gives them: RX = 0 and RZ = 20 kN.
TEST_F(PictureOutputWindow, APrintedFigureLabelsTheVariantItShows) {
  w->modes().modeButtonClick(ResultMenu::Reactions, false);
  ASSERT_TRUE(state.modes.ReactionMode);
  state.options.fullMenu = true;
  state.later.readoutOptions.reactions.components = {true, false, true, false, false, false};
  state.pick.flag(PendingAction::ReactionReadout) = true;
  const std::int32_t left = state.model.NodeIndexOfNumber[1], right = state.model.NodeIndexOfNumber[4];
  state.later.ReadoutPlaces = {{left, 0, 0, 0}, {right, 0, 0, 0}};
  state.variants.CurrentVariant = {1, 1};
  ResultsView quiet;
  ResultsContext context{settings, ui, quiet, {}};
  ASSERT_TRUE(LoadVariantResults(state, context) == VariantLoad::Loaded);
  PrepareReadouts(state, ui);
  EXPECT_EQ(state.later.readouts.marks.sumText.rfind("Suma odczytanych: RX=-10", 0), 0u)
      << state.later.readouts.marks.sumText;

  state.variants.CurrentVariant = {2, 1};
  ASSERT_TRUE(LoadVariantResults(state, context) == VariantLoad::Loaded);
  series();
  const std::filesystem::path pdf = dir / "odczyty.pdf";
  printer.makePrinter = [&pdf] { return makePdfPrinter(pdf.string(), 300); };
  rysuj();
  endPrintout(state.lists.printerPage, printer);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("RZ=20"), std::string::npos) << text;
  EXPECT_EQ(text.find("RX=-10"), std::string::npos) << text;
}

// Three figures of 80 mm to a page: the page dialog before the first two,
// the third printed without it, and the full page ends the document.
TEST_F(PictureOutputWindow, PageDialogTwiceThenTheThirdFigureEndsThePage) {
  state.JobHeader.drawingHeight = 80;
  RecordingPrintSurface surface;
  printer.makeSurface = [&surface] { return std::make_unique<KeptSurface>(surface); };
  ModalDialogScript script;
  for (int k = 0; k < 3; ++k) {
    script.thenPress("ButtonOk");  // "Podpis rysunku" with "Drukarka"
    if (k < 2) script.thenPress("ButtonOK");  // "Rysunek"
  }
  for (int k = 0; k < 3; ++k) rysuj();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(",").toStdString();
  EXPECT_EQ(script.answered().count("Rysunek"), 2);
  EXPECT_EQ(surface.jobsBegun(), 1);
  EXPECT_EQ(surface.jobsEnded(), 1);
  ASSERT_EQ(surface.pages().size(), 1u);
  // Three figures, each in its frame and with its caption.
  int captions = 0;
  for (const auto& call : surface.pages()[0].callsOf(RecordingCanvas::Call::Kind::Text))
    captions += call.text == "Rama portalowa";
  EXPECT_EQ(captions, 3);
  EXPECT_TRUE(state.lists.printerPage.PrintJobClosed);
  EXPECT_EQ(state.lists.printerPage.FiguresOnPage, 0);
}

// A series of three figures on A5 (two to a page, top and bottom) into PDF
// files: the full first page is a document of its own with the first two,
// one under the other; the third begins the next document.
TEST_F(PictureOutputWindow, ThreeFiguresOnA5FillTwoPages) {
  series();
  state.JobHeader.paperFormat = 0;  // A5
  state.JobHeader.drawingHeight = 0;
  state.JobHeader.drawingWidth = 0;
  int documents = 0;
  auto pdf = [this](int n) { return dir / ("a5-" + std::to_string(n) + ".pdf"); };
  printer.makePrinter = [&] { return makePdfPrinter(pdf(++documents).string(), 300); };
  for (int k = 0; k < 2; ++k) rysuj();
  EXPECT_TRUE(state.lists.printerPage.PrintJobClosed);
  rysuj();
  endPrintout(state.lists.printerPage, printer);
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  ASSERT_EQ(documents, 2);
  ASSERT_EQ(pdfPages(pdf(1)), 1);
  ASSERT_EQ(pdfPages(pdf(2)), 1);
  const std::string first = pdfText(pdf(1));
  EXPECT_NE(first.find("Rys.8. Rama"), std::string::npos) << first;
  EXPECT_NE(first.find("Rys.9. Rama"), std::string::npos) << first;
  EXPECT_NE(pdfText(pdf(2)).find("Rys.10. Rama"), std::string::npos);
  EXPECT_GT(pdfWordTop(pdf(1), "Rys.9."), pdfWordTop(pdf(1), "Rys.8.") + 100);
}

// Two figures of a page each, printed into files in one run, each file
// named by the user when its document begins: two whole PDFs, the first
// whole before the second print, each with its own figure.
TEST_F(PictureOutputWindow, TwoFiguresPrintedToTwoFileNamesGiveTwoPdfs) {
  series();
  state.JobHeader.drawingHeight = 200;  // one figure a page
  printer.setPrintToFile(true, QString::fromStdString((dir / "RAMA.PDF").string()));
  const std::filesystem::path named[] = {dir / "pierwszy.pdf", dir / "drugi.pdf"};
  std::size_t asked = 0;
  printer.askOutputFile = [&](const std::filesystem::path&) {
    return asked < 2 ? std::optional(named[asked++]) : std::nullopt;
  };
  rysuj();
  EXPECT_TRUE(state.lists.printerPage.PrintJobClosed);
  EXPECT_EQ(pdfPages(named[0]), 1) << "the first file is whole at once";
  rysuj();
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  ASSERT_EQ(asked, 2u);
  const char* captions[] = {"Rys.8. Rama", "Rys.9. Rama"};
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(named[k].string());
    EXPECT_EQ(pdfPages(named[k]), 1);
    const std::string text = pdfText(named[k]);
    EXPECT_NE(text.find(captions[k]), std::string::npos) << text;
    EXPECT_EQ(text.find(captions[1 - k]), std::string::npos) << text;
    if (const char* pictures = std::getenv("TARVO_PICTURES"))
      std::filesystem::copy_file(named[k], std::filesystem::path(pictures) / ("results_" + named[k].filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

// Two A5 figures on an A4 page, the job's margins inside the printer's
// 7 mm: 210 - 10 - 7 = 193 mm by 148 - 12 - 7 = 129 mm, the first 12 mm
// from the paper's top, the second 129 + 5 mm under it. 10 m x 4 m with
// 10 mm free: trunc(10000 / 173) + 1 = 58 across, trunc(4000 / 109) + 1 = 37
// up, so 1:58. Straight on the paper and through a picture in memory alike.
TEST_F(PictureOutputWindow, EachOfTwoFiguresOfAPageHoldsItsModel) {
  series();
  state.JobHeader.paperFormat = 0;  // A5
  state.JobHeader.drawingHeight = 0;
  state.JobHeader.drawingWidth = 0;
  state.JobHeader.topMargin = 12;
  state.JobHeader.leftMargin = 10;
  for (bool straight : {true, false}) {
    SCOPED_TRACE(straight ? "XP" : "bez XP");
    ASSERT_TRUE(settings.RegWriteBool("DRUKARKA", "XP", straight));
    const std::filesystem::path pdf = dir / (straight ? "xp.pdf" : "bitmapa.pdf");
    printer.makePrinter = [&pdf] { return makePdfPrinter(pdf.string(), 300); };
    rysuj();
    rysuj();
    endPrintout(state.lists.printerPage, printer);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    ASSERT_EQ(pdfPages(pdf), 1);
    if (straight) EXPECT_NE(pdfText(pdf).find("Skala 1:58"), std::string::npos) << pdfText(pdf);
    expectPortalsInFrames(renderedPage(pdf, 1, 300), {{10, 12, 193, 129}, {10, 146, 193, 129}}, 58, 10, 4, 180);
  }
}

// One figure to a page without "HP4L": each figure's page ends its
// document.
TEST_F(PictureOutputWindow, OneFigureToAPageEndsEachDocument) {
  state.JobHeader.drawingHeight = 200;
  RecordingPrintSurface surface;
  printer.makeSurface = [&surface] { return std::make_unique<KeptSurface>(surface); };
  ModalDialogScript script;
  for (int k = 0; k < 2; ++k) script.thenPress("ButtonOk").thenPress("ButtonOK");
  rysuj();
  EXPECT_TRUE(state.lists.printerPage.PrintJobClosed);
  EXPECT_EQ(surface.jobsEnded(), 1);
  rysuj();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(script.answered().count("Rysunek"), 2);
  EXPECT_TRUE(state.lists.printerPage.PrintJobClosed);
  EXPECT_EQ(surface.jobsBegun(), 2);
  EXPECT_EQ(surface.jobsEnded(), 2);
  EXPECT_EQ(surface.pages().size(), 2u);
}

TEST_F(PictureOutputWindow, BmpFileFramedInsideItsRightColumn) {
  toFile(false, dir.path());
  rysuj();
  EXPECT_TRUE(ui.messages().empty());
  const QImage image(QString::fromStdString((dir / "Rys1.BMP").string()));
  ASSERT_EQ(image.size(), QSize(640, 480));
  const QRgb navy = qRgb(0, 0, 128), white = qRgb(255, 255, 255);
  for (int y : {0, 240, 479}) {
    EXPECT_EQ(image.pixel(0, y), navy) << y;
    EXPECT_EQ(image.pixel(638, y), navy) << y;
    EXPECT_EQ(image.pixel(639, y), white) << y;
  }
  EXPECT_EQ(state.PictureCaption.Caption, "Rys.8. Rama");
}

// The PCX file holds the black-and-white picture, pixel for pixel.
TEST_F(PictureOutputWindow, PcxFileIsThePictureInBlackAndWhite) {
  toFile(true, dir.path());
  // No date in the title block, so the picture drawn again is the same.
  state.JobHeader.drawingsWithoutDate = 1;
  rysuj();
  EXPECT_TRUE(ui.messages().empty());
  const auto bytes = readBytes(dir / "Rys1.PCX");
  const DecodedPcx pcx = decodePcx(bytes);
  ASSERT_EQ(pcx.xmax, 639);
  ASSERT_EQ(pcx.ymax, 479);

  // The same picture drawn again in memory, reduced by the PCX rule.
  QImage expected(640, 480, QImage::Format_RGB32);
  {
    ImageCanvas canvas(expected);
    ResultsPictureOutput out{state, ui, &settings, {}, false, ""};
    SavePictureBitmap(out, canvas);
  }
  int black = 0, differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const QRgb c = expected.pixel(x, y) & 0xFFFFFF;
      const bool white = c == 0xFFFFFF || c == 0x00FFFF || c == 0xFFFF00;
      black += !pcx.white(x, y);
      differing += pcx.white(x, y) != white;
    }
  EXPECT_GT(black, 1000);
  EXPECT_EQ(differing, 0);
}

TEST_F(PictureOutputWindow, ClipboardHoldsThePictureOfTheRasterSize) {
  toFile(false, dir.path());
  state.PictureCaption.Clipboard = true;
  rysuj();
  EXPECT_EQ(clipboard.size(), QSize(640, 480));
  EXPECT_FALSE(std::filesystem::exists(dir / "Rys1.BMP"));
}

// A picture into a folder that is not there: "BŁĄD" names the file, and no
// file is left.
TEST_F(PictureOutputWindow, PictureIntoAMissingFolderIsReported) {
  for (bool pcx : {false, true}) {
    SCOPED_TRACE(pcx);
    const std::filesystem::path folder = dir / "brak";
    toFile(pcx, folder);
    rysuj();
    ASSERT_FALSE(ui.messages().empty());
    const UserMessage& m = ui.messages().back();
    EXPECT_EQ(m.title, kTitleError);
    EXPECT_NE(m.text.find(pcx ? "Rys1.PCX" : "Rys1.BMP"), std::string::npos) << m.text;
    EXPECT_FALSE(std::filesystem::exists(folder));
  }
}

// "Animacja": the deflected shape swings on the one timer of the program,
// "Pokaż", "Rysuj", "Osie", "Fragment" and "Powiększ" are off while it
// does; unticking stops the timer, frees the picture and enables them.
TEST_F(PictureOutputWindow, AnimationRunsTickByTickUntilUnticked) {
  const auto sideButtons = [this] {
    return std::vector<QToolButton*>{w->SpeedButtonPokaz, w->SpeedButtonRysuj, w->SpeedButtonOsie,
                                     w->SpeedButtonFragment, w->SpeedButtonPowieksz};
  };
  ResultsAnimation& animation = w->animation();
  state.dialogs.ConstantDeflectionScale = false;
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::Animacja);
  EXPECT_TRUE(state.options.animation);
  EXPECT_TRUE(state.modes.DeflectionMode);
  EXPECT_TRUE(animation.running());
  EXPECT_EQ(animation.timer().interval(), 25);
  EXPECT_EQ(w->findChildren<QTimer*>().size(), 1);
  EXPECT_FALSE(w->PanelSklad->isVisible());
  for (QToolButton* b : sideButtons()) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_EQ(animation.frames().AnimationFrame, 1);
  ASSERT_FALSE(animation.image().isNull());
  EXPECT_LE(animation.image().width(), w->PaintBoxSzkic->width());
  EXPECT_LE(animation.image().height(), w->PaintBoxSzkic->height());

  // The first frame shows the displaced shape, frame 17 its mirror image.
  const QImage first = w->PaintBoxSzkic->grab().toImage();
  for (int k = 1; k < 17; ++k) animation.tick();
  EXPECT_EQ(animation.frames().AnimationFrame, 17);
  const QImage mirrored = w->PaintBoxSzkic->grab().toImage();
  EXPECT_NE(first, mirrored);
  for (int k = 0; k < 16; ++k) animation.tick();
  EXPECT_EQ(animation.frames().AnimationFrame, 1);
  EXPECT_EQ(w->PaintBoxSzkic->grab().toImage(), first);

  // The deflection menu opened again shows the swing going on, the item
  // ticked; triggering the item stops it and the picture stands still.
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  EXPECT_TRUE(animation.running());
  QAction* item = w->modes().action(ResultMenu::Deflections, ModeItem::Animacja);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isChecked());
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(state.options.animation);
  EXPECT_FALSE(animation.running());
  const QImage stopped = w->PaintBoxSzkic->grab().toImage();
  QTest::qWait(500);
  EXPECT_EQ(w->PaintBoxSzkic->grab().toImage(), stopped);
  EXPECT_TRUE(animation.image().isNull());
  for (QToolButton* b : sideButtons()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

}  // namespace
}  // namespace tarvo::test
