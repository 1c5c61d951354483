// The main window on an open job: wheel zoom, scheme up-down, the general
// menu, the layout and the picture on the screen.

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QRegularExpression>
#include <QTest>
#include <fstream>

#include "platform/widgets/colours.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/general_commands.h"

namespace tarvo::test {
namespace {

using EditorWindow = EditorTest;

// Runs the real editor window on small job files written to a folder and checks what the user
// would meet: zoom, scheme stepping, menus, layout, closing and drawn pixels. A test writes its
// job and sets up `services` or `settings` first, since `start` builds the editor from them, and
// then drives the window through handlers, actions, clicks or key events. Answers to questions are
// queued in `ui` before the step that asks, and the messages shown are read back from it. Results
// are compared in the editor's state, in the widgets and, for the title, in the saved header. This
// helper gives a button's text colour, which the zoom test reads.
QColor captionColour(QToolButton* button) { return button->palette().color(QPalette::ButtonText); }

TEST_F(EditorWindow, OneWheelStepEachWayLeavesZoom099) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  const QPoint middle = w.PaintBoxSzkic->geometry().center();
  w.general().wheelZoom(1, middle, false);
  EXPECT_DOUBLE_EQ(w.view.ZoomFactor, 1.1);
  w.general().wheelZoom(-1, middle, false);
  // A step in multiplies by 1.1 and a step out by 0.9. These are not reciprocals, so one step each
  // way ends at 0.99 and not at 1.
  EXPECT_DOUBLE_EQ(w.view.ZoomFactor, 1.1 * 0.9);
  EXPECT_EQ(captionColour(w.mainButton(MainButton::Zoom)), clPurple);
  // 0.99 rounded to one decimal reads "1,0", the same as no zoom. The purple caption checked above
  // is what still tells the two apart.
  EXPECT_EQ(w.statusPanels[6]->text().toStdString(), "1,0 x");
  EXPECT_FALSE(state().output.BarsOnlyRedraw);
  w.general().wheelZoom(1, middle, true);
  EXPECT_TRUE(state().output.BarsOnlyRedraw);
}

TEST_F(EditorWindow, SchemeUpDownWrapsAtBothEnds) {
  JobBuilder b(folder.path(), "RAMA");
  b.header().planeInXZ = 1;
  b.portalFrame(6, 4);
  b.material();
  b.section("IPE", 50, 3000);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.scheme("A"), b.scheme("B"), b.scheme("C");
  ASSERT_TRUE(b.write());
  std::vector<int> selected;
  // The slots are filled through this callback, which has to be assigned before `start`.
  // `selected` then records the scheme number of each step.
  services = [&selected](EditorState& s) {
    s.loadServices.SelectScheme = [&selected](std::int32_t n, bool isNew) {
      EXPECT_FALSE(isNew);
      selected.push_back(n);
    };
    // With zero sums here and false from the next slot, each step ends in the plain "Brak
    // obciążeń" message counted below.
    s.loadServices.SumSchemeLoads = [] { return std::array<double, 6>{}; };
    s.loadServices.ShowSchemeLoadSums = [](const std::array<double, 6>&) { return false; };
  };
  ASSERT_TRUE(start({job()}));
  state().data.CurrentScheme = 1;
  // A pick is planted so that the empty list checked after the steps shows that stepping clears
  // it.
  state().pick.PickedItems = {4};
  window().general().UpDownNrObcClick(-1);
  window().general().UpDownNrObcClick(1);
  window().general().UpDownNrObcClick(1);
  window().general().UpDownNrObcClick(1);
  window().general().UpDownNrObcClick(1);
  // From scheme 1 of 3, a step down wraps to 3 and a step up wraps back to 1. Three more steps up
  // give 2, 3 and 1 again.
  EXPECT_EQ(selected, (std::vector<int>{3, 1, 2, 3, 1}));
  EXPECT_TRUE(state().pick.PickedItems.empty());
  ASSERT_EQ(ui.messages().size(), 5u);
  EXPECT_EQ(ui.messages()[0], (UserMessage{"UWAGA", "Schemat nr: 3", "Brak obciążeń", "OK", ""}));
}

// The show items a filler adds to the loads menu, and "Osie i poziomy..",
// reach their routines in the running editor.
TEST_F(EditorWindow, SchemeShowItemAndAxesDialogRunTheirRoutines) {
  JobBuilder b(folder.path(), "RAMA");
  b.header().planeInXZ = 1;
  b.portalFrame(6, 4);
  b.material();
  b.section("IPE", 50, 3000);
  b.scheme("A"), b.scheme("B");
  ASSERT_TRUE(b.write());
  std::vector<std::string> calls;
  services = [&calls](EditorState& s) {
    s.loadServices.SelectScheme = [&calls](std::int32_t n, bool isNew) {
      calls.push_back("SelectScheme " + std::to_string(n) + (isNew ? " new" : ""));
    };
  };
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  // The added action carries a text and no data, as a filler's item might, and triggering it has
  // to select scheme 2.
  w.menuItem(MenuItem::PokazObc)->menu()->addAction("&2.B")->trigger();
  EXPECT_EQ(state().data.CurrentScheme, 2);
  EXPECT_TRUE(w.UpDownNrObc->isVisibleTo(w.PanelObc));
  EXPECT_TRUE(w.UpDownNrObc->isEnabled());
  // Takes the enabled flag of each main button in a fixed order, so two moments can be compared as
  // whole vectors.
  auto buttons = [&w] {
    std::vector<bool> enabled;
    for (MainButton b : allMainButtons()) enabled.push_back(w.mainButton(b)->isEnabled());
    return enabled;
  };
  const std::vector<bool> before = buttons();
  std::vector<bool> whileOpen;
  // Runs in place of the dialog, so `buttons()` called here sees the flags as they are while the
  // dialog is open.
  state().geometryServices.TFormOsiePoz = [&] {
    calls.emplace_back("TFormOsiePoz");
    whileOpen = buttons();
  };
  QAction* axes = w.menuItem(MenuItem::Osieipoziomy1);
  ASSERT_TRUE(axes->isEnabled());
  axes->trigger();
  EXPECT_EQ(calls, (std::vector<std::string>{"SelectScheme 2", "TFormOsiePoz"}));
  // An untouched `whileOpen` would be empty and differ from `before` as well. The check of `calls`
  // above rules that out by proving the slot ran.
  EXPECT_NE(whileOpen, before);
  EXPECT_EQ(buttons(), before);
}

TEST_F(EditorWindow, GeneralMenuItemsByFullOptionsKindReadOnlyAndUnderlay) {
  struct Case {
    const char* name;
    bool menuDown;
    int kind;
    bool readOnly, cad;
    // The expected visible flags of ZmienModel, WymienCAD and UsunCAD, in that order.
    bool changeModel, underlay, removeUnderlay;
  };
  // Each other row differs from "full range with underlay" in one input: the button, the file, the
  // kind or the read-only flag. A failing row therefore points at the condition that broke.
  const Case cases[] = {
      {"short range", false, 4, false, true, false, false, false},
      {"full range", true, 4, false, false, true, true, false},
      {"full range with underlay", true, 4, false, true, true, true, true},
      {"straight beam", true, 3, false, true, false, false, false},
      {"read-only", true, 4, true, true, false, false, false},
  };
  writePortal();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Drops the previous row's editor, so the header fields set by hand below are set in a new
    // one.
    program.reset();
    ASSERT_TRUE(start({job()}));
    TJobHeaderRec& h = state().store.header;
    h.modelKind = static_cast<std::uint8_t>(k.kind);
    h.readOnly = k.readOnly;
    // The underlay is a file beside the job and outlives a row. The first row creates it, so the
    // second, which expects none, has to remove it; removing an absent file does no harm.
    const std::filesystem::path cad = folder.path() / "RAMA.CAD";
    if (k.cad)
      std::ofstream(cad, std::ios::binary) << std::string(32, '\0');
    else
      std::filesystem::remove(cad);
    window().mainButton(MainButton::Menu)->setChecked(k.menuDown);
    window().general().LabelOgolneClick();
    // An action's visible flag is its own setting, so the check does not depend on the menu being
    // drawn.
    EXPECT_EQ(window().menuItem(MenuItem::ZmienModel)->isVisible(), k.changeModel);
    EXPECT_EQ(window().menuItem(MenuItem::WymienCAD)->isVisible(), k.underlay);
    EXPECT_EQ(window().menuItem(MenuItem::UsunCAD)->isVisible(), k.removeUnderlay);
    EXPECT_TRUE(window().menuItem(MenuItem::Raport1)->isVisible());
    // The click handler returns with the menu still up, so it is hidden before the next row
    // starts.
    window().PopupMenuOgolne->hide();
  }
}

