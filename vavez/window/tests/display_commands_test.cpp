#include "vavez/window/display_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <QMenu>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/thumbnail/job_thumbnail.h"
#include "vavez/window/legend_panel.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"
#include "vavez/window/tests/layer_trace.h"

namespace tarvo {
namespace {

// A loaded cantilever seen onto XY (the identity view) in a window with the
// display commands.
class DisplayCommandsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    JobBuilder b = test::cantilever(folder);
    ASSERT_TRUE(b.write());
    editor = std::make_unique<EditorState>(JobFiles(folder.path(), "RAMA"));
    auto header = readJobHeader(editor->store.job.path("OGL"));
    ASSERT_TRUE(header);
    editor->store.header = *header;
    ASSERT_TRUE(LoadJobModel(editor->store, ui));
    editor->store.header.fillFactor = 0.8f;
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    form->resize(900, 640);
    form->FormResize();
    form->general().setViewFromMenu(ViewDirectionKind::Projection, 3);  // projects and centres the model
    // The twin item of the supports menu, as that menu makes it.
    QAction* twin = form->popupMenu("PopupMenuPodpory")->addAction(QString::fromUtf8("Pokaż podpory"));
    twin->setObjectName("PokazPodpory");
    twin->setCheckable(true);
    twin->setChecked(true);
    installDisplayCommands(*form, settings, ui);
  }
  void TearDown() override {
    for (QMenu* m : form->findChildren<QMenu*>()) m->hide();
  }
  TJobHeaderRec writtenHeader() {
    auto h = readJobHeader(editor->store.job.path("OGL"));
    EXPECT_TRUE(h);
    return h ? *h : TJobHeaderRec{};
  }

  test::TempFolder folder;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> editor;
  std::unique_ptr<TFormDane> form;
};

TEST_F(DisplayCommandsWindow, SupportIconsFlipBothTwinsAndTheWrittenHeader) {
  QAction* icons = form->menuItem(MenuItem::PokazIkonyPodpor);
  QAction* twin = form->menuItem(MenuItem::PokazPodpory);
  ASSERT_TRUE(icons->isChecked());
  icons->trigger();
  EXPECT_FALSE(icons->isChecked());
  EXPECT_FALSE(twin->isChecked());
  EXPECT_FALSE(editor->display.PokazIkonyPodpor);
  EXPECT_EQ(writtenHeader().showSupportIcons, 0);
  twin->trigger();
  EXPECT_TRUE(icons->isChecked());
  EXPECT_TRUE(twin->isChecked());
  EXPECT_TRUE(editor->display.PokazIkonyPodpor);
  EXPECT_EQ(writtenHeader().showSupportIcons, 1);
}

TEST_F(DisplayCommandsWindow, OverallDimensionsDrawOverThePictureAndStayForLaterRedraws) {
  QAction* item = form->menuItem(MenuItem::Gabaryty);
  editor->display.Gabaryty = false;
  item->setChecked(false);
  form->RedrawModel();
  const QImage without = form->PaintBoxSzkic->picture();
  const int redraws = form->state.windowPick.redrawCount;
  item->trigger();
  EXPECT_TRUE(editor->display.Gabaryty);
  EXPECT_EQ(form->state.windowPick.redrawCount, redraws);  // drawn over the picture, not redrawn
  EXPECT_NE(form->PaintBoxSzkic->picture(), without);
  form->RedrawModel();
  const QImage with = form->PaintBoxSzkic->picture();
  EXPECT_NE(with, without);
  item->trigger();
  EXPECT_FALSE(editor->display.Gabaryty);
  EXPECT_EQ(form->state.windowPick.redrawCount, redraws + 2);
  EXPECT_EQ(form->PaintBoxSzkic->picture(), without);
}

