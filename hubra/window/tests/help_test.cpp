// The help and about texts in the help window, and their printing.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include "hubra/core/help_texts.h"
#include "platform/core/program_run.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/prompter_table_check.h"
#include "tests/support/temp_folder.h"
#include "hubra/window/tests/window_fixture.h"

namespace tarvo::hubra {
namespace {

using test::WindowTest;
using Kind = RecordingCanvas::Call::Kind;

constexpr const char* kHelpFixture =
    "$Rada\nRada na start\n$$\n#Opis\nOpis pierwszy\n\nOpis trzeci\n#Lista\nLista zadań\n$Inna rada\nx\n"
    "#Vodeza\nOstatni 1\nOstatni 2\n";

struct Shown {
  QString caption;
  QStringList lines;
  int panelHeight = 0;
  int rowHeight = 0;
};

// Shows a help text and reads the window from inside the driver's answer.
Shown showHelp(TFormTarvo& window, int mode, const std::string& topic, ModalDialogScript& script) {
  Shown shown;
  script.then([&](QDialog& d) {
    auto& help = dynamic_cast<TFormHelp&>(d);
    shown.caption = help.windowTitle();
    for (int k = 0; k < help.ListBoxTekst->count(); ++k) shown.lines << help.ListBoxTekst->item(k)->text();
    shown.panelHeight = help.PanelPrzyciski->height();
    shown.rowHeight = QFontMetrics(help.ListBoxTekst->font()).height();
    help.ButtonOk->click();
  });
  window.ShowHelpText(mode, topic);
  return shown;
}

TEST_F(WindowTest, HelpSectionsRunToTheNextMarkerOrTheEnd) {
  writeHelpFile(kHelpFixture);
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  EXPECT_FALSE(window->SpeedButtonHelp->isHidden());
  const struct {
    const char* topic;
    QStringList lines;
  } cases[] = {
      {"Opis", {"Opis pierwszy", "", "Opis trzeci"}},
      {"Lista", {QString::fromUtf8("Lista zadań")}},
      {"Vodeza", {"Ostatni 1", "Ostatni 2"}},
  };
  for (const auto& c : cases) {
    ModalDialogScript script;
    const Shown shown = showHelp(*window, 2, c.topic, script);
    EXPECT_EQ(shown.caption, QString("Porada: ") + c.topic);
    EXPECT_EQ(shown.lines, c.lines);
  }
  // An unknown topic shows nothing and says nothing.
  ModalDialogScript none;
  window->ShowHelpText(2, "Brak");
  EXPECT_TRUE(none.answered().isEmpty());
  EXPECT_TRUE(none.unanswered().isEmpty());
  EXPECT_TRUE(ui_.messages().empty());
}

TEST(HelpFile, TheInstalledFileHoldsEveryTopicTheLauncherAsksFor) {
  const std::filesystem::path file = std::filesystem::path(TARVO_DATA_FOLDER) / kHelpFileName;
  for (const char* topic : {"Opis", "Lista", "Vodeza", "Drukarka", "Ekran", "Archiwizer", "Kolory map", "Ogólne"}) {
    const auto section = helpTopic(file, topic);
    ASSERT_TRUE(section) << topic;
    EXPECT_FALSE(section->empty()) << topic;
  }
  const auto archiver = helpTopic(file, "Archiwizer");
  ASSERT_TRUE(archiver);
  bool namesThePreset = false;
  for (const auto& line : *archiver) namesThePreset = namesThePreset || line.find("zip") != std::string::npos;
  EXPECT_TRUE(namesThePreset);
}

TEST_F(WindowTest, TheAboutTextAndThePanelHeight) {
  const auto& about = AboutText();
  ASSERT_EQ(about.size(), 32u);
  for (const auto& line : about) EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
  auto window = makeWindow();
  ASSERT_TRUE(window->FormActivate());
  ModalDialogScript script;
  const Shown shown = showHelp(*window, 3, {}, script);
  EXPECT_EQ(shown.caption, "O programie");
  EXPECT_EQ(shown.lines.size(), 32);
  EXPECT_EQ(shown.panelHeight, 20 * shown.rowHeight + 10);

  for (const auto& [lines, rows] : {std::pair{3, 5}, std::pair{30, 20}, std::pair{12, 12}}) {
    TFormHelp help("Porada: x", std::vector<std::string>(lines, "tekst"), {}, nullptr);
    EXPECT_EQ(help.PanelPrzyciski->height(), rows * QFontMetrics(help.ListBoxTekst->font()).height() + 10);
    EXPECT_EQ(TFormHelp::panelRows(lines), rows);
  }
}

// Lines of text printed on each page, the header's and footer's included.
std::vector<std::vector<std::string>> printedPages(const RecordingPrintSurface& surface) {
  std::vector<std::vector<std::string>> pages;
  for (const RecordingCanvas& page : surface.pages()) {
    pages.emplace_back();
    for (const auto& call : page.callsOf(Kind::Text)) pages.back().push_back(call.text);
  }
  return pages;
}

std::vector<std::string> numbered(int count) {
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) lines.push_back("linia " + std::to_string(k));
  return lines;
}

TEST(HelpPrinting, SixtyFourLinesAPageWithTheHeaderCounted) {
  const struct {
    int lines;
    std::vector<int> textLinesPerPage;  // lines of the help text on each page
  } cases[] = {
      {57, {57, 0}},
      {58, {57, 1}},
      {180, {57, 60, 60, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    RecordingPrintSurface surface;
    HelpPrinter printer(surface, {});
    ASSERT_TRUE(printer.print("Porada: Opis", numbered(c.lines)));
    EXPECT_EQ(surface.jobsBegun(), 1);
    EXPECT_EQ(surface.jobsEnded(), 1);
    const auto pages = printedPages(surface);
    ASSERT_EQ(pages.size(), c.textLinesPerPage.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const bool last = p + 1 == pages.size();
      const int extra = 4 + (p == 0 ? 3 : 0) + (last ? 0 : 1);  // header, caption lines, footer
      EXPECT_EQ(static_cast<int>(pages[p].size()), c.textLinesPerPage[p] + extra) << "page " << p + 1;
      EXPECT_EQ(pages[p][2], "Tarvo  wersja 6.4");
      EXPECT_EQ(pages[p][3], std::string(140, '-'));
    }
    // The caption with 25 blanks, the first page's text likewise, later pages' with 10.
    EXPECT_EQ(pages[0][5], std::string(25, ' ') + "Porada: Opis");
    EXPECT_EQ(pages[0][7], std::string(25, ' ') + "linia 1");
    if (c.lines == 180) {
      EXPECT_EQ(pages[1][4], std::string(10, ' ') + "linia 58");
    }
  }
}

// The footer's dashes reach (180 - L) * page width / S; at 6 pixels a
// character that is 4356 pixels for L = 7, S = 197 and 4960 pixels: 726
// characters, 25 blanks and 701 dashes.
TEST(HelpPrinting, TheFooterReachesItsWidthAndAZeroScaleTakes197) {
  for (const char* scale : {"197", "0", "256", ""}) {
    SCOPED_TRACE(scale);
    MemorySettings settings;
    (void)settings.RegWriteString(setup_key::kPrinter, "PrintSkala", scale);
    const HelpPrintSettings s = readHelpPrintSettings(settings);
    EXPECT_EQ(s.left, 7);
    EXPECT_EQ(s.scale, 197);
    RecordingPrintSurface surface(QSize(4960, 7016));
    HelpPrinter printer(surface, s);
    ASSERT_TRUE(printer.print("O programie", numbered(57)));
    const auto pages = printedPages(surface);
    EXPECT_EQ(pages[0].back(), std::string(25, ' ') + std::string(701, '-') + " 1");
  }
  MemorySettings settings;
  (void)settings.RegWriteString(setup_key::kPrinter, "Lewy", "263");
  EXPECT_EQ(readHelpPrintSettings(settings).left, 7);
}

// A print to a file keeps every page in one document; read back as text.
TEST(HelpPrinting, APdfFileHoldsEveryPage) {
  ensureApplication();
  tarvo::test::TempFolder folder;
  const std::string path = (folder / "porada.pdf").string();
  {
    auto pdf = makePdfPrinter(path, 300);
    QtPrintSurface surface(*pdf);
    HelpPrinter printer(surface, {});
    ASSERT_TRUE(printer.print("Porada: Opis", numbered(180)));
  }
  PatientWait wait;
  const RunOutcome text = runProgram({"pdftotext", {"-layout", path, "-"}, {}}, wait);
  ASSERT_EQ(text.exitCode, 0) << text.output;
  std::vector<std::string> pages(1);
  for (char c : text.output) {
    if (c == '\f') pages.emplace_back();
    else pages.back() += c;
  }
  if (pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
  ASSERT_EQ(pages.size(), 4u);
  for (const auto& page : pages) EXPECT_NE(page.find("Tarvo wersja 6.4"), std::string::npos);
  EXPECT_NE(pages[0].find("Porada: Opis"), std::string::npos);
  EXPECT_NE(pages[0].find("linia 57\n"), std::string::npos);
  EXPECT_EQ(pages[0].find("linia 58\n"), std::string::npos);
  EXPECT_NE(pages[3].find("linia 180"), std::string::npos);
  EXPECT_NE(pages[2].find("- 3"), std::string::npos);  // the footer's page number
}

TEST_F(WindowTest, DrukujPrintsOnceAndAPrinterThatCannotStartIsReported) {
  for (bool refuse : {false, true}) {
    refusePrinter_ = refuse;
    auto window = makeWindow();
    ASSERT_TRUE(window->FormActivate());
    bool disabled = false;
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& help = dynamic_cast<TFormHelp&>(d);
      help.SpeedButtonDrukuj->click();
      disabled = !help.SpeedButtonDrukuj->isEnabled();
      help.ButtonOk->click();
    });
    window->ShowHelpText(3);
    EXPECT_TRUE(disabled);
    if (refuse) {
      ASSERT_EQ(ui_.messages().size(), 1u);
      EXPECT_EQ(ui_.messages()[0].text, "Nie można drukować");
      EXPECT_EQ(ui_.messages()[0].secondLine, "Drukarka testowa");
    } else {
      EXPECT_TRUE(ui_.messages().empty());
    }
  }
}

}  // namespace
}  // namespace tarvo::hubra

