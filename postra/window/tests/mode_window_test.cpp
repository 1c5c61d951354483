// The result modes in the window: their submenus, the dialogs their items
// open (answered by the modal-dialog driver), the colour of "Siły wew."
// and the corner buttons of the legends and of the composition panel.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <QMenu>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/state/results_view.h"
#include "postra/window/mode_commands.h"
#include "postra/window/panel_commands.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/t_form_skala_u.h"
#include "postra/window/tests/results_window_fixture.h"
#include "postra/window/value_dialogs.h"
#include "tests/support/postra/mode_items.h"

namespace tarvo::test {
namespace {

using enum ResultMenu;

class ModeWindow : public ShownResultsWindow {
 protected:
  void trigger(ResultMenu menu, std::string_view caption) {
    QAction* a = w->modes().action(menu, modeItem(menu, caption));
    ASSERT_NE(a, nullptr) << caption;
    a->trigger();
  }
  QStringList texts(QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions()) t << a->text();
    return t;
  }
  QToolButton* corner(QFrame* panel, int k) {
    return panel->findChild<QToolButton*>(QString("SpeedButtonRog%1").arg(k));
  }
  std::vector<bool> cornersShown(QFrame* panel) {
    std::vector<bool> shown;
    for (int k = 1; k <= 4; ++k) shown.push_back(!corner(panel, k)->isHidden());
    return shown;
  }
  bool mainButtonsEnabled() const { return state.panel.mainButtonsEnabled; }

};

TEST_F(ModeWindow, ComponentsLeadsAndSidesAreSubmenus) {
  QMenu* forces = w->modes().PopupMenuSilyWew();
  const std::pair<const char*, QStringList> submenus[] = {
      {"Składowa", {"N", "T", "Ty", "Tz", "Ms", "Mg", "My", "Mz"}},
      {"Wiodąca", {"Osobno", "Wg N", "Wg T", "Wg Ty", "Wg Tz", "Wg Ms", "Wg Mg", "Wg My", "Wg Mz"}},
      {"Strona rzędnych", {"Zmiana strony", "Jedna strona", "Dwie strony", "Usuń zmiany"}}};
  for (const auto& [caption, items] : submenus) {
    QAction* a = w->modes().action(Forces, modeItem(Forces, caption));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->menu(), nullptr) << caption;
    EXPECT_TRUE(forces->actions().contains(a)) << caption;
    EXPECT_EQ(texts(a->menu()), items) << caption;
  }
  // The items after a submenu are back in the menu itself.
  EXPECT_TRUE(forces->actions().contains(w->modes().action(Forces, ModeItem::PrzedzialWartDialog)));
  EXPECT_EQ(texts(w->modes().action(Deflections, ModeItem::Skladowe)->menu()),
            (QStringList{"XYZ", "XY", "YZ", "ZX", "X", "Y", "Z", "Xx", "Yy", "Zz"}));
  EXPECT_EQ(texts(w->modes().action(Reactions, ModeItem::Wiodaca)->menu()),
            (QStringList{"Osobno", "Wg RX", "Wg RY", "Wg RZ", "Wg MuX", "Wg MuY", "Wg MuZ"}));
  // A portal frame has no component submenu hidden; a truss would.
  w->modes().modeButtonClick(Forces, false);
  EXPECT_TRUE(w->modes().action(Forces, ModeItem::Skladowa)->isVisible());
  EXPECT_TRUE(w->modes().action(Forces, ModeItem::Mg)->isChecked() == state.resultMenus.item(Forces, ModeItem::Mg).checked);
}

TEST_F(ModeWindow, SilyWewIsPurpleWhileTheForcesAreShown) {
  EXPECT_EQ(w->SpeedButtonSily->styleSheet(), "color: blue");
  w->modes().modeButtonClick(Forces, false);
  EXPECT_EQ(w->SpeedButtonSily->styleSheet(), "color: purple");
  w->modes().modeButtonClick(Deflections, false);
  EXPECT_EQ(w->SpeedButtonSily->styleSheet(), "color: blue");
}

