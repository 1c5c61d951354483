// The moving-load commands offscreen: the road, rail and user-set dialogs
// through the modal-dialog driver, their files, the armed track pick and
// the definition list.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/vehicle_loads.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/loads/moving_load_commands.h"
#include "vavez/window/loads/scheme_window_ops.h"
#include "vavez/window/lists/t_form_listy.h"
#include "vavez/window/loads/user_set_dialog.h"
#include "vavez/window/loads/vehicle_dialogs.h"

namespace tarvo {
namespace {

// Builds a user-defined set (kind 3) with two forces and one straight track, whose second end is
// at 3 m. The second force stands 1.5 from the origin of the set. The multipliers, the tolerance
// of 0.2 and the differing force values let a test tell these numbers from the dialog defaults and
// from the 0.05 in the job header.
TMovingLoadRec storedUserSet(std::uint8_t number, const std::string& name) {
  TMovingLoadRec set;
  set.name = name;
  set.kind = 3;
  set.recordNumber = number;
  set.loadMultiplier = 1.3;
  set.dynamicMultiplier = 1.1;
  set.stepLength = 2;
  set.pickTolerance = 0.2;
  set.distribution = 0;
  set.forceCount = 2;
  set.forces[0] = {10, 2, 0};
  set.forces[1] = {20, 4, 0};
  set.forcePositions[1] = {1.5, 0};
  set.trackCount = 1;
  set.straightTracks[0] = 1;
  set.trackPoints[0][1] = {3, 0, 0};
  return set;
}

// Encodes a set into its stored form, so that two sets can be compared whole instead of field by
// field. encode gets a bare pointer, so the buffer must already be kSize long; it starts as zeros,
// which keeps any byte that encode leaves alone equal on both sides.
std::vector<std::uint8_t> bytesOf(const TMovingLoadRec& set) {
  std::vector<std::uint8_t> b(TMovingLoadRec::kSize);
  set.encode(b.data());
  return b;
}

// Holds one small job on disk together with the editor state, the main window and the moving-load
// commands that work on it. A test calls open, queues the dialog steps in a ModalDialogScript,
// then starts a command through editor->loadServices and checks the state that is left.
class MovingLoadWindow : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is constructed, and some tests
  // construct a dialog without calling open.
  void SetUp() override { ensureApplication(); }

  // Writes a three-node, two-bar job and loads it into a new editor and window. The state goes
  // into the header on its own, independent of the sets, so a test can have a header that
  // announces sets without a set file. It returns void because the ASSERT macros need that.
  void open(ModelKind kind, const std::vector<TMovingLoadRec>& sets = {}, std::uint8_t state = 0,
            const std::string& name = "RAMA") {
    {
      // The builder lives in its own block, so it is gone before the editor opens the files it
      // wrote.
      JobBuilder b(folder.path(), name, kind);
      b.material();
      b.section("S", 10, 100);
      b.node(0, 0, 0);
      b.node(3, 0, 0);
      b.node(6, 0, 0);
      b.bar(1, 2);
      b.bar(2, 3);
      b.scheme("S1");
      b.header().pickTolerance = 0.05f;
      b.header().movingLoadKind = state;
      ASSERT_TRUE(b.write());
    }
    // A test may call open twice. The old window refers to the old editor, so it has to go before
    // the editor is replaced.
    form.reset();
    editor = std::make_unique<EditorState>(JobFiles(folder.path(), name));
    // An empty list writes no DRU at all, which is how a job without moving loads looks on disk.
    if (!sets.empty()) ASSERT_TRUE(editor->store.job.typed(files::kDRU).writeFresh(sets));
    auto header = readJobHeader(editor->store.job.path("OGL"));
    ASSERT_TRUE(header);
    editor->store.header = *header;
    ASSERT_TRUE(LoadJobModel(editor->store, ui));
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    form->resize(900, 640);
    // The window is looked up when a command runs, not when the commands are made, so they don't
    // hold on to a pointer to one particular window.
    commands = std::make_shared<MovingLoadCommands>([this] { return form.get(); }, settings, ui);
    // Both file choosers answer from the members below, so no file dialog opens. The members are
    // read at the moment of the call, and a test can set them after open.
    commands->dialogs.chooseSaveFile = [this](QWidget*) { return saveAs; };
    commands->dialogs.chooseOpenFile = [this](QWidget*) { return openFrom; };
    registerMovingLoadServices(*editor, commands);
  }
  // Gives an empty vector when the job has no DRU, so comparing the result before and after a
  // command also notices a file that was created or removed.
  std::vector<std::uint8_t> jobSetBytes() {
    return editor->store.job.exists("DRU") ? *readWholeFile(editor->store.job.path("DRU"))
                                           : std::vector<std::uint8_t>{};
  }
  // Joins title and text of the messages so far, as in "UWAGA Max.liczba sił=80". The second line
  // is left out; tests that care about it read ui.messages() directly.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages()) out.push_back(m.title + " " + m.text);
    return out;
  }

