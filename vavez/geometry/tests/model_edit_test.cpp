#include "vavez/geometry/model_edit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "jobfiles/scheme_kind_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/geometry/tests/geometry_fixture.h"

namespace tarvo::test {
namespace {

class ModelEdit : public GeometryJob {
 protected:
  // Bar 1 along X from the origin, 4 m long.
  void loadBeam(const std::function<void(JobBuilder&)>& more = {}) {
    load(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}}, {{1, 2}}, more);
  }
  const TBarRec& bar(std::int32_t n) { return store().BarTable()[static_cast<std::size_t>(n - 1)]; }
};

TEST_F(ModelEdit, AStoredBarIsAppendedOnceAndRewrittenWhenItsNodesAreJoinedAgain) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {{1, 2}});
  const auto before = barTableBytes();
  BarFields f;
  f.material = f.section = 1;
  f.axisCode = 2;
  EXPECT_EQ(StoreBar(store(), journal, 2, 2, 3, f), 2);
  ASSERT_TRUE(tablesInStep(store()));
  const std::size_t mark = journal.size();
  f.axisCode = 3;
  f.secondEndCode = 0;
  EXPECT_EQ(StoreBar(store(), journal, 3, 3, 2, f), 2) << "the bar joining 2 and 3 is reused, either way round";
  EXPECT_EQ(store().header.barCount, 2);
  EXPECT_EQ(bar(2).firstNode, 3);
  EXPECT_EQ(bar(2).axisCode, 3);
  EXPECT_DOUBLE_EQ(store().BarCentres()[1][2], 1.5);
  ASSERT_TRUE(tablesInStep(store()));

  ASSERT_TRUE(revertTo(store(), journal, mark));
  EXPECT_EQ(bar(2).firstNode, 2);
  EXPECT_EQ(bar(2).axisCode, 2);
  ASSERT_TRUE(revertTo(store(), journal, 0));
  EXPECT_EQ(barTableBytes(), before);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(ModelEdit, ABarJoiningANodeToItselfBreaksTheInvariants) {
  loadBeam();
  store().editableBars()[0].secondNode = 1;
  const Status s = store().checkInvariants();
  EXPECT_FALSE(s);
  EXPECT_NE(s.message().find("pręt 1"), std::string::npos) << s.message();
}

struct NodeAtPointCase {
  const char* name;
  Vec3 point;
  std::int32_t node;  // the node expected
  int bars;           // bar count afterwards
  Vec3 placed;        // where the node stands
};

TEST_F(ModelEdit, ANodeAtAPointIsAnExistingOneOrANewOneThatSplitsTheBarItFallsOn) {
  // Node 3 lies 8 mm beside the bar and is hidden; a point 1 mm beside the
  // bar is within the tolerance of node 3 in every coordinate.
  const double alongLine = std::sqrt(2.0 * 2.0 + 0.005 * 0.005);
  const NodeAtPointCase cases[] = {
      {"5 mm off the line: moved onto it at its distance from the first node", {2, 0, 0.005}, 4, 2, {alongLine, 0, 0}},
      {"within the tolerance of node 2", {4.005, 0, 0.003}, 2, 1, {4, 0, 0}},
      {"beyond the end, outside the widened box", {4.02, 0, 0.001}, 4, 1, {4.02, 0, 0.001}},
      {"farther than the tolerance from the line", {2, 0, 0.02}, 4, 1, {2, 0, 0.02}},
      {"nearer to the bar than to node 3: node 3", {2.5, 0, 0.001}, 3, 1, {2.5, 0, 0.008}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}, {2.5, 0, 0.008}}, {{1, 2}});
    ModelStore& s = store();
    s.setElementFlags({{1, 1, 0}, s.BarVisible(), {1, 1, 0}, s.BarPickable()});
    Vec3 p = c.point;
    EXPECT_EQ(SplitBarAtNode(s, journal, ui, p), c.node);
    EXPECT_EQ(s.header.barCount, c.bars);
    EXPECT_NEAR(norm(at(c.node) - c.placed), 0, 1e-12);
    if (c.node == 4) {
      EXPECT_EQ(p, at(4)) << "the caller's point is the node's";
    }
    EXPECT_EQ(s.NodeVisible()[static_cast<std::size_t>(c.node - 1)], 1);
    EXPECT_EQ(s.NodePickable()[static_cast<std::size_t>(c.node - 1)], 1);
    if (c.bars == 2) {
      EXPECT_EQ(bar(1).secondNode, 4);
      EXPECT_EQ(bar(2).firstNode, 4);
      EXPECT_EQ(bar(2).secondNode, 2);
      EXPECT_NEAR(lengthOf(1) + lengthOf(2), 4, 1e-12);
    }
    EXPECT_TRUE(tablesInStep(s));
  }
}

