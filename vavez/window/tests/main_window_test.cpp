/*
 * Checks which buttons, menu items, panels and dialogs the main window offers for a given job, and
 * what its dialogs write back. A test first builds a job in memory with frameJob(), changes the
 * header or adds marker files, and then calls window(), which creates the form over that state.
 * The showing, marking and enabling of the main buttons are separate calls and are checked
 * separately. Dialogs are modal, so their answers are scripted before they open.
 */
#include "vavez/window/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "platform/widgets/colours.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/temp_folder.h"
#include "vavez/window/drawing/drawing_palette.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {
namespace {

using B = MainButton;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }

  // A plane frame of two bars with a material, a section, a support and a
  // load scheme; each test takes away what it needs gone.
  ModelStore& frameJob(ModelKind kind = ModelKind::PlaneFrame) {
    // Makes a new editor state, so it has to run before window(), which takes the state by
    // reference. A reference returned by an earlier call is no longer valid afterwards.
    editor = std::make_unique<EditorState>(JobFiles(temp.path(), "Rama"));
    store = &editor->store;
    TJobHeaderRec& h = store->header;
    h.modelKind = static_cast<std::uint8_t>(kind);
    h.materialCount = 1;
    h.sectionCount = 1;
    h.supportCount = 1;
    h.schemeCount = 1;
    // The working field dialog shows this as "80%", the starting value of its test.
    h.fillFactor = 0.8f;
    TBarRec a, b;
    a.firstNode = 1, a.secondNode = 2, a.section = 1;
    b.firstNode = 2, b.secondNode = 3, b.section = 1;
    // The nodes are numbered from 1 in this order, so node 3 lies at (4, 0, 3), and both bars use
    // node 2.
    store->replaceGeometry({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {a, b});  // every bar and node shown
    return *store;
  }
  TFormDane& window() {
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    return *form;
  }
  // Creates a file with a single zero byte, for conditions that depend on the file being there.
  void touch(std::string_view name) { test::writeBytes(temp.path() / std::string(name), {0}); }
  bool enabled(B b) const { return form->mainButton(b)->isEnabled(); }
  // Asks whether the button would be visible in a shown form, as many tests never show the window.
  bool shown(B b) const { return form->mainButton(b)->isVisibleTo(form.get()); }

  test::TempFolder temp;
  std::unique_ptr<EditorState> editor;
  ModelStore* store = nullptr;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<TFormDane> form;
};

TEST_F(MainWindow, ReadOnlyJobHidesItsEditingButtons) {
  frameJob().header.readOnly = 1;
  // An automatic copy gives the recovery button something to recover, so its hiding below can be
  // put down to the read-only mark.
  std::filesystem::create_directory(autoPackFolder(store->job));
  test::writeBytes(autoPackFolder(store->job) / "AutoPack.OGL", {0});
  TFormDane& w = window();
  w.ShowMainButtons(true);
  for (B b : {B::Nodes, B::Elements, B::Calculation, B::Recover}) EXPECT_FALSE(shown(b)) << int(b);
  for (B b : {B::Material, B::Section, B::Supports, B::Loads, B::Show, B::Results}) EXPECT_TRUE(shown(b)) << int(b);
  w.MarkDataButtons();
  EXPECT_FALSE(shown(B::Nodes));
  EXPECT_TRUE(shown(B::Supports));  // the job has a support
  EXPECT_FALSE(shown(B::Masses));
  EXPECT_FALSE(shown(B::Results));  // no result file
  // Enabling does not look at hiding: Calculation and Recover are enabled although they were
  // hidden above. With the second argument false, Draw stays disabled.
  w.EnableMainButtons(true, false);
  EXPECT_TRUE(enabled(B::Calculation));
  EXPECT_TRUE(enabled(B::Recover));
  EXPECT_FALSE(enabled(B::Draw));
  EXPECT_FALSE(w.Panel1->isVisibleTo(&w));
}

