// Clipboard and file text of lists.

#include "common/core/list_text.h"

#include <gtest/gtest.h>

#include <array>

namespace tarvo {
namespace {

std::string plain(std::string_view term, std::string_view suffix) { return std::string(term) + std::string(suffix); }

TEST(ListText, ClipboardSplitsCellsByTabsAndEndsLinesWithCrLf) {
  const std::string text =
      listClipboardText("Współrzędne węzłów", {"Nr", "X[m]"}, {"  1  2,50", "", " 12 Belka prosta"}, plain);
  EXPECT_EQ(text,
            "Współrzędne węzłów\r\n"
            "Nr\tX[m]\r\n"
            "1\t2,50\r\n"
            " \r\n"
            "12\tBelka\tprosta\r\n");
}

TEST(ListText, DateLineWritesDayMonthYearAndHoursMinutes) {
  const ListDateTime when{4, 3, 2026, 9, 5};
  EXPECT_EQ(BuildDateLine(when, "/prace/HALA", ModelKind::PlaneFrame, plain),
            "Data: 04.03.2026; Czas: 09:05; Zadanie: /prace/HALA; Typ: Rama płaska");
}

TEST(ListText, FileHasHeadLinesTitleLineAndTheLines) {
  ListFileContent c;
  c.modelKind = ModelKind::Plate;
  c.dateLine.assign(1, 'D');
  c.jobTitle = std::string(100, 'a');
  c.titles[0] = "Nr";
  c.titles[1] = "X[m]";
  c.titles[2] = "Opis";
  c.widths = {5, 8, 6};
  c.lines = {"    1    2,50 a"};
  const std::string dashes(140, '-');
  // Every title ends where its column ends; "Opis" gets one blank.
  EXPECT_EQ(listFileText(c, plain), "Tarvo Zidavu  wersja 6.10\n" + dashes + "\nD\n" + dashes + "\nOpis: " +
                                        std::string(80, 'a') + "\n" + " Nr=   X[m]=  Opis= \n    1    2,50 a\n");
  c.titleLine = false;
  c.modelKind = ModelKind::Axisymmetric;
  const std::string summary = listFileText(c, plain);
  EXPECT_EQ(summary.substr(0, 13), "Tarvo Vavavi ");
  EXPECT_EQ(summary.find("X[m]"), std::string::npos);
}

// The title line over the lines of the element list: each title ends in
// the column of its values, "Nr" whole, whether or not "= " finds room.
TEST(ListText, TitleLineEndsEveryTitleWhereItsColumnEnds) {
  struct Case {
    std::array<int, 10> widths;
    std::string line;  // a list line with these widths
    std::string expected;
  };
  const Case cases[] = {
      {{5, 5, 5, 6, 6}, "    1    1    2     1     1", " Nr=   I=   J=  Mat=  Prz= "},
      // Too narrow for "Mat= ": no title takes the suffix.
      {{3, 3, 3, 4, 4}, "  1  1  2   1   1", " Nr  I  J Mat Prz"},
  };
  const std::array<std::string, 10> titles{"Nr", "I", "J", "Mat", "Prz"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string line = listTitleLine(titles, c.widths, plain);
    EXPECT_EQ(line, c.expected);
    ASSERT_EQ(line.size(), c.line.size());
    // Each title's last visible character stands over its column's last one.
    int end = 0;
    for (std::size_t i = 0; i < 5; ++i) {
      end += c.widths[i];
      const std::size_t last = line.find_last_not_of(' ', static_cast<std::size_t>(end - 1));
      EXPECT_GE(last + 2, static_cast<std::size_t>(end)) << titles[i];
      EXPECT_NE(c.line[static_cast<std::size_t>(end - 1)], ' ') << titles[i];
    }
  }
}

}  // namespace
}  // namespace tarvo
