/*
 * Checks the dialogs for line load types, ice and pressure by building each from a request or
 * settings, working its fields and reading answer(). The model kind and the load kind together
 * decide the rows and axis names, and the dialog mode decides whether values can be entered or are
 * just shown. Answers are plain records that a later form can be opened with, which is how the ice
 * and pressure tests check that stored values come back. Some handlers are called directly after a
 * button's state is set, and the state has to be set first.
 */
#include "vavez/window/loads/line_load_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/loads/line_load_types.h"

namespace tarvo {
namespace {

// Holds the helpers shared by the line load tests; the forms built with its context are locals and
// end before it does.
class LineLoadDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  DialogContext context() {
    // Each call is kept as "topic mode" in topics. The lambda holds this, so it is valid only
    // while the fixture lives.
    return {nullptr, nullptr, [this](const QString& t, int mode) { topics.push_back(t + " " + QString::number(mode)); },
            true};
  }
  // Sets only the load kind in the type record; tests that need stored values fill them in before
  // building the form.
  static LineTypeDialogRequest request(ModelKind model, LineLoadKind kind, std::string caption,
                                       LineTypeDialogMode mode = LineTypeDialogMode::Entry) {
    LineTypeDialogRequest r;
    r.mode = mode;
    r.modelKind = model;
    r.type.kind = static_cast<std::uint8_t>(kind);
    r.caption = std::move(caption);
    return r;
  }
  // Looks at the start field of each row only: three digits for the forces, then three for the
  // moments.
  static std::string shownRows(const TFormTypLin& form) {
    std::string rows;
    for (NumericEdit* e : {form.EditPX, form.EditPY, form.EditPZ, form.EditPXx, form.EditPYy, form.EditPZz})
      rows += e->isVisibleTo(&form) ? '1' : '0';
    return rows;
  }
  QStringList topics;
};

// Both kinds matter: a plane frame under weight shows X and Z, but under wind it shows X and Y
// with the axis named "oś y`".
TEST_F(LineLoadDialogs, RowsByModelKind) {
  const struct {
    ModelKind model;
    LineLoadKind kind;
    const char* rows;  // forces X Y Z, moments X Y Z, with "M" down
    bool m;
    const char* yLabel;
  } rows[] = {
      {ModelKind::PlaneTruss, LineLoadKind::Snow, "101000", false, "Oś Y"},
      {ModelKind::PlaneTruss, LineLoadKind::Wind, "110000", false, "oś y`"},
      {ModelKind::SpaceTruss, LineLoadKind::Weight, "111000", false, "Oś Y"},
      {ModelKind::StraightBeam, LineLoadKind::Weight, "110001", true, "Oś Y"},
      {ModelKind::PlaneFrame, LineLoadKind::Weight, "101010", true, "Oś Y"},
      {ModelKind::PlaneFrame, LineLoadKind::Wind, "110001", true, "oś y`"},
      {ModelKind::Grillage, LineLoadKind::Wind, "010100", true, "oś Z"},
      {ModelKind::SpaceFrame, LineLoadKind::Weight, "111111", true, "Oś Y"},
      {ModelKind::Disc, LineLoadKind::Weight, "110000", false, "Oś Y"},
      {ModelKind::Plate, LineLoadKind::Linear, "001100", true, "oś y`"},
      {ModelKind::Solid, LineLoadKind::Weight, "111111", true, "Oś Y"},
  };
  for (const auto& row : rows) {
    // One trace number carries both kinds: the model kind times ten plus the load kind.
    SCOPED_TRACE(static_cast<int>(row.model) * 10 + static_cast<int>(row.kind));
    TFormTypLin form(context(), request(row.model, row.kind, "Typu ciężar"), NumberFormat{});
    EXPECT_EQ(form.SpeedButtonMax->isVisibleTo(&form), row.m);
    // setChecked does not emit clicked, so the handler is called by hand once the button is down.
    // For kinds without "M" this must bring up no moment row.
    form.SpeedButtonMax->setChecked(true);
    form.SpeedButtonMaxClick();
    EXPECT_EQ(shownRows(form), row.rows);
    EXPECT_EQ(form.RowLabels[1]->text().toStdString(), row.yLabel);
  }
  // A grillage's "Typu Ciężar.." dialog: one row, "oś Z", stored as y'.
  TFormTypLin grillage(context(), request(ModelKind::Grillage, LineLoadKind::Wind, "Typu ciężar"), NumberFormat{});
  EXPECT_EQ(grillage.windowTitle(), QString::fromUtf8("Typu ciężar"));
  grillage.EditPY->setText("-3");
  grillage.EditKY->setText("-3");
  // The row is labelled Z, but its value lands at index 1, the second axis of the record.
  EXPECT_EQ(grillage.answer().startForce[1], -3);
}

// Follows one entry from prefilled values through typing, an up-down press and zeroing, reading
// the record back on the way.
TEST_F(LineLoadDialogs, EntryReadsTheVisibleRowsAndTheName) {
  LineTypeDialogRequest r = request(ModelKind::PlaneFrame, LineLoadKind::Weight, "Typu ciężar");
  // Index 2 is the Z row. Different start and end values show later that typing in the X row
  // leaves this one alone.
  r.type.startForce[2] = -2;
  r.type.endForce[2] = -4;
  TFormTypLin form(context(), r, NumberFormat{});
  EXPECT_EQ(form.GroupBox1->title(), QString::fromUtf8(" Siły rozłożone "));
  EXPECT_EQ(form.GroupBox2->title(), QString::fromUtf8(" Momenty rozłożone "));
  EXPECT_FALSE(form.GroupBox2->isVisibleTo(&form));
  EXPECT_EQ(form.EditPZ->text(), "-2 kN/m");
  EXPECT_EQ(form.EditKX->text(), "0 kN/m");
  EXPECT_EQ(form.SpeedButtonMax->toolTip(), QString::fromUtf8("Pełny zakres"));
  EXPECT_EQ(form.SpeedButtonZs->toolTip(), QString::fromUtf8("Zerowanie"));
  EXPECT_FALSE(form.CheckBoxUklad->isVisibleTo(&form));
  // Typing a start copies it to the end of the row.
  form.EditPX->setText("");
  // typeKey stands for keyboard input, which is what makes the form copy the start value to the
  // end field; the field is emptied first so that the text becomes just "5".
  form.EditPX->typeKey('5');
  EXPECT_EQ(form.EditKX->text(), "5");
  // The moment row is hidden while "M" is up, so this text must not reach the answer.
  form.EditPYy->setText("1 kNm/m");
  form.EditOpis->setText(QString(50, 'n'));
  TLineLoadTypeRec t = form.answer();
  // The name is cut to 40 characters: 50 go in and the first 40 come back.
  EXPECT_EQ(t.name, std::string(40, 'n'));
  EXPECT_EQ(t.startForce, (std::array<float, 3>{5, 0, -2}));
  EXPECT_EQ(t.endForce, (std::array<float, 3>{5, 0, -4}));
  EXPECT_EQ(t.startMoment[1], 0);  // "M" is up
  // Up-downs are indexed like the rows, so 2 belongs to EditPZ and one press takes -2 to -1.
  form.UpDowns[2]->click(UpDownButton::Up);
  EXPECT_EQ(form.EditPZ->text(), "-1 kN/m");
  form.SpeedButtonZsClick();
  EXPECT_TRUE(lineLoadValuesZero(form.answer()));
}

TEST_F(LineLoadDialogs, WindShowsTheAxesBoxAndViewModeShowsOnlyUsedRows) {
  // Each call of the axes callback is recorded: an array asks for axes to be shown, and an empty
  // optional asks for them to be removed.
  std::vector<std::optional<std::array<bool, 3>>> shown;
  TFormTypLin wind(context(), request(ModelKind::SpaceFrame, LineLoadKind::Wind, "Typu wiatr"), NumberFormat{},
                   [&shown](std::optional<std::array<bool, 3>> axes) { shown.push_back(axes); });
  ASSERT_TRUE(wind.CheckBoxUklad->isVisibleTo(&wind));
  EXPECT_EQ(wind.CheckBoxUklad->text(), "Nie");
  EXPECT_EQ(wind.RowLabels[0]->text(), QString::fromUtf8("oś x`"));
  // "Nie pokazuj układów", read left to right and down; ticked as it opens.
  const QRect box = wind.CheckBoxUklad->geometry(), first = wind.LabelPokazuj->geometry(),
              second = wind.LabelUkladow->geometry();
  // The box is a negative, so ticked means no axes. The first click clears it and asks for all
  // three; the second ticks it and removes them.
  EXPECT_TRUE(wind.CheckBoxUklad->isChecked());
  EXPECT_LE(box.right(), first.left());
  // Box and first label count as one line when their centres differ by less than the label's
  // height; the second label must start below the first at the same left edge.
  EXPECT_LT(std::abs(box.center().y() - first.center().y()), first.height());
  EXPECT_EQ(second.left(), first.left());
  EXPECT_GE(second.top(), first.bottom());
  EXPECT_FALSE(box.intersects(first) || box.intersects(second));
  wind.CheckBoxUklad->click();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::array<bool, 3>{true, true, true}));
  wind.CheckBoxUklad->click();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], std::nullopt) << "ticked again: the axes go";

  LineTypeDialogRequest r = request(ModelKind::SpaceFrame, LineLoadKind::Snow, "Obc.liniowe nr: 2 /Typu śnieg",
                                    LineTypeDialogMode::View);
  r.type.startForce[2] = -1;
  r.type.endForce[2] = -1;
  // Only the end of this moment is set. A row counts as used when either end is nonzero, so X
  // moment appears and "M" is already down, giving "001100".
  r.type.endMoment[0] = 2;
  r.type.name = "Śnieg";
  TFormTypLin view(context(), r, NumberFormat{});
  EXPECT_EQ(view.windowTitle(), QString::fromUtf8("Obc.liniowe nr: 2 /Typu śnieg"));
  EXPECT_EQ(shownRows(view), "001100");
  EXPECT_TRUE(view.SpeedButtonMax->isChecked());
  EXPECT_FALSE(view.GroupBox1->isEnabled());
  EXPECT_FALSE(view.SpeedButtonAnuluj->isVisibleTo(&view));
  EXPECT_EQ(view.ButtonOK->text(), "OK");
  EXPECT_EQ(view.ButtonOK->toolTip(), QString::fromUtf8("Zamykanie okna"));
  EXPECT_EQ(view.EditOpis->text(), QString::fromUtf8("Śnieg"));
}

