/*
 * Checks the dialog that sets the self-weight direction and the one that deletes load schemes,
 * without a main window or a job. A test fills a request, constructs the form from it and reads
 * the outcome back through answer. Some tests work on the controls directly, while others run the
 * modal loop with a ModalDialogScript, because how a dialog is closed decides its result. Help
 * topics reported by the forms are gathered in the fixture.
 */
#include "vavez/window/loads/scheme_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

class SchemeDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // Passes no window or other object, just a callback that notes the topic and its mode as one
  // string, such as "Ciężar własny 1". The callback writes to the fixture, so a form must not
  // outlive it.
  DialogContext context() {
    return {nullptr, nullptr, [this](const QString& t, int mode) { topics.push_back(t + " " + QString::number(mode)); },
            true};
  }
  QStringList topics;
};

// A versor left at zero stands for a scheme without self-weight; a nonzero one makes the dialog
// open on an existing entry.
SelfWeightRequest weightOf(ModelKind kind, std::array<float, 3> versor = {}, bool masses = false) {
  SelfWeightRequest r;
  r.kind = kind;
  r.record.gravity = versor;
  r.record.addMassWeight = 1;
  r.massesExist = masses;
  return r;
}

// The request has a zero versor, so the dialog proposes a load of -1 along the vertical axis of
// the model kind: Y for beams, discs and axisymmetric models, Z for the others. The button then
// reads "Anuluj", as there is nothing to remove.
TEST_F(SchemeDialogs, SelfWeightShowsTheComponentsOfTheModelKind) {
  const struct {
    ModelKind kind;
    const char* visible;  // X Y Z
    const char* edits;    // the texts of the three edits
  } rows[] = {
      {ModelKind::PlaneTruss, "101", "0 0 -1"}, {ModelKind::StraightBeam, "110", "0 -1 0"},
      {ModelKind::PlaneFrame, "101", "0 0 -1"}, {ModelKind::Grillage, "001", "0 0 -1"},
      {ModelKind::SpaceFrame, "111", "0 0 -1"}, {ModelKind::Axisymmetric, "010", "0 -1 0"},
      {ModelKind::Disc, "110", "0 -1 0"},       {ModelKind::Plate, "001", "0 0 -1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    TFormCW form(context(), weightOf(row.kind), NumberFormat{});
    std::string visible;
    for (NumericEdit* e : {form.EditX, form.EditY, form.EditZ}) visible += e->isVisibleTo(&form) ? '1' : '0';
    EXPECT_EQ(visible, row.visible);
    EXPECT_EQ(form.LabelX->isVisibleTo(&form), row.visible[0] == '1');
    EXPECT_EQ(form.UpDownZ->isVisibleTo(&form), row.visible[2] == '1');
    EXPECT_EQ((form.EditX->text() + " " + form.EditY->text() + " " + form.EditZ->text()).toStdString(), row.edits);
    EXPECT_EQ(form.SpeedButtonAnuluj->text(), "Anuluj");
    EXPECT_FALSE(form.CheckBoxMS->isVisibleTo(&form));
  }
}

TEST_F(SchemeDialogs, SelfWeightAnswersByHowItCloses) {
  // With a versor already set the same button reads "Usuń" and removes the self-weight instead of
  // just closing.
  TFormCW form(context(), weightOf(ModelKind::SpaceFrame, {0.5f, 0, -1}, true), NumberFormat{});
  EXPECT_EQ(form.SpeedButtonAnuluj->text(), QString::fromUtf8("Usuń"));
  EXPECT_EQ(form.EditX->text(), "0,5");
  EXPECT_TRUE(form.CheckBoxMS->isVisibleTo(&form));
  EXPECT_TRUE(form.CheckBoxMS->isChecked());
  // One click on the arrow moves the value by 0.1, from -1 to -0,9.
  form.UpDownZ->click(UpDownButton::Up);
  EXPECT_EQ(form.EditZ->text(), "-0,9");
  {
    // The answer is worked out from the result passed in and the current controls, so one form can
    // be asked about several ways of closing.
    const SelfWeightAnswer a = form.answer(ModalResult::OK);
    EXPECT_EQ(a.end, SelfWeightEnd::OK);
    EXPECT_FLOAT_EQ(a.versor[0], 0.5f);
    EXPECT_FLOAT_EQ(a.versor[2], -0.9f);
    EXPECT_TRUE(a.addMassWeight);
    EXPECT_TRUE(a.edited);
  }
  EXPECT_EQ(form.answer(ModalResult::Abort).end, SelfWeightEnd::Removed);
  EXPECT_EQ(form.answer(ModalResult::Cancel).end, SelfWeightEnd::Closed);

  // Through its modal loop: the buttons and the close box.
  const struct {
    const char* press;
    SelfWeightEnd end;
  } closes[] = {{"ButtonOK", SelfWeightEnd::OK}, {"SpeedButtonAnuluj", SelfWeightEnd::Removed}, {"", SelfWeightEnd::Closed}};
  for (const auto& close : closes) {
    SCOPED_TRACE(close.press);
    TFormCW shown(context(), weightOf(ModelKind::PlaneFrame, {0, 0, -1}), NumberFormat{});
    ModalDialogScript script;
    // An empty name stands for the close box, which is imitated by rejecting the dialog.
    if (*close.press) script.thenPress(close.press);
    else script.then([](QDialog& d) { d.reject(); });
    EXPECT_EQ(shown.answer(shown.showModal()).end, close.end);
  }
  EXPECT_TRUE(topics.contains(QString::fromUtf8("Ciężar własny 1")));
}

TEST_F(SchemeDialogs, SelfWeightInBrowseModeOnlyShows) {
  SelfWeightRequest r = weightOf(ModelKind::PlaneFrame, {0, 0, -1});
  // In browse mode the fields can be read but not changed, and the button that could remove the
  // self-weight is hidden.
  r.browse = true;
  TFormCW form(context(), r, NumberFormat{});
  EXPECT_FALSE(form.PanelEdits->isEnabled());
  EXPECT_FALSE(form.SpeedButtonAnuluj->isVisibleTo(&form));
}

std::vector<std::int32_t> ticked(const TFormUsunObc& form) { return form.answer().ticked; }

TEST_F(SchemeDialogs, DeletionBoxesTickButNeverUntick) {
  ScriptedUserInterface ui;
  // One scheme of kind 1 and two of kind 2, so the boxes for the kinds that don't occur stay
  // hidden.
  DeleteSchemesRequest request{{"1.A", "2.B", "3.1.C"}, {1, 2, 2}};
  TFormUsunObc form(context(), request, ui);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Usuwanie schematów (3)"));
  EXPECT_FALSE(form.CheckBoxWyl->isVisibleTo(&form));
  EXPECT_TRUE(form.CheckBoxSt->isVisibleTo(&form));
  EXPECT_TRUE(form.CheckBoxZm->isVisibleTo(&form));
  EXPECT_FALSE(form.CheckBoxZal->isVisibleTo(&form));
  EXPECT_EQ(form.CheckListBoxObc->item(2)->text(), "3.1.C");

  form.CheckBoxZm->setChecked(true);
  // Schemes are numbered from 1 in the answer: the second and third have kind 2. Clearing the box
  // afterwards must leave both ticked.
  EXPECT_EQ(ticked(form), (std::vector<std::int32_t>{2, 3}));
  form.CheckBoxZm->setChecked(false);
  EXPECT_EQ(ticked(form), (std::vector<std::int32_t>{2, 3}));
  form.CheckBoxSt->setChecked(true);
  form.CheckBoxZm->setChecked(true);
  EXPECT_TRUE(form.answer().categories[1] && form.answer().categories[2]);

  // A click in the list makes the list the choice.
  form.show();
  QListWidget* list = form.CheckListBoxObc;
  const QRect place = list->visualItemRect(list->item(0));
  // The click goes to the viewport because visualItemRect gives its place in viewport coordinates.
  // Choosing by hand clears the boxes for the kinds, as they no longer describe the selection.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  EXPECT_FALSE(form.CheckBoxSt->isChecked());
  EXPECT_FALSE(form.CheckBoxZm->isChecked());

  form.CheckBoxAll->setChecked(true);
  EXPECT_EQ(ticked(form).size(), 3u);
  EXPECT_TRUE(form.answer().all);
}

TEST_F(SchemeDialogs, DeletionAsksBeforeItCloses) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    ScriptedUserInterface ui{yes};
    TFormUsunObc form(context(), {{"1.A"}, {1}}, ui);
    ModalDialogScript script;
    script.thenPress("ButtonOK");
    // Answering no doesn't return to the list: the dialog closes with Abort, which the caller must
    // tell from OK before deleting anything.
    EXPECT_EQ(form.showModal(), yes ? ModalResult::OK : ModalResult::Abort);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Usunąć zaznaczone schematy?");
    EXPECT_EQ(ui.messages()[0].secondLine, "Operacja jest nieodwracalna");
  }
}

}  // namespace
}  // namespace tarvo