TEST_F(ModelEdit, ASplitKeepsTheHingesAtTheOuterEndsAndTheSectionOnBothParts) {
  loadBeam([](JobBuilder& b) {
    b.append("TYG", THingeTypeRec{});
    b.append("TYG", THingeTypeRec{});
  });
  store().editableBars()[0].firstEndCode = 1;
  store().editableBars()[0].secondEndCode = 2;
  store().editableBars()[0].axisCode = 3;
  Vec3 p{1, 0, 0};
  ASSERT_EQ(SplitBarAtNode(store(), journal, ui, p), 3);
  EXPECT_EQ(bar(1).firstEndCode, 1);
  EXPECT_EQ(bar(1).secondEndCode, 0);
  EXPECT_EQ(bar(2).firstEndCode, 0);
  EXPECT_EQ(bar(2).secondEndCode, 2);
  for (int b : {1, 2}) {
    EXPECT_EQ(bar(b).section, 1);
    EXPECT_EQ(bar(b).material, 1);
    EXPECT_EQ(bar(b).axisCode, 3);
  }
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(ModelEdit, ACableSplitInTwoGivesTwoCablesWithTheSameLimitForce) {
  loadBeam();
  TBarRec& cable = store().editableBars()[0];
  cable.makeCable(BarKind::CableLimited, -5);
  cable.memberFirstBar = 1;
  cable.memberLastBar = 1;
  Vec3 p{3, 0, 0};
  SplitBarAtNode(store(), journal, ui, p);
  for (int b : {1, 2}) {
    EXPECT_EQ(bar(b).kind, static_cast<std::uint8_t>(BarKind::CableLimited));
    EXPECT_FLOAT_EQ(bar(b).designLengthOrLimit, -5);
  }
  EXPECT_EQ(bar(1).memberFirstBar, 1);
  EXPECT_EQ(bar(2).memberFirstBar, 0) << "chain links stay on the first part";
}

// Two bars along X, 4 m each, with loads of three schemes and subsoil.
void perBarRecords(JobBuilder& b) {
  const int s1 = b.scheme("S1"), s2 = b.scheme("S2"), s3 = b.scheme("S3");
  const int type = b.lineLoadType("q", 0, 0, -1);
  varyingLineLoad(b, s1, 1, type, 0.2f, 0.6f);
  b.barLineLoad(s1, 2, type);
  b.barLineLoad(s2, 2, type);
  b.barLineLoad(s3, 1, type);
  b.load(kBarTemperatureFile, s1, TTemperatureIncrementRec{1, 0, 10, 20});
  b.load(kBarTemperatureFile, s1, TTemperatureIncrementRec{2, 0, 5, 5});
  b.load(kBarShrinkageFile, s2, TShrinkageRec{1, 0, 0.03f});
  TSubsoilElementRec on;
  on.bar = 1;
  on.subsoilType = 2;
  b.append("EGR", on);
  on.bar = 2;
  on.subsoilType = 1;
  b.append("EGR", on);
}

TEST_F(ModelEdit, ASplitCopiesEachPerBarRecordRightAfterItsOriginalAndDividesAVaryingLoad) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}, {0, 0, 3}, {4, 0, 3}}, {{1, 2}, {3, 4}}, perBarRecords);
  Vec3 p{1, 0, 0};  // a quarter of bar 1
  ASSERT_EQ(SplitBarAtNode(store(), journal, ui, p), 5);
  ASSERT_EQ(store().header.barCount, 3);

  const auto lib = records<TLineLoadRec>(job(), "LIB");
  struct Expected {
    std::int32_t bar, scheme;
    float a, b;
  };
  // 0.2 + 0.25 * (0.6 - 0.2) = 0.3: the parts cover 0.1 and 0.3 of the run,
  // together the 0.4 the bar covered.
  const Expected want[] = {{1, 1, 0.2f, 0.3f}, {3, 1, 0.3f, 0.6f}, {2, 1, 1, 1},
                           {2, 2, 1, 1},       {1, 3, 1, 1},       {3, 3, 1, 1}};
  ASSERT_EQ(lib.size(), std::size(want));
  for (std::size_t i = 0; i < lib.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lib[i].bar, want[i].bar);
    EXPECT_EQ(lib[i].scheme, want[i].scheme);
    EXPECT_FLOAT_EQ(lib[i].a, want[i].a);
    EXPECT_FLOAT_EQ(lib[i].b, want[i].b);
  }
  EXPECT_FLOAT_EQ((lib[0].b - lib[0].a) + (lib[1].b - lib[1].a), 0.6f - 0.2f);

  const auto teb = records<TTemperatureIncrementRec>(job(), "TEB");
  ASSERT_EQ(teb.size(), 3u);
  EXPECT_EQ(teb[0].bar, 1);
  EXPECT_EQ(teb[1].bar, 3);
  EXPECT_FLOAT_EQ(teb[1].increment2, 20);
  EXPECT_EQ(teb[2].bar, 2);
  const auto skb = records<TShrinkageRec>(job(), "SKB");
  ASSERT_EQ(skb.size(), 2u);
  EXPECT_EQ(skb[1].bar, 3);
  EXPECT_FLOAT_EQ(skb[1].strain, 0.03f);
  const auto egr = records<TSubsoilElementRec>(job(), "EGR");
  ASSERT_EQ(egr.size(), 3u);
  EXPECT_EQ(egr[2].bar, 3);
  EXPECT_EQ(egr[2].subsoilType, 2);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(ModelEdit, RevertingASplitRestoresTheBarsAndEveryFileByteForByte) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}, {0, 0, 3}, {4, 0, 3}}, {{1, 2}, {3, 4}}, perBarRecords);
  const auto bars = barTableBytes();
  const auto lib = bytesOf("LIB"), teb = bytesOf("TEB"), skb = bytesOf("SKB"), egr = bytesOf("EGR");
  Vec3 p{1, 0, 0};
  SplitBarAtNode(store(), journal, ui, p);
  Vec3 q{3, 0, 3};
  SplitBarAtNode(store(), journal, ui, q);
  ASSERT_EQ(store().header.barCount, 4);

  ASSERT_TRUE(revertTo(store(), journal, 0));
  EXPECT_EQ(barTableBytes(), bars);
  EXPECT_EQ(bytesOf("LIB"), lib);
  EXPECT_EQ(bytesOf("TEB"), teb);
  EXPECT_EQ(bytesOf("SKB"), skb);
  EXPECT_EQ(bytesOf("EGR"), egr);
  EXPECT_EQ(store().header.nodeCount, 6) << "the nodes made stay, hidden";
  EXPECT_EQ(store().NodeVisible()[4], 0);
  EXPECT_EQ(store().NodeVisible()[5], 0);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(ModelEdit, CopiesThatCannotBeWrittenLeaveTheBarWholeAndEveryFileAsItWas) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}, {0, 0, 3}, {4, 0, 3}}, {{1, 2}, {3, 4}}, perBarRecords);
  const auto bars = barTableBytes();
  const auto lib = bytesOf("LIB"), teb = bytesOf("TEB"), egr = bytesOf("EGR");
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  fs.failWhen(writesOf("EGR"));
  Vec3 p{1, 0, 0};
  EXPECT_EQ(SplitBarAtNode(store(), journal, ui, p), 5) << "the node is there all the same";
  EXPECT_TRUE(fs.failedAny());
  EXPECT_EQ(barTableBytes(), bars);
  EXPECT_EQ(bytesOf("LIB"), lib);
  EXPECT_EQ(bytesOf("TEB"), teb);
  EXPECT_EQ(bytesOf("EGR"), egr);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  EXPECT_TRUE(tablesInStep(store()));
}

