// "Parametry przekrojowe" offscreen: what it shows by model kind, the
// checks of "OK" and which edits count as typed.

#include "vavez/window/properties/section_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

// Starts each test with one complete steel section. All its constants are above zero, so "OK" has
// nothing to refuse until a test types a zero. The tests then set the model kind and the flags.
class SectionDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    request.record.name = "IPE 200";
    request.record.area = 28.48;
    request.record.shearAreaY = 14;
    request.record.shearAreaZ = 9;
    request.record.torsionConstant = 6.98;
    request.record.inertiaY = 1943;
    request.record.inertiaZ = 142.4;
    request.record.perimeter = 76.8;
    request.count = 1;
  }
  // Goes through typeKey() because the dialog tells typed values from those it filled in itself,
  // and the typed flags depend on it.
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* p = text; *p; ++p) edit->typeKey(*p);
  }
  MaterialDialogContext context;
  SectionDialogRequest request;
  ScriptedUserInterface ui;
};

TEST_F(SectionDialog, FrameShowsEveryConstantWithItsUnit) {
  request.kind = ModelKind::SpaceFrame;
  TFormPrzekroj form(context, request, ui);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Parametry przekrojowe"));
  EXPECT_EQ(form.EditOpis->text(), "IPE 200");
  EXPECT_EQ(form.EditA->text(), "28,48 cm^2");
  EXPECT_EQ(form.EditJy->text(), "1943 cm^4");
  EXPECT_EQ(form.EditObw->text(), "76,8 cm");
  EXPECT_EQ(form.LabelAz->text(), "Az");
  EXPECT_FALSE(form.GroupBoxMB->isHidden());
  EXPECT_FALSE(form.EditAy->isHidden());
  // Without an outline the picture and "M" are hidden.
  EXPECT_TRUE(form.PanelPrzP->isHidden());
  EXPECT_TRUE(form.SpeedButtonPrz->isHidden());
  EXPECT_EQ(form.EditA->toolTip(), "Pole przekroju poprzecznego");
}

// A truss reuses the Az row for the outer perimeter: label, hint and value all change, and the
// usual perimeter edit is hidden.
TEST_F(SectionDialog, TrussShowsTheAreaAndTheOuterPerimeterOnly) {
  request.kind = ModelKind::PlaneTruss;
  TFormPrzekroj form(context, request, ui);
  EXPECT_EQ(form.LabelAz->text(), "Ob");
  EXPECT_EQ(form.EditAz->toolTip(), QString::fromUtf8("Obwód zewnętrzny"));
  EXPECT_EQ(form.EditAz->text(), "76,8 cm");
  // The list names its element type because the widgets are of different classes, and no common
  // type could be deduced from them.
  for (QWidget* w : std::initializer_list<QWidget*>{form.Label2, form.EditObw, form.GroupBoxMB, form.LabelAy,
                                                    form.EditAy, form.CheckBoxUklad})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  // The 50 has to arrive under Perimeter, although it was typed into the edit named for Az.
  type(form.EditAz, "50");
  const SectionDialogAnswer a = form.answer();
  EXPECT_EQ(a.values[static_cast<std::size_t>(SectionField::Perimeter)], 50);
  // The request carries 1943 for this constant, but a truss doesn't show it, so the answer must
  // not hand it back.
  EXPECT_FALSE(a.values[static_cast<std::size_t>(SectionField::Jy)]);
  EXPECT_TRUE(a.typed[static_cast<std::size_t>(SectionField::Perimeter)]);
}

TEST_F(SectionDialog, ZeroConstantsAreRefusedWithTheFocusOnTheirEdit) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop type into a different edit per case and then compare the
    // focus with that same edit.
    NumericEdit* TFormPrzekroj::*edit;
    const char* text;
    const char* second;
  };
  const Case cases[] = {
      {"area", &TFormPrzekroj::EditA, "Pole nie może być zerowe", ""},
      {"torsion", &TFormPrzekroj::EditJs, "Moment na skręcanie", "nie może być zerowy"},
      {"Jy", &TFormPrzekroj::EditJy, "Moment bezwładności", "nie może być zerowy"},
      {"Jz", &TFormPrzekroj::EditJz, "Moment bezwładności", "nie może być zerowy"},
  };
  request.kind = ModelKind::SpaceFrame;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Taken anew for each case, so exactly one message is expected and messages from other cases
    // don't add up.
    ScriptedUserInterface messages;
    TFormPrzekroj form(context, request, messages);
    // The form has to be shown, or isVisible() would be false whether "OK" closed it or not.
    form.show();
    type(form.*k.edit, "0");
    form.ButtonOKClick();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "UWAGA");
    EXPECT_EQ(messages.messages()[0].text, k.text);
    EXPECT_EQ(messages.messages()[0].secondLine, k.second);
    EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
    // focusWidget() gives the child that last received setFocus() within the form, so it holds
    // even when the offscreen window isn't active.
    EXPECT_EQ(form.focusWidget(), form.*k.edit);
  }
  // In a plane frame Js is set to 1, so a zero torsion constant passes.
  request.kind = ModelKind::PlaneFrame;
  TFormPrzekroj form(context, request, ui);
  type(form.EditJs, "0");
  form.ButtonOKClick();
  // The fixture's own interface was not used by the loop above, so an empty list means that this
  // form asked nothing.
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(form.EditJs->text(), "1");
}

