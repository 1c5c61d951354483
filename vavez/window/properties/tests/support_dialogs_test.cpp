// The support dialogs offscreen: the components each offers by model kind,
// the elastic springs' lists and keys, the foundation's edits and up-downs,
// edit mode, and the choice of components to delete.

#include "vavez/window/properties/support_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

// Components are indexed translations first (0 to 2), then rotations (3 to 5); the flag arrays,
// boxes and combos of these tests share that order.
constexpr ComponentFlags kAll{1, 1, 1, 1, 1, 1};

// Folds the six shown states into one flag array, so a mismatch is reported as a whole set rather
// than box by box.
ComponentFlags shownBoxes(const ComponentGroups& g) {
  ComponentFlags shown{};
  for (std::size_t i = 0; i < 6; ++i) shown[i] = g.shown(i) ? 1 : 0;
  return shown;
}

// Each test gets a fresh context and request, sets up the request, builds a dialog from it without
// showing it, then works its widgets and reads answer(). Within one test the request is reused, so
// whatever an earlier dialog needed stays set until it is overwritten.
class SupportDialogs : public ::testing::Test {
 protected:
  // Qt needs an application object before any widget is built. The dialogs are therefore made in
  // the test bodies, never as fixture members, which are constructed before SetUp runs.
  void SetUp() override { ensureApplication(); }
  // Sends the text through typeKey one character at a time, so the edit's own key filter applies
  // as it would for a user; setText would not show which characters are refused. Enter is not
  // sent, so a test that needs it sends it itself.
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* p = text; *p; ++p) edit->typeKey(*p);
  }
  MaterialDialogContext context;
  SupportDialogRequest request;
};

TEST_F(SupportDialogs, ComponentsOfferedByModelKind) {
  const struct {
    ModelKind kind;
    ComponentFlags offered;
  } rows[] = {
      {ModelKind::PlaneTruss, {1, 0, 1, 0, 0, 0}}, {ModelKind::SpaceTruss, {1, 1, 1, 0, 0, 0}},
      {ModelKind::StraightBeam, {1, 1, 0, 0, 0, 1}}, {ModelKind::PlaneFrame, {1, 0, 1, 0, 1, 0}},
      {ModelKind::Grillage, {0, 0, 1, 1, 1, 0}},     {ModelKind::SpaceFrame, kAll},
      {ModelKind::Axisymmetric, {1, 1, 0, 0, 0, 0}}, {ModelKind::Disc, {1, 1, 0, 0, 0, 0}},
      {ModelKind::Plate, {0, 0, 1, 1, 1, 0}},        {ModelKind::Solid, kAll},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    request.kind = r.kind;
    // True where the offered row has no rotation at all. A straight beam offers only component 5,
    // which is enough to keep its rotation group in place.
    const bool rotationsHidden = isTruss(r.kind) || r.kind == ModelKind::Axisymmetric || r.kind == ModelKind::Disc;
    request.dialog = SupportDialog::Rigid;
    TFormSztywna rigid(context, request);
    EXPECT_EQ(shownBoxes(rigid.groups), r.offered);
    EXPECT_EQ(rigid.groups.rotations->isHidden(), rotationsHidden);
    request.dialog = SupportDialog::Elastic;
    // A single stiffness in both lists is enough here, since only the visibility of the combos is
    // checked.
    request.translationList = request.rotationList = {10};
    TFormPodatna elastic(context, request);
    EXPECT_EQ(shownBoxes(elastic.groups), r.offered);
    // The elastic dialog shrinks by the rotation group's height.
    TFormPodatna full(context, SupportDialogRequest{.dialog = SupportDialog::Elastic, .kind = ModelKind::SpaceFrame});
    // Measured against a space frame dialog, which keeps both groups: a plane truss comes out 120
    // lower, a straight beam 0. The OK button must move up by the same amount.
    EXPECT_EQ(full.height() - elastic.height(), rotationsHidden ? 120 : 0);
    EXPECT_EQ(full.ButtonOK->y() - elastic.ButtonOK->y(), rotationsHidden ? 120 : 0);
    // Tested with isHidden because the dialog is never shown: isVisible would be false for each
    // child, whatever the dialog had decided.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(!elastic.combos[i]->isHidden(), elastic.groups.shown(i)) << i;
    // The axial direction is worded differently in the two dialogs, so each caption is checked on
    // its own.
    if (r.kind == ModelKind::Axisymmetric) {
      EXPECT_EQ(rigid.groups.boxes[0]->text(), QString::fromUtf8("Promień"));
      EXPECT_EQ(rigid.groups.boxes[1]->text(), QString::fromUtf8("Poosiowo"));
      EXPECT_EQ(elastic.groups.boxes[1]->text(), QString::fromUtf8("Po osi"));
    }
  }
}

