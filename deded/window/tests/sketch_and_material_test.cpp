/*
 * Checks the section sketch down to single pixels, the mass and name shown with it, the choice of
 * material, and the small dialogs. The sketch tests put a known rectangle straight into the
 * section state, so what they see depends on the drawing and not on a page's input. The window
 * tests call the click handlers directly. A handler that opens a modal dialog returns only when
 * the dialog closes, so the answers are queued in a ModalDialogScript before the call.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "tests/support/section_fixtures.h"
#include "deded/window/section_sketch.h"
#include "deded/window/sketch_box.h"
#include "deded/window/small_dialogs.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/colours.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

// A 100 × 50 mm rectangle as the page "Proste" holds it, centroid at 0.
void putRectangle(SectionState& s) {
  s.PageState = pageCode(SectionPage::Shapes);
  s.SectionFigures.assign(1, test::figureRecord(test::rectangle(-50, -25, 50, 25)));
  s.CurrentProps = TSectionPropsRec{};
  // In cm²: 100 × 50 mm is 5000 mm², or 50 cm². The record was emptied just before, so the area
  // has to be set after it.
  s.CurrentProps.A = 50;
}

TEST(Sketch, RectangleInA157Box) {
  DedededWindow w;
  TDeded& win = w.window();
  putRectangle(win.state());
  win.PaintBoxSzkic->resize(157, 157);
  // The scale is fitted to the same 157 × 157 that the box was resized to, and before painting.
  // The 100 mm width takes 125.6 pixels at 1.256 px/mm, four fifths of the box.
  FitSketchScale(win.sketch(), win.state(), 157, 157, 0, 0, 0);
  win.PaintBoxSzkicPaint();
  const QImage& image = win.PaintBoxSzkic->image();
  ASSERT_EQ(image.size(), QSize(157, 157));
  // 1.256 px/mm: 126 × 63 pixels from x = 15; y from 157 − 47 up by 63.
  const int left = 15, right = 15 + 126, bottom = 157 - 47, top = bottom - 63;
  // Row 57 lies between the top edge at 47 and the bottom edge at 110, so it crosses only the two
  // upright sides. Each black pixel is paired with a white one just outside it, which makes a
  // shift of one pixel outwards or inwards fail.
  const int row = top + 10;
  EXPECT_EQ(image.pixelColor(left, row), clBlack);
  EXPECT_EQ(image.pixelColor(left - 1, row), clWhite);
  EXPECT_EQ(image.pixelColor(right, row), clBlack);
  EXPECT_EQ(image.pixelColor(right + 1, row), clWhite);
  EXPECT_EQ(image.pixelColor(left + 20, top), clBlack);
  EXPECT_EQ(image.pixelColor(left + 20, top - 1), clWhite);
  EXPECT_EQ(image.pixelColor(left + 20, bottom), clBlack);
  // No blue world axes on this page.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ASSERT_NE(image.pixelColor(x, y), clBlue) << x << "," << y;
}

TEST(Sketch, LibraryPictureIs100PixelsSquareAndFourLower) {
  ensureApplication();
  SectionState s;
  putRectangle(s);
  // The picture is drawn with a sketch state of its own, and no window is needed.
  SketchState scratch;
  const QImage picture = libraryPicture(scratch, s);
  ASSERT_EQ(picture.size(), QSize(100, 100));
  // 0.8 px/mm: 80 × 40 pixels from x = 10; bottom at 100 + 4 − 30 = 74.
  EXPECT_EQ(picture.pixelColor(10, 50), clBlack);
  EXPECT_EQ(picture.pixelColor(9, 50), clWhite);
  // The right side is at 10 + 80 = 90, and the top edge checked below is at 74 − 40 = 34.
  EXPECT_EQ(picture.pixelColor(90, 50), clBlack);
  EXPECT_EQ(picture.pixelColor(50, 74), clBlack);
  EXPECT_EQ(picture.pixelColor(50, 75), clWhite);
  EXPECT_EQ(picture.pixelColor(50, 34), clBlack);
  EXPECT_EQ(picture.pixelColor(50, 33), clWhite);
}

TEST(Sketch, PlusXRayReachesElevenPixels) {
  // A centroid at the box's right edge: the +x ray still goes 11 pixels,
  // the others at least 2.
  const auto rays = principalAxisRays({150, 80}, 0, 157, 157, 5);
  // Ray 0 runs right, 1 left, 2 towards larger Y and 3 towards smaller Y, and each difference is
  // taken so that it comes out positive. From x = 150 only 7 pixels are left to the edge at 157,
  // so a ray cut off at the box would fall short of 11.
  EXPECT_GE(rays[0].to.X - rays[0].from.X, 11);
  EXPECT_GE(rays[1].from.X - rays[1].to.X, 2);
  EXPECT_GE(rays[2].to.Y - rays[2].from.Y, 2);
  EXPECT_GE(rays[3].from.Y - rays[3].to.Y, 2);
}

TEST(Sketch, CatalogueMassHidesTheMaterial) {
  DedededWindow w;
  TDeded& win = w.window();
  putRectangle(win.state());
  win.state().CurrentProps.A = 100;
  win.PaintBoxSzkicPaint();
  EXPECT_FALSE(win.SpeedButtonMat->isHidden());
  EXPECT_EQ(win.LabelWG->text(), "78,5 kg/mb");  // 100 · 7850 / 10000
  // A mass given in AuxValue takes the place of the one computed from area and density: 42,2 is
  // shown although the area still gives 78,5. The material button goes because the density no
  // longer has any effect.
  win.state().CurrentProps.AuxValue = 42.2;
  win.PaintBoxSzkicPaint();
  EXPECT_TRUE(win.SpeedButtonMat->isHidden());
  EXPECT_EQ(win.LabelWG->text(), "42,2 kg/mb");
}

TEST(Sketch, TypedNameSurvivesARebuildAndGoesWithAPageChange) {
  DedededWindow w;
  w.showAndActivate();
  TDeded& win = w.window();
  win.showPage(pageCode(SectionPage::Shapes));
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Opis przekroju");
      setEditText(d, "Edit2", "BLACHA");
      pressButton(d, "ButtonOK");
    });
    win.LabelNazwaClick();
  }
  // The typed name is kept apart from CurrentProps.Name. That is why emptying the latter does no
  // harm and the next painting can put the name back into the label.
  EXPECT_EQ(win.UserSectionName, "BLACHA");
  win.state().CurrentProps.Name.clear();  // what a rebuild does
  win.PaintBoxSzkicPaint();
  EXPECT_EQ(win.LabelNazwa->text(), "BLACHA");
  // The change goes through the tab bar so that the page change handler runs, since that is what
  // clears the name.
  win.PageControl1->tabBar()->setCurrentIndex(pageCode(SectionPage::Composite));
  EXPECT_TRUE(win.UserSectionName.empty());
}

TEST(Material, SteelConcreteAndAnother) {
  DedededWindow w;
  TDeded& win = w.window();
  win.state().CurrentProps.A = 100;
  win.StalClick();
  EXPECT_EQ(win.SpeedButtonMat->text(), "(dla 7850 kg/m^3)");
  EXPECT_EQ(win.LabelWG->text(), "78,5 kg/m");
  // 25 kg/m on 100 cm² means a density of 2500 kg/m³: 100 · 2500 / 10000.
  win.BetonClick();
  EXPECT_EQ(win.LabelWG->text(), "25 kg/m");

  // Back to steel, so that the dialog has a known density to open with.
  win.StalClick();
  const DialogPlace before = win.DialogPosition;
  QString shown;
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      shown = d.findChild<QLineEdit*>("Edit2")->text();
      pressButton(d, "SpeedButtonAnuluj");
    });
    win.InnyMatClick();
  }
  EXPECT_EQ(shown, "7850 kg/m^3");
  // Cancelling must leave both the remembered dialog position and the density as they were.
  EXPECT_EQ(win.DialogPosition, before);
  EXPECT_EQ(win.SpeedButtonMat->text(), "(dla 7850 kg/m^3)");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      // Typed without a unit, the number is taken as kg/m³: 100 · 1000 / 10000 gives the 10 kg/m
      // expected below.
      setEditText(d, "Edit2", "1000");
      pressButton(d, "ButtonOK");
    });
    win.InnyMatClick();
  }
  EXPECT_EQ(win.SpeedButtonMat->text(), "(dla 1000 kg/m^3)");
  EXPECT_EQ(win.LabelWG->text(), "10 kg/m");
}

TEST(SmallDialogs, FocusAndEnterOrderOfTFormZmiana) {
  ensureApplication();
  MemorySettings settings;
  {
    TFormZmiana all(settings);
    QStringList focus;
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& z = static_cast<TFormZmiana&>(d);
      // Three Enter keys for three fields: the first two move the focus on, and the third, in the
      // last field, accepts the dialog.
      for (int k = 0; k < 3; ++k) {
        QWidget* f = z.focusWidget();
        focus << (f ? f->objectName() : "");
        QTest::keyClick(f, Qt::Key_Return);
      }
    });
    EXPECT_EQ(all.showModal(), ModalResult::OK);
    EXPECT_EQ(focus, (QStringList{"Edit1", "Edit2", "Edit3"}));
  }
  {
    TFormZmiana one(settings);
    // With the outer fields hidden, the focus must start on the remaining one, and a single Enter
    // there must accept.
    one.Edit1->hide(), one.Edit3->hide();
    QString first;
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      first = d.focusWidget()->objectName();
      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(one.showModal(), ModalResult::OK);
    EXPECT_EQ(first, "Edit2");
  }
}

TEST(SmallDialogs, ThicknessTakesDigitsOnlyAndTheColourRule) {
  ensureApplication();
  MemorySettings settings;
  settings.RegWriteString(setup_key::kZure, "Kolor", "2");
  // Too large for a colour component: 300 comes out as 44, which is 300 − 256. No green is stored,
  // and the colour expected below has 250 there.
  settings.RegWriteString(setup_key::kZure, "Red", "300");
  settings.RegWriteString(setup_key::kZure, "Blue", "0");
  TFormWartGr thickness(settings);
  EXPECT_EQ(thickness.windowTitle(), QString::fromUtf8("Grubość"));
  // Of these keys only the digits and the comma get through. The letter E is refused too, although
  // it can occur in a number with an exponent.
  for (char key : {'1', 'a', 'E', ',', '5'}) thickness.EditGrubosc->typeKey(key);
  EXPECT_EQ(thickness.EditGrubosc->text(), "1,5");
  EXPECT_EQ(thickness.formColour(), QColor(44, 250, 0));
  TFormListaGr list(settings);
  EXPECT_EQ(list.windowTitle(), QString::fromUtf8("Grubości"));
  EXPECT_EQ(list.formColour(), QColor(44, 250, 0));
}

}  // namespace
}  // namespace tarvo::deded
