#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <fstream>
#include <sstream>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/support_records.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/print_surface.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/printed_portal.h"
#include "tests/support/temp_folder.h"
#include "vavez/window/main_window.h"
#include "vavez/window/job/picture_commands.h"
#include "common/ui/printer_link.h"

namespace tarvo {
namespace {

using test::pdfPageCount;
using test::pdfText;

// Rows of page 1 (at 72 dots per inch) that are darker than `gray` over
// most of their width: the frames of the printed figures.
std::vector<int> frameRows(const std::filesystem::path& pdf, int gray = 128) {
  const std::filesystem::path png = pdf.parent_path() / "page";
  PatientWait wait;
  (void)runProgram({"pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", pdf.string(), png.string()}, {}},
                   wait);
  QImage image(QString::fromStdString(png.string() + ".png"));
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < gray;
    if (dark > image.width() / 2 && (rows.empty() || rows.back() < y - 2)) rows.push_back(y);
  }
  return rows;
}

// A plane frame 4 m wide and 3 m high in the XZ projection, never printed
// (no figure size in its header), shown in the editor's window.
class PictureCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    editor = std::make_unique<EditorState>(JobFiles(temp.path(), "Rama"));
    TJobHeaderRec& h = editor->store.header;
    h.modelKind = static_cast<std::uint8_t>(ModelKind::PlaneFrame);
    h.fillFactor = 0.8f;
    h.title = "Rama";
    SetViewDirection(h, ViewDirectionKind::Projection, 2);
    TBarRec a, b;
    a.firstNode = 1, a.secondNode = 2, b.firstNode = 2, b.secondNode = 3;
    editor->store.replaceGeometry({{0, 0, 0}, {0, 0, 3}, {4, 0, 3}}, {a, b});
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    registerPictureServices(*editor, [this] { return form.get(); }, settings, ui);
    form->resize(900, 700);
    ViewState& v = editor->view;
    v.area = {0, 0, 800, 600};
    const ViewTables t{editor->store.NodeTable(), editor->store.BarTable(), editor->store.NodeVisible(),
                       editor->store.BarVisible()};
    ComputeModelExtents(v, t, h);
    ProjectModel(v, t, h, {}, {});
    CentreView(v, t, viewMatrixOf(h), {}, {}, ui, 400, 300, v.ViewCentre.u, v.ViewCentre.v);
    // Printed figures go out at once, numbered after "Rys.3.Rama 1.5 m".
    PictureSettings& p = editor->picture;
    p.NoCaptionDialog = p.PrefixOn = p.NumberOn = true;
    p.CaptionPrefix = "Rys.";
    p.Caption = "Rys.3.Rama 1.5 m";
    p.FigureNumber = 3;
    form->printerLink().makePrinter = [this] {
      ++documents;
      return makePdfPrinter(pdf(documents).string(), 300);
    };
  }
  std::filesystem::path pdf(int n) const { return temp.path() / ("wydruk" + std::to_string(n) + ".pdf"); }

  test::TempFolder temp;
  std::unique_ptr<EditorState> editor;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<TFormDane> form;
  int documents = 0;
};

// A5 within the printer's 7 mm: 196 x 134 mm, two on a page. The scale keeps
// 10 mm free: trunc(4000 / 176) + 1 = 23 across, trunc(3000 / 114) + 1 = 27
// up, so 1:27.
TEST_F(PictureCommands, TwoA5FiguresShareAPageOneUnderTheOther) {
  // The printable width of A4 within 7 mm margins, so a printed mm is a mm.
  editor->printer.PrintableWidth = 196;
  const ViewState before = editor->view;
  form->SavePicture();
  EXPECT_EQ(editor->picture.Caption, "Rys.4.Rama 1.5 m");
  EXPECT_EQ(editor->printer.FiguresOnPage, 1);
  EXPECT_FALSE(editor->printer.PrintJobClosed);
  form->SavePicture();
  EXPECT_EQ(editor->picture.Caption, "Rys.5.Rama 1.5 m");
  // The full page ends its document.
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  EXPECT_EQ(editor->printer.FiguresOnPage, 0);
  ASSERT_EQ(documents, 1);
  EXPECT_EQ(pdfPageCount(pdf(1)), 1);
  EXPECT_EQ(editor->output.DrawingScale, 27);

  const std::string text = pdfText(pdf(1), false);
  EXPECT_NE(text.find("Skala 1:27"), std::string::npos) << text;
  EXPECT_NE(text.find("Rys.4.Rama 1.5 m"), std::string::npos) << text;
  EXPECT_NE(text.find("Rys.5.Rama 1.5 m"), std::string::npos) << text;

  // Frames at 7, 141, 146 and 280 mm from the paper's top: the second
  // figure lies 134 + 5 mm lower (2.835 pixels per mm at 72 dpi).
  // The long bars of the frames are dark rows too, inside the figures.
  const std::vector<int> rows = frameRows(pdf(1));
  const double mm = 72 / 25.4;
  auto near = [&](double at) {
    return std::any_of(rows.begin(), rows.end(), [&](int y) { return std::abs(y - at * mm) <= 2; });
  };
  for (double at : {7, 141, 146, 280}) EXPECT_TRUE(near(at)) << at << " in " << ::testing::PrintToString(rows);
  EXPECT_FALSE(near(143.5)) << "no frame between the figures";
  EXPECT_GE(rows.front(), 7 * mm - 2);
  EXPECT_LE(rows.back(), 280 * mm + 2);

  EXPECT_EQ(editor->view.FitScale, before.FitScale);
  EXPECT_EQ(editor->view.NodeScreenPoints, before.NodeScreenPoints);
  EXPECT_EQ(editor->output.target, OutputTarget::Screen);
  EXPECT_EQ(editor->output.PaperOffset, ScreenPoint{});
  EXPECT_EQ(editor->output.SymbolPenWidth, 3);
}

