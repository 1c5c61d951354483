/*
 * Drives the dialogs that divide bars and turn their axis systems, through child controls found by
 * object name. The fixture writes a small job to a temporary folder and loads it into a fresh
 * EditorState; each test then runs a dialog modally with a scripted answer. What counts afterwards
 * is what the dialog left behind: the division settings in the state, the messages collected by
 * the scripted user interface, or the bars and direction points in the store. open() has to come
 * before a dialog is built, because the dialogs work on the state it creates.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QToolButton>
#include <numbers>

#include "common/picture/view_math.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/window/geometry/bar_division_dialog.h"
#include "vavez/window/geometry/bar_turn_dialog.h"

namespace tarvo {
namespace {

class BarEditDialogs : public ::testing::Test {
 protected:
  // Nodes at X = 0, 4 and 8 with bars 1-2 and 2-3 give two collinear bars of 4 m that touch at
  // node 2. A second call replaces the state, so values a test presets belong after it.
  void open(ModelKind kind = ModelKind::PlaneFrame) {
    ensureApplication();
    JobBuilder b(temp.path(), "DLG", kind);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(4, 0, 0);
    b.node(8, 0, 0);
    b.bar(1, 2);
    b.bar(2, 3);
    b.header().minBarLength = 0.1f;
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = test::openStore(b.job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    state->data.NewBarDivisions = 2;
  }
  // Runs the division dialog: `answer` sets it up and presses "OK"; what
  // stays open is closed with "Anuluj".
  ModalResult runDivision(const std::function<void(QDialog&)>& answer) {
    TFormPodzBelek form(*state, ui, nullptr);
    ModalDialogScript script;
    script.then([answer](QDialog& d) {
      answer(d);
      pressButton(d, "ButtonOK");
      // An accepted "OK" has already hidden the dialog. After a refusal it is still open, and
      // without this press showModal() would not return.
      if (d.isVisible()) pressButton(d, "SpeedButtonAnuluj");
    });
    return form.showModal();
  }

  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  ScriptedUserInterface ui;
};

TEST_F(BarEditDialogs, TheDivisionDialogRefusesWhatCannotDivideAndStaysOpen) {
  struct Case {
    const char* message;
    bool node;
    QString edit, text;
  };
  // One field per case is given a value just outside its range: a distance or length of zero, or
  // one part where two is the least. The `node` flag first switches to the mode that uses EditWez.
  const Case cases[] = {{"Nie może być zerowa odległość", true, "EditWez", "0 m"},
                        {"Nie może być zerowa długość", false, "EditDlMin", "0"},
                        {"Minimalny podział to dwa", false, "EditPodz", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    open();
    const auto result = runDivision([&c](QDialog& d) {
      if (c.node) d.findChild<QCheckBox*>("CheckBoxWez")->click();
      EXPECT_TRUE(setEditText(d, c.edit, c.text));
    });
    // "Anuluj" is pressed only while the dialog is still visible, so a Cancel here proves that
    // "OK" was refused.
    EXPECT_EQ(result, ModalResult::Cancel) << "only \"Anuluj\" closed it";
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
    EXPECT_EQ(ui.messages()[0].text, c.message);
    // Drops the collected message, as the next case again expects exactly one.
    ui = ScriptedUserInterface{};
  }
}

TEST_F(BarEditDialogs, TheExtendedPanelStoresItsPartsAndTheChecksExcludeEachOther) {
  open();
  const auto result = runDivision([](QDialog& d) {
    auto* panel = d.findChild<QGroupBox*>("GroupBox1");
    EXPECT_FALSE(panel->isVisibleTo(&d));
    const int narrow = d.width();
    d.findChild<QToolButton*>("SpeedButton")->click();
    EXPECT_TRUE(panel->isVisibleTo(&d));
    EXPECT_GT(d.width(), narrow);
    auto* equal = d.findChild<QCheckBox*>("CheckBoxRowno");
    auto* limit = d.findChild<QCheckBox*>("CheckBoxDl");
    EXPECT_TRUE(equal->isChecked());
    EXPECT_FALSE(d.findChild<QWidget*>("EditOdcP")->isEnabled());
    limit->click();
    EXPECT_FALSE(equal->isChecked()) << "\"długość\" unchecks \"Równo\"";
    EXPECT_TRUE(d.findChild<QWidget*>("EditDlMax")->isEnabled());
    EXPECT_FALSE(d.findChild<QWidget*>("EditPodz")->isEnabled());
    // The comma is the decimal mark: "1,5 m" is stored as 1.5.
    setEditText(d, "EditOdcP", "1,5 m");
    setEditText(d, "EditDlMax", "2 m");
  });
  ASSERT_EQ(result, ModalResult::OK);
  const DivisionSettings& s = state->data.divisionSettings;
  EXPECT_TRUE(s.ExtendedDivision);
  EXPECT_TRUE(s.LengthLimit);
  EXPECT_FALSE(s.EqualParts);
  EXPECT_DOUBLE_EQ(s.FirstPart, 1.5);
  EXPECT_DOUBLE_EQ(s.MaxPartLength, 2);
  EXPECT_FALSE(s.NodeAtDistance);
}

TEST_F(BarEditDialogs, TheNodeModeClosesThePanelAndMeasuresAlongTheAxisChosen) {
  open();
  // Set between open(), which would replace the state, and runDivision(), which builds the form
  // from it.
  state->data.divisionSettings.ExtendedDivision = true;
  state->data.divisionSettings.EqualParts = true;
  const auto result = runDivision([](QDialog& d) {
    EXPECT_TRUE(d.findChild<QGroupBox*>("GroupBox1")->isVisibleTo(&d)) << "restored from the settings";
    // A single click has three effects, checked in turn: the node mode goes on, the division mode
    // goes off and the extended panel closes.
    d.findChild<QAbstractButton*>("RadioButtonY")->click();
    EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBoxWez")->isChecked()) << "a measure checks \"Węzeł\"";
    EXPECT_FALSE(d.findChild<QCheckBox*>("CheckBoxPodz")->isChecked());
    EXPECT_FALSE(d.findChild<QGroupBox*>("GroupBox1")->isVisibleTo(&d));
    setEditText(d, "EditWez", "2,5 m");
  });
  ASSERT_EQ(result, ModalResult::OK);
  const DivisionSettings& s = state->data.divisionSettings;
  EXPECT_TRUE(s.NodeAtDistance);
  EXPECT_FALSE(s.ExtendedDivision);
  EXPECT_EQ(s.MeasureAxis, 2);
  EXPECT_DOUBLE_EQ(s.NodeDistance, 2.5);
}

TEST_F(BarEditDialogs, NinetyDegreesTurnsThePickedSystemsEachPress) {
  open(ModelKind::SpaceFrame);
  // Both bars start from a non-zero code and two quarter turns, so the zeros expected below can
  // only come from the presses.
  for (TBarRec& b : state->store.editableBars()) {
    b.axisCode = 3;
    b.quarterTurns = 2;
  }
  int redraws = 0;
  TFormObrocUkl form(*state, {1, 2}, nullptr, [&] { ++redraws; });
  ModalDialogScript script;
  script.then([](QDialog& d) {
    for (int i = 0; i < 2; ++i) pressButton(d, "SpeedButton90");
    // The first two presses run with this box off and raise quarterTurns from 2 to 3 and then to
    // 0, as four quarters make a full turn. The third runs with it on and leaves the count at 0.
    d.findChild<QCheckBox*>("CheckBoxRazem")->setChecked(true);
    pressButton(d, "SpeedButton90");
    pressButton(d, "ButtonOK");
  });
  ASSERT_EQ(form.showModal(), ModalResult::OK);
  // One call of the callback per press of the button; "OK" adds none.
  EXPECT_EQ(redraws, 3);
  for (const TBarRec& b : state->store.BarTable()) {
    EXPECT_EQ(b.quarterTurns, 0) << "2 + 1 + 1, then with the section";
    EXPECT_EQ(b.axisCode, 0);
  }
  // Three quarter turns back: y' from +Z to -Y.
  Mat3 axes;
  ASSERT_TRUE(GetBarLocalAxes(state->store.BarTable()[1], state->store.NodeTable(), state->store.DirectionPoints(), axes));
  EXPECT_NEAR(axes.column(1).y, -1, 1e-9);
  EXPECT_EQ(state->store.DirectionPoints().size(), 3u) << "the two touching bars share one point per press";
}

}  // namespace
}  // namespace tarvo
