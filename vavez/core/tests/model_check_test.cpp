/*
 * Checks the result code of the model check, together with the bars or support nodes it marks and
 * the small repairs it makes in memory. Each test builds a job, writes it, loads it into a store
 * and runs the check, with one defect put in either before writing or, where loading could
 * interfere, in the loaded tables. Many findings come back as a code without a message; lone bars
 * raise a question whose answer decides the code. Tests that loop over cases use a fresh folder
 * and store for each, so that no repair carries over.
 */
#include "vavez/core/model_check.h"

#include <gtest/gtest.h>

#include "vavez/core/element_hiding.h"
#include "vavez/core/tests/model_check_fixture.h"

namespace tarvo::test {
namespace {

TEST_F(ModelCheck, ASoundModelGoesOnWithoutMessageAndWithoutTouchingAFile) {
  auto b = portal();
  ModelStore store = open(b);
  // Taken after loading, so a difference can only come from the check itself.
  const auto before = folderContents(folder_.path());
  ScriptedUserInterface ui;
  const auto outcome = check(store, ui);
  EXPECT_EQ(outcome.code, kCheckGoOn);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(outcome.markedBars.empty());
  EXPECT_EQ(outcome.shortestBarLength, kNoShortBar);
  EXPECT_EQ(folderContents(folder_.path()), before);
  EXPECT_FLOAT_EQ(store.header.minBarLength, 0.1f);  // the default minimal length, in memory
}

// Material and section numbers: one defined is taken silently, several make
// the bar's choice an error; either way the bar has number 1 afterwards.
TEST_F(ModelCheck, BarsWithoutMaterialOrSection) {
  struct Case {
    bool material;
    int defined;
    std::uint8_t code;
  };
  for (const Case c : {Case{true, 1, kCheckGoOn}, Case{true, 2, kCheckMaterialErrors},
                       Case{false, 1, kCheckGoOn}, Case{false, 2, kCheckSectionErrors}}) {
    SCOPED_TRACE(::testing::Message() << (c.material ? "material" : "section") << " x" << c.defined);
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    // The kind under test is defined c.defined times and the other kind once. With {false, 2}
    // there are one material and two sections, so only the section choice is open.
    for (int i = 0; i < (c.material ? c.defined : 1); ++i) b.material();
    for (int i = 0; i < (c.material ? 1 : c.defined); ++i) b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(0, 0, 3);
    b.rigidSupport(1, kFixed);
    // The bar gets number 0, meaning none, for the kind under test and a valid 1 for the other.
    b.bar(1, 2, c.material ? 0 : 1, c.material ? 1 : 0);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    // The loader would mend the section itself, so the number is spoilt in memory.
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(store, loading));
    store.editableBars()[0].material = c.material ? 0 : 1;
    store.editableBars()[0].section = c.material ? 1 : 0;
    ScriptedUserInterface ui;
    EXPECT_EQ(check(store, ui).code, c.code);
    // Even the error cases are silent here: the finding is carried by the code alone.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(c.material ? store.BarTable()[0].material : store.BarTable()[0].section, 1);
  }
}

TEST_F(ModelCheck, SectionConstantsThatCannotBeComputedStopTheCalculation) {
  struct Case {
    ModelKind kind;
    double area, torsion, inertia;
    std::uint8_t code;
  };
  // Three constants all equal to 1 count as a section without data, not as a real one. A single
  // zero is an error only where the model kind uses that constant: zero torsion stops a space
  // frame but not a plane frame.
  for (const Case c : {Case{ModelKind::SpaceFrame, 1, 1, 1, kCheckSectionsWithoutData},
                       Case{ModelKind::SpaceFrame, 0, 100, 100, kCheckZeroSectionConstants},
                       Case{ModelKind::SpaceFrame, 10, 0, 100, kCheckZeroSectionConstants},
                       Case{ModelKind::PlaneFrame, 10, 0, 100, kCheckGoOn},  // no torsion in the plane
                       Case{ModelKind::PlaneFrame, 10, 100, 0, kCheckZeroSectionConstants},
                       Case{ModelKind::SpaceTruss, 10, 0, 0, kCheckGoOn},  // a truss needs the area only
                       Case{ModelKind::SpaceTruss, 0, 100, 100, kCheckZeroSectionConstants}}) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " " << c.area << " " << c.torsion << " " << c.inertia);
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", c.kind);
    b.material();
    TSectionRec s;
    s.name = "S";
    s.area = c.area;
    s.torsionConstant = c.torsion;
    // Both bending axes get the same value, so these cases do not tell which of the two the check
    // looked at.
    s.inertiaY = s.inertiaZ = c.inertia;
    b.section(s);
    b.node(0, 0, 0);
    b.node(0, 0, 3);
    b.node(4, 0, 3);
    b.bar(1, 2);
    b.bar(2, 3);
    b.rigidSupport(1, kFixed);
    b.rigidSupport(3, kFixed);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(store, loading));
    ScriptedUserInterface ui;
    EXPECT_EQ(check(store, ui).code, c.code);
  }
}