  // The order of the members matters, as they are destroyed from the last to the first: the
  // commands and the window go before the editor they use, and the settings, the scripted
  // interface and the folder outlast all three.
  test::TempFolder folder;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> editor;
  std::unique_ptr<TFormDane> form;
  std::shared_ptr<MovingLoadCommands> commands;
  // Without a value these stand for a file chooser closed without a choice.
  std::optional<std::filesystem::path> saveAs, openFrom;
};

using Strings = std::vector<std::string>;

// Gives a step of the script the concrete dialog it expects. If another dialog came up, the
// failure shows the title of that one.
template <class Form>
Form& as(QDialog& d) {
  auto* f = dynamic_cast<Form*>(&d);
  EXPECT_NE(f, nullptr) << d.windowTitle().toStdString();
  return *f;
}

TEST_F(MovingLoadWindow, RoadDialogOfAFurtherTrackShowsTheStoredSetFrozen) {
  TMovingLoadRec set;
  std::uint8_t state = 0;
  RoadValues v;
  v.vehicle = RoadVehicle::S;
  v.loadClass = 4;
  v.loadFactor = 1.3;
  v.dynamicFactor = 1.4;
  v.brakingPercent = 15;
  v.step = 2;
  // The stored set is made by the same function that accepts the dialog's values, starting from
  // state 0, so it is a set the program itself could have produced.
  ASSERT_EQ(roadVehicleOk(set, state, v, {true, 0.2, 0, 0}, ModelKind::SpaceFrame), SetRefusal::None);
  open(ModelKind::SpaceFrame, {set}, 1);
  // The steps must be queued before the command starts, since the command returns only after its
  // modal dialog has closed.
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormDrogowe>(d);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Obciążenie drogowe"));
    EXPECT_EQ(f.EditOpis->text(), "Pojazd S=200 kN");
    EXPECT_TRUE(f.EditOpis->isReadOnly());
    // These values belong to the vehicle already stored, so a further track can't change them and
    // their arrows are hidden. The step below stays editable.
    for (UnitEdit* e : {f.EditObc.get(), f.EditDyn.get(), f.EditHam.get()}) {
      EXPECT_TRUE(e->edit->isReadOnly());
      EXPECT_FALSE(e->upDown->isVisibleTo(&f));
    }
    EXPECT_EQ(f.EditHam->edit->text(), "15%");
    EXPECT_FALSE(f.EditKrok->edit->isReadOnly());
    EXPECT_EQ(f.EditKrok->edit->text(), "2 m");
    // The class buttons count from zero and the stored class from one: loadClass 4 checks
    // classes[3].
    EXPECT_TRUE(f.vehicles[1]->isChecked());
    EXPECT_TRUE(f.classes[3]->isChecked());
    EXPECT_FALSE(f.GroupBoxPojazd->isEnabled());
    EXPECT_FALSE(f.GroupBoxKlasa->isEnabled());
    EXPECT_TRUE(f.CheckBoxTenSam->isVisibleTo(&f));
    EXPECT_EQ(f.focusWidget(), f.ButtonOK);
    f.SpeedButtonAnuluj->click();
  });
  editor->loadServices.StartVehicleTrack();
  EXPECT_EQ(script.answered(), QStringList{QString::fromUtf8("Obciążenie drogowe")});
  // Cancelling ends the track-only mode and arms no pick, yet the existing tracks stay displayed,
  // and the menu item must agree with that flag.
  EXPECT_FALSE(editor->loads.TrackOnlyMode);
  EXPECT_TRUE(editor->display.PokazTory);
  EXPECT_TRUE(form->menuItem(MenuItem::PokazTory)->isChecked());
  EXPECT_FALSE(editor->flags.MovingLoadTrackPending);
}

