// A menu opened at the cursor takes no pick from the click that opened it:
// a click before the mouse moves off the opening place picks nothing, one
// after it picks as ever.

#include "platform/widgets/popup_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

TEST(PopupMenuAt, NoClickPicksBeforeTheMouseMovesOffTheOpeningPlace) {
  ensureApplication();
  QMenu menu;
  QAction* first = menu.addAction("Pierwsza");
  menu.addAction("Druga");
  int picks = 0;
  QObject::connect(first, &QAction::triggered, [&] { ++picks; });
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    popupMenuAt(menu, QPoint(100, 100));
    ASSERT_TRUE(menu.isVisible());
    const QPoint onFirst = menu.actionGeometry(first).center();
    // The opening click's release, or a second click, on the first item
    // standing under the cursor.
    QTest::mouseRelease(&menu, Qt::LeftButton, {}, onFirst);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, onFirst);
    EXPECT_EQ(picks, opening);
    EXPECT_TRUE(menu.isVisible());
    // Moved over the item, a click picks it.
    QTest::mouseMove(&menu, onFirst + QPoint(opening + 1, 0));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, onFirst);
    EXPECT_EQ(picks, opening + 1);
    menu.hide();
  }
}

}  // namespace
}  // namespace tarvo
