/*
 * A test fills `customise` if it needs more than a row of bars, then calls load(), which writes a
 * job, reads it back into an EditorState and points the state's property services at run(). run()
 * gives a command a context over the same state, window, ui and settings, so a command started by
 * the test and one started by a finished pick work on the same data. pick() enters items and calls
 * PickFinished, while the window passes the commands' start and end of a pick on to StartPick and
 * ZakonczWybor. Tests then compare the state in memory with the records on disk, read by the
 * filed...() methods.
 */
#pragma once
// Small bar jobs for the hinge and end-zone commands, loaded as the editor
// loads them, with a window that records what the commands ask of it and
// answers the dialogs from the test, and the pick slots wired to the
// commands so that picks go through the dispatcher.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/core/settings.h"
#include "common/picture/view_math.h"
#include "common/picture/view_state.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/properties/hinges.h"
#include "vavez/properties/tests/editor_state_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {

class RecordingHingeWindow : public HingeWindow {
 public:
  // A pointer to a pointer, because the window is built together with the fixture while the state
  // appears only in load(). It is followed first when a command starts or ends a pick, so load()
  // must have run by then.
  explicit RecordingHingeWindow(EditorState** state) : state_(state) {}

  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view topic) override { topics.emplace_back(topic); }
  bool fullMenus() const override { return menus; }
  void setItemVisible(HingeItem item, bool v) override { visible[item] = v; }
  void setItemCaption(HingeItem item, std::string_view caption) override { captions[item] = caption; }
  void fillTypeItems(const std::vector<std::string>& items) override { typeItems = items; }
  void hidePickList() override {}
  void setHingesButtonPurple(bool p) override { purple = p; }
  void showHingeChecks() override {}
  void showEndZoneChecks() override {}
  void EnableMainButtons(bool enabled, bool) override { mainButtons = enabled; }
  void startPick(const PickStart& start) override { StartPick(**state_, pick, start); }
  void SetPickMenuItems(bool) override {}
  void setHingePickItems(bool running, bool nodeStep) override { pickItems = {running, nodeStep}; }
  void openPickPopup() override { ++popups; }
  void drawNodePickMarks() override {}
  void drawElementPickMarks() override {}
  void redraw() override { ++redraws; }
  // Follows `ui_`, which is null until load() sets it.
  void finishCommand() override { ZakonczWybor(**state_, pick, *ui_); }

  // Answers are used up from the front, one per dialog. An empty queue and a queued nullopt both
  // read as a cancelled dialog, so a test that queues nothing gets "cancel".
  std::optional<THingeTypeRec> EditHingeType(const HingeDialogRequest& r) override {
    hingeRequests.push_back(r);
    if (hingeAnswers.empty()) return std::nullopt;
    auto answer = hingeAnswers.front();
    hingeAnswers.erase(hingeAnswers.begin());
    return answer;
  }
  // Unlike the hinge answers this one is not used up: each later call gives the same zone until
  // the test changes it.
  std::optional<TBarEndRec> EditBarEnd(const BarEndDialogRequest& r) override {
    zoneRequests.push_back(r);
    return zoneAnswer;
  }
  // Kept in the order caption, label, offered text, so `asked[n][2]` is the text the n-th question
  // started with, counting from 0. Returns `typed`, where nullopt stands for a cancel.
  std::optional<std::string> askOneValue(std::string_view caption, std::string_view label,
                                         std::string_view text) override {
    asked.push_back({std::string(caption), std::string(label), std::string(text)});
    return typed;
  }

  QuietPickWindow pick;
  UserInterface* ui_ = nullptr;
  bool menus = false;
  std::map<HingeItem, bool> visible;
  std::map<HingeItem, std::string> captions;
  std::vector<std::string> topics, typeItems;
  std::optional<bool> purple;
  std::pair<bool, bool> pickItems{};
  bool mainButtons = true;
  int redraws = 0, popups = 0;
  std::vector<HingeDialogRequest> hingeRequests;
  std::vector<std::optional<THingeTypeRec>> hingeAnswers;
  std::vector<BarEndDialogRequest> zoneRequests;
  std::optional<TBarEndRec> zoneAnswer;
  std::vector<std::array<std::string, 3>> asked;
  std::optional<std::string> typed;

 private:
  EditorState** state_;
};

inline THingeTypeRec hingeType(HingeKind kind, std::array<std::uint8_t, 6> releases, float distance = 0) {
  THingeTypeRec t;
  t.hingeKind = static_cast<std::uint8_t>(kind);
  t.releases = releases;
  t.distance = distance;
  return t;
}

inline TBarEndRec zone(double length, double y, double z) {
  TBarEndRec r;
  r.length = length;
  r.multiplierY = y;
  r.multiplierZ = z;
  return r;
}

