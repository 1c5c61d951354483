#include "vavez/window/job/list_printing.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cstdio>
#include <sstream>

#include "common/ui/table_dialog.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using Kind = RecordingCanvas::Call::Kind;

// Hands the printer link one recording that outlives its documents.
class ForwardingSurface : public PrintSurface {
 public:
  explicit ForwardingSurface(RecordingPrintSurface& to) : to_(to) {}
  bool begin() override { return to_.begin(); }
  bool active() const override { return to_.active(); }
  void newPage() override { to_.newPage(); }
  void end() override { to_.end(); }
  QSize pageSize() const override { return to_.pageSize(); }
  int dotsPerInch() const override { return to_.dotsPerInch(); }
  std::string printerName() const override { return to_.printerName(); }
  Canvas& canvas() override { return to_.canvas(); }

 private:
  RecordingPrintSurface& to_;
};

// 10 pixels a millimetre on 197 mm of printable width, paper 297 mm,
// printer margins 7 mm; the job's margins 10 (top) and 15 (left), so line k
// stands at x = 80, y = 30 + 40 k and the footer at y = 2780.
constexpr int kX = 80;
int rasterY(int k) { return 30 + 40 * k; }
constexpr int kFooterY = 2780;

class ListPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    state = std::make_unique<EditorState>(JobFiles(temp.path(), "Rama"));
    TJobHeaderRec& h = state->store.header;
    h.modelKind = 4;
    h.linesPerPage = 60;
    h.firstPageNumber = 1;
    h.topMargin = 10;
    h.leftMargin = 15;
    printer.makeSurface = [this] { return std::make_unique<ForwardingSurface>(recording); };
  }

  ListTable table(int lines) const {
    ListTable t{"Lista węzłów", {"Nr", "X", "Opis"}, {4, 8, 0}, {}};
    for (int i = 1; i <= lines; ++i) t.lines.push_back("wiersz " + std::to_string(i));
    return t;
  }
  Status print(const ListTable& t, NumberedDrawing drawing = {}) {
    PrintedLines out{state->store.header, state->printer, printer, state->output.OutputPixelsPerMm, {}, {}};
    return printListTable(out, t, {"Opis tabeli", "Data: dziś", std::move(drawing)});
  }
  std::vector<RecordingCanvas::Call> texts(std::size_t page) const {
    return recording.pages().at(page).callsOf(Kind::Text);
  }

  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  RecordingPrintSurface recording{QSize(1970, 2830), 254};
  PrinterLink printer;
};

const std::string kProduct = "Tarvo Vodeza wersja: 6.10";
const std::string kTitles = " Nr       X Opis";

TEST_F(ListPrinting, NumberedPageEndsWithItsFooterAfter59Lines) {
  ASSERT_TRUE(print(table(100)));
  ASSERT_EQ(recording.pages().size(), 2u);
  const auto first = texts(0);
  // Product, dashes, date, dashes, "Opis: ", caption, titles, then the list
  // from line 9 to line 58; the empty lines 5 and 7 draw nothing.
  ASSERT_EQ(first.size(), 7u + 50u + 1u);
  EXPECT_EQ(first[0].text, kProduct);
  EXPECT_EQ(first[2].text, "Data: dziś");
  EXPECT_EQ(first[4].text, "Opis: Opis tabeli");
  EXPECT_EQ(first[5].text, "Lista węzłów");
  EXPECT_EQ(first[5].y1, rasterY(6));
  EXPECT_EQ(first[6].text, kTitles);
  for (const auto& call : std::vector(first.begin(), first.end() - 1)) EXPECT_EQ(call.x1, kX);
  EXPECT_EQ(first[56].text, "wiersz 50");
  EXPECT_EQ(first[56].y1, rasterY(58));
  EXPECT_EQ(first.back().y1, kFooterY);
  EXPECT_EQ(first.back().text.substr(first.back().text.size() - 2), " 1");
  const auto second = texts(1);
  EXPECT_EQ(second[0].text, kProduct);
  EXPECT_EQ(second[1].text, std::string(140, '-'));
  EXPECT_EQ(second[2].text, kTitles);
  EXPECT_EQ(second[3].text, "wiersz 51");
  EXPECT_EQ(second[3].y1, rasterY(3));
  EXPECT_EQ(second.back().text.substr(second.back().text.size() - 2), " 2");
  EXPECT_EQ(state->store.header.firstPageNumber, 3);
  EXPECT_EQ(state->printer.PrintedLinesOnPage, 0);
  EXPECT_TRUE(state->printer.PrintJobClosed);
}

