/*
 * Drives the force entry form and the form that replaces a component value, mostly without opening
 * them. Requests built for a model kind go in, and the tests read back which rows, labels and
 * units appear, then act on the fields and check the answer. The entry form works on values copied
 * out through answer(), while the replacement form writes through pointers into the caller's
 * arrays. Only the focus check shows a window, since focus needs one.
 */
#include "vavez/window/loads/force_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

// The forms are locals of the test bodies, so they are gone before the fixture whose members their
// context uses.
class ForceDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  DialogContext context() {
    // The callback captures this and appends the topic and mode as one string to topics, so the
    // context must not be used after the fixture ends.
    return {nullptr, nullptr, [this](const QString& t, int mode) { topics.push_back(t + " " + QString::number(mode)); },
            true};
  }
  QStringList topics;
};

// The third value is -10 for every kind, even where that component has no row, so one expected
// text serves the whole table.
ForceDialogRequest entryOf(ModelKind kind, bool distance = false) {
  ForceDialogRequest r;
  r.kind = kind;
  r.allowed = AllowedComponents(kind);
  r.values = {0, 0, -10, 0, 0, 0};
  r.distanceShown = distance;
  return r;
}

// The columns are tied together: focus goes to PZ where that row shows and otherwise to PY, as for
// the straight beam, the axisymmetric model and the disc.
TEST_F(ForceDialogs, RowsPerModelKind) {
  const struct {
    ModelKind kind;
    const char* rows;  // PX PY PZ MX MY MZ shown
    const char* firstLabel;
    bool moment;       // "Moment" and its zeroing button
    bool yAxis;        // the distance measured along Y
    const char* focus;
  } rows[] = {
      {ModelKind::PlaneTruss, "101000", "X", false, false, "EditPZ"},
      {ModelKind::SpaceTruss, "111000", "X", false, false, "EditPZ"},
      {ModelKind::StraightBeam, "110001", "X", true, false, "EditPY"},
      {ModelKind::PlaneFrame, "101010", "X", true, false, "EditPZ"},
      {ModelKind::Grillage, "001110", "X", true, false, "EditPZ"},
      {ModelKind::SpaceFrame, "111111", "X", true, true, "EditPZ"},
      {ModelKind::Axisymmetric, "110000", "R", false, false, "EditPY"},
      {ModelKind::Disc, "110000", "X", false, false, "EditPY"},
      {ModelKind::Plate, "001110", "X", true, false, "EditPZ"},
      {ModelKind::Solid, "111111", "X", true, true, "EditPZ"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    TFormSilyS form(context(), entryOf(row.kind, true), NumberFormat{});
    std::string shown;
    // The order of this list must match the digits of the rows column: forces X Y Z, then moments
    // X Y Z. A plane frame gives "101010".
    for (NumericEdit* e : {form.EditPX, form.EditPY, form.EditPZ, form.EditMX, form.EditMY, form.EditMZ})
      shown += e->isVisibleTo(&form) ? '1' : '0';
    EXPECT_EQ(shown, row.rows);
    EXPECT_EQ(form.LabelPx->text().toStdString(), row.firstLabel);
    EXPECT_EQ(form.Label2->isVisibleTo(&form), row.moment);
    EXPECT_EQ(form.SpeedButtonZm->isVisibleTo(&form), row.moment);
    EXPECT_EQ(form.RadioButtonY->isVisibleTo(&form), row.yAxis);
    // Checked for hidden rows too: the disc has no PZ row, yet its field still holds the value
    // from the request.
    EXPECT_EQ(form.EditPZ->text(), "-10 kN");
    // Every component's label shows whole, clear of the up-downs beside it.
    for (QLabel* label : {form.LabelPx, form.LabelPy, form.LabelPz, form.LabelMX, form.LabelMY, form.LabelMZ}) {
      if (!label->isVisibleTo(&form)) continue;
      // The rectangle covers the measured text and not the whole label, so empty label space
      // beside an up-down does not count as an overlap.
      const QRect text(label->pos(), QSize(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->height()));
      EXPECT_LE(text.width(), label->width()) << label->text().toStdString();
      for (UpDown* u : form.findChildren<UpDown*>()) {
        if (u->isVisibleTo(&form)) EXPECT_FALSE(text.intersects(u->geometry())) << label->text().toStdString();
      }
    }
    // Focus settles only after the window is shown and its events have run. The assertion that
    // follows stops the test before a null widget is used.
    form.show();
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), row.focus);
  }
}

