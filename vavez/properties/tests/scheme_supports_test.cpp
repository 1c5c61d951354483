/*
 * Tests support components being switched off and brought back for one load scheme at a time, from
 * the pick to the ZMP records and the structure menu. loadTwoSchemes writes and loads a job and
 * makes scheme 2 current; the commands then turn picks into values in
 * state->scheme.SchemeSupportFlags, where 1 is active, -1 switched off and 0 a direction without
 * support. The states can be read straight after a pick, but finish() is what carries them to ZMP,
 * so file checks come after it. The menu tests set states and files by hand and compare the items
 * with a table.
 */
#include "vavez/properties/scheme_supports.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/properties/tests/boundary_fixture.h"

namespace tarvo::test {
namespace {

using States = std::array<std::int8_t, 6>;
constexpr ComponentFlags kXZ{1, 0, 1, 0, 0, 0};
constexpr ComponentFlags kZ{0, 0, 1, 0, 0, 0};

TSchemeSupportSwitchRec switchOf(int scheme, int node, const States& states) {
  TSchemeSupportSwitchRec r;
  r.scheme = scheme;
  r.node = node;
  r.components = states;
  return r;
}

class SchemeSupports : public BoundaryTest {
 protected:
  // Node 1 is held in X and Z, node 2 has no support and node 3 is held in Z. The records are
  // copied into the lambda because customise keeps it after the argument, often a temporary, is
  // gone. Scheme 2 is selected last, so records filed for another scheme stay out of the current
  // states until that scheme is chosen.
  void loadTwoSchemes(const std::vector<TSchemeSupportSwitchRec>& filed = {}) {
    customise = [filed](JobBuilder& b) {
      for (const auto& r : filed) b.append("ZMP", r);
    };
    load(3, {supportOf(1, kXZ), supportOf(3, kZ)}, 2);
    state->loadServices.SelectScheme(2, false);
  }
  // Nodes are numbered from 1, the vector from 0. at() throws when the scheme has no states, so a
  // test that expects none checks the vector for empty instead.
  const States& states(int node) { return state->scheme.SchemeSupportFlags.at(static_cast<std::size_t>(node - 1)); }
  void switchOff(const std::vector<std::int32_t>& nodes) {
    auto c = context();
    StartSwitchOffSupports(c);
    pick(nodes);
  }
  // A job of two nodes made afresh with the supports, the schemes and the
  // files `more` adds, loaded; `marks` then sets the current scheme's state
  // before the structure menu is built.
  void buildMenuOf(std::function<void(JobBuilder&)> more, const std::vector<TSupportRec>& supports, int schemes,
                   const std::function<void()>& marks) {
    // The table tests call this once per case in the same folder, so a ZMP, ZMG or ZMB left by one
    // case would otherwise show up in the menu of the next.
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) std::filesystem::remove(entry.path());
    customise = std::move(more);
    load(2, supports, schemes);
    marks();
    auto c = context();
    BuildVariableStructureMenu(c);
  }
};

TEST_F(SchemeSupports, SwitchingOffXOfAnXZSupportInSchemeTwoLeavesOneRecord) {
  loadTwoSchemes();
  // X alone is answered for a support fixed in X and Z, so {1, 0, 1} becomes {-1, 0, 1}: Z stays
  // active in the same record.
  window.switchAnswer = ComponentFlags{1, 0, 0, 0, 0, 0};
  switchOff({1});
  ASSERT_EQ(window.switchOffers.size(), 1u);
  EXPECT_EQ(window.switchOffers[0], kXZ);
  // The toolbar goes off when the command starts and on again when it is finished, hence {false}
  // here and {false, true} at the end.
  EXPECT_EQ(toolbar, std::vector<bool>{false});
  EXPECT_TRUE(state->flags.SwitchOffSupportsPending);
  finish();
  const auto zmp = filed<TSchemeSupportSwitchRec>("ZMP");
  ASSERT_EQ(zmp.size(), 1u);
  EXPECT_EQ(zmp[0].scheme, 2);
  EXPECT_EQ(zmp[0].node, 1);
  EXPECT_EQ(zmp[0].components, (States{-1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(toolbar, (std::vector<bool>{false, true}));
  EXPECT_FALSE(state->flags.SwitchOffSupportsPending);
}

TEST_F(SchemeSupports, OneFixedComponentGoesWithoutTheDialogAndASecondPickBringsItBack) {
  loadTwoSchemes();
  // With Z as the only fixed component there is nothing to choose, so the pick itself turns 1 into
  // -1 and the next pick turns it back.
  switchOff({3});
  EXPECT_TRUE(window.switchOffers.empty());
  EXPECT_EQ(states(3), (States{0, 0, -1, 0, 0, 0}));
  // Only supported nodes may be picked.
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{1, 0, 1}));
  pick({3});
  EXPECT_EQ(states(3), (States{0, 0, 1, 0, 0, 0}));
  finish();
  // No component is off any more, so the save leaves no ZMP at all rather than an empty one.
  EXPECT_FALSE(job().exists("ZMP"));
}

TEST_F(SchemeSupports, CancelledDialogChangesNothing) {
  loadTwoSchemes();
  // No switchAnswer is given, which stands for the cancelled dialog. The states can be read all
  // the same, filled from the supports although the job has no ZMP, and the pick stays open for
  // another node.
  switchOff({1});
  EXPECT_EQ(states(1), (States{1, 0, 1, 0, 0, 0}));
  EXPECT_TRUE(state->pick.PickActive);
  EXPECT_TRUE(window.mainButtons);
}

TEST_F(SchemeSupports, RestoreBringsBackOnlyWhatIsSwitchedOff) {
  loadTwoSchemes({switchOf(2, 1, {-1, 0, 1, 0, 0, 0})});
  EXPECT_EQ(states(1), (States{-1, 0, 1, 0, 0, 0}));
  auto c = context();
  StartRestoreSupports(c);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz potrzebne pdpory");
  // Node 3 has a support too, but nothing of it is off, so node 1 is the only one on offer.
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{1, 0, 0}));
  pick({1});
  // X active again, Z still active (not switched off by the restore).
  EXPECT_EQ(states(1), (States{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(state->store.NodePickable()[0], 0);
  finish();
  EXPECT_FALSE(job().exists("ZMP"));
}

TEST_F(SchemeSupports, SchemeChangeRebuildsTheStatesFromTheFile) {
  // Scheme 1 has node 3 off in Z and scheme 2 has node 1 off in X. Each selection must show its
  // own record and take the supported node without one as fully active.
  loadTwoSchemes({switchOf(1, 3, {0, 0, -1, 0, 0, 0}), switchOf(2, 1, {-1, 0, 1, 0, 0, 0})});
  EXPECT_EQ(states(1), (States{-1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(states(3), (States{0, 0, 1, 0, 0, 0}));
  state->loadServices.SelectScheme(1, false);
  EXPECT_EQ(states(1), (States{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(states(3), (States{0, 0, -1, 0, 0, 0}));
  state->loadServices.SelectScheme(2, false);
  EXPECT_EQ(states(1), (States{-1, 0, 1, 0, 0, 0}));
  // A scheme without records has no states.
  ASSERT_TRUE(job().typed<TSchemeSupportSwitchRec>("ZMP").rewriteOrDelete({switchOf(1, 3, {0, 0, -1, 0, 0, 0})}).isOk());
  // Scheme 2 is current already; selecting it again still has to go back to the file, or the
  // states read before the rewrite would remain.
  state->loadServices.SelectScheme(2, false);
  EXPECT_TRUE(state->scheme.SchemeSupportFlags.empty());
}

TEST_F(SchemeSupports, SavingKeepsOtherSchemesInFileOrderThenThisSchemeByNode) {
  loadTwoSchemes({switchOf(1, 3, {0, 0, -1, 0, 0, 0}), switchOf(2, 3, {0, 0, -1, 0, 0, 0}),
                  switchOf(3, 1, {-1, 0, -1, 0, 0, 0})});
  // The filed order by scheme and node is (1,3), (2,3), (3,1). Switching Z off at node 1 gives
  // (1,3), (3,1), (2,1), (2,3): scheme 2 moves behind the others and is sorted by node. The record
  // of scheme 3 is kept although the job has two schemes.
  window.switchAnswer = ComponentFlags{0, 0, 1, 0, 0, 0};
  switchOff({1});
  finish();
  const auto zmp = filed<TSchemeSupportSwitchRec>("ZMP");
  ASSERT_EQ(zmp.size(), 4u);
  EXPECT_EQ(std::make_pair(zmp[0].scheme, zmp[0].node), std::make_pair(1, 3));
  EXPECT_EQ(std::make_pair(zmp[1].scheme, zmp[1].node), std::make_pair(3, 1));
  EXPECT_EQ(std::make_pair(zmp[2].scheme, zmp[2].node), std::make_pair(2, 1));
  EXPECT_EQ(zmp[2].components, (States{1, 0, -1, 0, 0, 0}));
  EXPECT_EQ(std::make_pair(zmp[3].scheme, zmp[3].node), std::make_pair(2, 3));
}

TEST_F(SchemeSupports, AFailedSaveLeavesTheFileAndTurnsTheToolbarBackOn) {
  loadTwoSchemes({switchOf(1, 3, {0, 0, -1, 0, 0, 0})});
  switchOff({3});
  // Taken after the pick and before finish(), so the comparison covers the save alone.
  const auto before = folderContents(temp.path());
  FaultInjectingFileSystem fs;
  {
    ScopedFileSystem use(fs);
    // The first write fails. The check of failedAny() below keeps the test from passing when the
    // save never gets as far as a write.
    fs.failNth(FileOperation::Write, 1);
    finish();
  }
  ASSERT_TRUE(fs.failedAny());
  EXPECT_EQ(folderContents(temp.path()), before);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  EXPECT_EQ(toolbar.back(), true);
}

TEST_F(SchemeSupports, AllSupportsOfThisSchemeAndOfTheWholeJob) {
  loadTwoSchemes({switchOf(1, 3, {0, 0, -1, 0, 0, 0}), switchOf(2, 1, {-1, 0, 1, 0, 0, 0})});
  auto c = context();
  // A refusal must leave both records. The same question accepted then drops the record of scheme
  // 2 and keeps that of scheme 1.
  ui.addAnswer(false);
  RestoreSupportsInScheme(c);
  EXPECT_EQ(filed<TSchemeSupportSwitchRec>("ZMP").size(), 2u);
  ui.addAnswer(true);
  RestoreSupportsInScheme(c);
  EXPECT_EQ(ui.messages().back().text, "Usunąć zmienny układ podpór?");
  EXPECT_EQ(ui.messages().back().secondLine, "Tylko w tym schemacie");
  EXPECT_TRUE(state->scheme.SchemeSupportFlags.empty());
  const auto zmp = filed<TSchemeSupportSwitchRec>("ZMP");
  ASSERT_EQ(zmp.size(), 1u);
  EXPECT_EQ(zmp[0].scheme, 1);

  // The states are empty after the restore, so scheme 1 is selected to fill them from the
  // remaining record. Without this the last check would hold whether or not the command cleared
  // anything.
  state->loadServices.SelectScheme(1, false);
  ui.addAnswer(true);
  ClearVariableSupports(c);
  EXPECT_EQ(ui.messages().back().secondLine, "W całym zadaniu");
  EXPECT_FALSE(job().exists("ZMP"));
  EXPECT_TRUE(state->scheme.SchemeSupportFlags.empty());
}

TEST_F(SchemeSupports, FixedSubsoilLayoutDeletesTheSwitchFile) {
  customise = [](JobBuilder& b) { b.append("ZMG", TSwitchedElementRec{}); };
  load(2, {}, 2);
  // Set by hand, so that the last check for empty has something to clear.
  state->scheme.SubsoilSwitchStates = {1};
  auto c = context();
  ui.addAnswer(false);
  ClearVariableSubsoil(c);
  EXPECT_TRUE(job().exists("ZMG"));
  ui.addAnswer(true);
  ClearVariableSubsoil(c);
  EXPECT_EQ(ui.messages().back().text, "Usunąć zmienny układ podłoża?");
  EXPECT_FALSE(job().exists("ZMG"));
  EXPECT_TRUE(state->scheme.SubsoilSwitchStates.empty());
}

// One row of the menu table: schemes to zmg describe the job, zbedne to podlozeAll the expected
// items. Switching off needs supports and at least two schemes, bringing back needs states as
// well, while the two removals follow their files, ZMP and ZMG, even with one scheme.
struct MenuCase {
  const char* name;
  int schemes;
  bool supports, states, zmp, zmg;
  bool zbedne, wroc, allObc, all, podlozeAll;
};

TEST_F(SchemeSupports, MenuFollowsSchemesSupportsStatesAndFiles) {
  const MenuCase cases[] = {
      {"one scheme: only the removal of stored switching", 1, true, true, true, true, false, false, false, true, true},
      {"two schemes, supports, no states", 2, true, false, false, false, true, false, false, false, false},
      {"two schemes with states", 2, true, true, true, false, true, true, true, true, false},
      {"no supports", 2, false, false, false, true, false, false, false, false, true},
  };
  for (const MenuCase& m : cases) {
    SCOPED_TRACE(m.name);
    buildMenuOf(
        [&m](JobBuilder& b) {
          if (m.zmp) b.append("ZMP", switchOf(1, 1, {-1, 0, 0, 0, 0, 0}));
          if (m.zmg) b.append("ZMG", TSwitchedElementRec{});
        },
        m.supports ? std::vector<TSupportRec>{supportOf(1, kXZ)} : std::vector<TSupportRec>{}, m.schemes, [&] {
          // These states hold no -1, yet the third case expects the items for bringing supports
          // back, so those items do not wait for a -1 in the current states.
          if (m.states) state->scheme.SchemeSupportFlags = {{1, 0, 1, 0, 0, 0}, {}};
        });
    using V = VariableStructureItem;
    EXPECT_EQ(window.variable[V::PodpZbedne], m.zbedne);
    EXPECT_EQ(window.variable[V::PodpWroc], m.wroc);
    EXPECT_EQ(window.variable[V::PodpAllObc], m.allObc);
    EXPECT_EQ(window.variable[V::PodpAll], m.all);
    EXPECT_EQ(window.variable[V::PodlozeAll], m.podlozeAll);
    EXPECT_TRUE(state->data.SwitchedOffBarsShown);
  }
  EXPECT_EQ(window.topics.front(), "Zmienny układ podpór");
}

// The element items of the same menu: bringing elements back only while
// the current scheme switches one off, the constant structure only with a
// file of switched elements.
TEST_F(SchemeSupports, ElementItemsFollowTheSwitchedOffElementsOfTheScheme) {
  struct Case {
    const char* name;
    int schemes;
    std::vector<std::uint8_t> barsOff;
    bool zmb;
    bool zbedne, wroc, all;
  };
  const Case cases[] = {
      {"nothing switched off", 2, {}, false, true, false, false},
      {"marks of the scheme all cleared, file still there", 2, {0, 0}, true, true, false, true},
      {"bar 2 switched off", 2, {0, 1}, true, true, true, true},
      {"one scheme with a stored file", 1, {0, 1}, true, false, false, true},
  };
  // The marks {0, 1} show the part the schemes play: with two schemes the three expected items are
  // visible, with one scheme only the removal that goes with the stored file.
  for (const Case& m : cases) {
    SCOPED_TRACE(m.name);
    buildMenuOf(
        [&m](JobBuilder& b) {
          if (m.zmb) b.append("ZMB", TSwitchedBarRec{2, 1});
        },
        {supportOf(1, kXZ)}, m.schemes, [&] { state->data.BarSwitchedOffInScheme = m.barsOff; });
    using V = VariableStructureItem;
    EXPECT_EQ(window.variable[V::ElemZbedne], m.zbedne);
    EXPECT_EQ(window.variable[V::ElemWroc], m.wroc);
    EXPECT_EQ(window.variable[V::ElemAllObc], m.wroc);
    EXPECT_EQ(window.variable[V::ElemAll], m.all);
  }
}

}  // namespace
}  // namespace tarvo::test
