#pragma once
// Popup menus of the results window built from tables: one row per item
// (object name, caption, kind, whether it is enabled before its command
// exists), in the menu's order. The window connects the handlers of the
// items whose commands it has; an item whose command comes later stays
// disabled.

#include <span>

class QMenu;
class QWidget;

namespace tarvo {

struct PopupItem {
  enum class Kind { Action, Radio, Submenu, Separator };
  const char* objectName;
  const char* caption;  // UTF-8
  Kind kind;
  bool enabled;
};

// "Wariant": the variant choice, the factor kind, the multipliers and the
// added variants.
inline constexpr PopupItem kPopupMenuWariant[] = {
    {"WyborWariantu", "Wybór wariantu", PopupItem::Kind::Submenu, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"CharakterWar", "Charakterystyczne", PopupItem::Kind::Radio, true},
    {"ObliczenWar", "Obliczeniowe", PopupItem::Kind::Radio, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"MnoznikWar", "Mnożnik obc..", PopupItem::Kind::Action, false},
    {"ListaMnoznikow", "Lista mnożników", PopupItem::Kind::Action, false},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"DefiniujDodany", "Definiuj dodany", PopupItem::Kind::Submenu, false},
    {"UsunDodane", "Usuń dodane", PopupItem::Kind::Action, false},
    {"UsunAktualny", "Usuń aktualny", PopupItem::Kind::Action, false},
    {"ListaSkladnikow", "Lista składników", PopupItem::Kind::Action, false},
};

// The menu, named; each action named after its row (a submenu's own action
// too), radio items of one menu in one exclusive group, the first checked.
QMenu* buildPopup(QWidget* owner, const char* name, std::span<const PopupItem> items);

}  // namespace tarvo
