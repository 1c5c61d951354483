#include "common/ui/replace_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

class ReplaceDialog : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  std::vector<std::pair<QString, int>> topics;
  DialogContext context(bool prompter) {
    return {nullptr, nullptr, [this](const QString& t, int mode) { topics.emplace_back(t, mode); }, prompter};
  }
};

TEST_F(ReplaceDialog, GivesBothRowsAndTheCheckBoxesOrNoneForAnEmptyList) {
  TFormZamien form(context(false));
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Zamiana materiałów"));
  EXPECT_EQ(form.CheckBoxUsun->text(), QString::fromUtf8("Usuń opisy zbędnych materiałów"));
  EXPECT_TRUE(form.CheckBoxAll->isHidden());
  form.setLines({"1.A", "2.B", "3.C"});
  ASSERT_EQ(form.ListBoxZam->count(), 3);
  ModalDialogScript script;
  script.then([&](QDialog&) {
    form.ListBoxMat->setCurrentRow(2);
    form.CheckBoxUsun->setChecked(true);
    form.Button1Click();
  });
  ASSERT_EQ(form.showModal(), ModalResult::OK);
  ReplaceChoice c = form.choice();
  EXPECT_EQ(c.from, 2);
  EXPECT_FALSE(c.to.has_value());  // no choice in the right list
  EXPECT_TRUE(c.removeUnused);

  form.ListBoxZam->setCurrentRow(0);
  c = form.choice();
  EXPECT_EQ(c.to, 0);
}

TEST_F(ReplaceDialog, ADoubleClickIsOk) {
  TFormZamien form(context(false));
  form.setLines({"1.A", "2.B"});
  ModalDialogScript script;
  script.then([&](QDialog&) {
    form.ListBoxMat->setCurrentRow(0);
    form.ListBoxZam->setCurrentRow(1);
    emit form.ListBoxZam->itemDoubleClicked(form.ListBoxZam->item(1));
  });
  ASSERT_EQ(form.showModal(), ModalResult::OK);
  EXPECT_EQ(form.choice().to, 1);
}

TEST_F(ReplaceDialog, TheLabelChoosesThePrompterTopic) {
  const std::pair<const char*, const char*> cases[] = {
      {"Materiał", "Materiał/Zamień"}, {"Przekrój", "Przekrój/Zamień"}, {"Podporę", "Podpory/Zamień"},
      {"Obc.liniowe", "Liniowe/Zamiana"}, {"Ciągłe", "Ciśnienia/Zamiana"}, {"Grubość", "Grubości/Zamień"}};
  for (const auto& [label, topic] : cases) {
    topics.clear();
    TFormZamien form(context(true));
    form.Label2->setText(QString::fromUtf8(label));
    ModalDialogScript script;
    script.thenPress("Anuluj");
    EXPECT_EQ(form.showModal(), ModalResult::Abort);
    form.showHelp();
    ASSERT_EQ(topics.size(), 2u) << label;
    EXPECT_EQ(topics[0], std::make_pair(QString::fromUtf8(topic), 1));
    EXPECT_EQ(topics[1], std::make_pair(QString::fromUtf8(topic), 2));
  }
}

}  // namespace
}  // namespace tarvo
