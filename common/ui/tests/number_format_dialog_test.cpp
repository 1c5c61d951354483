#include "common/ui/number_format_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "common/core/number_text.h"

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

class NumberFormatDialog : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  NumberFormatDialogContext context;
};

TEST(MinimumNumber, ExponentShownAndStoredAgree) {
  for (int n = 3; n <= 12; ++n) {
    EXPECT_EQ(minimumOfExponent(-n), static_cast<float>(std::pow(10.0, -n))) << n;
    EXPECT_EQ(minimumExponentOf(minimumOfExponent(-n)), n) << n;
  }
  EXPECT_EQ(minimumExponentOf(0), 6);
  EXPECT_EQ(minimumExponentOf(3e-5f), 5);
}

TEST_F(NumberFormatDialog, OpensWithTheHeaderFormat) {
  TFormFormat variable({kVariableDecimals, 1e-4f, true}, context);
  variable.show();
  EXPECT_TRUE(variable.RadioButtonZm->isChecked());
  EXPECT_FALSE(variable.ComboBoxMiejsc->isVisible());
  EXPECT_EQ(variable.EditZero->text(), "-4");
  EXPECT_TRUE(variable.RadioButtonKr->isChecked());

  TFormFormat fixed({4, 0, false}, context);
  fixed.show();
  EXPECT_TRUE(fixed.RadioButtonSt->isChecked());
  EXPECT_TRUE(fixed.ComboBoxMiejsc->isVisible());
  EXPECT_EQ(fixed.ComboBoxMiejsc->currentText(), "2");  // "2" is always offered
  EXPECT_EQ(fixed.EditZero->text(), "-6");
  EXPECT_TRUE(fixed.RadioButtonPr->isChecked());
  fixed.RadioButtonZm->click();
  EXPECT_FALSE(fixed.ComboBoxMiejsc->isVisible());
}

// The caption fits the title bar: the title in bold type, with room for
// the bar's icon and buttons.
TEST_F(NumberFormatDialog, CaptionFitsTheTitleBar) {
  TFormFormat form({4, 0, false}, context);
  QFont title = form.font();
  title.setBold(true);
  constexpr int kTitleBarControls = 100;
  EXPECT_LE(QFontMetrics(title).horizontalAdvance(form.windowTitle()) + kTitleBarControls, form.width());
  for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(form.rect().contains(child->geometry())) << child->objectName().toStdString();
  }
}

TEST_F(NumberFormatDialog, ExponentNeverRisesAboveMinusThree) {
  TFormFormat form({kVariableDecimals, 1e-3f, false}, context);
  form.UpDownZeroClick(UpDownButton::Up);
  EXPECT_EQ(form.EditZero->text(), "-3");
  form.UpDownZeroClick(UpDownButton::Down);
  EXPECT_EQ(form.EditZero->text(), "-4");
  struct Case {
    const char* typed;
    const char* afterEnter;
  };
  for (const Case& c : {Case{"", "-6"}, Case{"-2", "-3"}, Case{"5", "-3"}, Case{"-7", "-7"}}) {
    form.EditZero->setText(c.typed);
    form.EditZero->typeKey(kEnterKey);
    EXPECT_EQ(form.EditZero->text(), c.afterEnter) << c.typed;
  }
  form.EditZero->setText("-1");
  form.EditZero->typeKey('a');  // refused by the key filter
  form.EditZero->typeKey('2');
  EXPECT_EQ(form.EditZero->text(), "-12");
}

TEST_F(NumberFormatDialog, OkStoresTheFormatWithTheMinimumShown) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = static_cast<TFormFormat&>(d);
    form.RadioButtonSt->click();
    form.ComboBoxMiejsc->setCurrentIndex(4);
    form.RadioButtonKr->click();
    setEditText(d, "EditZero", "-6");
    pressButton(d, "OK");
  });
  NumberFormat format{kVariableDecimals, 1e-3f, false};
  DialogPlace place{50, 60};
  ASSERT_TRUE(ShowNumberFormatDialog(format, context, place));
  EXPECT_EQ(format, (NumberFormat{4, 1e-6f, true}));

  // Reopened, the dialog shows the exponent it stored.
  script.then([](QDialog& d) {
    EXPECT_EQ(static_cast<TFormFormat&>(d).EditZero->text(), "-6");
    pressButton(d, "Zmienny");
    pressButton(d, "OK");
  });
  ASSERT_TRUE(ShowNumberFormatDialog(format, context, place));
  EXPECT_EQ(format, (NumberFormat{kVariableDecimals, 1e-6f, true}));
}

TEST_F(NumberFormatDialog, CancelChangesNothingAndABareMinusIsReported) {
  ModalDialogScript script;
  script
      .then([](QDialog& d) {
        setEditText(d, "EditZero", "-");
        static_cast<TFormFormat&>(d).EditZero->typeKey(kEnterKey);  // error message, dialog stays
        EXPECT_TRUE(d.isVisible());
        pressButton(d, "Anuluj");
      })
      .thenPress("OK");  // the error message
  NumberFormat format{2, 1e-5f, false};
  DialogPlace place;
  EXPECT_FALSE(ShowNumberFormatDialog(format, context, place));
  EXPECT_EQ(format, (NumberFormat{2, 1e-5f, false}));
  EXPECT_EQ(script.answered(), QStringList({"Format liczb dziesiętnych i liczba minimalna", "BŁĄD"}));
}

TEST_F(NumberFormatDialog, PrompterTopicOnActivationAndFromHelp) {
  std::vector<int> modes;
  context.prompterOn = true;
  context.showPrompterTopic = [&](const QString& topic, int mode) {
    EXPECT_EQ(topic, "Format");
    modes.push_back(mode);
  };
  TFormFormat form({kVariableDecimals, 1e-6f, false}, context);
  form.show();
  form.SpeedButtonHelp->click();
  EXPECT_EQ(modes, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tarvo