// What a button's caption is drawn in: pixels of a clear hue (the blue or
// purple of a button that acts) and grey ink darker than the face.
struct CaptionInk {
  int coloured = 0;
  int grey = 0;
};
// Sorts the pixels of the drawn button by the gap between their strongest and weakest colour
// channel. Purple (128, 0, 128) has a gap of 128 and counts as coloured; grey (128, 128, 128) has
// none and counts as grey on a face of value 240, as 128 + 40 is below 240. Gaps from 16 to 60
// count as neither, which leaves out faintly tinted edges.
CaptionInk inkOf(QToolButton* button) {
  const QImage image = button->grab().toImage();
  // Pictures are saved only when this variable names a folder; the counts do not depend on it.
  if (const char* keep = std::getenv("TARVO_KEEP_PICTURES"))
    image.save(QString(keep) + "/" + button->objectName() + (button->isEnabled() ? "_on" : "_off") + ".png");
  // The pixel near the corner is taken as the face colour, so the caption must not reach it.
  const QColor face = image.pixelColor(1, 1);
  CaptionInk ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
      if (spread > 60) ++ink.coloured;
      else if (spread < 16 && c.value() + 40 < face.value()) ++ink.grey;
    }
  return ink;
}

// "Odzyskaj" (purple) and "Obliczenia" (blue), flat as every side button,
// are greyed as the platform greys disabled text once they cannot act, and
// coloured again when they can; a click on a greyed one does nothing.
TEST_F(MainWindow, DisabledSideButtonsAreDrawnGreyAndTakeNoClick) {
  frameJob();
  std::filesystem::create_directory(autoPackFolder(store->job));
  test::writeBytes(autoPackFolder(store->job) / "AutoPack.OGL", {0});
  TFormDane& w = window();
  // The window is shown so that the mouse events go to a visible button.
  w.show();
  w.EnableMainButtons(true, true);
  const QColor platformGrey =
      QApplication::palette(w.mainButton(B::Recover)).color(QPalette::Disabled, QPalette::ButtonText);
  for (B b : {B::Recover, B::Calculation}) {
    QToolButton* button = w.mainButton(b);
    ASSERT_TRUE(button->isEnabled()) << int(b);
    const CaptionInk on = inkOf(button);
    EXPECT_GT(on.coloured, 20) << int(b);
    button->setEnabled(false);
    const CaptionInk off = inkOf(button);
    EXPECT_EQ(off.coloured, 0) << int(b) << ": a disabled caption keeps no colour";
    EXPECT_GT(off.grey, 10) << int(b);
    EXPECT_EQ(button->palette().color(QPalette::Disabled, QPalette::ButtonText), platformGrey);
    int clicks = 0;
    QObject::connect(button, &QToolButton::clicked, [&clicks] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0) << int(b);
    // Enabled again to prove that the grey comes from the state and is not left in the button's
    // palette.
    button->setEnabled(true);
    EXPECT_GT(inkOf(button).coloured, 20) << int(b) << ": coloured again once enabled";
  }
}

