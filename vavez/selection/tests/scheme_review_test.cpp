// The scheme review, the scheme-number read-out and the dialogs of the show
// menu, with recording slots in place of the loads subsystem.

#include "vavez/selection/scheme_review.h"

#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {
namespace {

class SchemeReviewWindow : public RecordingSelectionWindow {
 public:
  void showSchemeStepper(bool enabled) override { stepper.push_back(enabled); }
  void showPrompt(std::string_view text) override { prompts.emplace_back(text); }
  void setFinishVisible(bool visible) override { finishShown = visible; }
  void setDrawButtonEnabled(bool enabled) override { drawEnabled = enabled; }
  void updateSketchMarks() override { ++repaints; }

  std::vector<bool> stepper;
  std::vector<std::string> prompts;
  bool finishShown = false, drawEnabled = false;
  int repaints = 0;
};

TLoadSchemeRec schemeOfGroup(std::int32_t group, const char* name) {
  TLoadSchemeRec r;
  r.group = group;
  r.name = name;
  r.plusFactor = r.minusFactor = 1;
  return r;
}

// Two bars, the second hidden from the sketch, and four schemes: groups 2,
// 0, 2 and 3.
class SchemeReview : public ::testing::Test {
 protected:
  void SetUp() override {
    JobBuilder b(temp.path(), "OBC", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(1, 0, 0);
    b.node(2, 0, 0);
    b.bar(1, 2);
    b.bar(2, 3);
    b.scheme(schemeOfGroup(2, "Wiatr lewy"));
    b.scheme(schemeOfGroup(0, "Stałe"));
    b.scheme(schemeOfGroup(2, "Wiatr prawy"));
    b.scheme(schemeOfGroup(3, "Śnieg"));
    ASSERT_TRUE(b.write());
    state = std::make_unique<EditorState>(b.job());
    auto header = readJobHeader(b.job().path("OGL"));
    ASSERT_TRUE(header.isOk()) << header.message();
    state->store.header = *header;
    ASSERT_EQ(state->store.header.schemeCount, 4);
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    ModelStore& s = state->store;
    s.setElementFlags({{1, 1, 1}, {1, 0}, {0, 0, 0}, {0, 0}});
  }
  SelectionContext context() { return {*state, window, ui}; }

  TempFolder temp;
  std::unique_ptr<EditorState> state;
  SchemeReviewWindow window;
  ScriptedUserInterface ui;
};

TEST(SchemeMenuItem, NumberFromDataElseFromTheCaption) {
  const std::pair<SchemeMenuItem, std::int32_t> cases[] = {
      {{std::nullopt, "12.Obc"}, 12},  {{std::nullopt, "1&2.Obc"}, 12}, {{std::nullopt, "&3.Wiatr 1.5"}, 3},
      {{std::nullopt, "12"}, 12},      {{7, "12.Obc"}, 7},              {{std::nullopt, "Obc"}, 0},
      {{std::nullopt, "1a.Obc"}, 0},
  };
  for (const auto& [item, number] : cases) EXPECT_EQ(schemeMenuItemNumber(item), number) << item.caption;
}

TEST_F(SchemeReview, OpensTheItemsSchemeAndAsksForSumsOnlyForSummedLoads) {
  struct Case {
    const char* name;
    void (*load)(TLoadSchemeRec&);
    bool sums;
  };
  const Case cases[] = {
      {"nothing", [](TLoadSchemeRec&) {}, false},
      {"self-weight", [](TLoadSchemeRec& r) { r.gravity = {0, 0, -1}; }, true},
      {"moving forces", [](TLoadSchemeRec& r) { r.setLoadKind(LoadKind::MovingForces, true); }, true},
      {"nodal forces", [](TLoadSchemeRec& r) { r.setLoadKind(LoadKind::NodalForces, true); }, true},
      {"bar line loads", [](TLoadSchemeRec& r) { r.setLoadKind(LoadKind::BarLineLoads, true); }, true},
      {"plate line loads", [](TLoadSchemeRec& r) { r.setLoadKind(LoadKind::PlateLineLoads, true); }, true},
      {"pressure", [](TLoadSchemeRec& r) { r.setLoadKind(LoadKind::PressureLoads, true); }, true},
      {"forces from a file", [](TLoadSchemeRec& r) { r.forcesFromFile = 1; }, true},
      {"rotation", [](TLoadSchemeRec& r) { r.rotationSpeed = 10; }, true},
      {"acceleration", [](TLoadSchemeRec& r) { r.angularAcceleration = 0.5f; }, true},
      {"temperatures", [](TLoadSchemeRec& r) { r.setLoadKind(LoadKind::NodeTemperatures, true); }, false},
      {"tensioning", [](TLoadSchemeRec& r) { r.setLoadKind(LoadKind::Tensioning, true); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::string> calls;
    state->loadServices.SelectScheme = [&](std::int32_t n, bool isNew) {
      calls.push_back("SelectScheme " + std::to_string(n) + (isNew ? " new" : ""));
      state->scheme.CurrentSchemeRecord = TLoadSchemeRec{};
      k.load(state->scheme.CurrentSchemeRecord);
    };
    state->loadServices.ShowSchemeCaption = [&] { calls.emplace_back("ShowSchemeCaption"); };
    state->loadServices.SumSchemeLoads = [&] {
      calls.emplace_back("SumSchemeLoads");
      return std::array<double, 6>{1, 2, 3, 4, 5, 6};
    };
    state->loadServices.ShowSchemeLoadSums = [&](const std::array<double, 6>& sums) {
      calls.emplace_back("ShowSchemeLoadSums " + std::to_string(static_cast<int>(sums[2])));
      state->pick.CurrentPrompt = "Suma PZ=3";
      return true;
    };
    window = SchemeReviewWindow{};
    window.prompter = true;
    auto c = context();
    ShowSchemeLoads(c, {std::nullopt, "1&2.Obc"});
    EXPECT_EQ(state->data.CurrentScheme, 12);
    std::vector<std::string> expected{"SelectScheme 12", "ShowSchemeCaption"};
    if (k.sums) expected.insert(expected.end(), {"SumSchemeLoads", "ShowSchemeLoadSums 3"});
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(window.prompts, k.sums ? std::vector<std::string>{"Suma PZ=3"} : std::vector<std::string>{});
    EXPECT_EQ(window.stepper, std::vector<bool>{true});
    EXPECT_EQ(window.topics, std::vector<std::string>{"Pokaż/Obciążenia"});
  }
}

TEST_F(SchemeReview, StepperIsDisabledWithOneSchemeAndAnUnnumberedItemOpensNothing) {
  state->store.header.schemeCount = 1;
  auto c = context();
  ShowSchemeLoads(c, {std::nullopt, "Obc"});
  EXPECT_TRUE(window.stepper.empty());
  EXPECT_EQ(state->data.CurrentScheme, 0);
  ShowSchemeLoads(c, {1, "1.Obc"});
  EXPECT_EQ(window.stepper, std::vector<bool>{false});
  EXPECT_EQ(state->data.CurrentScheme, 1);
}

TEST_F(SchemeReview, NumberReadoutListsTheGroupsSchemesAndStartsOnOk) {
  std::vector<DistributionSchemeEntry> shown;
  std::vector<bool> buttonsWhileOpen;
  state->loadServices.TFormObcRazem = [&] {
    shown = state->scheme.DistributionSchemeList;
    buttonsWhileOpen = window.mainButtons;
    return true;
  };
  state->pickData.ReadoutMarks.push_back({});
  auto c = context();
  StartSchemeNumberReadout(c, {std::nullopt, "2.Grupa"});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].scheme, 1);
  EXPECT_EQ(shown[0].group, 2);
  EXPECT_EQ(shown[0].name, "Wiatr lewy");
  EXPECT_EQ(shown[1].scheme, 3);
  EXPECT_EQ(shown[1].name, "Wiatr prawy");
  EXPECT_EQ(state->scheme.DistributionSchemeList.size(), 2u);
  EXPECT_EQ(buttonsWhileOpen, std::vector<bool>{false});
  EXPECT_EQ(window.mainButtons, std::vector<bool>{false});
  EXPECT_TRUE(state->flags.SchemeNumberReadoutPending);
  EXPECT_TRUE(state->pick.PickActive);
  EXPECT_TRUE(state->pick.PickElements);
  EXPECT_FALSE(state->pick.PickNodes);
  EXPECT_TRUE(state->pending.ReadoutMode);
  EXPECT_TRUE(state->pending.PromptShown);
  EXPECT_EQ(window.checkedTool, 1);
  EXPECT_TRUE(window.finishShown);
  EXPECT_TRUE(window.drawEnabled);
  EXPECT_TRUE(state->pickData.ReadoutMarks.empty());
  EXPECT_EQ(window.prompts, std::vector<std::string>{"Odczyt numerów schematów - wybierz miejsca"});
  EXPECT_EQ(state->store.BarPickable(), state->store.BarVisible());
  EXPECT_EQ(window.repaints, 1);
}

TEST_F(SchemeReview, NumberReadoutCancelledOrWithoutItsDialogEmptiesTheList) {
  for (bool dialog : {true, false}) {
    SCOPED_TRACE(dialog ? "cancelled" : "no dialog");
    std::size_t listed = 0;
    state->loadServices.TFormObcRazem = nullptr;
    if (dialog) {
      state->loadServices.TFormObcRazem = [&] {
        listed = state->scheme.DistributionSchemeList.size();
        return false;
      };
    }
    window = SchemeReviewWindow{};
    auto c = context();
    StartSchemeNumberReadout(c, {3, "2.Grupa"});
    if (dialog) {
      EXPECT_EQ(listed, 1u);  // group 3 from the item's data
    }
    EXPECT_TRUE(state->scheme.DistributionSchemeList.empty());
    EXPECT_EQ(window.mainButtons, (std::vector<bool>{false, true}));
    EXPECT_FALSE(state->flags.SchemeNumberReadoutPending);
    EXPECT_FALSE(state->pick.PickActive);
    EXPECT_TRUE(window.prompts.empty());
  }
}

TEST_F(SchemeReview, DialogsOpenWithTheMainButtonsOff) {
  const std::pair<void (*)(SelectionContext&), std::function<void()>& (*)(EditorState&)> cases[] = {
      {ShowAxesAndLevels, &slotOf<&GeometryServices::TFormOsiePoz>},
      {ShowSchemeComposition, &slotOf<&LoadServices::TFormListaObc>},
  };
  for (const auto& [routine, dialog] : cases) {
    window = SchemeReviewWindow{};
    std::vector<bool> buttonsWhileOpen;
    dialog(*state) = [&] { buttonsWhileOpen = window.mainButtons; };
    auto c = context();
    routine(c);
    EXPECT_EQ(buttonsWhileOpen, std::vector<bool>{false});
    EXPECT_EQ(window.mainButtons, (std::vector<bool>{false, true}));
  }
}

}  // namespace
}  // namespace tarvo::test
