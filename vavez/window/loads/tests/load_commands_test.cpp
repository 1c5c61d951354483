/*
 * Drives the load buttons and menus of the main window the way a user would and checks three
 * traces of each action: the service calls recorded in order, the popup menus left open, and the
 * state changed in the editor or on the form. Each test starts with open(), which writes a small
 * job to a temporary folder, loads it, puts recorders into the service slots and only then builds
 * the form and installs the commands. Tests then set the scheme record, the job header or the
 * flags directly, click, and compare. Menus and recorded calls carry over from one click to the
 * next, so tests with several cases clear both in between.
 */
#include "vavez/window/tests/layer_trace.h"
#include "vavez/window/loads/load_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/loads/moving_force_readout.h"

namespace tarvo {
namespace {

// A loaded cantilever (one scheme) in a window with the load commands; every
// slot a test registers records its call.
class LoadCommandsWindow : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget exists. The form itself is built in
  // open(), because a test may want to change the job first.
  void SetUp() override { ensureApplication(); }
  // Hides what a click left open. Tests also call it by hand between cases, since a menu still
  // visible would turn up in the next shownMenus(). It goes through form, so open() must have run.
  void TearDown() override {
    for (QMenu* m : form->findChildren<QMenu*>()) m->hide();
  }

  // The change runs on the builder before anything is written, so what a test adds reaches the
  // editor through the job files, as real data would. The header is read before the model is
  // loaded into the same store. An ASSERT that fails here leaves open() only, not the calling
  // test.
  void open(const std::function<void(JobBuilder&)>& change = {}) {
    JobBuilder b = test::cantilever(folder);
    if (change) change(b);
    ASSERT_TRUE(b.write());
    editor = std::make_unique<EditorState>(JobFiles(folder.path(), "RAMA"));
    auto header = readJobHeader(editor->store.job.path("OGL"));
    ASSERT_TRUE(header);
    editor->store.header = *header;
    ASSERT_TRUE(LoadJobModel(editor->store, ui));
    SetViewDirection(editor->store.header, ViewDirectionKind::Projection, 2);
    // Records the arguments too: the scheme number and whether it is to be created, so
    // "SelectScheme 2 new" and "SelectScheme 2 current" are told apart.
    editor->loadServices.SelectScheme = [this](std::int32_t scheme, bool isNew) {
      calls.push_back("SelectScheme " + std::to_string(scheme) + (isNew ? " new" : " current"));
    };
    editor->selectionServices.ShowSchemeComposition = record("ShowSchemeComposition");
    editor->loadServices.BuildLoadsMenu = record("BuildLoadsMenu");
    editor->loadServices.StartShrinkage = record("StartShrinkage");
    editor->loadServices.ShowShrinkageMenu = record("ShowShrinkageMenu");
    editor->loadServices.StartTensioning = record("StartTensioning");
    editor->loadServices.ShowTensioningMenu = record("ShowTensioningMenu");
    editor->loadServices.StartPressureLoad = record("StartPressureLoad");
    editor->loadServices.ShowMovingForcesMenu = record("ShowMovingForcesMenu");
    editor->loadServices.RefreshLoadKindButtons = record("RefreshLoadKindButtons");
    editor->propertyServices.BuildVariableStructureMenu = record("BuildVariableStructureMenu");
    editor->loadServices.EndLoadEditing = record("EndLoadEditing");
    editor->loadServices.EditRotationLoad = [this](int mode) { calls.push_back("EditRotationLoad " + std::to_string(mode)); };
    editor->loadServices.CopySchemeLoads = [this](int scheme) { calls.push_back("CopySchemeLoads " + std::to_string(scheme)); };
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    form->resize(900, 640);
    // Installed last, after the slots above are filled, because a button whose operation has no
    // registered slot is disabled and ignores click().
    commands = &installLoadCommands(*form, ui);
  }
  // The name is captured by value, as the parameter is gone by the time the slot runs. The calls
  // go to the one list of the fixture, which keeps the order across different services.
  std::function<void()> record(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  // A reference to the live record that the commands read, so a test can set up a scheme in memory
  // without writing the job again.
  TLoadSchemeRec& scheme() { return editor->scheme.CurrentSchemeRecord; }
  bool shown(const char* menu) { return form->popupMenu(menu)->isVisible(); }
  // Works after click() has returned, which it could not do if the menu were run modally. An empty
  // result means no menu was opened; the tests expect at most one name, so the order of the
  // children does not matter.
  std::vector<std::string> shownMenus() {
    std::vector<std::string> names;
    for (QMenu* m : form->findChildren<QMenu*>())
      if (m->isVisible()) names.push_back(m->objectName().toStdString());
    return names;
  }
  // The visibility of the scheme number spinner is itself the state "schemes are being reviewed";
  // there is no separate flag to set here. open() does not show the form, so checks on its child
  // widgets use isVisibleTo(form), which ignores that the window is hidden.
  void review(bool on) { form->UpDownNrObc->setVisible(on); }

  // Members are destroyed in reverse order, so the form goes before the editor state, settings and
  // user interface it was built on, and the folder goes after them all.
  test::TempFolder folder;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> editor;
  std::unique_ptr<TFormDane> form;
  // Not owned here: it points to the object that installLoadCommands() returned by reference, and
  // open() sets it anew.
  LoadCommands* commands = nullptr;
  std::vector<std::string> calls;
};

using Strings = std::vector<std::string>;

// One button, three outcomes: a read-only job shows the composition, a job without schemes goes
// straight to a new one, and otherwise the menu is built and opened.
TEST_F(LoadCommandsWindow, LoadsButtonByJob) {
  open();
  QToolButton* loads = form->mainButton(MainButton::Loads);
  // The job still has its one scheme here, so read-only must win over the menu that the scheme
  // count alone would give.
  editor->store.header.readOnly = 1;
  loads->click();
  EXPECT_EQ(calls, Strings{"ShowSchemeComposition"});
  EXPECT_TRUE(shownMenus().empty());

  calls.clear();
  editor->store.header.readOnly = 0;
  // The new scheme gets the number after the last one: a count of 0 gives 1 here, a count of 1
  // gives 2 from the menu item below.
  editor->store.header.schemeCount = 0;
  loads->click();
  EXPECT_EQ(calls, Strings{"SelectScheme 1 new"});
  EXPECT_TRUE(shownMenus().empty());

  calls.clear();
  editor->store.header.schemeCount = 1;
  loads->click();
  EXPECT_EQ(calls, Strings{"BuildLoadsMenu"});
  EXPECT_EQ(shownMenus(), Strings{"PopupMenuObc"});
  // Only the last call is compared, because the list still holds BuildLoadsMenu from the click
  // that opened the menu.
  form->menuItem(MenuItem::NowySchematObc)->trigger();
  EXPECT_EQ(calls.back(), "SelectScheme 2 new");
}

// The table lists the buttons in their order on the panel from top to bottom, and the position
// check in the loop depends on that order.
TEST_F(LoadCommandsWindow, PanelStandsOverTheMainButtonsWithItsCaptionsAndHints) {
  open();
  commands->showLoadsPanel(true);
  EXPECT_TRUE(form->PanelObc->isVisibleTo(form.get()));
  EXPECT_EQ(form->PanelObc->geometry(), form->GroupBoxGlowne->geometry());
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
  } kButtons[] = {
      {"SpeedButtonNowy", "Nowy", "Nowy schemat"},
      {"SpeedButtonOpisObc", "Opis obc.", "Słowny opis schematu"},
      {"SpeedButtonCW", "Ciężar", "Obciążenie ciężarem własnym"},
      {"SpeedButtonSilyS", "Siły węzłowe", ""},
      {"SpeedButtonSilyL", "Siły liniowe", "Siły rozłożone liniowo"},
      {"SpeedButtonCis", "Ciśnienia", "Obciążenia powierzchniowe"},
      {"SpeedButtonObc", "M", "Pełny zakres obciążeń"},
      {"SpeedButtonTermika", "Termika", "Obciążenia polem temperatur i różnicami "},
      {"SpeedButtonSkurcz", "Skurcz", "Skurcz technologiczny"},
      {"SpeedButtonMont", "Montażowe", "Naciągi wstępne i niedokładności"},
      {"SpeedButtonPrzem", "Przemiesz.", "Przemieszczenia wstępne podpór"},
      {"SpeedButtonObroty", "Obroty", "Obciążenie siłami masowymi w ruchu obrotowym"},
      {"SpeedButtonTakieS", "Takie samo", ""},
  };
  // QRect::bottom() is y + height - 1. A button of height 20 at y 0 has its bottom at 19, and the
  // next one may start at 20.
  int previousBottom = 0;
  for (const auto& b : kButtons) {
    SCOPED_TRACE(b.name);
    auto* button = form->PanelObc->findChild<QToolButton*>(b.name);
    // Stops the test at a missing button, since the lines below dereference the pointer.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), b.caption);
    EXPECT_EQ(button->toolTip().toStdString(), b.hint);
    EXPECT_GE(button->y(), previousBottom);  // top to bottom, none over another
    EXPECT_LE(button->geometry().bottom(), form->PanelObc->height());
    previousBottom = button->geometry().bottom();
  }
  EXPECT_TRUE(commands->SpeedButtonObc->isCheckable());
  EXPECT_EQ(commands->ButtonKoniecObc->text().toStdString(), "Koniec obc.");
  EXPECT_EQ(commands->ButtonKoniecObc->toolTip().toStdString(), "Koniec zadawania/przeglądania obciążenia");
  EXPECT_EQ(form->UpDownNrObc->minimum(), -500);
  EXPECT_EQ(form->UpDownNrObc->maximum(), 500);
  EXPECT_EQ(form->UpDownNrObc->toolTip().toStdString(), "Zmiana numeru schematu");
  // Opening the panel does not start a review: the spinner and its label exist with their range
  // and texts but stay hidden.
  EXPECT_FALSE(form->UpDownNrObc->isVisibleTo(form.get()));
  EXPECT_EQ(commands->LabelNrObc->text().toStdString(), "Nr:");
  EXPECT_FALSE(commands->LabelNrObc->isVisibleTo(form.get()));
  // Buttons whose operation is not registered stay disabled.
  EXPECT_FALSE(commands->SpeedButtonNowy->isEnabled());
  // Enabled because open() registered StartPressureLoad.
  EXPECT_TRUE(commands->SpeedButtonCis->isEnabled());