TEST_F(ModeWindow, DiagramScaleTakesTheTypedValueOnOK) {
  w->modes().modeButtonClick(Forces, false);
  state.DialogPlace = {40, 50};
  ModalDialogScript script;
  script.then([this](QDialog& d) {
    auto& f = dynamic_cast<TFormSkalaU&>(d);
    EXPECT_EQ(f.windowTitle().toStdString(), "Skala rzędnych");
    EXPECT_FALSE(mainButtonsEnabled());
    f.EditSkala->setText("3");
    pressButton(d, "ButtonOK");
  });
  trigger(Forces, "Skala rzędnych..");
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(script.answered().size(), 1);
  EXPECT_DOUBLE_EQ(state.dialogs.DiagramScale, 3);
  EXPECT_TRUE(mainButtonsEnabled());
}

TEST_F(ModeWindow, DeflectionScaleDialogFixesTheTypedScale) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& f = dynamic_cast<TFormSkalaU&>(d);
    EXPECT_EQ(f.windowTitle().toStdString(), "Skala ugięć");
    EXPECT_TRUE(f.UpDownPlus->isVisible());
    f.EditSkala->setText("40");
    f.CheckBoxStala->setChecked(true);
    pressButton(d, "ButtonOK");
  });
  trigger(Deflections, "Skala ugięć..");
  EXPECT_EQ(script.answered().size(), 1);
  EXPECT_TRUE(state.dialogs.ConstantDeflectionScale);
  EXPECT_DOUBLE_EQ(state.DeflectionScale, 0.04);
  // The fixed scale holds through a change of components.
  trigger(Deflections, "X");
  EXPECT_DOUBLE_EQ(state.DeflectionScale, 0.04);
}

TEST_F(ModeWindow, ADeflectionScaleDialogClosedWithoutOKFitsTheScaleAgain) {
  const double fitted = state.DeflectionScale;
  ModalDialogScript script;
  script.then([](QDialog& d) {
    dynamic_cast<TFormSkalaU&>(d).EditSkala->setText("40");
    dynamic_cast<TarvoDialog&>(d).closeWith(ModalResult::Cancel);
  });
  trigger(Deflections, "Skala ugięć..");
  EXPECT_EQ(script.answered().size(), 1);
  EXPECT_DOUBLE_EQ(state.DeflectionScale, fitted);
}

TEST_F(ModeWindow, AnAddedVectorMovesTheDeflectedShapeByItsLength) {
  // The test job has no view of its own: the plane of the portal, XZ.
  SetViewDirection(state, 0, 2);
  refit(state, ui);
  ASSERT_GT(state.DeflectionScale, 0);
  state.dialogs.ConstantDeflectionScale = true;  // the scale stays through the refit
  // Displaced minus undeformed projection of every point: the fit moves
  // both by the same origin.
  auto offsets = [this] {
    std::vector<PlanePoint> d;
    const auto& moved = state.picture.DisplacedProjection;
    const auto& still = state.picture.view.NodeProjection;
    for (std::size_t i = 0; i < still.size() && i < moved.size(); ++i)
      d.push_back({moved[i].u - still[i].u, moved[i].v - still[i].v});
    return d;
  };
  const std::vector<PlanePoint> before = offsets();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& f = dynamic_cast<TFormDodajW&>(d);
    EXPECT_EQ(f.windowTitle().toStdString(), "Wektor korekty");
    // The edits open with the largest shown displacements; "Z" clears them.
    f.SpeedButtonZeroClick();
    f.EditWektor[0]->setText("10 mm");
    pressButton(d, "ButtonOK");
  });
  trigger(Deflections, "Dodaj wektor..");
  EXPECT_EQ(state.later.AddedDisplacement, (std::array<double, 3>{0.01, 0, 0}));
  const std::vector<PlanePoint> after = offsets();
  ASSERT_EQ(after.size(), before.size());
  ASSERT_FALSE(after.empty());
  // 10 mm at the scale (m of drawing per mm), the same for every point; no
  // longer than 10 mm x scale in any projection.
  const double du = after[0].u - before[0].u, dv = after[0].v - before[0].v;
  for (std::size_t i = 1; i < after.size(); ++i) {
    EXPECT_NEAR(after[i].u - before[i].u, du, 1e-12) << i;
    EXPECT_NEAR(after[i].v - before[i].v, dv, 1e-12) << i;
  }
  const double length = std::hypot(du, dv);
  EXPECT_GT(length, 0);
  EXPECT_LE(length, 10 * state.DeflectionScale * (1 + 1e-12));
}

