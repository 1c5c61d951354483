#pragma once
// The menus of the result modes (deflections, forces, stresses, reactions,
// subgrade) and of "Różne", and the composition panel whose buttons stand
// for the component items of the active mode. Each menu is a table of rows
// (id, caption) in menu order; the window builds its popups from the rows
// and hands back the row id of a clicked item, and the menus' ticks are
// plain values here, one per row.

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "postra/core/state/mode_items.h"

namespace tarvo {

struct ModeMenuItem {
  bool visible = true;
  bool checked = false;
  std::string caption;  // shown in place of the row's caption when not empty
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

}  // namespace tarvo
