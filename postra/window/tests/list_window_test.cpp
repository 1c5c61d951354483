// The list window on tables filled here: the number format stored in the
// job, the layout of its heads, "Zapisz" with the overwrite question,
// "Schowek", the file with forces, the run summaries' message and the
// printout into a PDF file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include <sstream>

#include "common/ui/printer_link.h"
#include "platform/core/settings.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/print_surface.h"
#include "postra/window/list_picture.h"
#include "postra/window/mode_dialogs.h"
#include "postra/window/readout_windows.h"
#include "postra/window/t_form_listy.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/postra/list_values.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::listValues;

class ResultListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    s = test::listPlaneFrame();
    s.JobPath = dir.path() / "RAMA";
    s.job = JobFiles(s.JobPath);
    s.JobHeader.title = "Rama";
    ASSERT_TRUE(writeJobHeader(s.job.path("OGL"), s.JobHeader));
  }
  void deflections(int rows) {
    s.lists.setFlag(ListKind::Deflections, true);
    for (int r = 0; r < rows; ++r) {
      s.lists.ListNumbers.push_back(1 + r % 2);
      s.lists.ListRowsMax.push_back(listValues({0.001 * r, -0.002}));
    }
  }
  void reactions() {
    s.lists.setFlag(ListKind::Reactions, true);
    s.options.fullMenu = true;
    s.lists.ReactionListOptions.components = {true, true, false, false, false, false};
    s.lists.ReactionListOptions.intermediate = true;  // "Uśrednione [*/m]"
    s.lists.ReactionListOptions.middle = true;
    s.pick.PickedItems = {1, 2};
    s.lists.ListRowsMax = {listValues({3, 4}), listValues({7, -16})};
    s.lists.ListSums[0] = 10;
    s.lists.ListSums[1] = -12;
  }
  // "Drukuj" of the deflection list with "OK" of its dialog, into `pdf`.
  void printDeflections(const std::filesystem::path& pdf) {
    PrinterLink printer;
    printer.makePrinter = [&] { return makePdfPrinter(pdf.string(), 300); };
    auto w = window("Lista przemieszczeń");
    w->printer = &printer;
    w->show();
    ModalDialogScript script;
    script.thenPress("ButtonOK");
    w->DrukujListeClick();
  }
  std::unique_ptr<TFormListy> window(const char* caption) {
    auto w = std::make_unique<TFormListy>(s, QString::fromUtf8(caption), nullptr, &context);
    w->clock = [] { return ListDateTime{15, 12, 2026, 3, 5}; };
    return w;
  }
  std::string fileText(const std::filesystem::path& path) {
    const auto bytes = test::readBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }

  test::TempFolder dir;
  ResultsState s;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  struct PromptingView : ResultsView {
    std::vector<std::pair<std::string, bool>> topics;  // topic, on request
    void showPrompterTopic(std::string_view topic, bool onRequest) override {
      topics.emplace_back(topic, onRequest);
    }
  } view;
  ResultsContext context{settings, ui, view, {}};
};

// A list window opened five times opens where it was left each time: the
// user moves the first one, the next four open there, frame and all.
TEST_F(ResultListWindow, AListWindowOpenedFiveTimesStaysWhereItWasLeft) {
  deflections(3);
  s.DialogPlace = {200, 150};
  std::vector<QPoint> opened;
  for (int k = 0; k < 5; ++k) {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      QApplication::processEvents();
      opened.push_back(d.frameGeometry().topLeft());
      if (k == 0) d.move(260, 180);
      QApplication::processEvents();
      pressButton(d, "ButtonOK");
    });
    (void)showResultListWindow(s, context, {"Lista przemieszczeń", true, 0}, nullptr);
    EXPECT_EQ(script.remaining(), 0u);
  }
  ASSERT_EQ(opened.size(), 5u);
  EXPECT_EQ(opened[0], QPoint(200, 150));
  for (int k = 1; k < 5; ++k) EXPECT_EQ(opened[static_cast<std::size_t>(k)], QPoint(260, 180)) << k;
  EXPECT_EQ(s.DialogPlace, (std::array<int, 2>{260, 180}));
}