TEST_F(ModelEdit, AFileThatCannotBeRestoredIsNamedAndNothingIsTakenBack) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}, {0, 0, 3}, {4, 0, 3}}, {{1, 2}, {3, 4}}, perBarRecords);
  const auto bars = barTableBytes();
  Vec3 p{1, 0, 0};
  SplitBarAtNode(store(), journal, ui, p);
  const auto split = bytesOf("LIB");
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  fs.failWhen(writesOf("LIB"));
  const auto splitBars = barTableBytes();
  const auto splitTeb = bytesOf("TEB");
  const Status s = revertTo(store(), journal, 0);
  EXPECT_FALSE(s);
  EXPECT_NE(s.message().find(".LIB"), std::string::npos) << s.message();
  EXPECT_EQ(barTableBytes(), splitBars) << "the tables stay with the files";
  EXPECT_EQ(bytesOf("LIB"), split);
  EXPECT_EQ(bytesOf("TEB"), splitTeb) << "the set is written whole or not at all";
  EXPECT_TRUE(tablesInStep(store()));

  fs.failWhen({});
  ASSERT_TRUE(revertTo(store(), journal, 0)) << "the journal is whole for another try";
  EXPECT_EQ(barTableBytes(), bars);
}

TEST_F(ModelEdit, AMovedNodeCarriesTheCentresOfItsBarsAndComesBack) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {{1, 2}, {2, 3}});
  moveNode(store(), journal, 2, {6, 0, 0});
  EXPECT_DOUBLE_EQ(store().BarCentres()[0][0], 3);
  EXPECT_DOUBLE_EQ(store().BarCentres()[1][0], 5);
  ASSERT_TRUE(revertTo(store(), journal, 0));
  EXPECT_DOUBLE_EQ(at(2).x, 4);
  EXPECT_DOUBLE_EQ(store().BarCentres()[1][0], 4);
  EXPECT_TRUE(tablesInStep(store()));
}

}  // namespace
}  // namespace tarvo::test