  // Another key goes first to show that the button does not end the editing on just any key press.
  // sendEvent() delivers at once and needs no focus, so calls can be checked on the next line.
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(commands->ButtonKoniecObc, &other);
  EXPECT_TRUE(calls.empty());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(commands->ButtonKoniecObc, &esc);
  EXPECT_EQ(calls, Strings{"EndLoadEditing"});
}

// Each button looks only at its own kinds. Bar and plate shrinkage both count for
// "SpeedButtonSkurcz", while a tensioning load in the scheme still lets shrinkage start afresh,
// and the other way round.
TEST_F(LoadCommandsWindow, KindButtonsStartEnteringWhenTheSchemeHoldsNoneOfThatKind) {
  open();
  const struct {
    const char* button;
    std::vector<LoadKind> held;
    Strings calls;
    Strings menus;
  } kCases[] = {
      {"SpeedButtonSkurcz", {}, {"StartShrinkage"}, {}},
      {"SpeedButtonSkurcz", {LoadKind::BarShrinkage}, {"ShowShrinkageMenu"}, {"PopupMenuSkurcz"}},
      {"SpeedButtonSkurcz", {LoadKind::PlateShrinkage}, {"ShowShrinkageMenu"}, {"PopupMenuSkurcz"}},
      {"SpeedButtonSkurcz", {LoadKind::Tensioning}, {"StartShrinkage"}, {}},
      {"SpeedButtonMont", {}, {"StartTensioning"}, {}},
      {"SpeedButtonMont", {LoadKind::BarShrinkage}, {"StartTensioning"}, {}},
      {"SpeedButtonMont", {LoadKind::Tensioning}, {"ShowTensioningMenu"}, {"PopupMenuMont"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.held.size()));
    // Back to a default record, or the kinds set in the case before would still be held.
    scheme() = {};
    for (LoadKind k : c.held) scheme().setLoadKind(k, true);
    calls.clear();
    form->PanelObc->findChild<QToolButton*>(c.button)->click();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(shownMenus(), c.menus);
    TearDown();
  }
  // "Siły węzłowe" leaves the choice to its preparation.
  for (bool menu : {false, true}) {
    // This slot returns a value, unlike the recorders: true lets the button open its menu, false
    // keeps it closed.
    editor->loadServices.ShowNodalForcesMenu = [menu] { return menu; };
    commands->SpeedButtonSilyS->click();
    EXPECT_EQ(shown("PopupMenuSilyS"), menu);
    TearDown();
  }
}

// The click is ignored without any call for the other kinds tried, among them 5 and 7 on either
// side of 6. The kind is read from the header at the click, so changing it after open() is enough.
TEST_F(LoadCommandsWindow, PressureOnlyInModelKind6) {
  open();
  for (int kind : {1, 2, 5, 6, 7, 9, 10}) {
    calls.clear();
    editor->store.header.modelKind = static_cast<std::uint8_t>(kind);
    commands->SpeedButtonCis->click();
    EXPECT_EQ(calls, kind == 6 ? Strings{"StartPressureLoad"} : Strings{}) << kind;
  }
}

// The cases follow the order of the decision. Moving forces or forces from a file come first, even
// with a rotation present or during a review, and leave the pending flag alone. Without a
// rotation, editing starts with mode 1 whether or not a review is on. With one, a review leads to
// mode 0 and otherwise the menu opens with no service call.
TEST_F(LoadCommandsWindow, RotationButtonByTheSchemeAndTheReview) {
  open();
  const struct {
    const char* what;
    bool moving, fromFile, rotating, inReview;
    Strings calls;
    Strings menus;
    bool pending;
  } kCases[] = {
      {"moving forces", true, false, true, false, {"ShowMovingForcesMenu"}, {"PopupMenuRuchome"}, false},
      {"forces from a file", false, true, false, true, {"ShowMovingForcesMenu"}, {"PopupMenuRuchome"}, false},
      {"no rotation", false, false, false, false, {"EditRotationLoad 1"}, {}, true},
      {"no rotation in review", false, false, false, true, {"EditRotationLoad 1"}, {}, true},
      {"rotation in review", false, false, true, true, {"EditRotationLoad 0"}, {}, true},
      {"rotation outside review", false, false, true, false, {}, {"PopupMenuObrot"}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    scheme() = {};
    scheme().setLoadKind(LoadKind::MovingForces, c.moving);
    scheme().forcesFromFile = c.fromFile ? 1 : 0;
    // The acceleration alone is enough for the scheme to count as rotating; the rotation speed is
    // not set in any case.
    scheme().angularAcceleration = c.rotating ? 0.5f : 0.0f;
    review(c.inReview);
    // Cleared before each click, because the flag set by one case would hide that the next one
    // failed to set it.
    editor->flags.RotationLoadPending = false;
    calls.clear();
    commands->SpeedButtonObroty->click();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(shownMenus(), c.menus);
    EXPECT_EQ(editor->flags.RotationLoadPending, c.pending);
    TearDown();
  }
}

// Removal clears both rotation values and the scheme name, then puts the main caption back in the
// window title. Gravity is set beforehand to show that the record is not simply reset as a whole.
TEST_F(LoadCommandsWindow, RemovingTheRotationZeroesItAndRestoresTheCaption) {
  open();
  form->MainCaption = "Rama płaska;  Zadanie: RAMA";
  // Differs from MainCaption on purpose, so the equality checked below can only come from the
  // command.
  form->setWindowTitle("Obciążenie nr: 1 Siły ruchu obrotowego");
  scheme().rotationSpeed = 120;
  scheme().angularAcceleration = 2;
  scheme().name = "Siły ruchu obrotowego";
  scheme().gravity = {0, 0, -1};
  form->menuItem(MenuItem::UsunObr)->trigger();
  EXPECT_EQ(scheme().rotationSpeed, 0);
  EXPECT_EQ(scheme().angularAcceleration, 0);
  EXPECT_EQ(scheme().name, "");
  EXPECT_EQ(scheme().gravity[2], -1);  // the rest of the scheme stays
  EXPECT_EQ(form->windowTitle(), form->MainCaption);
  EXPECT_EQ(calls, Strings{"RefreshLoadKindButtons"});
}

// The button has a single click handler and its current text selects the action, so whoever
// changes a caption also changes what the button does.
TEST_F(LoadCommandsWindow, SameAsButtonByItsCaption) {
  // The second scheme has a group as well as a name, to give the list of schemes below one caption
  // of each form.
  open([](JobBuilder& b) {
    TLoadSchemeRec second;
    second.name = "Wiatr";
    second.group = 3;
    b.scheme(second);
  });
  QToolButton* same = commands->SpeedButtonTakieS;
  same->setText("Struktura");
  same->click();
  EXPECT_EQ(calls, Strings{"BuildVariableStructureMenu"});
  EXPECT_EQ(shownMenus(), Strings{"PopupMenuPodpObc"});
  TearDown();

  calls.clear();
  same->setText(QString::fromUtf8("Zmień obc."));
  // Sets up a running review with a visible label and a prompt, all of which "Zmień obc." has to
  // take down. It then selects scheme 2, the current one, as an existing scheme.
  review(true);
  commands->LabelNrObc->show();
  editor->data.CurrentScheme = 2;
  editor->pick.CurrentPrompt = "Sumy: PZ=-10kN";
  same->click();
  EXPECT_EQ(calls, Strings{"SelectScheme 2 current"});
  EXPECT_FALSE(commands->schemeReview());
  EXPECT_FALSE(commands->LabelNrObc->isVisibleTo(form.get()));
  EXPECT_EQ(editor->pick.CurrentPrompt, "");

  calls.clear();
  same->setText("Takie samo");
  same->click();
  EXPECT_EQ(shownMenus(), Strings{"PopupMenuStareObc"});
  QStringList captions;
  for (QAction* a : form->popupMenu("PopupMenuStareObc")->actions()) captions << a->text();
  // A caption is the number, the group if one is shown, and the name: scheme 2 in group 3 becomes
  // "2.3.Wiatr", while the first has no group part.
  EXPECT_EQ(captions, (QStringList{"1.S1", "2.3.Wiatr"}));
  // The entry at index 1 stands for scheme 2, and that number, not the index, is what reaches
  // CopySchemeLoads.
  form->popupMenu("PopupMenuStareObc")->actions().at(1)->trigger();
  EXPECT_EQ(calls, Strings{"CopySchemeLoads 2"});
}

// The item depends on a service that is registered later than the commands, so its enabled state
// has to be worked out again whenever the menu is about to open.
TEST_F(LoadCommandsWindow, TurningTheLoadAxesShowsTheSectionAxesAndLeavesThePanel) {
  open();
  EXPECT_FALSE(form->menuItem(MenuItem::ObrocUklad)->isEnabled());  // no rotation routine yet
  editor->loadServices.SetLoadsToolbarState = [this](int on) { calls.push_back("SetLoadsToolbarState " + std::to_string(on)); };
  editor->geometryServices.StartBarSystemRotation = record("StartBarSystemRotation");
  // Emitting the signal runs the same preparation as opening the menu, without putting it on the
  // screen.
  emit form->popupMenu("PopupMenuSilyL")->aboutToShow();
  // An ASSERT, because trigger() does nothing on a disabled action and the checks after it would
  // fail for a misleading reason.
  ASSERT_TRUE(form->menuItem(MenuItem::ObrocUklad)->isEnabled());
  form->menuItem(MenuItem::ObrocUklad)->trigger();
  EXPECT_TRUE(editor->flags.LoadAxesRotationPending);
  EXPECT_TRUE(editor->overlays.SectionOrientationShown);
  // The bar picked next is drawn by the section-orientation layer.
  form->FormResize();
  form->general().setViewFromMenu(ViewDirectionKind::Projection, 2);  // the model on the screen
  // Stands in for the user's pick of bar 1. With one bar picked the layer must draw exactly one
  // line; the comparison adds 1 for each recorded line call and 0 for other kinds.
  editor->pick.PickedItems = {1};
  int lines = 0;
  for (const auto& call : test::drawnByLayer(*editor, "70")) lines += call.kind == RecordingCanvas::Call::Kind::Line;
  EXPECT_EQ(lines, 1);
  // The order counts: the loads toolbar is switched off before the rotation starts.
  EXPECT_EQ(calls, (Strings{"SetLoadsToolbarState 0", "StartBarSystemRotation"}));
}

// The redraw counter only grows, so each case compares it with the value taken just before its own
// trigger: 0 more for bar increments, 1 more for node and plate temperatures.
TEST_F(LoadCommandsWindow, TemperatureEdgesRepaintOnlyForKindsWithEdges) {
  open();
  for (LoadKind k : {LoadKind::BarTemperatureIncrements, LoadKind::NodeTemperatures,
                     LoadKind::PlateTemperatureIncrements}) {
    scheme() = {};
    scheme().setLoadKind(k, true);
    const int before = form->state.windowPick.redrawCount;
    form->menuItem(MenuItem::LinieTer)->trigger();
    EXPECT_EQ(form->state.windowPick.redrawCount - before, k == LoadKind::BarTemperatureIncrements ? 0 : 1) << int(k);
    // The item is checked after each of the three triggers although nothing unchecks it in
    // between, so it must not be treated as a plain toggle.
    EXPECT_TRUE(form->menuItem(MenuItem::LinieTer)->isChecked());
  }
  // The mesh flag is shared by both menus.
  form->menuItem(MenuItem::DodajSiatkeT)->trigger();
  EXPECT_TRUE(editor->loads.meshShown);
  // Triggered from the other menu, the item turns off the flag that the first one turned on, and
  // its own check mark follows the flag.
  form->menuItem(MenuItem::DodajSiatkeSkurcz)->trigger();
  EXPECT_FALSE(editor->loads.meshShown);
  EXPECT_FALSE(form->menuItem(MenuItem::DodajSiatkeSkurcz)->isChecked());
}

// Two menu items stand for one display setting, and the list of masses lives as long as that
// setting is on.
TEST_F(LoadCommandsWindow, MassToggleKeepsTheMassesWhileShown) {
  // Node 2 is written before node 1, so the checks below also show that the list keeps the order
  // of the file and is not sorted by node.
  open([](JobBuilder& b) {
    b.mass(2, 150);
    b.mass(1, 40);
  });
  QAction* shownItem = form->menuItem(MenuItem::PokazMasy);
  QAction* icons = form->menuItem(MenuItem::IkonyMas);
  shownItem->trigger();
  EXPECT_TRUE(shownItem->isChecked());
  EXPECT_TRUE(icons->isChecked());
  EXPECT_TRUE(editor->display.PokazMasy);
  // Must hold before the elements are indexed.
  ASSERT_EQ(editor->scheme.ConcentratedMasses.size(), 2u);
  EXPECT_EQ(editor->scheme.ConcentratedMasses[0].node, 2);
  EXPECT_EQ(editor->scheme.ConcentratedMasses[0].mass, 150);
  // A later full redraw still finds the masses to draw.
  form->RedrawModel();
  EXPECT_EQ(editor->scheme.ConcentratedMasses.size(), 2u);
  EXPECT_TRUE(editor->display.PokazMasy);

  icons->trigger();  // the twin switches both off and frees the list
  EXPECT_FALSE(shownItem->isChecked());
  EXPECT_FALSE(icons->isChecked());
  EXPECT_FALSE(editor->display.PokazMasy);
  EXPECT_TRUE(editor->scheme.ConcentratedMasses.empty());
}

// A job without masses is a normal case: the setting still goes on, the list stays empty and the
// user gets no message. A missing file of moving loads, in the next test, is reported instead.
TEST_F(LoadCommandsWindow, MassToggleWithoutAMassFileDrawsNothing) {
  open();
  ASSERT_FALSE(editor->store.job.exists("MAS"));
  form->menuItem(MenuItem::PokazMasy)->trigger();
  EXPECT_TRUE(editor->display.PokazMasy);
  EXPECT_TRUE(editor->scheme.ConcentratedMasses.empty());
  EXPECT_TRUE(ui.messages().empty());
}

// Switching the tracks on needs data, so a failed read must leave both the menu item and the
// display setting off, with exactly one message.
TEST_F(LoadCommandsWindow, TracksReadTheFirstMovingLoadSet) {
  open();
  QAction* tracks = form->menuItem(MenuItem::PokazTory);
  tracks->trigger();  // no <job>.DRU: reported, the item goes back off
  EXPECT_FALSE(tracks->isChecked());
  EXPECT_FALSE(editor->display.PokazTory);
  ASSERT_EQ(ui.messages().size(), 1u);

  // The file appears while the job is open, and the next trigger finds it, so the read happens at
  // each attempt. The step count of 2 shows that the record came from the file.
  TMovingLoadRec set;
  set.stepCount = 2;
  ASSERT_TRUE(editor->store.job.typed(files::kDRU).writeFresh({set}));
  tracks->trigger();
  EXPECT_TRUE(tracks->isChecked());
  EXPECT_TRUE(editor->display.PokazTory);
  EXPECT_EQ(editor->loads.CurrentMovingLoad.stepCount, 2);
}

// One command serves two lists. Moving forces of the scheme are picked if there are some,
// otherwise the forces from a file, and exactly one of the two pending flags tells which.
TEST_F(LoadCommandsWindow, ForceReadoutPicksMovingForcesWhileTheSchemeHasAnyElseFileForces) {
  for (const bool moving : {true, false}) {
    SCOPED_TRACE(moving ? "moving" : "from a file");
    // Opens the job again for each pass, so the second starts with a new editor and form and
    // without the flags of the first.
    open();
    registerMovingForceReadout(*editor, [this] { return form.get(); });
    ViewState& v = form->view;
    // Fixed scale, offsets and zero minima give the force a definite place on the screen,
    // independent of how the model was fitted.
    v.FitScale = 100, v.OffsetX = 0, v.OffsetY = 200;
    v.extents.xmin = v.extents.ymin = v.extents.zmin = 0;
    v.projection.umin = v.projection.vmin = 0;
    editor->data.CurrentScheme = 1;
    // The force belongs to scheme 1, the current one. The conditional below yields the list
    // itself, so the assignment fills just the one chosen by this pass.
    TMovingForceRec f;
    f.scheme = 1, f.force = {0, 0, -10}, f.point = {1, 0, 0};
    (moving ? editor->scheme.SchemeMovingForces : editor->scheme.SchemeFieldForces) = {f};
    // A mark that matches nothing in the model; starting a new read-out has to drop it.
    editor->pickData.ReadoutMarks = {{7, 0, 0, {}}};  // left from an earlier read-out
    editor->loadServices.StartReadMovingForces();
    EXPECT_EQ(editor->flags.MovingForceReadoutPending, moving);
    EXPECT_EQ(editor->flags.FieldForceReadoutPending, !moving);
    EXPECT_TRUE(editor->pick.PickActive);
    // Ordinary picking of nodes and elements must be off, or the rectangle below would select
    // parts of the model instead of forces.
    EXPECT_FALSE(editor->pick.PickNodes || editor->pick.PickElements || editor->pending.ReadoutMode);
    EXPECT_EQ(editor->pick.CurrentPrompt, "Wybierz siły");
    EXPECT_TRUE(editor->pickData.ReadoutMarks.empty());
    EXPECT_TRUE(form->SpeedButtonZakoncz->isVisibleTo(form.get()));

    // Projects the force's point of application with the form's own view, then lays a rectangle 3
    // pixels to each side of it, so the pick catches the force wherever the projection puts it.
    const ScreenPoint p = ProjectPointToScreen(form->view, viewMatrixOf(editor->store.header), {1, 0, 0});
    form->view.PickRect = {p.x - 3, p.y - 3, p.x + 3, p.y + 3};
    form->PickFinished();
    ASSERT_EQ(editor->pickData.ReadoutMarks.size(), 1u);
    EXPECT_EQ(editor->pickData.ReadoutMarks[0].item, 1);
    // Ending the choice clears whichever flag was set and removes the marks, so nothing of the
    // read-out remains.
    form->ZakonczWyborClick();
    EXPECT_FALSE(editor->flags.MovingForceReadoutPending || editor->flags.FieldForceReadoutPending);
    EXPECT_TRUE(editor->pickData.ReadoutMarks.empty());
  }
}

// A show routine gets the number if the menu action carries one as data; otherwise the number is
// absent and the caption is all it has to go by.
TEST_F(LoadCommandsWindow, ShowSubmenuItemsCarryTheirNumberToTheShowRoutines) {
  open();
  std::vector<std::string> items;
  auto recordItem = [&items](const char* routine) {
    return [&items, routine](const SchemeMenuItem& item) {
      items.push_back(std::string(routine) + " " + (item.number ? std::to_string(*item.number) : "-") + " " +
                      item.caption);
    };
  };
  editor->selectionServices.ShowSchemeLoads = recordItem("ShowSchemeLoads");
  editor->selectionServices.StartSchemeNumberReadout = recordItem("StartSchemeNumberReadout");
  // What a filler adds: a numbered item, and one known by its caption only.
  QMenu* schemes = form->menuItem(MenuItem::PokazObc)->menu();
  QMenu* groups = form->menuItem(MenuItem::PokazRozlozone)->menu();
  ASSERT_TRUE(schemes && groups);
  // The items are added after the commands were installed, yet their triggers still arrive, so
  // nothing needs connecting when a menu is refilled. The "&" in the caption is passed on
  // unchanged.
  QAction* numbered = schemes->addAction("1&2.Obc");
  numbered->setData(12);
  schemes->addAction("3.Wiatr")->trigger();
  numbered->trigger();
  groups->addAction("2.Grupa")->trigger();
  // Listed in the order of triggering, not of insertion: "3.Wiatr" was added second but triggered
  // first.
  EXPECT_EQ(items, (Strings{"ShowSchemeLoads - 3.Wiatr", "ShowSchemeLoads 12 1&2.Obc",
                            "StartSchemeNumberReadout - 2.Grupa"}));
}

}  // namespace
}  // namespace tarvo
