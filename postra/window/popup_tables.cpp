/*
 * Turns the rows of a popup table into a Qt menu owned by the given widget. buildPopup makes the
 * top menu and addItems fills it, calling itself for submenus.
 */
#include "postra/window/popup_tables.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace tarvo {

namespace {

void addItems(QMenu* menu, std::span<const PopupItem> items) {
  QActionGroup* radio = nullptr;
  for (const PopupItem& item : items) {
    if (item.kind == PopupItem::Kind::Separator) {
      menu->addSeparator();
      // A separator closes the radio group, so the next radio row starts a new one and is checked
      // as its first. In kPopupMenuObwiednia this leaves RazemObw, CharakterObw and SumujObw
      // checked.
      radio = nullptr;
      continue;
    }
    QAction* action = nullptr;
    if (item.kind == PopupItem::Kind::Submenu) {
      QMenu* sub = menu->addMenu(QString::fromUtf8(item.caption));
      sub->setObjectName(item.objectName);
      addItems(sub, item.children);
      action = sub->menuAction();
    } else {
      action = menu->addAction(QString::fromUtf8(item.caption));
    }
    action->setObjectName(item.objectName);
    action->setEnabled(item.enabled);
    if (item.kind == PopupItem::Kind::Check) action->setCheckable(true);
    if (item.kind == PopupItem::Kind::Radio) {
      const bool first = radio == nullptr;
      if (first) radio = new QActionGroup(menu);
      action->setCheckable(true);
      action->setChecked(first);
      radio->addAction(action);
    }
  }
}

}  // namespace

QMenu* buildPopup(QWidget* owner, const char* name, std::span<const PopupItem> items) {
  auto* menu = new QMenu(owner);
  menu->setObjectName(name);
  addItems(menu, items);
  return menu;
}

}  // namespace tarvo