TEST_F(DisplayCommandsWindow, RemovingAllReadCoordinatesAsksAndRepaintsOnlyWhenShown) {
  const struct {
    bool answer, shown;
    bool cleared;
    int redraws;
  } kCases[] = {{false, true, false, 0}, {true, false, true, 0}, {true, true, true, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.answer) + std::to_string(c.shown));
    editor->pickData.CoordinateReadouts = {1, 2};
    form->menuItem(MenuItem::PokazWsp)->setChecked(c.shown);
    ui.addAnswer(c.answer);
    const std::size_t asked = ui.messages().size();
    const int before = form->state.windowPick.redrawCount;
    form->menuItem(MenuItem::UsunAllWsp)->trigger();
    ASSERT_EQ(ui.messages().size(), asked + 1);
    EXPECT_EQ(ui.messages().back().title, "PYTANIE");
    EXPECT_EQ(ui.messages().back().text, "Usunąć odczytane współrzędne");
    EXPECT_EQ(editor->pickData.CoordinateReadouts.empty(), c.cleared);
    EXPECT_EQ(form->state.windowPick.redrawCount - before, c.redraws);
  }
  editor->pickData.DimensionList.assign(2, DimensionRecord{});
  ui.addAnswer(true);
  form->menuItem(MenuItem::UsunAllWym)->trigger();
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie wymiary?");
  EXPECT_TRUE(editor->pickData.DimensionList.empty());
}

TEST_F(DisplayCommandsWindow, ThreeQuarterTurnsAboutZWriteTheHeaderEachTime) {
  // The view onto XY is the identity; a turn by a about Z has the rows
  // (cos a, -sin a, 0), (sin a, cos a, 0), (0, 0, 1).
  const std::array<double, 9> kTurned[] = {
      {0, -1, 0, 1, 0, 0, 0, 0, 1},   // 90 degrees
      {-1, 0, 0, 0, -1, 0, 0, 0, 1},  // 180
      {0, 1, 0, -1, 0, 0, 0, 0, 1},   // 270
  };
  form->viewMenuPosition = QPoint(300, 200);
  for (const auto& expected : kTurned) {
    form->menuItem(MenuItem::WokolZ)->trigger();
    const TJobHeaderRec written = writtenHeader();
    for (int i = 0; i < 9; ++i) {
      EXPECT_NEAR(written.viewMatrix[i], expected[i], 1e-12) << i;
      EXPECT_NEAR(editor->store.header.viewMatrix[i], expected[i], 1e-12) << i;
    }
    EXPECT_TRUE(form->PopupMenuOsie->isVisible());  // opened again for the next turn
    form->PopupMenuOsie->hide();
  }
  // Node 2 at (3, 0, 0) now lies 3 m below node 1 on the sketch.
  const Mat3 m = viewMatrixOf(editor->store.header);
  const Vec3 p = m * Vec3{3, 0, 0};
  EXPECT_NEAR(p.x, 0, 1e-12);
  EXPECT_NEAR(p.y, -3, 1e-12);
}

TEST_F(DisplayCommandsWindow, BarAxesWarnOfBarsWithoutASystem) {
  std::vector<TBarRec> bars = editor->store.BarTable();
  bars[0].directionPoint = 5;  // a direction point the job does not have
  editor->store.replaceGeometry(editor->store.NodeTable(), bars);
  editor->BarsWithoutSystemFound = true;
  form->menuItem(MenuItem::UkladyBelek)->trigger();
  EXPECT_TRUE(editor->display.UkladyBelek);
  EXPECT_EQ(editor->overlays.BarAxesShown, (std::array<bool, 3>{true, true, true}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "UWAGA");
  EXPECT_EQ(ui.messages()[0].text, "Są belki bez układu wsp.");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zadaj w nich przekroje");
  form->menuItem(MenuItem::UkladyBelek)->trigger();  // switching off warns of nothing
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(DisplayCommandsWindow, BarAxesItemDrawsTheThreeAxesOfTheBar) {
  EXPECT_TRUE(test::drawnByLayer(*editor, "35").empty());
  form->menuItem(MenuItem::UkladyBelek)->trigger();
  // Seen onto XY, the bar's y' axis points at the viewer; x' and z' show.
  const auto drawn = test::drawnByLayer(*editor, "35");
  for (const char* axis : {"x`", "z`"}) EXPECT_TRUE(test::drewText(drawn, axis)) << axis;
  form->menuItem(MenuItem::UkladyBelek)->trigger();
  EXPECT_TRUE(test::drawnByLayer(*editor, "35").empty());
}

TEST_F(DisplayCommandsWindow, LegendMovesToEachCornerAndEveryRedrawHidesIt) {
  auto* legend = form->findChild<LegendPanel*>("PanelLegenda");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->size(), QSize(73, 377));
  EXPECT_FALSE(legend->isVisibleTo(form.get()));
  EXPECT_FALSE(legend->SpeedButtonLD->isVisibleTo(legend));
  legend->show();
  const int w = form->PaintBoxSzkic->width(), h = form->PaintBoxSzkic->height();
  const struct {
    QToolButton* button;
    QPoint place;
  } kCorners[] = {
      {legend->SpeedButtonPD, {w - 73, h - 377 + 2}},
      {legend->SpeedButtonLD, {2, h - 377 + 2}},
      {legend->SpeedButtonPG, {w - 73, 2}},
      {legend->SpeedButtonLG, {2, 2}},
  };
  for (const auto& c : kCorners) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    c.button->click();
    EXPECT_EQ(legend->pos(), c.place);
    for (const auto& other : kCorners) EXPECT_EQ(other.button->isVisibleTo(legend), other.button != c.button);
  }
  legend->SpeedButtonGas->click();
  EXPECT_FALSE(legend->isVisibleTo(form.get()));
  legend->show();
  form->RedrawModel();
  EXPECT_FALSE(legend->isVisibleTo(form.get()));
}