// "Tylko model" of a printed list: its picture is the model's sketch and
// stops there, without the results or the title block a full picture ends
// with; the flag holds for one table.
TEST_F(ResultListWindow, TheModelOnlyPictureOfAListHasNoTitleBlock) {
  auto titled = [this](bool modelOnly) {
    s.lists.PrintModelOnly = modelOnly;
    RecordingCanvas page;
    resultsPictureOnPaper(s, context)(page, {0, 0}, 400, 300);
    EXPECT_FALSE(s.drawing.modes.SketchOnly);
    EXPECT_FALSE(s.lists.PrintModelOnly);
    for (const auto& call : page.callsOf(RecordingCanvas::Call::Kind::Text))
      if (call.text.find("Zadanie: ") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(titled(false));
  EXPECT_FALSE(titled(true));
}

// The table's topic opens with the window while "Suflera" is ticked and on
// "?" at any time; a table without a topic of its own opens without one and
// answers "?" with the topic that explains it.
TEST_F(ResultListWindow, PrompterTopicOfTheTable) {
  using Topics = std::vector<std::pair<std::string, bool>>;
  deflections(1);
  s.options.prompterChecked = true;
  auto w = window("Lista przemieszczeń");
  w->show();
  EXPECT_TRUE(w->SpeedButtonHelp->isVisible());
  w->SpeedButtonHelp->click();
  EXPECT_EQ(view.topics, (Topics{{"Ugięcia/Lista", false}, {"Ugięcia/Lista", true}}));
  w.reset();

  view.topics.clear();
  s.options.prompterChecked = false;
  w = window("Lista przemieszczeń");
  w->show();
  EXPECT_TRUE(view.topics.empty());
  w->SpeedButtonHelp->click();
  EXPECT_EQ(view.topics, (Topics{{"Ugięcia/Lista", true}}));
  w.reset();

  view.topics.clear();
  s.options.prompterChecked = true;
  s.lists.setFlag(ListKind::Deflections, false);
  reactions();
  w = window("Lista reakcji");
  w->show();
  EXPECT_TRUE(view.topics.empty());
  ASSERT_TRUE(w->SpeedButtonHelp->isVisible());
  w->SpeedButtonHelp->click();
  EXPECT_EQ(view.topics, (Topics{{"Reakcje/Lista", true}}));
}

TEST_F(ResultListWindow, VariableFormatOpensUncheckedAtTwoAndCheckingStoresTheDecimals) {
  s.JobHeader.listDecimals = 255;
  deflections(1);
  auto w = window("Lista przemieszczeń");
  w->show();
  EXPECT_FALSE(w->CheckBoxFormat->isChecked());
  EXPECT_EQ(w->ComboBoxFormat->currentText(), "2");
  EXPECT_FALSE(w->CheckBoxFormat->isVisible());
  w->SpeedButtonLista->click();
  EXPECT_TRUE(w->CheckBoxFormat->isVisible());
  EXPECT_EQ(s.JobHeader.listDecimals, 255);
  w->CheckBoxFormat->click();
  EXPECT_EQ(s.JobHeader.listDecimals, 2);
  EXPECT_EQ(readJobHeader(s.job.path("OGL"))->listDecimals, 2);
  EXPECT_NE(w->ListBoxMax->item(0)->text().toStdString().find(" -2,00 "), std::string::npos);
  w->CheckBoxFormat->click();
  EXPECT_EQ(s.JobHeader.listDecimals, 255);
  EXPECT_EQ(readJobHeader(s.job.path("OGL"))->listDecimals, 255);
  EXPECT_FALSE(w->ComboBoxFormat->isEnabled());
}

TEST_F(ResultListWindow, AHeadWiderThanItsCellsWidensTheColumnInTheSameBuild) {
  s.lists.setFlag(ListKind::InfluenceChart, true);
  s.lists.ChartValueUnit = "Wartość momentu [kNm] w przekroju";
  s.lists.ListRowsMax = {listValues({0, 1}), listValues({1, -2.5}), listValues({2, 12})};
  auto w = window("Linia wpływu");
  w->show();
  ASSERT_EQ(w->ListBoxMax->count(), 3);
  const BuiltList& t = w->table().table;
  EXPECT_EQ(t.titles[1], "Wartość momentu [kNm");
  // The cells are at most 6 characters with their blank; the head's
  // width decides.
  EXPECT_GT(t.widths[1], 6);
  const QFontMetrics list(w->ListBoxMax->font()), head(w->HeaderControlLista->font());
  EXPECT_GE(list.horizontalAdvance(QString(t.widths[1], ' ')), head.horizontalAdvance(QString::fromUtf8(t.titles[1].c_str())) + 12);
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(w->ListBoxMax->item(r)->text().size(), t.widths[0] + t.widths[1]) << r;
  EXPECT_EQ(w->HeaderControlLista->count(), 2);
  EXPECT_EQ(w->HeaderControlLista->sectionSize(1), t.sections[1].width);
  EXPECT_FALSE(w->ListBoxMin->isVisible());
}

TEST_F(ResultListWindow, ChoosingANameAsksAboutTheFileThatIsWritten) {
  deflections(2);
  const auto written = dir / "wynik.TXT";
  test::writeBytes(written, {'s', 't', 'a', 'r', 'y'});
  auto w = window("Lista przemieszczeń");
  w->show();
  w->chooseSaveFile = [&] { return dir / "wynik.dat"; };
  ui.addAnswer(false);
  w->LabelZapisz->click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Plik istnieje");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zmienić jego zawartość?");
  EXPECT_EQ(fileText(written), "stary");

  ui.addAnswer(true);
  w->LabelZapisz->click();
  const std::string text = fileText(written);
  EXPECT_EQ(text.substr(0, 27), "Tarvo Vodeza  wersja 6.10\r\n");
  EXPECT_NE(text.find("Lista przemieszcze\xF1; wariant: 1 (charakterystyczne)\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "wynik.dat"));

  // A new name is written without a question.
  w->chooseSaveFile = [&] { return dir / "nowy.OGL"; };
  w->LabelZapisz->click();
  EXPECT_EQ(ui.messages().size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(dir / "nowy.TXT"));
}

// "Zapisz" of the multipliers writes the table the window shows.
TEST_F(ResultListWindow, ZapiszWritesTheMultipliersTable) {
  s.JobHeader.schemeCount = 2;
  s.variants.VariantNames = {"Stałe", "Wiatr"};
  s.variants.PlusFactors = {1.35, 1.5};
  s.variants.MinusFactors = {1, 0};
  s.variants.LoadMultipliers = {1, 1};
  s.variants.VariantAttributes = {1, 2};
  s.later.AttributeListMode = true;
  auto w = window("Mnożniki i atrybuty");
  w->CheckBoxNumery->hide();
  w->show();
  ASSERT_TRUE(w->LabelZapisz->isEnabled());
  w->chooseSaveFile = [&] { return dir / "mnozniki"; };
  w->LabelZapisz->click();
  const std::string text = fileText(dir / "mnozniki.TXT");
  // The heads and rows as the window laid them out (its font widens "Opis").
  EXPECT_NE(text.find("Obc(+)Obc(-) Udz. Atrybut\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  1 Sta\xB3" "e "), std::string::npos) << text;
  EXPECT_NE(text.find("1,35  1,00 1,00 Sta\xB3y"), std::string::npos) << text;
  EXPECT_NE(text.find("  2 Wiatr "), std::string::npos) << text;
  EXPECT_NE(text.find("1,50  0,00 1,00 Zmienny\r\n"), std::string::npos) << text;
}

TEST_F(ResultListWindow, ClipboardOnceAnOpening) {
  deflections(2);
  auto w = window("Lista przemieszczeń");
  w->show();
  w->SpeedButtonSchowek->click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "Lista przemieszczeń\r\nNr\tX[mm]\tY[mm]\tZz[°]\r\n5\t0,00\t-2,00\t0,00\r\n7\t1,00\t-2,00\t0,00\r\n");
  EXPECT_FALSE(w->SpeedButtonSchowek->isEnabled());
}

// A Polish job's labels pass the installed Polish descriptions file on the
// way out, which learns the terms it lacks; the text stays Polish.
TEST_F(ResultListWindow, APolishJobsLabelsTeachThePolishDescriptionsFile) {
  s.InstallFolder = dir.path();
  test::writeBytes(dir / "OPISY.POL", {'N', 'r', '\r', '\n'});
  deflections(2);
  auto w = window("Lista przemieszczeń");
  w->show();
  w->SpeedButtonSchowek->click();
  EXPECT_EQ(QApplication::clipboard()->text().section("\r\n", 0, 0).toStdString(), "Lista przemieszczeń");
  const std::string polish = fileText(dir / "OPISY.POL");
  EXPECT_EQ(polish.rfind("Nr\r\n", 0), 0u) << polish;
  EXPECT_NE(polish.find("Lista przemieszcze\xF1"), std::string::npos) << polish;
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ResultListWindow, ForceFileOfTwoSupportsHoldsTheNegatedUnaveragedReactions) {
  reactions();
  auto w = window("Lista reakcji");
  w->show();
  ASSERT_EQ(w->ListBoxMax->count(), 5);  // two supports, the dashes, "Sumy" and the average
  std::string preset;
  w->askForceFileDescription = [&](const std::string& p) {
    preset = p;
    return std::optional<std::string>("Podpory");
  };
  w->chooseSaveFile = [&] { return dir / "sily"; };
  w->LabelZapisz->click();
  ASSERT_TRUE(w->PopupMenuListaRea->isVisible());
  QAction* forces = w->PopupMenuListaRea->findChild<QAction*>("PlikZSilami");
  ASSERT_NE(forces, nullptr);
  forces->trigger();
  EXPECT_EQ(fileText(dir / "sily.TXT"),
            "Podpory\r\n"
            "0,000  0,000  0,000  -3,00  -4,00  0,00  0,00  0,00  0,00  \r\n"
            "4,000  0,000  0,000  -7,00  16,00  0,00  0,00  0,00  0,00  \r\n");
  w->PopupMenuListaRea->hide();
}

TEST_F(ResultListWindow, AMissingFrequencyFileIsNamedAndTheListStaysEmpty) {
  s.dynamics = true;
  s.JobHeader.frequencyCount = 3;
  ModalDialogScript script;
  int rows = -1;
  script.then([&](QDialog& d) {
    rows = dynamic_cast<TFormListy&>(d).ListBoxMax->count();
    pressButton(d, "ButtonOK");
  });
  ShowIterationList(s, context, nullptr);
  EXPECT_EQ(script.answered(), QStringList{QString::fromUtf8("Częstości drgań własnych")});
  EXPECT_EQ(rows, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_NE(ui.messages()[0].secondLine.find("RAMA.ITD"), std::string::npos);
  EXPECT_FALSE(s.lists.flag(ListKind::Frequencies));
}

// Lines are 4 mm apart from the top margin of 10 mm; 150 lines of a table
// after a 100 mm picture block that follows a short table on the same page.
TEST_F(ResultListWindow, PrintedTableBreaksWhereAPageIsFullAndNeverPastTheBottom) {
  deflections(150);
  s.JobHeader.linesPerPage = 60;
  s.JobHeader.firstPageNumber = 1;
  s.JobHeader.topMargin = 10;
  s.JobHeader.leftMargin = 15;
  PrinterLink printer;
  const auto pdf = dir / "lista.pdf";
  printer.makePrinter = [&] { return makePdfPrinter(pdf.string(), 300); };
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kDrukarka, "HP4L", true));  // one document
  auto w = window("Lista przemieszczeń");
  w->printer = &printer;
  int pictures = 0;
  w->drawing = [&](Canvas&, ScreenPoint, int, int) { ++pictures; };
  w->show();

  ModalDialogScript script;
  script.thenPress("ButtonOK");
  s.lists.PrintPictureWithList = true;  // "Rysunek"
  w->DrukujListeClick();
  EXPECT_EQ(script.answered().size(), 1);
  EXPECT_EQ(pictures, 1);
  EXPECT_FALSE(s.lists.PrintPictureWithList);
  EXPECT_TRUE(s.lists.printerPage.PrintJobClosed);

  // Page 1: five header lines and 28 picture lines leave 59 - 33 - 4 = 22
  // rows (the caption, its blank lines and the heads take four); the later
  // pages take 59 - 3 = 56 each: 22 + 56 + 56 + 16.
  ASSERT_EQ(test::pdfPageCount(pdf), 4);
  // Nothing below the printer's bottom margin of 7 mm.
  const double bottomPt = (297 - 7) / 25.4 * 72;
  for (const test::PdfWord& word : test::pdfWords(pdf)) EXPECT_LE(word.yMax, bottomPt + 1) << word.text;
  EXPECT_EQ(readJobHeader(s.job.path("OGL"))->firstPageNumber, 5);
}

// Two numbered tables printed one after the other, each into a file of its
// own: the second starts at the page after the first one's last, as the
// dialog offers it. Each page's header is the program's product line, and
// the title names the variant shown.
TEST_F(ResultListWindow, TwoNumberedTablesInARowContinueThePageNumbers) {
  s.JobHeader.linesPerPage = 60;
  s.JobHeader.firstPageNumber = 0;
  s.variants.VariantNames = {"Stałe"};
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kDrukarka, "HP4L", true));
  PrinterLink printer;
  std::vector<std::filesystem::path> files;
  printer.makePrinter = [&] {
    files.push_back(dir / ("tabela" + std::to_string(files.size() + 1) + ".pdf"));
    return makePdfPrinter(files.back().string(), 300);
  };
  std::vector<QString> offered;
  auto print = [&](int rows) {
    s.lists.ListNumbers.clear();
    s.lists.ListRowsMax.clear();
    deflections(rows);
    auto w = window("Lista przemieszczeń");
    w->printer = &printer;
    w->show();
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      offered.push_back(d.findChild<QLineEdit*>("EditNumer")->text());
      pressButton(d, "ButtonOK");
    });
    w->DrukujListeClick();
    EXPECT_TRUE(script.unanswered().isEmpty());
  };
  // 50 rows on page 1 under the nine lines of its header and title, 50 on
  // page 2.
  print(100);
  print(3);
  EXPECT_EQ(offered, (std::vector<QString>{"1", "3"}));
  EXPECT_EQ(readJobHeader(s.job.path("OGL"))->firstPageNumber, 4);
  ASSERT_EQ(files.size(), 2u);
  if (const char* pictures = std::getenv("TARVO_PICTURES"))
    for (const auto& file : files)
      std::filesystem::copy_file(file, std::filesystem::path(pictures) / ("numerowane_" + file.filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(test::pdfPageCount(files[0]), 2);
  ASSERT_EQ(test::pdfPageCount(files[1]), 1);
  std::string text;
  for (const auto& file : files) text += test::pdfText(file);
  EXPECT_NE(text.find("wersja 6.10"), std::string::npos) << text.substr(0, 400);
  EXPECT_EQ(text.find("wersja:"), std::string::npos);
  EXPECT_NE(text.find("Lista przemieszczeń; wariant: 1 (Stałe-charakterystyczne)"), std::string::npos);
  // The footers: the page numbers after the rules of dashes.
  std::vector<std::string> numbers;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto dashes = line.rfind("-----");
    if (dashes == std::string::npos) continue;
    const auto digits = line.find_first_not_of("- ", dashes);
    if (digits != std::string::npos) numbers.push_back(line.substr(digits));
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ResultListWindow, AStoredLinesPerPageOfThreePrintsWithTen) {
  deflections(20);
  s.JobHeader.linesPerPage = 3;
  s.JobHeader.firstPageNumber = -1;
  const auto pdf = dir / "dziesiec.pdf";
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kDrukarka, "HP4L", true));
  printDeflections(pdf);
  // 10 lines a page: the product, the dashes, the date line, the dashes,
  // the description, a blank, the caption, a blank and the heads leave one
  // row on page 1; each later page holds its two header lines, the heads
  // and 7 rows: 1 + 7 + 7 + 5.
  EXPECT_EQ(test::pdfPageCount(pdf), 4);
  const auto pages = test::pdfText(pdf, false);
  EXPECT_NE(pages.find("Lista przemieszcze"), std::string::npos);
}