TEST_F(MainWindow, StraightBeamHasNoElementsButtonAndNoArcOrPolylinePicks) {
  frameJob(ModelKind::StraightBeam);
  TFormDane& w = window();
  w.ShowMainButtons(true);
  EXPECT_FALSE(shown(B::Elements));
  EXPECT_TRUE(shown(B::Nodes));
  w.MarkDataButtons();
  EXPECT_FALSE(shown(B::Elements));
  EXPECT_FALSE(shown(B::Hinges));
  EXPECT_EQ(w.mainButton(B::Menu)->toolTip(), QString::fromUtf8("Pełny zakres opcji"));
  // With the menu button down the full range is offered, so Hinges and Masses appear although the
  // job has no data for them.
  w.mainButton(B::Menu)->setChecked(true);
  w.MarkDataButtons();
  EXPECT_TRUE(shown(B::Hinges));
  EXPECT_TRUE(shown(B::Masses));
  EXPECT_EQ(w.mainButton(B::Menu)->toolTip(), QString::fromUtf8("Skrócony zakres opcji"));
  EXPECT_EQ(w.mainButton(B::Section)->palette().color(QPalette::ButtonText), clPurple);
  EXPECT_EQ(w.mainButton(B::Nodes)->palette().color(QPalette::ButtonText), clPurple);

  w.SetPickMenuItems(true);
  EXPECT_TRUE(w.menuItem(MenuItem::OknoWybor)->isVisible());
  EXPECT_FALSE(w.menuItem(MenuItem::LukWybor)->isVisible());
  EXPECT_FALSE(w.menuItem(MenuItem::LamanaWybor)->isVisible());
  EXPECT_FALSE(w.menuItem(MenuItem::SiatkaWybor)->isVisible());
  // The button that ends a pick comes with the pick items.
  EXPECT_TRUE(w.SpeedButtonZakoncz->isVisibleTo(&w));
  w.ShowViewMenu();
  EXPECT_FALSE(w.menuItem(MenuItem::RzutnaXZ)->isVisible());
}

TEST_F(MainWindow, JobWithoutSupportsCannotBeLoadedOrComputed) {
  frameJob().header.supportCount = 0;
  TFormDane& w = window();
  w.EnableMainButtons(true, true);
  for (B b : {B::Loads, B::Masses, B::Calculation}) EXPECT_FALSE(enabled(b)) << int(b);
  for (B b : {B::Nodes, B::Material, B::Section, B::Supports, B::Draw}) EXPECT_TRUE(enabled(b)) << int(b);
  // Supports are not the only way to hold a model: the presence of this file is enough to enable
  // the three buttons, with the support count still 0.
  touch("Rama.WIE");  // removed degrees of freedom hold the model
  w.EnableMainButtons(true, true);
  for (B b : {B::Loads, B::Masses, B::Calculation}) EXPECT_TRUE(enabled(b)) << int(b);
}

TEST_F(MainWindow, EmptyJobOffersOnlyTheGeneralButtons) {
  ModelStore& s = frameJob();
  // Resets the header to its defaults, so the counts set by frameJob() are gone; only the kind is
  // given again.
  s.header = TJobHeaderRec{};
  s.header.modelKind = 4;
  s.replaceGeometry({}, {});
  TFormDane& w = window();
  w.EnableMainButtons(true, true);
  for (B b : allMainButtons()) {
    // The state of these two is left open here.
    if (b == B::Axes || b == B::Zoom) continue;
    const bool expected = b == B::Menu || b == B::General || b == B::Elements || b == B::Show || b == B::Help ||
                          b == B::Results || b == B::Fragment || b == B::Draw;
    EXPECT_EQ(enabled(b), expected) << int(b);
  }
  // With the first argument false even General, which an empty job keeps, is disabled.
  w.EnableMainButtons(false, false);
  EXPECT_FALSE(enabled(B::General));
}

TEST_F(MainWindow, MaterialsAndSectionsWithoutSchemesMayBeComputedUnlessTheLoadsPanelIsOpen) {
  ModelStore& s = frameJob();
  s.header.schemeCount = 0;
  TFormDane& w = window();
  w.EnableMainButtons(true, true);
  EXPECT_TRUE(enabled(B::Calculation));
  // Without load schemes a material and a section are enough to compute, but not once a subsoil is
  // set.
  s.header.subsoilKind = 1;
  w.EnableMainButtons(true, true);
  EXPECT_FALSE(enabled(B::Calculation));
  // Cleared again, so that the open loads panel is the one reason left for the refusal.
  s.header.subsoilKind = 0;
  w.PanelObc->show();
  w.EnableMainButtons(true, true);
  EXPECT_FALSE(enabled(B::Calculation));
}