TEST_F(ModeWindow, RangeItemsOpenPrzedzial) {
  w->modes().modeButtonClick(Forces, false);
  ModalDialogScript script;
  for (int k = 0; k < 3; ++k) script.thenPress("ButtonAnuluj");
  trigger(Forces, "Przedział wart..");
  trigger(Deflections, "Przedział..");
  trigger(Reactions, "Przedział..");
  EXPECT_EQ(script.answered(), (QStringList{"Przedział", "Przedział", "Przedział"}));
  EXPECT_TRUE(mainButtonsEnabled());
}

TEST_F(ModeWindow, IterationListAndComputingTime) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& f = dynamic_cast<TFormListy&>(d);
    EXPECT_TRUE(f.CheckBoxNumery->isHidden());
    pressButton(d, "ButtonOK");
  });
  trigger(Misc, "Dane o iteracjach");
  EXPECT_EQ(script.answered(), QStringList{"Dane o iteracjach"});
  state.JobHeader.staticTime = 125;
  trigger(Misc, "Czas obliczeń");
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Czas obliczeń: 1:48 min.");
}

// "Różne" of linear statics is no menu: it says the computing time, once.
TEST_F(ModeWindow, RozneWithoutATimeSaysSoOnce) {
  state.JobHeader.staticTime = 0;
  const std::size_t before = ui.messages().size();
  w->SpeedButtonRozne->click();
  ASSERT_EQ(ui.messages().size(), before + 1);
  EXPECT_EQ(ui.messages().back().text, "Brak danych o czasie obliczeń");
}

// "Dane o iteracjach" on the solver's iteration file of every scheme: one
// row a scheme, the computing time, the limit and the accuracy under the
// list.
TEST_F(ModeWindow, IterationDataOfTheSolverFile) {
  std::string ite;
  for (int k = 1; k <= state.JobHeader.schemeCount; ++k)
    ite += "  " + std::to_string(k) + "   " + std::to_string(k + 2) + "   0.0" + std::to_string(k) + "\r\n";
  writeBytes(dir / "RAMA.ITE", std::vector<std::uint8_t>(ite.begin(), ite.end()));
  // 4167 x 0.864 s: one hour.
  state.JobHeader.staticTime = 4167;
  state.JobHeader.staticIterationLimit = 25;
  ModalDialogScript script;
  QStringList rows;
  QString time, limit;
  script.then([&](QDialog& d) {
    auto& f = dynamic_cast<TFormListy&>(d);
    for (int r = 0; r < f.ListBoxMax->count(); ++r) rows << f.ListBoxMax->item(r)->text().simplified();
    time = f.LabelCzas->text();
    limit = f.LabelIter->text();
    EXPECT_TRUE(f.LabelBlad->isVisible());
    if (const char* grab = std::getenv("TARVO_LIST_PNG")) f.grab().save(grab);
    pressButton(d, "ButtonOK");
  });
  const std::size_t messages = ui.messages().size();
  trigger(Misc, "Dane o iteracjach");
  ASSERT_EQ(rows.size(), state.JobHeader.schemeCount);
  EXPECT_EQ(rows[0], "1 3 0,01");
  EXPECT_EQ(time, QString::fromUtf8("Czas obliczeń: 1:00:00 godz."));
  EXPECT_EQ(limit, "Maks.liczba iteracji: 25");
  EXPECT_EQ(ui.messages().size(), messages);
}

