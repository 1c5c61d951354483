// The list picks on a small frame: what each start routine prepares, what
// each finishing routine opens, and that a pick which finds nothing leaves
// no list behind.

#include "vavez/selection/list_picks.h"

#include "vavez/selection/show_commands.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/selection/tests/selection_fixture.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {
namespace {

// Records the order of what is drawn, the prompt, and each list window with
// the list flags that were on while it was open.
class ListPickWindow : public RecordingSelectionWindow {
 public:
  void setFinishVisible(bool visible) override { finishShown.push_back(visible); }
  void drawNodePickMarks() override { drawn.emplace_back("node marks"); }
  void drawElementPickMarks() override { drawn.emplace_back("element marks"); }
  void drawSupportIcons() override { drawn.emplace_back("support icons"); }
  void drawDependentNodeNumbers() override { drawn.emplace_back("dependent numbers"); }
  void drawBarLabels() override { drawn.emplace_back("bar labels"); }
  void redraw() override {
    RecordingSelectionWindow::redraw();
    drawn.emplace_back("redraw");
  }
  void showPrompt(std::string_view text) override { prompts.emplace_back(text); }
  void setMenuItemChecked(std::string_view name, bool on) override {
    if (on) checkedItems.emplace_back(name);
  }
  void openListWindow(const ListWindowRequest& request) override {
    windows.push_back(request);
    drawn.emplace_back("list window");
    if (!state) return;
    flagsWhileOpen.push_back(state->flags);
    listFlagsWhileOpen.push_back(state->listFlags);
    pickedWhileOpen.push_back(state->pick.PickedItems);
    sectionNumbersWhileOpen.push_back(state->data.SectionNumbersShown);
  }

  const EditorState* state = nullptr;
  std::vector<bool> finishShown;
  std::vector<std::string> drawn, prompts, checkedItems;
  std::vector<ListWindowRequest> windows;
  std::vector<PickFlags> flagsWhileOpen;
  std::vector<ListFlags> listFlagsWhileOpen;
  std::vector<std::vector<std::int32_t>> pickedWhileOpen;
  std::vector<bool> sectionNumbersWhileOpen;
};

using Bytes = std::vector<std::uint8_t>;

// Nodes 1 (0,0,0), 2 (2,0,0), 3 (4,0,0) and 4 (2,0,2) in the XZ view; bar 1
// 1-2 with a hinge at its first end, bar 2 2-3 with end zones (code 100) at
// both ends, bar 3 2-4. Node 4 and bar 3 are hidden from the sketch, node 3
// is supported, node 3 carries a force and node 1 a mass.
class ListPicks : public ::testing::Test {
 protected:
  void SetUp() override {
    JobBuilder b(temp.path(), "LST", ModelKind::SpaceFrame);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(2, 0, 0);
    b.node(4, 0, 0);
    b.node(2, 0, 2);
    TBarRec hinged{};
    hinged.firstNode = 1;
    hinged.secondNode = 2;
    hinged.material = 1;
    hinged.section = 1;
    hinged.firstEndCode = 1;
    b.bar(hinged);
    TBarRec zones = hinged;
    zones.firstNode = 2;
    zones.secondNode = 3;
    zones.firstEndCode = zones.secondEndCode = 100;
    b.bar(zones);
    b.bar(2, 4);
    b.rigidSupport(3, {1, 1, 1, 1, 1, 1});
    b.lineLoadType("q", 0, 0, -1);
    b.lineLoadType("w", 1, 0, 0);
    b.lineLoadType("s", 0, 0, -2);
    b.append("TGR", TSubsoilTypeRec{});
    b.append("TGR", TSubsoilTypeRec{});
    b.header().pickTolerance = 0.0625f;
    b.header().fillFactor = 0.8f;
    SetViewDirection(b.header(), ViewDirectionKind::Projection, 2);
    ASSERT_TRUE(b.write());
    state = std::make_unique<EditorState>(b.job());
    auto header = readJobHeader(b.job().path("OGL"));
    ASSERT_TRUE(header.isOk()) << header.message();
    state->store.header = *header;
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    ModelStore& s = state->store;
    s.setElementFlags({{1, 1, 1, 0}, {1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1}});
    ViewState& view = state->view;
    view.area = {0, 0, 800, 600};
    const ViewTables tables{s.NodeTable(), s.BarTable(), s.NodeVisible(), s.BarVisible()};
    ComputeModelExtents(view, tables, s.header);
    ProjectModel(view, tables, s.header, {}, {});
    ASSERT_TRUE(CentreView(view, tables, viewMatrixOf(s.header), {}, {}, ui, 400, 300, view.ViewCentre.u,
                           view.ViewCentre.v));
    state->data.NodalHinges = {2, 4};
    state->store.header.oldNodeHingeCount = 1;
    TNodalForceRec force{};
    force.node = 3;
    state->scheme.SchemeNodalForces = {force};
    TMassRec mass{};
    mass.node = 1;
    state->scheme.ConcentratedMasses = {mass};
    state->loadServices.SetLoadsToolbarState = [this](int on) { toolbar.push_back(on != 0); };
    window.state = state.get();
  }
  SelectionContext context() { return {*state, window, ui}; }
  // The window tool dragged over the whole sketch, or over a corner where
  // nothing lies.
  void dragOver(bool everything) {
    state->display.tool = SelectionTool::Window;
    state->view.PickRect = everything ? ScreenRect{0, 0, 800, 600} : ScreenRect{0, 0, 2, 2};
  }