// Two full pages printed into files in one run, each file named by the
// user when its document begins: each page ends its document, so the first
// PDF is whole before the second print, and each holds its own figure.
TEST_F(PictureCommands, TwoFiguresPrintedToTwoFileNamesGiveTwoPdfs) {
  editor->store.header.paperFormat = 1;  // A4, one figure a page
  editor->store.header.portrait = 1;
  PrinterLink& link = form->printerLink();
  link.makePrinter = nullptr;  // the suite's own printer, into the files named
  link.setPrintToFile(true, QString::fromStdString(editor->store.job.path("PDF").string()));
  const std::filesystem::path named[] = {temp.path() / "pierwszy.pdf", temp.path() / "drugi.pdf"};
  std::size_t asked = 0;
  link.askOutputFile = [&](const std::filesystem::path&) {
    return asked < 2 ? std::optional(named[asked++]) : std::nullopt;
  };
  form->SavePicture();
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  EXPECT_EQ(pdfPageCount(named[0]), 1) << "the first file is whole at once";
  form->SavePicture();
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_EQ(asked, 2u);
  const char* captions[] = {"Rys.4.Rama", "Rys.5.Rama"};
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(named[k].string());
    EXPECT_EQ(pdfPageCount(named[k]), 1);
    const std::string text = pdfText(named[k], false);
    EXPECT_NE(text.find(captions[k]), std::string::npos) << text;
    EXPECT_EQ(text.find(captions[1 - k]), std::string::npos) << text;
    if (const char* pictures = std::getenv("TARVO_PICTURES"))
      std::filesystem::copy_file(named[k], std::filesystem::path(pictures) / ("editor_" + named[k].filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

// With "Wyjątek" full pages of figures follow one another in one document,
// into a file as on a printer, until the series is ended; the editor's
// close ends a series left open.
TEST_F(PictureCommands, ContinuousFigureSeriesIntoAFileIsOneDocument) {
  editor->store.header.paperFormat = 1;  // A4, one figure a page
  editor->store.header.portrait = 1;
  editor->printer.ContinuousPrintJob = true;
  for (int i = 0; i < 2; ++i) form->SavePicture();
  EXPECT_FALSE(editor->printer.PrintJobClosed);
  form->close();
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  ASSERT_EQ(documents, 1);
  EXPECT_EQ(pdfPageCount(pdf(1)), 2);
  const std::string text = pdfText(pdf(1), false);
  const auto pageBreak = text.find('\f');
  ASSERT_NE(pageBreak, std::string::npos) << text;
  EXPECT_NE(text.substr(0, pageBreak).find("Rys.4.Rama"), std::string::npos) << text;
  EXPECT_NE(text.substr(pageBreak).find("Rys.5.Rama"), std::string::npos) << text;
}

// The labels of a printed figure stand inside its frame: the scale at the
// top right and the scheme's line at the top left as far below the frame's
// top line as the job line stands right of its left line.
TEST_F(PictureCommands, TopLabelsKeepTheMarginOfTheOtherLabelsFromTheFrame) {
  editor->store.header.paperFormat = 1;
  editor->store.header.portrait = 1;
  editor->output.loadsPanelShown = true;
  editor->data.CurrentScheme = 2;
  editor->scheme.CurrentSchemeRecord.name = "Siły";
  form->SavePicture();
  endPrintout(editor->printer, form->printerLink());
  ASSERT_EQ(documents, 1);
  const std::vector<int> frame = frameRows(pdf(1));
  if (const char* pictures = std::getenv("TARVO_PICTURES"))
    std::filesystem::copy_file(temp.path() / "page.png", std::string(pictures) + "/printed_figure.png",
                               std::filesystem::copy_options::overwrite_existing);
  ASSERT_GE(frame.size(), 2u);
  int checked = 0;
  for (const auto& w : test::pdfWords(pdf(1)))
    if (w.text == "Skala" || w.text == "Schemat:") {
      SCOPED_TRACE(w.text);
      ++checked;
      EXPECT_GE(w.yMin - frame.front(), 2.0) << "1 mm is 2.8 points; top " << w.yMin << " frame " << frame.front();
    }
  EXPECT_EQ(checked, 2);
}

// On a printer, "Wyjątek" keeps the document open from one full page of
// figures to the next; without it each full page ends its document.
TEST_F(PictureCommands, ContinuousJobPrintsPagesOfOneDocument) {
  editor->store.header.paperFormat = 1;  // A4, one figure a page
  editor->store.header.portrait = 1;
  // Every document of the printer goes to one recording surface.
  RecordingPrintSurface printer;
  form->printerLink().makeSurface = [&printer] {
    struct Forward : RecordingPrintSurface {
      explicit Forward(RecordingPrintSurface& to) : to(to) {}
      bool begin() override { return to.begin(); }
      bool active() const override { return to.active(); }
      void newPage() override { to.newPage(); }
      void end() override { to.end(); }
      Canvas& canvas() override { return to.canvas(); }
      RecordingPrintSurface& to;
    };
    return std::make_unique<Forward>(printer);
  };
  editor->printer.ContinuousPrintJob = false;
  for (int i = 0; i < 3; ++i) form->SavePicture();
  EXPECT_EQ(printer.jobsBegun(), 3);
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  const std::size_t pagesBefore = printer.pages().size();
  editor->printer.ContinuousPrintJob = true;
  for (int i = 0; i < 3; ++i) form->SavePicture();
  EXPECT_EQ(printer.jobsBegun(), 4);
  EXPECT_EQ(printer.pages().size(), pagesBefore + 3);
  EXPECT_FALSE(editor->printer.PrintJobClosed);
  EXPECT_TRUE(ui.messages().empty());
}

// Pictures printed into a file while an earlier list's PDF lies in the job
// folder: the new document asks for its file with a name of its own, and
// the list's file changes only when the user names it and says "Tak".
TEST_F(PictureCommands, APrintoutToAFileNeverCutsAnEarlierOneUnasked) {
  editor->store.header.paperFormat = 1;
  const std::filesystem::path list = editor->store.job.path("PDF");
  std::ofstream(list) << "lista";
  form->printerLink().setPrintToFile(true, QString::fromStdString(list.string()));
  // Proposed a new name; the user takes it.
  std::vector<std::filesystem::path> proposals;
  form->printerLink().askOutputFile = [&proposals](const std::filesystem::path& proposal) {
    proposals.push_back(proposal);
    return std::optional(proposal);
  };
  form->SavePicture();
  endPrintout(editor->printer, form->printerLink());
  ASSERT_EQ(proposals.size(), 1u);
  EXPECT_EQ(proposals[0], temp.path() / "Rama1.PDF");
  EXPECT_EQ(pdfPageCount(proposals[0]), 1);
  EXPECT_EQ(test::readBytes(list), (std::vector<std::uint8_t>{'l', 'i', 's', 't', 'a'}));

  // The file dialog: the user names the list's file and answers "Nie",
  // then gives up: nothing is printed and the list's file stays.
  form->printerLink().askOutputFile = nullptr;
  ModalDialogScript script;
  script.then([this, &list](QDialog& d) {
    auto& files = dynamic_cast<QFileDialog&>(d);
    EXPECT_EQ(files.selectedFiles().value(0).toStdString(), (temp.path() / "Rama2.PDF").string());
    QStringList buttons;
    for (const QPushButton* b : files.findChildren<QPushButton*>())
      if (b->isVisible()) buttons << b->text();
    EXPECT_TRUE(buttons.contains("Zapisz")) << buttons.join(", ").toStdString();
    EXPECT_FALSE(buttons.contains("&Open") || buttons.contains("&Otwórz")) << buttons.join(", ").toStdString();
    files.selectFile(QString::fromStdString(list.string()));
    static_cast<QDialog&>(files).accept();  // QFileDialog reads the name it was given
  });
  script.then([](QDialog& d) { d.reject(); });
  ui.addAnswer(false);
  form->SavePicture();
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  ASSERT_GE(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Plik Rama.PDF istnieje");
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  EXPECT_EQ(test::readBytes(list), (std::vector<std::uint8_t>{'l', 'i', 's', 't', 'a'}));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Rama2.PDF"));
}

// A list printed after a turned figure into the same open document keeps
// its 4 mm raster on upright pages: the figure's pixels per mm are not the
// printer's, and a turned page would lose the lines below its short side.
TEST_F(PictureCommands, ListAfterAFigureKeepsItsLineRaster) {
  editor->printer.PrintableWidth = 196;  // a printed mm is a mm
  editor->printer.ContinuousPrintJob = true;
  editor->store.header.paperFormat = 1;
  editor->store.header.portrait = 1;
  form->SavePicture();
  ASSERT_FALSE(editor->printer.PrintJobClosed);
  std::vector<std::string> lines;
  for (int i = 1; i <= 100; ++i) lines.push_back("w" + std::to_string(1000 + i));
  ModalDialogScript script;
  script.then([](QDialog& d) { ASSERT_TRUE(pressButton(d, "ButtonOK")); });
  editor->generalServices.LabelDrukujClick("Węzły", {"Nr"}, {6}, lines);
  endPrintout(editor->printer, form->printerLink());
  ASSERT_EQ(documents, 1);
  std::map<int, std::vector<double>> tops;  // page: the rows' tops in points
  for (const test::PdfWord& w : test::pdfWords(pdf(1)))
    if (w.text.size() == 5 && w.text[0] == 'w') tops[w.page].push_back(w.yMin);
  std::size_t rows = 0;
  for (const auto& [page, ys] : tops) {
    rows += ys.size();
    for (std::size_t k = 1; k < ys.size(); ++k) EXPECT_NEAR(ys[k] - ys[k - 1], 4 * 72 / 25.4, 0.3) << "page " << page;
  }
  EXPECT_EQ(rows, 100u);
}

TEST_F(PictureCommands, PrintoutThatCannotStartIsReported) {
  form->printerLink().makePrinter = [this] { return makePdfPrinter((temp.path() / "brak" / "x.pdf").string()); };
  const ViewState before = editor->view;
  form->SavePicture();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_NE(ui.messages()[0].text.find("x.pdf"), std::string::npos) << ui.messages()[0].text;
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  EXPECT_EQ(editor->printer.FiguresOnPage, 0);
  EXPECT_EQ(editor->view.FitScale, before.FitScale);
  EXPECT_EQ(editor->view.NodeScreenPoints, before.NodeScreenPoints);
  EXPECT_EQ(editor->output.target, OutputTarget::Screen);
}

TEST_F(PictureCommands, TooSmallFigureIsRefusedBeforePrinting) {
  editor->store.header.drawingWidth = 20;
  editor->store.header.drawingHeight = 100;
  form->SavePicture();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "UWAGA");
  EXPECT_EQ(ui.messages()[0].text, "Za mały rysunek");
  EXPECT_EQ(documents, 0);
  EXPECT_TRUE(editor->printer.PrintJobClosed);
}

// The caption dialog of a picture saved as a file opens with "Plik" and
// the next name; its "OK" writes <Folder>/<FileName>.BMP.
TEST_F(PictureCommands, CaptionDialogLeadsToTheFile) {
  PictureSettings& p = editor->picture;
  p.NoCaptionDialog = false;
  p.ToFile = true;
  p.FileName = "Rys3";
  p.Folder = temp.path().string();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Podpis rysunku");
    ASSERT_TRUE(setEditText(d, "EditPlik", "Rys4"));
    ASSERT_TRUE(pressButton(d, "ButtonOk"));
  });
  form->SavePicture();
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Rys4.BMP"));
  EXPECT_EQ(p.FileName, "Rys4");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(form->mainButton(MainButton::Draw)->isEnabled());
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// Through a bitmap ("XP" off) the figure lands where it lands drawn
// straight on the page, its texts now pixels of the picture.
TEST_F(PictureCommands, BitmapPathPrintsTheSameFrame) {
  editor->printer.PrintableWidth = 196;
  editor->store.header.paperFormat = 1;  // A4 along the long side: 283 x 196 mm
  editor->store.header.portrait = 1;
  settings.RegWriteBool(setup_key::kDrukarka, "XP", false);
  form->SavePicture();
  endPrintout(editor->printer, form->printerLink());
  ASSERT_EQ(documents, 1);
  EXPECT_EQ(pdfText(pdf(1), false).find("Skala"), std::string::npos);
  // A line one printer dot thick is grey at 72 dots per inch.
  const std::vector<int> rows = frameRows(pdf(1), 250);
  ASSERT_FALSE(rows.empty());
  // Landscape: the frame's top at the 7 mm margin, its bottom 196 mm lower.
  const double mm = 72 / 25.4;
  EXPECT_NEAR(rows.front(), 7 * mm, 2);
  EXPECT_NEAR(rows.back(), 203 * mm, 2);
  EXPECT_EQ(editor->output.DrawingFontSize, 0);
  EXPECT_EQ(editor->output.target, OutputTarget::Screen);
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// With the caption dialog shown, "Drukarka" leads to the page dialog, whose
// "OK" stores the page in the job header and prints the figure; the second
// figure of an A5 page fills it and is printed without the page dialog.
TEST_F(PictureCommands, PageDialogStoresThePageAndPrintsTheFigure) {
  editor->printer.PrintableWidth = 196;
  editor->picture.NoCaptionDialog = false;
  TJobHeaderRec& h = editor->store.header;
  h.topMargin = 15;
  h.leftMargin = 25;
  h.paperFormat = 2;
  // The caption dialog opens on "Drukarka", as the picture settings say.
  auto caption = [](QDialog& d) { ASSERT_TRUE(pressButton(d, "ButtonOk")); };

  ModalDialogScript script;
  script.then(caption).then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Rysunek");
    auto* format = d.findChild<QComboBox*>("ComboBoxFormat");
    ASSERT_TRUE(format);
    format->setCurrentIndex(0);  // A5: two figures, 126 x 178 mm
    ASSERT_TRUE(pressButton(d, "ButtonOK"));
  });
  script.then(caption);
  form->SavePicture();
  EXPECT_EQ(editor->printer.FiguresOnPage, 1);
  EXPECT_EQ(editor->printer.FigurePositionCount, 2);
  form->SavePicture();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  EXPECT_TRUE(ui.messages().empty());
  // The full page ends its document.
  EXPECT_EQ(editor->printer.FiguresOnPage, 0);
  EXPECT_TRUE(editor->printer.PrintJobClosed);

  const auto stored = readJobHeader(editor->store.job.path("OGL"));
  ASSERT_TRUE(stored) << stored.status().message();
  EXPECT_EQ(stored->drawingHeight, 126);
  EXPECT_EQ(stored->drawingWidth, 178);
  EXPECT_EQ(stored->topMargin, 15);
  EXPECT_EQ(stored->leftMargin, 25);
  EXPECT_EQ(stored->paperFormat, 0);
  EXPECT_EQ(stored->portrait, 0);
  EXPECT_EQ(stored->drawingsToFile, 0);
  EXPECT_EQ(stored->standardScale, 0);

  // 4 m and 3 m inside 10 mm borders: trunc(4000 / 158) + 1 = 26 across,
  // trunc(3000 / 106) + 1 = 29 up.
  ASSERT_EQ(documents, 1);
  EXPECT_EQ(pdfPageCount(pdf(1)), 1);
  const std::string text = pdfText(pdf(1), false);
  EXPECT_NE(text.find("Skala 1:29"), std::string::npos) << text;
}

// A custom page of 70 x 178 mm figures under a 15 mm top margin holds
// three: 3 x 70 + 2 x 5 = 220 mm of the 275 free. The page dialog comes
// before the first two; the begun page's keeps the height, so the frames
// stand 70 mm high and 5 mm apart: at 15, 85, 90, 160, 165 and 235 mm.
TEST_F(PictureCommands, CustomPageFramesKeepTheirHeightAndGap) {
  editor->printer.PrintableWidth = 196;  // a printed mm is a mm
  editor->picture.NoCaptionDialog = false;
  TJobHeaderRec& h = editor->store.header;
  h.paperFormat = 5;  // "Inny"
  h.drawingHeight = 70;
  h.drawingWidth = 178;
  h.topMargin = 15;
  h.leftMargin = 20;
  ModalDialogScript script;
  for (int k = 0; k < 3; ++k) {
    script.thenPress("ButtonOk");
    if (k < 2)
      script.then([k](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Rysunek");
        auto* height = d.findChild<QLineEdit*>("EditWys");
        ASSERT_TRUE(height);
        EXPECT_EQ(height->text(), "70 mm") << k;
        ASSERT_TRUE(pressButton(d, "ButtonOK"));
      });
  }
  for (int k = 0; k < 3; ++k) form->SavePicture();
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(editor->printer.FigurePositionCount, 3);
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  EXPECT_EQ(h.drawingHeight, 70);
  ASSERT_EQ(documents, 1);
  ASSERT_EQ(pdfPageCount(pdf(1)), 1);
  const std::vector<int> rows = frameRows(pdf(1));
  if (const char* pictures = std::getenv("TARVO_PICTURES"))
    std::filesystem::copy_file(temp.path() / "page.png", std::string(pictures) + "/custom_page.png",
                               std::filesystem::copy_options::overwrite_existing);
  const double mm = 72 / 25.4;
  auto near = [&](double at) {
    return std::any_of(rows.begin(), rows.end(), [&](int y) { return std::abs(y - at * mm) <= 1.5; });
  };
  for (double at : {15, 85, 90, 160, 165, 235}) EXPECT_TRUE(near(at)) << at << " in " << ::testing::PrintToString(rows);
  for (double gap : {87.5, 162.5}) EXPECT_FALSE(near(gap)) << gap << " in " << ::testing::PrintToString(rows);
}

// "Drukuj niekompletną stronę" ends an A5 page after its first figure.
TEST_F(PictureCommands, IncompletePageEndsAfterOneFigure) {
  editor->picture.NoCaptionDialog = false;
  editor->store.header.paperFormat = 0;
  ModalDialogScript script;
  script.then([](QDialog& d) { ASSERT_TRUE(pressButton(d, "ButtonOk")); });
  script.then([](QDialog& d) { ASSERT_TRUE(pressButton(d, "LabelDrukuj")); });
  form->SavePicture();
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  EXPECT_EQ(editor->printer.FiguresOnPage, 0);
  EXPECT_EQ(editor->printer.FigurePositionCount, 2);
  ASSERT_EQ(documents, 1);
  EXPECT_EQ(pdfPageCount(pdf(1)), 1);
}

// "Drukarka" clicked again stays the target: the figure is printed and no
// picture file appears in the job's folder.
TEST_F(PictureCommands, PrinterChosenTwiceStillPrints) {
  editor->picture.NoCaptionDialog = false;
  editor->store.header.paperFormat = 0;
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto* printer = d.findChild<QRadioButton*>("RadioButtonDruk");
    ASSERT_TRUE(printer);
    for (int k = 0; k < 3; ++k) printer->click();
    ASSERT_TRUE(pressButton(d, "ButtonOk"));
  });
  script.then([](QDialog& d) { ASSERT_TRUE(pressButton(d, "LabelDrukuj")); });
  form->SavePicture();
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  ASSERT_EQ(documents, 1);
  EXPECT_EQ(pdfPageCount(pdf(1)), 1);
  // Besides the printout only the job header, where the page dialog keeps
  // its page: no picture file, none under an empty name.
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    EXPECT_TRUE(entry.path().extension() == ".pdf" || entry.path().filename() == "Rama.OGL") << entry.path();
}

