// The dialogs of switched-off, nonlinear and subsoil supports offscreen:
// the components offered and "Z", the nonlinear support's component, kinds,
// friction and edits, and the Winkler type's controls and record.

#include "vavez/window/properties/boundary_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

// Flags run X, Y, Z and then the rotations about them, so index 2 is Z.
constexpr ComponentFlags kXZ{1, 0, 1, 0, 0, 0};
constexpr ComponentFlags kZ{0, 0, 1, 0, 0, 0};

class BoundaryDialogs : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is constructed, and the tests build
  // their forms directly.
  void SetUp() override { ensureApplication(); }
  // Sends the text key by key so that the edit's key handling takes part. It doesn't press Enter;
  // a test that checks the finished text sends kEnterKey itself.
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* p = text; *p; ++p) edit->typeKey(*p);
  }
  MaterialDialogContext context;
};

// Boxes 0, 2 and 4 are on offer. None starts ticked, so confirming at once would remove nothing.
TEST_F(BoundaryDialogs, SwitchedComponentsOfferOnlyWhatThePicksFix) {
  TFormSkladUs form(context, {1, 0, 1, 0, 1, 0});
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Zbędna podpora"));
  EXPECT_EQ(form.GroupBox1->title(), QString::fromUtf8(" Składowe do usunięcia "));
  for (QCheckBox* box : form.boxes) EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(form.answer(), (ComponentFlags{}));
  // setChecked works on a disabled box too, which lets the test reach a state a user can't click
  // into.
  form.boxes[1]->setChecked(true);  // disabled: not in the answer, and "Z" unticks it
  form.boxes[0]->setChecked(true);
  EXPECT_EQ(form.answer(), (ComponentFlags{1, 0, 0, 0, 0, 0}));
  // Box 0 is already ticked while 2 and 4 are not: the button completes the set instead of
  // inverting it, so 0 stays ticked.
  form.SpeedButtonW->click();
  EXPECT_EQ(form.answer(), (ComponentFlags{1, 0, 1, 0, 1, 0}));
  EXPECT_FALSE(form.boxes[1]->isChecked());
  EXPECT_EQ(form.boxes[3]->text(), QString::fromUtf8("wokół X"));
}

TEST_F(BoundaryDialogs, ASupportFixedOnlyInZOpensOnZ) {
  NonlinearSupportRequest request;
  request.kind = ModelKind::PlaneFrame;
  request.supported = kZ;
  TFormNielinPdp form(context, request);
  // Components are numbered from 1 here, so Z is 3, while RadioButtonXYZ is indexed from 0 and has
  // Z at 2.
  EXPECT_EQ(form.shownComponent(), 3);
  EXPECT_TRUE(form.RadioButtonXYZ[2]->isChecked());
  EXPECT_EQ((std::array<bool, 3>{form.RadioButtonXYZ[0]->isEnabled(), form.RadioButtonXYZ[1]->isEnabled(),
                                 form.RadioButtonXYZ[2]->isEnabled()}),
            (std::array<bool, 3>{false, false, true}));
  // The kinds are offered, every value waits for its kind.
  EXPECT_TRUE(form.RadioButtonJedno->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(form.EditJedn), static_cast<QWidget*>(form.EditGranPl),
                     static_cast<QWidget*>(form.EditLuzPl), static_cast<QWidget*>(form.EditMi)})
    EXPECT_FALSE(w->isEnabled());
  // Without X there is no friction in a plane frame.
  form.RadioButtonJedno->click();
  EXPECT_TRUE(form.EditJedn->isEnabled());
  EXPECT_FALSE(form.CheckBoxZTarciem->isEnabled());
}

TEST_F(BoundaryDialogs, EnterMakesTheOneSidedLimitNegative) {
  NonlinearSupportRequest request;
  request.supported = kZ;
  TFormNielinPdp form(context, request);
  form.RadioButtonJedno->click();
  type(form.EditJedn, "5");
  form.EditJedn->typeKey(kEnterKey);
  // Enter turns the typed 5 into -5 and adds the unit. The Up step then adds 1, giving -4, which
  // is closer to zero.
  EXPECT_EQ(form.EditJedn->text(), QString::fromUtf8("-5 kN"));
  form.UpDownJedn->click(UpDownButton::Up);
  EXPECT_EQ(form.EditJedn->text(), QString::fromUtf8("-4 kN"));
  const TNonlinearSupportRec r = form.answer();
  // The active field of a component holds its number, 3 for Z, not a plain 1.
  EXPECT_EQ(r.components[2].active, 3);
  EXPECT_EQ(r.components[2].oneSided, 1);
  EXPECT_EQ(r.components[2].threshold, -4.0f);
}

