// The dialogs of ground deformation, masses and rotation offscreen: what
// each model kind offers, the read-only form, the up-downs and what the
// dialogs answer.

#include "vavez/window/loads/displacement_mass_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

// GoogleTest builds a new fixture for each test, so the default context and number format start
// afresh and nothing passes from one test to the next.
class DisplacementMassDialogs : public ::testing::Test {
 protected:
  // Qt needs a QApplication before the first widget is built, so this runs ahead of each test
  // body.
  void SetUp() override { ensureApplication(); }
  DialogContext context;
  NumberFormat format;
};

// The forms are never opened here. isVisibleTo(&form) tells whether a widget would show if its
// form did, while isVisible would be false throughout.
TEST_F(DisplacementMassDialogs, GroundDeformationDirectionsByModelKind) {
  const struct {
    ModelKind kind;
    bool x, y, z, plane;
    // Just the first letter is read: X expects axis 1 and anything else expects axis 3. A row
    // starting with Y would need the comparison below extended.
    const char* checked;
  } rows[] = {
      {ModelKind::PlaneFrame, true, false, true, false, "X"}, {ModelKind::SpaceFrame, true, true, true, false, "X"},
      {ModelKind::Grillage, false, false, true, false, "Z"},  {ModelKind::Plate, false, false, true, true, "Z"},
      {ModelKind::Solid, true, true, true, true, "X"},        {ModelKind::StraightBeam, true, true, false, false, "X"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    // A new record per row, with no axis set, leaves the choice of the checked direction to the
    // form.
    TDisplacementTypeRec t;
    t.shape = TDisplacementTypeRec::kLinear;
    TFormSzkody form(context, {row.kind, "Rozpełzanie", t, false}, format);
    EXPECT_EQ(form.RadioButtonX->isVisibleTo(&form), row.x);
    EXPECT_EQ(form.RadioButtonY->isVisibleTo(&form), row.y);
    EXPECT_EQ(form.RadioButtonZ->isVisibleTo(&form), row.z);
    EXPECT_EQ(form.CheckBoxPlaszcz->isVisibleTo(&form), row.plane);
    EXPECT_EQ(form.answer().axis, row.checked[0] == 'X' ? 1 : 3);
  }
}

TEST_F(DisplacementMassDialogs, BulgeAsksARadiusAndTheReadOnlyFormShowsTheType) {
  TDisplacementTypeRec t;
  t.shape = TDisplacementTypeRec::kHollow;
  // The sign is dropped on display: -150 reads "150 m" as a radius. The end value 30 has no
  // visible field, because this shape hides EditKoniec.
  t.start = -150;
  t.end = 30;
  t.axis = 3;
  t.name = "Szkoda";
  TFormSzkody form(context, {ModelKind::SpaceFrame, "Wklęśnięcie", t, true}, format);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Wklęśnięcie"));
  EXPECT_EQ(form.LabelPocz->text(), QString::fromUtf8("Promień"));
  EXPECT_FALSE(form.EditKoniec->isVisibleTo(&form));
  EXPECT_EQ(form.EditPocz->text(), QString::fromUtf8("150 m"));
  EXPECT_EQ(form.EditOpis->text(), "Szkoda");
  EXPECT_FALSE(form.GroupBox1->isEnabled());
  EXPECT_FALSE(form.SpeedButtonAnuluj->isVisibleTo(&form));
  EXPECT_FALSE(form.UpDownPocz->isVisibleTo(&form));
  EXPECT_TRUE(form.RadioButtonZ->isChecked());

  // The same record with the last flag false gives a form whose fields can be changed. The comma
  // is the decimal separator, so the text below stands for 1.5.
  TFormSzkody entry(context, {ModelKind::SpaceFrame, "Wybrzuszenie", t, false}, format);
  entry.EditPocz->setText("1,5 m");
  entry.UpDownPocz->click(UpDownButton::Down);
  EXPECT_EQ(entry.EditPocz->text(), QString::fromUtf8("1 m"));  // never below 1 m
}

// The two value columns are opposites in every row: a kind that offers no speed starts with the
// acceleration chosen, and the acceleration field shows only then.
TEST_F(DisplacementMassDialogs, RotationDialogByModelKind) {
  const struct {
    ModelKind kind;
    bool speedOffered, accelerationChosen, axisGroup, lengthRow;
    const char* inPlane;
  } rows[] = {
      {ModelKind::PlaneTruss, true, false, true, false, "W płaszczyźnie XZ"},
      {ModelKind::PlaneFrame, true, false, true, true, "W płaszczyźnie XZ"},
      {ModelKind::Grillage, false, true, true, true, "W płaszczyźnie XY"},
      {ModelKind::SpaceFrame, true, false, false, true, "W płaszczyźnie XY"},
      {ModelKind::Plate, false, true, true, false, "W płaszczyźnie XY"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    RotationRequest request;
    request.kind = row.kind;
    // The length row follows the request and not the model kind, so this column is both the input
    // and the expected result.
    request.lengthShown = row.lengthRow;
    TFormObroty form(context, request, format, 1e-6f);
    EXPECT_EQ(form.RadioButtonObr->isVisibleTo(&form), row.speedOffered);
    EXPECT_EQ(form.RadioButtonEps->isChecked(), row.accelerationChosen);
    EXPECT_EQ(form.EditEps->isVisibleTo(&form), row.accelerationChosen);
    EXPECT_EQ(form.GroupBoxOs->isVisibleTo(&form), row.axisGroup);
    EXPECT_EQ(form.EditDl->isVisibleTo(&form), row.lengthRow);
    // RadioButtonXY keeps its name but not its plane: for the plane truss and plane frame its text
    // speaks of XZ.
    EXPECT_EQ(form.RadioButtonXY->text(), QString::fromUtf8(row.inPlane));
    EXPECT_EQ(form.SpeedButtonAnuluj->text(), "Anuluj");
  }
}

// One form is driven through its up-downs and asked for three answers, then a second one shows
// stored values from the same request.
TEST_F(DisplacementMassDialogs, RotationUpDownsAndAnswers) {
  RotationRequest request;
  request.kind = ModelKind::PlaneFrame;
  request.lengthShown = true;
  // An existing rotation turns the cancel button into "Usuń"; without this flag the previous test
  // finds "Anuluj".
  request.hasRotation = true;
  TFormObroty form(context, request, format, 1e-6f);
  EXPECT_EQ(form.SpeedButtonAnuluj->text(), QString::fromUtf8("Usuń"));
  // Down gives 10 and Up gives 20 again, so one press is worth 10 obr/min.
  form.UpDownObr->click(UpDownButton::Down);
  EXPECT_EQ(form.EditObr->text(), QString::fromUtf8("10 obr/min"));
  form.UpDownObr->click(UpDownButton::Up);
  EXPECT_EQ(form.EditObr->text(), QString::fromUtf8("20 obr/min"));
  form.UpDownDl->click(UpDownButton::Down);
  form.UpDownDl->click(UpDownButton::Down);
  EXPECT_EQ(form.EditDl->text(), QString::fromUtf8("0,5 m"));
  // Nothing is clicked here, so the form has to react to the button's change of state by showing
  // EditEps and moving the axis choice.
  form.RadioButtonEps->setChecked(true);
  EXPECT_TRUE(form.EditEps->isVisibleTo(&form));
  EXPECT_TRUE(form.RadioButtonZ->isChecked());  // chosen with an acceleration on a plane frame
  // The modal result decides the end: OK gives OK, Abort gives Removed and Cancel gives Closed.
  // Asking does not use the form up, so all three can be tried on one form.
  const RotationAnswer ok = form.answer(ModalResult::OK);
  EXPECT_EQ(ok.end, RotationEnd::OK);
  EXPECT_FALSE(ok.speedChosen);
  // The acceleration was never typed, so 1 is the form's own starting value, while 0.5 comes from
  // the two presses on UpDownDl.
  EXPECT_EQ(ok.acceleration, 1);
  EXPECT_EQ(ok.maxElementLength, 0.5);
  EXPECT_FALSE(ok.inPlaneXY);
  EXPECT_EQ(form.answer(ModalResult::Abort).end, RotationEnd::Removed);
  EXPECT_EQ(form.answer(ModalResult::Cancel).end, RotationEnd::Closed);

  // Viewing: the values as stored, nothing to change, no "Usuń".
  request.view = true;
  // With speed 0 and acceleration 2 the form has to pick the acceleration by itself, and
  // twoAxisPoints makes it check RadioButtonXY. hasRotation is still true from above, yet viewing
  // hides the remove button.
  request.speed = 0;
  request.acceleration = 2;
  request.twoAxisPoints = true;
  TFormObroty view(context, request, format, 1e-6f);
  EXPECT_TRUE(view.RadioButtonEps->isChecked());
  EXPECT_TRUE(view.RadioButtonXY->isChecked());
  EXPECT_FALSE(view.GroupBoxWart->isEnabled());
  EXPECT_FALSE(view.SpeedButtonAnuluj->isVisibleTo(&view));
}

// The label is recalculated from the multiplier and changes unit with size: 2500 at multiplier 1
// reads "2,5000 t", and 0 falls back to kilograms.
TEST_F(DisplacementMassDialogs, SelfMassFollowsTheMultiplier) {
  TFormMasaWlasna form(context, 1, 2500, format);
  EXPECT_EQ(form.EditMnoznik->text(), QString::fromUtf8("1"));
  EXPECT_EQ(form.LabelMasa->text(), QString::fromUtf8("2,5000 t"));
  // Ten presses bring the multiplier from 1 to exactly 0.
  for (int i = 0; i < 10; ++i) form.UpDownMnoznik->click(UpDownButton::Down);
  EXPECT_EQ(form.multiplier(), 0);
  EXPECT_EQ(form.LabelMasa->text(), QString::fromUtf8("0,0000 kg"));
}

// The list shows rounded text, but the replacement must receive the stored number: 12.123456 reads
// "12,1235 kg", and matching on 12.1235 would not find the original mass.
TEST_F(DisplacementMassDialogs, ReplacementTakesTheValueBehindTheLine) {
  std::vector<float> values = {12.123456f, 40};
  std::vector<std::pair<float, float>> done;
  // The first callback supplies the values and the second carries out a replacement. Both capture
  // locals by reference, so values and done must outlive the form.
  MassReplacement replacement{[&] { return values; },
                              [&](float from, float to) {
                                done.push_back({from, to});
                                // Changing the source lets the test see that the form reads the
                                // values again: row 0 turns from 12,1235 into 30,0000.
                                values[0] = to;
                              }};
  TFormZamienMasy form(context, replacement, format, 1e-6f);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Zamiana mas"));
  ASSERT_EQ(form.ListBoxWar->count(), 2);
  EXPECT_EQ(form.ListBoxWar->item(0)->text(), QString::fromUtf8("12,1235 kg"));
  EXPECT_FALSE(form.SpeedButtonZamien->isEnabled());
  form.ListBoxWar->setCurrentRow(0);
  EXPECT_TRUE(form.SpeedButtonZamien->isEnabled());
  form.EditNowa->setText("30 kg");
  form.SpeedButtonZamien->click();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].first, 12.123456f);
  EXPECT_EQ(done[0].second, 30);
  EXPECT_EQ(form.ListBoxWar->item(0)->text(), QString::fromUtf8("30,0000 kg"));
  // The button is off again after a replacement, so the next one needs a new choice in the list.
  EXPECT_FALSE(form.SpeedButtonZamien->isEnabled());
}

TEST_F(DisplacementMassDialogs, SummaryHidesEmptyLabels) {
  // The first string becomes the window title and the second goes to LabelCiezar. The two empty
  // ones must hide their labels and not leave blank lines.
  MassSummary s{"Cały model", "Ciężar: 0,1570 kN", "Masa: 16,0041 kg", "", "Pole belek: 0,6000 m^2", ""};
  TFormMasaPole form(context, s);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Cały model"));
  EXPECT_EQ(form.LabelCiezar->text(), QString::fromUtf8("Ciężar: 0,1570 kN"));
  EXPECT_FALSE(form.LabelSkup->isVisibleTo(&form));
  EXPECT_TRUE(form.Labelbelki->isVisibleTo(&form));
  EXPECT_FALSE(form.LabelPlaskie->isVisibleTo(&form));
}

}  // namespace
}  // namespace tarvo
