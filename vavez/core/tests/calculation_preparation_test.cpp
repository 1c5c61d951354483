#include "vavez/core/calculation_preparation.h"

#include <gtest/gtest.h>

#include "tests/support/store_fixture.h"

namespace tarvo::test {
namespace {

TBarRec planeBar(int a, int b, std::uint8_t code1 = 0, std::uint8_t code2 = 0) {
  TBarRec r;
  r.firstNode = a;
  r.secondNode = b;
  r.material = r.section = 1;
  r.axisCode = 3;  // the plane-frame default of a bar that is not vertical
  r.firstEndCode = code1;
  r.secondEndCode = code2;
  return r;
}

// Portal frame with inclined columns: 1 (0,0,0), 2 (1,0,3), 3 (7,0,3),
// 4 (8,0,0); bars 1-2, 2-3, 3-4; the beam hinged in bending 0.5 m from
// node 3; nodes 2 and 3 share UX through .ZAL; node 1 fixed, node 4 pinned;
// one force at node 2.
JobBuilder portalFrame(const TempFolder& folder) {
  JobBuilder b(folder.path(), "PORTAL", ModelKind::PlaneFrame);
  b.material();
  b.section("S", 10, 100);
  b.node(0, 0, 0);
  b.node(1, 0, 3);
  b.node(7, 0, 3);
  b.node(8, 0, 0);
  b.bar(planeBar(1, 2));
  b.bar(planeBar(2, 3, 0, 1));
  b.bar(planeBar(3, 4));
  THingeTypeRec hinge;
  hinge.hingeKind = static_cast<std::uint8_t>(HingeKind::Beam);
  hinge.distance = 0.5f;
  hinge.stiffnessMultiplier = 1.0f;
  hinge.releases[5] = 1;
  b.append("TYG", hinge);
  TDependentNodesRec link;
  link.nodeA = 2;
  link.nodeB = 3;
  link.common[0] = 1;
  b.append("ZAL", link);
  b.rigidSupport(1, {1, 0, 1, 0, 1, 0});
  b.rigidSupport(4, {1, 0, 1, 0, 0, 0});
  b.nodalForce(b.scheme("S1"), 2, 10, 0, 0);
  return b;
}

TEST(CalculationPreparation, PortalFrameEquationFilesMatchTheHandTable) {
  TempFolder folder;
  JobBuilder b = portalFrame(folder);
  ASSERT_TRUE(b.write().isOk());
  ScriptedUserInterface ui;
  auto outcome = PrepareJob(b.job().base(), ui);
  ASSERT_TRUE(outcome.isOk()) << outcome.message();
  EXPECT_EQ(outcome->end, PreparationEnd::Prepared);
  EXPECT_TRUE(ui.messages().empty()) << texts(ui).front();

  // Extended table: the hinge nodes 5 and 6 at (6.5, 0, 3); the stub bar 4
  // runs 5-3, the beam is shortened to 2-6. Sorted along X (extent 8 > 3)
  // the nodes take the calculation numbers 1, 2, 5, 6, 3, 4: band 4 -> 3,
  // and no exchange of numbers narrows the link 2-5 without widening another
  // element to 3.
  EXPECT_EQ(outcome->band.bandBefore, 4);
  EXPECT_EQ(outcome->band.band, 3);
  const auto wes = records<TEquationNodeRec>(b.job(), "WES");
  const std::vector<std::array<double, 4>> nodes{{1, 0, 0, 0}, {2, 1, 0, 3}, {5, 6.5, 0, 3},
                                                 {6, 6.5, 0, 3}, {3, 7, 0, 3}, {4, 8, 0, 0}};
  ASSERT_EQ(wes.size(), nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    EXPECT_EQ(wes[k].node, nodes[k][0]) << k;
    EXPECT_EQ(wes[k].hostNode, 0) << k;
    EXPECT_DOUBLE_EQ(wes[k].x, nodes[k][1]) << k;
    EXPECT_DOUBLE_EQ(wes[k].y, nodes[k][2]) << k;
    EXPECT_DOUBLE_EQ(wes[k].z, nodes[k][3]) << k;
  }

  const auto bes = records<TEquationBarRec>(b.job(), "BES");
  struct Bar {
    int number;
    float ratio;
    int first, second, source;
  };
  const std::vector<Bar> bars{{1, 1.0f, 1, 2, 0}, {2, static_cast<float>(6.0 / 5.5), 2, 4, 0}, {3, 1.0f, 5, 6, 0},
                              {4, 1.0f, 3, 5, 2}};
  ASSERT_EQ(bes.size(), bars.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(bes[i].barNumber, bars[i].number) << i;
    EXPECT_FLOAT_EQ(bes[i].lengthRatio, bars[i].ratio) << i;
    EXPECT_EQ(bes[i].bar.firstNode, bars[i].first) << i;
    EXPECT_EQ(bes[i].bar.secondNode, bars[i].second) << i;
    EXPECT_EQ(bes[i].bar.sourceBar, bars[i].source) << i;
  }

  // UX, UZ, RY used; supports keep their equations in statics. Calculation
  // nodes 2 and 5 share UX (.ZAL); the hinge nodes 3 and 4 share UX and UZ
  // but not RY.
  const auto nur = records<TEquationNumbersRec>(b.job(), "NUR");
  const std::vector<std::array<std::int32_t, 6>> numbers{{1, 0, 2, 0, 3, 0},  {4, 0, 5, 0, 6, 0},
                                                         {7, 0, 8, 0, 9, 0},  {7, 0, 8, 0, 10, 0},
                                                         {4, 0, 11, 0, 12, 0}, {13, 0, 14, 0, 15, 0}};
  ASSERT_EQ(nur.size(), numbers.size());
  for (std::size_t k = 0; k < numbers.size(); ++k) EXPECT_EQ(nur[k].equations, numbers[k]) << k;

  const TJobHeaderRec h = headerOf(b.job());
  EXPECT_EQ(h.equationCount, 15);
  EXPECT_EQ(h.calcNodeCount, 6);
  EXPECT_EQ(h.activeBarCount, 4);
  EXPECT_EQ(h.auxNodeCount, 2);
  EXPECT_EQ(h.segmentBarCount, 1);
  EXPECT_EQ(h.kigCount, 0);
  EXPECT_EQ(h.nodeCount, 4);
  EXPECT_EQ(h.barCount, 3);
  // The model files keep the model as it was made.
  EXPECT_EQ(records<TNodeRec>(b.job(), "WEZ").size(), 4u);
  const auto bel = records<TBarRec>(b.job(), "BEL");
  ASSERT_EQ(bel.size(), 3u);
  EXPECT_EQ(bel[1].secondNode, 3);
  const auto zms = records<TSegmentStiffnessRec>(b.job(), "ZMS");
  ASSERT_EQ(zms.size(), 4u);
  EXPECT_EQ(zms[0].aboutY, 0.0);
  EXPECT_EQ(zms[3].aboutY, 1.0);
  EXPECT_EQ(records<TDofLinkRec>(b.job(), "ROW").size(), 6u);
}

TEST(CalculationPreparation, FailedPreparationLeavesEveryFileAsItWas) {
  struct Case {
    const char* name;
    std::function<void(JobBuilder&)> edit;
    std::string message;
    PreparationEnd end;
  };
  const std::vector<Case> cases{
      {"no support", [](JobBuilder&) {}, "BŁĄD Brak podparcia", PreparationEnd::Stopped},
      {"no load",
       [](JobBuilder& b) {
         b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
         b.header().schemeCount = 0;
       },
       "UWAGA Brak obciążeń", PreparationEnd::Stopped},
      {"unknown analysis kind",
       [](JobBuilder& b) {
         b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
         b.nodalForce(b.scheme("S1"), 2, 1, 0, 0);
         b.header().analysisKind = 4;
       },
       "BŁĄD Nieznany rodzaj obliczeń", PreparationEnd::Stopped},
      {"nonlinear statics without anything nonlinear",
       [](JobBuilder& b) {
         b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
         b.nodalForce(b.scheme("S1"), 2, 1, 0, 0);
         b.header().analysisKind = 3;
       },
       "BŁĄD Obliczenie nieliniowe niemożliwe", PreparationEnd::Stopped},
      {"no horizontal support, declined",
       [](JobBuilder& b) {
         b.rigidSupport(1, {0, 0, 1, 0, 1, 0});
         b.nodalForce(b.scheme("S1"), 2, 1, 0, 0);
       },
       "PYTANIE Brak podparcia poziomego", PreparationEnd::Declined},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(4, 0, 0);
    b.node(8, 0, 0);
    b.bar(planeBar(1, 2));
    b.bar(planeBar(2, 3));
    c.edit(b);
    ASSERT_TRUE(b.write().isOk()) << c.name;
    // An earlier calculation's files as well: none may be half replaced.
    writeBytes(b.job().path("WES"), std::vector<std::uint8_t>(32, 7));
    writeBytes(b.job().path("NUR"), std::vector<std::uint8_t>(24, 7));
    const auto before = folderContents(folder.path());

    ScriptedUserInterface ui{false};
    auto outcome = PrepareJob(b.job().base(), ui);
    ASSERT_TRUE(outcome.isOk()) << c.name << ": " << outcome.message();
    EXPECT_EQ(outcome->end, c.end) << c.name;
    ASSERT_FALSE(ui.messages().empty()) << c.name;
    EXPECT_EQ(texts(ui).back(), c.message) << c.name;
    EXPECT_EQ(folderContents(folder.path()), before) << c.name;
  }
}

// A job cut short in its node and bar files is a finding of its own: one
// message of a destroyed job naming the first fault, and nothing written.
TEST(CalculationPreparation, JobCutShortGivesOneMessageAndWritesNothing) {
  TempFolder folder;
  JobBuilder b = portalFrame(folder);
  ASSERT_TRUE(b.write().isOk());
  const auto nodes = readBytes(b.job().path("WEZ"));
  const auto bars = readBytes(b.job().path("BEL"));
  writeBytes(b.job().path("WEZ"), std::vector(nodes.begin(), nodes.begin() + TNodeRec::kSize + 5));
  writeBytes(b.job().path("BEL"), std::vector(bars.begin(), bars.end() - 1));
  const auto before = folderContents(folder.path());

  ScriptedUserInterface ui;
  auto outcome = PrepareJob(b.job().base(), ui);
  ASSERT_TRUE(outcome.isOk()) << outcome.message();
  EXPECT_EQ(outcome->end, PreparationEnd::Stopped);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Zadanie zniszczone");
  EXPECT_EQ(ui.messages()[0].secondLine, b.job().name() + ".WEZ, rekord 2");
  EXPECT_EQ(folderContents(folder.path()), before);
}

// The model, calculation-model and header files go in as one set: the n-th
// write failing, for every n until the preparation goes through, leaves every
// file as it was, the equation files of an earlier run included.
TEST(CalculationPreparation, AFailedWriteLeavesEveryFileAsItWas) {
  TempFolder folder;
  JobBuilder b = portalFrame(folder);
  ASSERT_TRUE(b.write().isOk());
  writeBytes(b.job().path("WES"), std::vector<std::uint8_t>(32, 7));
  writeBytes(b.job().path("NUR"), std::vector<std::uint8_t>(24, 7));
  const auto before = folderContents(folder.path());
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  int failed = 0;
  for (int n = 1; n <= 50; ++n) {
    SCOPED_TRACE(n);
    fs.failNth(FileOperation::Write, n);
    ScriptedUserInterface ui;
    auto outcome = PrepareJob(b.job().base(), ui);
    if (outcome.isOk()) break;
    ++failed;
    EXPECT_EQ(folderContents(folder.path()), before);
  }
  // The header on loading, then at least nodes, bars and the equation files.
  EXPECT_GE(failed, 5);
  EXPECT_NE(folderContents(folder.path()), before);
}

TEST(CalculationPreparation, FilesOfAnEarlierRunThatTheModelNoLongerNeedsAreGone) {
  TempFolder folder;
  JobBuilder b = portalFrame(folder);
  ASSERT_TRUE(b.write().isOk());
  for (const char* ext : {"TEM", "ZMC", "MOS", "KIG", "DST", "OBW"})
    writeBytes(b.job().path(ext), std::vector<std::uint8_t>(16, 1));
  ScriptedUserInterface ui;
  auto outcome = PrepareJob(b.job().base(), ui);
  ASSERT_TRUE(outcome.isOk()) << outcome.message();
  ASSERT_EQ(outcome->end, PreparationEnd::Prepared);
  for (const char* ext : {"TEM", "ZMC", "MOS", "KIG", "DST", "OBW"}) EXPECT_FALSE(b.job().exists(ext)) << ext;
}

// The beam's hinge nodes take the imperfection of their place between the
// imperfect nodes 2 and 3, so the two stay together.
TEST(CalculationPreparation, ImperfectionsReachTheHingeNodes) {
  TempFolder folder;
  JobBuilder b = portalFrame(folder);
  for (int node : {2, 3}) {
    TImperfectionRec imp;
    imp.vector = 1;
    imp.node = node;
    imp.displacement = {node == 2 ? 0.012 : 0.024, 0, 0};
    b.append("IMP", imp);
  }
  b.header().addImperfections = 1;
  ASSERT_TRUE(b.write().isOk());
  ScriptedUserInterface ui;
  auto outcome = PrepareJob(b.job().base(), ui);
  ASSERT_TRUE(outcome.isOk()) << outcome.message();
  const auto wes = records<TEquationNodeRec>(b.job(), "WES");
  ASSERT_EQ(wes.size(), 6u);
  // (6.5 - 1) / 6 of the way from node 2 to node 3.
  const double expected = 6.5 + 0.012 + (0.024 - 0.012) * 5.5 / 6.0;
  EXPECT_DOUBLE_EQ(wes[2].x, expected);
  EXPECT_DOUBLE_EQ(wes[3].x, expected);
  EXPECT_DOUBLE_EQ(wes[1].x, 1.012);
  EXPECT_DOUBLE_EQ(wes[0].x, 0.0);
}

}  // namespace
}  // namespace tarvo::test
