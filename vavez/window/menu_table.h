#pragma once
// Popup menus built from tables: one row per item in the order the menu
// shows them, with its object name, caption, initial state, whether it opens
// a submenu or belongs to the submenu above it, and what it runs (a routine
// of the window, or a service slot that leaves the item disabled while it is
// empty). Command families connect their own handlers by object name.

#include <QString>
#include <functional>
#include <span>

#include "vavez/state/editor_services.h"

class QAction;
class QMenu;
class QWidget;

namespace tarvo {

class TFormDane;

enum class ItemState { Plain, Check, Checked, Radio, RadioChecked, Hidden, HiddenCheck, Separator };

// A submenu opens from its row; the Child rows after it are its items.
enum class Nesting { Top, Submenu, Child };

// A call of a service slot with the arguments the item passes.
struct ServiceCall {
  std::function<void()> EditorServices::*none = nullptr;
  std::function<void(int)> EditorServices::*one = nullptr;
  std::function<void(int, int)> EditorServices::*two = nullptr;
  int first = 0, second = 0;
  bool repaintAfter = false;  // the sketch is drawn again after the call

  bool empty() const { return !none && !one && !two; }
  bool registeredIn(const EditorServices& s) const {
    return (none && s.*none) || (one && s.*one) || (two && s.*two);
  }
  void run(const EditorServices& s) const;
};

inline ServiceCall call(std::function<void()> EditorServices::*slot) { return {slot, nullptr, nullptr, 0, 0, false}; }
inline ServiceCall call(std::function<void(int)> EditorServices::*slot, int a) {
  return {nullptr, slot, nullptr, a, 0, false};
}
inline ServiceCall call(std::function<void(int, int)> EditorServices::*slot, int a, int b) {
  return {nullptr, nullptr, slot, a, b, false};
}
inline ServiceCall callThenRepaint(std::function<void(int)> EditorServices::*slot, int a) {
  ServiceCall c = call(slot, a);
  c.repaintAfter = true;
  return c;
}

struct MenuEntry {
  const char* name;
  const char* caption;
  ItemState state = ItemState::Plain;
  Nesting nesting = Nesting::Top;
  void (TFormDane::*handler)() = nullptr;
  ServiceCall service{};
};

inline constexpr ItemState kSeparatorState = ItemState::Separator;

struct MenuTable {
  const char* name;
  std::span<const MenuEntry> entries;
};

// Every menu of the main window built from a table here, in the window's
// order (the menus the other command families build are not among them).
std::span<const MenuTable> windowMenuTables();
std::span<const MenuEntry> menuTable(const char* menuName);

// Builds the menu (a child of the window) with its submenus. The window's
// routines and the service slots are connected; a slot item is enabled
// while its slot is registered, checked again each time the menu opens.
QMenu* buildTableMenu(TFormDane& window, const char* menuName);

}  // namespace tarvo