TEST_F(EditorWindow, SketchStandsBesideA119PixelButtonColumn) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  EXPECT_EQ(w.PanelMenu->width(), 119);
  EXPECT_EQ(w.PanelMenu->x(), w.width() - 119);
  // The sketch ends 10 pixels before the column. In a window 1000 wide the column starts at 881
  // and the sketch panel ends at 871.
  EXPECT_EQ(w.PanelSzkic->x() + w.PanelSzkic->width() + 10, w.PanelMenu->x());
  EXPECT_EQ(w.PaintBoxSzkic->size(), w.PanelSzkic->size());
  EXPECT_EQ(w.view.area.width, w.PanelSzkic->width());
  EXPECT_EQ(w.view.area.height, w.PanelSzkic->height());
  EXPECT_EQ(w.statusPanels.size(), 9u);
  for (const char* name : {"PopupMenuWybor", "PopupMenuOsie", "PopupMenuZoom", "PopupMenuOgolne", "PopupMenuPokaz",
                           "PopupMenuFragment", "PopupMenuPrety", "PopupMenuRuchome", "PopupMenuWyniki"})
    EXPECT_TRUE(w.popupMenu(name)) << name;
  // Counts by name prefix, so adding or removing a menu named this way means changing the number
  // here.
  EXPECT_EQ(w.findChildren<QMenu*>(QRegularExpression("^PopupMenu")).size(), 31);
  // The selection menu in its order.
  QStringList names;
  // Separators are skipped: regrouping the items passes, while reordering them fails.
  for (QAction* a : w.PopupMenuWybor->actions())
    if (!a->isSeparator()) names << a->objectName();
  EXPECT_EQ(names, QStringList({"Zerowanie", "Nastepny", "CofnijKrok", "OknoWybor", "OdcinekWybor", "LamanaWybor",
                                "LukWybor", "WielokatWybor", "PlaszczWybor", "OdchylkaWybor", "SiatkaWybor",
                                "BelkiCiagle", "UstalPodzial", "UstalPrzekroj", "UsunOstPret", "UsunOstOdcinek",
                                "ZakonczWybor"}));
  EXPECT_TRUE(w.menuItem(MenuItem::OknoWybor)->isChecked());
}

