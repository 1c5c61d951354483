#include "vavez/core/text_model_import.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo::test {
namespace {

using F = TextModelFormat;

// A space frame of 10 nodes on X with 9 bars and two sections.
JobBuilder tenNodeJob(const TempFolder& folder) {
  JobBuilder b = spaceFrameJob(folder);
  b.section("T", 20, 200);
  for (int i = 0; i < 10; ++i) b.node(i, 0, 0);
  for (int i = 1; i < 10; ++i) b.bar(i, i + 1);
  return b;
}

ModelStore loaded(const JobBuilder& b) {
  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  EXPECT_TRUE(LoadJobModel(store, ui));
  return store;
}

TextImport importOf(std::string_view nodeText, std::string_view barText, F format, bool spaceFrame) {
  TextImport import;
  auto n = parseNodeLines(splitTextLines(nodeText), format, spaceFrame, "w.txt");
  EXPECT_TRUE(n.isOk()) << n.message();
  auto b = parseBarLines(splitTextLines(barText), format, "b.txt");
  EXPECT_TRUE(b.isOk()) << b.message();
  if (n) import.geometry = *n;
  if (b) import.bars = *b;
  return import;
}

TEST(AppendTextImport, TexmodBarJoinsTheNewNodesWithOffsetSectionAndStubs) {
  TempFolder folder;
  auto b = tenNodeJob(folder);
  ASSERT_TRUE(b.write().isOk());
  ModelStore store = loaded(b);
  ASSERT_EQ(store.header.sectionCount, 2);
  const TextImport import = importOf("k\n20 0 0\n20 0 3\n21 0 0\n", "k\n1 2 0 1\n1 3 0 2\n", F::Texmod, false);
  EXPECT_EQ(checkNodesAgainstBars(import), NodeBarFit::Enough);
  ASSERT_TRUE(appendTextImport(store, import).isOk());
  EXPECT_TRUE(tablesInStep(store));

  const auto bars = records<TBarRec>(b.job(), "BEL");
  ASSERT_EQ(bars.size(), 11u);
  EXPECT_EQ(bars[9].firstNode, 11);
  EXPECT_EQ(bars[9].secondNode, 12);
  EXPECT_EQ(bars[9].section, 3);
  EXPECT_EQ(bars[9].axisCode, 1);   // along Z, no direction point
  EXPECT_EQ(bars[10].axisCode, 3);  // any other bar
  EXPECT_EQ(bars[10].section, 4);
  EXPECT_EQ(records<TNodeRec>(b.job(), "WEZ").size(), 13u);
  const auto sections = records<TSectionRec>(b.job(), "PRZ");
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[1].name, "T");
  EXPECT_EQ(sections[3].name, "Nr: 4");
  EXPECT_EQ(sections[3].area, 4);
  EXPECT_EQ(sections[3].torsionConstant, 4);
  EXPECT_EQ(sections[3].inertiaY, 4);
  EXPECT_EQ(sections[3].inertiaZ, 4);
  EXPECT_EQ(openStore(b.job()).header.sectionCount, 4);
}

TEST(AppendTextImport, DirectionPointsFollowTheExistingOnes) {
  TempFolder folder;
  auto b = tenNodeJob(folder);
  b.append("KIE", TDirectionPointRec{3, 5, 7});  // off every axis of the bar, so it is kept
  TBarRec oriented;
  oriented.firstNode = 1;
  oriented.secondNode = 2;
  oriented.material = oriented.section = 1;
  oriented.directionPoint = 1;
  b.bar(oriented);
  ASSERT_TRUE(b.write().isOk());
  ModelStore store = loaded(b);
  const TextImport import =
      importOf("k\n1 0 0 0\n2 1 0 0\n1 0 0 9\n", "k\n1 1 2 1 0 0 0\n", F::Version6, true);
  ASSERT_TRUE(appendTextImport(store, import).isOk());
  const auto points = records<TDirectionPointRec>(b.job(), "KIE");
  const auto bars = records<TBarRec>(b.job(), "BEL");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(bars.back().directionPoint, 2);
  EXPECT_DOUBLE_EQ(points[1].z, 9);
  EXPECT_EQ(bars.back().section, 0);
}

TEST(AppendTextImport, RefusedImportsChangeNothing) {
  struct Case {
    const char* name;
    const char* nodes;
    const char* bars;
    F format;
    const char* message;
  };
  const std::vector<Case> cases{
      {"section past 255", "k\n0 0 0\n1 0 0\n", "k\n1 2 0 1\n1 2 0 254\n", F::Texmod, "wiersz 3: przekrój 254"},
      {"no such point", "k\n1 0 0 0\n2 1 0 0\n1 0 0 9\n", "k\n1 1 2 2 0 0 1\n", F::Version6,
       "wiersz 2: nie ma punktu kierunkowego 2"},
      {"point without points", "k\n0 0 0\n1 0 0\n", "k\n1 2 1 1\n", F::Texmod, "wiersz 2: nie ma punktu kierunkowego 1"},
      // The dialog stops at too few nodes; the model is safe without it.
      {"no such node", "k\n0 0 0\n1 0 0\n", "k\n1 2 0 1\n2 2147483647 0 1\n", F::Texmod,
       "wiersz 3: nie ma węzła 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    auto b = tenNodeJob(folder);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = loaded(b);
    const auto before = folderContents(folder.path());
    const Status s = appendTextImport(store, importOf(c.nodes, c.bars, c.format, false));
    ASSERT_FALSE(s.isOk());
    EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
    EXPECT_EQ(store.NodeTable().size(), 10u);
    EXPECT_EQ(store.BarTable().size(), 9u);
    EXPECT_EQ(folderContents(folder.path()), before);
  }
}

TEST(AppendTextImport, FailedWriteLeavesStoreAndFiles) {
  TempFolder folder;
  auto b = tenNodeJob(folder);
  ASSERT_TRUE(b.write().isOk());
  ModelStore store = loaded(b);
  const auto before = folderContents(folder.path());
  FaultInjectingFileSystem fs;
  fs.failNth(FileOperation::Write, 2);
  ScopedFileSystem use(fs);
  EXPECT_FALSE(appendTextImport(store, importOf("k\n0 0 0\n1 0 0\n", "k\n1 2 0 1\n", F::Texmod, false)).isOk());
  EXPECT_EQ(store.NodeTable().size(), 10u);
  EXPECT_EQ(store.header.sectionCount, 2);
  EXPECT_EQ(folderContents(folder.path()), before);
}

TEST(AppendTextImport, NodeCountAgainstTheBars) {
  EXPECT_EQ(checkNodesAgainstBars(importOf("k\n0 0 0\n", "k\n1 2 0 0\n", F::Texmod, false)), NodeBarFit::TooFew);
  EXPECT_EQ(checkNodesAgainstBars(importOf("k\n0 0 0\n1 0 0\n2 0 0\n", "k\n1 2 0 0\n", F::Texmod, false)),
            NodeBarFit::TooMany);
}

}  // namespace
}  // namespace tarvo::test