TEST_F(BoundaryDialogs, FrictionOnZThenAGapOnXLeavesNoFriction) {
  NonlinearSupportRequest request;
  request.kind = ModelKind::PlaneFrame;
  request.supported = kXZ;
  TFormNielinPdp form(context, request);
  // With both X and Z supported nothing is chosen beforehand: 0 means no component, and the kinds
  // stay disabled until one is picked.
  EXPECT_EQ(form.shownComponent(), 0);
  EXPECT_FALSE(form.RadioButtonJedno->isEnabled());
  form.RadioButtonXYZ[2]->click();
  form.RadioButtonOgran->click();
  EXPECT_FALSE(form.CheckBoxZTarciem->isEnabled());  // never for a limited support in kind 4
  form.RadioButtonJedno->click();
  ASSERT_TRUE(form.CheckBoxZTarciem->isEnabled());
  form.CheckBoxZTarciem->click();
  EXPECT_TRUE(form.EditMi->isEnabled());
  EXPECT_FALSE(form.RadioButtonXYZ[0]->isEnabled());  // X carries the friction now
  // The number uses a decimal comma and is left without Enter. X is disabled at this point and
  // click() on a disabled button does nothing, so the handler is called directly, with the
  // component number 1.
  type(form.EditMi, "0,3");
  // Z is stored with friction 0.3 as X is chosen.
  form.RadioButtonComponentClick(1);
  EXPECT_EQ(form.shownComponent(), 1);
  form.RadioButtonZLuzem->click();
  // The kind buttons now describe X, so Z's one-sided choice is no longer displayed, though it is
  // kept and returns in the answer.
  EXPECT_FALSE(form.RadioButtonJedno->isChecked());
  EXPECT_TRUE(form.RadioButtonZLuzem->isChecked());
  EXPECT_FALSE(form.CheckBoxZTarciem->isEnabled());
  EXPECT_TRUE(form.EditLuzPl->isEnabled());
  const TNonlinearSupportRec r = form.answer();
  // Z keeps its one-sided kind and X gets its gap. Friction on Z would act along X, which the gap
  // has taken, so both the friction kind and the 0.3 are reset to zero.
  EXPECT_EQ(r.components[2].oneSided, 1);
  EXPECT_EQ(r.components[0].gap, 1);
  EXPECT_EQ(r.frictionKind, 0);
  EXPECT_EQ(r.friction, 0.0f);
}

// X and Z are both supported, as in the test before, but the active component in the record
// decides: the form opens on 3 instead of 0.
TEST_F(BoundaryDialogs, AStoredRecordIsShown) {
  NonlinearSupportRequest request;
  request.kind = ModelKind::PlaneFrame;
  request.supported = kXZ;
  request.record.active = 1;
  request.record.components[2].active = 3;
  request.record.components[2].oneSided = 1;
  request.record.components[2].threshold = -2.5f;
  request.record.frictionKind = 3;
  request.record.friction = 0.25f;
  TFormNielinPdp form(context, request);
  EXPECT_EQ(form.shownComponent(), 3);
  EXPECT_TRUE(form.RadioButtonJedno->isChecked());
  EXPECT_EQ(form.EditJedn->text(), QString::fromUtf8("-2,5 kN"));
  EXPECT_TRUE(form.CheckBoxZTarciem->isChecked());
  EXPECT_EQ(form.EditMi->text(), QString::fromUtf8("0,25"));
}