TEST_F(ListPrinting, UnnumberedPageCarriesAllItsLines) {
  state->store.header.firstPageNumber = -1;
  ASSERT_TRUE(print(table(100)));
  const auto first = texts(0);
  EXPECT_EQ(first.back().text, "wiersz 51");
  EXPECT_EQ(first.back().y1, rasterY(59));
  EXPECT_EQ(texts(1)[0].text, kProduct);
  EXPECT_EQ(texts(1)[3].text, "wiersz 52");
}

TEST_F(ListPrinting, UnsetLinesPerPagePrintSixtyAPage) {
  state->store.header.firstPageNumber = -1;
  state->store.header.linesPerPage = 0;
  ASSERT_TRUE(print(table(100)));
  EXPECT_EQ(texts(0).back().y1, rasterY(59));
  EXPECT_EQ(recording.pages().size(), 2u);
}

TEST_F(ListPrinting, TableContinuesInTheBufferWithoutHeader) {
  state->store.header.noNewPage = 1;
  // Nine lines of header and caption and eleven of the list: 20 lines.
  ASSERT_TRUE(print(table(11)));
  EXPECT_EQ(state->printer.PrintedLinesOnPage, 20);
  ASSERT_TRUE(print(table(3)));
  ASSERT_EQ(recording.pages().size(), 1u);
  const auto all = texts(0);
  const auto products = std::count_if(all.begin(), all.end(), [](const auto& c) { return c.text == kProduct; });
  EXPECT_EQ(products, 1);
  // Line 20 is the empty line before the caption.
  const auto second = std::vector(all.begin() + 7 + 11, all.end());
  EXPECT_EQ(second[0].text, "Lista węzłów");
  EXPECT_EQ(second[0].y1, rasterY(21));
}

TEST_F(ListPrinting, WithoutPageHeaderNoDateLine) {
  state->store.header.noPageHeader = 1;
  ASSERT_TRUE(print(table(1)));
  const auto first = texts(0);
  EXPECT_EQ(first[0].text, kProduct);
  EXPECT_EQ(first[1].text, std::string(140, '-'));
  EXPECT_EQ(first[2].text, "Opis: Opis tabeli");
  EXPECT_EQ(first[2].y1, rasterY(2));
}

TEST_F(ListPrinting, TitleLineAlignsColumns) {
  // "Opis" takes one blank, others are right-aligned, column 0 loses one.
  EXPECT_EQ(tableTitleLine({"Nr", "X", "Opis"}, {4, 8, 0}), kTitles);
  EXPECT_EQ(tableTitleLine({"Opis", "", "Węzeł"}, {0, 3, 7}), "Opis  Węzeł");
  EXPECT_EQ(tableTitleLine({"Nr"}, {4}, [](std::string_view t) { return "No" + std::string(t.substr(2)); }), " No");
}

TEST_F(ListPrinting, NumberedDrawingAdvances28LinesOrStartsANewPage) {
  state->store.header.tablesWithDrawing = 1;
  state->store.header.tableDrawingHeight = 100;
  std::vector<QRect> drawn;
  NumberedDrawing drawing = [&](Canvas&, ScreenPoint at, int w, int h) { drawn.emplace_back(at.x, at.y, w, h); };
  ASSERT_TRUE(print(table(0), drawing));
  ASSERT_EQ(drawn.size(), 1u);
  // Five header lines, then 28 drawing lines: the caption at 5 + 28 + 1.
  EXPECT_EQ(drawn[0], QRect(kX, RecordingCanvas::kTextHeight * 5 + 80, 1700, 1000));
  EXPECT_EQ(texts(0)[5].y1, rasterY(34));

  // 40 lines already buffered: 40 + 28 does not fit under 59.
  state->store.header.noNewPage = 1;
  ASSERT_TRUE(print(table(31)));
  ASSERT_EQ(state->printer.PrintedLinesOnPage, 40);
  const std::size_t pagesBefore = recording.pages().size();
  ASSERT_TRUE(print(table(0), drawing));
  ASSERT_EQ(recording.pages().size(), pagesBefore + 1);
  const auto previous = texts(pagesBefore - 1);
  EXPECT_EQ(previous.back().y1, kFooterY);
  const auto fresh = texts(pagesBefore);
  EXPECT_EQ(fresh[0].text, kProduct);
  EXPECT_EQ(drawn[1].y(), RecordingCanvas::kTextHeight * 2 + 80);
}

