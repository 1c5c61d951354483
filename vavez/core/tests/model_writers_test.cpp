/*
 * Checks the functions that write parts of the model to the job's files, together with the
 * template for support types, the element groups and the area of tapered bars. The file tests
 * share one pattern: put records on disk or into the store, call one function, then compare the
 * records read back with the store's tables and counts. Numbers that bars hold, such as those of
 * points and groups, must be changed in the same step in which an unused entry is dropped.
 */
#include "vavez/core/model_writers.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "vavez/core/dependent_files.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/tapered_bar_area.h"
#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

ModelStore loaded(const JobBuilder& b) {
  ModelStore store = openStore(b.job());
  ScriptedUserInterface ui;
  // Loading fills the tables from the files, so the job must already be written.
  EXPECT_TRUE(LoadJobModel(store, ui));
  return store;
}

TEST(WriteBarFile, PointNoBarUsesGoesAndTheLaterPointsMoveDown) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  for (int i = 0; i < 4; ++i) b.node(i, 0, 0);
  // The points get x = 11, 12 and 13, and bar n uses point n, so x tells later which point
  // survived.
  for (int p = 1; p <= 3; ++p) b.append("KIE", TDirectionPointRec{10.0 + p, 7, 7});
  for (int bar = 1; bar <= 3; ++bar) {
    TBarRec r;
    r.firstNode = bar;
    r.secondNode = bar + 1;
    r.material = r.section = 1;
    r.directionPoint = bar;
    b.bar(r);
  }
  ASSERT_TRUE(b.write().isOk());
  ModelStore store = loaded(b);
  store.removeElements(NumberMap::identity(), NumberMap::fromKept({true, false, true}));  // the only bar of point 2

  // Writing the bars first compacts the points in the store, so that .BEL gets the new numbers:
  // the bar that used point 3 now uses point 2. The point file is checked after WriteNodeFiles has
  // run.
  ASSERT_TRUE(WriteBarFile(store).isOk());
  EXPECT_TRUE(tablesInStep(store));
  ASSERT_EQ(store.DirectionPoints().size(), 2u);
  EXPECT_EQ(store.DirectionPoints()[1].x, 13.0);
  const auto bars = records<TBarRec>(b.job(), "BEL");
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[1].directionPoint, 2);
  ASSERT_TRUE(WriteNodeFiles(store).isOk());
  EXPECT_EQ(records<TDirectionPointRec>(b.job(), "KIE").size(), 2u);
}

TEST(CompactSupportFile, FirstSupportOfANodeOfAnyBarStays) {
  TempFolder folder;
  auto b = spaceFrameJob(folder);
  for (int i = 0; i < 4; ++i) b.node(i, 0, 0);
  b.bar(1, 2);
  b.bar(-2, 3);  // hidden: its node 3 keeps its support until the purge
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(3, {1, 1, 1, 0, 0, 0});
  b.rigidSupport(4, {1, 1, 1, 0, 0, 0});  // node of no bar
  TSupportRec second;
  second.node = 1;
  // Type 2 differs from the type 1 expected of the first record, which tells the two apart after
  // compaction.
  second.supportType = 2;
  ASSERT_TRUE(b.write().isOk());
  // A second record for node 1, after the others, as an editor could leave it.
  ASSERT_TRUE(b.job().typed(files::kPOD).append(second).isOk());
  ModelStore store = openStore(b.job());  // not loaded: the loading would drop it itself
  store.replaceGeometry(records<TNodeRec>(b.job(), "WEZ"), records<TBarRec>(b.job(), "BEL"));

  ASSERT_TRUE(CompactSupportFile(store).isOk());
  const auto pod = records<TSupportRec>(b.job(), "POD");
  // The file held nodes 1, 3, 4 and 1 again. Node 4 has no bar and the last record repeats node 1,
  // so two remain in their old order.
  ASSERT_EQ(pod.size(), 2u);
  EXPECT_EQ(pod[0].node, 1);
  EXPECT_EQ(pod[0].supportType, 1);
  EXPECT_EQ(pod[1].node, 3);
  EXPECT_EQ(store.header.supportCount, 2);

  // Without bars no support has a use, and the file is expected to be removed, not left empty.
  store.replaceGeometry(records<TNodeRec>(b.job(), "WEZ"), {});
  ASSERT_TRUE(CompactSupportFile(store).isOk());
  EXPECT_FALSE(b.job().exists("POD"));
  EXPECT_EQ(store.header.supportCount, 0);
}