// The forms are not shown, so isVisible() would be false for every control. isHidden() reports
// whether a control was hidden explicitly, which is what the rows test.
TEST_F(BoundaryDialogs, WinklerRowsFollowTheModelKind) {
  struct Row {
    ModelKind kind;
    bool length, tangential, sides;
  };
  const Row rows[] = {
      {ModelKind::PlaneTruss, true, false, false}, {ModelKind::PlaneFrame, true, true, false},
      {ModelKind::Grillage, true, false, false},   {ModelKind::Disc, false, true, false},
      {ModelKind::Plate, false, false, false},     {ModelKind::Solid, false, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    WinklerRequest request;
    request.kind = r.kind;
    // Side 1 must tick RadioButtonNiebieska in every kind, including those where the button is
    // hidden, so the stored side isn't lost.
    request.type.side = 1;
    TFormWinkler form(context, request);
    EXPECT_EQ(!form.EditMin->isHidden(), r.length);
    EXPECT_EQ(!form.CheckBoxStyczna->isHidden(), r.tangential);
    EXPECT_EQ(!form.CheckBoxTarcie->isHidden(), r.tangential);
    EXPECT_EQ(!form.RadioButtonNiebieska->isHidden(), r.sides);
    EXPECT_TRUE(form.RadioButtonNiebieska->isChecked());
  }
}

TEST_F(BoundaryDialogs, WinklerNonlinearGroupIsReadOnlyWhileMIsDown) {
  WinklerRequest request;
  request.kind = ModelKind::PlaneFrame;
  TFormWinkler form(context, request);
  EXPECT_TRUE(form.GroupBoxNielin->isHidden());
  const int shortHeight = form.height();
  // setChecked emits no clicked signal, unlike the click() further down, and the group is still
  // hidden here. The setting is therefore present in the controls without having been switched on.
  form.RadioButtonJedno->setChecked(true);
  type(form.EditJg, "20");
  form.EditJg->typeKey(kEnterKey);
  EXPECT_EQ(form.EditJg->text(), QString::fromUtf8("-20 kPa"));
  // Left up, the nonlinear settings are not taken.
  EXPECT_EQ(form.answer().oneSided, 0);
  form.SpeedButtonNielin->click();
  EXPECT_FALSE(form.GroupBoxNielin->isHidden());
  EXPECT_GT(form.height(), shortHeight);
  // The radio button is already checked, but click() still emits clicked, and after it friction
  // must be available.
  form.RadioButtonJedno->click();
  EXPECT_TRUE(form.CheckBoxTarcie->isEnabled());
  form.CheckBoxTarcie->click();
  // Friction brings the tangential stiffness with it: its box gets ticked and its edit appears.
  EXPECT_TRUE(form.CheckBoxStyczna->isChecked());
  EXPECT_FALSE(form.EditSt->isHidden());
  type(form.EditMi, "0,4");
  type(form.EditC, "0");
  form.EditC->typeKey(kEnterKey);
  // A bedding of zero is not accepted: Enter replaces it with 10.
  EXPECT_EQ(form.EditC->text(), QString::fromUtf8("10 MPa/m"));
  form.UpDownMin->click(UpDownButton::Up);
  EXPECT_EQ(form.EditMin->text(), QString::fromUtf8("1,50 m"));
  form.EditOpis->setText("piasek");
  const TSubsoilTypeRec t = form.answer();
  EXPECT_EQ(t.description, "piasek");
  EXPECT_EQ(t.bedding, 10.0f);
  EXPECT_EQ(t.tangential, 1);
  // Nothing was typed into the tangential edit, so this 10 comes from the form itself.
  EXPECT_EQ(t.tangentialBedding, 10.0f);
  EXPECT_EQ(t.maxElementLength, 1.5f);
  EXPECT_EQ(t.oneSided, 1);
  // The -20 entered while the group was hidden counts now that the group is open.
  EXPECT_EQ(t.upperLimit, -20.0f);
  // 0.4 has no exact binary form, hence the tolerant comparison; the values above, such as 1.5 and
  // -20, are exact.
  EXPECT_FLOAT_EQ(t.friction, 0.4f);
}

TEST_F(BoundaryDialogs, WinklerTangentialStiffnessShowsItselfByItsValue) {
  WinklerRequest request;
  request.kind = ModelKind::SpaceFrame;
  request.type = {};
  request.type.bedding = 25;
  request.type.tangential = 1;
  request.type.tangentialBedding = 10;
  request.type.maxElementLength = 2;
  TFormWinkler form(context, request);
  // Text filled in from a record has two decimals and no space before the unit, unlike the "10
  // MPa/m" left by Enter.
  EXPECT_EQ(form.EditC->text(), QString::fromUtf8("25,00MPa/m"));
  EXPECT_FALSE(form.EditSt->isHidden());
  form.UpDownSt->click(UpDownButton::Down);
  // One step down takes the stored 10 to 0, and at zero the edit hides itself and its box is
  // unticked.
  EXPECT_EQ(form.EditSt->text(), QString::fromUtf8("0,00MPa/m"));
  EXPECT_TRUE(form.EditSt->isHidden());
  EXPECT_FALSE(form.CheckBoxStyczna->isChecked());
  // The hidden edit still accepts keys. Enter on a nonzero 7 reverses the effect: the edit
  // reappears and the box is ticked again.
  type(form.EditSt, "7");
  form.EditSt->typeKey(kEnterKey);
  EXPECT_FALSE(form.EditSt->isHidden());
  EXPECT_TRUE(form.CheckBoxStyczna->isChecked());
}

}  // namespace
}  // namespace tarvo
