// The material dialogs offscreen: the report's lines, the concrete and
// timber choices, the database list and the "Inny" edits.

#include "vavez/window/properties/material_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

// Each test builds its dialog from this context and, apart from the prompter test, calls the
// handlers without opening it modally. Callbacks such as askFreeModulus and addToDatabase stand in
// for the dialogs and storage behind them.
class MaterialDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // Gives the rows from top to bottom as UTF-8, so they compare directly with the Polish literals
  // and a failure prints the whole report.
  static std::vector<std::string> lines(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
  MaterialDialogContext context;
};

TEST_F(MaterialDialogs, ReportOfAPnEnConcrete) {
  TMaterialRec m;
  m.name = "Beton C20/25";
  m.standard = "PN-EN 1992-1-1:2008";
  m.materialKind = static_cast<std::uint8_t>(MaterialKind::ConcreteEN);
  m.aggregate = 0;
  m.elasticModulus = 35953;
  m.poissonOrShearModulus = 0.2f;
  m.unitWeight = 25;
  m.thermalExpansion = m.thermalExpansion2 = 1e-5f;
  TFormMatZwykly form(context, {3, m, false, ReportMode::Offer, {true, false, false}});
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Materiał"));
  EXPECT_EQ(form.ListBox1->font().family(), "Courier New");
  // In this mode the lines begin with a space, unlike those of the show mode in the next test.
  // Aggregate 0 is written as "bazaltowe", the float 0.2f as "0,2" without rounding noise, and
  // 1e-5 in full digits, not as an exponent.
  EXPECT_EQ(lines(form.ListBox1), (std::vector<std::string>{
      " Materiał: Beton C20/25", " Norma: PN-EN 1992-1-1:2008", " Kruszywo: bazaltowe",
      " Moduł spręż.(t>28 dni) E = 35953 MPa", " Liczba Poisson`a      ni = 0,2",
      " Ciężar właściwy       ga = 25 kN/m^3", " Wsp.termiczny       alfa = 0,00001 1/°C"}));
  EXPECT_TRUE(form.radios.RadioButtonNowy->isChecked());
  EXPECT_TRUE(form.radios.RadioButtonStary->isHidden());
  EXPECT_TRUE(form.SpeedButtonRysuj->isHidden());
}

TEST_F(MaterialDialogs, ReportOfAnOrthotropicMaterialInShowMode) {
  TMaterialRec m;
  m.name = "Płyta";
  m.orthotropic = 1;
  // The six values are the upper triangle of the symmetric matrix, row by row: D11, D12, D13, D22,
  // D23, D33.
  m.elasticity = {100, 20, 0, 50, 0, 10};
  m.unitWeight = 25;
  m.thermalExpansion = m.thermalExpansion2 = 1e-5f;
  TFormMatZwykly form(context, {2, m, true, ReportMode::Show, {}});
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8(" Materiał nr: 2"));
  EXPECT_TRUE(form.SpeedButtonAnuluj->isHidden());
  EXPECT_FALSE(form.SpeedButtonRysuj->isHidden());
  const std::vector<std::string> l = lines(form.ListBox1);
  // ASSERT guards the fixed indexes up to l[8] that follow.
  ASSERT_EQ(l.size(), 9);
  EXPECT_EQ(l[0], "Materiał: Płyta");
  EXPECT_EQ(l[1], "Wyrazy macierzy sprężystości [MPa]");
  // Cells are padded to 12 characters, so the second row starts with 12 blanks and the third with
  // 24. The columns line up because the list uses a fixed-width font.
  EXPECT_EQ(l[2], "D11=100     D12=20      D13=0,0     ");
  EXPECT_EQ(l[3], "            D22=50      D23=0,0     ");
  EXPECT_EQ(l[4], "                        D33=10");
  EXPECT_EQ(l[8], "              alfaY = 0,00001 1/°C");
}