class HingeTest : public ::testing::Test {
 protected:
  // Nodes in a row along X joined by bars (bar i from node i to i + 1);
  // `customise` may add bars, types and zones.
  void load(int nodes, ModelKind kind = ModelKind::PlaneFrame) {
    // The builder numbers nodes and bars from 1: load(4) gives nodes 1 to 4 at x = 0 to 3 and bars
    // 1-2, 2-3, 3-4. load(1) gives one node and no bar, leaving the shape to `customise`.
    JobBuilder b(temp.path(), "PRG", kind);
    b.material();
    b.section("I", 10, 100);
    for (int i = 0; i < nodes; ++i) b.node(i, 0, 0);
    for (int i = 1; i < nodes; ++i) b.bar(i, i + 1);
    // Runs after the row is laid and before the job is written, so nodes and bars added here take
    // the numbers that follow the row's.
    if (customise) customise(b);
    ASSERT_TRUE(b.write());
    // Loading talks to a user interface of its own, so that `ui` holds only what the commands say
    // and tests can count its messages from zero.
    ScriptedUserInterface loading;
    state = loadedEditorState(b.job(), loading);
    // Must be set before a command runs, as the window reaches the state through this pointer.
    raw = state.get();
    window.ui_ = &ui;
    // PickFinished gets to the hinge commands through these slots. A test may empty one after
    // load() to see what happens without it.
    PropertyServices& p = state->propertyServices;
    p.PickHingeNodes = [this] { run(PickHingeNodes); };
    p.FinishHingePick = [this] { run(FinishHingePick); };
    p.FinishHingeDeletePick = [this] { run(FinishHingeDeletePick); };
    p.UpdateHingesButtonColour = [this] { run(UpdateHingesButtonColour); };
    p.StartHingePick = [this] { run(StartHingePick); };
    state->selectionServices.ApplySelectionTool = [] {};
    // On the sketch, as the hinge deletion looks for hinged bars there.
    ViewState& view = state->view;
    const ModelStore& store = state->store;
    const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
    ComputeModelExtents(view, tables, store.header);
    ProjectModel(view, tables, store.header, {}, {});
    // The point 400, 300 is the middle of the 800 × 600 sketch. Extents and projection come first,
    // since centring works on the view they fill.
    ASSERT_TRUE(CentreView(view, tables, viewMatrixOf(store.header), {}, {}, loading, 400, 300, view.ViewCentre.u,
                           view.ViewCentre.v));
  }
  void run(void (*command)(HingeContext&)) {
    HingeContext c{*state, window, ui, settings};
    command(c);
  }
  HingeContext context() { return {*state, window, ui, settings}; }
  // A pick of these items completed, as the mouse completes it.
  void pick(const std::vector<std::int32_t>& items) {
    state->pick.PickedItems = items;
    PickFinished(*state, window.pick, ui);
  }
  // `command`, its question answered "Tak", with each of its first
  // `writes` writes failing in turn: every time the error is shown and the
  // folder and the bars stay as they were.
  void expectFailedWritesChangeNothing(int writes, void (*command)(HingeContext&)) {
    const auto before = folderContents(temp.path());
    const std::vector<TBarRec> bars = state->store.BarTable();
    // In round n the n - 1 writes before the failing one go through, so the command has to undo
    // those as well. `before` and `bars` are taken once, as no round may leave a trace for the
    // next.
    for (int n = 1; n <= writes; ++n) {
      SCOPED_TRACE(n);
      FaultInjectingFileSystem fs;
      {
        // The inner block ends before the checks, so the folder is read back without the failing
        // file system.
        ScopedFileSystem use(fs);
        fs.failNth(FileOperation::Write, n);
        ui.addAnswer(true);
        run(command);
      }
      // Also proves that the command makes at least n writes: a `writes` set too high stops the
      // test here.
      ASSERT_TRUE(fs.failedAny());
      EXPECT_EQ(ui.messages().back().title, kTitleError);
      EXPECT_EQ(folderContents(temp.path()), before);
      for (std::size_t b = 0; b < bars.size(); ++b) {
        EXPECT_EQ(bar(static_cast<int>(b + 1)).firstEndCode, bars[b].firstEndCode);
        EXPECT_EQ(bar(static_cast<int>(b + 1)).secondEndCode, bars[b].secondEndCode);
      }
    }
  }
  // Bars are numbered from 1 and the table is indexed from 0, so `b` runs from 1 to the number of
  // bars.
  const TBarRec& bar(int b) const { return state->store.BarTable()[static_cast<std::size_t>(b - 1)]; }
  std::pair<int, int> codes(int b) const { return {bar(b).firstEndCode, bar(b).secondEndCode}; }
  // Changes the table in memory and not the bar file. 0 is a plain end, 1 to 99 a hinge type's
  // number, and 101 the first end zone.
  void setCodes(int b, int first, int second) {
    TBarRec& r = state->store.editableBars()[static_cast<std::size_t>(b - 1)];
    r.firstEndCode = static_cast<std::uint8_t>(first);
    r.secondEndCode = static_cast<std::uint8_t>(second);
  }
  const JobFiles& job() const { return state->store.job; }
  std::vector<THingeTypeRec> filedTypes() const { return records<THingeTypeRec>(job(), "TYG"); }
  std::vector<TBarEndRec> filedZones() const { return records<TBarEndRec>(job(), "KON"); }
  std::vector<TBarRec> filedBars() const { return records<TBarRec>(job(), "BEL"); }
  // After a failed read the failure is recorded and an empty header returned, so the caller's own
  // checks still run.
  TJobHeaderRec filedHeader() const {
    auto header = readJobHeader(job().path("OGL"));
    EXPECT_TRUE(header.isOk());
    return header ? *header : TJobHeaderRec{};
  }

  TempFolder temp;
  ScriptedUserInterface ui;
  MemorySettings settings;
  std::unique_ptr<EditorState> state;
  // The same object as `state`, held as a plain pointer because the window needs the address of
  // one.
  EditorState* raw = nullptr;
  RecordingHingeWindow window{&raw};
  std::function<void(JobBuilder&)> customise;
};

}  // namespace tarvo::test