TEST_F(LineLoadDialogs, IceDialogPrefillsTheVersorByModelKind) {
  // The type holds no ice values yet, so thickness, unit weight and the downward direction seen
  // below are filled in by the form.
  LineTypeDialogRequest r = request(ModelKind::PlaneFrame, LineLoadKind::Ice, "Oblodzenie");
  TFormTypLod fresh(context(), r, NumberFormat{});
  EXPECT_EQ(fresh.windowTitle(), QString::fromUtf8("Oblodzenie"));
  EXPECT_EQ(fresh.EditGr->text(), "0,01 m");
  EXPECT_EQ(fresh.EditCW->text(), "9 kN/m3");
  EXPECT_EQ(fresh.EditZ->text(), "-1");
  EXPECT_FALSE(fresh.EditY->isVisibleTo(&fresh));
  EXPECT_EQ(fresh.EditGr->toolTip(), QString::fromUtf8("Grubość warstwy oblodzenia"));
  TLineLoadTypeRec t = fresh.answer();
  EXPECT_TRUE(iceTypeAccepted(t));
  // An ice type keeps its direction vector in startForce, where other line loads keep their start
  // values.
  EXPECT_EQ(t.startForce, (std::array<float, 3>{0, 0, -1}));
  EXPECT_FLOAT_EQ(t.iceThickness(), 0.01f);
  EXPECT_EQ(t.iceUnitWeight(), 9);
  fresh.UpDownGr->click(UpDownButton::Down);
  fresh.UpDownGr->click(UpDownButton::Down);
  fresh.UpDownGr->click(UpDownButton::Down);
  // Three presses of 0.001 take 0.01 to 0.007; the comparison allows a tolerance because these
  // decimals have no exact float form.
  EXPECT_NEAR(fresh.answer().iceThickness(), 0.007, 1e-6);

  // "Pokaż typ" of a plane frame's ice type: X and Z, values disabled.
  r.mode = LineTypeDialogMode::View;
  r.caption = "Obc.liniowe nr: 1 /Oblodzenie";
  r.type.startForce = {0.5f, 0, -1};
  // For ice, endForce is not a force: its second element is the unit weight, so 8 reads "8
  // kN/m^3".
  r.type.endForce = {0.02f, 8, 0};
  TFormTypLod view(context(), r, NumberFormat{});
  EXPECT_TRUE(view.EditX->isVisibleTo(&view));
  EXPECT_FALSE(view.EditY->isVisibleTo(&view));
  EXPECT_TRUE(view.EditZ->isVisibleTo(&view));
  EXPECT_EQ(view.EditX->text(), "0,5");
  EXPECT_EQ(view.EditCW->text(), "8 kN/m^3");
  EXPECT_FALSE(view.GroupBoxWartosci->isEnabled());
  EXPECT_EQ(view.ButtonOK->text(), "OK");
}