// Each side button the window shows is whole inside the window and is what
// a click at its centre reaches, with "M" up and down, and "Zakończ" too
// while a command runs, in the smallest window.
TEST_F(EditorWindow, EverySideButtonShownIsInsideTheWindowAndUncovered) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The lowest and narrowest window the editor allows.
  w.resize(1, 1);
  // Qt raises the 1 by 1 request to the minimum size. Pending layout events have to run before
  // positions are read.
  QApplication::processEvents();
  ASSERT_EQ(w.height(), w.minimumHeight());
  for (const bool menuDown : {false, true}) {
    SCOPED_TRACE(menuDown ? "M down" : "M up");
    // A click toggles the button, so it is sent only when the state differs. Clicking also runs
    // the handler behind `fullOptions`, which the next line checks.
    if (w.mainButton(MainButton::Menu)->isChecked() != menuDown) w.mainButton(MainButton::Menu)->click();
    ASSERT_EQ(state().fullOptions, menuDown);
    // Shown by hand, as no command is running that would bring it up.
    w.SpeedButtonZakoncz->show();
    QApplication::processEvents();
    // Pictures are saved only when this variable names a folder; otherwise the step is skipped.
    if (const char* pictures = std::getenv("TARVO_PICTURES"))
      w.grab().save(QString::fromUtf8(pictures) + (menuDown ? "/main_window_m_down.png" : "/main_window_m_up.png"));
    std::vector<QToolButton*> expected{w.SpeedButtonZamknij, w.SpeedButtonZakoncz};
    for (MainButton b : allMainButtons()) {
      // Results is left out in both passes; Subsoil, Constraints and Masses only while "M" is up.
      const bool hiddenByRule = b == MainButton::Results ||
                                (!menuDown && (b == MainButton::Subsoil || b == MainButton::Constraints ||
                                               b == MainButton::Masses));
      if (!hiddenByRule) expected.push_back(w.mainButton(b));
    }
    const QRect inside = w.centralWidget()->geometry();
    for (QToolButton* button : expected) {
      SCOPED_TRACE(button->objectName().toStdString());
      EXPECT_TRUE(button->isVisibleTo(&w));
      // Both rectangles are in window coordinates, which `contains` needs, so the button's corner
      // is mapped from its parent up to the window.
      const QRect place(button->mapTo(&w, QPoint(0, 0)), button->size());
      EXPECT_TRUE(inside.contains(place)) << place.top() << " " << place.bottom();
      // `childAt` gives the widget on top at that point, so anything lying over the button's
      // centre comes back instead of the button.
      EXPECT_EQ(w.childAt(place.center()), button);
    }
  }
  EXPECT_EQ(w.mainButton(MainButton::Help)->toolTip(), "Sufler");
}

