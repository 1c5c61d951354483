#include "vavez/core/straight_beam.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

using T = BeamTemplate;
using G = BeamLengthGroup;

StraightBeamInput input(T shape, BeamLengths l, std::array<int, 3> p) { return {shape, l, p}; }

TEST(StraightBeam, TemplatesPlaceNodesSupportsAndHinge) {
  struct Case {
    const char* name;
    StraightBeamInput in;
    std::vector<std::pair<std::int32_t, int>> supports;  // node, type
    std::vector<std::string> types;
    int hingeBar;  // 0: none
  };
  const std::vector<Case> cases{
      {"B1", input(T::B1, {10, 10, 0, 0}, {10, 0, 0}), {{1, 2}, {11, 1}}, {"Sztywna Y", "Sztywna X/Y"}, 0},
      {"B2", input(T::B2, {10, 7, 3, 0}, {7, 3, 0}), {{1, 2}, {8, 1}}, {"Sztywna Y", "Sztywna X/Y"}, 0},
      {"B3", input(T::B3, {10, 3, 4, 3}, {3, 4, 3}), {{4, 2}, {8, 1}}, {"Sztywna Y", "Sztywna X/Y"}, 0},
      {"B4", input(T::B4, {10, 5, 5, 0}, {5, 5, 0}), {{1, 2}, {6, 1}, {11, 1}}, {"Sztywna Y", "Sztywna X/Y"}, 0},
      {"B5", input(T::B5, {10, 3, 4, 3}, {3, 4, 3}), {{1, 2}, {4, 1}, {8, 1}, {11, 1}}, {"Sztywna Y", "Sztywna X/Y"}, 0},
      {"W1", input(T::W1, {10, 10, 0, 0}, {10, 0, 0}), {{1, 1}}, {"Sztywna X/Y/Zz"}, 0},
      {"W2", input(T::W2, {10, 7, 3, 0}, {7, 3, 0}), {{1, 2}, {11, 1}}, {"Sztywna Y", "Sztywna X/Y/Zz"}, 7},
      {"W3", input(T::W3, {10, 3, 4, 3}, {3, 4, 3}), {{1, 2}, {8, 1}}, {"Sztywna Y", "Sztywna X/Y/Zz"}, 3},
      {"W4", input(T::W4, {10, 10, 0, 0}, {10, 0, 0}), {{1, 1}, {11, 1}}, {"Sztywna X/Y/Zz"}, 0},
      {"D", input(T::D, {10, 10, 0, 0}, {10, 0, 0}), {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StraightBeamModel m = generateStraightBeam(c.in);
    ASSERT_EQ(m.bars.size(), 10u);
    ASSERT_EQ(m.nodes.size(), 11u);
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(m.nodes[i].x, i, 1e-12);
    for (int j = 1; j <= 10; ++j) {
      EXPECT_EQ(m.bars[j - 1].firstNode, j);
      EXPECT_EQ(m.bars[j - 1].secondNode, j + 1);
      EXPECT_EQ(m.bars[j - 1].axisCode, 2);
      EXPECT_EQ(m.bars[j - 1].secondEndCode, j == c.hingeBar ? 1 : 0);
    }
    ASSERT_EQ(m.supports.size(), c.supports.size());
    for (std::size_t s = 0; s < c.supports.size(); ++s) {
      EXPECT_EQ(m.supports[s].node, c.supports[s].first);
      EXPECT_EQ(m.supports[s].supportType, c.supports[s].second);
      EXPECT_EQ(m.supports[s].fixed, m.supportTypes[c.supports[s].second - 1].fixed);
    }
    ASSERT_EQ(m.supportTypes.size(), c.types.size());
    for (std::size_t t = 0; t < c.types.size(); ++t) EXPECT_EQ(m.supportTypes[t].description, c.types[t]);
    EXPECT_EQ(m.hingeTypes.size(), c.hingeBar ? 1u : 0u);
    EXPECT_EQ(m.supportCount.has_value(), c.in.shape != T::D);
  }
}

TEST(StraightBeam, FixedComponentsFollowTheDescriptions) {
  const StraightBeamModel m = generateStraightBeam(input(T::W2, {10, 7, 3, 0}, {7, 3, 0}));
  EXPECT_EQ(m.supportTypes[0].fixed, (ComponentFlags{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(m.supportTypes[1].fixed, (ComponentFlags{1, 1, 0, 0, 0, 1}));
  EXPECT_EQ(m.supportTypes[1].translationStiffness[0], 1e10f);
  EXPECT_EQ(m.supportTypes[1].rotationStiffness[2], 1e10f);
  EXPECT_EQ(m.supportTypes[1].supportKind, 1);
  EXPECT_EQ(m.hingeTypes[0].hingeKind, 1);
  EXPECT_EQ(m.hingeTypes[0].releases, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 0, 1}));
}

TEST(StraightBeam, SegmentsShorterThanLLeaveTheLastNodeAtL) {
  // a + b = 9 < L = 10: interior nodes follow a and b, the last sits at L.
  const StraightBeamModel m = generateStraightBeam(input(T::B2, {10, 6, 3, 0}, {2, 3, 0}));
  const std::vector<double> x{0, 3, 6, 7, 8, 10};
  ASSERT_EQ(m.nodes.size(), x.size());
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(m.nodes[i].x, x[i], 1e-12);
}

TEST(StraightBeam, CouplingOfTheLengthEdits) {
  const BeamLengths ab{10, 7, 3, 0};
  EXPECT_DOUBLE_EQ(lengthsAfterEnterInL(G::AB, {12, 7, 3, 0}).b, 5);  // larger L lengthens b
  EXPECT_DOUBLE_EQ(lengthsAfterEnterInL(G::AB, {8, 7, 3, 0}).L, 10);  // smaller L: the sum
  EXPECT_DOUBLE_EQ(lengthsAfterEnterInL(G::ABC, {12, 3, 4, 3}).c, 5);
  EXPECT_DOUBLE_EQ(lengthsAfterEnterInL(G::ABC, {9, 3, 4, 3}).L, 10);
  EXPECT_DOUBLE_EQ(lengthsAfterEnterInL(G::L, {7, 10, 0, 0}).L, 7);
  EXPECT_DOUBLE_EQ(lengthsAfterEnterInSegment(G::AB, {10, 8, 3, 0}).L, 11);
  const BeamLengths down = lengthsAfterUpDownL(G::AB, ab, -1);  // cannot shorten below a + b
  EXPECT_DOUBLE_EQ(down.L, 10);
  EXPECT_DOUBLE_EQ(down.b, 3);
  const BeamLengths up = lengthsAfterUpDownL(G::ABC, {10, 3, 4, 3}, 1);
  EXPECT_DOUBLE_EQ(up.L, 11);
  EXPECT_DOUBLE_EQ(up.c, 4);
  EXPECT_DOUBLE_EQ(lengthsAfterUpDownL(G::L, {1, 1, 0, 0}, -1).L, 1);
}

TEST(StraightBeam, TextsThatCannotBuildABeamAreRefused) {
  struct Case {
    BeamTemplate shape;
    BeamTexts texts;
    std::string_view message;  // empty: accepted
  };
  const std::vector<Case> cases{
      {T::B1, {"10 m", "", "", "", "10", "", ""}, ""},
      {T::B1, {"10 m", "", "", "", "0", "", ""}, kDivisionRefused},
      {T::B1, {"10 m", "", "", "", "", "", ""}, kDivisionRefused},
      {T::B1, {"10 m", "", "", "", "x", "", ""}, kDivisionRefused},
      {T::B1, {"", "", "", "", "10", "", ""}, kLengthRefused},
      {T::B1, {"abc", "", "", "", "10", "", ""}, kLengthRefused},
      {T::B1, {"0 m", "", "", "", "10", "", ""}, kLengthRefused},
      {T::B2, {"10 m", "7 m", "3 m", "", "7", "0", ""}, kDivisionRefused},
      {T::B2, {"10 m", "7 m", "", "", "7", "3", ""}, kLengthRefused},
      {T::B3, {"10 m", "3 m", "4 m", "3 m", "3", "4", ""}, kDivisionRefused},
      {T::B3, {"10 m", "3 m", "4 m", "-3", "3", "4", "3"}, kLengthRefused},
      {T::W1, {"5,5 m", "-", "-", "-", "3", "x", "x"}, ""},  // hidden edits are not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.L + " " + c.texts.Pa);
    const auto r = readBeamTexts(c.shape, c.texts);
    if (c.message.empty()) {
      EXPECT_TRUE(r.isOk()) << r.message();
    } else {
      ASSERT_FALSE(r.isOk());
      EXPECT_EQ(r.message(), c.message);
    }
  }
  EXPECT_DOUBLE_EQ(readBeamTexts(T::W1, {"5,5 m", "", "", "", "3", "", ""})->lengths.L, 5.5);
}

TEST(StraightBeam, TitleJoinsTheTextsOfItsLetters) {
  const BeamTexts t{"10 m", "3 m", "4 m", "3 m", "3", "4", "3"};
  EXPECT_EQ(straightBeamTitle(T::B1, t), "Belka prosta L = 10 m");
  EXPECT_EQ(straightBeamTitle(T::B3, t), "Belka z wysięgnikami L/a/c = 10 m/3 m/3 m");
  EXPECT_EQ(straightBeamTitle(T::B5, t), "Belka trójprzęsłowa L/a/b/c = 10 m/3 m/4 m/3 m");
  EXPECT_EQ(straightBeamTitle(T::W2, t), "Wspornik z przegubem L/a = 10 m/3 m");
}

TEST(StraightBeam, StoredBeamWritesItsFilesAndHeader) {
  TempFolder folder;
  JobBuilder b(folder.path(), "BELKA", ModelKind::StraightBeam);
  ASSERT_TRUE(b.write().isOk());
  ModelStore store = openStore(b.job());
  const StraightBeamModel m = generateStraightBeam(input(T::W2, {10, 7, 3, 0}, {7, 3, 0}));
  ASSERT_TRUE(storeStraightBeam(store, m, "Wspornik z przegubem L/a = 10 m/7 m").isOk());
  EXPECT_TRUE(tablesInStep(store));
  const ModelStore reread = openStore(b.job());
  EXPECT_EQ(reread.header.title, "Wspornik z przegubem L/a = 10 m/7 m");
  EXPECT_EQ(reread.header.nodeCount, 11);
  EXPECT_EQ(reread.header.barCount, 10);
  EXPECT_EQ(reread.header.supportCount, 2);
  EXPECT_EQ(reread.header.viewProjection, 3);
  EXPECT_EQ(reread.header.viewMatrix, (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(records<TBarRec>(b.job(), "BEL")[6].secondEndCode, 1);
  EXPECT_NEAR(records<TNodeRec>(b.job(), "WEZ")[7].x, 7, 1e-12);
  EXPECT_EQ(records<TSupportRec>(b.job(), "POD").size(), 2u);
  EXPECT_EQ(records<THingeTypeRec>(b.job(), "TYG").size(), 1u);
  EXPECT_EQ(std::count(store.NodePickable().begin(), store.NodePickable().end(), 0), 11);
}

TEST(StraightBeam, FailedWriteLeavesTheJobAsItWas) {
  TempFolder folder;
  JobBuilder b(folder.path(), "BELKA", ModelKind::StraightBeam);
  ASSERT_TRUE(b.write().isOk());
  ModelStore store = openStore(b.job());
  const auto before = folderContents(folder.path());
  FaultInjectingFileSystem fs;
  fs.failNth(FileOperation::Write, 3);
  ScopedFileSystem use(fs);
  EXPECT_FALSE(storeStraightBeam(store, generateStraightBeam(input(T::B1, {10, 10, 0, 0}, {10, 0, 0})), "x").isOk());
  EXPECT_EQ(folderContents(folder.path()), before);
  EXPECT_EQ(store.header.nodeCount, 0);
}

}  // namespace
}  // namespace tarvo::test