namespace tarvo::hubra {
namespace {

// "Drukuj" goes through the print dialog to the printer or file chosen
// there: a machine without a printer prints the help into a PDF file, and
// a dialog given up prints nothing and leaves "Drukuj" for another try.
TEST_F(WindowTest, DrukujPrintsTheHelpTextIntoTheFileTheDialogChose) {
  const std::filesystem::path pdf = work_.path() / "porada.pdf";
  bool confirm = false;
  int dialogs = 0;
  TarvoServices s = services();
  s.printer = defaultPrinter([&](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return confirm;
  });
  TFormTarvo window(state_, settings_, s);
  ASSERT_TRUE(window.FormActivate());
  for (bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed);
    confirm = confirmed;
    bool enabledAfter = false;
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& help = dynamic_cast<TFormHelp&>(d);
      help.SpeedButtonDrukuj->click();
      enabledAfter = help.SpeedButtonDrukuj->isEnabled();
      help.ButtonOk->click();
    });
    window.ShowHelpText(3);
    EXPECT_EQ(enabledAfter, !confirmed);
    EXPECT_EQ(std::filesystem::exists(pdf), confirmed);
  }
  EXPECT_EQ(dialogs, 2);
  EXPECT_TRUE(ui_.messages().empty());
  const std::string text = tarvo::test::pdfText(pdf);
  for (const std::string& wanted : {std::string("Tarvo wersja 6.4"), std::string("O programie"), AboutText().front()})
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

// The installed help file holds a text for every topic the launcher shows,
// and no other topic; its help window is as wide as the help file's lines.
TEST(InstalledHelpFile, HoldsATextForEveryTopicTheLauncherShowsAndNoOther) {
  std::vector<std::string_view> topics = {kHelpTopicMain, kHelpTopicJobList, kHelpTopicNewJob};
  topics.insert(topics.end(), kHelpTopicsOfConfigPages.begin(), kHelpTopicsOfConfigPages.end());
  tarvo::test::expectPrompterFileMatchesTable(std::filesystem::path(TARVO_DATA_FOLDER) / kHelpFileName, {}, topics, 80);
}

}  // namespace
}  // namespace tarvo::hubra
