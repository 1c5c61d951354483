#include "common/ui/resolution_dialog.h"

#include <gtest/gtest.h>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

TEST(TFormRozdziel, LimitsAndZerosInTheirOrder) {
  ensureApplication();
  struct Case {
    const char *width, *height;
    bool accepted;
    const char* message;  // empty: none
    const char *widthAfter, *heightAfter;
  } cases[] = {
      {"6000", "4000", true, "", "6000", "4000"},
      {"6001", "4000", false, "Rozdzielczość większa od 6000", "6000", "4000"},
      {"6000", "4001", false, "Rozdzielczość większa od 4000", "6000", "4000"},
      {"0", "0", false, "Rozdzielczość nie może być zerem", "1600", "0"},
      {"1600", "0", false, "Rozdzielczość nie może być zerem", "1600", "1200"},
      {"", "1200", false, "Rozdzielczość nie może być zerem", "1600", "1200"},  // empty counts as 0
      {"1", "1", true, "", "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + "x" + c.height);
    ScriptedUserInterface ui;
    TFormRozdziel dialog(nullptr, ui);
    dialog.EditPoziom->setText(c.width);
    dialog.EditPion->setText(c.height);
    dialog.ButtonOKClick();
    EXPECT_EQ(dialog.modalResult() == ModalResult::OK, c.accepted);
    if (*c.message) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].title, "UWAGA");
      EXPECT_EQ(ui.messages()[0].text, c.message);
    } else {
      EXPECT_TRUE(ui.messages().empty());
    }
    EXPECT_EQ(dialog.EditPoziom->text().toStdString(), c.widthAfter);
    EXPECT_EQ(dialog.EditPion->text().toStdString(), c.heightAfter);
  }
}

// The results program names the vertical size in its word for a height
// above the limit.
TEST(TFormRozdziel, TheOpenerNamesATallPicture) {
  ensureApplication();
  ScriptedUserInterface ui;
  TFormRozdziel dialog(nullptr, ui);
  dialog.tallMessage = "Pionowa rozdzielczość większa od 4000";
  dialog.EditPoziom->setText("1600");
  dialog.EditPion->setText("4001");
  dialog.ButtonOKClick();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Pionowa rozdzielczość większa od 4000");
  EXPECT_EQ(dialog.EditPion->text().toStdString(), "4000");
}

TEST(TFormRozdziel, EditsTakeDigitsOnlyAndEnterGoesToOK) {
  ensureApplication();
  ScriptedUserInterface ui;
  TFormRozdziel dialog(nullptr, ui);
  dialog.EditPion->clear();
  for (char key : {'1', '.', '-', 'e', '2'}) dialog.EditPion->typeKey(key);
  EXPECT_EQ(dialog.EditPion->text(), "12");
  dialog.EditPion->typeKey(13);
  EXPECT_EQ(dialog.modalResult(), ModalResult::None);
}

}  // namespace
}  // namespace tarvo