// "Drukuj" of the help window: its own page count from 1 and 65 lines a
// page, whatever the job's page settings, which stay as they were. The
// header (product, dashes), a blank, the caption and a blank take 5 lines
// of the first page; the footer ends it at line 64: lines 1-59 there.
TEST_F(ResultListWindow, AHelpTopicPrintsOnPagesOfItsOwnNumberedFromOne) {
  s.JobHeader.linesPerPage = 40;
  s.JobHeader.firstPageNumber = 7;
  std::vector<std::string> lines;
  for (int k = 1; k <= 70; ++k) lines.push_back("Linia " + std::to_string(k));
  PrinterLink printer;
  const auto pdf = dir / "porada.pdf";
  printer.makePrinter = [&] { return makePdfPrinter(pdf.string(), 300); };
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kDrukarka, "HP4L", true));
  ASSERT_TRUE(printResultsHelpTopic(s, context, printer, "Porada: Format", lines));
  EXPECT_EQ(s.JobHeader.linesPerPage, 40);
  EXPECT_EQ(s.JobHeader.firstPageNumber, 7);
  EXPECT_TRUE(s.lists.printerPage.PrintJobClosed);
  ASSERT_EQ(test::pdfPageCount(pdf), 2);
  const std::string text = test::pdfText(pdf, false);
  const std::string first = text.substr(0, text.find('\f')), second = text.substr(text.find('\f'));
  EXPECT_NE(first.find("Porada: Format"), std::string::npos) << first;
  EXPECT_NE(first.find("Linia 59\n"), std::string::npos) << first;
  EXPECT_EQ(first.find("Linia 60"), std::string::npos) << first;
  EXPECT_NE(first.find("- 1"), std::string::npos) << first;
  EXPECT_NE(second.find("Tarvo Vodeza"), std::string::npos) << second;
  EXPECT_NE(second.find("Linia 70"), std::string::npos) << second;
  EXPECT_EQ(second.find("- 2"), std::string::npos) << second;
}

