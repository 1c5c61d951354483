// Axes and levels: the records as typed, the list lines, <job>.OSI written
// and read back, and the nodes a band marks.

#include "vavez/geometry/axes_levels.h"

#include <gtest/gtest.h>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/geometry/tests/geometry_fixture.h"

namespace tarvo::test {
namespace {

// The limit counts characters, not UTF-8 bytes: the Polish text keeps twenty letters and spaces,
// though many of them take two bytes, and its bracket is already gone with the cut.
TEST(AxesLevels, DescriptionIsCutToTwentyThenBeforeTheBracket) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  for (const Case& c : {Case{"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"}, Case{"a)b", "a"},
                        Case{"Oś źródłowa ąęłńóśźżĆ)", "Oś źródłowa ąęłńóśźż"}, Case{"", ""}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(axisLevelRecord(1, 0, 0, c.typed).description, c.stored);
  }
}

TEST(AxesLevels, ListLineWithTheJobsDecimalSign) {
  NumberFormat comma;
  NumberFormat point;
  point.decimalPoint = true;
  EXPECT_EQ(axisLevelLine(axisLevelRecord(3, 12.5, 12.75, "Strop"), comma), "Z[12,5/12,75] (Strop)");
  EXPECT_EQ(axisLevelLine(axisLevelRecord(2, -2, 0.5, "A"), point), "Y[-2/0.5] (A)");
}

class AxesLevelsJob : public GeometryJob {};

// The bounds are compared with exact equality, so a file that held them in single precision would
// fail on 1234.56.
TEST_F(AxesLevelsJob, FileKeepsEveryDigitAndGoesWhenEmpty) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {1, 0, 0}}, {{1, 2}});
  const std::vector<TAxisLevelRec> bands{axisLevelRecord(1, 1234.56, 1234.56, "A"),
                                         axisLevelRecord(3, 12.3456, 12.3456, "Poziom +1")};
  ASSERT_TRUE(writeAxesLevels(job(), bands));
  auto read = readAxesLevels(job());
  ASSERT_TRUE(read.isOk());
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].minimum, 1234.56);
  EXPECT_EQ((*read)[1].maximum, 12.3456);
  EXPECT_EQ((*read)[1].description, "Poziom +1");
  EXPECT_EQ((*read)[1].axis, 3);

  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // The rename fails after a shorter list was handed over, so finding two records afterwards
    // proves that the old file was not touched.
    fs.failNth(FileOperation::Rename, 1);
    EXPECT_FALSE(writeAxesLevels(job(), {bands[0]}));
  }
  EXPECT_EQ(readAxesLevels(job())->size(), 2u) << "a failed write keeps the old file";

  ASSERT_TRUE(writeAxesLevels(job(), {}));
  EXPECT_FALSE(job().exists("OSI"));
  EXPECT_TRUE(writeAxesLevels(job(), {})) << "no file and nothing to write";
}

TEST_F(AxesLevelsJob, BandMarksNodesWithinTheToleranceOfVisibleBars) {
  // Nodes at X = 1.99, 2.01, 2.02, 2 (hidden bar), 1.99.
  load(ModelKind::SpaceFrame, {{1.99, 0, 0}, {2.01, 0, 3}, {2.02, 0, 6}, {2, 5, 0}, {1.99, 5, 3}, {5, 5, 5}},
       {{1, 2}, {2, 3}, {4, 5}, {1, 6}});
  auto bars = store().editableBars();
  // A negative first node hides the bar. Nodes 4 and 5 belong to this bar alone and stay unmarked,
  // although node 4 lies exactly on the band.
  bars[2].firstNode = -bars[2].firstNode;
  // The band has no width, so only the tolerance decides: 0.01 m off is still marked, 0.02 m is
  // not.
  MarkBandNodes(*state, 1, 2, 2);
  EXPECT_EQ(state->pick.PickedItems, (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(state->data.AxesLevelsPreview);
  // Along Z the band takes heights 3, 6 and 5. Node 1 loses its earlier mark, so each call
  // replaces the marks.
  MarkBandNodes(*state, 3, 2.5, 7);
  EXPECT_EQ(state->pick.PickedItems, (std::vector<std::int32_t>{0, 1, 1, 0, 0, 1}));
}

}  // namespace
}  // namespace tarvo::test