// A finding that ends the calculation is not lost to a later one, and the
// short bars, which the user may accept, never hide one.
TEST_F(ModelCheck, TheFirstBlockingFindingIsReported) {
  struct Case {
    bool zeroSection, shortBar, wallSupport;
    std::uint8_t code;
  };
  // Taken together the cases fix the precedence: zero section constants come before short bars and
  // wall supports, and a wall support comes before a short bar.
  for (const Case c : {Case{true, true, false, kCheckZeroSectionConstants},
                       Case{true, false, true, kCheckZeroSectionConstants},
                       Case{false, true, true, kCheckWallSupportErrors},
                       Case{false, true, false, kCheckShortBars}}) {
    SCOPED_TRACE(::testing::Message() << c.zeroSection << c.shortBar << c.wallSupport);
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    b.material();
    b.section("S", 10, c.zeroSection ? 0 : 100);
    b.node(0, 0, 0);
    b.node(0, 0, 3);
    // The upper bar is 3.05 - 3 = 0.05 m long, under the default minimum of 0.1 m, or else 3 m.
    b.node(0, 0, c.shortBar ? 3.05 : 6);
    b.bar(1, 2);
    b.bar(2, 3);
    b.rigidSupport(1, kFixed);
    TSupportRec top;
    top.node = 3;
    top.supportType = 1;
    // Turned but given no reference node, the support has no direction, which makes it a wall
    // support error.
    top.turned = c.wallSupport ? 1 : 0;
    b.support(top);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(store, loading));
    ScriptedUserInterface ui;
    const auto outcome = check(store, ui);
    EXPECT_EQ(outcome.code, c.code);
    // Marks belong to the reported finding only: in the third case bar 2 is short as well, yet
    // only support node 3 is marked.
    EXPECT_EQ(outcome.markedBars, c.code == kCheckShortBars ? Numbers{2} : Numbers{});
    EXPECT_EQ(outcome.markedSupportNodes, c.code == kCheckWallSupportErrors ? Numbers{3} : Numbers{});
  }
}

TEST_F(ModelCheck, ABarWithoutLocalSystemStopsWhenSectionsExist) {
  auto b = portal();
  ModelStore store = open(b);
  // Index 1 is bar 2, as marked bars are numbered from 1. The value is spoilt in the loaded table
  // so that the check is the first to meet it.
  store.editableBars()[1].directionPoint = -1;
  ScriptedUserInterface ui;
  const auto outcome = check(store, ui);
  EXPECT_EQ(outcome.code, kCheckBarsWithoutLocalSystem);
  EXPECT_EQ(outcome.markedBars, (Numbers{2}));
  EXPECT_EQ(store.BarTable()[1].directionPoint, -1);  // nothing repaired
}

TEST_F(ModelCheck, WithoutSectionsTheLocalSystemsAreRepaired) {
  // No section is added, and the repair depends on this: with a section defined, a bar without a
  // local system ends the check, as in the test above.
  JobBuilder b(folder_.path(), "JOB", ModelKind::SpaceFrame);
  b.material();
  b.node(0, 0, 0);
  b.node(0, 0, 3);
  b.node(4, 0, 3);
  TBarRec column;
  column.firstNode = 1;
  column.secondNode = 2;
  column.material = 1;
  column.axisCode = 3;  // +Z along a vertical bar: no plane
  b.bar(column);
  TBarRec beam = column;
  beam.firstNode = 2;
  beam.secondNode = 3;
  beam.axisCode = 0;
  b.bar(beam);
  b.rigidSupport(1, kFixed);
  b.rigidSupport(3, kFixed);
  ModelStore store = open(b);
  // The beam has the other kind of defect, a negative direction point, which is reset to 0, while
  // the column gets a new axis code.
  store.editableBars()[1].directionPoint = -2;
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  EXPECT_EQ(store.BarTable()[0].axisCode, 4);  // -X, the first code after +Z that gives a plane
  EXPECT_EQ(store.BarTable()[1].directionPoint, 0);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ModelCheck, BarsWithoutLengthAreRefused) {
  for (bool sameNode : {true, false}) {
    SCOPED_TRACE(sameNode ? "equal end nodes" : "coincident nodes");
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(0, 0, 3);
    b.node(0, 0, 3);  // on node 2
    b.bar(1, 2);
    // Bar 2 either runs from node 2 to itself or joins two nodes at the same place. Comparing node
    // numbers alone would miss the second case.
    b.bar(2, sameNode ? 2 : 3);
    b.rigidSupport(1, kFixed);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(store, loading));
    // Refused bars are only marked; unlike bad load records they are not removed, so no file may
    // change.
    const auto before = folderContents(folder.path());
    ScriptedUserInterface ui;
    const auto outcome = check(store, ui);
    EXPECT_EQ(outcome.code, kCheckDegenerateBars);
    EXPECT_EQ(outcome.markedBars, (Numbers{2}));
    EXPECT_EQ(folderContents(folder.path()), before);
  }
}