// "Zapis do pliku" sends the document into a file of the job's folder, and
// "Wybór drukarki" of the table dialog runs the same print dialog.
TEST_F(PictureCommands, PrintToFileAndPrinterChoice) {
  editor->picture.NoCaptionDialog = false;
  editor->store.header.paperFormat = 1;
  int dialogs = 0;
  form->printerLink().printDialog = [&](QPrinter&, QWidget*) {
    ++dialogs;
    return false;
  };
  ModalDialogScript script;
  script.then([](QDialog& d) { ASSERT_TRUE(pressButton(d, "ButtonOk")); });
  script.then([](QDialog& d) {
    ASSERT_TRUE(pressButton(d, "SpeedButtonKonfig"));
    auto* toFile = d.findChild<QCheckBox*>("CheckBoxPlik");
    ASSERT_TRUE(toFile);
    EXPECT_FALSE(toFile->isChecked());
    toFile->setChecked(true);
    ASSERT_TRUE(pressButton(d, "ButtonOK"));
  });
  std::vector<std::filesystem::path> proposals;
  form->printerLink().askOutputFile = [&proposals](const std::filesystem::path& proposal) {
    proposals.push_back(proposal);
    return std::optional(proposal);
  };
  form->SavePicture();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(proposals, std::vector{editor->store.job.path("PDF")});
  EXPECT_TRUE(form->printerLink().printToFile());
  EXPECT_TRUE(editor->printer.PrintJobClosed);
  const std::filesystem::path file = editor->store.job.path("PDF");
  EXPECT_EQ(pdfPageCount(file), 1) << file;

  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Opis tabeli");
    ASSERT_TRUE(pressButton(d, "SpeedButtonKonfig"));
    ASSERT_TRUE(pressButton(d, "SpeedButtonAnuluj"));
  });
  editor->generalServices.LabelDrukujClick("Węzły", {"Nr"}, {4}, {"1"});
  EXPECT_EQ(dialogs, 2);
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// A label without a translation leaves the figure whole and is reported
// once when the figure is out, on paper or in a file.
TEST_F(PictureCommands, MissingTranslationIsReportedOnceAfterTheFigure) {
  editor->printer.PrintableWidth = 196;
  editor->picture.Folder = temp.path().string();
  editor->picture.FileName = "Rys";
  editor->picture.Width = 400;
  editor->picture.Height = 300;
  int labels = 0;
  editor->translateLabel = [&](std::string_view term, std::string_view suffix) {
    ++labels;
    editor->output.MissingTranslation = true;
    return std::string(term) + std::string(suffix);
  };
  for (bool toFile : {false, true}) {
    SCOPED_TRACE(toFile);
    const std::size_t before = ui.messages().size();
    labels = 0;
    editor->picture.ToFile = toFile;
    form->SavePicture();
    EXPECT_GT(labels, 0);
    ASSERT_EQ(ui.messages().size(), before + 1);
    EXPECT_EQ(ui.messages().back().title, "UWAGA");
    EXPECT_EQ(ui.messages().back().text, "Brak opisu niektórych haseł");
    EXPECT_EQ(ui.messages().back().secondLine, "w obcym języku");
    EXPECT_FALSE(editor->output.MissingTranslation);
  }
  EXPECT_EQ(documents, 1);
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Rys.BMP"));
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// A portal 4 m wide and 3 m high, both feet on the ground, as the view
// shows it before anything is printed.
void makePortal(EditorState& e, UserInterface& ui) {
  TBarRec a, b, c;
  a.firstNode = 1, a.secondNode = 2, b.firstNode = 2, b.secondNode = 3, c.firstNode = 3, c.secondNode = 4;
  e.store.replaceGeometry({{0, 0, 0}, {0, 0, 3}, {4, 0, 3}, {4, 0, 0}}, {a, b, c});
  ViewState& v = e.view;
  const ViewTables t{e.store.NodeTable(), e.store.BarTable(), e.store.NodeVisible(), e.store.BarVisible()};
  ComputeModelExtents(v, t, e.store.header);
  ProjectModel(v, t, e.store.header, {}, {});
  CentreView(v, t, viewMatrixOf(e.store.header), {}, {}, ui, 400, 300, v.ViewCentre.u, v.ViewCentre.v);
}

// The portal (or the model as it is), its tables printed with a drawing on A4 within the printer's
// 7 mm, 15 mm from the left, 10 mm from the top, unnumbered.
void portalTablesWithDrawing(EditorState& e, UserInterface& ui, bool portal = true) {
  if (portal) makePortal(e, ui);
  e.printer.PrintableWidth = 196;
  TJobHeaderRec& h = e.store.header;
  h.tablesWithDrawing = 1;
  h.leftMargin = 15;
  h.topMargin = 10;
  h.firstPageNumber = -1;
}

// A truss of a plane frame, 8 m long and 2 m high: bottom chord nodes 1 to
// 5, top chord 6 to 8 over nodes 2 to 4, posts, and diagonals from the top
// corners down to the middle node 3, which so holds four bars above it.
// Node 1 is fixed (X, Z and the rotation about Y, drawn as a cross at the
// node), node 5 holds Z.
void makeTruss(EditorState& e, UserInterface& ui) {
  std::vector<TNodeRec> nodes;
  for (int i = 0; i < 5; ++i) nodes.push_back({2.0 * i, 0, 0});
  for (int i = 1; i < 4; ++i) nodes.push_back({2.0 * i, 0, 2});
  const std::pair<int, int> ends[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}, {7, 8}, {1, 6},
                                      {8, 5}, {2, 6}, {3, 7}, {4, 8}, {6, 3}, {3, 8}};
  std::vector<TBarRec> bars;
  for (const auto& [a, b] : ends) {
    TBarRec r;
    r.firstNode = a, r.secondNode = b;
    bars.push_back(r);
  }
  e.store.replaceGeometry(std::move(nodes), std::move(bars));
  TSupportTypeRec rigid;
  rigid.description = "Sztywna ";
  rigid.supportKind = static_cast<std::uint8_t>(SupportKind::Rigid);
  TSupportRec fixed, roller;
  fixed.node = 1, fixed.supportType = 1, fixed.fixed = {1, 0, 1, 0, 1, 0};
  roller.node = 5, roller.supportType = 1, roller.fixed = {0, 0, 1, 0, 0, 0};
  ASSERT_TRUE(e.store.job.typed(files::kTYP).rewrite({rigid}).isOk());
  ASSERT_TRUE(e.store.job.typed(files::kPOD).rewrite({fixed, roller}).isOk());
  e.store.header.supportCount = 2;
  ViewState& v = e.view;
  const ViewTables t{e.store.NodeTable(), e.store.BarTable(), e.store.NodeVisible(), e.store.BarVisible()};
  ComputeModelExtents(v, t, e.store.header);
  ProjectModel(v, t, e.store.header, {}, {});
  CentreView(v, t, viewMatrixOf(e.store.header), {}, {}, ui, 400, 300, v.ViewCentre.u, v.ViewCentre.v);
}