// Positions of an eleventh S vehicle would find no exclusion group.
TEST_F(MovingLoadWindow, EleventhSVehicleIsRefusedAndTheSameVehicleStillTakesATrack) {
  TMovingLoadRec set;
  std::uint8_t state = 0;
  RoadValues v;
  v.vehicle = RoadVehicle::S;
  v.step = 1;
  ASSERT_EQ(roadVehicleOk(set, state, v, {true, 0.1, 0, 0}, ModelKind::SpaceFrame), SetRefusal::None);
  // One record numbered 10 is enough to reach the limit, so ten vehicles need not be stored. The
  // next new vehicle would be number 11.
  set.recordNumber = 10;
  open(ModelKind::SpaceFrame, {set}, 1);
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormDrogowe>(d);
    // The handler is called directly. The refusal must leave the dialog open, so that the box for
    // the same vehicle can still be ticked and OK tried again.
    f.ButtonOKClick();
    EXPECT_TRUE(f.isVisible());
    f.CheckBoxTenSam->setChecked(true);
    f.ButtonOKClick();
  });
  editor->loadServices.StartVehicleTrack();
  EXPECT_EQ(messages(), Strings{"UWAGA Max.liczba pojazdów=10"});
  // With the box ticked no new vehicle is made: the current set is number 1 and its track count
  // goes from 1 to 2, the second being the track about to be picked.
  EXPECT_EQ(editor->loads.CurrentMovingLoad.recordNumber, 1);
  EXPECT_EQ(editor->loads.CurrentMovingLoad.trackCount, 2);
  EXPECT_TRUE(editor->flags.MovingLoadTrackPending);
}

// Checks for four model kinds which fields can be edited and which controls are offered. The
// dialog is constructed but not shown, so visibility is asked with isVisibleTo, which tells
// whether a control would appear if the dialog did; isVisible would be false throughout.
TEST_F(MovingLoadWindow, UserSetDialogOffersWhatTheModelKindTakes) {
  const struct {
    ModelKind kind;
    bool ysEditable, yrEditable, xsEditable, arc, braking, tolerance, combo;
  } rows[] = {
      {ModelKind::PlaneFrame, false, false, true, false, true, true, false},
      {ModelKind::Grillage, false, true, false, true, false, true, false},
      {ModelKind::SpaceFrame, true, true, true, true, true, true, false},
      {ModelKind::Plate, false, true, false, true, false, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    std::vector<UserForce> forces;
    TFormRuchDow f({&settings}, {row.kind, 0.05, std::nullopt, false}, forces, {}, NumberFormat{}, ui);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Obciążenie ruchome definiowane"));
    EXPECT_EQ(!f.EditYs->edit->isReadOnly(), row.ysEditable);
    EXPECT_EQ(!f.EditY->edit->isReadOnly(), row.yrEditable);
    EXPECT_EQ(!f.EditXs->edit->isReadOnly(), row.xsEditable);
    EXPECT_EQ(f.RadioButtonLuk->isVisibleTo(&f), row.arc);
    EXPECT_EQ(f.CheckBoxHam->isVisibleTo(&f), row.braking);
    EXPECT_EQ(f.EditOd->edit->isVisibleTo(&f), row.tolerance);
    EXPECT_EQ(f.model->ComboBoxLiczbaSil->isEnabled(), row.combo);
    // The defaults are the same for all four kinds, even where the field is hidden or locked. The
    // 0.05 given to the constructor appears with a decimal comma.
    EXPECT_EQ(f.EditZs->edit->text(), "10 kN");
    EXPECT_EQ(f.EditHam->edit->text(), "20%");
    EXPECT_EQ(f.EditOd->edit->text(), "0,05 m");
    // No forces have been added yet, so there is nothing to accept.
    EXPECT_FALSE(f.ButtonOK->isEnabled());
    // The side of the spread area stays hidden even for a plate, as long as the number of forces
    // in the combo box is left at its initial choice.
    EXPECT_FALSE(f.model->EditPole.edit->isVisibleTo(&f));
  }
}

TEST_F(MovingLoadWindow, ForcesAreAddedUpToEightyAndBrakingFollowsZs) {
  std::vector<UserForce> forces;
  TFormRuchDow f({&settings}, {ModelKind::SpaceFrame, 0.05, std::nullopt, false}, forces, {}, NumberFormat{}, ui);
  f.CheckBoxHam->click();
  f.EditXs->setText("7 kN");
  f.SpeedButtonDodaj->click();
  ASSERT_EQ(forces.size(), 1u);
  // The braking force comes from the vertical force, not from the 7 kN typed into the other field:
  // 20% of the default 10 kN is 2.
  EXPECT_DOUBLE_EQ(forces[0].braking, 2);
  // Adding a force turns the add button off, which is why it is enabled by hand further down.
  EXPECT_FALSE(f.SpeedButtonDodaj->isEnabled());
  EXPECT_TRUE(f.ButtonOK->isEnabled());
  EXPECT_TRUE(f.SpeedButtonZapisz->isEnabled());
  EXPECT_EQ(f.ListBox->count(), 1);

  // The dialog works on the caller's vector, so it can be filled to the limit from outside instead
  // of by eighty clicks. The next addition has to be refused and the size stay at 80.
  forces.assign(80, UserForce{0, 0, 1, 0, 0});
  f.SpeedButtonDodaj->setEnabled(true);
  f.SpeedButtonDodajClick();
  EXPECT_EQ(forces.size(), 80u);
  EXPECT_EQ(messages(), Strings{"UWAGA Max.liczba sił=80"});
}

TEST_F(MovingLoadWindow, ZeroSideOfTheSpreadAreaKeepsTheDialogOpen) {
  open(ModelKind::Plate);
  editor->loads.UserForceList = {{0, 0, 10, 0, 0}};
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormRuchDow>(d);
    // Index 1 spreads the load over four forces, and with that the side of the area becomes
    // visible.
    f.model->ComboBoxLiczbaSil->setCurrentIndex(1);
    EXPECT_EQ(f.model->ComboBoxLiczbaSil->currentText(), QString::fromUtf8("4 siły"));
    EXPECT_TRUE(f.model->EditPole.edit->isVisibleTo(&f));
    f.model->EditPole.setText("0 m");
    f.ButtonOKClick();
    EXPECT_TRUE(f.isVisible());
    // After the refusal the field holds a usable value again instead of the zero that was typed.
    EXPECT_EQ(f.model->EditPole.edit->text(), "0,1 m");
    f.SpeedButtonAnuluj->click();
  });
  editor->loadServices.StartUserMovingLoad();
  // The message has a second line, which messages() would drop, so its parts are checked one by
  // one.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui.messages()[0].text, "Nie może być zerowe pole");
  EXPECT_EQ(ui.messages()[0].secondLine, "oddziaływania siły ruchomej");
  EXPECT_EQ(editor->store.header.movingLoadKind, 0);
  // "Anuluj" keeps the forces for the next new set.
  EXPECT_EQ(editor->loads.UserForceList.size(), 1u);
}