TEST_F(ModeWindow, CornerButtonsMoveThePanelsAndHideTheirOwn) {
  const int width = w->PanelSzkic->width(), height = w->PanelSzkic->height();
  QFrame* sklad = w->PanelSklad;
  corner(sklad, 4)->click();
  EXPECT_EQ(sklad->pos(), QPoint(width - sklad->width(), height - sklad->height()));
  EXPECT_EQ(cornersShown(sklad), (std::vector<bool>{true, true, true, false}));

  QFrame* legend = w->PanelLegenda;
  corner(legend, 2)->click();
  EXPECT_EQ(legend->pos(), QPoint(width - legend->width(), 2));
  EXPECT_EQ(cornersShown(legend), (std::vector<bool>{true, false, true, true}));
  corner(legend, 1)->click();
  EXPECT_EQ(legend->pos(), QPoint(2, 2));
  corner(legend, 3)->click();
  EXPECT_EQ(legend->pos(), QPoint(0, height - legend->height() - 2));

  // The value legend's corners bring every legend corner button back.
  state.resultMenus.LegendShown = true;
  QFrame* values = w->PanelWLegenda;
  corner(values, 4)->click();
  EXPECT_EQ(values->pos(), QPoint(width - values->width(), height - values->height()));
  EXPECT_FALSE(state.resultMenus.LegendShown);
  EXPECT_EQ(cornersShown(legend), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(cornersShown(values), (std::vector<bool>{true, true, true, false}));

  // A resize keeps each panel in its corner.
  w->resize(w->width() + 40, w->height() + 30);
  QApplication::processEvents();
  EXPECT_EQ(sklad->pos(), QPoint(w->PanelSzkic->width() - sklad->width(), w->PanelSzkic->height() - sklad->height()));

  state.resultMenus.LegendShown = true;
  legend->show();
  legend->findChild<QToolButton*>("SpeedButtonZamknijPanel")->click();
  EXPECT_TRUE(legend->isHidden());
  EXPECT_FALSE(state.resultMenus.LegendShown);
}

// A second-order job's picture writes its note at the top right; a panel
// in that corner (the N/T/Mg panel where it starts, or the colour legend)
// stands just below the note, not over it.
TEST_F(ModeWindow, APanelAtTheTopRightStandsBelowTheSecondOrderNote) {
  state.JobHeader.analysisKind = 2;
  QFrame* sklad = w->PanelSklad;
  QFrame* legend = w->PanelLegenda;
  w->modes().modeButtonClick(Forces, false);
  trigger(Forces, "Mg");
  trigger(Forces, "Rozkład kolorowy");
  w->PaintBoxSzkic->invalidate();
  const QImage image = picture();
  if (const char* pictures = std::getenv("TARVO_PICTURES"))
    w->grab().save(QString(pictures) + "/second_order_panels.png");
  // The note's lowest row: the last row of the top strip above the panel's
  // columns that holds a pixel of other than the background.
  const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
  const auto noteBottomAbove = [&](const QFrame* panel) {
    int bottom = -1;
    for (int y = 0; y < 40; ++y)
      for (int x = panel->x(); x < image.width(); ++x)
        if (image.pixelColor(x, y) != background) bottom = y;
    return bottom;
  };
  for (QFrame* panel : {sklad, legend}) {
    SCOPED_TRACE(panel->objectName().toStdString());
    if (panel == legend) {
      corner(sklad, 4)->click();
      corner(legend, 2)->click();
    }
    ASSERT_TRUE(panel->isVisible());
    ASSERT_EQ(panel->x() + panel->width(), w->PanelSzkic->width()) << "at the right";
    const int noteBottom = noteBottomAbove(panel);
    ASSERT_GT(noteBottom, 2) << "no note drawn";
    EXPECT_GT(panel->y(), noteBottom);
    EXPECT_LT(panel->y(), noteBottom + 12) << "the panel stays in its corner";
  }
}

// A second-order job's note and the name of the pick tool both belong at
// the top right: the name stands left of the note, and the note's pixels
// are the same with the name shown as without it.
TEST_F(ModeWindow, ThePickToolsNameStandsLeftOfTheSecondOrderNote) {
  state.JobHeader.analysisKind = 2;
  w->modes().modeButtonClick(Forces, false);
  const auto grabbed = [&](const char* name) {
    w->PaintBoxSzkic->invalidate();
    const QImage image = picture();
    if (const char* pictures = std::getenv("TARVO_PICTURES")) image.save(QString(pictures) + "/" + name);
    return image;
  };
  const QImage bare = grabbed("second_order_note.png");
  state.pick.CurrentPrompt = "Wybierz węzeł";
  state.later.selectionTool = static_cast<int>(SelectionTool::Segment);
  state.later.ShowToolInPrompt = false;
  const QImage prompted = grabbed("second_order_prompt.png");
  state.later.ShowToolInPrompt = true;
  const QImage named = grabbed("second_order_tool.png");
  ASSERT_EQ(bare.size(), named.size());
  const QColor background = bare.pixelColor(bare.width() - 1, bare.height() - 1);
  constexpr int kStrip = 20;
  // The note: the ink of the bare picture's top strip in its right half.
  int noteLeft = bare.width();
  for (int x = bare.width() / 2; x < bare.width(); ++x)
    for (int y = 0; y < kStrip; ++y)
      if (bare.pixelColor(x, y) != background) noteLeft = std::min(noteLeft, x);
  ASSERT_LT(noteLeft, bare.width()) << "no note drawn";
  // The name: what its showing changed.
  int nameLeft = bare.width(), nameRight = -1;
  for (int x = 0; x < bare.width(); ++x)
    for (int y = 0; y < kStrip; ++y)
      if (named.pixel(x, y) != prompted.pixel(x, y)) {
        nameLeft = std::min(nameLeft, x);
        nameRight = std::max(nameRight, x);
      }
  ASSERT_GE(nameRight, 0) << "no tool name drawn";
  EXPECT_LT(nameRight + 3, noteLeft);
  EXPECT_GT(nameLeft, bare.width() / 2) << "the name stays at the right";
  for (int x = noteLeft; x < bare.width(); ++x)
    for (int y = 0; y < kStrip; ++y) ASSERT_EQ(named.pixel(x, y), bare.pixel(x, y)) << x << ", " << y;
}

TEST_F(ModeWindow, TheColourMapFillsTheLegendPanelInItsCorner) {
  QFrame* legend = w->PanelLegenda;
  w->modes().modeButtonClick(Forces, false);
  trigger(Forces, "Mg");
  trigger(Forces, "Rozkład kolorowy");
  ASSERT_TRUE(state.modes.forceColourDistribution);
  picture();
  ASSERT_TRUE(legend->isVisible());
  // Eleven limits, the largest first; ten boxes; the unit.
  std::vector<double> limits;
  for (int k = 0; k <= 10; ++k) {
    auto* label = legend->findChild<QLabel*>(QString("LabelP%1").arg(k));
    ASSERT_TRUE(label && label->isVisible()) << k;
    limits.push_back(label->text().replace(',', '.').toDouble());
  }
  EXPECT_FALSE(legend->findChild<QLabel*>("LabelP11")->isVisible());
  EXPECT_TRUE(std::is_sorted(limits.rbegin(), limits.rend()));
  EXPECT_NEAR(limits.front(), state.maxima.rangeMax, 0.05 * std::fabs(state.maxima.rangeMax));
  EXPECT_NEAR(limits.back(), state.maxima.rangeMin, 0.05 * std::fabs(state.maxima.rangeMin));
  EXPECT_TRUE(legend->findChild<QFrame*>("PanelKolor10")->isVisible());
  EXPECT_FALSE(legend->findChild<QFrame*>("PanelKolor11")->isVisible());
  EXPECT_EQ(legend->findChild<QLabel*>("LabelJednostka")->text(), "kNm");
  EXPECT_EQ(legend->height(), 11 * 16 + 18 + 24);

  // At the top it stays at the top; anywhere else it goes to the bottom.
  const int height = w->PanelSzkic->height();
  corner(legend, 1)->click();
  state.dialogs.DiagramScale = 2;  // any repaint
  w->PaintBoxSzkic->invalidate();
  picture();
  EXPECT_EQ(legend->pos(), QPoint(2, 2));
  corner(legend, 3)->click();
  w->PaintBoxSzkic->invalidate();
  picture();
  EXPECT_EQ(legend->y(), height - legend->height() - 2);

  // Back to ordinate diagrams: the panel goes.
  trigger(Forces, "Wykresy rzędnych");
  w->PaintBoxSzkic->invalidate();
  picture();
  EXPECT_FALSE(legend->isVisible());
}

}  // namespace
}  // namespace tarvo::test