TEST_F(ModelCheck, ShortBarsAreReportedWithTheShortestLength) {
  auto b = portal();
  // The portal ends at node 4 and bar 3, so the new nodes are 5 and 6 and the new bars 4 and 5.
  // Both are shorter than the 0.1 m minimum.
  b.node(4.05, 0, 3);
  b.node(4.03, 0, 3);
  b.bar(3, 5);  // 0.05 m
  b.bar(3, 6);  // 0.03 m
  b.rigidSupport(5, kFixed);
  b.rigidSupport(6, kFixed);
  ModelStore store = open(b);
  ScriptedUserInterface ui;
  const auto outcome = check(store, ui);
  EXPECT_EQ(outcome.code, kCheckShortBars);
  EXPECT_EQ(outcome.markedBars, (Numbers{4, 5}));
  // The smaller of 0.05 and 0.03 is expected, with a tolerance because 4.03 - 4 is not exact in
  // floating point.
  EXPECT_NEAR(outcome.shortestBarLength, 0.03, 1e-12);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ModelCheck, ATurnedSupportWithoutDirectionIsAWallSupportError) {
  for (std::int32_t reference : {0, 2, 99}) {  // none, the node itself, a node that does not exist
    SCOPED_TRACE(reference);
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(0, 0, 3);
    b.node(4, 0, 3);
    b.bar(1, 2);
    b.bar(2, 3);
    b.rigidSupport(1, kFixed);
    TSupportRec turned;
    turned.node = 3;
    turned.supportType = 1;
    turned.turned = 1;
    // The loop value 2 only stands for "the node itself" and is replaced by 3, the supported node;
    // 0 and 99 are used as they are.
    turned.referenceNodes = {reference == 2 ? 3 : reference, 0, 0, 0};
    b.support(turned);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(store, loading));
    ScriptedUserInterface ui;
    const auto outcome = check(store, ui);
    EXPECT_EQ(outcome.code, kCheckWallSupportErrors);
    EXPECT_EQ(outcome.markedSupportNodes, (Numbers{3}));
  }
}

TEST_F(ModelCheck, ALoneBarIsHiddenOnYesAndStopsOnNo) {
  for (bool yes : {true, false}) {
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(0, 0, 3);
    // The second bar lies 10 m away from the column, with no shared node and no support of its
    // own.
    b.node(10, 0, 0);
    b.node(12, 0, 0);
    b.bar(1, 2);
    b.bar(3, 4);  // touches nothing
    b.rigidSupport(1, kFixed);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(store, loading));
    std::vector<std::int32_t> shown;
    ModelCheckServices services;
    // The callback receives the bars to show. It writes to a local variable, so the test can see
    // that bar 2 is shown whichever answer follows.
    services.showMarkedBars = [&shown](const std::vector<std::int32_t>& bars) { shown = bars; };
    ScriptedUserInterface ui{yes};
    // "Yes" hides the bar and asks for the preparation to be repeated, since the model has
    // changed; "No" stops and leaves the bar visible.
    EXPECT_EQ(check(store, ui, services).code, yes ? kCheckRepeat : kCheckStop);
    EXPECT_EQ(shown, (Numbers{2}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (UserMessage{"BŁĄD", "Samotne elementy", "Usunąć?", "Tak", "Nie"}));
    // Hiding only flags the bar, so its row is still in the table here; it goes with the purge
    // below.
    EXPECT_EQ(store.BarTable()[1].isHidden(), yes);
    EXPECT_TRUE(tablesInStep(store));
    if (!yes) continue;
    // The repeated preparation purges the hidden bar and then goes on.
    ScriptedUserInterface again;
    // The purge must come before the second check, which then finds a single, supported bar and
    // has nothing to ask.
    ASSERT_TRUE(PurgeHiddenElements(store, again, PurgeQuestion::Skip).isOk());
    EXPECT_EQ(check(store, again).code, kCheckGoOn);
    EXPECT_EQ(store.BarTable().size(), 1u);
  }
}