TEST_F(MovingLoadWindow, SavedSetIsAskedBeforeItIsReplacedAndReadInAnotherJobWithoutTracks) {
  open(ModelKind::SpaceFrame);
  const std::filesystem::path file = folder / "suwnica.DRU";
  ASSERT_TRUE(writeUserSetFile(file, storedUserSet(1, "Stary")));
  // The bytes of the existing file are kept to show that answering "Nie" leaves it untouched.
  const std::vector<std::uint8_t> old = *readWholeFile(file);
  saveAs = file;
  // The third value of a force is its vertical load and the fourth its position: {0, 0, 5, 2, 0}
  // is read back below as force 5 at position 2.
  editor->loads.UserForceList = {{1, 0, 10, 0, 0}, {0, 0, 5, 2, 0}};
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormRuchDow>(d);
    f.EditOpis->setText("Suwnica");
    f.SpeedButtonZapiszClick();  // "Nie"
    EXPECT_EQ(*readWholeFile(file), old);
    f.SpeedButtonZapiszClick();  // "Tak"
    f.SpeedButtonAnuluj->click();
  });
  // The answers are used in this order, the first by the first save. They must be queued before
  // the command opens the dialog.
  ui.addAnswer(false);
  ui.addAnswer(true);
  // Saving to a chosen folder must not move the working directory of the process, because relative
  // paths would then lead elsewhere.
  const auto cwd = std::filesystem::current_path();
  editor->loadServices.StartUserMovingLoad();
  EXPECT_EQ(std::filesystem::current_path(), cwd);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].title, "PYTANIE");
  EXPECT_EQ(ui.messages()[0].text, "Taki opis już istnieje");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zapisać?");
  EXPECT_EQ(editor->store.header.movingLoadKind, 0);
  // Saving to a file of the user's choice is separate from the job: with the dialog cancelled the
  // job gets neither a state nor a DRU.
  EXPECT_FALSE(editor->store.job.exists("DRU"));
  auto saved = readUserSetFile(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->name, "Suwnica");
  EXPECT_EQ(saved->forceCount, 2);
  // A saved set carries its forces but no tracks, since track points belong to the geometry of one
  // job.
  EXPECT_EQ(saved->trackCount, 0);

  // Another job: "Czytaj" shows the set, "OK" builds it from what is shown.
  open(ModelKind::SpaceFrame, {}, 0, "HALA");
  // With the list emptied, the two forces shown after reading can only have come from the file.
  editor->loads.UserForceList.clear();
  openFrom = file;
  ModalDialogScript read;
  read.then([&](QDialog& d) {
    auto& f = as<TFormRuchDow>(d);
    f.SpeedButtonCzytajClick();
    EXPECT_EQ(f.EditOpis->text(), "Suwnica");
    EXPECT_EQ(f.ListBox->count(), 2);
    EXPECT_TRUE(f.ButtonOK->isEnabled());
    f.ButtonOKClick();
  });
  editor->loadServices.StartUserMovingLoad();
  const TMovingLoadRec& set = editor->loads.CurrentMovingLoad;
  EXPECT_EQ(set.name, "Suwnica");
  EXPECT_EQ(set.forceCount, 2);
  EXPECT_DOUBLE_EQ(set.forces[1][0], 5);
  EXPECT_DOUBLE_EQ(set.forcePositions[1][0], 2);
  // The set read from the file had no tracks; accepting it already counts the one that is about to
  // be picked.
  EXPECT_EQ(set.trackCount, 1);
  EXPECT_EQ(set.recordNumber, 1);
  EXPECT_EQ(editor->store.header.movingLoadKind, 3);
  // OK takes the forces over into the set and empties the list, whereas cancelling keeps them.
  EXPECT_TRUE(editor->loads.UserForceList.empty());
}

