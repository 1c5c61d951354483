/*
 * Builds a small frame job in a temporary folder, loads it into an EditorState and lets a test
 * drive commands against it and read the files back. load comes first, since the state is null
 * until then; spacing and customise count only when set before it. A command starts its pick
 * through the window, pick and finish act on that same state and pick window, and the filled slots
 * run the follow-up command with a new context over the same members.
 */
#pragma once
// Small jobs for the commands of switched-off, nonlinear and subsoil
// supports, loaded as the editor loads them, with a window that records
// what the commands ask of it and answers their dialogs from the test, and
// the pick steps and "Zakończ" slots wired to the commands so that picks go
// through the dispatcher. The scheme change fills its slot as the loads
// subsystem does for the support states.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "jobfiles/scheme_support_states.h"
#include "platform/core/settings.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/properties/nonlinear_supports.h"
#include "vavez/properties/scheme_supports.h"
#include "vavez/properties/subsoil.h"
#include "vavez/properties/tests/editor_state_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {

class RecordingBoundaryWindow : public BoundaryWindow {
 public:
  // Takes the address of a pointer because the fixture builds the window before load creates the
  // state. Only startPick follows it, and load renews the pointer each time.
  explicit RecordingBoundaryWindow(EditorState** state) : state_(state) {}

  bool prompterShown() const override { return true; }
  void showPrompterTopic(std::string_view topic) override { topics.emplace_back(topic); }
  // The maps keep the last value per item. An item never set has no entry, and reading it with []
  // gives false as if it had been hidden, so look for the key when the difference matters.
  void setVariableItemVisible(VariableStructureItem item, bool v) override { variable[item] = v; }
  void setSubsoilItemVisible(SubsoilItem item, bool v) override { subsoil[item] = v; }
  void setSubsoilItemChecked(SubsoilItem item, bool c) override { subsoilChecked[item] = c; }
  void fillSubsoilTypeItems(const std::vector<std::string>& captions) override { typeItems = captions; }
  void showPickList(std::string_view caption) override { pickListCaption = caption; }
  void hidePickList() override { pickListCaption.clear(); }
  int pickListRow() const override { return listRow; }
  void setSubsoilButtonPurple(bool p) override { purple = p; }
  void checkSupportIcons() override {}
  void checkShowSubsoil() override { showSubsoilChecked = true; }
  void EnableMainButtons(bool enabled, bool) override { mainButtons = enabled; }
  void startPick(const PickStart& start) override { StartPick(**state_, pick, start); }
  void SetPickMenuItems(bool) override {}
  void drawNodePickMarks() override {}
  void drawElementPickMarks() override {}
  void redraw() override { ++redraws; }

  // The offer is recorded first, so it shows even when switchAnswer is unset and the command gets
  // nullopt.
  std::optional<ComponentFlags> ChooseSwitchedComponents(const ComponentFlags& offered) override {
    switchOffers.push_back(offered);
    return switchAnswer;
  }
  // The answer is a function so that it can be built from the request. It is tested first because
  // calling an empty std::function throws.
  std::optional<TNonlinearSupportRec> EditNonlinearSupport(const NonlinearSupportRequest& r) override {
    nonlinearRequests.push_back(r);
    if (!nonlinearAnswer) return std::nullopt;
    return nonlinearAnswer(r);
  }
  std::optional<TSubsoilTypeRec> EditWinklerSubsoil(const WinklerRequest& r) override {
    winklerRequests.push_back(r);
    return winklerAnswer;
  }

  QuietPickWindow pick;
  int listRow = -1;
  std::map<VariableStructureItem, bool> variable;
  std::map<SubsoilItem, bool> subsoil, subsoilChecked;
  std::vector<std::string> topics, typeItems;
  std::string pickListCaption;
  // Empty until a command sets the colour, which tells "never touched" from "set to not purple".
  std::optional<bool> purple;
  bool showSubsoilChecked = false;
  bool mainButtons = true;
  int redraws = 0;
  std::vector<ComponentFlags> switchOffers;
  std::optional<ComponentFlags> switchAnswer;
  std::vector<NonlinearSupportRequest> nonlinearRequests;
  std::function<std::optional<TNonlinearSupportRec>(const NonlinearSupportRequest&)> nonlinearAnswer;
  std::vector<WinklerRequest> winklerRequests;
  std::optional<TSubsoilTypeRec> winklerAnswer;

 private:
  EditorState** state_;
};

inline TSupportTypeRec rigidSupportType(const ComponentFlags& fixed) {
  TSupportTypeRec t;
  t.supportKind = static_cast<std::uint8_t>(SupportKind::Rigid);
  t.fixed = fixed;
  return t;
}