TEST_F(DisplayCommandsWindow, KeepAndRemoveItemsCallTheirFragmentCommands) {
  std::string applied;
  editor->selectionServices.ZostawFragClick = [&] { applied = "keep"; };
  editor->selectionServices.UsunFragClick = [&] { applied = "remove"; };
  form->menuItem(MenuItem::ZostawFrag)->trigger();
  EXPECT_EQ(applied, "keep");
  form->menuItem(MenuItem::UsunFrag)->trigger();
  EXPECT_EQ(applied, "remove");
  EXPECT_TRUE(form->menuItem(MenuItem::UsunFrag)->isChecked());
  EXPECT_FALSE(form->menuItem(MenuItem::ZostawFrag)->isChecked());
}

TEST_F(DisplayCommandsWindow, DimensionOrientationStartsPlacing) {
  editor->pickData.DimensionList.assign(2, DimensionRecord{});
  form->menuItem(MenuItem::WymiarPionowy)->trigger();
  EXPECT_TRUE(editor->pickData.DimensionList.back().vertical);
  EXPECT_FALSE(editor->pickData.DimensionList.front().vertical);
  EXPECT_TRUE(editor->pickData.DimensionPlacing);
  EXPECT_EQ(editor->pick.CurrentPrompt, "Ustal miejsce wymiaru");
  form->menuItem(MenuItem::WymiarPoziomy)->trigger();
  EXPECT_FALSE(editor->pickData.DimensionList.back().vertical);
}

TEST_F(DisplayCommandsWindow, ButtonsLeavingTheEditorCarryTheirHints) {
  installLoadCommands(*form, ui);
  const std::pair<MainButton, const char*> kHints[] = {
      {MainButton::Loads, "Zadawanie i modyfikacja obciążeń"},
      {MainButton::Masses, "Zadawanie i modyfikacja mas skupionych"},
      {MainButton::Calculation, "Wywołanie modułu obliczeń"},
      {MainButton::Results, "Prezentacja wyników obliczeń"},
      {MainButton::Draw, "Rysunek na drukarce, do pliku lub schowka"},
      {MainButton::Help, "Sufler"},
  };
  for (const auto& [b, hint] : kHints) EXPECT_EQ(form->mainButton(b)->toolTip().toStdString(), hint);
  int pictures = 0;
  editor->generalServices.SavePicture = [&] { ++pictures; };
  form->mainButton(MainButton::Draw)->click();
  EXPECT_EQ(pictures, 1);
}