TEST_F(MovingLoadWindow, DamagedUserFileIsRefusedAndTheDialogKeepsItsSet) {
  open(ModelKind::SpaceFrame);
  const std::filesystem::path file = folder / "zly.DRU";
  auto bytes = bytesOf(storedUserSet(1, "Zly"));
  // A single changed byte is enough here to make the reader refuse the whole file.
  bytes[168] = 81;
  ASSERT_TRUE(writeFileAtomically(file, bytes));
  openFrom = file;
  editor->loads.UserForceList = {{0, 0, 10, 0, 0}};
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormRuchDow>(d);
    // A description that differs from the one in the file shows whether a failed read has replaced
    // anything; the single force in the list serves the same purpose.
    f.EditOpis->setText("Moj");
    f.SpeedButtonCzytajClick();
    EXPECT_EQ(f.EditOpis->text(), "Moj");
    EXPECT_EQ(f.ListBox->count(), 1);
    f.SpeedButtonAnuluj->click();
  });
  editor->loadServices.StartUserMovingLoad();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_NE(ui.messages()[0].text.find("zly.DRU"), std::string::npos);
}

TEST_F(MovingLoadWindow, SavingInTheTrackOnlyModeLeavesTheSetAsRead) {
  // The two sets differ in name and number, so the checks below can tell that the second was
  // picked by the caption "2.Drugi".
  open(ModelKind::SpaceFrame, {storedUserSet(1, "Pierwszy"), storedUserSet(2, "Drugi")}, 3);
  saveAs = folder / "drugi.DRU";
  const std::vector<std::uint8_t> before = jobSetBytes();
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormRuchDow>(d);
    EXPECT_TRUE(f.EditOpis->isReadOnly());
    EXPECT_FALSE(f.SpeedButtonDodaj->isVisibleTo(&f));
    EXPECT_FALSE(f.SpeedButtonCzytaj->isVisibleTo(&f));
    EXPECT_TRUE(f.SpeedButtonZapisz->isEnabled());
    EXPECT_TRUE(f.ButtonOK->isEnabled());
    EXPECT_EQ(f.ListBox->count(), 2);
    // The saved file must lose the tracks, but the set in memory must not. A save that cleared the
    // tracks in CurrentMovingLoad itself would show up in the byte comparison below.
    f.SpeedButtonZapiszClick();
    f.SpeedButtonAnuluj->click();
  });
  editor->loadServices.StartUserSetTrack("2.Drugi");
  const TMovingLoadRec& set = editor->loads.CurrentMovingLoad;
  EXPECT_EQ(set.recordNumber, 2);
  EXPECT_EQ(set.trackCount, 1);
  // The tolerance is the one stored with the set; the header of this job has 0.05.
  EXPECT_DOUBLE_EQ(set.pickTolerance, 0.2);
  EXPECT_EQ(bytesOf(set), bytesOf(storedUserSet(2, "Drugi")));
  EXPECT_EQ(jobSetBytes(), before);
  auto saved = readUserSetFile(*saveAs);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->name, "Drugi");
  EXPECT_EQ(saved->forceCount, 2);
  EXPECT_DOUBLE_EQ(saved->forces[1][1], 4);
  EXPECT_EQ(saved->trackCount, 0);
  // "Anuluj" ends the track-only mode.
  EXPECT_FALSE(editor->loads.TrackOnlyMode);
}