TEST_F(MainWindow, SideButtonsAndThePickListCarryTheirHints) {
  frameJob();
  TFormDane& w = window();
  const std::pair<MainButton, const char*> kHints[] = {
      {B::General, "Słowny opis modelu, statystyka"},
      {B::Nodes, "Modyfikacja położenia węzłów"},
      {B::Elements, "Zadawanie i modyfikacja elementów"},
      {B::Material, "Dane materiałowe"},
      {B::Section, "Opis i modyfikacja przekrojów"},
      {B::Hinges, "Opis i modyfikacja przegubów"},
      {B::Supports, "Opis i modyfikacja podparcia"},
      {B::Subsoil, "Opis podłoża sprężystego"},
      {B::Constraints, "Opis i modyfikacja zaawansowanych warunków brzegowych"},
      {B::Show, "Suflera i różne wielkości modelu"},
      {B::Recover, "Odzyskanie modelu po błędzie"},
      {B::Axes, "Zmiana punktu patrzenia"},
      {B::Fragment, "Wybór fragmentu modelu"},
      {B::Zoom, "Powiększanie modelu"},
  };
  for (const auto& [b, hint] : kHints) EXPECT_EQ(w.mainButton(b)->toolTip().toStdString(), hint);
  EXPECT_EQ(w.SpeedButton1->toolTip(), "Zamknij");
  EXPECT_EQ(w.ListBox1->toolTip(), "Zadawanie w nowym miejscu");
}

TEST_F(MainWindow, PickListShowsTenWholeRowsAtMostAndHidesASingleItem) {
  frameJob();
  TFormDane& w = window();
  w.show();
  // With one entry there is nothing to choose, so the panel stays hidden.
  w.ListBox1->addItem("12");
  w.ShowPickList("Pręty");
  EXPECT_FALSE(w.Panel1->isVisibleTo(&w));
  w.ListBox1->clear();
  // Twelve entries are more than the ten rows that fit, so the vertical scroll bar has to appear.
  for (int i = 0; i < 12; ++i) w.ListBox1->addItem(QString::number(i + 1) + ".HEB 200");
  w.ShowPickList("Przekroje");
  ASSERT_TRUE(w.Panel1->isVisibleTo(&w));
  // The sizes are read after the waiting layout events have run.
  QApplication::processEvents();
  QListWidget* list = w.ListBox1;
  EXPECT_GE(list->viewport()->height(), 10 * list->sizeHintForRow(0)) << "ten whole rows";
  EXPECT_LT(list->viewport()->height(), 11 * list->sizeHintForRow(0));
  EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << "no row cut";
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(list->verticalScrollBar()->isVisible());
  // The panel is sized from the list: 19 pixels taller and 5 wider, with the closing button 13
  // pixels from the right edge.
  EXPECT_EQ(w.Panel1->height(), list->height() + 19);
  EXPECT_EQ(w.Panel1->width(), list->width() + 5);
  EXPECT_EQ(w.SpeedButton1->x(), w.Panel1->width() - 13);
  if (const char* pictures = std::getenv("TARVO_PICTURES")) w.Panel1->grab().save(QString(pictures) + "/pick_list.png");
}