  TempFolder temp;
  std::unique_ptr<EditorState> state;
  ListPickWindow window;
  ScriptedUserInterface ui;
  std::vector<bool> toolbar;
};

TEST_F(ListPicks, StartRoutinesPrepareTheirPick) {
  struct Case {
    const char* name;
    void (*start)(SelectionContext&);
    int kind;
    bool PickFlags::*flag;
    bool nodes;
    Bytes nodePickable, barPickable;
    bool finishShown;
    std::vector<std::string> drawn;
    const char* prompt;
    std::vector<bool> toolbar;
  };
  const std::vector<std::string> nodeMarks{"node marks"}, elementMarks{"element marks"}, redraw{"redraw"};
  const Case cases[] = {
      {"nodes", StartNodeList, 6, &PickFlags::NodeListPending, true, {1, 1, 1, 0}, {0, 0, 0}, true, nodeMarks,
       "Lista węzłów - wybierz węzły", {}},
      {"bars", StartBarList, 6, &PickFlags::BarListPending, false, {0, 0, 0, 0}, {1, 1, 0}, true, elementMarks,
       "Lista belek - wybierz elementy", {}},
      {"supports", StartSupportList, 6, &PickFlags::SupportListPending, true, {0, 0, 1, 0}, {0, 0, 0}, false,
       {"support icons", "node marks"}, "Lista podpór - wybierz podpory", {}},
      {"supports of a beam", StartSupportList, 3, &PickFlags::SupportListPending, true, {0, 0, 1, 0}, {0, 0, 0},
       false, redraw, "Lista podpór - wybierz podpory", {}},
      // Both arrays are rebuilt whatever the kind; the kind picks which is used.
      {"hinges of a frame", StartHingeList, 6, &PickFlags::HingeListPending, false, {0, 1, 0, 0}, {1, 0, 0}, true,
       elementMarks, "Lista przegubów - wybierz elementy", {}},
      {"hinges of a plate", StartHingeList, 9, &PickFlags::HingeListPending, true, {0, 1, 0, 0}, {1, 0, 0}, true,
       nodeMarks, "Lista przegubów - wybierz węzły", {}},
      {"forces", StartNodalForceList, 6, &PickFlags::NodalForceListPending, true, {0, 0, 1, 0}, {0, 0, 0}, false,
       nodeMarks, "Lista sił skupionych - wybierz węzły", {false}},
      {"masses", StartMassList, 6, &PickFlags::MassListPending, true, {1, 0, 0, 0}, {0, 0, 0}, false, nodeMarks,
       "Lista mas skupionych - wybierz węzły", {false}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    state->flags = {};
    state->pick = {};
    state->pending.ListMode = false;
    state->store.header.modelKind = static_cast<std::uint8_t>(k.kind);
    window = ListPickWindow{};
    window.state = state.get();
    toolbar.clear();
    auto c = context();
    k.start(c);
    EXPECT_TRUE(state->flags.*k.flag);
    EXPECT_TRUE(state->pick.PickActive);
    EXPECT_TRUE(state->pending.ListMode);
    EXPECT_EQ(state->pick.PickNodes, k.nodes);
    EXPECT_EQ(state->pick.PickElements, !k.nodes);
    EXPECT_EQ(state->store.NodePickable(), k.nodePickable);
    EXPECT_EQ(state->store.BarPickable(), k.barPickable);
    EXPECT_EQ(window.finishShown, k.finishShown ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(window.drawn, k.drawn);
    EXPECT_EQ(window.prompts, std::vector<std::string>{k.prompt});
    EXPECT_EQ(window.mainButtons, std::vector<bool>{false});
    EXPECT_EQ(window.pickMenuItems, std::vector<bool>{true});
    EXPECT_EQ(window.checkedTool, 1);
    EXPECT_TRUE(state->pending.PromptShown);
    EXPECT_EQ(toolbar, k.toolbar);
  }
  EXPECT_TRUE(state->display.PokazIkonyPodpor);
}

TEST_F(ListPicks, FinishingRoutinesOpenTheirListWithTheFlagOn) {
  using Format = ListWindowRequest::FormatButton;
  struct Case {
    void (*finish)(SelectionContext&);
    bool PickFlags::*flag;
    const char* caption;
    Format format;
    bool numberHidden;
    std::vector<bool> toolbar;
    std::vector<std::string> drawn;
  };
  const std::vector<std::string> redraw{"redraw", "list window"};
  const Case cases[] = {
      {ShowNodeList, &PickFlags::NodeListPending, "Współrzędne węzłów", Format::Unchanged, false, {}, redraw},
      {ShowBarList, &PickFlags::BarListPending, "Lista elementowa", Format::Hidden, false, {}, redraw},
      {ShowSupportList, &PickFlags::SupportListPending, "Warunki podporowe", Format::Hidden, false, {}, redraw},
      {ShowHingeList, &PickFlags::HingeListPending, "Lista przegubów", Format::Hidden, false, {}, redraw},
      {ShowMassList, &PickFlags::MassListPending, "Masy skupione", Format::Unchanged, false, {}, redraw},
      {ShowRemovedDofList, &PickFlags::RemovedDofListPending, "Odebrane stopnie swobody", Format::Hidden, false, {},
       redraw},
      {ShowNodalForceList, &PickFlags::NodalForceListPending, "Siły skupione", Format::Unchanged, false,
       {false, true}, redraw},
      {ShowLineLoadList, &PickFlags::LineLoadListPending, "Lista sił liniowych", Format::Hidden, false,
       {false, true}, redraw},
      {[](SelectionContext& c) { ShowTemperatureList(c, 1); }, &PickFlags::TemperatureListPending,
       "Temperatury węzłowe", Format::Shown, false, {false}, redraw},
      {[](SelectionContext& c) { ShowTemperatureList(c, 0); }, &PickFlags::IncrementListPending,
       "Przyrosty temperatur", Format::Shown, false, {false}, redraw},
      {ShowShrinkageList, &PickFlags::ShrinkageListPending, "Lista skurczów", Format::Shown, false, {false}, redraw},
      {ShowTensioningList, &PickFlags::TensioningListPending, "Lista naciągów", Format::Shown, false, {false},
       redraw},
      {ShowInitialDisplacementList, &PickFlags::DisplacementListPending, "Przemieszczenia wstępne", Format::Shown,
       false, {false}, redraw},
      {ShowDependentNodeList, &PickFlags::DependentNodeListPending, "Wezły zależne", Format::Hidden, true, {},
       {"dependent numbers", "list window"}},
      {ShowSubsoilPlaceList, &PickFlags::SubsoilListPending, "Podłoże", Format::Unchanged, false, {}, redraw},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    state->flags = {};
    state->flags.*k.flag = true;
    state->pick = {};
    state->pick.PickActive = true;
    state->pick.PickNodes = true;
    dragOver(true);
    window = ListPickWindow{};
    window.state = state.get();
    toolbar.clear();
    auto c = context();
    k.finish(c);
    ASSERT_EQ(window.windows.size(), 1u);
    EXPECT_EQ(window.windows[0].caption, k.caption);
    EXPECT_EQ(window.windows[0].formatButton, k.format);
    EXPECT_EQ(window.windows[0].numberHidden, k.numberHidden);
    EXPECT_TRUE(window.flagsWhileOpen[0].*k.flag);
    EXPECT_FALSE(state->flags.*k.flag);
    EXPECT_FALSE(state->pick.PickNodes);
    EXPECT_EQ(state->pick.PickedItems, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(toolbar, k.toolbar);
    EXPECT_EQ(window.drawn, k.drawn);
  }
}

TEST_F(ListPicks, APickThatFindsNothingOpensNoWindowNowOrLater) {
  struct Case {
    void (*finish)(SelectionContext&);
    bool PickFlags::*flag;
    std::vector<bool> mainButtons, toolbar;
  };
  const Case cases[] = {
      {ShowNodeList, &PickFlags::NodeListPending, {true}, {}},
      {ShowNodalForceList, &PickFlags::NodalForceListPending, {}, {true}},
      {ShowDependentNodeList, &PickFlags::DependentNodeListPending, {}, {}},
  };
  for (const Case& k : cases) {
    state->flags = {};
    state->flags.*k.flag = true;
    state->pick.PickNodes = true;
    dragOver(false);
    window = ListPickWindow{};
    toolbar.clear();
    auto c = context();
    k.finish(c);
    EXPECT_TRUE(window.windows.empty());
    EXPECT_FALSE(state->flags.*k.flag);
    EXPECT_EQ(window.mainButtons, k.mainButtons);
    EXPECT_EQ(toolbar, k.toolbar);
  }

  // Through the dispatcher: an empty node list, its "Zakończ", then a
  // coordinate read-out whose pick finds nodes.
  state->flags = {};
  window = ListPickWindow{};
  window.state = state.get();
  auto c = context();
  state->selectionServices.ShowNodeList = [&c] { ShowNodeList(c); };
  state->selectionServices.ShowBarList = [&c] { ShowBarList(c); };
  state->selectionServices.ApplySelectionTool = [&c] { ApplySelectionTool(c); };
  state->selectionServices.AddCoordinateReadouts = [&c] { AddCoordinateReadouts(c); };
  QuietPickWindow w;
  StartNodeList(c);
  dragOver(false);
  PickFinished(*state, w, ui);
  EXPECT_FALSE(state->pick.PickActive);
  StartCoordinateReadout(c);
  dragOver(true);
  PickFinished(*state, w, ui);
  EXPECT_EQ(state->pickData.CoordinateReadouts, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_TRUE(window.windows.empty());
}

TEST_F(ListPicks, SectionListNumbersTheBarsWhileItsWindowIsOpen) {
  auto c = context();
  ShowSectionList(c);
  EXPECT_EQ(window.drawn, (std::vector<std::string>{"bar labels", "list window", "redraw"}));
  ASSERT_EQ(window.windows.size(), 1u);
  EXPECT_EQ(window.windows[0].caption, "Lista przekrojów");
  EXPECT_EQ(window.windows[0].formatButton, ListWindowRequest::FormatButton::Unchanged);
  EXPECT_TRUE(window.windows[0].numberHidden);
  EXPECT_EQ(window.pickedWhileOpen[0], (std::vector<std::int32_t>{1, 1, 1}));  // one entry per bar
  EXPECT_TRUE(window.sectionNumbersWhileOpen[0]);
  EXPECT_TRUE(state->pick.PickedItems.empty());
  EXPECT_FALSE(state->data.SectionNumbersShown);
}

TEST_F(ListPicks, ListsWithoutAPickOpenOverOneEntryPerLine) {
  using Format = ListWindowRequest::FormatButton;
  struct Case {
    void (*show)(SelectionContext&);
    int subsoilKind;
    bool ListFlags::*flag;
    const char* caption;
    Format format;
    std::size_t entries;
    std::vector<bool> toolbar;
  };
  const Case cases[] = {
      {ShowSupportTypeList, 0, &ListFlags::SupportTypeListPending, "Lista typów podpór", Format::Hidden, 1, {}},
      {ShowLineLoadTypeList, 0, &ListFlags::LineLoadTypeListPending, "Typy obciążeń liniowych", Format::Hidden, 3,
       {false, true}},
      {ShowSchemeSumsList, 0, &ListFlags::SchemeSumsListPending, "Sumy sił w schematach", Format::Unchanged, 4, {}},
      {ShowSubsoilList, 3, &ListFlags::SubsoilTypeListPending, "Podłoże Winklera", Format::Shown, 2, {}},
      {ShowSubsoilList, 2, &ListFlags::SubsoilTypeListPending, "Podłoże jednorodne", Format::Shown, 0, {}},
      {ShowSubsoilList, 1, &ListFlags::SubsoilTypeListPending, "Podłoże uwarstwione", Format::Shown, 0, {}},
      {ShowReport, 0, &ListFlags::ReportListPending, "Raport", Format::Hidden, 0, {}},
  };
  state->store.header.schemeCount = 4;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    state->store.header.subsoilKind = static_cast<std::uint8_t>(k.subsoilKind);
    state->pick.PickedItems.clear();
    window = ListPickWindow{};
    window.state = state.get();
    toolbar.clear();
    auto c = context();
    k.show(c);
    ASSERT_EQ(window.windows.size(), 1u);
    EXPECT_EQ(window.windows[0].caption, k.caption);
    EXPECT_EQ(window.windows[0].formatButton, k.format);
    EXPECT_TRUE(window.windows[0].numberHidden);
    EXPECT_TRUE(window.listFlagsWhileOpen[0].*k.flag);
    EXPECT_FALSE(state->listFlags.*k.flag);
    EXPECT_EQ(window.pickedWhileOpen[0].size(), k.entries);
    EXPECT_EQ(toolbar, k.toolbar);
  }
}

}  // namespace
}  // namespace tarvo::test