TEST_F(DisplayCommandsWindow, ZapiszSzkicDrawsTheThumbnailInTheCurrentView) {
  // A view turned 45 degrees about Z: the bar (along X) lies on a diagonal.
  TJobHeaderRec& h = editor->store.header;
  const double c = std::sqrt(0.5);
  h.viewMatrix = {c, c, 0, -c, c, 0, 0, 0, 1};
  form->menuItem(MenuItem::ZapiszSzkic)->trigger();
  QImage bmp;
  ASSERT_TRUE(bmp.load(QString::fromStdString(editor->store.job.path("BMP").string()), "BMP"));
  const std::vector<TNodeRec> nodes(editor->store.NodeTable().begin(), editor->store.NodeTable().end());
  // A quarter along the bar, where the two views part.
  auto quarter = [&](ThumbnailView view) {
    const auto p = thumbnailNodePixels(thumbnailViewMatrix(h, view), nodes);
    return QPoint(p[0].x + (p[1].x - p[0].x) / 4, p[0].y + (p[1].y - p[0].y) / 4);
  };
  const QPoint current = quarter(ThumbnailView::Current), standard = quarter(ThumbnailView::Standard);
  ASSERT_GT((current - standard).manhattanLength(), 10);
  EXPECT_LT(QColor(bmp.pixel(current)).lightness(), 100) << "the bar on the diagonal";
  EXPECT_GT(QColor(bmp.pixel(standard)).lightness(), 200);
}

TEST_F(DisplayCommandsWindow, AboutShowsTheVersion) {
  form->menuItem(MenuItem::Oprogramie)->trigger();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "INFORMACJA");
  EXPECT_EQ(ui.messages()[0].text, "Wersja z: 2012-02-17");
  EXPECT_EQ(ui.messages()[0].okCaption, "OK");
  EXPECT_EQ(ui.messages()[0].secondCaption, "");
}

TEST_F(DisplayCommandsWindow, BeamsAndPlatesOnlyCheckTheWholeModel) {
  form->menuItem(MenuItem::FragOkno)->setChecked(true);
  form->menuItem(MenuItem::BelkiPlyty)->trigger();
  EXPECT_TRUE(form->menuItem(MenuItem::CalyModelFrag)->isChecked());
  EXPECT_TRUE(form->menuItem(MenuItem::BelkiPlyty)->isChecked());
  form->menuItem(MenuItem::BelkiPlyty)->trigger();  // a second click leaves it checked
  EXPECT_TRUE(form->menuItem(MenuItem::BelkiPlyty)->isChecked());
}

// "Ikony węzłów" and "Pokaż węzły" are one option; node icons drawn during a
// pick check it and the end of the pick unchecks it.
TEST_F(DisplayCommandsWindow, NodeIconsAreOneOptionThatAPickEndSwitchesOff) {
  QAction* icons = form->menuItem(MenuItem::IkonyWezlow);
  QAction* twin = form->menuItem(MenuItem::PokazIkonyWezlow);
  ASSERT_TRUE(twin->isCheckable());
  twin->trigger();
  EXPECT_TRUE(editor->display.IkonyWezlow);
  EXPECT_TRUE(icons->isChecked());
  EXPECT_TRUE(twin->isChecked());
  icons->trigger();
  EXPECT_FALSE(editor->display.IkonyWezlow);
  EXPECT_FALSE(icons->isChecked());
  EXPECT_FALSE(twin->isChecked());

  editor->pick.PickNodes = true;
  form->RedrawModel();
  EXPECT_TRUE(editor->display.IkonyWezlow);
  form->PopupMenuPokaz->popup(QPoint(0, 0));
  EXPECT_TRUE(icons->isChecked());
  form->PopupMenuPokaz->hide();
  form->ZakonczWyborClick();
  EXPECT_FALSE(editor->display.IkonyWezlow);
  EXPECT_FALSE(icons->isChecked());
  EXPECT_FALSE(twin->isChecked());
}