// Both limits are excluded and the percent sign is optional. From 80%, "95%" is taken, "96%" and
// "30" are refused and leave 0.95, and "31" gives 0.31. Each opening must show the value left by
// the one before.
TEST_F(MainWindow, WorkingFieldAcceptsValuesStrictlyBetween30And96Percent) {
  frameJob();
  TFormDane& w = window();
  struct Case {
    const char* typed;
    float expected;
  };
  QString previous = "80%";
  for (const Case& c : {Case{"95%", 0.95f}, Case{"96%", 0.95f}, Case{"30", 0.95f}, Case{"31", 0.31f}}) {
    // Opening the dialog blocks until it is closed, so the steps that fill it in are registered
    // beforehand.
    ModalDialogScript script;
    QString shown;
    script.then([&](QDialog& d) {
      shown = d.findChild<QLineEdit*>("EditObszar")->text();
      setEditText(d, "EditObszar", c.typed);
      pressButton(d, "OK");
    });
    w.ShowDrawingAreaDialog();
    EXPECT_FLOAT_EQ(store->header.fillFactor, c.expected) << c.typed;
    EXPECT_EQ(shown, previous);
    // Rounded, because a float holds 0.95 only nearly and cutting off the fraction could give 94.
    previous = QString::number(std::lround(c.expected * 100)) + "%";
    EXPECT_FALSE(w.state.windowPick.workingFieldOutline);
    EXPECT_TRUE(enabled(B::General));
    EXPECT_TRUE(script.unanswered().isEmpty());
  }
  // The header on disk holds the last accepted value.
  auto header = readJobHeader(store->job.path("OGL"));
  ASSERT_TRUE(header.isOk());
  EXPECT_FLOAT_EQ(header->fillFactor, 0.31f);

  ModalDialogScript script;
  script.then([](QDialog& d) {
    setEditText(d, "EditObszar", "50");
    // With this box ticked the value also goes to the shared settings, which are read back below.
    d.findChild<QCheckBox*>("CheckBoxAll")->setChecked(true);
    pressButton(d, "OK");
  });
  w.ShowDrawingAreaDialog();
  EXPECT_EQ(readSharedSettings(settings).fillFactor, 0.5);
}

// The dialog takes the readouts and support icons off the picture while it is open. Cancelling
// must bring both back and leave the view as it was; accepting stores a turned view.
TEST_F(MainWindow, CancellingTheViewRotationKeepsReadoutsAndView) {
  frameJob();
  SetViewDirection(store->header, ViewDirectionKind::Projection, 2);
  TFormDane& w = window();
  w.state.pickData.CoordinateReadouts = {1, 3};
  w.menuItem(MenuItem::PokazIkonyPodpor)->setChecked(true);
  {
    // The block ends this script before the second one is set up for the next dialog.
    ModalDialogScript script;
    bool iconsOff = false;
    script.then([&](QDialog& d) {
      // Looked at from inside the dialog, since the icons and readouts are back once it has
      // closed.
      iconsOff = !w.menuItem(MenuItem::PokazIkonyPodpor)->isChecked() && w.state.pickData.CoordinateReadouts.empty();
      d.reject();
    });
    w.ShowViewRotationDialog();
    EXPECT_TRUE(iconsOff);
  }
  EXPECT_EQ(w.state.pickData.CoordinateReadouts, (std::vector<std::int32_t>{1, 3}));
  EXPECT_TRUE(w.menuItem(MenuItem::PokazIkonyPodpor)->isChecked());
  EXPECT_EQ(store->header.viewProjection, 2);
  EXPECT_TRUE(enabled(B::General));

  ModalDialogScript script;
  script.then([](QDialog& d) {
    setEditText(d, "EditKat", "90");
    d.findChild<UpDown*>("UpDownZ")->click(UpDownButton::Up);
    pressButton(d, "OK");
  });
  w.ShowViewRotationDialog();
  // Both fields are 0 because a freely turned view is neither a standard projection nor the
  // axonometric one.
  EXPECT_EQ(store->header.viewProjection, 0);
  EXPECT_EQ(store->header.axonometricView, 0);
  const Mat3 m = viewMatrixOf(store->header);
  EXPECT_NEAR(m(0, 1), -1, 1e-12);  // XZ view turned about Z: -Y now runs across
}

