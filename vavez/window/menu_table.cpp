#include "vavez/window/menu_table.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <cstring>
#include <vector>

#include "vavez/window/main_window.h"

namespace tarvo {

void ServiceCall::run(const EditorServices& s) const {
  if (none && s.*none) (s.*none)();
  if (one && s.*one) (s.*one)(first);
  if (two && s.*two) (s.*two)(first, second);
}

std::span<const MenuEntry> menuTable(const char* menuName) {
  for (const MenuTable& t : windowMenuTables())
    if (std::strcmp(t.name, menuName) == 0) return t.entries;
  return {};
}

namespace {

QAction* addEntry(TFormDane& window, QMenu* menu, const MenuEntry& row, QActionGroup*& radio) {
  if (row.state == ItemState::Separator) {
    menu->addSeparator();
    return nullptr;
  }
  QAction* action = nullptr;
  if (row.nesting == Nesting::Submenu) {
    auto* sub = new QMenu(menu);
    sub->setObjectName(row.name);
    sub->setTitle(QString::fromUtf8(row.caption));
    action = menu->addMenu(sub);
  } else {
    action = menu->addAction(QString::fromUtf8(row.caption));
  }
  action->setObjectName(row.name);
  const ItemState st = row.state;
  action->setCheckable(st != ItemState::Plain && st != ItemState::Hidden && row.nesting != Nesting::Submenu);
  action->setChecked(st == ItemState::Checked || st == ItemState::RadioChecked);
  action->setVisible(st != ItemState::Hidden && st != ItemState::HiddenCheck);
  if (st == ItemState::Radio || st == ItemState::RadioChecked) {
    if (!radio) radio = new QActionGroup(menu);
    radio->addAction(action);
  }
  if (row.handler)
    QObject::connect(action, &QAction::triggered, &window, [w = &window, h = row.handler] { (w->*h)(); });
  if (!row.service.empty()) {
    action->setEnabled(row.service.registeredIn(window.state.services));
    QObject::connect(action, &QAction::triggered, &window, [w = &window, c = row.service] {
      c.run(w->state.services);
      if (c.repaintAfter) w->RedrawModel();
    });
  }
  return action;
}

// Slot items follow the slots registered after the menu was built.
void refreshSlotItems(TFormDane& window, QMenu* menu, std::span<const MenuEntry> rows) {
  for (const MenuEntry& row : rows)
    if (!row.service.empty())
      if (QAction* a = menu->findChild<QAction*>(row.name)) a->setEnabled(row.service.registeredIn(window.state.services));
}

}  // namespace

QMenu* buildTableMenu(TFormDane& window, const char* menuName) {
  const std::span<const MenuEntry> rows = menuTable(menuName);
  auto* menu = new QMenu(&window);
  menu->setObjectName(menuName);
  QActionGroup* radio = nullptr;
  QActionGroup* childRadio = nullptr;
  QMenu* submenu = nullptr;
  for (const MenuEntry& row : rows) {
    if (row.nesting == Nesting::Child && submenu) {
      addEntry(window, submenu, row, childRadio);
      continue;
    }
    QAction* action = addEntry(window, menu, row, radio);
    if (row.nesting == Nesting::Submenu && action) {
      submenu = action->menu();
      childRadio = nullptr;
    }
  }
  QObject::connect(menu, &QMenu::aboutToShow, &window, [w = &window, menu, rows] { refreshSlotItems(*w, menu, rows); });
  return menu;
}

}  // namespace tarvo