// A section command that leaves materials and sections offers "Podłoże"
// with "M" down, but never for a straight beam.
TEST_F(EditorWindow, SectionCommandsOfferSubsoilOnlyWhereTheKindAllowsIt) {
  for (const ModelKind kind : {ModelKind::PlaneFrame, ModelKind::StraightBeam}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Each kind gets its own job name, so the second round does not write over the first one's
    // files.
    const std::string name = kind == ModelKind::StraightBeam ? "BELKA" : "RAMA";
    JobBuilder b(folder.path(), name, kind);
    b.bar(b.node(0, 0, 0), b.node(6, 0, 0));
    b.material();
    b.section("IPE", 50, 3000);
    ASSERT_TRUE(b.write());
    ASSERT_TRUE(start({job(name)}));
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
    ui.addAnswer(true);  // "Usunąć opis zbędnych przekrojów?"
    item("UsunZbednePrz")->trigger();
    // No answer left proves the question was asked, so the command ran and was not skipped as
    // disabled.
    EXPECT_EQ(ui.answersLeft(), 0u);
    EXPECT_EQ(window().mainButton(MainButton::Subsoil)->isVisibleTo(&window()), kind != ModelKind::StraightBeam);
  }
}

TEST_F(EditorWindow, EscAsksBeforeClosing) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  ui.addAnswer(false);
  // `sendEvent` does not take ownership, so one event on the stack can be sent twice. It also
  // returns only after the window has handled the key.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window(), &esc);
  EXPECT_FALSE(window().closed());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Zamknąć moduł DANE?");
  ui.addAnswer(true);
  QApplication::sendEvent(&window(), &esc);
  EXPECT_TRUE(window().closed());
}

TEST_F(EditorWindow, EscAndZamknijEachAskWhenTheSettingSaysSo) {
  writePortal();
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kClose, "Zamknij", true));
  ASSERT_TRUE(start({job()}));
  // With the setting on, one Esc asks two questions, so two answers have to be waiting. The test
  // above needs one.
  ui.addAnswer(true);
  ui.addAnswer(true);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window(), &esc);
  EXPECT_EQ(ui.messages().size(), 2u);
  EXPECT_TRUE(window().closed());
}