TEST_F(SupportDialogs, RigidTakesTheTickedAndKeepsHiddenFlags) {
  request.kind = ModelKind::PlaneFrame;
  request.type.fixed = {1, 1, 1, 0, 0, 0};  // Y is not offered in a plane frame
  // With no supports counted, the box for adding to existing ones is present but disabled.
  request.supportCount = 0;
  TFormSztywna form(context, request);
  EXPECT_FALSE(form.CheckBoxDodaj->isHidden());
  EXPECT_FALSE(form.CheckBoxDodaj->isEnabled());
  form.groups.rotationToggle->click();  // ticks Yy, the only visible rotation
  form.groups.boxes[2]->setChecked(false);
  form.EditOpis->setText("moja");
  const SupportDialogAnswer a = form.answer();
  // From {1,1,1,0,0,0}, the toggle sets component 4 and the unticked box clears component 2.
  // Component 1 has no visible box, yet its flag comes back as it went in.
  EXPECT_EQ(a.record.fixed, (ComponentFlags{1, 1, 0, 0, 1, 0}));
  EXPECT_EQ(a.description, "moja");
  EXPECT_FALSE(a.addToExisting);

  request.supportCount = 3;
  TFormSztywna adding(context, request);
  adding.CheckBoxDodaj->setChecked(true);
  EXPECT_TRUE(adding.answer().addToExisting);
}

TEST_F(SupportDialogs, ElasticListsAndEnterRewriteTheSpring) {
  request.dialog = SupportDialog::Elastic;
  request.kind = ModelKind::SpaceFrame;
  request.type.fixed = {1, 0, 0, 0, 0, 0};
  request.translationList = {5, 20};
  request.rotationList = {10};
  TFormPodatna form(context, request);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    QComboBox* box = form.combos[i];
    if (i < 3) {
      ASSERT_EQ(box->count(), 2);
      EXPECT_EQ(box->itemText(0), "5 kN/mm");
      EXPECT_EQ(box->itemText(1), "20 kN/mm");
    } else {
      ASSERT_EQ(box->count(), 1);
      EXPECT_EQ(box->itemText(0), QString::fromUtf8("10 kNm/°"));
    }
    // Enabled while its component is ticked.
    EXPECT_EQ(box->isEnabled(), i == 0);
  }
  form.groups.boxes[5]->setChecked(true);
  EXPECT_TRUE(form.combos[5]->isEnabled());
  // The cast relies on the combo being editable with a NumericEdit as its line edit; on a combo
  // that is not editable, lineEdit() is null.
  auto* edit = static_cast<NumericEdit*>(form.combos[0]->lineEdit());
  type(edit, "0");
  edit->typeKey(kEnterKey);
  // A zero is not accepted as a stiffness: Enter puts 10 in its place, which is neither of the
  // list's entries (5 and 20).
  EXPECT_EQ(form.combos[0]->currentText(), "10 kN/mm");
  type(static_cast<NumericEdit*>(form.combos[5]->lineEdit()), "2,5x");  // the x is refused
  // No Enter was sent to combo 5, so answer() itself has to read the typed "2,5", with its decimal
  // comma, as 2.5.
  const SupportDialogAnswer a = form.answer();
  EXPECT_EQ(a.record.fixed, (ComponentFlags{1, 0, 0, 0, 0, 1}));
  // Components 1 and 2 have filled combos too, but are unticked, so their stiffness is reported as
  // 0.
  EXPECT_EQ(a.record.translationStiffness, (std::array<float, 3>{10, 0, 0}));
  EXPECT_EQ(a.record.rotationStiffness, (std::array<float, 3>{0, 0, 2.5f}));
}

