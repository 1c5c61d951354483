#include "vavez/window/menu_items.h"

#include <QAction>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <array>

namespace tarvo {

namespace {

constexpr std::array kNames = {
#define TARVO_MENU_ITEM_NAME(name) std::string_view(#name),
    TARVO_MENU_ITEMS(TARVO_MENU_ITEM_NAME)
#undef TARVO_MENU_ITEM_NAME
};

constexpr std::array kItems = {
#define TARVO_MENU_ITEM_VALUE(name) MenuItem::name,
    TARVO_MENU_ITEMS(TARVO_MENU_ITEM_VALUE)
#undef TARVO_MENU_ITEM_VALUE
};

}  // namespace

std::string_view menuItemName(MenuItem item) { return kNames[static_cast<std::size_t>(item)]; }

std::span<const MenuItem> allMenuItems() { return kItems; }

QAction* findMenuItem(const QObject& root, std::string_view name) {
  const QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  QAction* action = root.findChild<QAction*>(objectName);
  if (!action) qCritical("menu item \"%s\" is not in the window's menus", qPrintable(objectName));
  return action;
}

}  // namespace tarvo
