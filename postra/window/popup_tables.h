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
  enum class Kind { Action, Radio, Check, Submenu, Separator };
  const char* objectName;
  const char* caption;  // UTF-8
  Kind kind;
  bool enabled;
  std::span<const PopupItem> children{};  // the rows of a submenu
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
    {"ListaMnoznikow", "Lista mnożników", PopupItem::Kind::Action, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"DefiniujDodany", "Definiuj dodany", PopupItem::Kind::Submenu, true},
    {"UsunDodane", "Usuń dodane", PopupItem::Kind::Action, true},
    {"UsunAktualny", "Usuń aktualny", PopupItem::Kind::Action, true},
    {"ListaSkladnikow", "Lista składników", PopupItem::Kind::Action, true},
};

// "Obwiednia": the extent, mode and rule of the envelope (three radio
// groups) and the combination sets.
inline constexpr PopupItem kPopupMenuObwiednia[] = {
    {"RazemObw", "Pokaż razem", PopupItem::Kind::Radio, true},
    {"MinObw", "Tylko minimum", PopupItem::Kind::Radio, true},
    {"MaxObw", "Tylko maximum", PopupItem::Kind::Radio, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"CharakterObw", "Charakterystyczne", PopupItem::Kind::Radio, true},
    {"ObliczenObw", "Obliczeniowe", PopupItem::Kind::Radio, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"WspJednoczesnosci", "Wsp.jednoczesności", PopupItem::Kind::Check, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"SumujObw", "Sumowanie", PopupItem::Kind::Radio, true},
    {"WyborObw", "Wybór ze stałych", PopupItem::Kind::Radio, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"AtrybutyObw", "Atrybuty i mnożniki..", PopupItem::Kind::Action, false},
    {"ZestawAtrybutow", "Zestaw atrybutów", PopupItem::Kind::Submenu, true},
    {"UsunZestawy", "Usuń zestawy", PopupItem::Kind::Action, true},
    {"UsunAktualnyZestaw", "Usuń aktualny", PopupItem::Kind::Action, true},
    {"ListaAtrybutow", "Lista atrybutów", PopupItem::Kind::Action, true},
};

// The menu, named; each action named after its row (a submenu's own action
// too); the radio items between two separators form one exclusive group,
// its first item checked.
QMenu* buildPopup(QWidget* owner, const char* name, std::span<const PopupItem> items);

}  // namespace tarvo