TEST_F(EditorWindow, SelectionMenuShowsTheItemsOfTheRunningCommand) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  EditorState& s = state();
  s.pending.NewBarsPending = true;
  s.data.barCountAtCommandStart = 3;
  struct Case {
    int divisions, bars;
    bool lastBar, lastSegment;
  };
  // The command started at 3 bars. With 3 still there nothing can be taken back; a fourth bar in 1
  // division offers the bar, and in 2 divisions its last segment too. With 0 divisions neither is
  // offered, though a bar was added.
  for (const Case& k : {Case{1, 3, false, false}, Case{1, 4, true, false}, Case{2, 4, true, true}, Case{0, 4, false, false}}) {
    s.data.NewBarDivisions = k.divisions;
    s.store.header.barCount = k.bars;
    window().general().PopupMenuWyborPopup();
    EXPECT_EQ(window().menuItem(MenuItem::UsunOstPret)->isVisible(), k.lastBar) << k.divisions << " " << k.bars;
    EXPECT_EQ(window().menuItem(MenuItem::UsunOstOdcinek)->isVisible(), k.lastSegment) << k.divisions << " " << k.bars;
  }
  s.store.header.barCount = 3;
  s.pending.NewBarsPending = false;
  s.pending.DivideBarsPending = true;
  // The handler is called again because item flags and texts are set when the menu is about to
  // open, not when the state changes.
  window().general().PopupMenuWyborPopup();
  EXPECT_TRUE(window().menuItem(MenuItem::Nastepny)->isVisible());
  EXPECT_FALSE(window().menuItem(MenuItem::Nastepny)->isChecked());
  EXPECT_EQ(window().menuItem(MenuItem::Nastepny)->text().toStdString(), "Nowy podział");
}

TEST_F(EditorWindow, TitleDialogCutsTheTitleAndRenamesTheCaption) {
  writePortal();
  services = [](EditorState& s) {
    s.selectionServices.TFormOpis = [](std::string& title) {
      title = std::string(85, 'a');
      return true;
    };
  };
  ASSERT_TRUE(start({job()}));
  window().general().OpisZadania1Click();
  EXPECT_EQ(state().store.header.title, std::string(80, 'a'));
  // Read back from disk, which shows the cut title was saved and not just kept in memory.
  EXPECT_EQ(readJobHeader(state().store.job.path("OGL")).value().title, std::string(80, 'a'));
  EXPECT_TRUE(window().windowTitle().endsWith("Temat: " + QString(80, 'a')));
  EXPECT_TRUE(state().store.job.exists("BMP"));
}

TEST_F(EditorWindow, PictureHasBarPixelsAlongTheProjectedBarsAndBackgroundElsewhere) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  // `grab` renders the widget into an image of its own, so the window need not be shown first.
  const QImage picture = window().PaintBoxSzkic->grab().toImage();
  const auto& points = state().view.NodeScreenPoints;
  ASSERT_EQ(points.size(), 4u);
  auto at = [&](int x, int y) { return QColor(picture.pixel(x, y)); };
  // Along each bar (portal: 1-2, 2-3, 3-4) the pixels have the bars' colour.
  for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}})
    for (double t : {0.25, 0.5, 0.75}) {
      // The points are indexed from 0, so node 1 is `points[0]`. Between x 100 and x 300, t = 0.25
      // looks at x 150.
      const int x = roundToScreen(points[a].x + t * (points[b].x - points[a].x));
      const int y = roundToScreen(points[a].y + t * (points[b].y - points[a].y));
      EXPECT_EQ(at(x, y), clNavy) << x << "," << y;
    }
  // Inside the portal and outside it: the background.
  const int cx = (points[0].x + points[3].x) / 2, cy = (points[1].y + points[0].y) / 2;
  EXPECT_EQ(at(cx, cy), clWhite);
  EXPECT_EQ(at(5, 5), clWhite);
}

}  // namespace
}  // namespace tarvo::test