// Two A5 figures of the portal on an A4 page, the job's margins inside the
// printer's 7 mm: 210 - 10 - 7 = 193 mm by 148 - 12 - 7 = 129 mm, the first
// 12 mm from the paper's top, the second 129 + 5 mm under it. The scale
// keeps 10 mm free: trunc(4000 / 173) + 1 = 24 across, trunc(3000 / 109) +
// 1 = 28 up, so 1:28. Straight on the paper and through a picture in memory
// alike.
TEST_F(PictureCommands, EachOfTwoFiguresOfAPageHoldsItsModel) {
  makePortal(*editor, ui);
  editor->printer.PrintableWidth = 196;
  editor->store.header.topMargin = 12;
  editor->store.header.leftMargin = 10;
  int document = 0;
  for (bool straight : {true, false}) {
    SCOPED_TRACE(straight ? "XP" : "bez XP");
    settings.RegWriteBool(setup_key::kDrukarka, "XP", straight);
    form->SavePicture();
    form->SavePicture();
    endPrintout(editor->printer, form->printerLink());
    ASSERT_EQ(documents, ++document);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(pdfPageCount(pdf(document)), 1);
    EXPECT_EQ(editor->output.DrawingScale, 28);
    test::expectPortalsInFrames(test::renderedPage(pdf(document), 1, 300), {{10, 12, 193, 129}, {10, 146, 193, 129}},
                                28, 4, 3, 150);
  }
}

