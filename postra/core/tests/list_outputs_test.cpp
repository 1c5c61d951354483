// The text file, the file with forces and the clipboard text of a result
// table, built from buffers filled here.

#include "postra/core/lists/list_outputs.h"

#include <gtest/gtest.h>

#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/postra/list_values.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

// Shared by each table build below, so the expected column text rests on one fixed measure of the
// characters.
const FixedPitchMeasurer kPitch(8, 6, 96);

// Passes for the translation callback of the list functions. It joins the term and its suffix
// unchanged, so the expected texts are the Polish terms exactly as the library asks for them.
std::string polish(std::string_view term, std::string_view suffix) { return std::string(term) + std::string(suffix); }

using test::listValues;

// The plane frame with its second node raised 1.5 m and a deflection list
// of its first two nodes for variant 1.
ResultsState deflections() {
  ResultsState s = test::listPlaneFrame();
  s.JobHeader.title = "Rama ą";
  // Shows only in the force file, which prints the node coordinates; the deflection lists carry
  // none.
  s.model.CalcNodes[1].z = 1.5;
  s.lists.setFlag(ListKind::Deflections, true);
  // Positions of calculation nodes counted from 1, not the printed numbers: the rows come out as
  // nodes 5 and 7.
  s.lists.ListNumbers = {1, 2};
  // Displacements are in metres and print in millimetres, so 0.0123 gives 12,30. Values left out
  // of a short row print as 0,00.
  s.lists.ListRowsMax = {listValues({0.0123, -0.002, 0, 0, 0, 0}), listValues({0, 0.0005})};
  return s;
}

TEST(ListFile, DeflectionListByteForByteInTheCodePageWithCrLf) {
  ResultsState s = deflections();
  const ResultTable table = BuildResultList(s, kPitch);
  // Day, month, year, hour, minute; the single digits 3 and 5 must come out padded as 03:05.
  const std::string date = BuildDateLine({15, 12, 2026, 3, 5}, "RAMA", ModelKind::PlaneFrame, polish);
  const std::string bytes =
      textFileBytes(resultListFileLines(s, table, "Lista przemieszczeń", date, polish));
  const std::string rule(140, '-');
  // The code page gives each Polish letter one byte: ł is B3, ą is B9, ń is F1. The literal is
  // split after B3 because a hex escape takes every hex digit that follows, and the "a" of "aska"
  // would join it.
  const std::string expected = "Tarvo Vodeza  wersja 6.10\r\n" + rule + "\r\n" +
                               "Data: 15.12.2026; Czas: 03:05; Zadanie: RAMA; Typ: Rama p\xB3" "aska\r\n" + rule +
                               "\r\n"
                               "Opis: Rama \xB9\r\n"
                               "Lista przemieszcze\xF1; wariant: 1 (charakterystyczne)\r\n"
                               " Nr X[mm] Y[mm] Zz[\xB0]\r\n"
                               "  5 12,30 -2,00  0,00\r\n"
                               "  7  0,00  0,50  0,00\r\n";
  EXPECT_EQ(bytes, expected);
}

TEST(ListFile, EnvelopeTitleAndTheMinimumBlock) {
  ResultsState s = deflections();
  // Variant 0 selects the envelope, whose title takes the place of the variant number.
  s.variants.CurrentVariant = {0, 0};
  s.options.envelopeMode = EnvelopeMode::Design;
  s.lists.ListRowsMin = {listValues({-0.001}), listValues({})};
  s.lists.ListPairMode = true;
  const ResultTable table = BuildResultList(s, kPitch);
  // The empty date still takes up its line, so the title stays at index 5 and the heads at index
  // 6.
  const auto lines = resultListFileLines(s, table, "Lista przemieszczeń (Max/Min)", "", polish);
  EXPECT_EQ(lines[5], "Lista przemieszczeń (Max/Min); obwiednia przez sumowanie (obliczeniowe)");
  ASSERT_EQ(lines.size(), 13u);  // seven header lines, two rows, "  Minimum", the heads, two rows
  EXPECT_EQ(lines[9], "  Minimum");
  EXPECT_EQ(lines[10], lines[6]);
  // Nine characters reach to the end of the first value column: -0.001 m of the minimum row, not
  // the 12,30 of the maximum.
  EXPECT_EQ(lines[11].substr(0, 9), "  5 -1,00");
}

// The printed table names the variant shown, where the text file does not;
// a variant without a name, and the envelope, print as the file has them.
TEST(ListFile, ThePrintedTitleNamesTheVariant) {
  ResultsState s = deflections();
  // Variant 1 takes the first name; the empty second one must leave no stray dash before the kind
  // of values.
  s.variants.VariantNames = {"Stałe", ""};
  const std::string caption = "Lista przemieszczeń";
  EXPECT_EQ(printedListTitleLine(s, caption, polish), "Lista przemieszczeń; wariant: 1 (Stałe-charakterystyczne)");
  EXPECT_EQ(listTitleLine(s, caption, polish), "Lista przemieszczeń; wariant: 1 (charakterystyczne)");
  s.options.designValues = true;
  s.variants.CurrentVariant = {2, 2};
  EXPECT_EQ(printedListTitleLine(s, caption, polish), "Lista przemieszczeń; wariant: 2 (obliczeniowe)");
  // The first number alone makes this the envelope, though the second is still 2.
  s.variants.CurrentVariant = {0, 2};
  EXPECT_EQ(printedListTitleLine(s, caption, polish), listTitleLine(s, caption, polish));
}

