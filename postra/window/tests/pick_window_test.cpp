#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/state/pick_mouse.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/window/mode_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

class PickWindow : public ShownResultsWindow {
 protected:
  // The view-plane point under a pixel.
  PlanePoint planeAt(ScreenPoint p) const {
    const ViewState& v = state.picture.view;
    return {(p.x + v.OffsetX) / v.scale(), (v.OffsetY - p.y) / v.scale()};
  }
  ScreenPoint screenOf(PlanePoint p) const { return planeToScreen(state.picture.view, p); }

};

TEST_F(PickWindow, ADragPansAndAClickWithoutMovementOnlyRepaints) {
  const int x0 = state.picture.view.OffsetX, y0 = state.picture.view.OffsetY;
  QWidget* box = w->PaintBoxSzkic;
  QTest::mousePress(box, Qt::LeftButton, {}, {200, 200});
  QTest::mouseRelease(box, Qt::LeftButton, {}, {200, 200});
  EXPECT_EQ(state.picture.view.OffsetX, x0);
  EXPECT_EQ(state.picture.view.OffsetY, y0);
  w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, 200, 200);
  w->picks().PaintBoxSzkicMouseMove({}, 230, 190);
  w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, 230, 190);
  EXPECT_EQ(state.picture.view.OffsetX, x0 - 30);
  EXPECT_EQ(state.picture.view.OffsetY, y0 - 10);
  EXPECT_FALSE(state.pick.panning);
}

TEST_F(PickWindow, ShiftNearAnEdgeScrollsByFivePixelsInAPick) {
  w->picks().startPick(PendingAction::ForceReadout, PickTarget::Bars, "Odczyt sił wewnętrznych - wybierz belki");
  EXPECT_TRUE(w->SpeedButtonZakoncz->isVisible());
  const int width = w->PaintBoxSzkic->width(), height = w->PaintBoxSzkic->height();
  struct Case {
    ScreenPoint at;
    int dx, dy;
  };
  const Case cases[] = {{{10, 200}, 5, 0},       {{width - 10, 200}, -5, 0}, {{200, 10}, 0, 5},
                        {{200, height - 10}, 0, -5}, {{10, 10}, 5, 5},     {{200, 200}, 0, 0}};
  for (const Case& c : cases) {
    const int x0 = state.picture.view.OffsetX, y0 = state.picture.view.OffsetY;
    const QString before = w->statusPanels[4]->text();
    w->picks().PaintBoxSzkicMouseMove(Qt::ShiftModifier, c.at.x, c.at.y);
    // The picture moves by (dx, dy): x = u s - OffsetX, y = OffsetY - v s.
    EXPECT_EQ(state.picture.view.OffsetX, x0 - c.dx);
    EXPECT_EQ(state.picture.view.OffsetY, y0 + c.dy);
    EXPECT_EQ(w->statusPanels[4]->text(), before);
  }
  w->SpeedButtonZakoncz->click();
  EXPECT_FALSE(state.later.PickActive);
  EXPECT_FALSE(w->SpeedButtonZakoncz->isVisible());
}

TEST_F(PickWindow, TheOldCrossHairLeavesNoPixelAndTheModeShowsItsMarks) {
  w->picks().startPick(PendingAction::ForceReadout, PickTarget::Bars, "Odczyt sił wewnętrznych - wybierz belki");
  const QImage clean = picture();
  w->picks().PaintBoxSzkicMouseMove({}, 150, 120);
  const QImage first = picture();
  EXPECT_NE(first, clean);
  w->picks().PaintBoxSzkicMouseMove({}, 300, 260);
  const QImage second = picture();
  // Away from the new cross-hair, every pixel of the old one is back as it was.
  int differing = 0;
  for (int x = 0; x < second.width(); ++x) {
    if (std::abs(x - 300) <= 1) continue;
    if (second.pixel(x, 120) != clean.pixel(x, 120)) ++differing;
  }
  for (int y = 0; y < second.height(); ++y) {
    if (std::abs(y - 260) <= 1) continue;
    if (second.pixel(150, y) != clean.pixel(150, y)) ++differing;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_NE(second.pixel(10, 260), clean.pixel(10, 260));
  // A window being dragged.
  w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, 100, 100);
  w->picks().PaintBoxSzkicMouseMove({}, 250, 200);
  EXPECT_EQ(QColor(picture().pixel(180, 100)), QColor(0xC0, 0xC0, 0xC0));
  w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, 250, 200);
  EXPECT_TRUE(state.later.PickActive);
}