TEST_F(ListPrinting, TableAfterFigureStartsAPageWithHeader) {
  state->store.header.noNewPage = 1;
  state->store.header.firstPageNumber = -1;
  ASSERT_TRUE(printer.beginDocument(PageOrientation::Portrait, state->printer));
  state->printer.PrintJobClosed = false;
  state->output.OutputPixelsPerMm = 10;
  state->printer.FiguresOnPage = 1;
  state->printer.PrintedLinesOnPage = 30;
  ASSERT_TRUE(print(table(1)));
  EXPECT_EQ(recording.jobsEnded(), 1);
  EXPECT_EQ(recording.jobsBegun(), 2);
  const auto page = texts(recording.pages().size() - 1);
  EXPECT_EQ(page[0].text, kProduct);
  EXPECT_EQ(page[0].y1, rasterY(0));
  EXPECT_EQ(state->printer.FiguresOnPage, 0);
}

// Labels go out in the description language while the table prints; one
// without a translation leaves the printout whole and is reported once at
// its end, after the header is written.
TEST_F(ListPrinting, MissingTranslationIsReportedOnceAfterThePrint) {
  ScriptedUserInterface ui;
  DialogPlace place;
  std::vector<OutputTarget> targets;
  ListPrintCommand command{*state, printer, ui, place, nullptr, {}, {}, {}, {}, {}, {}};
  command.translateLabel = [&](std::string_view term, std::string_view suffix) {
    targets.push_back(state->output.target);
    if (term == "Nr" || term == "Data") state->output.MissingTranslation = true;
    return std::string(term) + std::string(suffix);
  };
  command.dateLine = [&] { return command.translateLabel("Data", ": ") + "dziś"; };
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  ASSERT_TRUE(LabelDrukujClick(command, table(3)));
  EXPECT_TRUE(script.unanswered().isEmpty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "UWAGA");
  EXPECT_EQ(ui.messages()[0].text, "Brak opisu niektórych haseł");
  EXPECT_EQ(ui.messages()[0].secondLine, "w obcym języku");
  EXPECT_FALSE(state->output.MissingTranslation);
  EXPECT_EQ(state->output.target, OutputTarget::Screen);
  ASSERT_FALSE(targets.empty());
  for (OutputTarget t : targets) EXPECT_EQ(t, OutputTarget::Bitmap);
  const auto lines = texts(0);
  auto printed = [&](const std::string& wanted) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& c) { return c.text == wanted; });
  };
  EXPECT_TRUE(printed("Data: dziś"));
  // The first page's titles stand as the list has them.
  EXPECT_TRUE(printed(kTitles));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Rama.OGL"));

  // A printout whose labels all translate says nothing.
  ScriptedUserInterface quiet;
  ListPrintCommand clean{*state, printer, quiet, place, nullptr, {}, {}, {}, {}, {}, {}};
  script.thenPress("ButtonOK");
  ASSERT_TRUE(LabelDrukujClick(clean, table(3)));
  EXPECT_TRUE(quiet.messages().empty());
}

std::vector<std::string> pdfPages(const std::filesystem::path& pdf) {
  std::vector<std::string> pages;
  std::istringstream text(test::pdfText(pdf));
  for (std::string page; std::getline(text, page, '\f');) pages.push_back(page);
  return pages;
}

