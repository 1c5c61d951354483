#pragma once
// Small models for the selection tools: written record by record, loaded
// and projected as the editor does, with a window that records what the
// tools ask of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/picture/view_math.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_loading.h"
#include "vavez/selection/selection_tools.h"

namespace tarvo::test {

// The editor's state on a written job, loaded as the editor opens it. Nodes
// without bars are shown too, so a model of loose nodes can be picked; the
// tests of hiding set the flags themselves.
inline void openEditorState(std::unique_ptr<EditorState>& state, const JobFiles& job, UserInterface& ui) {
  state = std::make_unique<EditorState>(job);
  auto header = readJobHeader(job.path("OGL"));
  ASSERT_TRUE(header.isOk()) << header.message();
  state->store.header = *header;
  ASSERT_TRUE(LoadJobModel(state->store, ui));
  ModelStore& s = state->store;
  const std::vector<std::uint8_t> all(s.NodeTable().size(), 1);
  s.setElementFlags({all, s.BarVisible(), all, s.BarPickable()});
}

class RecordingSelectionWindow : public SelectionWindow {
 public:
  void checkSelectionTool(int tool) override { checkedTool = tool; }
  bool gridChecked() const override { return grid; }
  bool prompterShown() const override { return prompter; }
  void showPrompterTopic(std::string_view topic) override { topics.emplace_back(topic); }
  void setSketchCursor(SelectionCursor c) override { cursor = c; }
  void setFinishEnabled(bool enabled) override { finishEnabled = enabled; }
  void SetPickMenuItems(bool shown) override { pickMenuItems.push_back(shown); }
  void EnableMainButtons(bool enabled, bool drawEnabled) override { mainButtons.push_back(enabled && drawEnabled); }
  void redraw() override { ++redraws; }
  std::optional<std::string> askOneValue(const OneValueRequest& r) override {
    requests.push_back(r);
    return answer;
  }
  bool decimalPointChosen() const override { return decimalPoint; }
  void checkCoordinateReadoutItem() override { coordinateItemChecked = true; }

  bool grid = false, prompter = false, decimalPoint = false;
  int checkedTool = 0;
  std::vector<std::string> topics;
  SelectionCursor cursor = SelectionCursor::Wait;
  bool finishEnabled = true;
  std::vector<bool> pickMenuItems;
  std::vector<bool> mainButtons;
  int redraws = 0;
  std::vector<OneValueRequest> requests;
  std::optional<std::string> answer;
  bool coordinateItemChecked = false;
};

struct Model {
  std::vector<Vec3> nodes;
  std::vector<std::pair<int, int>> bars;
  float tolerance = 0.0625f;  // exact in a float, so bounds compare exactly
  int projection = 2;         // the view onto XZ
};

class Selection : public ::testing::Test {
 protected:
  void load(const Model& m) {
    JobBuilder b(temp.path(), "SEL", ModelKind::SpaceFrame);
    b.material();
    b.section("S", 10, 100);
    for (const Vec3& n : m.nodes) b.node(n.x, n.y, n.z);
    for (auto [i, j] : m.bars) b.bar(i, j);
    b.header().pickTolerance = m.tolerance;
    b.header().fillFactor = 0.8f;
    SetViewDirection(b.header(), ViewDirectionKind::Projection, m.projection);
    ASSERT_TRUE(b.write());
    openEditorState(state, b.job(), ui);
    if (HasFatalFailure()) return;
    project();
  }
  void project() {
    ViewState& view = state->view;
    view.area = {0, 0, 800, 600};
    const ModelStore& store = state->store;
    const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
    ComputeModelExtents(view, tables, store.header);
    ProjectModel(view, tables, store.header, {}, {});
    ASSERT_TRUE(CentreView(view, tables, viewMatrixOf(store.header), {}, {}, ui, 400, 300, view.ViewCentre.u,
                           view.ViewCentre.v));
  }
  SelectionContext context() { return {*state, window, ui}; }
  ScreenPoint screenOf(std::int32_t node) const {
    return state->view.NodeScreenPoints[static_cast<std::size_t>(node - 1)];
  }
  ScreenPoint screenOf(const Vec3& p) const {
    return ProjectPointToScreen(state->view, viewMatrixOf(state->store.header), p);
  }
  void click(ScreenPoint p) { state->view.PickRect = {p.x, p.y, p.x, p.y}; }
  // The pick points a tool gets from clicked nodes.
  void clickNodes(std::initializer_list<std::int32_t> nodes) {
    for (std::int32_t n : nodes) {
      const TNodeRec& r = state->store.NodeTable()[static_cast<std::size_t>(n - 1)];
      state->view.PickPoints.push_back({n, screenOf(n), {r.x, r.y, r.z}});
    }
  }
  void pick(SelectionTool tool, bool nodes, bool elements = false) {
    state->display.tool = tool;
    state->pick.PickActive = true;
    state->pick.PickNodes = nodes;
    state->pick.PickElements = elements;
  }
  // Bars become pickable, as an element command's start makes them.
  void barsPickable() {
    ModelStore& s = state->store;
    s.setElementFlags({s.NodeVisible(), s.BarVisible(), s.NodePickable(),
                       std::vector<std::uint8_t>(s.BarTable().size(), 1)});
  }
  std::vector<std::int32_t>& picked() { return state->pick.PickedItems; }

  TempFolder temp;
  std::unique_ptr<EditorState> state;
  RecordingSelectionWindow window;
  ScriptedUserInterface ui;
};

}  // namespace tarvo::test
