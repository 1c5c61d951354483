// The value-field, increments and tensioning dialogs offscreen: their
// layouts by mode and model kind, the arrows, the refused zero height, the
// unit of the gradient mode, and the two tensioning edits that exclude
// each other.

#include "vavez/window/loads/thermal_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "jobfiles/load_records.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

class ThermalDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  DialogContext context() {
    return {nullptr, nullptr, [this](const QString& t, int mode) { topics.push_back(t + " " + QString::number(mode)); },
            true};
  }
  ValueFieldRequest field(ValueFieldUse use, ModelKind kind, FieldMode mode, double start = 0, double end = 0) {
    return {use, kind, start, end, mode};
  }
  QStringList topics;
  ScriptedUserInterface ui;
};

TEST_F(ThermalDialogs, ValueFieldLayoutByModeAndCaptionsByUse) {
  const struct {
    FieldMode mode;
    bool ends, height;
  } rows[] = {{FieldMode::Constant, false, false},
              {FieldMode::Segment, true, false},
              {FieldMode::Arc, true, false},
              {FieldMode::Reference, true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    TFormTermika form(context(), field(ValueFieldUse::NodeTemperatures, ModelKind::SpaceFrame, row.mode, 20, 30), {}, ui);
    EXPECT_TRUE(form.modes.button(row.mode)->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{form.LabelPocz, form.LabelKon, form.EditTk, form.UpDownTk})
      EXPECT_EQ(w->isVisibleTo(&form), row.ends) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{form.LabelOdl, form.LabelOdn, form.modes.EditH, form.modes.UpDownH})
      EXPECT_EQ(w->isVisibleTo(&form), row.height) << w->objectName().toStdString();
    EXPECT_EQ(form.EditTp->text(), QString::fromUtf8("20°C"));
    EXPECT_EQ(form.EditTk->text(), QString::fromUtf8("30°C"));
    // H is not taken from the template: it opens at 1 m.
    EXPECT_EQ(form.modes.EditH->text(), "1 m");
  }
  TFormTermika temperature(context(), field(ValueFieldUse::NodeTemperatures, ModelKind::SpaceFrame, FieldMode::Constant), {}, ui);
  EXPECT_EQ(temperature.windowTitle(), QString::fromUtf8("Obciążenia termiczne"));
  EXPECT_EQ(temperature.GroupBoxTemp->title(), QString::fromUtf8(" Temperatura węzłowa "));
  EXPECT_EQ(temperature.modes.RadioButtonPlaszcz->text(), QString::fromUtf8("Płaszczyzna odniesienia"));
  TFormTermika shrinkage(context(), field(ValueFieldUse::Shrinkage, ModelKind::PlaneFrame, FieldMode::Constant, 0.03), {}, ui);
  EXPECT_EQ(shrinkage.windowTitle(), QString::fromUtf8("Obciążenie skurczem"));
  EXPECT_EQ(shrinkage.GroupBoxTemp->title(), QString::fromUtf8(" Skurcz "));
  EXPECT_EQ(shrinkage.EditTp->text(), "0,03%");
  EXPECT_EQ(shrinkage.modes.RadioButtonPlaszcz->text(), QString::fromUtf8("Linia odniesienia"));
  EXPECT_EQ(shrinkage.LabelOdn->text(), QString::fromUtf8("od linii odniesienia"));
}

TEST_F(ThermalDialogs, ValueFieldArrowsStepByUse) {
  TFormTermika shrinkage(context(), field(ValueFieldUse::Shrinkage, ModelKind::PlaneFrame, FieldMode::Reference, 1, 0.5), {}, ui);
  shrinkage.UpDownTp->click(UpDownButton::Down);
  EXPECT_EQ(shrinkage.EditTp->text(), "0%");
  shrinkage.UpDownTk->click(UpDownButton::Down);
  EXPECT_EQ(shrinkage.EditTk->text(), "-0,5%");
  shrinkage.modes.UpDownH->click(UpDownButton::Down);
  EXPECT_EQ(shrinkage.modes.EditH->text(), "1 m");
  shrinkage.modes.UpDownH->click(UpDownButton::Up);
  EXPECT_EQ(shrinkage.modes.EditH->text(), "2 m");
  TFormTermika temperature(context(), field(ValueFieldUse::NodeTemperatures, ModelKind::PlaneFrame, FieldMode::Constant, 5), {}, ui);
  temperature.UpDownTp->click(UpDownButton::Up);
  EXPECT_EQ(temperature.EditTp->text(), QString::fromUtf8("15°C"));
}

