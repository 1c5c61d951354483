#pragma once
// The load schemes of the editor: the loads menu, opening a scheme new or
// existing, browsing, naming it, its self weight, "Takie samo", leaving it
// with its files written, deleting schemes and merging a distributed group.
// The routines run on the editor's state without widgets and reach the
// window through LoadWindow.

#include <cstdint>
#include <functional>

#include "common/core/user_interface.h"
#include "vavez/loads/load_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

struct SchemeContext {
  EditorState& state;
  LoadWindow& window;
  UserInterface& ui;
};

inline constexpr std::size_t kSchemeNameLength = 40;

void BuildLoadsMenu(SchemeContext& c);
// Opens scheme `scheme` (existing) or the next new scheme (isNew: the
// number is always the scheme count + 1).
void SelectScheme(SchemeContext& c, std::int32_t scheme, bool isNew);
// "Koniec obc.": writes a changed scheme and closes the panel. False when
// the scheme could not be written: it stays open, changed, to try again.
bool EndLoadEditing(SchemeContext& c);
void NewScheme(SchemeContext& c);
void EditSchemeDescription(SchemeContext& c);
void EditSelfWeight(SchemeContext& c);
void ShowSchemeCaption(SchemeContext& c);
void RefreshLoadKindButtons(SchemeContext& c);
void SetLoadsToolbarState(SchemeContext& c, bool on);
// An item of "Takie samo": scheme `scheme`'s loads into the open new scheme.
void CopySchemeFromMenu(SchemeContext& c, std::int32_t scheme);
// The items of the loads menu's submenus, each with its number.
void OpenSchemeFromMenu(SchemeContext& c, std::int32_t scheme);
void StartLoadDistribution(SchemeContext& c, std::int32_t scheme);
void SumDistributedSchemes(SchemeContext& c, std::int32_t group);
void DeleteSchemes(SchemeContext& c);

// Fills the scheme slots of LoadServices with the routines above, each run
// through `run`, which makes the context while the window is there.
using SchemeRunner = std::function<void(const std::function<void(SchemeContext&)>&)>;
void registerSchemeSlots(LoadServices& services, const SchemeRunner& run);

}  // namespace tarvo