TEST_F(MaterialDialogs, ConcreteDefaultsToB25AndInnyFallsBackWhenCancelled) {
  TFormBeton form(context, {false, false, false});
  EXPECT_EQ(form.windowTitle(), "Beton wg PN-B-03264:2002");
  EXPECT_EQ(form.ComboBoxGat->currentText(), "B25");
  EXPECT_EQ(form.LabelE->text(), "29900 MPa");
  EXPECT_TRUE(form.ComboBoxKrusz->isHidden());
  int asked = 0;
  // An empty optional stands for a cancelled question. The counter shows that going back to the
  // previous class doesn't ask a second time.
  form.askFreeModulus = [&]() -> std::optional<QString> {
    ++asked;
    return std::nullopt;
  };
  form.ComboBoxGat->setCurrentIndex(form.ComboBoxGat->count() - 1);  // "Inny"
  EXPECT_EQ(asked, 1);
  // Index 2 is B25, the class chosen before "Inny", so cancelling leaves the earlier material in
  // place.
  EXPECT_EQ(form.ComboBoxGat->currentIndex(), 2);
  EXPECT_EQ(form.offered().record.name, "Beton B25");

  // The answer comes with its unit, and the number is read out of it: "31000 MPa" is stored as
  // 31000.
  form.askFreeModulus = [] { return std::optional<QString>("31000 MPa"); };
  form.ComboBoxGat->setCurrentIndex(form.ComboBoxGat->count() - 1);
  const OfferedMaterial o = form.offered();
  EXPECT_EQ(o.record.name, "Beton Inny");
  EXPECT_EQ(o.record.elasticModulus, 31000.0f);
}

TEST_F(MaterialDialogs, ConcretePnEnShowsTheAggregatesAndStoresWhatIsShown) {
  TFormBeton form(context, {true, true, true});
  form.codeButtons[0]->click();
  EXPECT_EQ(form.windowTitle(), "Beton wg PN-EN 19992-1-1:2008");
  EXPECT_FALSE(form.ComboBoxKrusz->isHidden());
  EXPECT_EQ(form.ComboBoxKrusz->currentText(), "Kwarcowe");
  EXPECT_EQ(form.LabelE->text(), "29961 MPa");
  // Aggregate 0 raises the modulus from the 29961 shown for "Kwarcowe" to 35953. The record takes
  // the value in whole MPa, so it matches exactly.
  form.ComboBoxKrusz->setCurrentIndex(0);
  const OfferedMaterial o = form.offered();
  EXPECT_EQ(o.record.elasticModulus, 35953.0f);
  EXPECT_EQ(o.record.aggregate, 0);
  EXPECT_TRUE(o.choice.replaceOld);
}

TEST_F(MaterialDialogs, TimberGl28cFromTheCombinedClasses) {
  TFormDrewno form(context, {true, true, true});
  EXPECT_EQ(form.ComboBoxGat->currentText(), "C18");
  EXPECT_TRUE(form.RadioButtonKlej->isHidden());
  EXPECT_EQ(form.radios.RadioButtonStary->text(), QString::fromUtf8("Zamień stary maeriał"));
  // RadioButtonKlej is hidden under the first standard, so the standard is switched before it is
  // clicked. The class is picked last, from the list that belongs to both choices.
  form.codeButtons[1]->click();
  form.RadioButtonKlej->click();
  form.ComboBoxGat->setCurrentIndex(1);
  EXPECT_EQ(form.EditG->text(), "3,73 kN/m3");
  EXPECT_EQ(form.LabelAl->text(), QString::fromUtf8("3,7E-6 1/°C"));
  const TMaterialRec r = form.offered().record;
  EXPECT_EQ(r.name, "Drewno GL28c");
  // The stored class is 6 although the line picked is 1, so the record doesn't keep the position
  // in the combo box.
  EXPECT_EQ(r.strengthClass, 6);
  EXPECT_EQ(r.timberEn1194, 1);
  EXPECT_FLOAT_EQ(r.elasticModulus, 12600);
  EXPECT_FLOAT_EQ(r.poissonOrShearModulus, 720);
  EXPECT_FLOAT_EQ(r.unitWeight, 3.73f);
}

