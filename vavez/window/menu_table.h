#pragma once
// Popup menus described as tables: one row per item in the form's order,
// with its object name, caption, hint, initial state and handler, so a
// command family states its menu once and a test reads the same rows back.
// A row marked as a submenu opens one; the rows after it marked `child`
// belong to it.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QString>
#include <functional>
#include <span>

#include "vavez/state/editor_state.h"

namespace tarvo {

enum class ItemState { Plain, Check, Checked, Hidden, HiddenChecked, HiddenCheck };  // HiddenCheck: checkable, unchecked

enum class ItemShape {
  Command,
  Radio,    // a radio item; those of one submenu exclude each other
  Submenu,  // opens the rows marked `child` after it
  RadioSubmenu,
  Child,    // a command inside the submenu above
  ChildRadio,
};

// An item that forwards to a service slot: what it runs, and whether the
// slot is there (the item is disabled while it is not).
struct SlotCall {
  std::function<void(EditorState&)> run;
  std::function<bool(const EditorState&)> present;
};

// The slot `Member` (`&GeometryServices::X` and so on) called with fixed
// arguments.
template <auto Member, auto... Arguments>
SlotCall slot() {
  return {[](EditorState& s) {
            if (const auto& f = slotOf<Member>(s)) f(Arguments...);
          },
          [](const EditorState& s) { return static_cast<bool>(slotOf<Member>(s)); }};
}
// An item whose own handler needs the slot `Member`.
template <auto Member>
SlotCall needs() {
  return {nullptr, [](const EditorState& s) { return static_cast<bool>(slotOf<Member>(s)); }};
}

template <typename Owner>
struct MenuRow {
  const char* name;
  const char* caption;
  ItemState state = ItemState::Plain;
  ItemShape shape = ItemShape::Command;
  int group = 0;               // the item's group number, kept as the action's "group" property
  const char* hint = nullptr;  // the status tip
  void (Owner::*handler)() = nullptr;
  SlotCall call = {};
};

// The property a radio item carries, so a test sees which items are radio
// items even where Qt draws a submenu head without a bullet.
inline constexpr const char* kRadioProperty = "radioItem";
inline constexpr const char* kGroupProperty = "group";

// Enables each forwarding item by whether its slot is there.
template <typename Owner>
void enableBySlots(QMenu* menu, std::span<const MenuRow<Owner>> rows, const EditorState& state) {
  for (const MenuRow<Owner>& row : rows)
    if (row.call.present)
      if (auto* action = menu->findChild<QAction*>(row.name)) action->setEnabled(row.call.present(state));
}

// Fills `menu` (existing, empty) from the rows; handlers run on `owner`, a
// slot call on `state`. The items' enabled states follow the slots each
// time the menu opens.
template <typename Owner>
void fillMenu(QMenu* menu, std::span<const MenuRow<Owner>> rows, Owner* owner, EditorState& state) {
  QMenu* sub = nullptr;
  QActionGroup* radios = nullptr;
  for (const MenuRow<Owner>& row : rows) {
    const bool child = row.shape == ItemShape::Child || row.shape == ItemShape::ChildRadio;
    QMenu* target = child && sub ? sub : menu;
    QAction* action = nullptr;
    if (row.shape == ItemShape::Submenu || row.shape == ItemShape::RadioSubmenu) {
      sub = new QMenu(QString::fromUtf8(row.caption), menu);
      sub->setObjectName(QString(row.name) + "Menu");
      action = sub->menuAction();
      menu->addAction(action);
      radios = nullptr;
    } else {
      action = target->addAction(QString::fromUtf8(row.caption));
      if (!child) sub = nullptr;
    }
    action->setObjectName(row.name);
    const bool radio = row.shape == ItemShape::Radio || row.shape == ItemShape::RadioSubmenu ||
                       row.shape == ItemShape::ChildRadio;
    const bool checkable = radio || (row.state != ItemState::Plain && row.state != ItemState::Hidden);
    action->setCheckable(checkable);
    action->setChecked(row.state == ItemState::Checked || row.state == ItemState::HiddenChecked);
    action->setVisible(row.state != ItemState::Hidden && row.state != ItemState::HiddenChecked &&
                       row.state != ItemState::HiddenCheck);
    action->setProperty(kRadioProperty, radio);
    action->setProperty(kGroupProperty, row.group);
    if (row.hint) action->setStatusTip(QString::fromUtf8(row.hint));
    if (row.shape == ItemShape::ChildRadio) {
      if (!radios) radios = new QActionGroup(sub ? static_cast<QObject*>(sub) : menu);
      radios->addAction(action);
    }
    if (row.handler)
      QObject::connect(action, &QAction::triggered, owner, [owner, h = row.handler] { (owner->*h)(); });
    else if (row.call.run)
      QObject::connect(action, &QAction::triggered, owner, [&state, run = row.call.run] { run(state); });
  }
  enableBySlots(menu, rows, state);
  QObject::connect(menu, &QMenu::aboutToShow, owner, [menu, rows, &state] { enableBySlots(menu, rows, state); });
}

}  // namespace tarvo
