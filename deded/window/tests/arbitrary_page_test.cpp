// The page "Dowolne": polygons drawn on the grid or by typed points, the
// rectangle zoom and the change of picked points' coordinates.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "common/core/number_text.h"
#include "deded/window/coordinate_dialogs.h"
#include "deded/window/radio_group.h"
#include "deded/window/sketch_box.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

// Drives the page through the window's own handlers: buttons are clicked, pixels go to the mouse
// methods of the sketch, and results are read from the section state or the page's drawing state.
// A click that opens a modal dialog does not return until the dialog closes, so its answers must
// be queued in a ModalDialogScript beforehand.
class ArbitraryPage : public ::testing::Test {
 protected:
  void SetUp() override { win().showPage(pageCode(SectionPage::Arbitrary)); }
  TDeded& win() { return w_.window(); }
  SectionState& state() { return win().state(); }
  FigurePageState& figures() { return win().arbitraryPage().figurePageState(); }
  // "Nowa figura", "Wielokąt" and its dialog confirmed.
  void startPolygon() {
    // The script ends with this helper, because one script is active at a time and tests start
    // their own afterwards.
    ModalDialogScript script;
    script.thenPress("SpeedButtonWielokat").thenPress("ButtonOK");
    win().arbitraryPage().controls.SpeedButtonNowy->click();
    // A failed ASSERT leaves only this helper; the calling test still goes on.
    ASSERT_TRUE(win().figureDrawingMode());
  }
  void clickNode(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    // A range of 100 mm in steps of 5 mm gives 100 / 5 + 1 = 21 rows. Row 20 is y = 0 and each row
    // less is 5 mm up, so node (4, 18) is the point (20, 10). The height is read from the box at
    // each click, so the pixels fit its present size.
    const DrawingGrid grid = makeDrawingGrid(100, 5, win().PaintBoxSzkic->height());
    win().PaintBoxSzkicMouseDown({grid.columnPixel(column), grid.rowPixel(row)}, button, false);
  }
  DedededWindow w_;
};

// Clicking the first node again closes the outline. The first point is stored once more at the
// end, so three corners make four points.
TEST_F(ArbitraryPage, PolygonClickedOnTheGrid) {
  startPolygon();
  EXPECT_FALSE(win().arbitraryPage().controls.GroupBoxNowa->isEnabled());
  clickNode(0, 20);
  EXPECT_EQ(figures().grid.rows(), 21);
  EXPECT_EQ(figures().grid.columns(), 25);
  clickNode(4, 20);
  clickNode(4, 18);
  clickNode(0, 20);
  EXPECT_FALSE(win().figureDrawingMode());
  ASSERT_EQ(state().FigureCount, 1);
  // Figures are numbered from 1, so slot 1 holds the first.
  const TSectionFileRec& f = state().SectionFigures[1];
  ASSERT_EQ(f.OutlineCount, 4);
  const SectionPoint expected[] = {{0, 0}, {20, 0}, {20, 10}, {0, 0}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(f.Outline[k].x, expected[k].x, 1e-12) << k;
    EXPECT_NEAR(f.Outline[k].y, expected[k].y, 1e-12) << k;
  }
  // The outline is in mm and the area in cm²: 20 * 10 / 2 = 100 mm², which is 1 cm².
  EXPECT_NEAR(state().CurrentProps.A, 1, 1e-12);
  EXPECT_EQ(win().arbitraryPage().controls.GroupBoxNowa->title(), QString::fromUtf8(" Figura (1) Wielokąt Z "));
}