TEST_F(ModelCheck, ABarHeldBySubsoilOrANodeLinkIsNotLone) {
  for (bool subsoil : {true, false}) {
    TempFolder folder;
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(6, 0, 0);
    // Nodes 2 and 3 are 0.5 m apart, so the two bars share no node and would be lone without what
    // is added below.
    b.node(6, 0, 0.5);
    b.node(9, 0, 0.5);
    b.bar(1, 2);
    b.bar(3, 4);
    if (subsoil) {
      // Both bars rest on subsoil and there is no support at all, so the subsoil alone has to hold
      // them.
      for (int bar : {1, 2}) {
        TSubsoilElementRec e;
        e.bar = bar;
        e.subsoilType = 1;
        b.append("EGR", e);
      }
    } else {
      // Both supports belong to bar 1. Bar 2 is held only through the link between nodes 2 and 3.
      b.rigidSupport(1, kFixed);
      b.rigidSupport(2, kFixed);
      TDependentNodesRec link;
      link.nodeA = 2;
      link.nodeB = 3;
      link.common = {1, 1, 1, 0, 0, 0};
      b.append("ZAL", link);
    }
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(store, loading));
    ScriptedUserInterface ui;
    EXPECT_EQ(check(store, ui).code, kCheckGoOn);
    EXPECT_TRUE(ui.messages().empty());
  }
}

TEST_F(ModelCheck, ModelsWithPlatesAreNotSearchedForLoneBars) {
  // The single bar has no support and no neighbour, which in a frame would make it lone; only the
  // model kind keeps the question away.
  JobBuilder b(folder_.path(), "JOB", ModelKind::Plate);
  b.material();
  b.section("S", 10, 100);
  b.node(0, 0, 0);
  b.node(2, 0, 0);
  b.bar(1, 2);
  ModelStore store = open(b);
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ModelCheck, ANodeWhoseBarEndsAreAllHingedKeepsOneRigidEnd) {
  JobBuilder b(folder_.path(), "JOB", ModelKind::PlaneFrame);
  b.material();
  b.section("S", 10, 100);
  b.node(0, 0, 0);
  b.node(3, 0, 0);
  b.node(6, 0, 0);
  THingeTypeRec hinge;
  hinge.hingeKind = static_cast<std::uint8_t>(HingeKind::Beam);
  b.append("TYG", hinge);
  TBarRec left;
  left.firstNode = 1;
  left.secondNode = 2;
  left.material = left.section = 1;
  // End code 1 refers to the hinge type added above and 0 means a rigid end, so both bar ends that
  // meet at node 2 are hinged.
  left.secondEndCode = 1;
  TBarRec right = left;
  right.firstNode = 2;
  right.secondNode = 3;
  // The copy brought the hinge at the second end along; it is cleared so that node 3 stays rigid
  // and only node 2 is affected.
  right.secondEndCode = 0;
  right.firstEndCode = 1;
  b.bar(left);
  b.bar(right);
  b.rigidSupport(1, kFixed);
  b.rigidSupport(3, kFixed);
  ModelStore store = open(b);
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  // With every end at node 2 hinged, nothing would hold the node against rotation, so one hinge is
  // removed. The other bar keeps its own.
  EXPECT_EQ(store.BarTable()[0].secondEndCode, 0);  // the first bar at node 2
  EXPECT_EQ(store.BarTable()[1].firstEndCode, 1);
}

TEST_F(ModelCheck, TimberWithoutDesignLengthIsWarnedOnce) {
  JobBuilder b(folder_.path(), "JOB", ModelKind::PlaneFrame);
  TMaterialRec timber = defaultSteelMaterial();
  timber.materialKind = static_cast<std::uint8_t>(MaterialKind::Timber);
  b.material(timber);
  TSectionRec s;
  s.name = "D";
  // Non-zero constants let the section pass the earlier checks, so the missing design length is
  // the only thing left to find.
  s.area = s.torsionConstant = s.inertiaY = s.inertiaZ = 100;
  s.timberKind = 1;
  b.section(s);
  b.node(0, 0, 0);
  b.node(3, 0, 0);
  b.node(6, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, kFixed);
  b.rigidSupport(3, kFixed);
  ModelStore store = open(b);
  ScriptedUserInterface ui;
  EXPECT_EQ(check(store, ui).code, kCheckGoOn);
  // Two timber bars lack the length, yet there is one message for the model, and it does not keep
  // the calculation from going on.
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"UWAGA W elementach drewnianych"}));
  // The strings from texts() hold the title and the first line, so the second line is compared
  // separately.
  EXPECT_EQ(ui.messages()[0].secondLine, "nie ma długości konstrukcyjnej");
}

}  // namespace
}  // namespace tarvo::test