// A table with both extremes prints its minima as a block of their own:
// "  Minimum" in the text font, then the heads in bold fixed pitch as
// over the maxima, then the rows.
TEST_F(ResultListWindow, ThePrintedMinimaAreABlockOfTheirOwn) {
  deflections(3);
  s.variants.CurrentVariant[0] = 0;  // the envelope, both extremes shown
  s.options.envelopeExtent = EnvelopeExtent::Together;
  s.lists.ListPairMode = true;
  for (int r = 0; r < 3; ++r) s.lists.ListRowsMin.push_back(listValues({-0.001 * (r + 7), -0.002}));
  s.JobHeader.firstPageNumber = -1;
  const auto pdf = dir / "para.pdf";
  printDeflections(pdf);
  const std::vector<test::PdfLine> lines = test::pdfLines(pdf);
  auto at = [&](std::string_view text) {
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (lines[k].text.find(text) != std::string::npos) return k;
    return lines.size();
  };
  const std::size_t minimum = at("Minimum");
  ASSERT_LT(minimum + 2, lines.size()) << [&] {
    std::string all;
    for (const test::PdfLine& l : lines) all += l.family + (l.bold ? " b: " : ": ") + l.text + "\n";
    return all;
  }();
  EXPECT_EQ(lines[minimum].text, "  Minimum");
  EXPECT_FALSE(lines[minimum].bold);
  EXPECT_FALSE(lines[minimum].fixedPitch) << lines[minimum].family;
  const test::PdfLine& heads = lines[minimum + 1];
  EXPECT_TRUE(heads.bold);
  EXPECT_TRUE(heads.fixedPitch) << heads.family;
  EXPECT_EQ(heads.text, lines[at("Nr")].text);  // the heads of the maxima
  EXPECT_FALSE(lines[minimum + 2].bold);
  EXPECT_NE(lines[minimum + 2].text.find("-7"), std::string::npos) << lines[minimum + 2].text;
}