TEST(InitSupportTypeTemplate, FixedTranslationsByModelKind) {
  using K = ModelKind;
  const std::vector<std::pair<K, ComponentFlags>> cases = {
      {K::PlaneTruss, {1, 0, 1, 0, 0, 0}},   {K::PlaneFrame, {1, 0, 1, 0, 0, 0}},
      {K::StraightBeam, {0, 1, 0, 0, 0, 0}}, {K::Axisymmetric, {0, 1, 0, 0, 0, 0}},
      {K::Disc, {1, 1, 0, 0, 0, 0}},         {K::Grillage, {0, 0, 1, 0, 0, 0}},
      {K::Plate, {0, 0, 1, 0, 0, 0}},        {K::SpaceTruss, {1, 1, 1, 0, 0, 0}},
      {K::SpaceFrame, {1, 1, 1, 0, 0, 0}},   {K::Solid, {1, 1, 1, 0, 0, 0}},
  };
  for (const auto& [kind, fixed] : cases) {
    const TSupportTypeRec t = InitSupportTypeTemplate(kind);
    EXPECT_EQ(t.fixed, fixed) << static_cast<int>(kind);
    // The encoded record is checked as well, so that no other field of the template is left with a
    // value. The six flags take up bytes 42 to 47.
    std::array<std::uint8_t, TSupportTypeRec::kSize> bytes{};
    t.encode(bytes.data());
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (i < 42 || i > 47) {
        EXPECT_EQ(bytes[i], 0) << "byte " << i;
      }
  }
}

TEST(ElementGroups, TheTwoHundredFiftySixthGroupIsRefused) {
  TempFolder folder;
  ModelStore store(JobFiles(folder.path(), "JOB"));
  TElementGroupRec g;
  g.name = "Słupy";
  auto first = AddElementGroup(store, g);
  ASSERT_TRUE(first.isOk());
  EXPECT_EQ(*first, 1);
  EXPECT_EQ(store.GroupVisible(), (std::vector<std::uint8_t>{1}));

  // The store is filled to the limit through its flags alone, without records in .GRP, so the
  // refusal depends on the count in the store.
  store.setGroups(std::vector<std::uint8_t>(kMaxElementGroups, 1));
  const auto before = readBytes(store.job.path("GRP"));
  auto refused = AddElementGroup(store, g);
  EXPECT_FALSE(refused.isOk());
  EXPECT_EQ(store.GroupCount(), kMaxElementGroups);
  EXPECT_EQ(readBytes(store.job.path("GRP")), before);
}

TEST(ElementGroups, UnusedGroupGoesAndTheLaterGroupsMoveDown) {
  TempFolder folder;
  ModelStore store(JobFiles(folder.path(), "JOB"));
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    TElementGroupRec g;
    g.name = name;
    ASSERT_TRUE(AddElementGroup(store, g).isOk());
  }
  // Groups 1, 3 and 4 are in use, 2 and 5 are not. The numbers map 1 to 1, 3 to 2 and 4 to 3, and
  // 0, a bar in no group, stays 0.
  for (std::uint8_t group : {1, 3, 4, 0, 3}) {
    TBarRec bar;
    bar.group = group;
    store.appendBar(bar);
  }
  ASSERT_TRUE(PurgeUnusedGroups(store).isOk());
  std::vector<int> groups;
  for (const auto& bar : store.BarTable()) groups.push_back(bar.group);
  EXPECT_EQ(groups, (std::vector<int>{1, 2, 3, 0, 2}));
  std::vector<std::string> names;
  for (const auto& g : records<TElementGroupRec>(store.job, "GRP")) names.push_back(g.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "D"}));  // E, above every bar's group, goes too
  EXPECT_EQ(store.GroupCount(), 3);
}

// A 100 x 100 mm square: the first node lies at the taper point (no growth),
// the second 2 m from it with slope 10, so its square grows by 10 mm on every
// side to 120 x 120 mm. Mean of 0.0100 and 0.0144 m².
TEST(ComputeTaperedBarArea, MeanOfTheTwoEndAreas) {
  SectionFigure square;
  // The outline repeats its first point at the end while the hole below does not, so both forms
  // have to give the right area.
  square.outline = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}, {-50, -50}};
  const TNodeRec first{1, 1, 0}, second{1, 3, 0};
  const TDirectionPointRec taper{1, 1, 0};
  EXPECT_NEAR(ComputeTaperedBarArea(first, second, 10, taper, square), 0.0122, 1e-12);

  // A hole of 60 x 60 mm, run the other way round, grows to 80 x 80 mm.
  SectionFigure tube = square;
  tube.hole = {{-30, -30}, {-30, 30}, {30, 30}, {30, -30}};
  // The hole is taken off at each end: 6400 mm² at the first and 8000 mm² at the second. Dividing
  // by 2e6 takes the mean and turns mm² into m², which gives 0.0072.
  EXPECT_NEAR(ComputeTaperedBarArea(first, second, 10, taper, tube), ((10000 - 3600) + (14400 - 6400)) / 2e6, 1e-12);
}

}  // namespace
}  // namespace tarvo::test
