/*
 * Builds a job on disk, loads it into an editor state and lets tests run support commands against
 * it without a real window. A completed pick goes from pickNodes through PickFinished to a
 * property service, and from there through run to the command, which gets the state, window,
 * messages and settings in one context. The window starts and ends real picks on that same state,
 * so its pick flags can be checked. Call load first, because the state does not exist before it.
 */
#pragma once
// Small jobs for the support commands, loaded as the editor loads them, with
// a window that records what the commands ask of it and answers the dialogs
// from the test, and the placement, deletion and type read-out slots wired to
// the commands so that picks go through the dispatcher.

#include <gtest/gtest.h>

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
#include "vavez/properties/supports.h"
#include "vavez/properties/tests/editor_state_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {

class RecordingSupportWindow : public SupportWindow {
 public:
  // Takes the address of the fixture's pointer, not the state itself, because the window is built
  // before any state exists and a later load replaces the state.
  explicit RecordingSupportWindow(EditorState** state) : state_(state) {}

  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view topic) override { topics.emplace_back(topic); }
  bool fullMenus() const override { return menus; }
  void setItemVisible(SupportItem item, bool v) override { visible[item] = v; }
  void setItemChecked(SupportItem item, bool c) override { checked[item] = c; }
  void fillTypeItems(const std::vector<std::string>& captions) override { typeItems = captions; }
  void fillPickList(const std::vector<std::string>& lines) override { pickList = lines; }
  void showPickList(std::string_view caption) override { pickListCaption = caption; }
  void hidePickList() override { pickListCaption.clear(); }
  int pickListRow() const override { return listRow; }
  void setSupportButtonPurple(bool p) override { purple = p; }
  void checkSupportIcons() override {}
  void showUndoItem(std::string_view caption) override { undoCaption = caption; }
  void EnableMainButtons(bool enabled, bool) override { mainButtons = enabled; }
  void startPick(const PickStart& start) override { StartPick(**state_, pick, start); }
  void SetPickMenuItems(bool) override {}
  void drawNodePickMarks() override {}
  // Notes the framed type only while a type read-out is pending, so redraws for other reasons add
  // to the count but not to framedTypes.
  void redraw() override {
    ++redraws;
    if ((*state_)->flags.SupportTypeReadPending) framedTypes.push_back((*state_)->scheme.ChosenTypeNumber);
  }
  void finishCommand() override { ZakonczWybor(**state_, pick, *ui_); }

  // Hands out the queued answers in order, one per dialog. An empty queue, like a queued nullopt,
  // means the dialog was left without an answer; the request is recorded either way.
  std::optional<SupportDialogAnswer> EditSupportType(const SupportDialogRequest& r) override {
    requests.push_back(r);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  // Unlike the type dialog, this answer is not used up: it serves later calls until the test
  // changes it.
  std::optional<DeleteComponentsAnswer> ChooseComponentsToDelete(const DeleteComponentsRequest& r) override {
    deleteRequests.push_back(r);
    return deleteAnswer;
  }
  std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& lines) override {
    replaceLines = lines;
    return replaceAnswer;
  }

  QuietPickWindow pick;
  UserInterface* ui_ = nullptr;
  bool menus = true;
  int listRow = -1;
  std::map<SupportItem, bool> visible, checked;
  std::vector<std::string> topics, typeItems, pickList, replaceLines;
  std::string pickListCaption, undoCaption;
  std::optional<bool> purple;
  bool mainButtons = true;
  int redraws = 0;
  std::vector<int> framedTypes;  // ChosenTypeNumber at each redraw of a type read-out
  std::vector<SupportDialogRequest> requests;
  std::vector<std::optional<SupportDialogAnswer>> answers;
  std::vector<DeleteComponentsRequest> deleteRequests;
  std::optional<DeleteComponentsAnswer> deleteAnswer;
  std::optional<ReplaceAnswer> replaceAnswer;

 private:
  EditorState** state_;
};

