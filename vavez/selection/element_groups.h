#pragma once
// Element groups: the pick of a new group's bars and the group manager's
// logic. A group is a record of <job>.GRP (record k is group k) and the group
// byte of each bar (0: no group). Every command that changes groups writes
// <job>.GRP and <job>.BEL as one set, so the names on disk always belong to
// the bars on disk; a failed write puts the model back as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

inline constexpr const char* kNewGroupName = "Nowa-belki";
inline constexpr const char* kMergedGroupName = "Połączona";
inline constexpr const char* kLooseItem = "0.Luźne";

// "Grupy..": the manager when the job has groups, else the pick of a first
// group; the pick also starts after the manager's "Wybierz nową".
void StartGroupPick(EditorState& state, SelectionWindow& window, UserInterface& ui);
// The end of a pick step of the group pick: the picked bars (PickedItems)
// leave their groups and form a new last group "Nowa-belki", groups left
// empty go, and the manager opens again. Nothing picked: the pick goes on. A
// 256th group in use is refused with a message and nothing changes.
void ApplyGroupPick(EditorState& state, SelectionWindow& window, UserInterface& ui);

// The bars (1-based) leave their groups and form a new last group `name`;
// the groups left without bars go and the later ones close up. Refused, with
// nothing changed, when 255 groups remain in use.
Status moveBarsToNewGroup(EditorState& state, const std::vector<std::int32_t>& bars, const std::string& name);

struct GroupItem {
  std::string text;  // "k.name", or "0.Luźne" for the bars of no group
  bool checked = false;
};

enum class GroupManagerEnd { Open, OK, Abort };

// The logic behind "Grupy elementów": the list and every button. The dialog
// shows `items`, hands its checks back before each handler and closes when
// `end` is no longer Open.
class GroupManager {
 public:
  GroupManager(EditorState& state, SelectionWindow& window, UserInterface& ui);

  std::vector<GroupItem> items;
  GroupManagerEnd end = GroupManagerEnd::Open;
  int selected = -1;  // the list's current item, -1 for none

  void FormCreate();
  void FormDestroy();
  void LoadGroupList();
  void CheckListBoxClick();
  void SpeedButtonZamienClick();
  void SpeedButtonPolaczClick();
  void SpeedButtonNazwaClick();
  void SpeedButtonNowaClick();
  void SpeedButtonKolejnaClick();
  void SpeedButtonResetClick();
  void SpeedButtonRysClick();
  void ButtonOKClick();
  void SpeedButtonAnulujClick() { end = GroupManagerEnd::Abort; }

  // Enabling of the buttons.
  bool zamienEnabled() const { return clicked_; }
  bool rysEnabled() const { return clicked_; }
  bool polaczEnabled() const { return checkedCount() > 1; }
  bool nazwaEnabled() const { return checkedCount() == 1; }
  bool kolejnaEnabled() const { return checkedCount() == 1; }
  bool resetEnabled() const;

 private:
  int checkedCount() const;
  EditorState& state_;
  SelectionWindow& window_;
  UserInterface& ui_;
  bool clicked_ = false;
};

}  // namespace tarvo