// The click after the 36th point closes the polygon wherever it falls. Its own node is dropped and
// the first point is repeated as the 37th.
TEST_F(ArbitraryPage, ThirtySixPointsAndOneMoreClickClose) {
  startPolygon();
  for (int column = 0; column < 25; ++column) clickNode(column, 20);
  // Row 20 gives 25 points and columns 24 down to 14 on row 19 give 11 more, 36 in all. Turning
  // back one row higher keeps the path off the first node, which would close the outline early.
  for (int column = 24; column > 13; --column) clickNode(column, 19);
  ASSERT_EQ(figures().DrawnPoints.size(), 36u);
  clickNode(10, 10);
  EXPECT_FALSE(win().figureDrawingMode());
  ASSERT_EQ(state().FigureCount, 1);
  EXPECT_EQ(state().SectionFigures[1].OutlineCount, 37);
  EXPECT_EQ(state().SectionFigures[1].Outline[36], state().SectionFigures[1].Outline[0]);
}

TEST_F(ArbitraryPage, TypedPointsWithoutTheGrid) {
  win().arbitraryPage().FigureDimensions.DrawingGrid = false;
  startPolygon();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& typed = static_cast<TFormWpisz&>(d);
    typed.RadioGroupSposob->clickItem(1);  // "Względny"
    typed.RadioGroupUklad->clickItem(1);   // "Biegunowy"
    // In polar entry the first edit takes the length and the second the angle: 50 mm at 90° from
    // (0, 0) ends at (0, 50). The cosine of 90° is not exactly zero in floating point, hence the
    // tolerance below.
    typed.EditX->setText("50 mm");
    typed.EditY->setText(QString::fromUtf8("90°"));
    pressButton(d, "ButtonOK");
  });
  // The clicked pixel has no part in the result, as the point comes from the dialog. The polygon
  // already starts at (0, 0), so one typed point makes two.
  win().PaintBoxSzkicMouseDown({100, 50}, Qt::LeftButton, false);
  const auto& points = figures().DrawnPoints;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 0);
  EXPECT_EQ(points[0].y, 0);
  EXPECT_NEAR(points[1].x, 0, 1e-12);
  EXPECT_NEAR(points[1].y, 50, 1e-12);
  // The chosen mode and axes outlive the dialog in the page's state.
  EXPECT_EQ(figures().entryMode, EntryMode::Relative);
  EXPECT_EQ(figures().entryAxes, EntryAxes::Polar);
}

// A right click ends the polygon. The start point alone encloses nothing, so an error is shown,
// yet drawing mode ends and the figure is counted with A = 0.
TEST_F(ArbitraryPage, RightClickAfterOnePointIsAZeroArea) {
  win().arbitraryPage().FigureDimensions.DrawingGrid = false;
  startPolygon();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_TRUE(d.findChild<QLabel*>() != nullptr);
    pressButton(d, "OK");
  });
  win().PaintBoxSzkicMouseDown({100, 50}, Qt::RightButton, false);
  EXPECT_EQ(script.answered(), QStringList{QString::fromUtf8("BŁĄD")});
  EXPECT_FALSE(win().figureDrawingMode());
  ASSERT_EQ(state().FigureCount, 1);
  EXPECT_EQ(state().SectionFigures[1].Props.A, 0);
}

TEST_F(ArbitraryPage, TooManyFiguresAreRefused) {
  // The limit is set straight in the state, without drawing. The click must then stop at one
  // warning and leave the count alone.
  state().FigureCount = kMaxFigures;
  // Numbering from 1 needs one slot more than there are figures.
  state().SectionFigures.resize(kMaxFigures + 1);
  ModalDialogScript script;
  script.thenPress("OK");
  win().arbitraryPage().controls.SpeedButtonNowy->click();
  EXPECT_EQ(script.answered(), QStringList{"UWAGA"});
  EXPECT_EQ(state().FigureCount, kMaxFigures);
}

