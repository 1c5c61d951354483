#include "vavez/selection/element_groups.h"

#include <algorithm>

#include "common/core/fragment_choice.h"
#include "jobfiles/bound_files.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/element_hiding.h"
#include "vavez/core/model_writers.h"

namespace tarvo {

namespace {

// What a group command changes in memory, put back when its files could not
// be written, so the model never disagrees with the files on disk.
class GroupSnapshot {
 public:
  explicit GroupSnapshot(const ModelStore& store)
      : bars_(store.BarTable()),
        directionPoints_(store.DirectionPoints()),
        taperPoints_(store.TaperPoints()),
        groupVisible_(store.GroupVisible()) {}
  void restore(ModelStore& store) const {
    std::copy(bars_.begin(), bars_.end(), store.editableBars().begin());
    store.setDirectionPoints(directionPoints_);
    store.setTaperPoints(taperPoints_);
    store.setGroups(groupVisible_);
  }

 private:
  std::vector<TBarRec> bars_;
  std::vector<TDirectionPointRec> directionPoints_, taperPoints_;
  std::vector<std::uint8_t> groupVisible_;
};

bool validBar(const ModelStore& store, std::int32_t bar) {
  return bar >= 1 && static_cast<std::size_t>(bar) <= store.BarTable().size();
}

void setBarPickable(ModelStore& store, const std::vector<std::uint8_t>& pickable) {
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), pickable});
}

// The purge drops the groups above the highest one in use only when it
// closes up a gap below; a new group numbered after the purge must not
// leave such unused groups before it.
Status dropGroupsAboveHighest(ModelStore& store, FileSetCommit& commit) {
  int highest = 0;
  for (const TBarRec& bar : store.BarTable()) highest = std::max<int>(highest, bar.group);
  auto groups = stagedGroups(store, commit);
  if (!groups) return groups.status();
  if (groups->size() <= static_cast<std::size_t>(highest)) return Status::ok();
  groups->resize(static_cast<std::size_t>(highest));
  commit.replace(store.job.path("GRP"), encodeRecords(*groups));
  std::vector<std::uint8_t> flags = store.GroupVisible();
  flags.resize(std::min(flags.size(), groups->size()));
  store.setGroups(std::move(flags));
  return Status::ok();
}

}  // namespace

Status moveBarsToNewGroup(EditorState& state, const std::vector<std::int32_t>& bars, const std::string& name) {
  ModelStore& store = state.store;
  const GroupSnapshot before(store);
  FileSetCommit commit;
  // Out of their groups first, so a group the new one empties is purged
  // before the new one takes a number: a byte holds no group 256.
  for (std::int32_t b : bars)
    if (validBar(store, b)) store.editableBars()[static_cast<std::size_t>(b) - 1].group = 0;
  TElementGroupRec record;
  record.name = name;
  Result<int> group = Status::ok();
  Status purged = stagePurgeUnusedGroups(store, commit);
  if (purged) purged = dropGroupsAboveHighest(store, commit);
  if (!purged) group = purged;
  else group = stageElementGroup(store, record, commit);
  if (!group) {
    before.restore(store);
    return group.status();
  }
  for (std::int32_t b : bars)
    if (validBar(store, b)) store.editableBars()[static_cast<std::size_t>(b) - 1].group = static_cast<std::uint8_t>(*group);
  stageBarFile(store, commit);
  if (Status s = commit.commit(); !s) {
    before.restore(store);
    return s;
  }
  state.fragmentChecks.GroupFragmentChecks.push_back(1);
  return Status::ok();
}

void StartGroupPick(EditorState& state, SelectionWindow& window, UserInterface& ui) {
  if (state.store.job.exists("GRP")) {
    window.EnableMainButtons(false, false);
    GroupManager manager(state, window, ui);
    manager.FormCreate();
    window.showGroupManager(manager);
    manager.FormDestroy();
  } else {
    state.flags.GroupPending = true;
  }
  window.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  state.display.tool = SelectionTool::Window;
  const bool picking = state.flags.GroupPending;
  if (picking) {
    state.pick.PickElements = true;
    state.pick.PickNodes = false;
    state.pick.PickActive = true;
    state.pick.PickedItems.clear();
    window.SetPickMenuItems(true);
    setBarPickable(state.store, state.store.BarVisible());
    window.setFinishVisible(true);
    window.drawElementPickMarks();
    state.pick.CurrentPrompt = "Wybierz grupę";
    state.pending.PromptShown = true;
  }
  window.EnableMainButtons(!picking, !picking);
  window.redraw();
}

void ApplyGroupPick(EditorState& state, SelectionWindow& window, UserInterface& ui) {
  if (state.selectionServices.ApplySelectionTool) state.selectionServices.ApplySelectionTool();
  if (state.pick.PickedItems.empty()) return;
  if (Status s = moveBarsToNewGroup(state, state.pick.PickedItems, kNewGroupName); !s) {
    showError(ui, s.message());
    return;
  }
  state.pick.PickElements = false;
  state.pick.PickActive = false;
  state.pick.PickedItems.clear();
  window.SetPickMenuItems(false);
  window.setFinishVisible(false);
  setBarPickable(state.store, std::vector<std::uint8_t>(state.store.BarTable().size(), 0));
  StartGroupPick(state, window, ui);
}

GroupManager::GroupManager(EditorState& state, SelectionWindow& window, UserInterface& ui)
    : state_(state), window_(window), ui_(ui) {}

int GroupManager::checkedCount() const {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const GroupItem& i) { return i.checked; }));
}