TEST_F(SupportDialogs, EditModeShowsTheTypeAndTakesOnlyTheDescription) {
  request.isNew = false;
  request.kind = ModelKind::SpaceFrame;
  request.type.description = "Podatna Z";
  request.type.fixed = {0, 0, 1, 0, 0, 0};
  request.type.translationStiffness = {0, 0, 7};
  request.dialog = SupportDialog::Elastic;
  TFormPodatna elastic(context, request);
  EXPECT_TRUE(elastic.SpeedButtonAnuluj->isHidden());
  EXPECT_FALSE(elastic.groups.translations->isEnabled());
  EXPECT_TRUE(elastic.combos[0]->isHidden());
  EXPECT_FALSE(elastic.combos[2]->isHidden());
  // In edit mode the stiffness is shown as a bare number, without the unit that the entries for a
  // new support carry.
  EXPECT_EQ(elastic.combos[2]->currentText(), "7");
  EXPECT_EQ(elastic.EditOpis->text(), "Podatna Z");
  elastic.EditOpis->setText("nowy");
  EXPECT_EQ(elastic.answer().description, "nowy");

  request.dialog = SupportDialog::Rigid;
  TFormSztywna rigid(context, request);
  EXPECT_TRUE(rigid.CheckBoxDodaj->isHidden());
  EXPECT_TRUE(rigid.groups.translationToggle->isHidden());
  EXPECT_FALSE(rigid.groups.rotations->isEnabled());

  request.dialog = SupportDialog::Foundation;
  request.type.beddingModulus = 10;
  request.type.blockDimensions = {2, 3, 1};
  TFormFund foundation(context, request);
  // An existing type is shown with two decimals, whereas a new one starts from the plain "10
  // MPa/m".
  EXPECT_EQ(foundation.EditC->text(), "10,00 MPa/m");
  EXPECT_EQ(foundation.EditXYZ[1]->text(), "3,00 m");
  EXPECT_TRUE(foundation.EditC->isReadOnly());
  EXPECT_TRUE(foundation.UpDownXYZ[0]->isHidden());
}

TEST_F(SupportDialogs, FoundationEditsEnterAndUpDowns) {
  request.dialog = SupportDialog::Foundation;
  TFormFund form(context, request);
  EXPECT_EQ(form.EditC->text(), "10 MPa/m");
  EXPECT_EQ(form.EditXYZ[0]->text(), "1 m");
  type(form.EditXYZ[0], "0");
  form.EditXYZ[0]->typeKey(kEnterKey);
  // Enter replaces a zero dimension with 1 m, while the 3 typed below is kept and only gains its
  // unit.
  EXPECT_EQ(form.EditXYZ[0]->text(), "1 m");
  type(form.EditXYZ[1], "3");
  form.EditXYZ[1]->typeKey(kEnterKey);
  EXPECT_EQ(form.EditXYZ[1]->text(), "3 m");
  // Steps of 0.5 m down to 0.5 m, of 10 MPa/m down to 10.
  form.UpDownXYZ[2]->click(UpDownButton::Down);
  form.UpDownXYZ[2]->click(UpDownButton::Down);
  // The first click goes from 1 to 0.5 and the second is stopped by the lower limit.
  EXPECT_EQ(form.EditXYZ[2]->text(), "0,50 m");
  form.UpDownC->click(UpDownButton::Up);
  EXPECT_EQ(form.EditC->text(), "20,0000 MPa/m");
  form.UpDownC->click(UpDownButton::Down);
  form.UpDownC->click(UpDownButton::Down);
  // 10 goes up to 20, then down to 10, and the last click stays at 10.
  EXPECT_EQ(form.EditC->text(), "10,0000 MPa/m");
  const SupportDialogAnswer a = form.answer();
  EXPECT_EQ(a.record.beddingModulus, 10);
  EXPECT_EQ(a.record.blockDimensions, (std::array<double, 3>{1, 3, 0.5}));
}

TEST_F(SupportDialogs, DeleteDialogOffersThePickedComponents) {
  DeleteComponentsRequest r{{1, 0, 1, 0, 0, 0}, ModelKind::PlaneFrame};
  TFormUsunPod form(context, r);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Usuwanie podpór"));
  EXPECT_EQ(shownBoxes(form.groups), r.offered);
  EXPECT_TRUE(form.groups.boxes[0]->isChecked());
  EXPECT_FALSE(form.CheckBoxZbedne->isChecked());
  form.groups.boxes[2]->setChecked(false);
  EXPECT_EQ(form.answer().removed, (ComponentFlags{1, 0, 0, 0, 0, 0}));
  form.groups.translationToggle->click();
  // The toggle inverts each offered box rather than ticking them all: component 0 goes from 1 to 0
  // and component 2 from 0 to 1.
  EXPECT_EQ(form.answer().removed, (ComponentFlags{0, 0, 1, 0, 0, 0}));
  // A truss hides the rotations whatever the support holds.
  TFormUsunPod truss(context, DeleteComponentsRequest{kAll, ModelKind::PlaneTruss});
  // Rotations that are hidden are left out of the answer even though the request offered them.
  // Component 1 stays, although the support dialogs do not offer it for a plane truss.
  EXPECT_EQ(truss.answer().removed, (ComponentFlags{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(shownBoxes(truss.groups), (ComponentFlags{1, 1, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace tarvo