// The drawing of a printed node list of the portal numbers each listed
// node above it, its foot clear of the node and of what is drawn under it:
// the feet's numbers above the columns' feet, the corners' above the beam.
TEST_F(PictureCommands, TableDrawingNumbersStandAboveTheirNodes) {
  portalTablesWithDrawing(*editor, ui);
  editor->flags.NodeListPending = true;
  editor->pick.PickedItems = {1, 2, 3, 4};
  editor->display.Gabaryty = false;  // the columns alone stand upright
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  editor->generalServices.LabelDrukujClick("Lista węzłów", {"Nr"}, {4}, {"   1", "   2", "   3", "   4"});
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  ASSERT_EQ(documents, 1);
  const test::RenderedPage page = test::renderedPage(pdf(1), 1, 300);
  ASSERT_TRUE(page.valid());
  if (const char* pictures = std::getenv("TARVO_PICTURES"))
    page.image().save(QString::fromStdString(std::string(pictures) + "/printed_node_list.png"));
  const std::vector<test::PixelBox> frames = page.frames(page.mm(150));
  ASSERT_EQ(frames.size(), 1u);
  const test::PixelBox& f = frames[0];
  const test::PixelBox columns = test::extentOf(page.verticalRunsInside(f, page.mm(20)), true);
  ASSERT_LE(columns.top, columns.bottom) << "no model in the frame";
  const double points = 300 / 72.0;
  // Nodes 1 and 4 are the feet, 2 and 3 the corners; each number begins
  // at its node's column.
  const std::map<std::string, QPoint> nodeAt{{"1", {columns.left, columns.bottom}},
                                             {"2", {columns.left, columns.top}},
                                             {"3", {columns.right, columns.top}},
                                             {"4", {columns.right, columns.bottom}}};
  std::set<std::string> seen;
  for (const test::PdfWord& w : test::pdfWords(pdf(1))) {
    const auto node = nodeAt.find(w.text);
    const double x = w.xMin * points;
    if (node == nodeAt.end() || x < node->second.x() - page.mm(0.5) || x > node->second.x() + page.mm(3) ||
        !f.holds(static_cast<int>(x), static_cast<int>(w.yMin * points)))
      continue;
    SCOPED_TRACE(w.text);
    seen.insert(w.text);
    EXPECT_LE(w.yMax * points, node->second.y() + page.mm(0.2)) << "the number reaches below its node";
    EXPECT_GE(w.yMax * points, node->second.y() - page.mm(3)) << "the number stands far from its node";
  }
  EXPECT_EQ(seen.size(), 4u);
}