TEST_F(SectionDialog, OnlyTypingCountsAsAnEdit) {
  request.kind = ModelKind::SpaceFrame;
  TFormPrzekroj form(context, request, ui);
  EXPECT_FALSE(form.answer().edited);
  EXPECT_EQ(form.answer().name, "IPE 200");
  // Filling the form from the request leaves edited false; a real key event sets it.
  QTest::keyClicks(form.EditOpis, "X");
  EXPECT_TRUE(form.answer().edited);
  // The name is not one of the section fields. Typing in it marks the form as edited but none of
  // the typed flags.
  EXPECT_EQ(form.answer().typed, (std::array<bool, kSectionFieldCount>{}));
  type(form.EditJz, "150");
  form.EditJz->typeKey(13);  // Enter: the value with its unit
  EXPECT_EQ(form.EditJz->text(), "150 cm^4");
  const SectionDialogAnswer a = form.answer();
  EXPECT_TRUE(a.typed[static_cast<std::size_t>(SectionField::Jz)]);
  EXPECT_FALSE(a.typed[static_cast<std::size_t>(SectionField::Jy)]);
  // The edit now reads "150 cm^4", and the answer still gives the plain number.
  EXPECT_EQ(a.values[static_cast<std::size_t>(SectionField::Jz)], 150);
}

TEST_F(SectionDialog, ShownSectionIsReadOnlyWithItsNumberInTheCaption) {
  request.kind = ModelKind::SpaceFrame;
  request.showChecked = true;
  request.number = 3;
  request.scale = 20;
  TFormPrzekroj form(context, request, ui);
  EXPECT_EQ(form.windowTitle(), "Przekrój nr: 3 (IPE 200)");
  EXPECT_FALSE(form.GroupBoxPola->isEnabled());
  // Checked apart from GroupBoxPola, because this edit is read-only by itself instead of being
  // disabled.
  EXPECT_TRUE(form.EditObw->isReadOnly());
  EXPECT_TRUE(form.SpeedButtonAnuluj->isHidden());
}

TEST_F(SectionDialog, RysujIsOfferedForAShownSectionAndDrawsTheSketch) {
  struct Case {
    const char* name;
    bool readout, showChecked, hasContours, fullRange;
  };
  // The cases cover the button's condition, a read-out or a shown section, and both widths of the
  // dialog. The last two differ in fullRange alone.
  const Case cases[] = {{"new section", false, false, false, true},
                        {"read-out", true, false, false, true},
                        {"shown section", false, true, false, true},
                        {"shown section with outline", false, true, true, true},
                        {"its outline alone (\"M\" up)", false, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    request.kind = ModelKind::SpaceFrame;
    // The request is shared by all passes, so every flag is set each time and none is left over
    // from the previous case.
    request.readout = c.readout;
    request.showChecked = c.showChecked;
    request.hasContours = c.hasContours;
    request.fullRange = c.fullRange;
    TFormPrzekroj form(context, request, ui);
    int drawn = 0;
    form.onDraw = [&drawn] { ++drawn; };
    const bool offered = c.readout || c.showChecked;
    EXPECT_EQ(form.SpeedButtonRys->isHidden(), !offered);
    // Without the button there is no click to count and no place to check.
    if (!offered) continue;
    QTest::mouseClick(form.SpeedButtonRys, Qt::LeftButton);
    EXPECT_EQ(drawn, 1);
    // The button lies in the dialog, clear of its neighbours.
    const QRect r = form.SpeedButtonRys->geometry();
    // geometry() is given in the parent's coordinates, and rect() of the form starts at 0, 0, so
    // the two can be compared for widgets placed directly in the dialog.
    EXPECT_TRUE(form.rect().contains(r));
    const std::initializer_list<QWidget*> row{form.SpeedButtonAnuluj, form.ButtonOK, form.SpeedButtonHelp,
                                              form.SpeedButtonPrz, form.ComboBoxSkala, form.CheckBoxUklad};
    for (QWidget* w : row) {
      // A hidden neighbour may lie anywhere, even under the button, without disturbing the user.
      if (w->isHidden()) continue;
      EXPECT_TRUE(form.rect().contains(w->geometry())) << w->objectName().toStdString();
      EXPECT_FALSE(r.intersects(w->geometry())) << w->objectName().toStdString();
    }
    // Pictures are written when the variable names a folder; a normal run leaves no files. The two
    // digits are hasContours and fullRange, so a shown section with its outline at full range ends
    // in "11".
    if (const char* keep = std::getenv("TARVO_KEEP_PICTURES"))
      form.grab().save(QString(keep) + "/section_rysuj_" + QString::number(c.hasContours) +
                       QString::number(c.fullRange) + ".png");
    // "M" switches between the two widths and back.
    form.SpeedButtonPrz->click();
    form.SpeedButtonPrz->click();
    // Checked after the round trip, because a wrong width on the way back would leave "OK" outside
    // the dialog.
    EXPECT_TRUE(form.rect().contains(form.ButtonOK->geometry()));
  }
}

}  // namespace
}  // namespace tarvo