TEST_F(ThermalDialogs, ZeroHeightIsRefusedAndTheDialogStaysOpen) {
  TFormTermika form(context(), field(ValueFieldUse::NodeTemperatures, ModelKind::SpaceFrame, FieldMode::Reference, 0, 10), {}, ui);
  ModalDialogScript script;
  script.then([&](QDialog&) {
    form.modes.EditH->setText("0 m");
    form.ButtonOKClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.modes.EditH->text(), "1 m");
    form.modes.EditH->setText("2.5 m");
    form.ButtonOKClick();
  });
  ASSERT_EQ(form.showModal(), ModalResult::OK);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "UWAGA");
  EXPECT_EQ(ui.messages()[0].text, QString::fromUtf8("Wysokość nie może być zerem").toStdString());
  const ValueFieldAnswer a = form.answer();
  EXPECT_EQ(a.mode, FieldMode::Reference);
  EXPECT_EQ(a.end, 10);
  ASSERT_TRUE(a.H);
  EXPECT_EQ(*a.H, 2.5);
  // Outside the reference mode no H is given, and the hidden end is read.
  form.modes.RadioButtonStale->setChecked(true);
  EXPECT_FALSE(form.answer().H);
  EXPECT_EQ(form.answer().end, 10);
}

TEST_F(ThermalDialogs, GradientOffersTheAxesOfTheModelKind) {
  const struct {
    ModelKind kind;
    bool y, z;
    const char* labelY;
    const char* reference;
  } rows[] = {
      {ModelKind::StraightBeam, true, false, "dla osi Y", "Linia odniesienia"},
      {ModelKind::PlaneFrame, true, false, "dla osi y`", "Linia odniesienia"},
      {ModelKind::Grillage, true, false, "dla osi Z", "Linia odniesienia"},
      {ModelKind::SpaceFrame, true, true, "dla osi y`", "Płaszczyzna odniesienia"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    ThermalTemplate t;
    t.mode = FieldMode::Segment;
    TFormGradient form(context(), {row.kind, t, false}, {}, ui);
    EXPECT_EQ(form.EditYp->isVisibleTo(&form), row.y);
    EXPECT_EQ(form.EditYk->isVisibleTo(&form), row.y);
    EXPECT_EQ(form.EditZp->isVisibleTo(&form), row.z);
    EXPECT_EQ(form.EditZk->isVisibleTo(&form), row.z);
    EXPECT_FALSE(form.modes.EditH->isVisibleTo(&form));
    EXPECT_EQ(form.LabelY->text(), utf8(row.labelY));
    EXPECT_EQ(form.modes.RadioButtonPlaszcz->text(), utf8(row.reference));
  }
}

TEST_F(ThermalDialogs, GradientCheckBoxChangesTheUnitNotTheNumbers) {
  ThermalTemplate t;
  t.start1 = 5, t.start2 = -3;
  TFormGradient form(context(), {ModelKind::SpaceFrame, t, false}, {}, ui);
  EXPECT_EQ(form.EditYp->text(), QString::fromUtf8("5°C"));
  form.CheckBoxGrad->click();
  EXPECT_EQ(form.EditYp->text(), QString::fromUtf8("5°C/m"));
  EXPECT_EQ(form.EditZp->text(), QString::fromUtf8("-3°C/m"));
  const GradientAnswer a = form.answer();
  EXPECT_TRUE(a.gradient);
  EXPECT_EQ(a.field.start1, 5);
  EXPECT_EQ(a.field.start2, -3);
  EXPECT_EQ(a.field.end1, 0);  // hidden in the constant mode
}

TEST_F(ThermalDialogs, TensioningEditsExcludeEachOther) {
  TFormNaciag form(context(), {12, TTensioningRec::kForce}, {});
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Obciążenie montażowe"));
  EXPECT_EQ(form.EditS->text(), "12 kN");
  EXPECT_EQ(form.EditD->text(), "0 mm");
  form.EditD->setFocus();
  form.EditD->selectAll();
  form.EditD->typeKey('3');
  EXPECT_EQ(form.EditS->text(), "0 kN");
  const TensioningTemplate a = form.answer();
  EXPECT_EQ(a.kind, TTensioningRec::kElongation);
  EXPECT_EQ(a.value, 3);

  // The force never steps below 0; the difference of length does.
  TFormNaciag steps(context(), {0.5f, TTensioningRec::kForce}, {});
  steps.UpDownS->click(UpDownButton::Down);
  EXPECT_EQ(steps.EditS->text(), "0 kN");
  steps.UpDownD->click(UpDownButton::Down);
  EXPECT_EQ(steps.EditD->text(), "-1 mm");
  EXPECT_EQ(steps.answer().kind, TTensioningRec::kElongation);
  EXPECT_EQ(steps.answer().value, -1);
  steps.EditD->setText("0 mm");
  EXPECT_EQ(steps.answer().value, 0);
}

}  // namespace
}  // namespace tarvo
