/*
 * Builds a job on disk, loads it into an EditorState and hands that state, a recording window, a
 * scripted user interface and settings to the constraint commands as one ConstraintContext. A test
 * sets `customise` before load() and `window.answer` before a command that opens a dialog, then
 * calls run(), pickNodes() and, where the command keeps its changes in memory, finish(). The
 * filed...() helpers read the job's files again, so they show what was written and not what the
 * tables in memory hold. The window finds the state through the fixture's `raw`, which load()
 * resets.
 */
#pragma once
// Small jobs for the constraint commands, loaded as the editor loads them,
// with a window that records what the commands ask of it and answers the
// dialogs from the test, and the pick slots wired to the commands so that
// picks and "Zakończ" go through the dispatcher.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/core/settings.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/properties/constraints.h"
#include "vavez/properties/tests/editor_state_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {

class RecordingConstraintWindow : public ConstraintWindow {
 public:
  // Takes the address of the fixture's pointer, not the state itself: the window is built before a
  // state exists, and a later load() replaces the state under it.
  explicit RecordingConstraintWindow(EditorState** state) : state_(state) {}

  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view topic) override { topics.emplace_back(topic); }
  void setItemVisible(ConstraintItem item, bool v) override { visible[item] = v; }
  void showConstraintChecks() override {}
  void setConstraintsButtonPurple(bool p) override { purple = p; }
  void EnableMainButtons(bool enabled, bool) override { mainButtons = enabled; }
  // Both pointers are followed at the call, so the pick starts in the state loaded last. A load()
  // must come first, as `raw` is null until then.
  void startPick(const PickStart& start) override { StartPick(**state_, pick, start); }
  void SetPickMenuItems(bool) override {}
  void offerPlaneTool() override { planeOffered = true; }
  void drawNodePickMarks() override {}
  void redraw() override { ++redraws; }

  // Records the flags the command offered and returns `answer`, which is not used up: a second
  // dialog gets the same choice unless the test changes it. Left unset, it gives the command no
  // value.
  std::optional<ComponentFlags> EditRemovedDofs(ModelKind kind, const ComponentFlags& shown) override {
    dialogs.push_back({"Stopnie swobody", kind, shown});
    return answer;
  }
  std::optional<ComponentFlags> EditCommonComponents(ModelKind kind, const ComponentFlags& shown) override {
    dialogs.push_back({"Węzły zależne", kind, shown});
    return answer;
  }

  struct Dialog {
    std::string caption;
    ModelKind kind;
    ComponentFlags shown;
  };
  QuietPickWindow pick;
  std::map<ConstraintItem, bool> visible;
  std::vector<std::string> topics;
  // Unset until a command sets the colour, so a test can tell "not touched" from "set to not
  // purple".
  std::optional<bool> purple;
  bool mainButtons = true;
  bool planeOffered = false;
  int redraws = 0;
  std::vector<Dialog> dialogs;
  std::optional<ComponentFlags> answer;

 private:
  EditorState** state_;
};

