/*
 * Stands in for the editor's window while scheme and force commands run under test. Calls with an
 * effect worth checking leave it in a public field, as a list, a counter or the latest value;
 * calls of no interest to the tests do nothing. Dialogs answer from fields the test fills first.
 * The panel and its full range also feed back: what a command sets is what it reads next.
 */
#pragma once
// A window that records what the scheme and force commands ask of it and
// answers their dialogs from the test.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vavez/loads/force_window.h"
#include "vavez/loads/load_window.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {

// A window that records what the scheme commands ask of it and answers the
// dialogs from the test.
class RecordingLoadWindow : public LoadWindow, public ForceWindow {
 public:
  // Takes the address of the editor's state pointer and not the state itself, so the window can be
  // built before the state exists or outlive a replaced one. The pointer must be set by the time
  // startPick follows it.
  explicit RecordingLoadWindow(EditorState** state) : state_(state) {}
  bool prompterShown() const override { return true; }
  void showPrompterTopic(std::string_view topic) override { topics.emplace_back(topic); }
  bool fullMenus() const override { return false; }
  bool panelFullRange() const override { return fullRange; }
  void setPanelFullRange(bool down) override { fullRange = down; }
  bool decimalPointChosen() const override { return false; }
  std::string startCaption() const override { return "DANE: JOB"; }
  void setWindowCaption(const std::string& c) override { caption = c; }
  void applyLoadsMenu(const LoadsMenuContent& c) override { menu = c; }
  void applyKindButtons(const KindButtons& b) override { buttons = b; }
  void applyToolbarState(const ToolbarState& t) override { toolbar = t; }
  void showLoadsPanel(bool shown) override { panel = shown; }
  bool loadsPanelShown() const override { return panel; }
  void setNewButtonVisible(bool v) override { newVisible = v; }
  void setSchemeNumberLabel(const std::string& t) override { numberLabel = t; }
  void hideSchemeStepper() override {}
  void setMainMenuButtonVisible(bool) override {}
  void setCloseEnabled(bool) override {}
  void setLoadsButtonPurple(bool p) override { loadsPurple = p; }
  void setMenuItemChecked(std::string_view name, bool checked) override { checks[std::string(name)] = checked; }
  void focusEndButton() override {}
  void hidePickList() override {}
  void EnableMainButtons(bool, bool) override {}
  void redraw() override { ++redraws; }
  void finishPick() override { ++finishes; }
  void startPick(const PickStart& start) override { StartPick(**state_, pick, start); }
  void SetPickMenuItems(bool) override {}
  void drawElementPickMarks() override {}
  // Without typedText the dialog reports false and leaves the caller's text as it was; with it the
  // same text answers every call.
  bool editOneLineText(std::string_view, std::string& text) override {
    if (!typedText) return false;
    text = *typedText;
    return true;
  }
  SelfWeightAnswer editSelfWeight(const SelfWeightRequest& r) override {
    weightRequests.push_back(r);
    return weightAnswer;
  }
  std::optional<DeleteSchemesAnswer> chooseSchemesToDelete(const DeleteSchemesRequest& r) override {
    // Overwritten by each call, so after several deletions it holds the last request alone.
    deleteRequest = r;
    return deleteAnswer;
  }

  std::optional<ForceDialogAnswer> editForces(const ForceDialogRequest& r) override {
    forceRequests.push_back(r);
    // An empty queue returns nullopt. A queued entry can be nullopt too, which lets a test refuse
    // one dialog and answer the next.
    if (forceAnswers.empty()) return std::nullopt;
    auto answer = forceAnswers.front();
    forceAnswers.erase(forceAnswers.begin());
    return answer;
  }
  bool replaceComponentValues(ComponentReplacer& replacer, ModelKind) override {
    // The check comes first because calling an empty std::function throws; without a step the
    // command hears that nothing was replaced.
    return replaceStep && replaceStep(replacer);
  }
  void fillPickList(const std::vector<std::string>& lines) override { pickList = lines; }
  void showPickList(std::string_view caption) override { pickListCaption = caption; }
  int pickListRow() const override { return pickRow; }
  void showRestartItem(std::string_view caption) override { restartCaption = caption; }
  void drawNodePickMarks() override { ++nodeMarkDrawings; }
  void showPrompt(std::string_view text) override { prompts.emplace_back(text); }

  QuietPickWindow pick;
  std::vector<ForceDialogRequest> forceRequests;
  std::vector<std::optional<ForceDialogAnswer>> forceAnswers;
  std::function<bool(ComponentReplacer&)> replaceStep;
  std::vector<std::string> pickList;
  std::string pickListCaption, restartCaption;
  // The row pickListRow() reports; nothing in this window changes it, so a test sets it before the
  // command asks.
  int pickRow = -1;
  int nodeMarkDrawings = 0;
  std::vector<std::string> prompts;
  bool fullRange = false, panel = false, newVisible = false;
  // Optional so that a test can tell a button never touched from one set to false.
  std::optional<bool> loadsPurple;
  std::string caption, numberLabel;
  std::vector<std::string> topics;
  LoadsMenuContent menu;
  KindButtons buttons;
  ToolbarState toolbar;
  int redraws = 0;
  int finishes = 0;
  std::map<std::string, bool> checks;
  std::optional<std::string> typedText;
  std::vector<SelfWeightRequest> weightRequests;
  SelfWeightAnswer weightAnswer;
  DeleteSchemesRequest deleteRequest;
  std::optional<DeleteSchemesAnswer> deleteAnswer;

 private:
  EditorState** state_;
};

}  // namespace tarvo::test
