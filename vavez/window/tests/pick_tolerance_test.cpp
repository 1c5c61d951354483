// "O&dchyłka..": the pick tolerance asked for in the one-value dialog of the
// main window, answered through the modal-dialog driver.

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include "common/ui/one_value_dialog.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/temp_folder.h"
#include "vavez/selection/selection_tools.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {
namespace {

class PickTolerance : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    editor.store.header.pickTolerance = 0.01f;
    form = std::make_unique<TFormDane>(editor, settings, ui);
  }
  // Opens the dialog, types `text` and presses `button`; gives the edit's
  // text as the dialog opened.
  QString ask(const QString& text, const char* button = "OK") {
    MainWindowOps ops(*form, settings);
    SelectionContext c{editor, ops, ui};
    QString opened;
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& dialog = dynamic_cast<TFormOdchylka&>(d);
      opened = dialog.EditOdchylka->text();
      EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(" Wybór"));
      EXPECT_EQ(dialog.Label1->text(), QString::fromUtf8("Odchyłka od linii"));
      dialog.EditOdchylka->setText(text);
      pressButton(d, button);
    });
    AskPickTolerance(c);
    return opened;
  }
  float tolerance() const { return editor.store.header.pickTolerance; }

  test::TempFolder temp;
  EditorState editor{JobFiles(temp.path(), "Rama")};
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<TFormDane> form;
};

TEST_F(PickTolerance, OpensWithTheToleranceInTheChosenDecimalSign) {
  EXPECT_EQ(ask("0,02 m"), "0,01 m");
  EXPECT_EQ(tolerance(), 0.02f);
  (void)settings.RegWriteBool(setup_key::kClose, "Kropka", true);
  EXPECT_EQ(ask("0,02 m"), "0.02 m");
}

TEST_F(PickTolerance, ZeroOrNothingBecomesOneCentimetreWithANote) {
  for (const char* text : {"0 m", ""}) {
    editor.store.header.pickTolerance = 0.05f;
    ui = ScriptedUserInterface{};
    (void)ask(text);
    EXPECT_EQ(tolerance(), 0.01f) << text;
    ASSERT_EQ(ui.messages().size(), 1u) << text;
    EXPECT_EQ(ui.messages()[0].title, "INFORMACJA");
    EXPECT_EQ(ui.messages()[0].text, "Przyjęto odchyłkę 0,01 m");
  }
}

TEST_F(PickTolerance, MoreThanOneDecimetreStaysOnlyWhenConfirmed) {
  struct Case {
    const char* text;
    std::optional<bool> answer;  // none: no question
    float stored;
  };
  for (Case c : {Case{"0,25", true, 0.25f}, Case{"0,25", false, 0.1f}, Case{"0,1", std::nullopt, 0.1f}}) {
    ui = c.answer ? ScriptedUserInterface{*c.answer} : ScriptedUserInterface{};
    (void)ask(c.text);
    EXPECT_EQ(tolerance(), c.stored) << c.text;
    if (c.answer) {
      ASSERT_EQ(ui.messages().size(), 1u) << c.text;
      EXPECT_EQ(ui.messages()[0].title, "PYTANIE");
      EXPECT_EQ(ui.messages()[0].text, "Odchyłka większa od 0,1 m");
      EXPECT_EQ(ui.messages()[0].secondLine, "Zostawić?");
    } else {
      EXPECT_TRUE(ui.messages().empty()) << c.text;
    }
  }
}

TEST_F(PickTolerance, AnulujKeepsTheToleranceAndGivesTheButtonsBack) {
  form->EnableMainButtons(false, false);
  (void)ask("0,05", "Anuluj");
  EXPECT_EQ(tolerance(), 0.01f);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(form->mainButton(MainButton::Menu)->isEnabled());
}

}  // namespace
}  // namespace tarvo
