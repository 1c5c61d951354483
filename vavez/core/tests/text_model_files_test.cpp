#include "vavez/core/text_model_files.h"

#include <gtest/gtest.h>

#include "platform/core/cp1250.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/text_model_import.h"

namespace tarvo::test {
namespace {

using F = TextModelFormat;

std::vector<TextLine> lines(std::string_view text) { return splitTextLines(text); }

TEST(TextModelExport, PlaneFrameLinesHaveTheirFieldsInPlace) {
  const std::vector<TNodeRec> nodes{{0, 0, 0}, {2.5, 0, 0}};
  const std::string text = nodeFileText("Węzły - rama", nodes, {}, NumberFormat{});
  EXPECT_EQ(text, "Węzły - rama\n     1 0,000 0,000 0,000\n     2 2,500 0,000 0,000\n");
  NumberFormat point;
  point.decimalPoint = true;
  point.minimumNumber = 1e-3f;
  EXPECT_EQ(nodeFileText("k", {{1e-4, -2.0005, 1234.5}}, {}, point), "k\n     1 0.000 -2.001 1234.500\n");

  TBarRec bar;
  bar.firstNode = 1;
  bar.secondNode = 2;
  bar.section = 1;
  EXPECT_EQ(barFileText("Belki", {bar}), "Belki\n     1     1     2     0   0   0     1\n");
}

TEST(TextModelExport, HiddenBarIsLeftOutAndLargeNumbersKeepABlank) {
  std::vector<TBarRec> bars(3);
  for (int i = 0; i < 3; ++i) {
    bars[i].firstNode = i + 1;
    bars[i].secondNode = 123456;
    bars[i].section = 2;
  }
  bars[1].firstNode = -2;
  const std::string text = barFileText("B", bars);
  EXPECT_EQ(text, "B\n     1     1 123456     0   0   0     2\n     3     3 123456     0   0   0     2\n");
  const auto read = parseBarLines(lines(text), F::Version6, "b.txt");
  ASSERT_TRUE(read.isOk()) << read.message();
  EXPECT_EQ(read->bars[1].secondNode, 123456);
}

TEST(TextModelImport, SpaceFrameRoundTripThroughVersion6) {
  const std::vector<TNodeRec> nodes{{0, 0, 0}, {1.2345, 2, 3}, {-4, 5.5, 6}};
  const std::vector<TDirectionPointRec> points{{7, 8, 9}, {0.001, 0, -1}};
  std::vector<TBarRec> bars(2);
  bars[0] = {};
  bars[0].firstNode = 1, bars[0].secondNode = 2, bars[0].directionPoint = 2, bars[0].section = 3;
  bars[1].firstNode = 2, bars[1].secondNode = 3, bars[1].directionPoint = 1, bars[1].section = 1;
  const auto n = parseNodeLines(lines(nodeFileText("Węzły", nodes, points, {})), F::Version6, true, "w.txt");
  ASSERT_TRUE(n.isOk()) << n.message();
  ASSERT_EQ(n->nodes.size(), 3u);
  ASSERT_EQ(n->points.size(), 2u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(n->nodes[i].x, nodes[i].x, 5.001e-4);
    EXPECT_NEAR(n->nodes[i].y, nodes[i].y, 5.001e-4);
    EXPECT_NEAR(n->nodes[i].z, nodes[i].z, 5.001e-4);
  }
  EXPECT_NEAR(n->points[0].z, 9, 5.001e-4);
  EXPECT_NEAR(n->points[1].x, 0.001, 5.001e-4);
  const auto b = parseBarLines(lines(barFileText("Belki", bars)), F::Version6, "b.txt");
  ASSERT_TRUE(b.isOk()) << b.message();
  ASSERT_EQ(b->bars.size(), 2u);
  EXPECT_EQ(b->bars[0].directionPoint, 2);
  EXPECT_EQ(b->bars[1].firstNode, 2);
  EXPECT_EQ(b->bars[1].secondNode, 3);
  EXPECT_EQ(b->sections, (std::vector<int>{3, 1}));
}

TEST(TextModelImport, CommentSurvivesTheCodePage) {
  TempFolder folder;
  const auto path = folder.path() / "w.txt";
  ASSERT_TRUE(writeTextFile(path, nodeFileText("Węzły żółte", {{1, 2, 3}}, {}, {})).isOk());
  const auto raw = readBytes(path);
  EXPECT_EQ(std::string(raw.begin(), raw.end()), utf8ToCp1250("Węzły żółte\n     1 1,000 2,000 3,000\n"));
  const auto read = readTextLines(path);
  ASSERT_TRUE(read.isOk());
  EXPECT_EQ((*read)[0].text, "Węzły żółte");
}

TEST(TextModelImport, FailedWriteNamesTheFileAndLeavesTheOldOne) {
  TempFolder folder;
  const auto path = folder.path() / "w.txt";
  ASSERT_TRUE(writeTextFile(path, "stary\n").isOk());
  FaultInjectingFileSystem fs;
  fs.failNth(FileOperation::Rename, 1);
  ScopedFileSystem use(fs);
  const Status s = writeTextFile(path, "nowy\n");
  ASSERT_FALSE(s.isOk());
  EXPECT_NE(s.message().find("w.txt"), std::string::npos);
  const auto raw = readBytes(path);
  EXPECT_EQ(std::string(raw.begin(), raw.end()), "stary\n");
}

TEST(TextModelImport, NodeLayoutsAndTheRunningCounter) {
  const auto v6 = parseNodeLines(lines("k\n1 0 0 0\n2 1 0 0\n\n5 2,5 0 0\n1 9 9 9\n2 8.5 8 8\n"), F::Version6, false, "w");
  ASSERT_TRUE(v6.isOk());
  ASSERT_EQ(v6->nodes.size(), 3u);
  EXPECT_DOUBLE_EQ(v6->nodes[2].x, 2.5);
  ASSERT_EQ(v6->points.size(), 2u);
  EXPECT_DOUBLE_EQ(v6->points[1].x, 8.5);

  const auto v5 = parseNodeLines(lines("k\n7 1 2 3\n3 4 5 6\n"), F::Version5, false, "w");
  ASSERT_TRUE(v5.isOk());
  EXPECT_EQ(v5->nodes.size(), 2u);
  EXPECT_DOUBLE_EQ(v5->nodes[1].x, 4);
  EXPECT_TRUE(v5->points.empty());
  const auto texmod = parseNodeLines(lines("k\n1 2 3\n4\t 5 6\n"), F::Texmod, true, "w");
  ASSERT_TRUE(texmod.isOk());
  EXPECT_EQ(texmod->points.size(), 2u);  // a space frame names orientation nodes
  EXPECT_DOUBLE_EQ(texmod->nodes[1].x, 4);
}

TEST(TextModelImport, ShortOrWrongLinesAreRefusedByFileAndLine) {
  struct Case {
    const char* text;
    F format;
    bool bars;
    const char* message;  // part of the message
  };
  const std::vector<Case> cases{
      {"k\n1;2;3\n", F::Texmod, false, "w.txt: wiersz 2: za mało pól"},
      {"k\n\n1 0 0 0\n2 1,5\n", F::Version6, false, "w.txt: wiersz 4: za mało pól"},
      {"k\n1 2 0\n", F::Texmod, true, "w.txt: wiersz 2: za mało pól"},
      {"k\n1 1 2 0 0 0\n", F::Version5, true, "w.txt: wiersz 2: za mało pól"},
      {"k\n0 2 0 1\n", F::Texmod, true, "w.txt: wiersz 2: numer węzła mniejszy od 1"},
      {"k\n1 1 -3 0 0 0 1\n", F::Version6, true, "w.txt: wiersz 2: numer węzła mniejszy od 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Status s = c.bars ? parseBarLines(lines(c.text), c.format, "w.txt").status()
                            : parseNodeLines(lines(c.text), c.format, false, "w.txt").status();
    ASSERT_FALSE(s.isOk());
    EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
  }
}

// Numbers that used to wrap or read as 0: each refuses its file by name and
// line, so nothing of it is imported.
TEST(TextModelImport, NumbersOutOfRangeOrNotFiniteRefuseTheFile) {
  struct Case {
    const char* text;
    F format;
    bool bars;
    int line;
  };
  const std::vector<Case> cases{
      {"k\n1 3000000000 0 0 0 0 1\n", F::Version6, true, 2},
      {"k\n1 1 4294967297 0 0 0 1\n", F::Version6, true, 2},
      {"k\n1 2 0 1\n1 2 0 2147483648\n", F::Texmod, true, 3},
      {"k\n1 2 -2147483649 1\n", F::Texmod, true, 2},
      {"k\n1 2 0 abc\n", F::Texmod, true, 2},
      {"k\n1,5e400 2 0 1\n", F::Texmod, true, 2},
      {"k\n1 nan 0 0\n", F::Version6, false, 2},
      {"k\n1 0 0 0\n2 abc 0 0\n", F::Version5, false, 3},
      {"k\n1 0 1E309 0\n", F::Version6, false, 2},
      {"k\n0 0 -inf\n", F::Texmod, false, 2},
      {"k\n1 0 0 2m\n", F::Version6, false, 2},
      {"k\n1 1e10 0 0\n", F::Version6, false, 2},
      {"k\n\n\n3000000000 0 0 0\n", F::Version6, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Status s = c.bars ? parseBarLines(lines(c.text), c.format, "/dane/w.txt").status()
                            : parseNodeLines(lines(c.text), c.format, false, "/dane/w.txt").status();
    ASSERT_FALSE(s.isOk());
    EXPECT_EQ(s.message(), "Błąd w pliku w.txt, wiersz " + std::to_string(c.line));
  }
  // The forms ParseReal reads stay numbers.
  const auto read = parseNodeLines(lines("k\n1 -1,5 +2.25E1 .5\t\n"), F::Version6, false, "w.txt");
  ASSERT_TRUE(read.isOk()) << read.message();
  EXPECT_EQ(read->nodes[0].x, -1.5);
  EXPECT_EQ(read->nodes[0].y, 22.5);
  EXPECT_EQ(read->nodes[0].z, 0.5);
}

TEST(TextModelImport, PlaneTestRangesAndTransformations) {
  const std::vector<TNodeRec> slightly{{0, 0, 0}, {1, 0.0005, 0}};
  const std::vector<TNodeRec> off{{0, 0, 0}, {1, 0.002, 0}};
  EXPECT_FALSE(planeTestMessage(ModelKind::PlaneFrame, slightly));
  EXPECT_EQ(planeTestMessage(ModelKind::PlaneFrame, off), "Węzły muszą być w płaszczyźnie XZ");
  EXPECT_EQ(planeTestMessage(ModelKind::PlaneTruss, off), "Węzły muszą być w płaszczyźnie XZ");
  EXPECT_FALSE(planeTestMessage(ModelKind::SpaceFrame, off));
  EXPECT_EQ(planeTestMessage(ModelKind::Grillage, {{0, 0, 0}, {0, 0, 0.002}}), "Węzły muszą być w płaszczyźnie XY");

  TextImport import;
  import.geometry.nodes = {{100, 5, 1}, {110, 7, 1}};
  import.geometry.points = {{105, 6, 2}};
  moveImportToOrigin(import);
  EXPECT_EQ(originRangeLabel('X', import.geometry.nodes, RangeEnd::Metres, {}), "X - (0 / 10)m");
  EXPECT_EQ(rangeLabel('X', import.geometry.nodes, RangeEnd::Metres, {}), "X - (0,0 / 10)m");
  EXPECT_EQ(rangeLabel('Y', import.geometry.nodes, RangeEnd::Bare, {}), "Y - (0,0 / 2)");
  EXPECT_DOUBLE_EQ(import.geometry.points[0].x, 5);
  EXPECT_DOUBLE_EQ(import.geometry.points[0].z, 1);
  shiftImport(import, 1, 3);
  divideImportByTen(import);
  EXPECT_DOUBLE_EQ(import.geometry.nodes[1].y, 0.5);
  EXPECT_DOUBLE_EQ(import.geometry.points[0].y, 0.4);
}

}  // namespace
}  // namespace tarvo::test