// A long list is one document from its first page to its last, and the
// file is whole as soon as the table is printed, with "Wyjątek" or without.
TEST_F(ListPrinting, ListPrintsIntoAPdfFile) {
  state->printer.PrintableWidth = 196;
  printer.makeSurface = {};
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous);
    const auto pdf = temp.path() / (continuous ? "ciagly.pdf" : "lista.pdf");
    int documents = 0;
    printer.makePrinter = [&] {
      ++documents;
      return makePdfPrinter(pdf.string(), 300);
    };
    state->printer.ContinuousPrintJob = continuous;
    state->store.header.firstPageNumber = 1;
    ASSERT_TRUE(print(table(200)));
    EXPECT_EQ(documents, 1);
    EXPECT_FALSE(printer.active());
    EXPECT_TRUE(state->printer.PrintJobClosed);
    // 50 list lines on page 1 and 56 on each later page (three header lines
    // and the footer): 50 + 56 + 56 + 38.
    ASSERT_EQ(test::pdfPageCount(pdf), 4);
    const std::vector<std::string> pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 4u);
    for (const char* wanted : {"Lista węzłów", "X Opis", "wiersz 1\n", "wiersz 50\n", "Opis: Opis tabeli", "- 1"})
      EXPECT_NE(pages[0].find(wanted), std::string::npos) << wanted << "\n" << pages[0];
    EXPECT_EQ(pages[0].find("wiersz 51"), std::string::npos);
    for (const char* wanted : {"Tarvo Vodeza", "X Opis", "wiersz 163", "wiersz 200", "- 4"})
      EXPECT_NE(pages[3].find(wanted), std::string::npos) << wanted << "\n" << pages[3];
    EXPECT_EQ(pages[3].find("wiersz 162\n"), std::string::npos);
  }
}

// The number under a printed page: what follows the rule of dashes on the
// page's last line that has them.
std::string footerNumber(const std::string& page) {
  std::istringstream lines(page);
  std::string footer;
  for (std::string line; std::getline(lines, line);)
    if (line.find("-----") != std::string::npos) footer = line;
  const auto dashes = footer.find_last_of('-');
  if (dashes == std::string::npos) return {};
  const auto digits = footer.find_first_not_of(' ', dashes + 1);
  return digits == std::string::npos ? std::string() : footer.substr(digits);
}

// Two numbered tables printed one after the other, each a document (a PDF
// file) of its own: the dialog offers the page after the first table's
// last, and the second table's pages go on from there. The number lives in
// the job's header, so it is the same after the job is read again.
TEST_F(ListPrinting, TwoNumberedTablesInARowContinueThePageNumbers) {
  state->printer.PrintableWidth = 196;
  state->store.header.firstPageNumber = 0;  // numbered, nothing printed yet
  printer.makeSurface = {};
  std::vector<std::filesystem::path> files;
  printer.makePrinter = [&] {
    files.push_back(temp.path() / ("tabela" + std::to_string(files.size() + 1) + ".pdf"));
    return makePdfPrinter(files.back().string(), 300);
  };
  ScriptedUserInterface ui;
  DialogPlace place;
  ListPrintCommand command{*state, printer, ui, place, nullptr, {}, {}, {}, {}, {}, {}};
  struct Offered {
    bool printedShown = false;
    QString printed, number;
  };
  std::vector<Offered> offered;
  ModalDialogScript script;
  for (int k = 0; k < 2; ++k)
    script.then([&](QDialog& d) {
      auto& form = static_cast<TFormNumerStr&>(d);
      offered.push_back({!form.LabelLiczba->isHidden(), form.LabelLiczba->text(), form.EditNumer->text()});
      pressButton(d, "ButtonOK");
    });
  // 50 rows on page 1, the other 50 on page 2.
  ASSERT_TRUE(LabelDrukujClick(command, table(100)));
  EXPECT_EQ(readJobHeader(temp.path() / "Rama.OGL")->firstPageNumber, 3);
  ASSERT_TRUE(LabelDrukujClick(command, table(3)));
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(readJobHeader(temp.path() / "Rama.OGL")->firstPageNumber, 4);

  ASSERT_EQ(offered.size(), 2u);
  EXPECT_FALSE(offered[0].printedShown);
  EXPECT_EQ(offered[0].number, "1");
  EXPECT_TRUE(offered[1].printedShown);
  EXPECT_EQ(offered[1].printed, QString::fromUtf8("Wydrukowano stron: 2"));
  EXPECT_EQ(offered[1].number, "3");
  ASSERT_EQ(files.size(), 2u);
  const std::vector<std::string> first = pdfPages(files[0]), second = pdfPages(files[1]);
  ASSERT_GE(first.size(), 2u);
  ASSERT_GE(second.size(), 1u);
  EXPECT_EQ(footerNumber(first[0]), "1") << first[0];
  EXPECT_EQ(footerNumber(first[1]), "2") << first[1];
  EXPECT_NE(second[0].find("wiersz 3"), std::string::npos) << second[0];
  EXPECT_EQ(footerNumber(second[0]), "3") << second[0];
}

}  // namespace
}  // namespace tarvo