TEST_F(PickWindow, EscAsksBeforeClosingAndTheMenusHoldTheirItems) {
  ui.addAnswer(false);
  w->FormKeyPress(27);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "PYTANIE");
  EXPECT_EQ(ui.messages()[0].text, "Zamknąć moduł WYNIKI?");
  EXPECT_FALSE(w->finished());
  QStringList captions;
  for (QAction* a : w->PopupMenuWybor->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"Usuń odczyty", "&Wybór oknem", "&Odcinkiem", "&Linią łamaną", "Ł&ukiem",
                                   "Wielo&kątem", "Płaszczyną", "O&dchyłka..", "&Zakończ"}));
  captions.clear();
  for (QAction* a : w->picks().PopupMenuZosUs->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"Zostaw", "Usuń"}));
  captions.clear();
  for (QAction* a : w->picks().PopupMenuSciany->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"Dodaj do ostatniego", "Usuń ostatni odcinek"}));
  // The segment tool from the menu; a double click on the side panel ends the pick.
  w->picks().startPick(PendingAction::DeflectionReadout, PickTarget::Nodes, "Odczyt ugięć - wybierz miejsca");
  w->PopupMenuWybor->findChild<QAction*>("Odcinkiem")->trigger();
  EXPECT_EQ(state.later.selectionTool, static_cast<int>(SelectionTool::Segment));
  QTest::mouseDClick(w->PanelMenu, Qt::LeftButton);
  EXPECT_FALSE(state.later.PickActive);
}

TEST_F(PickWindow, WheelAndClickZoomKeepThePointUnderTheCursor) {
  struct Step {
    const char* name;
    bool wheel;
    int delta;
    Qt::MouseButton button;
    double factor;
  };
  const Step steps[] = {{"wheel up", true, 120, Qt::NoButton, 1.1},
                        {"wheel down", true, -120, Qt::NoButton, 0.9},
                        {"click left", false, 0, Qt::LeftButton, 2.0},
                        {"click right", false, 0, Qt::RightButton, 0.5}};
  const ScreenPoint at{260, 170};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    state.picture.zoom.ZoomByClickActive = !s.wheel;
    const double before = state.ZoomFactor;
    const PlanePoint p = planeAt(at);
    if (s.wheel) w->picks().FormMouseWheel({}, {at.x, at.y}, s.delta);
    else w->picks().PaintBoxSzkicMouseDown(s.button, {}, at.x, at.y);
    EXPECT_NEAR(state.ZoomFactor, before * s.factor, 1e-12);
    const ScreenPoint back = screenOf(p);
    EXPECT_LE(std::abs(back.x - at.x), 1);
    EXPECT_LE(std::abs(back.y - at.y), 1);
    EXPECT_EQ(w->statusPanels[5]->text().toStdString(), zoomFactorText(state.ZoomFactor));
  }
  state.picture.zoom.ZoomByClickActive = true;
  for (int k = 0; k < 100; ++k) w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, at.x, at.y);
  EXPECT_EQ(state.ZoomFactor, kMaxZoomFactor);
  for (int k = 0; k < 100; ++k) w->picks().PaintBoxSzkicMouseDown(Qt::RightButton, {}, at.x, at.y);
  EXPECT_EQ(state.ZoomFactor, kMinZoomFactor);
  state.picture.zoom.ZoomByClickActive = false;
}

TEST_F(PickWindow, ForceModeShowsItsItemsAndTheCompositionPanel) {
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  EXPECT_TRUE(state.modes.ForceMode);
  QStringList shown;
  QMenu* components = w->modes().action(ResultMenu::Forces, ModeItem::Skladowa)->menu();
  ASSERT_NE(components, nullptr);
  for (QAction* a : components->actions())
    if (a->isVisible() && QStringList({"N", "T", "Ty", "Tz", "Ms", "Mg", "My", "Mz"}).contains(a->text()))
      shown << a->text();
  EXPECT_EQ(shown, (QStringList{"N", "T", "Mg"}));
  ASSERT_TRUE(w->PanelSklad->isVisible());
  auto* third = w->PanelSklad->findChild<QToolButton*>("SpeedButtonSklad6");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->text(), "Mg");
  third->click();
  EXPECT_EQ(state.modes.ForceComponent, 6);
  EXPECT_TRUE(third->isChecked());
}

}  // namespace
}  // namespace tarvo::test
