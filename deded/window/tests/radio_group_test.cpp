#include "deded/window/radio_group.h"

#include <gtest/gtest.h>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo::deded {
namespace {

// The rule the catalogue pages cascade on: the program's index runs the
// click handler exactly when it changes; new items leave no index.
TEST(RadioGroup, ProgramsIndexRunsTheHandlerOnlyOnAChange) {
  ensureApplication();
  RadioGroup group;
  int clicks = 0;
  group.setItems({"Zwykły", "Pocieniony"});
  group.setClickHandler([&] { ++clicks; });
  EXPECT_EQ(group.itemIndex(), -1);
  group.setItemIndex(0);
  EXPECT_EQ(clicks, 1);
  group.setItemIndex(0);
  EXPECT_EQ(clicks, 1);
  group.setItemIndex(1);
  EXPECT_EQ(clicks, 2);
  group.clickItem(1);
  EXPECT_EQ(clicks, 2);
  group.setItems({"wg PN", "wg DIN"});
  EXPECT_EQ(group.itemIndex(), -1);
  group.setItemIndex(1);
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace tarvo::deded