// Two points at x 10 and 30: the common x offered is 20 mm, and "Dodaj do
// X" 10 mm moves both.
TEST_F(ArbitraryPage, ChangeOfPickedCoordinates) {
  {
    ModalDialogScript script;
    script.thenPress("SpeedButtonProstokat").then([](QDialog& d) {
      setEditText(d, "EditSzer", "20 mm");
      setEditText(d, "EditWys", "10 mm");
      pressButton(d, "ButtonOK");
    });
    win().arbitraryPage().controls.SpeedButtonNowy->click();
  }
  ASSERT_EQ(state().FigureCount, 1);
  NumericEdit* editX = win().arbitraryPage().controls.EditX;
  // The 20 by 10 mm rectangle starts at x = 0. Typing 10 and pressing Enter shifts the whole
  // figure, so its left corners stand at x = 10 and its right ones at x = 30.
  editX->setText("10");
  editX->typeKey(kEnterKey);
  ASSERT_EQ(state().SectionFigures[1].Outline[3].x, 10);  // (0, 10) moved to (10, 10)

  // The top edge: slots 3 and 4, the pixels' rectangle around them only.
  const SketchRecordSpan& span = win().sketch().spans.at(0);
  // The sketch pixels follow the outline's order from firstPixel on, so offsets 2 and 3 belong to
  // Outline[2] and Outline[3].
  const PixelPoint a = win().sketch().SketchPixels.at(static_cast<std::size_t>(span.firstPixel + 2));
  const PixelPoint b = win().sketch().SketchPixels.at(static_cast<std::size_t>(span.firstPixel + 3));
  win().arbitraryPage().controls.SpeedButtonZmianaD->setChecked(true);
  ModalDialogScript script;
  script
      .then([](QDialog& d) {
        // The buttons pressed here open further dialogs while this step is still running; the
        // steps queued after it answer those.
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Zmiana współrzędnych"));
        pressButton(d, "SpeedButtonWspX");
        pressButton(d, "SpeedButtonDodajX");
      })
      .then([](QDialog& value) {
        // The common value is the mean, (30 + 10) / 2 = 20. Cancelling must leave both points in
        // place, or the sums checked at the end would differ.
        EXPECT_EQ(value.findChild<NumericEdit*>("Edit1")->text(), "20 mm");
        pressButton(value, "SpeedButtonAnuluj");
      })
      .thenPress("ButtonOK");
  // Three pixels of margin around the top edge take in both its points, while the bottom edge
  // stays outside the rectangle.
  win().PaintBoxSzkicMouseDown({std::min(a.X, b.X) - 3, a.Y - 3}, Qt::LeftButton, false);
  win().PaintBoxSzkicMouseUp({std::max(a.X, b.X) + 3, a.Y + 3});
  EXPECT_EQ(script.answered().size(), 3);
  const TSectionFileRec& f = state().SectionFigures[1];
  // The picked points go from 30 to 40 and from 10 to 20; the bottom corner was not picked and
  // keeps its 10.
  EXPECT_EQ(f.Outline[2].x, 40);
  EXPECT_EQ(f.Outline[3].x, 20);
  EXPECT_EQ(f.Outline[0].x, 10);
}

// What a user sees of the page: the list's title and links, the figure's
// edit group, the position panels, the tab cover and the closing links.
std::vector<std::string> pageLooks(TDeded& w) {
  const FigurePageControls& c = w.arbitraryPage().controls;
  // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also depend
  // on its parents being shown.
  auto shown = [](const QWidget* widget) { return widget->isHidden() ? "hidden" : "shown"; };
  auto enabled = [](const QWidget* widget) { return widget->isEnabled() ? "enabled" : "disabled"; };
  return {c.GroupBoxNowa->title().toStdString(), enabled(c.SpeedButtonNowy),       enabled(c.SpeedButtonAktywna),
          enabled(c.SpeedButtonZmiana),         enabled(c.SpeedButtonUsun),       enabled(c.SpeedButtonUsunCaly),
          shown(c.GroupBoxEdit),                c.PanelX->text().toStdString(),   c.PanelY->text().toStdString(),
          c.PanelAl->text().toStdString(),      shown(w.Panel1),                  enabled(w.SpeedButtonLista),
          enabled(w.SpeedButtonZapisz),         enabled(w.SpeedButtonCzytaj)};
}