bool GroupManager::resetEnabled() const { return state_.store.job.exists("GRP"); }

void GroupManager::FormCreate() {
  LoadGroupList();
  if (state_.flags.GroupPending) CheckListBoxClick();
  state_.flags.GroupPending = false;
}

void GroupManager::FormDestroy() { state_.data.ChosenGroups.clear(); }

void GroupManager::LoadGroupList() {
  items.clear();
  ModelStore& store = state_.store;
  const auto grp = store.job.typed(files::kGRP);
  if (!grp.exists()) {
    for (TBarRec& bar : store.editableBars()) bar.group = 0;
    state_.fragmentChecks.GroupFragmentChecks.clear();
    store.setGroups({});
    return;
  }
  auto groups = grp.readAll();
  if (!groups) {
    showError(ui_, groups.message());
    return;
  }
  const auto& bars = store.BarTable();
  if (std::any_of(bars.begin(), bars.end(), [](const TBarRec& b) { return b.firstNode > 0 && b.group == 0; }))
    items.push_back({kLooseItem, false});
  for (std::size_t k = 0; k < groups->size(); ++k)
    items.push_back({std::to_string(k + 1) + "." + (*groups)[k].name, false});
}

void GroupManager::CheckListBoxClick() {
  auto& chosen = state_.data.ChosenGroups;
  chosen.clear();
  for (const GroupItem& item : items)
    if (item.checked) chosen.push_back(static_cast<std::uint8_t>(std::clamp(groupNumberOfItem(item.text), 0, 255)));
  clicked_ = true;
  window_.redraw();
}

void GroupManager::SpeedButtonZamienClick() {
  for (GroupItem& item : items) item.checked = !item.checked;
  CheckListBoxClick();
}

void GroupManager::SpeedButtonPolaczClick() {
  std::vector<bool> merged(256, false);
  for (const GroupItem& item : items)
    if (const int g = groupNumberOfItem(item.text); item.checked && g >= 0 && g <= 255) merged[static_cast<std::size_t>(g)] = true;
  std::vector<std::int32_t> bars;
  const auto& table = state_.store.BarTable();
  for (std::size_t b = 0; b < table.size(); ++b)
    if (merged[table[b].group]) bars.push_back(static_cast<std::int32_t>(b + 1));
  if (Status s = moveBarsToNewGroup(state_, bars, kMergedGroupName); !s) showError(ui_, s.message());
  LoadGroupList();
  state_.data.ChosenGroups.clear();
  window_.redraw();
}

void GroupManager::SpeedButtonNazwaClick() {
  // The list's current item; without one, the one checked item.
  auto at = selected >= 0 && static_cast<std::size_t>(selected) < items.size()
                ? items.begin() + selected
                : std::find_if(items.begin(), items.end(), [](const GroupItem& i) { return i.checked; });
  if (at == items.end()) return;
  std::string name = nameOfItem(at->text);
  if (!window_.editOneLineText("Opis grupy elementów", name)) return;
  const std::size_t dot = at->text.find('.');
  at->text = (dot == std::string::npos ? std::string() : at->text.substr(0, dot + 1)) + name;
}

void GroupManager::SpeedButtonNowaClick() {
  ModelStore& store = state_.store;
  if (store.HiddenBarCount() > 0) {
    if (askQuestion(ui_, "Czy skasować ukryte elementy?")) {
      auto purged = PurgeHiddenElements(store, ui_, PurgeQuestion::Skip);
      if (!purged) showError(ui_, purged.message());
      else state_.flags.GroupPending = true;
    }
  } else {
    state_.flags.GroupPending = true;
  }
  end = GroupManagerEnd::OK;
}

void GroupManager::SpeedButtonKolejnaClick() {
  const auto at = std::find_if(items.begin(), items.end(), [](const GroupItem& i) { return i.checked; });
  if (at == items.end()) return;
  at->checked = false;
  const std::size_t next = (static_cast<std::size_t>(at - items.begin()) + 1) % items.size();
  items[next].checked = true;
  selected = static_cast<int>(next);
  CheckListBoxClick();
}

void GroupManager::SpeedButtonResetClick() {
  ModelStore& store = state_.store;
  const GroupSnapshot before(store);
  for (TBarRec& bar : store.editableBars()) bar.group = 0;
  FileSetCommit commit;
  stageBarFile(store, commit);
  commit.remove(store.job.path("GRP"));
  if (Status s = commit.commit(); !s) {
    before.restore(store);
    showError(ui_, s.message());
    return;
  }
  store.setGroups({});
  state_.fragmentChecks.GroupFragmentChecks.clear();
  end = GroupManagerEnd::Abort;
}

void GroupManager::SpeedButtonRysClick() {
  if (state_.generalServices.SavePicture) state_.generalServices.SavePicture();
}

void GroupManager::ButtonOKClick() {
  ModelStore& store = state_.store;
  const GroupSnapshot before(store);
  FileSetCommit commit;
  stageBarFile(store, commit);
  std::vector<TElementGroupRec> groups;
  for (const GroupItem& item : items) {
    if (groupNumberOfItem(item.text) <= 0) continue;
    TElementGroupRec record;
    record.name = cutToCharacters(nameOfItem(item.text), TElementGroupRec::kNameLimit);
    groups.push_back(record);
  }
  commit.replace(store.job.path("GRP"), encodeRecords(groups));
  if (Status s = commit.commit(); !s) {
    before.restore(store);
    showError(ui_, s.message());
    return;
  }
  end = GroupManagerEnd::OK;
}

}  // namespace tarvo