TEST_F(MovingLoadWindow, OkArmsTheTrackPickAndZakonczLeavesStateAndFileAsTheyWere) {
  open(ModelKind::SpaceFrame, {storedUserSet(1, "Pierwszy")}, 3);
  const std::vector<std::uint8_t> before = jobSetBytes();
  editor->loads.UserForceList = {{0, 0, 10, 0, 0}};
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormRuchDow>(d);
    // The arc choice has two effects checked below: the selection tool becomes Arc, and the flag
    // for a straight track is 0 in the set.
    f.RadioButtonLuk->setChecked(true);
    f.ButtonOKClick();
  });
  editor->loadServices.StartUserMovingLoad();
  EXPECT_TRUE(editor->flags.MovingLoadTrackPending);
  EXPECT_TRUE(editor->pick.PickActive);
  EXPECT_TRUE(editor->pick.PickNodes);
  EXPECT_EQ(editor->display.tool, SelectionTool::Arc);
  EXPECT_TRUE(form->menuItem(MenuItem::LukWybor)->isChecked());
  EXPECT_EQ(form->menuItem(MenuItem::LukWybor)->text(), QString::fromUtf8("Ł&ukiem"));
  EXPECT_TRUE(form->menuItem(MenuItem::ZakonczWybor)->isVisible());
  EXPECT_EQ(editor->pick.CurrentPrompt, "Wybierz tor jazdy");
  EXPECT_EQ(editor->store.NodePickable(), editor->store.NodeVisible());
  // One set is stored, so the new one becomes number 2. It exists only in memory until a track has
  // been picked.
  EXPECT_EQ(editor->loads.CurrentMovingLoad.recordNumber, 2);
  EXPECT_EQ(editor->loads.CurrentMovingLoad.straightTracks[0], 0);
  EXPECT_TRUE(editor->loads.UserForceList.empty());

  // Ending the pick drops the pending set. The state stays 3 because the job still has its earlier
  // user set, and the file was not written to.
  form->ZakonczWyborClick();
  EXPECT_FALSE(editor->flags.MovingLoadTrackPending);
  EXPECT_EQ(editor->store.header.movingLoadKind, 3);
  EXPECT_EQ(jobSetBytes(), before);

  // A first set in a job without sets: the state goes back to none.
  open(ModelKind::PlaneFrame, {}, 0, "PUSTE");
  editor->loads.UserForceList = {{0, 0, 10, 0, 0}};
  ModalDialogScript first;
  first.then([&](QDialog& d) { as<TFormRuchDow>(d).ButtonOKClick(); });
  editor->loadServices.StartUserMovingLoad();
  // OK raises the state before anything is stored, so ending the pick has to undo it; otherwise
  // the header would announce sets that have no file.
  EXPECT_EQ(editor->store.header.movingLoadKind, 3);
  // A plane frame offers no arc, so the pick starts with the segment tool.
  EXPECT_EQ(editor->display.tool, SelectionTool::Segment);
  EXPECT_TRUE(form->menuItem(MenuItem::OdcinekWybor)->isChecked());
  form->ZakonczWyborClick();
  EXPECT_EQ(editor->store.header.movingLoadKind, 0);
  EXPECT_FALSE(editor->store.job.exists("DRU"));
}