// The first form is changed and its answer taken, then a second form is opened from that answer
// with some flags cleared.
TEST_F(LineLoadDialogs, PressureDialogKeepsItsSettingsButNotZmienne) {
  TFormCisRama first(context(), PressureSettings{}, NumberFormat{});
  EXPECT_EQ(first.windowTitle(), QString::fromUtf8("Ciśnienie w vodezau"));
  EXPECT_TRUE(first.CheckBoxPro->isChecked());
  EXPECT_TRUE(first.RadioButtonSZ->isChecked());
  EXPECT_FALSE(first.EditTk->isEnabled());
  EXPECT_FALSE(first.CheckBoxUklad->isEnabled());
  first.EditTp->setText("-2 kPa");
  // The value is copied to EditTk although that field is disabled, so both lines carry -2 kPa.
  EXPECT_EQ(first.EditTk->text(), "-2 kPa");
  first.RadioButtonWY->setChecked(true);
  EXPECT_TRUE(first.CheckBoxUklad->isEnabled());
  first.CheckBoxRow->setChecked(true);
  // Taken before CheckBoxZm is ticked, so the changes that follow on this form do not reach p.
  PressureSettings p = first.answer();
  EXPECT_EQ(p.onLineIJ, -2);
  EXPECT_EQ(p.wind, (std::array<bool, 2>{true, false}));
  EXPECT_TRUE(p.parallel && p.perpendicular && p.limitIJ && p.limitJK);

  first.CheckBoxZm->setChecked(true);
  // The handler reads the state set just above, and setChecked alone emits no clicked signal. It
  // renames the label, then clears and disables CheckBoxRow, which was ticked a moment ago.
  first.CheckBoxZmClick();
  EXPECT_EQ(first.Label4->text(), "Na linii I-J");
  EXPECT_FALSE(first.CheckBoxRow->isChecked());
  EXPECT_FALSE(first.CheckBoxRow->isEnabled());

  // With both directions off, the new form still ticks CheckBoxPro, whereas a false limitJK is
  // taken as it is and leaves CheckBoxJK clear.
  p.perpendicular = false;
  p.parallel = false;
  p.limitJK = false;
  TFormCisRama again(context(), p, NumberFormat{});
  EXPECT_EQ(again.EditTp->text(), "-2 kPa");
  EXPECT_FALSE(again.CheckBoxZm->isChecked());
  EXPECT_FALSE(again.CheckBoxJK->isChecked());
  EXPECT_TRUE(again.RadioButtonWY->isChecked());
  EXPECT_TRUE(again.CheckBoxPro->isChecked());
}

}  // namespace
}  // namespace tarvo