TEST_F(ForceDialogs, EntryWithDistanceAndTheUpDownRule) {
  TFormSilyS form(context(), entryOf(ModelKind::PlaneFrame, true), NumberFormat{});
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Obciążenia skupione"));
  EXPECT_TRUE(form.GroupBox1->isVisibleTo(&form));
  EXPECT_TRUE(form.RadioButtonM->isChecked());
  EXPECT_EQ(form.ButtonOK->text(), "Zadaj");
  EXPECT_EQ(form.SpeedButtonAnuluj->toolTip(), QString::fromUtf8("Zamykanie okna bez dalszych działań"));
  // One step up from -1.0000001 lands below 1e-6 and is written 0.
  form.EditMY->setText("-1,0000001 kNm");
  form.UpDownMY->setPosition(0);
  form.UpDownMY->click(UpDownButton::Up);
  EXPECT_EQ(form.EditMY->text(), "0 kNm");
  // A number without a unit is accepted: "2" comes back as a distance of 2.
  form.EditOdl->setText("2");
  form.RadioButtonX->setChecked(true);
  const ForceDialogAnswer a = form.answer();
  // The moment went from -1.0000001 to 0, so the six values equal those of the request again.
  EXPECT_EQ(a.values, (ForceValues{0, 0, -10, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(a.distance, 2);
  EXPECT_EQ(a.axis, 1);
  form.SpeedButtonZsClick();
  EXPECT_EQ(form.EditPZ->text(), "0 kN");

  // Editing one node's force, or a kind without the group: no distance.
  ForceDialogRequest edit = entryOf(ModelKind::PlaneFrame, true);
  // Edit mode wins over distanceShown, which is still true here; the group goes and the form gets
  // shorter.
  edit.mode = ForceDialogMode::Edit;
  TFormSilyS edited(context(), edit, NumberFormat{});
  EXPECT_FALSE(edited.GroupBox1->isVisibleTo(&edited));
  EXPECT_LT(edited.height(), form.height());
  TFormSilyS truss(context(), entryOf(ModelKind::PlaneTruss), NumberFormat{});
  EXPECT_FALSE(truss.GroupBox1->isVisibleTo(&truss));

  // The same numbers take other units in this mode: -10 reads as millimetres and the moment row as
  // degrees.
  ForceDialogRequest displacement = entryOf(ModelKind::PlaneFrame);
  displacement.mode = ForceDialogMode::Displacement;
  TFormSilyS moved(context(), displacement, NumberFormat{});
  EXPECT_EQ(moved.windowTitle(), QString::fromUtf8("Przemieszczenia wstępne"));
  EXPECT_EQ(moved.Label1->text(), "Liniowe");
  EXPECT_EQ(moved.EditPZ->text(), "-10 mm");
  EXPECT_EQ(moved.EditMY->text(), QString::fromUtf8("0°"));
}

TEST_F(ForceDialogs, ReplaceTheValueChosenFromTheList) {
  float a[6] = {12.34567f, 0, 0, 0, 0, 0};
  float b[6] = {3, 0, 0, 0, 0, 0};
  // The replacer is given addresses of the floats in a and b, so both arrays must outlive it and a
  // replacement shows up in them directly.
  ComponentReplacer replacer(ReplaceMode::Forces, {{&a[0], &a[1], &a[2], &a[3], &a[4], &a[5]},
                                                   {&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]}});
  int redraws = 0;
  TFormZamienSS form(context(), replacer, ModelKind::PlaneFrame, NumberFormat{}, [&redraws] { ++redraws; });
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Zamiana wartości składowej"));
  EXPECT_TRUE(form.SpeedButtons[0]->isChecked());
  EXPECT_FALSE(form.SpeedButtons[1]->isVisibleTo(&form));
  EXPECT_EQ(form.SpeedButtons[5]->toolTip(), QString::fromUtf8("Moemnt wokół osi Z"));
  ASSERT_EQ(form.ListBoxWar->count(), 2);
  // The value of a stands second although a was passed first, which fits a list in ascending
  // order: 3, then 12.34567 rounded to 12,35.
  EXPECT_EQ(form.ListBoxWar->item(1)->text(), "12,35 kN");
  EXPECT_FALSE(form.SpeedButtonZamien->isEnabled());
  form.ListBoxWar->setCurrentRow(1);
  // setCurrentRow emits no itemClicked, so the signal of a real click is sent by hand.
  emit form.ListBoxWar->itemClicked(form.ListBoxWar->item(1));
  EXPECT_TRUE(form.SpeedButtonZamien->isEnabled());
  form.EditNowa->setText("20 kN");
  form.SpeedButtonZamien->click();
  // Only the value equal to the chosen one changes: a[0] becomes 20, b[0] stays 3, and the redraw
  // callback runs once.
  EXPECT_EQ(a[0], 20);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(redraws, 1);
  EXPECT_FALSE(form.SpeedButtonZamien->isEnabled());

  // Model kind 10 presses no button; 5 starts with Z.
  TFormZamienSS solid(context(), replacer, ModelKind::Solid, NumberFormat{}, {});
  // With no component button pressed there is nothing to list, though the replacer still holds
  // values.
  EXPECT_EQ(solid.ListBoxWar->count(), 0);
  TFormZamienSS grillage(context(), replacer, ModelKind::Grillage, NumberFormat{}, {});
  EXPECT_TRUE(grillage.SpeedButtons[2]->isChecked());
}

}  // namespace
}  // namespace tarvo