class ConstraintTest : public ::testing::Test {
 protected:
  // A job of `kind` with the nodes given, `customise` adding the rest.
  // Each load is a job of its own folder, so a test may load several.
  void load(ModelKind kind, const std::vector<Vec3>& nodes) {
    folder_ = temp.path() / ("job" + std::to_string(++loads_));
    std::filesystem::create_directories(folder_);
    // Drops the messages and answers of the previous job. Answers for a command must therefore be
    // added after load().
    ui = ScriptedUserInterface{};
    JobBuilder b(folder_, "WIEZY", kind);
    b.material();
    b.section("I", 10, 100);
    for (const Vec3& p : nodes) b.node(p.x, p.y, p.z);
    // Runs after the nodes given, so a node added here takes the next number: after eight nodes it
    // is node 9.
    if (customise) customise(b);
    ASSERT_TRUE(b.write());
    // Loading gets an interface of its own, so counts of ui.messages() cover the commands alone.
    ScriptedUserInterface loading;
    state = loadedEditorState(b.job(), loading);
    // Must follow the replacement of `state`; otherwise the window would go on pointing at the
    // state just destroyed.
    raw = state.get();
    PropertyServices& p = state->propertyServices;
    // The services call back through run(), which makes the context at the time of the call from
    // the fixture's current members.
    p.FinishConstraintsPick = [this] { run(FinishConstraintsPick); };
    p.ApplySymmetryConstraints = [this] { run(ApplySymmetryConstraints); };
    p.DeleteRemovedDofsOfPicked = [this] { run(DeleteRemovedDofsOfPicked); };
    p.FinishDependentNodesPick = [this] { run(FinishDependentNodesPick); };
    p.DeleteDependentNodesOfPicked = [this] { run(DeleteDependentNodesOfPicked); };
    p.UpdateConstraintsButtonColour = [this] { run(UpdateConstraintsButtonColour); };
    state->selectionServices.ApplySelectionTool = [] {};
  }
  // Nodes 1..n in a row along X, 1 m apart.
  void loadRow(int n, ModelKind kind = ModelKind::PlaneFrame) {
    std::vector<Vec3> nodes;
    for (int i = 0; i < n; ++i) nodes.push_back({static_cast<double>(i), 0, 0});
    load(kind, nodes);
  }
  // Takes a plain function pointer, so a command with a further argument is passed inside a lambda
  // without captures.
  void run(void (*command)(ConstraintContext&)) {
    ConstraintContext c = context();
    command(c);
  }
  ConstraintContext context() { return {*state, window, ui, settings}; }
  // A pick of these nodes completed, as the mouse completes it; the
  // defining points of the tool, when given, in pick order.
  void pickNodes(const std::vector<std::int32_t>& nodes, const std::vector<std::int32_t>& defining = {}) {
    // Points left from the previous pick would otherwise define the plane or line of this one.
    state->view.PickPoints.clear();
    for (std::int32_t n : defining) {
      PickPoint p;
      p.number = n;
      // Nodes count from 1 and the table from 0: node 3 is read at index 2.
      const TNodeRec& r = state->store.NodeTable()[static_cast<std::size_t>(n - 1)];
      p.model = {r.x, r.y, r.z};
      state->view.PickPoints.push_back(p);
    }
    state->pick.PickedItems = nodes;
    PickFinished(*state, window.pick, ui);
  }
  void finish() { ZakonczWybor(*state, window.pick, ui); }
  const JobFiles& job() const { return state->store.job; }
  const std::filesystem::path& folder() const { return folder_; }
  std::vector<TRemovedDofRec> filedDofs() const { return records<TRemovedDofRec>(job(), "WIE"); }
  std::vector<TDependentNodesRec> filedPairs() const { return records<TDependentNodesRec>(job(), "ZAL"); }
  std::vector<TNodalSystemRec> filedSystems() const { return records<TNodalSystemRec>(job(), "KIW"); }
  int filedSymmetryCount() const {
    auto header = readJobHeader(job().path("OGL"));
    EXPECT_TRUE(header.isOk());
    // A header that can't be read fails the test above and gives -1, which no count equals.
    return header ? header->symmetryConditionCount : -1;
  }

  TempFolder temp;
  ScriptedUserInterface ui;
  MemorySettings settings;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  RecordingConstraintWindow window{&raw};
  // Stays set from one load to the next, so a test that loops over rows assigns it again before
  // each load.
  std::function<void(JobBuilder&)> customise;

 private:
  std::filesystem::path folder_;
  int loads_ = 0;
};

inline TRemovedDofRec removedAt(std::int32_t node, const ComponentFlags& removed, std::uint8_t condition = 0) {
  TRemovedDofRec r;
  r.node = node;
  r.conditionNumber = condition;
  r.removed = removed;
  return r;
}

// By default the pair shares the third component, Z, alone.
inline TDependentNodesRec pairOf(std::int32_t a, std::int32_t b, std::array<std::int8_t, 6> common = {0, 0, 1, 0, 0, 0}) {
  TDependentNodesRec r;
  r.nodeA = a;
  r.nodeB = b;
  r.common = common;
  return r;
}

}  // namespace tarvo::test