// Only what follows the last dot of the file name is replaced: "a.b.OGL" keeps "a.b", and the dot
// in the folder "d.x" does not count.
TEST(ListFile, ChosenNameGetsTheListExtension) {
  const std::pair<const char*, const char*> cases[] = {{"/d/wynik.dat", "/d/wynik.TXT"},
                                                       {"/d/wynik", "/d/wynik.TXT"},
                                                       {"/d/wynik.txt", "/d/wynik.TXT"},
                                                       {"/d.x/wynik", "/d.x/wynik.TXT"},
                                                       {"/d/a.b.OGL", "/d/a.b.TXT"}};
  for (const auto& [chosen, written] : cases) EXPECT_EQ(listOutputPath(chosen).string(), written) << chosen;
}

TEST(ListFile, FirstLineNamesTheProductOfTheModelKind) {
  EXPECT_EQ(resultsProductLine(ModelKind::Disc, polish), "Tarvo Vavavi  wersja 6.10");
  EXPECT_EQ(resultsProductLine(ModelKind::SpaceFrame, polish), "Tarvo Vodeza  wersja 6.10");
  EXPECT_EQ(resultsProductLine(ModelKind::Axisymmetric, polish), "Tarvo Vavavi-Kappa  wersja 6.10");
}

// The text reaches its final name by a rename, so a failure of either step must leave the old
// bytes. The last call, with no fault armed, shows that the same path can then be overwritten.
TEST(ListFile, AFailedWriteLeavesTheOldFile) {
  test::TempFolder folder;
  const auto path = folder / "wynik.TXT";
  test::writeBytes(path, {'o', 'l', 'd'});
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  fs.failNth(FileOperation::Write, 1);
  EXPECT_FALSE(writeListTextFile(path, {"nowy"}));
  EXPECT_EQ(test::readBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  fs.failNth(FileOperation::Rename, 1);
  EXPECT_FALSE(writeListTextFile(path, {"nowy"}));
  EXPECT_EQ(test::readBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  ASSERT_TRUE(writeListTextFile(path, {"nowy"}));
  EXPECT_EQ(test::readBytes(path), (std::vector<std::uint8_t>{'n', 'o', 'w', 'y', '\r', '\n'}));
}

TEST(ForceFile, NegatedReactionsOfTheListAsShownWithAveragingOn) {
  ResultsState s = deflections();
  s.options.fullMenu = true;
  TListProfileRec& o = s.lists.ReactionListOptions;
  // The second component is switched off: its 99 must print as 0,00 and keep its column, so a line
  // has nine numbers, three coordinates and six reactions.
  o.components = {true, false, true, false, false, false};
  o.intermediate = true;  // "Uśrednione [*/m]" divides only the sums
  o.middle = true;
  s.pick.PickedItems = {1, 2};
  // The signs turn in the file: 3 becomes -3,00 and -16 becomes 16,00, while a zero prints without
  // a minus.
  s.lists.ListRowsMax = {listValues({3, 99, 4}), listValues({7, 99, -16})};
  const auto lines = forceFileLines(s, "Podpory ramy");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Podpory ramy");
  EXPECT_EQ(lines[1], "0,000  0,000  0,000  -3,00  0,00  -4,00  0,00  0,00  0,00  ");
  EXPECT_EQ(lines[2], "4,000  0,000  1,500  -7,00  0,00  16,00  0,00  0,00  0,00  ");
}

TEST(Clipboard, WordsJoinedByTabAndTheMinimumBlock) {
  ResultsState s = deflections();
  s.lists.ListPairMode = true;
  s.variants.CurrentVariant = {0, 0};
  s.lists.ListRowsMin = {listValues({-0.001}), listValues({})};
  const ResultTable table = BuildResultList(s, kPitch);
  // Unlike the text file, the clipboard has the bare caption without the variant, no padding in
  // the cells and no indent before "Minimum".
  EXPECT_EQ(resultListClipboardText(table, "Lista przemieszczeń", polish),
            "Lista przemieszczeń\r\nNr\tX[mm]\tY[mm]\tZz[°]\r\n5\t12,30\t-2,00\t0,00\r\n7\t0,00\t0,50\t0,00\r\n"
            "Minimum\r\nNr\tX[mm]\tY[mm]\tZz[°]\r\n5\t-1,00\t0,00\t0,00\r\n7\t0,00\t0,00\t0,00\r\n");
  // The minimum rows stay filled, so the flag alone must drop the block. The table is built again
  // because the clipboard function sees only the table, not the state.
  s.lists.ListPairMode = false;
  const ResultTable single = BuildResultList(s, kPitch);
  EXPECT_EQ(resultListClipboardText(single, "L", polish).find("Minimum"), std::string::npos);
}

}  // namespace
}  // namespace tarvo
