#include "postra/window/value_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/numeric_edit.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo::test {
namespace {


TEST(ValueDialogs, TheRangeDialogHasItsSixControlsAndTheVectorIsTakenOnOK) {
  ensureApplication();
  TFormOd_do range;
  EXPECT_EQ(range.windowTitle().toStdString(), "Przedział");
  for (const char* name : {"EditMax", "EditMin", "RadioButtonPlus", "RadioButtonMinus", "RadioButtonOdDo", "RadioButtonCaly"})
    EXPECT_NE(range.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_TRUE(range.RadioButtonCaly->isChecked());

  std::array<double, 3> added{};
  TFormDodajW vector(added);
  vector.EditWektor[0]->setText("0,002");
  vector.EditWektor[2]->setText("-0.5");
  vector.ButtonOKClick();
  EXPECT_EQ(added, (std::array<double, 3>{0.002, 0, -0.5}));
}

}  // namespace
}  // namespace tarvo::test