// The printed node list of the truss: no number's box holds a pixel of a
// bar or a support symbol. The same table printed without its numbers
// shows what lies under each number's box on the first page.
TEST_F(PictureCommands, TableDrawingNumbersStandClearOfBarsAndSupports) {
  makeTruss(*editor, ui);
  portalTablesWithDrawing(*editor, ui, false);
  editor->display.Gabaryty = false;
  std::vector<std::string> lines;
  for (int n = 1; n <= 8; ++n) lines.push_back("   " + std::to_string(n));
  for (bool numbered : {true, false}) {
    editor->flags.NodeListPending = numbered;
    editor->pick.PickedItems = {1, 2, 3, 4, 5, 6, 7, 8};
    ModalDialogScript script;
    script.thenPress("ButtonOK");
    editor->generalServices.LabelDrukujClick("Lista węzłów", {"Nr"}, {4}, lines);
    EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  }
  ASSERT_EQ(documents, 2);
  const test::RenderedPage numbered = test::renderedPage(pdf(1), 1, 300);
  const test::RenderedPage bare = test::renderedPage(pdf(2), 1, 300);
  ASSERT_TRUE(numbered.valid() && bare.valid());
  const std::vector<test::PixelBox> frames = numbered.frames(numbered.mm(150));
  ASSERT_EQ(frames.size(), 1u);
  const test::PixelBox& f = frames[0];
  if (const char* pictures = std::getenv("TARVO_PICTURES"))
    numbered.image()
        .copy(f.left, f.top, f.right - f.left + 1, f.bottom - f.top + 1)
        .save(QString::fromStdString(std::string(pictures) + "/printed_truss_nodes.png"));
  const QImage under = bare.image().convertToFormat(QImage::Format_Grayscale8);
  const double points = 300 / 72.0;
  std::set<std::string> seen;
  for (const test::PdfWord& w : test::pdfWords(pdf(1))) {
    const test::PixelBox box{static_cast<int>(w.xMin * points), static_cast<int>(w.yMin * points),
                             static_cast<int>(w.xMax * points), static_cast<int>(w.yMax * points)};
    if (w.text.size() != 1 || w.text[0] < '1' || w.text[0] > '8' || !f.holds(box.left, box.top, -numbered.mm(1)))
      continue;
    SCOPED_TRACE(w.text);
    seen.insert(w.text);
    int met = 0;
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x) met += qGray(under.pixel(x, y)) < 160;
    EXPECT_EQ(met, 0) << "drawn pixels under the number's box " << box.left << "," << box.top << " - " << box.right
                      << "," << box.bottom;
  }
  EXPECT_EQ(seen.size(), 8u);
}