// A printer that stops at its first page end, as one that runs out of
// paper: the document is over under the table.
class StoppingSurface : public PrintSurface {
 public:
  bool begin() override { return page_.begin(); }
  bool active() const override { return page_.active(); }
  void newPage() override { page_.end(); }
  void end() override { page_.end(); }
  QSize pageSize() const override { return page_.pageSize(); }
  int dotsPerInch() const override { return page_.dotsPerInch(); }
  std::string printerName() const override { return page_.printerName(); }
  Canvas& canvas() override { return page_.canvas(); }

 private:
  RecordingPrintSurface page_{QSize(1970, 2830), 254};
};

// A table that fails midway still ends its page and its document, whether
// or not tables continue on the open page; the next print then starts a
// document of its own and goes through.
TEST_F(ResultListWindow, APrintThatFailsMidwayEndsItsDocumentAndTheNextOneWorks) {
  s.JobHeader.linesPerPage = 60;
  s.JobHeader.firstPageNumber = -1;
  for (std::uint8_t continues : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(continues));
    deflections(150);  // the window of the round before freed its rows
    s.JobHeader.noNewPage = continues;
    const std::size_t before = ui.messages().size();
    PrinterLink printer;
    printer.makeSurface = [] { return std::make_unique<StoppingSurface>(); };
    auto w = window("Lista przemieszczeń");
    w->printer = &printer;
    w->show();
    ModalDialogScript script;
    script.thenPress("ButtonOK").thenPress("ButtonOK");
    w->DrukujListeClick();
    // With tables continuing on the page, the dialog warns first that this
    // one will be split.
    ASSERT_EQ(ui.messages().size(), before + 1 + continues);
    EXPECT_EQ(ui.messages().back().title, "BŁĄD");
    EXPECT_TRUE(s.lists.printerPage.PrintJobClosed);
    EXPECT_EQ(s.lists.printerPage.PrintedLinesOnPage, 0);
    EXPECT_FALSE(printer.active());

    int begun = 0;
    printer.makeSurface = [&] {
      ++begun;
      return std::make_unique<RecordingPrintSurface>(QSize(1970, 2830), 254);
    };
    w->DrukujListeClick();
    EXPECT_EQ(ui.messages().size(), before + 1 + 2 * continues);
    EXPECT_EQ(ui.messages().back().title, continues ? "UWAGA" : "BŁĄD");
    EXPECT_EQ(begun, 1);
    printer.endDocument();
    s.lists.printerPage.PrintJobClosed = true;
  }
}

}  // namespace
}  // namespace tarvo