inline TSupportTypeRec rigidType(const ComponentFlags& fixed, const std::string& description = {}) {
  TSupportTypeRec t;
  t.description = description;
  t.supportKind = static_cast<std::uint8_t>(SupportKind::Rigid);
  t.fixed = fixed;
  return t;
}

// The flags are given apart from the type and nothing checks that they agree, so a test must pass
// matching ones.
inline TSupportRec supportAt(int node, int type, const ComponentFlags& fixed) {
  TSupportRec s;
  s.node = node;
  s.supportType = static_cast<std::uint8_t>(type);
  s.fixed = fixed;
  return s;
}

// A dialog's "OK" with the record its controls make.
inline SupportDialogAnswer okWith(const TSupportTypeRec& record, bool addToExisting = false) {
  return {record, record.description, addToExisting};
}

class SupportTest : public ::testing::Test {
 protected:
  // Nodes in a row along X joined by bars, the types and supports given.
  void load(int nodes, const std::vector<TSupportTypeRec>& types = {}, const std::vector<TSupportRec>& supports = {},
            ModelKind kind = ModelKind::PlaneFrame) {
    JobBuilder b(temp.path(), jobName, kind);
    b.material();
    b.section("I", 10, 100);
    // Nodes lie 1 m apart and count from 1: load(3) puts them at x = 0, 1 and 2, with bars 1-2 and
    // 2-3.
    for (int i = 0; i < nodes; ++i) b.node(i, 0, 0);
    for (int i = 1; i < nodes; ++i) b.bar(i, i + 1);
    for (const TSupportTypeRec& t : types) b.supportType(t);
    for (const TSupportRec& s : supports) b.support(s);
    // Runs last before the write, so a test can still change the header or append records.
    if (customise) customise(b);
    ASSERT_TRUE(b.write());
    ScriptedUserInterface loading;
    state = loadedEditorState(b.job(), loading);
    // Has to follow each new state, since the window reaches the state through this pointer and
    // the old one is gone.
    raw = state.get();
    window.ui_ = &ui;
    PropertyServices& p = state->propertyServices;
    p.FinishSupportPick = [this] { run(FinishSupportPick); };
    p.DeleteSupportsOfPicked = [this] { run(DeleteSupportsOfPicked); };
    p.EditSupportOfPickedNode = [this] { run(EditSupportOfPickedNode); };
    p.RestartSupportDialog = [this] { run(RestartSupportDialog); };
    state->selectionServices.ApplySelectionTool = [] {};
  }
  void run(void (*command)(SupportContext&)) {
    SupportContext c{*state, window, ui, settings};
    command(c);
  }
  // Take a new context after each load, because *state is then another object.
  SupportContext context() { return {*state, window, ui, settings}; }
  // A pick of these nodes completed, as the mouse completes it.
  void pickNodes(const std::vector<std::int32_t>& nodes) {
    // The dispatcher reads the picked nodes from the state, so they are set before the pick is
    // reported as finished.
    state->pick.PickedItems = nodes;
    PickFinished(*state, window.pick, ui);
  }
  const JobFiles& job() const { return state->store.job; }
  std::vector<TSupportRec> filedSupports() const { return records<TSupportRec>(job(), "POD"); }
  std::vector<TSupportTypeRec> filedTypes() const { return records<TSupportTypeRec>(job(), "TYP"); }
  // A header that cannot be read fails the test and yields a default record, so the caller can go
  // on.
  TJobHeaderRec filedHeader() const {
    auto header = readJobHeader(job().path("OGL"));
    EXPECT_TRUE(header.isOk());
    return header ? *header : TJobHeaderRec{};
  }

  TempFolder temp;
  // A test that loads several jobs into the one folder changes this to keep their files apart.
  std::string jobName = "POD";
  ScriptedUserInterface ui;
  MemorySettings settings;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  RecordingSupportWindow window{&raw};
  std::function<void(JobBuilder&)> customise;
};

}  // namespace tarvo::test