// "Drukuj" of a bar list with "Rysunek z numerami", while scheme 3 "Wiatr"
// is edited: the portal's drawing stands under "Opis:" in its own frame,
// 170 mm wide from the job's left margin, with the listed bars' numbers
// and the scheme's name.
TEST_F(PictureCommands, TableDrawingStandsUnderItsHeaderWithTheListedNumbers) {
  portalTablesWithDrawing(*editor, ui);
  editor->output.loadsPanelShown = true;
  editor->data.CurrentScheme = 3;
  editor->scheme.CurrentSchemeRecord.name = "Wiatr";
  editor->flags.BarListPending = true;
  editor->pick.PickedItems = {1, 2, 3};
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto* drawing = d.findChild<QCheckBox*>("CheckBoxRys");
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(drawing->isChecked());
    ASSERT_TRUE(pressButton(d, "ButtonOK"));
  });
  editor->generalServices.LabelDrukujClick("Lista elementowa", {"Nr", "Węzeł 1", "Węzeł 2"}, {4, 10, 10},
                                          {"   1         1         2", "   2         2         3"});
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_EQ(documents, 1);

  const std::string text = pdfText(pdf(1), false);
  EXPECT_NE(text.find("Schemat: 3 (Wiatr)"), std::string::npos) << text;
  EXPECT_EQ(text.find("Skala"), std::string::npos) << text;
  const std::vector<test::PdfWord> words = test::pdfWords(pdf(1));
  double opisBottom = -1, captionTop = -1;
  std::set<std::string> numbersInDrawing;
  for (const test::PdfWord& w : words) {
    if (w.text == "Opis:") opisBottom = w.yMax;
    if (w.text == "Lista") captionTop = w.yMin;
  }
  ASSERT_GT(opisBottom, 0);
  ASSERT_GT(captionTop, opisBottom);
  for (const test::PdfWord& w : words)
    if ((w.text == "1" || w.text == "2" || w.text == "3") && w.yMin > opisBottom && w.yMax < captionTop)
      numbersInDrawing.insert(w.text);
  EXPECT_EQ(numbersInDrawing, (std::set<std::string>{"1", "2", "3"})) << text;

  const test::RenderedPage page = test::renderedPage(pdf(1), 1, 300);
  ASSERT_TRUE(page.valid());
  if (const char* pictures = std::getenv("TARVO_PICTURES"))
    page.image().save(QString::fromStdString(std::string(pictures) + "/printed_table.png"));
  const std::vector<test::PixelBox> frames = page.frames(page.mm(150));
  ASSERT_EQ(frames.size(), 1u);
  const test::PixelBox& f = frames[0];
  const double points = 300 / 72.0;
  EXPECT_GT(f.top, opisBottom * points);
  EXPECT_LT(f.bottom, captionTop * points);
  const int slack = page.mm(0.5) + 1;
  EXPECT_NEAR(f.left, page.mm(15), slack);
  EXPECT_NEAR(f.right - f.left, page.mm(170), slack);
  EXPECT_NEAR(f.bottom - f.top, page.mm(100), slack);
  const test::PixelBox bars = test::extentOf(page.verticalRunsInside(f, page.mm(20)), true);
  ASSERT_LE(bars.left, bars.right) << "no model in the frame";
  const std::vector<QPoint> outside = page.drawnOutside(frames);
  EXPECT_TRUE(outside.empty()) << outside.size() << " drawn pixels outside the frame, the first at "
                               << outside.front().x() << ", " << outside.front().y();
}

}  // namespace
}  // namespace tarvo