// The show menu's twins run the handlers of the property and node menus:
// one option per pair, whichever item is clicked.
TEST_F(DisplayCommandsWindow, ShowMenuTwinsShareTheOptionOfTheirPropertyItems) {
  DisplayOptions& d = editor->display;
  const struct {
    MenuItem showItem;
    MenuItem twin;
    bool* option;
  } pairs[] = {{MenuItem::UkladyWezlowe, MenuItem::PokazUkladyWez, &d.UkladyWezlowe},
               {MenuItem::PodlozePokaz, MenuItem::PokazPodloze, &d.PodlozePokaz},
               {MenuItem::WezZalpokaz, MenuItem::PokazZalezne, &d.WezZalpokaz},
               {MenuItem::PrzegubyPokaz, MenuItem::PokazPrzeguby, &d.PrzegubyPokaz},
               {MenuItem::IkonaKoncow, MenuItem::PokazKonce, &d.PokazKonce}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(std::string(menuItemName(p.showItem)));
    form->menuItem(p.showItem)->trigger();
    EXPECT_TRUE(*p.option);
    EXPECT_TRUE(form->menuItem(p.twin)->isChecked());
    form->menuItem(p.twin)->trigger();
    EXPECT_FALSE(*p.option);
    EXPECT_FALSE(form->menuItem(p.showItem)->isChecked());
  }
}

// The description files are looked for where the start found the
// installation, whatever the settings say now.
TEST_F(DisplayCommandsWindow, DescriptionLanguageLooksInTheProgramFolder) {
  test::TempFolder install;
  // A user copy of the file would be read first; none is in an empty folder.
  const char* userData = std::getenv("XDG_DATA_HOME");
  const std::string savedUserData = userData ? userData : "";
  setenv("XDG_DATA_HOME", (install.path() / "user").c_str(), 1);
  editor->ProgramFolder = install.path();
  settings.RegWriteString(setup_key::kZure, "Miejsce", folder.path().string());
  form->menuItem(MenuItem::AngielskiOpis)->trigger();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nie ma pliku:");
  EXPECT_EQ(ui.messages()[0].secondLine, (install.path() / "OPISY.ANG").string());
  if (userData)
    setenv("XDG_DATA_HOME", savedUserData.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// The underlay of a plane frame, a 3 m x 2 m rectangle as the DXF import
// leaves it (its lower-left corner at the origin, "Podkład CAD" and "Cały
// zarys CAD" ticked), placed while the frame was seen onto XZ. "Rzut na XY",
// the view in which a plane kind draws its underlay, puts the rectangle on
// the model's coordinates: its corners (0, 0) and (3, 0) at nodes 1 and 2,
// the view fitted to the whole rectangle.
TEST_F(DisplayCommandsWindow, UnderlayOfAPlaneFrameLiesOnTheNodesItShares) {
  editor->data.CadUnderlay = {{0, 0, 3, 0}, {3, 0, 3, 2}, {3, 2, 0, 2}, {0, 2, 0, 0}};
  ViewState& v = editor->view;
  v.cadExtents = {0, 3, 0, 2};
  editor->display.PokazCAD = editor->display.CalyCAD = true;
  form->general().setViewFromMenu(ViewDirectionKind::Projection, 2);
  const ViewTables t = tablesOf(editor->store);
  (void)CentreView(v, t, viewMatrixOf(editor->store.header), editor->data.CadUnderlay, {true, true}, ui,
                   v.area.width / 2, v.area.height / 2, 1.5, 1);
  form->menuItem(MenuItem::RzutnaXY)->trigger();
  ASSERT_EQ(editor->store.header.viewProjection, 3);
  const double fill = editor->store.header.fillFactor;
  EXPECT_DOUBLE_EQ(v.FitScale, std::min(v.area.width * fill / 3, v.area.height * fill / 2));
  ASSERT_EQ(v.CadScreenLines.size(), 4u);
  ASSERT_GE(v.NodeScreenPoints.size(), 2u);
  const ScreenPoint origin = v.CadScreenLines[0].a, corner = v.CadScreenLines[0].b;
  EXPECT_NEAR(origin.x, v.NodeScreenPoints[0].x, 1);
  EXPECT_NEAR(origin.y, v.NodeScreenPoints[0].y, 1);
  EXPECT_NEAR(corner.x, v.NodeScreenPoints[1].x, 1);
  EXPECT_NEAR(corner.y, v.NodeScreenPoints[1].y, 1);
  // The rectangle's middle at the middle of the sketch.
  const ScreenPoint top = v.CadScreenLines[2].a;
  EXPECT_NEAR((origin.x + top.x) / 2.0, v.area.width / 2.0, 1);
  EXPECT_NEAR((origin.y + top.y) / 2.0, v.area.height / 2.0, 1);
}

}  // namespace
}  // namespace tarvo