TEST_F(MovingLoadWindow, RailDialogBuildsItsSetAndTheListShowsIt) {
  open(ModelKind::SpaceFrame);
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormKolej>(d);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Obciążenie kolejowe"));
    EXPECT_TRUE(f.classes[3]->isChecked());
    EXPECT_EQ(f.EditLok->edit->text(), "250 kN");
    EXPECT_EQ(f.EditWag->edit->text(), "80 kN/m");
    EXPECT_EQ(f.EditDp->edit->text(), "5 m");
    EXPECT_EQ(f.EditHam->edit->text(), "10%");
    f.classes[0]->setChecked(true);
    f.CheckBoxHam->click();
    f.ButtonOKClick();
  });
  editor->loadServices.StartRailVehicleLoad();
  // The set is copied, because the pick is ended before this set is written to the job by hand
  // below.
  const TMovingLoadRec set = editor->loads.CurrentMovingLoad;
  EXPECT_EQ(set.kind, 2);
  EXPECT_EQ(set.loadClass, 1);
  // A force is half of the axle load: 250 / 2 = 125. Braking is 10% of that, 12.5.
  EXPECT_DOUBLE_EQ(set.forces[0][0], 125);
  EXPECT_DOUBLE_EQ(set.forces[0][1], 12.5);
  // The header uses state 1 for rail sets as it does for road sets, while the set itself has kind
  // 2.
  EXPECT_EQ(editor->store.header.movingLoadKind, 1);
  EXPECT_TRUE(editor->flags.MovingLoadTrackPending);
  form->ZakonczWyborClick();
  EXPECT_EQ(editor->store.header.movingLoadKind, 0);

  // The definition of the stored set.
  ASSERT_TRUE(editor->store.job.typed(files::kDRU).writeFresh({set}));
  editor->store.header.movingLoadKind = 1;
  // The lines are copied out while the dialog is open, as the list belongs to the dialog.
  Strings lines;
  ModalDialogScript list;
  list.then([&](QDialog& d) {
    auto& f = as<TFormListy>(d);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Definicja sił ruchomych"));
    EXPECT_FALSE(f.CheckBoxNumery->isVisibleTo(&f));
    lines = f.list().lines;
    f.ButtonOK->click();
  });
  editor->loadServices.ShowMovingLoadDefinition();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "UKŁAD SIŁ KOLEJOWYCH");
  // The list gives the full axle load, not the halves held in the set.
  EXPECT_EQ(lines[2], "Nacisk na oś: 250 kN");
  EXPECT_EQ(lines[3], "Wsp.alfa: 1,33");
  EXPECT_FALSE(editor->listFlags.MovingLoadDefinitionPending);
}

TEST_F(MovingLoadWindow, ListingAndFurtherTracksOfADamagedJobFileDoNotStart) {
  auto bytes = bytesOf(storedUserSet(1, "A"));
  bytes[3376] = 21;
  // The state says that user sets exist but no file is written here, as the damaged bytes are put
  // in place by hand on the next line.
  open(ModelKind::SpaceFrame, {}, 3);
  ASSERT_TRUE(writeFileAtomically(editor->store.job.path("DRU"), bytes));
  // An empty script: if either command opened a dialog, it would be recorded, so two empty lists
  // mean that none came up.
  ModalDialogScript none;
  editor->loadServices.ShowUserSetDefinition("1.A");
  editor->loadServices.StartUserSetTrack("1.A");
  EXPECT_TRUE(none.answered().isEmpty());
  EXPECT_TRUE(none.unanswered().isEmpty());
  ASSERT_EQ(ui.messages().size(), 2u);
  for (const auto& m : ui.messages()) {
    EXPECT_EQ(m.title, "BŁĄD");
    EXPECT_NE(m.text.find("RAMA.DRU"), std::string::npos) << m.text;
  }
  EXPECT_FALSE(editor->loads.TrackOnlyMode);
}