// Names type 1, which load stores with all six components fixed, while the support's own flags may
// be fewer: supportOf(3, {0, 0, 1, 0, 0, 0}) holds node 3 in the third component only.
inline TSupportRec supportOf(int node, const ComponentFlags& fixed) {
  TSupportRec s;
  s.node = node;
  s.supportType = 1;
  s.fixed = fixed;
  return s;
}

inline TSubsoilTypeRec winklerType(float bedding, float maxLength = 0, const std::string& description = {}) {
  TSubsoilTypeRec t;
  t.description = description;
  t.bedding = bedding;
  t.maxElementLength = maxLength;
  return t;
}

class BoundaryTest : public ::testing::Test {
 protected:
  // Nodes 1 m apart along X joined by bars, with the supports and the
  // schemes given.
  void load(int nodes, const std::vector<TSupportRec>& supports = {}, int schemes = 1,
            ModelKind kind = ModelKind::PlaneFrame) {
    JobBuilder b(temp.path(), "ZMP", kind);
    b.material();
    b.section("I", 10, 100);
    // Nodes and bars are numbered from 1: with 3 nodes and a spacing of 2 the nodes stand at 0, 2
    // and 4, and the bars join 1-2 and 2-3. One node gives no bar.
    for (int i = 0; i < nodes; ++i) b.node(i * spacing, 0, 0);
    for (int i = 1; i < nodes; ++i) b.bar(i, i + 1);
    if (!supports.empty()) b.supportType(rigidSupportType({1, 1, 1, 1, 1, 1}));
    for (const TSupportRec& s : supports) b.support(s);
    for (int i = 1; i <= schemes; ++i) b.scheme("S" + std::to_string(i));
    // Runs after the standard records, so a section added here is number 2, and before the write,
    // so header changes are saved too.
    if (customise) customise(b);
    ASSERT_TRUE(b.write());
    // A separate interface keeps messages from loading out of those a test counts in ui.
    ScriptedUserInterface loading;
    state = loadedEditorState(b.job(), loading);
    raw = state.get();
    PropertyServices& p = state->propertyServices;
    p.RemoveSupportComponents = [this] { run(RemoveSupportComponents); };
    p.RestorePickedSupports = [this] { run(RestorePickedSupports); };
    p.SaveSwitchedOffSupports = [this] { run(SaveSwitchedOffSupports); };
    p.EditNonlinearSupport = [this] { run(EditNonlinearSupport); };
    p.FinishNonlinearSupportPick = [this] { run(FinishNonlinearSupportPick); };
    p.AssignSubsoilToPicked = [this] { run(AssignSubsoilToPicked); };
    p.DeleteSubsoilOfPicked = [this] { run(DeleteSubsoilOfPicked); };
    p.UpdateSubsoilButtonColour = [this] { run(UpdateSubsoilButtonColour); };
    state->selectionServices.ApplySelectionTool = [] {};
    state->loadServices.SetLoadsToolbarState = [this](int on) { toolbar.push_back(on != 0); };
    state->loadServices.SelectScheme = [this](std::int32_t scheme, bool) {
      EditorState& s = *state;
      s.data.CurrentScheme = scheme;
      // Supports come from the file, so a command must have written them before a scheme change
      // can see them.
      auto supports = s.store.job.readFirst(files::kPOD, s.store.header.supportCount);
      ASSERT_TRUE(supports.isOk());
      auto states = schemeSupportStates(s.store.job, scheme, *supports, s.store.header.nodeCount);
      ASSERT_TRUE(states.isOk());
      if (*states) s.scheme.SchemeSupportFlags = std::move(**states);
    };
  }
  void run(void (*command)(BoundaryContext&)) {
    BoundaryContext c{*state, window, ui, settings};
    command(c);
  }
  BoundaryContext context() { return {*state, window, ui, settings}; }
  // Ends one step of a pick with these numbers; a pick of two steps needs two calls.
  void pick(const std::vector<std::int32_t>& items) {
    state->pick.PickedItems = items;
    PickFinished(*state, window.pick, ui);
  }
  void finish() { ZakonczWybor(*state, window.pick, ui); }
  const JobFiles& job() const { return state->store.job; }
  // Reads the records from disk, so a change held only in memory does not show.
  template <typename T>
  std::vector<T> filed(std::string_view extension) const {
    return records<T>(job(), extension);
  }
  // ASSERT cannot be used in a function that returns a value, so a failed read is reported and a
  // default header returned.
  TJobHeaderRec filedHeader() const {
    auto header = readJobHeader(job().path("OGL"));
    EXPECT_TRUE(header.isOk());
    return header ? *header : TJobHeaderRec{};
  }

  TempFolder temp;
  double spacing = 1;
  ScriptedUserInterface ui;
  MemorySettings settings;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  RecordingBoundaryWindow window{&raw};
  std::function<void(JobBuilder&)> customise;
  std::vector<bool> toolbar;
};

}  // namespace tarvo::test