TEST_F(MainWindow, PickedPointsAndDistanceReadout) {
  frameJob();
  TFormDane& w = window();
  w.state.windowPick.NodePointPick = true;
  // Takes a node number and stores the coordinates of that node.
  w.AddPickedPoint(3);
  EXPECT_EQ(w.view.PickPoints.back().model, (Vec3{4, 0, 3}));
  // A distance needs two points, so with one picked nothing is added.
  w.AddDistanceReadout();
  EXPECT_TRUE(w.state.windowPick.DistanceReadouts.empty());
  // In an arc pick each point moves the prompt on: after the first it asks for a point in between,
  // after the second for the end. Two points are also enough for the distance from node 1 to node
  // 2.
  w.state.windowPick.ArcPickState = true;
  w.view.PickPoints.clear();
  w.AddPickedPoint(1);
  EXPECT_EQ(w.state.pick.CurrentPrompt, std::string("Wybierz punkt pośredni"));
  w.AddPickedPoint(2);
  EXPECT_EQ(w.state.pick.CurrentPrompt, std::string("Wybierz koniec łuku"));
  w.AddDistanceReadout();
  ASSERT_EQ(w.state.windowPick.DistanceReadouts.size(), 1u);
  EXPECT_EQ(w.state.windowPick.DistanceReadouts[0].first, 1);
  EXPECT_EQ(w.state.windowPick.DistanceReadouts[0].second, 2);
}

// The section browser is hidden until the fragment by sections shows it by
// name; each arrow empties the picked items and steps the section.
TEST_F(MainWindow, SectionBrowserStepsTheFragmentSection) {
  frameJob();
  std::vector<int> steps;
  editor->selectionServices.StepFragmentSection = [&steps](int direction) { steps.push_back(direction); };
  TFormDane& w = window();
  auto* upDown = w.findChild<UpDown*>("UpDownPrz");
  auto* label = w.findChild<QLabel*>("LabelPrz");
  ASSERT_TRUE(upDown && label);
  EXPECT_FALSE(upDown->isVisibleTo(&w));
  EXPECT_FALSE(label->isVisibleTo(&w));

  MainWindowOps(w, settings).setSectionBrowser(true, "2.IPE 200");
  EXPECT_TRUE(upDown->isVisibleTo(&w));
  EXPECT_EQ(label->text(), "2.IPE 200");
  // The picked items belong to the section shown before, so the arrow must empty them when it
  // steps.
  editor->pick.PickedItems = {1, 0, 1};
  upDown->click(UpDownButton::Up);
  EXPECT_TRUE(editor->pick.PickedItems.empty());
  upDown->click(UpDownButton::Down);
  EXPECT_EQ(steps, (std::vector<int>{1, -1}));
}

// The show commands hide the in-place list and show the scheme stepper,
// enabled only when there is another scheme to step to.
TEST_F(MainWindow, ShowCommandsHideTheListPanelAndShowTheStepper) {
  frameJob();
  TFormDane& w = window();
  w.show();
  // Shown by hand first, so the next check sees the effect of hideListPanel().
  w.Panel1->show();
  MainWindowOps ops(w, settings);
  ops.hideListPanel();
  EXPECT_FALSE(w.Panel1->isVisible());
  for (bool enabled : {false, true}) {
    ops.showSchemeStepper(enabled);
    // Measured against its own panel, because the loads panel itself need not be open.
    EXPECT_TRUE(w.UpDownNrObc->isVisibleTo(w.PanelObc));
    EXPECT_EQ(w.UpDownNrObc->isEnabled(), enabled);
  }
}

// The background decides the set of colours and the flag whether it is in colour: on white, entry
// 1 is navy with colour output and black without. Entry 6 on black is red even with the flag off.
TEST(DrawingPalette, ByBackgroundAndColourOutput) {
  EXPECT_EQ(SetDrawingColours(clWhite, true)[1], clNavy);
  EXPECT_EQ(SetDrawingColours(clWhite, false)[1], clBlack);
  EXPECT_EQ(SetDrawingColours(clWhite, false)[4], clSilver);
  EXPECT_EQ(SetDrawingColours(clBlack, true)[2], clWhite);
  EXPECT_EQ(SetDrawingColours(clBlack, false)[6], clRed);
  EXPECT_EQ(SetDrawingColours(clNavy, true)[3], clYellow);
  EXPECT_EQ(SetDrawingColours(clNavy, true)[6], clSilver);
}

}  // namespace
}  // namespace tarvo
