// The line loads of the job's files: the unused types removed with every
// reference renumbered, a scheme's records deleted and a type replaced.

#include "vavez/loads/line_load_files.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"

namespace tarvo {
namespace {

using test::records;

class LineLoadFiles : public ::testing::Test {
 protected:
  // Four bars, three schemes and four types; scheme 1 loads bars 1 and 2
  // with types 1 and 3, scheme 2 bar 3 with type 4 and edge 5-6 with type 3,
  // scheme 3 bar 4 with type 3.
  void build(bool withLoads = true) {
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    for (int i = 0; i < 5; ++i) b.node(i, 0, 0);
    for (int i = 1; i < 5; ++i) b.bar(i, i + 1);
    b.scheme("S1");
    b.scheme("S2");
    b.scheme("S3");
    for (int t = 1; t <= 4; ++t) b.lineLoadType("T" + std::to_string(t), 0, 0, -float(t));
    if (withLoads) {
      line(b, 1, 1, 1);
      line(b, 1, 2, 3);
      line(b, 2, 3, 4);
      TLineLoadRec edge;
      edge.edge = {5, 6};
      edge.type = 3;
      b.load(kPlateLineLoadFile, 2, edge);
      line(b, 3, 4, 3);
    }
    ASSERT_TRUE(b.write());
    header = test::headerOf(job());
    war = records<TLoadSchemeRec>(job(), "WAR");
  }
  static void line(JobBuilder& b, int scheme, int bar, int type) {
    TLineLoadRec r;
    r.bar = bar, r.type = type, r.a = r.b = 1;
    b.load(kBarLineLoadFile, scheme, r);
  }
  const JobFiles& job() const { return *job_; }
  std::vector<int> keys(std::string_view ext) {
    std::vector<int> k;
    for (const auto& r : records<TLineLoadRec>(job(), ext)) k.push_back(r.scheme * 100 + (r.bar + r.edge[0]) * 10 + r.type);
    return k;
  }
  std::vector<std::string> typeNames() {
    std::vector<std::string> names;
    for (const auto& t : records<TLineLoadTypeRec>(job(), "TYL")) names.push_back(t.name);
    return names;
  }

  test::TempFolder folder;
  std::optional<JobFiles> job_{JobFiles(folder.path(), "JOB")};
  TJobHeaderRec header;
  std::vector<TLoadSchemeRec> war;
};

TEST_F(LineLoadFiles, UnusedTypeGoesAndLaterTypesMoveDown) {
  build();
  ASSERT_TRUE(RemoveUnusedLineLoadTypes(job(), header, {1, &war[0]}));
  // Type 2 went; 3 and 4 are 2 and 3 now, in every scheme and in .LIP.
  EXPECT_EQ(typeNames(), (std::vector<std::string>{"T1", "T3", "T4"}));
  EXPECT_EQ(keys("LIB"), (std::vector<int>{111, 122, 233, 342}));
  EXPECT_EQ(keys("LIP"), (std::vector<int>{252}));
}

TEST_F(LineLoadFiles, TypeOfAnotherSchemeStaysAndAnEmptiedOpenSchemeCountsAsItIs) {
  build();
  // Scheme 2 has line loads in .WAR: its type 4 stays while scheme 1 is open.
  TLoadSchemeRec open = war[0];
  ASSERT_TRUE(RemoveUnusedLineLoadTypes(job(), header, {1, &open}));
  EXPECT_EQ(typeNames().back(), "T4");
  // The open scheme's lines deleted in memory: its type 1 is no longer in use.
  build();
  open.setLoadKind(LoadKind::BarLineLoads, false);
  ASSERT_TRUE(RemoveUnusedLineLoadTypes(job(), header, {1, &open}));
  EXPECT_EQ(typeNames(), (std::vector<std::string>{"T3", "T4"}));
}

TEST_F(LineLoadFiles, WithoutAnyLineLoadTheTypesGo) {
  build(false);
  ASSERT_TRUE(job().exists("TYL"));
  ASSERT_TRUE(RemoveUnusedLineLoadTypes(job(), header, {1, &war[0]}));
  EXPECT_FALSE(job().exists("TYL"));
}

TEST_F(LineLoadFiles, AFailedWriteLeavesTypesAndReferencesTogether) {
  build();
  for (const char* failing : {"TYL", "LIP"}) {
    SCOPED_TRACE(failing);
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf(failing));
    EXPECT_FALSE(RemoveUnusedLineLoadTypes(job(), header, {1, &war[0]}));
    EXPECT_EQ(typeNames().size(), 4u);
    EXPECT_EQ(keys("LIB"), (std::vector<int>{111, 123, 234, 343}));
  }
}

TEST_F(LineLoadFiles, DeletingASchemeKeepsTheOthersInOrder) {
  build();
  ASSERT_TRUE(deleteSchemeLineLoadRecords(job(), 2));
  EXPECT_EQ(keys("LIB"), (std::vector<int>{111, 123, 343}));
  EXPECT_FALSE(job().exists("LIP"));
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("LIB"));
    EXPECT_FALSE(deleteSchemeLineLoadRecords(job(), 1));
  }
  EXPECT_EQ(keys("LIB"), (std::vector<int>{111, 123, 343}));
}

TEST_F(LineLoadFiles, ReplacementInOneSchemeOrInAll) {
  build();
  ASSERT_TRUE(replaceLineLoadTypeInFiles(job(), 3, 2, 1));
  EXPECT_EQ(keys("LIB"), (std::vector<int>{111, 122, 234, 343}));
  EXPECT_EQ(keys("LIP"), (std::vector<int>{253}));
  ASSERT_TRUE(replaceLineLoadTypeInFiles(job(), 3, 1, std::nullopt));
  EXPECT_EQ(keys("LIB"), (std::vector<int>{111, 122, 234, 341}));
  EXPECT_EQ(keys("LIP"), (std::vector<int>{251}));
}

TEST_F(LineLoadFiles, TypesInUseCountTheOpenListsAndLoadedSchemes) {
  build();
  std::vector<TLineLoadRec> bars(1);
  bars[0].type = 2;  // a deleted entry still counts
  const auto marks = lineLoadTypesInUse(job(), header, {1, &war[0], &bars, nullptr}, 5);
  ASSERT_TRUE(marks);
  EXPECT_EQ(*marks, (std::vector<bool>{true, true, true, true, false}));
}

}  // namespace
}  // namespace tarvo
