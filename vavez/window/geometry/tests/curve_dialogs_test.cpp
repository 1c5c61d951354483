// The arc, spiral and cable dialogs offscreen: what they show at first use
// and restored, their rules between controls, and what "OK" keeps or
// refuses.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "vavez/window/geometry/arc_dialog.h"
#include "vavez/window/geometry/cable_dialog.h"
#include "vavez/window/geometry/spiral_dialog.h"

namespace tarvo {
namespace {

// These dialogs need no job: each edits a settings object owned by the test and writes it on an
// accepted "OK". A second form built on the same object therefore shows what is restored. The
// messages in `ui` pile up within a test until it is assigned anew.
class CurveDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // Runs the dialog modally, pressing "OK" or whatever `answer` does.
  static ModalResult run(TarvoDialog& form, const DialogAnswer& answer = [](QDialog& d) { pressButton(d, "ButtonOK"); }) {
    // The script has to be in place before showModal(), which blocks until the dialog closes.
    ModalDialogScript script;
    script.then(answer);
    const ModalResult r = form.showModal();
    EXPECT_TRUE(script.unanswered().isEmpty());
    return r;
  }
  // Two materials and one section, so that a choice other than the first can be told from the
  // default.
  MaterialSectionNames names{std::vector<std::string>{"Stal", "Drewno"}, std::vector<std::string>{"IPE 200"}};
  ScriptedUserInterface ui;
};

TEST_F(CurveDialogs, ArcDialogAtFirstUse) {
  ArcSettings kept;
  TFormLuki form(kept, ModelKind::SpaceFrame, names, ui, nullptr);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Pręty na łuku"));
  // All five are checked at the same time, which is possible only while they sit in separate
  // exclusive groups.
  for (QRadioButton* r : {form.RadioButtonKolo, form.RadioButton3P, form.RadioButtonPK, form.RadioButtonPrzSr,
                          form.RadioButtonPoLuku})
    EXPECT_TRUE(r->isChecked()) << r->objectName().toStdString();
  EXPECT_EQ(form.EditL->text(), "20");
  // The form has not been shown yet, so isVisible() would be false for every child.
  // isVisibleTo(&form) tells whether the control would appear together with the form.
  EXPECT_FALSE(form.EditH->isVisibleTo(&form));
  EXPECT_FALSE(form.EditK->isVisibleTo(&form));
  EXPECT_TRUE(form.RadioButtonPrzX->isVisibleTo(&form));
  // Row 1 of the list is the second material, stored as 2 below: the settings count from one. The
  // section stays on its first row and is stored as 1.
  form.ComboBoxMat->setCurrentIndex(1);
  ASSERT_EQ(run(form), ModalResult::OK);
  EXPECT_EQ(kept.ArcKind, 1);
  EXPECT_EQ(kept.ArcGivenBy, 1);
  EXPECT_EQ(kept.BarCount, 20);
  EXPECT_EQ(kept.DivideAlongArc, 1);
  EXPECT_EQ(kept.SectionAxisMode, 4);
  EXPECT_EQ(kept.ArcAngle, 0);
  EXPECT_EQ(kept.ArcMaterial, 2);
  EXPECT_EQ(kept.ArcSection, 1);

  // A plane frame has no global-axis options, a plane truss no axis group.
  ArcSettings other;
  // This form and the next are built but never run; what is checked is already decided by their
  // constructors from the kind and the names.
  TFormLuki frame(other, ModelKind::PlaneFrame, {}, ui, nullptr);
  EXPECT_FALSE(frame.RadioButtonPrzX->isVisibleTo(&frame));
  EXPECT_FALSE(frame.GroupBoxElement->isVisibleTo(&frame));
  TFormLuki truss(other, ModelKind::PlaneTruss, {}, ui, nullptr);
  EXPECT_FALSE(truss.GroupBoxPrz->isVisibleTo(&truss));
}

TEST_F(CurveDialogs, ArcDialogRestoresEachKind) {
  // `choose` works on the first dialog before "OK", `check` on a second one opened from the
  // settings the first left.
  struct Case {
    const char* name;
    std::function<void(TFormLuki&)> choose;
    std::function<void(TFormLuki&)> check;
  };
  const std::vector<Case> cases{
      {"elliptic, half, ratio 3",
       [](TFormLuki& f) {
         f.RadioButtonEli->click();
         f.EditK->setText("3");
         f.EditL->setText("12");
       },
       [](TFormLuki& f) {
         EXPECT_TRUE(f.RadioButtonEli->isChecked());
         // `choose` did not click this button; the elliptic kind comes back with it selected. The
         // two controls checked next are not offered for this kind.
         EXPECT_TRUE(f.RadioButton18->isChecked());
         EXPECT_FALSE(f.RadioButtonPK->isVisibleTo(&f));
         EXPECT_FALSE(f.RadioButtonR->isVisibleTo(&f));
         EXPECT_TRUE(f.EditK->isVisibleTo(&f));
         EXPECT_EQ(f.LabelK->text(), QString::fromUtf8("Długi do"));
         EXPECT_FALSE(f.CheckBoxWgPowloki->isVisibleTo(&f));
         EXPECT_EQ(f.EditL->text(), "12");
       }},
      {"parabolic by rise 2",
       [](TFormLuki& f) {
         f.RadioButtonPara->click();
         f.RadioButtonWys->click();
         f.EditH->setText("2 m");
       },
       [](TFormLuki& f) {
         EXPECT_TRUE(f.RadioButtonPara->isChecked());
         EXPECT_TRUE(f.RadioButtonWys->isChecked());
         EXPECT_EQ(f.EditH->text(), "2 m");
         EXPECT_EQ(f.LabelH->text(), QString::fromUtf8("Wysokość"));
         // The choices offered depend on the kind: this button is hidden here, while RadioButtonPK
         // is hidden for the elliptic kind above.
         EXPECT_FALSE(f.RadioButton18->isVisibleTo(&f));
         EXPECT_TRUE(f.RadioButtonPK->isChecked());
       }},
      // The count 0 selects the joining of existing nodes again.
      {"existing division",
       [](TFormLuki& f) { f.CheckBoxWgPowloki->click(); },
       [](TFormLuki& f) {
         EXPECT_TRUE(f.RadioButtonKolo->isChecked());
         EXPECT_EQ(f.EditL->text(), "0");
         // The box itself comes back unchecked; the choice survives only as the 0 in EditL.
         EXPECT_FALSE(f.CheckBoxWgPowloki->isChecked());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArcSettings kept;
    {
      TFormLuki first(kept, ModelKind::SpaceFrame, names, ui, nullptr);
      c.choose(first);
      ASSERT_EQ(run(first), ModalResult::OK);
    }
    // The first form is destroyed by now, so whatever this one shows has passed through `kept`.
    TFormLuki again(kept, ModelKind::SpaceFrame, names, ui, nullptr);
    c.check(again);
  }
}

TEST_F(CurveDialogs, ArcDialogRulesOfOK) {
  {
    SCOPED_TRACE("a rise of 0 is refused and the dialog stays open");
    ArcSettings kept;
    TFormLuki form(kept, ModelKind::PlaneFrame, names, ui, nullptr);
    form.RadioButtonWys->click();
    form.EditH->setText("0");
    // The handler is called directly instead of through run(): after a refusal the dialog stays
    // open, and a modal run with a single press of "OK" would never end.
    form.ButtonOKClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
    EXPECT_EQ(ui.messages()[0].text, "Wartość musi być większa od zera");
    // The refused text is replaced by a usable value, so a second "OK" could go through.
    EXPECT_EQ(form.EditH->text(), "1 m");
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    // Still the default. An accepted circle would have stored 1, as in the first-use test, so the
    // refusal left the settings untouched.
    EXPECT_EQ(kept.ArcKind, 0);
  }
  {
    SCOPED_TRACE("a given angle above 180° divides along the arc");
    // The blocks share `ui`, and the refusal above left its message there.
    ui = ScriptedUserInterface{};
    ArcSettings kept;
    TFormLuki form(kept, ModelKind::PlaneFrame, names, ui, nullptr);
    form.RadioButtonZad->click();
    EXPECT_TRUE(form.EditK->isVisibleTo(&form));
    EXPECT_EQ(form.EditK->text(), QString::fromUtf8("60°"));
    form.EditK->setText(QString::fromUtf8("200°"));
    // Asks for a division along the chord, which the 200° just entered rules out, so "OK" has
    // something to correct.
    form.RadioButtonPoCieciwie->click();
    form.ButtonOKClick();
    // Unlike the refusal above, this message goes with an accepted "OK": the division is switched
    // to the arc and the angle of 200 is stored as typed.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Wprowadzono równy podział łuku");
    EXPECT_EQ(kept.DivideAlongArc, 1);
    EXPECT_EQ(kept.ArcAngle, 200);
  }
  {
    SCOPED_TRACE("a proportion is capped at a half circle");
    ArcSettings kept;
    TFormLuki form(kept, ModelKind::PlaneFrame, names, ui, nullptr);
    form.RadioButtonProp->click();
    EXPECT_EQ(form.EditH->text(), "0,2");
    EXPECT_EQ(form.LabelHh->text(), "H/Podstawa");
    // A half circle has the height r over the base 2r, a ratio of 0.5. The 0.8 entered lies above
    // that and is cut to it.
    form.EditH->setText("0,8");
    form.ButtonOKClick();
    EXPECT_EQ(kept.ArcParameter, 0.5);
  }
}

TEST_F(CurveDialogs, SpiralDialogRestoresItsValues) {
  SpiralSettings kept;
  {
    // The braces describe the pick: its distance, here 2.5 m, whether a motif is carried, and
    // whether its elements are plane. At first use the distance becomes the start radius.
    TFormSpirala first(kept, {2.5, false, false}, names, ui, nullptr);
    EXPECT_EQ(first.EditR->text(), "2,5 m");
    EXPECT_EQ(first.EditKat->text(), QString::fromUtf8("10°"));
    EXPECT_EQ(first.EditKatS->text(), QString::fromUtf8("180°"));
    first.EditDl->setText("1 m");
    // QLineEdit::setText() does not send textEdited, which Qt keeps for changes made by the user.
    // The signal is sent by hand because the dialog selects the button in response to it.
    emit first.EditDl->textEdited("1 m");
    EXPECT_TRUE(first.RadioButtonDl->isChecked()) << "typing selects the button";
    first.EditAr->setText("0,5 m");
    emit first.EditAr->textEdited("0,5 m");
    ASSERT_EQ(run(first), ModalResult::OK);
  }
  EXPECT_EQ(kept.StartRadius, 2.5);
  EXPECT_EQ(kept.ElementLength, 1);
  // The element is given either by length or by angle; the one not chosen is stored as 0, and that
  // is how the reopened dialog knows which button to check.
  EXPECT_EQ(kept.ElementAngle, 0);
  EXPECT_EQ(kept.RadiusGrowth, 0.5);
  EXPECT_EQ(kept.LogarithmicSpiral, 0);
  // 18 agrees with the 180° and the 10° shown at first use, although the element has been given by
  // length since.
  EXPECT_EQ(kept.ElementCount, 18);
  // Reopened on another pick, the kept radius is shown.
  TFormSpirala again(kept, {4, false, false}, names, ui, nullptr);
  // The new pick lies at 4 m, yet the stored 2.5 wins. With a motif it is the other way round, as
  // the next test shows.
  EXPECT_EQ(again.EditR->text(), "2,5 m");
  EXPECT_TRUE(again.RadioButtonDl->isChecked());
  EXPECT_TRUE(again.RadioButtonAr->isChecked());
  EXPECT_EQ(again.EditAr->text(), "0,5 m");
}

TEST_F(CurveDialogs, SpiralDialogCarryingAMotif) {
  SpiralSettings kept;
  // An earlier use is imitated with a radius of 2, different from the 3 of the pick, so that the
  // two sources can be told apart.
  kept.StartRadius = 2;
  kept.ElementAngle = 30;
  kept.ElementCount = 4;
  kept.TurnHeight = 1;
  TFormSpirala form(kept, {3, true, false}, names, ui, nullptr);
  EXPECT_EQ(form.GroupBoxPodzial->title(), " Motyw ");
  EXPECT_FALSE(form.UpDownR->isVisibleTo(&form));
  // With a motif the radius is fixed by the pick: the edit only shows it, and its arrows are
  // hidden.
  EXPECT_TRUE(form.EditR->isReadOnly());
  EXPECT_FALSE(form.GroupBoxElement->isVisibleTo(&form));
  EXPECT_EQ(form.EditR->text(), "3 m") << "the new pick's distance, not the kept radius";
  ASSERT_EQ(run(form), ModalResult::OK);
  // "OK" replaces the stored 2 by the distance of the pick.
  EXPECT_EQ(kept.StartRadius, 3);

  // Plane elements of a 3D object are carried by angle only.
  TFormSpirala plane(kept, {3, true, true}, names, ui, nullptr);
  EXPECT_TRUE(plane.RadioButtonKat->isChecked());
  EXPECT_FALSE(plane.RadioButtonDl->isVisibleTo(&plane));
}

TEST_F(CurveDialogs, SpiralDialogRefusesDivisionsWithoutAStep) {
  struct Case {
    const char* name;
    QString radius, length;
    const char* message;
    const char* resetEdit;
  };
  // On a radius of 1 m the longest chord is the diameter, 2 m. The first case sits exactly on that
  // limit and is already refused; the second, 3 m, fits nowhere in the circle. A null `resetEdit`
  // means the case does not look at the edits afterwards.
  for (const Case& c : {Case{"2 m on 1 m", "1 m", "2 m", "Za duża długość elementu", nullptr},
                        Case{"3 m on 1 m", "1 m", "3 m", "Za duża długość elementu", nullptr},
                        Case{"length 0", "1 m", "0", "Nie może być zerowa długość", "EditDl"},
                        Case{"radius emptied", "", "1 m", "Promień nie być zerowy", "EditR"}}) {
    SCOPED_TRACE(c.name);
    ui = ScriptedUserInterface{};
    SpiralSettings kept;
    TFormSpirala form(kept, {1, false, false}, names, ui, nullptr);
    form.EditR->setText(c.radius);
    form.EditDl->setText(c.length);
    // Sent by hand, as setText() alone would neither select the length nor refresh the fields that
    // depend on it.
    emit form.EditDl->textEdited(c.length);
    // Without a radius the dependent angle cannot be worked out, and its edit is left empty
    // instead of showing an old value.
    if (c.radius.isEmpty()) EXPECT_TRUE(form.EditKatS->text().isEmpty());
    form.ButtonOKClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
    EXPECT_EQ(ui.messages()[0].text, c.message);
    EXPECT_EQ(form.modalResult(), ModalResult::None);
    // The form was built with a radius of 1, so the 0 shows that nothing was written to the
    // settings.
    EXPECT_EQ(kept.StartRadius, 0);
    // A refused zero or empty text gives way to "1 m" in the edit that caused it.
    if (c.resetEdit) EXPECT_EQ(form.findChild<QLineEdit*>(c.resetEdit)->text(), "1 m");
  }
}

TEST_F(CurveDialogs, CableDialogChoicesAndForces) {
  // Shared by all the dialogs below: each opens on what the one before it stored.
  CableSettings kept;
  {
    TFormCiegna form(kept, nullptr);
    EXPECT_TRUE(form.RadioButtonSilaC->isChecked());
    EXPECT_EQ(form.EditSilaC->text(), "0 kN");
    EXPECT_TRUE(form.EditSilaC->isEnabled());
    EXPECT_FALSE(form.EditSilaR->isEnabled());
    // One choice across both groups, each edit with its button.
    form.RadioButtonSilaR->click();
    EXPECT_FALSE(form.RadioButtonSilaC->isChecked());
    EXPECT_TRUE(form.EditSilaR->isEnabled());
    EXPECT_FALSE(form.EditSilaC->isEnabled());
    // The third choice needs no force, so both edits are switched off.
    form.RadioButtonEuler->click();
    EXPECT_FALSE(form.RadioButtonSilaR->isChecked());
    EXPECT_FALSE(form.EditSilaR->isEnabled());
    EXPECT_FALSE(form.EditSilaC->isEnabled());
    form.RadioButtonSilaC->click();
    form.EditSilaC->setText("25");
    // Key 13 is Enter. It completes the typed number with its unit and turns it negative, as this
    // edit holds a compression limit.
    form.EditSilaC->typeKey(13);
    EXPECT_EQ(form.EditSilaC->text(), "-25 kN");
    // Steps the force that is not chosen. The choice must not move with it: the stored value below
    // is still the -25 of EditSilaC.
    form.UpDownSilaR->click(UpDownButton::Down);
    EXPECT_EQ(form.EditSilaR->text(), "1 kN") << "not below 1 kN";
    ASSERT_EQ(run(form), ModalResult::OK);
  }
  EXPECT_EQ(kept.CableEulerLimit, 0);
  // One field serves both forces and the sign tells them apart: negative comes from EditSilaC,
  // positive from EditSilaR.
  EXPECT_EQ(kept.CableForce, -25);
  {
    // Typed without Enter, "OK" makes it a compression limit all the same.
    TFormCiegna form(kept, nullptr);
    EXPECT_EQ(form.EditSilaC->text(), "-25 kN");
    form.EditSilaC->setText("25");
    ASSERT_EQ(run(form), ModalResult::OK);
    EXPECT_EQ(kept.CableForce, -25);
  }
  {
    TFormCiegna form(kept, nullptr);
    form.RadioButtonSilaR->click();
    form.EditSilaR->setText("25 kN");
    ASSERT_EQ(run(form), ModalResult::OK);
  }
  EXPECT_EQ(kept.CableForce, 25);
  TFormCiegna again(kept, nullptr);
  // Restored from the positive sign of 25 alone, as no separate field says which button was
  // chosen.
  EXPECT_TRUE(again.RadioButtonSilaR->isChecked());
  EXPECT_EQ(again.EditSilaR->text(), "25 kN");
}

}  // namespace
}  // namespace tarvo
