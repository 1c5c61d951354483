#include "postra/window/t_form_listy.h"
#include "platform/widgets/modal_dialog_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>

namespace tarvo::test {
namespace {


// Three base variants and one added one of the current set.
ResultsState variants() {
  ResultsState s;
  s.JobHeader.schemeCount = 3;
  s.JobHeader.addedVariantCount = 1;
  VariantInputs& v = s.variants;
  v.VariantNames = {"Stałe", "Wiatr", "Śnieg", "Suma"};
  v.PlusFactors = {1.35, 1.5, 1.5, 1};
  v.MinusFactors = {1, 0, 0, 1};
  v.LoadMultipliers = {1, 1, 0.7, 1};
  v.VariantAttributes = {1, 3, 3, 0};
  v.ExclusionGroups[0] = {2, 3};
  v.ExclusionGroups[3] = {3};
  return s;
}

TEST(ListWindow, AttributeListOfEveryVariant) {
  ensureApplication();
  ResultsState s = variants();
  s.later.AttributeListMode = true;
  s.lists.ListPairMode = false;
  TFormListy w(s, "Mnożniki i atrybuty");
  w.CheckBoxNumery->hide();
  w.show();
  EXPECT_EQ(w.windowTitle().toStdString(), "Mnożniki i atrybuty");
  EXPECT_FALSE(w.ListBoxMin->isVisible());
  ASSERT_EQ(w.ListBoxMax->count(), 4);
  EXPECT_EQ(w.ListBoxMax->item(0)->text().toStdString(), "1. Stałe  1,35  1,00  1,00 Stały");
  EXPECT_EQ(w.ListBoxMax->item(2)->text().toStdString(), "3. Śnieg  1,50  0,00  0,70 Warunkowy Grupy: 1 4");
  EXPECT_EQ(w.ListBoxMax->item(3)->text().toStdString(), "4. Suma  1,00  1,00  1,00 Wyłączony");
}

TEST(ListWindow, GroupListAndTheListOfMinima) {
  ensureApplication();
  ResultsState s = variants();
  s.later.GroupListMode = true;
  s.lists.ListPairMode = true;
  s.variants.ParsedNumbers = {2, 3};
  TFormListy w(s, "Grupa 1");
  w.show();
  EXPECT_TRUE(w.ListBoxMin->isVisible());
  EXPECT_LE(w.ListBoxMax->geometry().bottom(), w.ListBoxMin->y());
  ASSERT_EQ(w.ListBoxMax->count(), 2);
  EXPECT_EQ(w.ListBoxMax->item(0)->text().toStdString(), "2. Wiatr  1,50  0,00 Warunkowy");
  EXPECT_TRUE(w.CheckBoxNumery->isVisible());
}

}  // namespace
}  // namespace tarvo::test