// "Zapisz do pliku" writes the figures away and lays the page out anew as
// the empty page it then is.
TEST_F(ArbitraryPage, SavedSectionLeavesAnEmptyPage) {
  const std::vector<std::string> empty = pageLooks(win());
  // The first pass adds a rectangle and a second one of 10 by 10 mm with RadioButtonWew checked,
  // the other pass one more rectangle: three figures. Each pass has its own script.
  for (bool hole : {true, false}) {
    ModalDialogScript script;
    script.then([](QDialog& d) { pressButton(d, "SpeedButtonProstokat"); }).thenPress("ButtonOK");
    if (hole)
      script.then([](QDialog& d) {
        d.findChild<QRadioButton*>("RadioButtonWew")->setChecked(true);
        pressButton(d, "SpeedButtonProstokat");
      }).then([](QDialog& d) {
        setEditText(d, "EditSzer", "10 mm");
        setEditText(d, "EditWys", "10 mm");
        pressButton(d, "ButtonOK");
      });
    win().arbitraryPage().controls.SpeedButtonNowy->click();
    if (hole) win().arbitraryPage().controls.SpeedButtonNowy->click();
    // A dialog beyond the queued steps would be listed here.
    EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(",").toStdString();
  }
  ASSERT_EQ(state().FigureCount, 3);
  // If the figures did not change the looks, the equality after saving would prove nothing.
  ASSERT_NE(pageLooks(win()), empty);
  tarvo::test::TempFolder library;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    // The name is picked without an extension, and the file is expected with .PRM added.
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString((library.path() / "DOWOLNA").string()));
    d.accept();
  });
  win().LabelZapiszClick();
  ASSERT_TRUE(std::filesystem::exists(library.path() / "DOWOLNA.PRM"));
  EXPECT_EQ(state().FigureCount, 0);
  EXPECT_EQ(pageLooks(win()), empty);
  // The list acts again: a new figure is the first of a new section.
  ModalDialogScript again;
  again.thenPress("SpeedButtonProstokat").thenPress("ButtonOK");
  win().arbitraryPage().controls.SpeedButtonNowy->click();
  EXPECT_EQ(state().FigureCount, 1);
  EXPECT_TRUE(win().arbitraryPage().controls.GroupBoxNowa->title().startsWith(" Figura (1) "));
}

TEST_F(ArbitraryPage, RectangleZoom) {
  ModalDialogScript script;
  script.thenPress("SpeedButtonKolo").thenPress("ButtonOK");
  win().arbitraryPage().controls.SpeedButtonNowy->click();
  ASSERT_EQ(state().FigureCount, 1);
  win().arbitraryPage().controls.SpeedButtonZoom->setChecked(true);
  const int w = win().PaintBoxSzkic->width(), h = win().PaintBoxSzkic->height();
  // Dragged up and to the left: nothing.
  win().PaintBoxSzkicMouseDown({w / 2, h / 2}, Qt::LeftButton, false);
  win().PaintBoxSzkicMouseUp({w / 4, h / 4});
  EXPECT_EQ(win().sketch().SketchZoom, 1);
  // The ignored drag must not be taken for a readout either.
  EXPECT_TRUE(win().sketch().ReadoutPoints.empty());
  // Each drag frames half the width and height, so the zoom doubles twice: 2 * 2 = 4. Halves cut
  // to whole pixels can shift this a little, hence the tolerance of 0.1.
  for (int k = 0; k < 2; ++k) {
    win().PaintBoxSzkicMouseDown({0, 0}, Qt::LeftButton, false);
    win().PaintBoxSzkicMouseUp({w / 2, h / 2});
  }
  EXPECT_NEAR(win().sketch().SketchZoom, 4, 0.1);
  // One click puts back the zoom and the pan and also leaves zoom mode for readout.
  win().arbitraryPage().controls.SpeedButton1_1->click();
  EXPECT_EQ(win().sketch().SketchZoom, 1);
  EXPECT_EQ(win().sketch().SketchPan, (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_TRUE(win().arbitraryPage().controls.SpeedButtonOdczyt->isChecked());
}

}  // namespace
}  // namespace tarvo::deded
