#include "platform/widgets/drop_down_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <array>
#include <string_view>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

TEST(DropDownList, OnlyTheUsersPickAndEntryRunHandlers) {
  ensureApplication();
  DropDownList list;
  int changes = 0, entries = 0;
  list.setChangeHandler([&] { ++changes; });
  list.setEnterHandler([&] { ++entries; });
  constexpr std::array<std::string_view, 3> items{"  80", " 100", " 120"};
  list.setItems(items);
  EXPECT_EQ(list.itemIndex(), -1);
  EXPECT_EQ(list.items(), (QStringList{"  80", " 100", " 120"}));

  // The program's index, items or clearing run nothing.
  list.setItemIndex(2);
  list.setItemIndex(7);
  EXPECT_EQ(list.itemIndex(), -1);
  list.setItemIndex(1);
  EXPECT_EQ(list.chosenText(), " 100");
  list.clearItems();
  list.setItems(items);
  list.setItemIndex(0);
  EXPECT_EQ(changes, 0);

  // The user's pick runs the change handler, the same item too.
  list.chooseItem(2);
  list.chooseItem(2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(list.chosenText(), " 120");

  // Focus from the user enters; the window coming back or the list's own
  // popup closing does not.
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent back(QEvent::FocusIn, reason);
    QApplication::sendEvent(&list, &back);
  }
  EXPECT_EQ(entries, 0);
  for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(&list, &in);
  }
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace tarvo
