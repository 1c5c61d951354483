/*
 * Runs the dialogs that set up new bars and the drawing of them against a job written to disk and
 * loaded back. open() builds a job of two nodes, with or without a material and a section; a test
 * then presets the state, shows TFormPrzRamy or TFormZmianyRamy modally and compares what "OK"
 * stored in the division settings, the editor data or the store header. Presets belong between
 * open(), which replaces the state, and the construction of the form, which reads it.
 */
#include "vavez/window/geometry/new_bar_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo {
namespace {

class NewBarDialogs : public ::testing::Test {
 protected:
  void open(bool withProperties, ModelKind kind = ModelKind::PlaneFrame) {
    ensureApplication();
    JobBuilder b(temp.path(), "DLG", kind);
    if (withProperties) {
      b.material();
      b.section("S", 10, 100);
    }
    b.node(0, 0, 0);
    b.node(4, 0, 0);
    b.header().minBarLength = 0.1f;
    SetViewDirection(b.header(), ViewDirectionKind::Projection, 2);
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = test::openStore(b.job());
    ASSERT_TRUE(LoadJobModel(state->store, ui));
    // The names mirror what was written to the job. They are filled here but never cleared, so
    // open(false) after open(true) in one test would still offer the old ones.
    if (withProperties) names = {std::vector<std::string>{"Stal"}, std::vector<std::string>{"S"}};
  }
  // Sets the edits, presses "OK", and closes what stays open with "Anuluj".
  ModalResult runNewBars(std::vector<std::pair<QString, QString>> edits, std::function<void(QDialog&)> more = {}) {
    TFormPrzRamy form(*state, names, ui, nullptr);
    ModalDialogScript script;
    script.then([edits, more](QDialog& d) {
      // The edits are written before `more` runs, so a mode that `more` switches on finds its
      // value already there.
      for (const auto& [name, text] : edits) EXPECT_TRUE(setEditText(d, name, text)) << name.toStdString();
      // `more` is empty by default, and calling an empty std::function throws.
      if (more) more(d);
      pressButton(d, "ButtonOK");
      // Reached with the dialog still open only after a refusal; this press is then what lets
      // showModal() return.
      if (d.isVisible()) pressButton(d, "SpeedButtonAnuluj");
    });
    return form.showModal();
  }

  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  ScriptedUserInterface ui;
  MaterialSectionNames names;
};

TEST_F(NewBarDialogs, ZeroValuesAreRefusedAndTheDialogStaysOpen) {
  struct Case {
    const char* message;
    bool node;
    QString edit, text;
  };
  // The first case needs its mode switched on, since EditWez counts only when the node is asked
  // for. The other two leave the dialog in the mode it opens with.
  const Case cases[] = {{"Nie może być zerowa odległość", true, "EditWez", "0 m"},
                        {"Nie może być zerowa długość", false, "EditDlMin", "0"},
                        {"Nie może być zerowy podział", false, "EditPodz", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    open(true);
    const auto result = runNewBars({{c.edit, c.text}}, [node = c.node](QDialog& d) {
      if (node) d.findChild<QCheckBox*>("CheckBoxWez")->click();
    });
    EXPECT_EQ(result, ModalResult::Cancel) << "only \"Anuluj\" closed it";
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
    EXPECT_EQ(ui.messages()[0].text, c.message);
    ui = ScriptedUserInterface{};
  }
}

TEST_F(NewBarDialogs, ANodeAtADistanceIsOneFirstPartOfTwo) {
  open(true);
  // A value left from before, so that the zero expected at the end shows that "OK" clears it.
  state->data.divisionSettings.NodeDistance = 1.0;
  const auto result = runNewBars({{"EditWez", "2,5 m"}}, [](QDialog& d) { d.findChild<QCheckBox*>("CheckBoxWez")->click(); });
  ASSERT_EQ(result, ModalResult::OK);
  const DivisionSettings& d = state->data.divisionSettings;
  EXPECT_TRUE(d.NodeAtDistance);
  // The distance is not kept as such but turned into a division: two unequal parts, the first 2.5
  // m long. On a bar of 4 m the node would fall at 2.5 m and leave 1.5 m for the second part.
  EXPECT_DOUBLE_EQ(d.FirstPart, 2.5);
  EXPECT_DOUBLE_EQ(d.LastPart, 0);
  EXPECT_EQ(state->data.NewBarDivisions, 2);
  EXPECT_FALSE(d.EqualParts);
  EXPECT_DOUBLE_EQ(d.NodeDistance, 0);
  // The first entry of each list is stored as 1; 0 stands for none, as the next test shows.
  EXPECT_EQ(d.NewBarMaterial, 1);
  EXPECT_EQ(d.NewBarSection, 1);
}

TEST_F(NewBarDialogs, AJobWithoutMaterialsAndSectionsHidesThatGroup) {
  open(false);
  // A leftover choice that this job cannot satisfy. With the group hidden the user could not
  // correct it, so "OK" has to reset it to 0.
  state->data.divisionSettings.NewBarMaterial = 3;
  TFormPrzRamy form(*state, names, ui, nullptr);
  EXPECT_FALSE(form.GroupBoxMatPrz->isVisibleTo(&form));
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  ASSERT_EQ(form.showModal(), ModalResult::OK);
  EXPECT_EQ(state->data.divisionSettings.NewBarMaterial, 0);
  EXPECT_EQ(state->data.divisionSettings.NewBarSection, 0);
}

TEST_F(NewBarDialogs, SettingsTakeAMissingGridStepFromTheOtherAndKeepTheHingeChoice) {
  open(true);
  // Set before the form is built, because its constructor takes the state of the box from here.
  state->data.HingesOnNewBars = true;
  TFormZmianyRamy form(*state, nullptr);
  EXPECT_TRUE(form.CheckBoxPrg->isChecked()) << "opens with the current choice";
  ModalDialogScript script;
  script.then([](QDialog& d) {
    // Without "M" the window is narrow; its buttons are still on it.
    for (const char* name : {"ButtonOK", "SpeedButtonAnuluj"}) {
      const QWidget* button = d.findChild<QWidget*>(name);
      // geometry() is measured in the button's parent, so the comparison with d.rect() holds for
      // buttons placed directly on the dialog.
      EXPECT_TRUE(d.rect().contains(button->geometry())) << name;
    }
    d.findChild<QCheckBox*>("CheckBoxSiatka")->setChecked(true);
    setEditText(d, "EditdX", "0,5m");
    // Zero counts as a missing step: "OK" takes the 0.5 of EditdX for both directions. The text
    // above also shows that the unit may follow without a space.
    setEditText(d, "EditdY", "0");
    pressButton(d, "ButtonOK");
  });
  ASSERT_EQ(form.showModal(), ModalResult::OK);
  EXPECT_FLOAT_EQ(state->store.header.gridStepH, 0.5f);
  EXPECT_FLOAT_EQ(state->store.header.gridStepV, 0.5f);
  EXPECT_TRUE(state->data.GridSnap);
  EXPECT_TRUE(state->data.HingesOnNewBars) << "\"OK\" alone keeps hinges on";
}

TEST_F(NewBarDialogs, SettingsTakeTheMinimalLengthOnlyWhenTheHeaderHasNone) {
  for (float header : {0.05f, 0.0f}) {
    SCOPED_TRACE(header);
    open(true);
    // Overrides the 0.1 that open() wrote, and must precede the form.
    state->store.header.minBarLength = header;
    TFormZmianyRamy form(*state, nullptr);
    ModalDialogScript script;
    script.then([](QDialog& d) {
      setEditText(d, "EditDlMin", "0,2 m");
      pressButton(d, "ButtonOK");
    });
    ASSERT_EQ(form.showModal(), ModalResult::OK);
    // The typed 0.2 is stored only for the header with 0; a header that already has 0.05 keeps it.
    EXPECT_FLOAT_EQ(state->store.header.minBarLength, header == 0 ? 0.2f : 0.05f);
  }
}

}  // namespace
}  // namespace tarvo
