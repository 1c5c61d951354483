#pragma once
// A row of bars along X loaded into an editor state, with a selection window
// that records what the commands ask of it and answers its dialogs by script.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/fragment_choice.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/selection/element_groups.h"
#include "vavez/selection/fragment_axes_groups.h"
#include "vavez/selection/tests/fragment_fixture.h"

namespace tarvo::test {

struct RecordingGroupsWindow : SelectionWindow {
  std::function<void(GroupManager&)> onGroupManager;
  std::function<bool(FragmentChoice&)> onFragmentChoice;
  std::vector<std::string> renames;  // texts the one-line dialog returns, in order
  std::vector<std::string> captions;
  std::vector<std::pair<bool, bool>> mainButtons;
  int pickMenuShown = -1;
  int redraws = 0;
  int managerOpenings = 0;
  int fragmentsMarked = 0;

  void showGroupManager(GroupManager& m) override {
    ++managerOpenings;
    if (onGroupManager) onGroupManager(m);
  }
  bool editOneLineText(std::string_view caption, std::string& text) override {
    captions.emplace_back(caption);
    if (renames.empty()) return false;
    text = renames.front();
    renames.erase(renames.begin());
    return true;
  }
  bool chooseFragmentItems(FragmentChoice& choice) override { return onFragmentChoice && onFragmentChoice(choice); }
  void setFragmentButtonMarked(bool marked) override { fragmentsMarked += marked ? 1 : 0; }
  void SetPickMenuItems(bool shown) override { pickMenuShown = shown; }
  void EnableMainButtons(bool enabled, bool draw) override { mainButtons.emplace_back(enabled, draw); }
  void redraw() override { ++redraws; }
};

class GroupsJob : public ::testing::Test {
 protected:
  TempFolder temp;
  std::unique_ptr<EditorState> state;
  ScriptedUserInterface ui;
  RecordingGroupsWindow window;
  QuietPickWindow pick;

  // Bar b runs from node b to node b + 1 (x = b - 1 and b m) with the group
  // given; `names` are the records of <job>.GRP (none: no file).
  void load(const std::vector<int>& barGroups, const std::vector<std::string>& names,
            const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b = spaceFrameJob(temp);
    b.node(0, 0, 0);
    for (std::size_t i = 0; i < barGroups.size(); ++i) {
      b.node(static_cast<double>(i + 1), 0, 0);
      TBarRec bar;
      bar.firstNode = static_cast<std::int32_t>(i + 1);
      bar.secondNode = static_cast<std::int32_t>(i + 2);
      bar.material = bar.section = 1;
      bar.group = static_cast<std::uint8_t>(barGroups[i]);
      b.bar(bar);
    }
    for (const std::string& name : names) {
      TElementGroupRec g;
      g.name = name;
      b.append("GRP", g);
    }
    if (more) more(b);
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = openStore(b.job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
  }

  void fragmentByAxesLevels() {
    FragmentContext c{*state, window, pick, ui};
    FragmentByAxesLevels(c);
  }
  void fragmentByGroups() {
    FragmentContext c{*state, window, pick, ui};
    FragmentByGroups(c);
  }
  bool& keep() { return state->fragment.ZostawFrag; }
  ModelStore& store() { return state->store; }
  std::vector<int> groupsInMemory() {
    std::vector<int> g;
    for (const TBarRec& bar : store().BarTable()) g.push_back(bar.group);
    return g;
  }
  std::vector<int> groupsOnDisk() {
    std::vector<int> g;
    for (const TBarRec& bar : records<TBarRec>(store().job, "BEL")) g.push_back(bar.group);
    return g;
  }
  std::vector<std::string> groupNames() {
    std::vector<std::string> n;
    if (!store().job.exists("GRP")) return n;
    for (const auto& g : records<TElementGroupRec>(store().job, "GRP")) n.push_back(g.name);
    return n;
  }
};

inline std::vector<std::string> texts(const std::vector<GroupItem>& items) {
  std::vector<std::string> t;
  for (const GroupItem& i : items) t.push_back(i.text);
  return t;
}

inline void check(GroupManager& m, std::initializer_list<int> itemIndices) {
  for (GroupItem& i : m.items) i.checked = false;
  for (int i : itemIndices) m.items[static_cast<std::size_t>(i)].checked = true;
}

}  // namespace tarvo::test