TEST_F(MaterialDialogs, DatabaseListKeepsEachLinesOwnEntry) {
  TMaterialRec first, second;
  first.name = second.name = "Stal";
  first.elasticModulus = 205000;
  second.elasticModulus = 190000;
  // All three lines have the same name, so a lookup by name couldn't tell them apart. The moduli
  // 205000 and 190000 show which entry a line stands for.
  TFormBazaMat form(context, {first, second, first});
  EXPECT_FALSE(form.SpeedButtonUsun->isEnabled());
  form.ListBox1->setCurrentRow(0);
  // Selecting a row from code is not a mouse click, so the click handler is called by hand.
  form.ListBox1Click();
  form.SpeedButtonUsunClick();
  // The kept rows are indexes into the list as it was passed in. After the removal of 0, the top
  // line is entry 1, which is why showing it gives 190000.
  EXPECT_EQ(form.keptRows(), (std::vector<int>{1, 2}));
  std::vector<float> shown;
  form.showEntry = [&](const TMaterialRec& r) { shown.push_back(r.elasticModulus); };
  form.ListBox1->setCurrentRow(0);
  form.ListBox1Click();
  form.SpeedButtonOpisClick();
  EXPECT_EQ(shown, std::vector<float>{190000});
}

TEST_F(MaterialDialogs, InnyEditsTakeTheirUnitsAndAddToTheDatabaseOnce) {
  TFormMatInny form(context, {false, false, false});
  EXPECT_EQ(form.EditE->text(), "20000 MPa");
  EXPECT_EQ(form.EditAl->text(), "0.00001 1/stC");
  form.EditE->setText("30000");
  form.EditE->typeKey(13);
  EXPECT_EQ(form.EditE->text(), "30000 MPa");
  form.EditGa->setText("24");
  form.EditGa->typeKey(13);
  EXPECT_EQ(form.EditGa->text(), "24 kN/m^3");
  std::vector<TMaterialRec> added;
  // Reports success, after which the button is disabled and the same material can't be added again
  // from this form.
  form.addToDatabase = [&](const TMaterialRec& r) {
    added.push_back(r);
    return Status::ok();
  };
  form.SpeedButtonBazaClick();
  EXPECT_FALSE(form.SpeedButtonBaza->isEnabled());
  ASSERT_EQ(added.size(), 1u);
  // The entry sent to the database has kind 0, while record() of the same form gives
  // OtherIsotropic. The two must not be taken for each other.
  EXPECT_EQ(added[0].materialKind, 0);
  EXPECT_EQ(added[0].name, "Inny");
  EXPECT_EQ(added[0].elasticModulus, 30000.0f);
  EXPECT_FLOAT_EQ(added[0].unitWeight, 24);
  EXPECT_EQ(form.record().materialKind, static_cast<std::uint8_t>(MaterialKind::OtherIsotropic));
}


TEST_F(MaterialDialogs, PrompterTopicsOnActivationAndBehindHelp) {
  std::vector<std::pair<QString, int>> topics;
  context.prompterOn = true;
  // The callback holds a reference to the local list, so it must not be called once this test has
  // ended.
  context.showPrompterTopic = [&](const QString& t, int mode) { topics.emplace_back(t, mode); };
  {
    TFormMatInny form(context, {});
    ModalDialogScript script;
    script.thenPress("Anuluj");
    EXPECT_EQ(form.showModal(), ModalResult::Abort);
  }
  {
    TFormMatZwykly form(context, {1, defaultSteelMaterial(), false, ReportMode::Offer, {}});
    ModalDialogScript script;
    script.thenPress("Anuluj");
    EXPECT_EQ(form.showModal(), ModalResult::Abort);
    // Called after the dialog has closed. It reports its topic with mode 2, while showing the
    // first form reported with mode 1. The list is compared whole, so an extra topic from either
    // form would fail the test.
    form.showHelp();
  }
  EXPECT_EQ(topics, (std::vector<std::pair<QString, int>>{{QString::fromUtf8("Materiał/Inny"), 1},
                                                          {QString::fromUtf8("Materiał"), 2}}));
}

}  // namespace
}  // namespace tarvo
