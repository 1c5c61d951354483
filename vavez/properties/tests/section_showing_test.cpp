// Showing sections on the model and reading out the section of a bar.

#include <gtest/gtest.h>

#include "common/picture/view_math.h"
#include "vavez/properties/section_orientation.h"
#include "vavez/properties/tests/section_fixture.h"

namespace tarvo::test {
namespace {

// "OK" with nothing typed.
SectionDialogAnswer confirmed(const std::string& name) {
  SectionDialogAnswer a;
  a.name = name;
  return a;
}

// Jobs here are projected and centred like a view on screen, because the commands choose bars by
// what is visible. Call loadSections() before hideBar(), which changes the flags of the loaded
// store.
class Showing : public SectionTest {
 protected:
  // Bars along X, bar i of section sections[i - 1], projected onto XZ.
  void loadSections(const std::vector<int>& barSections, int count, ModelKind kind = ModelKind::SpaceFrame) {
    // The constants grow with the number, so a record tells which section it came from: section 2
    // has the area 20.
    std::vector<TSectionRec> records;
    for (int i = 1; i <= count; ++i) records.push_back(typedSection("S" + std::to_string(i), 10 * i, 100 * i));
    // Set before load(), since it changes the header of the job while that is being built.
    customise = [barSections](JobBuilder& b) {
      b.header().fillFactor = 0.8f;
      SetViewDirection(b.header(), ViewDirectionKind::Projection, 2);
    };
    load(static_cast<int>(barSections.size()), records, kind);
    // Replaces the sections the bars were loaded with. Bars are indexed from 0 here but hold
    // section numbers from 1, with 0 for none.
    for (std::size_t b = 0; b < barSections.size(); ++b)
      state->store.editableBars()[b].section = static_cast<std::uint8_t>(barSections[b]);
    ViewState& view = state->view;
    const ModelStore& store = state->store;
    const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
    // Extents, projection and centring work on the same ViewState, in this order, and use the
    // tables taken from the store just above.
    ComputeModelExtents(view, tables, store.header);
    ProjectModel(view, tables, store.header, {}, {});
    ASSERT_TRUE(CentreView(view, tables, viewMatrixOf(store.header), {}, {}, ui, 400, 300, view.ViewCentre.u,
                           view.ViewCentre.v));
    // The selection tool does nothing in these tests, so a command may call it without a real
    // window.
    state->selectionServices.ApplySelectionTool = [] {};
  }
  void hideBar(std::size_t bar) {
    ModelStore& store = state->store;
    auto visible = store.BarVisible();
    visible[bar - 1] = 0;
    // The four flag tables are set together, so the other three are handed back as they were. Bar
    // numbers start at 1, hence the index one lower.
    store.setElementFlags({store.NodeVisible(), std::move(visible), store.NodePickable(), store.BarPickable()});
  }
  SectionOrientationContext orientation() { return {*state, window, ui, settings, nullptr}; }
  std::vector<int> dialogNumbers() const {
    std::vector<int> n;
    for (const SectionDialogRequest& r : window.requests) n.push_back(r.number);
    return n;
  }
};

// With one section there is nothing to choose, so no question comes first. After the dialog is
// confirmed the section stays shown on both of its bars.
TEST_F(Showing, TheOnlySectionOpensItsDialogAtOnce) {
  loadSections({1, 1}, 1);
  window.dialogAnswer = confirmed("S1");
  auto c = orientation();
  ShowSections(c, false);
  EXPECT_TRUE(window.showRequests.empty());
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_TRUE(window.requests[0].showChecked);
  EXPECT_EQ(state->data.ShownSection, 1);
  EXPECT_EQ(state->data.SectionBars, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(state->data.SectionAxesShown);
}

// Section 1 is confirmed, 2 is passed over because its only bar is hidden, and the empty answer at
// 3 cancels. Section 4 has a visible bar and an answer waiting, so its absence from the list shows
// that the cancel ended the round.
TEST_F(Showing, OneByOneSkipsSectionsOffScreenAndStopsAtCancel) {
  loadSections({1, 2, 3, 4}, 4);
  hideBar(2);
  window.showAnswer = ShowSectionsAnswer{ShowSectionsAnswer::Mode::OneByOne};
  window.dialogAnswers = {confirmed("S1"), std::nullopt};
  window.dialogAnswer = confirmed("S4");
  auto c = orientation();
  ShowSections(c, false);
  ASSERT_EQ(window.showRequests.size(), 1u);
  EXPECT_EQ(dialogNumbers(), (std::vector<int>{1, 3})) << "2 is off screen, \"Anuluj\" at 3 ends it";
  EXPECT_TRUE(window.requests[0].oneByOne);
  // Cancelling must also leave the one-by-one mode and give the main buttons back, or the window
  // would stay locked in the round.
  EXPECT_FALSE(state->data.OneByOneMode);
  EXPECT_TRUE(window.mainButtons);
}

TEST_F(Showing, AChosenSectionOnNoBarIsReported) {
  loadSections({1, 1}, 3);
  // The choice is an index from 0, so 2 means section 3, the number the message shows. Both bars
  // have section 1.
  window.showAnswer = ShowSectionsAnswer{ShowSectionsAnswer::Mode::Chosen, 2};
  auto c = orientation();
  ShowSections(c, false);
  EXPECT_TRUE(window.requests.empty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleInformation);
  EXPECT_EQ(ui.messages()[0].text, "Przekroju nr: 3");
  EXPECT_EQ(ui.messages()[0].secondLine, "tutaj nie ma");
}

// Unlike the one-by-one round, a section chosen by name is not skipped when its bars are hidden:
// bars 2 and 3 are both listed. The true passed to ShowSections() reaches the question as
// chosenOnly.
TEST_F(Showing, AChosenSectionBringsHiddenBarsBack) {
  loadSections({1, 2, 2}, 2);
  hideBar(2);
  hideBar(3);
  window.showAnswer = ShowSectionsAnswer{ShowSectionsAnswer::Mode::Chosen, 1};
  window.dialogAnswer = confirmed("S2");
  auto c = orientation();
  ShowSections(c, true);
  ASSERT_EQ(window.showRequests.size(), 1u);
  EXPECT_TRUE(window.showRequests[0].chosenOnly);
  EXPECT_EQ(state->data.SectionBars, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(dialogNumbers(), std::vector<int>{2});
}

// The answer given is the same in all three cases, so the different turns come only from the model
// kind and from axonometricView.
TEST_F(Showing, TheViewTurnsOnlyWithoutAVerticalAxis) {
  struct Case {
    const char* name;
    ModelKind kind;
    std::uint8_t verticalAxis;
    std::vector<int> turns;
  };
  const Case cases[] = {
      {"space frame in a projection", ModelKind::SpaceFrame, 0, {3}},
      {"plane frame in a projection", ModelKind::PlaneFrame, 0, {2}},
      {"a vertical axis set", ModelKind::SpaceFrame, 3, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The index of the case makes the job names V0, V1 and V2. It is taken from the address of k,
    // so k has to remain a reference into the table.
    jobName = std::string("V") + std::to_string(&k - cases);
    loadSections({1, 2}, 2, k.kind);
    state->store.header.axonometricView = k.verticalAxis;
    // The window outlives a case, so earlier turns are cleared. The show requests are not, which
    // is why the check below takes the last one.
    window.viewTurns.clear();
    window.showAnswer = ShowSectionsAnswer{ShowSectionsAnswer::Mode::Chosen, 0, true};
    window.dialogAnswer = confirmed("S1");
    auto c = orientation();
    ShowSections(c, false);
    EXPECT_EQ(window.showRequests.back().verticalAxisSet, k.verticalAxis != 0);
    EXPECT_EQ(window.viewTurns, k.turns);
  }
}

// One drawing covers several sections, so no dialog opens. Bar 3 is hidden and drops out, which
// leaves bars 1 and 2, and the 5 in the answer becomes the magnification.
TEST_F(Showing, TogetherDrawsEveryBarOnScreenWithItsOwnSection) {
  loadSections({1, 2, 3}, 3);
  hideBar(3);
  window.showAnswer = ShowSectionsAnswer{ShowSectionsAnswer::Mode::Together, 0, false, 5, true};
  auto c = orientation();
  ShowSections(c, false);
  EXPECT_TRUE(state->data.AllSectionsTogether);
  EXPECT_EQ(state->data.SectionBars, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(state->data.SectionMagnification, 5);
  EXPECT_TRUE(state->display.PokazPrz);
  EXPECT_TRUE(window.requests.empty());
}

TEST_F(Showing, ReadOutOfATurnedBarExchangesTheAxesAndEndsUnchecked) {
  loadSections({1, 2, 2}, 2);
  // Index 1 is bar 2, which gets a quarter turn, and index 2 is bar 3, which loses its section.
  // The picks below use the bar numbers.
  state->store.editableBars()[1].quarterTurns = 1;
  state->store.editableBars()[2].section = 0;
  window.dialogAnswer = confirmed("S2");
  auto c = orientation();
  StartSectionReadout(c);
  EXPECT_TRUE(state->flags.SectionReadoutPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Odczyt przekroju");
  EXPECT_TRUE(state->display.PokazPrz);
  state->pick.PickedItems = {3};
  // The ignored pick must not end the readout, as the next pick still has to open the dialog.
  FinishSectionReadoutPick(c);
  EXPECT_TRUE(window.requests.empty()) << "a bar without a section is ignored";
  state->pick.PickedItems = {2};
  FinishSectionReadoutPick(c);
  ASSERT_EQ(window.requests.size(), 1u);
  EXPECT_TRUE(window.requests[0].readout);
  // The quarter turn of bar 2 is what asks for the exchanged axes; the area 20 confirms that the
  // record is that of section 2.
  EXPECT_TRUE(window.requests[0].swapAxes);
  EXPECT_EQ(window.requests[0].record.area, 20);
  EXPECT_EQ(state->data.SectionBars, std::vector<std::int32_t>{2});
  // Ending the pick undoes what the readout set up: the display switch goes off again and no
  // section or bar remains marked as shown.
  ZakonczWybor(*state, window.pick, ui);
  EXPECT_FALSE(state->display.PokazPrz);
  EXPECT_TRUE(state->data.SectionBars.empty());
  EXPECT_EQ(state->data.ShownSection, 0);
}

}  // namespace
}  // namespace tarvo::test
