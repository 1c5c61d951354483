/*
 * Prints help topics to PDF files and reads their text back to check the order on the page, the
 * handling of a printer that cannot start and the page break after a long table. Each test
 * supplies a makePrinter function, which decides the file that is written. The printing state and
 * the header's lines per page are shared with other printouts, so the tests also check what
 * PrintHelpTopic leaves in them.
 */
#include "vavez/window/help_print.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::pdfText;

class HelpPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    state = std::make_unique<EditorState>(JobFiles(temp.path(), "Rama"));
    state->store.header.modelKind = 4;
    // A known value that differs from the 65 lines of a help page, so a count that was not
    // restored shows up afterwards.
    state->store.header.linesPerPage = 60;
  }
  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  PrinterLink printer;
};

TEST_F(HelpPrint, TopicPrintsOnAPageOfItsOwn) {
  const auto pdf = temp.path() / "sufler.pdf";
  printer.makePrinter = [&] { return makePdfPrinter(pdf.string(), 300); };
  ASSERT_TRUE(PrintHelpTopic(*state, printer, "Sufler: Format", {"Liczba miejsc po przecinku.", "Druga linia."}));
  EXPECT_TRUE(state->printer.PrintJobClosed);
  EXPECT_EQ(state->printer.PrintedLinesOnPage, 0);
  EXPECT_EQ(state->store.header.linesPerPage, 60);
  const std::string text = pdfText(pdf);
  const auto product = text.find("Tarvo Vodeza wersja: 6.10");
  const auto dashes = text.find(std::string(40, '-'));
  const auto caption = text.find("Sufler: Format");
  const auto first = text.find("Liczba miejsc po przecinku.");
  const auto second = text.find("Druga linia.");
  ASSERT_NE(product, std::string::npos) << text;
  ASSERT_NE(dashes, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  // Positions in the extracted text stand for the order on paper: product line, dashes, caption,
  // then the help lines.
  EXPECT_LT(product, dashes);
  EXPECT_LT(dashes, caption);
  EXPECT_LT(caption, first);
  EXPECT_LT(first, second);
}

TEST_F(HelpPrint, FailedPrintoutKeepsTheLinesPerPage) {
  // The folder "brak" is not created, so the PDF file cannot be opened for writing.
  printer.makePrinter = [&] { return makePdfPrinter((temp.path() / "brak" / "x.pdf").string()); };
  const Status s = PrintHelpTopic(*state, printer, "Sufler: Format", {"a"});
  EXPECT_FALSE(s);
  EXPECT_NE(s.message().find("x.pdf"), std::string::npos) << s.message();
  EXPECT_EQ(state->store.header.linesPerPage, 60);
  EXPECT_TRUE(state->printer.PrintJobClosed);
}

// A table left 70 lines in the buffer of a longer page: the first help line
// finds the count past the 65 of the help page and ends that page.
TEST_F(HelpPrint, CountPastThePageLengthEndsThePage) {
  // Each printer asked for gets a file of its own, so p1.pdf is sure to be the document begun
  // below.
  int page = 0;
  printer.makePrinter = [&] {
    std::string name = "p";
    name += std::to_string(++page);
    name += ".pdf";
    return makePdfPrinter((temp.path() / name).string(), 300);
  };
  state->printer.ContinuousPrintJob = true;
  ASSERT_TRUE(printer.beginDocument(PageOrientation::Portrait, state->printer));
  state->printer.PrintJobClosed = false;
  state->output.OutputPixelsPerMm = 10;
  state->printer.PrintedLinesOnPage = 70;
  ASSERT_TRUE(PrintHelpTopic(*state, printer, "Sufler: Format", {"a"}));
  printer.endDocument();
  const std::string text = pdfText(temp.path() / "p1.pdf");
  // The extracted text has a form feed for each page end. With one page, the first and last form
  // feed are the same; different positions mean at least two pages.
  EXPECT_NE(text.find('\f'), text.rfind('\f')) << "the help text starts a page of its own";
  EXPECT_EQ(state->store.header.linesPerPage, 60);
}

}  // namespace
}  // namespace tarvo
