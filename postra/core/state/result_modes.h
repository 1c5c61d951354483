#pragma once
// The result modes of the picture (deflections, forces, stresses,
// reactions, subgrade), the items of their popup menus and of "Różne", and
// the composition panel whose buttons stand for the component items of the
// active mode. Each menu is a table of rows (id, caption) in menu order;
// the window builds its popups from the rows and hands back the row id of
// a clicked item, and the menus' ticks are plain values here, one per row.

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/status.h"
#include "postra/core/state/mode_items.h"

namespace tarvo {

struct ResultsState;
struct ResultsContext;

struct ModeMenuItem {
  bool visible = true;
  bool checked = false;
  bool operator==(const ModeMenuItem&) const = default;
};

struct CompositionButton {
  std::string caption, hint;
  bool visible = false;
  bool down = false;
  bool blue = false;
};

struct CompositionPanel {
  std::array<CompositionButton, 10> buttons;
  bool allowed = false;
  bool visible = false;
  int frameHeight = 0;
};

struct ResultMenus {
  ResultMenus();
  std::array<std::map<ModeItem, ModeMenuItem>, static_cast<std::size_t>(ResultMenu::Count)> menus;
  CompositionPanel sklad;
  bool LegendShown = false;
  std::string reactionUnit = "kN";
  std::string iterationItemCaption = "Dane o iteracjach";
  // The item must be a row of the menu.
  ModeMenuItem& item(ResultMenu menu, ModeItem id);
  const ModeMenuItem& item(ResultMenu menu, ModeItem id) const;
};

// The rows of a menu in their order.
std::span<const ResultMenuRow> resultMenuRows(ResultMenu menu);
// The caption of a row of the menu; empty when the id is none of its rows.
std::string_view resultItemCaption(ResultMenu menu, ModeItem id);

// A submenu of a mode menu: its row, itself a row of the menu table, holds
// the run of rows from `first` to `last` that follows it.
struct ResultSubmenu {
  ModeItem caption, first, last;
};
std::span<const ResultSubmenu> resultSubmenus(ResultMenu menu);

// The prompter topic an item shows before its action; empty when none.
std::string_view resultItemTopic(ResultMenu menu, ModeItem id);
// The prompter topic of a mode button; empty when none.
std::string_view modeButtonTopic(ResultMenu menu);

// What the window does after an item or a mode button.
struct ModeOutcome {
  bool openMenu = false;  // the menu opens (again) at MenuPoint
  bool showMessage = false;
  bool openIterationList = false;  // "Dane o iteracjach" / "Lista częstości"
  bool openScaleDialog = false;    // SetDiagramScale
  bool openRangeDialog = false;    // SetValueRange and the range dialogs
  bool openVectorDialog = false;   // AddDisplacementVector
  bool openDeflectionScaleDialog = false;
};

void ClearResultModes(ResultsState& state, ResultsContext& context, bool clearReadouts);
void ResetReadoutModes(ResultsState& state, ResultsContext& context);
void ShowDeflectionsMenu(ResultsState& state, ResultsContext& context);
void ShowForcesMenu(ResultsState& state, ResultsContext& context);
void ShowStressesMenu(ResultsState& state, ResultsContext& context);
void ShowReactionsMenu(ResultsState& state, ResultsContext& context);
void ShowSubgradeMenu(ResultsState& state, ResultsContext& context);
// "Różne": the misc menu, or the messages when it cannot open.
ModeOutcome SpeedButtonRozneClick(ResultsState& state, ResultsContext& context);
void ShowMiscMenu(ResultsState& state);
void SetupComponentButtons(ResultsState& state);
// The reaction components drawn: those of the checked component items.
void SetReactionComponentMask(ResultsState& state);

// An item of a mode menu, by its row id. An id that is no row of the menu
// changes nothing and is reported as invalid.
Result<ModeOutcome> resultItemClick(ResultsState& state, ResultsContext& context, ResultMenu menu, ModeItem id);
// Composition button 1..10: the item it stands for in the active mode.
Result<ModeOutcome> compositionButtonClick(ResultsState& state, ResultsContext& context, int button);

}  // namespace tarvo
