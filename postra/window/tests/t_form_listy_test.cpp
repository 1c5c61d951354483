#include "postra/window/t_form_listy.h"
#include "platform/widgets/modal_dialog_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QAbstractItemModel>
#include <QListWidget>

namespace tarvo::test {
namespace {


// Three base variants and one added one of the current set.
ResultsState variants() {
  ResultsState s;
  s.JobHeader.schemeCount = 3;
  s.JobHeader.addedVariantCount = 1;
  s.JobHeader.listDecimals = 2;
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

// The cells of a row; the window's fonts decide how wide the heads make them.
std::string cells(const QListWidget* box, int row) {
  return box->item(row)->text().simplified().toStdString();
}

// The dialogs' modes choose the tables; without the set's records the
// groups come from the combination inputs.
TEST(ListWindow, MultipliersTableOfEveryVariant) {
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
  EXPECT_EQ(cells(w.ListBoxMax, 0), "1 Stałe 1,35 1,00 1,00 Stały");
  EXPECT_EQ(cells(w.ListBoxMax, 2), "3 Śnieg 1,50 0,00 0,70 Warunkowy Grupy:1,4");
  EXPECT_EQ(cells(w.ListBoxMax, 3), "4/1 Suma 1,00 1,00 1,00 Wyłączony");
  EXPECT_EQ(w.HeaderControlLista->model()->columnCount(), 7);
}

TEST(ListWindow, GroupTableAndTheListOfMinima) {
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
  EXPECT_EQ(cells(w.ListBoxMax, 0), "2 Wiatr 1,50 0,00 1,00");
  EXPECT_TRUE(w.CheckBoxNumery->isVisible());
}

}  // namespace
}  // namespace tarvo::test