TEST_F(MovingLoadWindow, NumberedItemsOfTheUserSetsRunTheirCommands) {
  TMovingLoadRec full = storedUserSet(2, "Pelny");
  // A set that already has 20 tracks can still be listed but not extended, so the two menus must
  // differ.
  full.trackCount = 20;
  open(ModelKind::SpaceFrame, {storedUserSet(1, "A"), full}, 3);
  installLoadCommands(*form, ui);
  registerSchemeServices(*editor, [this] { return form.get(); }, settings, ui);
  // The numbered items are made from the stored sets, so the menu has to be built before its
  // captions are read or its actions triggered.
  editor->loadServices.BuildLoadsMenu();
  ASSERT_TRUE(ui.messages().empty()) << messages().front();
  ASSERT_EQ(editor->store.header.movingLoadKind, 3);
  const auto captions = [this](const char* name) {
    QStringList out;
    for (QAction* a : form->menuItemNamed(name)->menu()->actions()) out << a->text();
    return out;
  };
  EXPECT_EQ(captions("ListaRuchuDow"), (QStringList{"1.A", "2.Pelny"}));
  EXPECT_EQ(captions("NowyTorDow"), (QStringList{"1.A", QString::fromUtf8("Nowy układ sił")}));

  Strings lines;
  QStringList titles;
  ModalDialogScript script;
  // The three steps are taken in the order of the three triggers at the end: the list, a further
  // track, a new set.
  script.then([&](QDialog& d) {
    lines = as<TFormListy>(d).list().lines;
    d.reject();
  });
  script.then([&](QDialog& d) {
    titles << d.windowTitle();
    EXPECT_TRUE(as<TFormRuchDow>(d).EditOpis->isReadOnly());
    d.reject();
  });
  script.then([&](QDialog& d) {
    titles << d.windowTitle();
    EXPECT_FALSE(as<TFormRuchDow>(d).EditOpis->isReadOnly());
    d.reject();
  });
  // Index 1 of the first menu is "2.Pelny". In the second, which leaves that set out, index 0 is
  // "1.A" and index 1 the item for a new set.
  form->menuItemNamed("ListaRuchuDow")->menu()->actions()[1]->trigger();
  form->menuItemNamed("NowyTorDow")->menu()->actions()[0]->trigger();
  form->menuItemNamed("NowyTorDow")->menu()->actions()[1]->trigger();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "DEFINIOWANY UKŁAD SIŁ");
  EXPECT_EQ(lines[1], "Opis: Pelny");
  // The further track and the new set open the same dialog class; what sets them apart is whether
  // the description can be edited.
  EXPECT_EQ(titles.size(), 2);
  EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST_F(MovingLoadWindow, PickedTrackGeneratesItsSchemesAndUsunRuchomeTakesThemAway) {
  open(ModelKind::PlaneFrame);
  installLoadCommands(*form, ui);
  registerSchemeServices(*editor, [this] { return form.get(); }, settings, ui);
  editor->loads.UserForceList = {{0, 0, 100, 0, 0}};
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormRuchDow>(d);
    f.EditKrok->setText("0 m");
    f.ButtonOKClick();  // a step of 0 would never end the positions
    EXPECT_TRUE(f.isVisible());
    f.EditKrok->setText("3 m");
    f.ButtonOKClick();
  });
  editor->loadServices.StartUserMovingLoad();
  ASSERT_EQ(messages(), (Strings{"BŁĄD Długość kroku nie może być mniejsza od 0.01 m"}));
  ASSERT_TRUE(editor->flags.MovingLoadTrackPending);

  // The two ends of the track are put straight into the list of picked points, and PickFinished
  // then works as it does after picking in the window.
  for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{6, 0, 0}}) editor->view.PickPoints.push_back({0, {}, p});
  form->PickFinished();
  // A 6 m track with a step of 3 m gives positions 0, 3 and 6, so three schemes. With "S1" from
  // the job that makes the 4 checked below.
  EXPECT_EQ(messages().back(), "INFORMACJA Nowa liczba schematów: 3");
  EXPECT_FALSE(editor->flags.MovingLoadTrackPending);
  EXPECT_FALSE(editor->pick.PickActive);
  EXPECT_EQ(editor->store.header.schemeCount, 4);
  EXPECT_EQ(editor->store.header.movingLoadKind, 3);
  EXPECT_TRUE(form->menuItem(MenuItem::PokazTory)->isChecked());
  const auto stored = readMovingLoadSets(editor->store.job);
  ASSERT_TRUE(stored && stored->size() == 1u);
  EXPECT_EQ((*stored)[0].trackPoints[0][1], (TMovingLoadRec::Point{6, 0, 0}));

  ui.addAnswer(true);
  // Deleting asks first, then undoes the generation: the count returns from 4 to 1, the state to
  // 0, and both the SRU and DRU files are gone.
  editor->loadServices.DeleteMovingLoads();
  EXPECT_EQ(messages().back(), "PYTANIE Usunąć obciążenia ruchome?");
  EXPECT_EQ(editor->store.header.schemeCount, 1);
  EXPECT_EQ(editor->store.header.movingLoadKind, 0);
  EXPECT_FALSE(form->menuItem(MenuItem::PokazTory)->isChecked());
  EXPECT_FALSE(editor->store.job.exists("SRU"));
  EXPECT_FALSE(editor->store.job.exists("DRU"));
}

TEST_F(MovingLoadWindow, RailDialogRefusesWagonLoadWithoutASpan) {
  open(ModelKind::PlaneFrame);
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& f = as<TFormKolej>(d);
    // The wagon load is still at its default of 80 kN/m here, and spreading it needs a span
    // greater than zero.
    f.EditDp->setText("0 m");
    f.ButtonOKClick();
    EXPECT_TRUE(f.isVisible());
    f.EditWag->setText("0 kN/m");  // no wagon load: no segments to make
    f.ButtonOKClick();
  });
  editor->loadServices.StartRailVehicleLoad();
  EXPECT_EQ(messages(), (Strings{"BŁĄD Długość przęsła musi być większa od zera"}));
  EXPECT_TRUE(editor->flags.MovingLoadTrackPending);
  EXPECT_DOUBLE_EQ(editor->loads.CurrentMovingLoad.wagonLoad, 0);
}

}  // namespace
}  // namespace tarvo
