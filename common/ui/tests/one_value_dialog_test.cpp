#include "common/ui/one_value_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

class OneValueDialog : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
};

TEST_F(OneValueDialog, OpensWithItsOwnCaptionsAndHints) {
  TFormOdchylka form(nullptr, {});
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Odchyłka od linii i łuku"));
  EXPECT_EQ(form.Label1->text(), QString::fromUtf8("Sztywność C"));
  EXPECT_EQ(form.ButtonOK->text(), "OK");
  EXPECT_EQ(form.ButtonOK->toolTip(), QString::fromUtf8("Przyjęcie zmiany"));
  EXPECT_EQ(form.SpeedButtonAnuluj->text(), "Anuluj");
  EXPECT_EQ(form.SpeedButtonAnuluj->toolTip(), QString::fromUtf8("Zamykanie okna bez zmiany"));
}

TEST_F(OneValueDialog, AMinusIsTakenOnlyWhenTheOpenerAllowsIt) {
  struct Case {
    OneValueOptions options;
    const char* shown;
  };
  for (Case c : {Case{{}, "2,5"}, Case{{true, false}, "-2,5"}}) {
    TFormOdchylka form(nullptr, c.options);
    for (char key : {'-', '2', ',', '5', 'x'}) form.EditOdchylka->typeKey(key);
    EXPECT_EQ(form.EditOdchylka->text(), c.shown);
  }
}

TEST_F(OneValueDialog, EnterClosesWithOkAndAMassGetsItsUnitFirst) {
  for (bool mass : {false, true}) {
    TFormOdchylka form(nullptr, {false, mass});
    QString textAtClose;
    ModalDialogScript script;
    script.then([&](QDialog&) {
      for (char key : {'1', '2'}) form.EditOdchylka->typeKey(key);
      form.EditOdchylka->typeKey(13);
      textAtClose = form.EditOdchylka->text();
    });
    EXPECT_EQ(form.showModal(), ModalResult::OK);
    EXPECT_EQ(textAtClose, mass ? "12 kg" : "12");
  }
}

TEST_F(OneValueDialog, AnulujGivesTheMainButtonsBackAndAborts) {
  TFormOdchylka form(nullptr, {});
  int cancelled = 0;
  form.onCancel = [&] { ++cancelled; };
  ModalDialogScript script;
  script.thenPress("Anuluj");
  EXPECT_EQ(form.showModal(), ModalResult::Abort);
  EXPECT_EQ(cancelled, 1);
}

}  // namespace
}  // namespace tarvo
