/*
 * Exercises the start area dialog against a small job written to a temporary folder, checking
 * which controls a model kind offers, how the edits react and what choice is left after closing. A
 * test calls open first to build the state, then drives a form directly or lets run show one with
 * a scripted answer. Settings, hooks and recorded topics live in the fixture, so they carry over
 * from one form to the next within a test.
 */
#include "vavez/window/geometry/start_area_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"

namespace tarvo {
namespace {

class StartAreaDialog : public ::testing::Test {
 protected:
  // Must come before a form is made, since state is null until then. A second call replaces the
  // state, so no form may still refer to the old one.
  void open(ModelKind kind, int projection) {
    ensureApplication();
    JobBuilder b(temp.path(), "NOWY", kind);
    SetViewDirection(b.header(), ViewDirectionKind::Projection, projection);
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    state->store = test::openStore(b.job());
    hooks.prompter = [this](PrompterMode mode, std::string_view topic) {
      topics.push_back(std::to_string(static_cast<int>(mode)) + " " + std::string(topic));
    };
  }
  // Runs the dialog with `answer` and gives what its close leaves.
  StartFrameChoice run(const DialogAnswer& answer) {
    // A new form for each run is given the hooks as the test has set them by then. The answer has
    // to be scripted before showModal, which blocks until the dialog closes.
    TFormStartRamy form(*state, &settings, hooks);
    ModalDialogScript script;
    script.then(answer);
    (void)form.showModal();
    EXPECT_TRUE(script.unanswered().isEmpty());
    return form.choice();
  }

  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  ScriptedUserInterface ui;
  MemorySettings settings;
  StartAreaHooks hooks;
  std::vector<std::string> topics;
};

TEST_F(StartAreaDialog, APlaneFrameHasNoFieldChoiceAndNoLevel) {
  open(ModelKind::PlaneFrame, 2);
  TFormStartRamy form(*state, &settings, hooks);
  EXPECT_FALSE(form.GroupBoxPole->isVisibleTo(&form));
  EXPECT_FALSE(form.EditZ->isEnabled());
  EXPECT_TRUE(form.rect().contains(form.ButtonOK->geometry())) << "narrowed with its buttons";
  EXPECT_EQ(form.LabelY->text(), "Wymiar Z");
  form.FormActivate();
  const StartFrameChoice c = run([](QDialog& d) { pressButton(d, "ButtonOK"); });
  EXPECT_FALSE(c.cancelled);
  EXPECT_EQ(c.width, 10);
  EXPECT_EQ(c.height, 10);
  EXPECT_EQ(topics, (std::vector<std::string>{"0 Rama płaska"})) << "the kind's tip on a model without bars";
}

TEST_F(StartAreaDialog, TheGridTakesATenthOfTheSizesInTheDecimalSignChosen) {
  for (bool point : {false, true}) {
    SCOPED_TRACE(point);
    open(ModelKind::SpaceFrame, 3);
    settings.RegWriteBool(setup_key::kClose, "Kropka", point);
    settings.RegWriteBool(setup_key::kZure, "Vodeza", true);
    TFormStartRamy form(*state, &settings, hooks);
    form.FormActivate();
    EXPECT_FALSE(form.EditdX->isEnabled());
    form.EditX->setText("12 m");
    form.EditY->setText("6 m");
    // The click comes after both sizes are typed, because the steps are worked out from them: 12 /
    // 10 = 1.2 and 6 / 10 = 0.6.
    form.CheckBoxSiatka->click();
    EXPECT_TRUE(form.EditdX->isEnabled());
    EXPECT_EQ(form.EditdX->text(), point ? "1.2 m" : "1,2 m");
    EXPECT_EQ(form.EditdY->text(), point ? "0.6 m" : "0,6 m");
    EXPECT_TRUE(topics.empty()) << "the tip was shown before";
  }
}

TEST_F(StartAreaDialog, TheFieldRelabelsTheEditsAndSetsTheViewAtOnce) {
  open(ModelKind::SpaceFrame, 3);
  int redraws = 0;
  hooks.viewChanged = [&] { ++redraws; };
  TFormStartRamy form(*state, &settings, hooks);
  EXPECT_TRUE(form.RadioButtonXY->isChecked());
  // In the XZ plane the second size runs along Z and the level along Y; the projection goes from 3
  // to 2 with one redraw.
  form.RadioButtonXZ->click();
  EXPECT_EQ(form.LabelY->text(), "Wymiar Z");
  EXPECT_EQ(form.LabelZ->text(), "Wsp. Y");
  EXPECT_EQ(form.LabeldY->text(), "Oczko Z");
  EXPECT_EQ(state->store.header.viewProjection, 2);
  EXPECT_EQ(redraws, 1);
}

TEST_F(StartAreaDialog, FilesOrAnUnderlayEndTheDialogAsOk) {
  open(ModelKind::SpaceFrame, 3);
  StartFrameChoice c = run([](QDialog& d) { pressButton(d, "SpeedButtonPliki"); });
  EXPECT_FALSE(c.cancelled);
  EXPECT_TRUE(c.readFromTextFiles);

  bool imported = false;
  hooks.chooseUnderlayFile = [] { return std::optional<std::filesystem::path>(); };
  // The hook returns the value it assigns, so reaching it both sets the flag and reports success.
  hooks.importUnderlay = [&](const std::filesystem::path&) { return imported = true; };
  c = run([](QDialog& d) {
    setEditText(d, "EditX", "7 m");
    pressButton(d, "SpeedButtonCAD");
  });
  EXPECT_FALSE(c.cancelled) << "a cancelled file dialog closes as \"OK\"";
  EXPECT_FALSE(c.readFromTextFiles);
  EXPECT_EQ(c.width, 7);
  EXPECT_FALSE(imported);

  // A drawing read: the area is the drawing's, in its plane.
  hooks.chooseUnderlayFile = [] { return std::optional<std::filesystem::path>("plan.dxf"); };
  // Plays the user's part in the underlay dialog: extents 0 to 24 and 0 to 8 give an area of 24 by
  // 8, and 1.5 becomes the level, a value a float holds exactly.
  hooks.underlayDialog = [this] {
    state->view.cadExtents = {0, 24, 0, 8};
    state->store.header.underlayZ = 1.5f;
    return true;
  };
  c = run([](QDialog& d) { pressButton(d, "SpeedButtonCAD"); });
  EXPECT_TRUE(imported);
  EXPECT_EQ(c.width, 24);
  EXPECT_EQ(c.height, 8);
  EXPECT_EQ(c.level, 1.5);
  EXPECT_EQ(state->store.header.underlayPlane, 3);

  c = run([](QDialog& d) { pressButton(d, "SpeedButtonAnuluj"); });
  EXPECT_TRUE(c.cancelled);
}

TEST_F(StartAreaDialog, ZeroSizesAndStepsAreTakenAsEnterWouldTakeThem) {
  open(ModelKind::SpaceFrame, 3);
  TFormStartRamy form(*state, &settings, hooks);
  for (int i = 0; i < 10; ++i) form.UpDownX->click(UpDownButton::Down);
  EXPECT_EQ(form.EditX->text(), "0,0 m") << "the up-down goes down to 0";
  form.EditY->setText("0");
  form.EditY->typeKey(13);
  EXPECT_EQ(form.EditY->text(), "10 m");
  // EditX still holds zero here, so OK itself has to bring back 10. The same form is shown because
  // run would start with fresh edits.
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  (void)form.showModal();
  EXPECT_EQ(form.choice().width, 10);
}

}  // namespace
}  // namespace tarvo
