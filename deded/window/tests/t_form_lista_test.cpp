/*
 * Drives the results window TFormLista through its buttons, label clicks and paint routines, and
 * checks what reaches the labels, the shared state, the printer, PDF files and the clipboard.
 * Dialogs run inside the call that opens them, so a test queues its answers in a ModalDialogScript
 * first, then clicks, and reads the outcome once the click has returned. The results window works
 * on the main window's state and its Results record, which outlive it; several tests close and
 * reopen the window to show that. Drawing and printing go to recording canvases, whose calls are
 * compared with positions worked out in pixels, while the file tests read the finished PDF back.
 */
#include "deded/window/t_form_lista.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>

#include "deded/engine/arbitrary_figures.h"
#include "deded/window/drewno_page.h"
#include "deded/window/radio_group.h"
#include "tests/support/section_fixtures.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/colours.h"
#include "tests/support/pdf_tools.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

// The edits are copied into the answer, but the texts are held as plain pointers, so pass string
// literals or other texts that live until the dialog is answered. Fields not named keep what the
// dialog put there.
DialogAnswer typeAndOk(std::vector<std::pair<const char*, const char*>> edits) {
  return [edits](QDialog& d) {
    for (const auto& [edit, text] : edits) setEditText(d, edit, QString::fromUtf8(text));
    pressButton(d, "ButtonOK");
  };
}

// The thickness dialog has no OK button: Enter closes it.
DialogAnswer thickness(const char* text) {
  // The cast is unchecked: queue this answer just where a TarvoDialog with the field "EditGrubosc"
  // comes up.
  return [text](QDialog& d) {
    setEditText(d, "EditGrubosc", text);
    static_cast<TarvoDialog&>(d).closeWith(ModalResult::OK);
  };
}

// Answers "Wydruk do pliku" with `file`.
DialogAnswer answerPrintFile(const std::filesystem::path& file) {
  // The title is checked before the unchecked cast, so a failure here tells that another dialog
  // took this answer. "accept" is called by name through the meta-object, which also reaches a
  // slot that is not public.
  return [file](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Wydruk do pliku");
    auto& files = static_cast<QFileDialog&>(d);
    files.selectFile(QString::fromStdString(file.string()));
    QMetaObject::invokeMethod(&files, "accept");
  };
}

// The section values are typed in by hand and not calculated from the figure, so each expected
// label can be traced to one field below. The pairs Wcx/Wtx, Jt/JtRefined and Wt/WtRefined differ
// on purpose: a label that took the wrong one of the two shows a wrong number.
class SectionResultsWindow : public ::testing::Test {
 protected:
  // A 100 × 60 mm rectangle on the page "Proste" with a 20 × 20 hole.
  void SetUp() override {
    SectionState& s = main.window().state();
    // This replaces the whole state, so it has to come before the values are filled in. The
    // reference s stays valid because the object is assigned and not exchanged.
    s = test::singleFigure(test::figureRecord(test::rectangle(0, 0, 100, 60), test::rectangle(40, 20, 60, 40)));
    TSectionPropsRec& p = s.CurrentProps;
    p.Name = "Prostokat";
    // Areas and moments are in centimetres, lengths such as Xc and Yc in millimetres: 100·60 -
    // 20·20 = 5600 mm² gives the A of 56 cm².
    p.A = 56, p.Avx = 30, p.Avy = 20, p.J1 = 180, p.J2 = 480, p.Jt = 50, p.JtRefined = 45;
    p.Wcx = 120, p.Wtx = 80, p.Wcy = 96, p.Wty = 96, p.Wt = 10, p.WtRefined = 9, p.Wplx = 130, p.Wply = 110;
    p.Xc = 50, p.Yc = 30;
  }
  TSectionPropsRec& props() { return main.window().state().CurrentProps; }
  // Builds a new window on the current state at each call. In "lista = open()" the new window is
  // made before the old one is destroyed; a test that needs the old one gone first calls reset().
  std::unique_ptr<TFormLista> open() {
    auto lista = std::make_unique<TFormLista>(main.window());
    lista->show();
    return lista;
  }
  // As a member of the fixture the main window is destroyed after the results windows held by the
  // test bodies, which refer to it.
  DedededWindow main;
};

// Wx is the smaller of Wcx = 120 and Wtx = 80, Wy is 96 on both sides. A click on CheckBoxJs moves
// both torsion labels from the code's pair 50 and 10 to the refined pair 45 and 9, and the "(PN)"
// mark goes with it.
TEST_F(SectionResultsWindow, LabelsShowTheSmallerModulusAndTheCentralMoments) {
  auto lista = open();
  EXPECT_EQ(lista->valueText("LabelWx"), "80 cm^3");
  EXPECT_EQ(lista->valueText("LabelWy"), "96 cm^3");
  EXPECT_EQ(lista->valueText("LabelJt"), "50 cm^4(PN)");
  EXPECT_EQ(lista->valueText("LabelGJx"), "180 cm^4");
  EXPECT_EQ(lista->valueText("LabelGJy"), "480 cm^4");
  lista->CheckBoxJs->click();
  EXPECT_EQ(lista->valueText("LabelJt"), "45 cm^4");
  EXPECT_EQ(lista->valueText("LabelWt"), "9 cm^3");
  lista.reset();
  // A quarter turn of the principal axes swaps the moments: Jx0 = 180·cos²90° + 480·sin²90° = 480.
  // The cosine of the rounded angle is not exactly zero, hence the tolerance below.
  props().Alpha = std::numbers::pi / 2;
  lista = open();
  EXPECT_NEAR(lista->centralMomentsShown().Jx0, 480, 1e-9);
  EXPECT_NEAR(lista->centralMomentsShown().Jy0, 180, 1e-9);
}

TEST_F(SectionResultsWindow, TypedValuesGoIntoTheirFieldsAndALetterIsRefused) {
  auto lista = open();
  {
    ModalDialogScript script;
    // One typed value stands for both edges: 25 goes into Wcy and Wty alike, so the smaller of the
    // two, which the label shows, is 25 as well.
    script.then(typeAndOk({{"Edit2", "25"}}));
    lista->GroupBoxWskazClick();
  }
  EXPECT_EQ(props().Wcy, 25);
  EXPECT_EQ(props().Wty, 25);
  EXPECT_EQ(lista->valueText("LabelWy"), "25 cm^3");
  {
    ModalDialogScript script;
    script.then(typeAndOk({{"Edit1", "150"}}));
    lista->GroupBoxObwodyClick();
  }
  // The perimeter is typed and shown in centimetres but stored in millimetres: 150 becomes 1500.
  EXPECT_EQ(props().PerimeterOuter, 1500);
  EXPECT_EQ(lista->valueText("LabelObz"), "150 cm");
  // A copy of the whole record, so that a refused text which changed any compared field fails the
  // test, not just one which changed A.
  const TSectionPropsRec before = props();
  ModalDialogScript script;
  // Two answers are needed: one for the edit dialog with the unreadable text, one for the message
  // that follows it.
  script.then(typeAndOk({{"Edit1", "x5"}})).thenPress("OK");
  lista->GroupBoxPolaClick();
  EXPECT_EQ(script.answered().back(), QString::fromUtf8("BŁĄD"));
  EXPECT_EQ(props(), before);
  EXPECT_EQ(lista->valueText("LabelA"), "56 cm^2");
}

// The name has 20 characters, and the halved name keeps to 20: "1/2" takes three places, so "_12"
// is cut off at the end. Going back to the whole section removes "1/2" but can't bring the cut
// characters back, so the name ends as "Dwudziestoznakowy".
TEST_F(SectionResultsWindow, HalfAndWholeRestoreTheFieldsAndTheStateOutlivesTheWindow) {
  props().Name = "Dwudziestoznakowy_12";
  auto lista = open();
  lista->SpeedButtonPol->click();
  EXPECT_EQ(props().Name, "1/2Dwudziestoznakowy");
  // Halving divides the values in the shared record itself, 56 / 2 = 28 and 80 / 2 = 40, and the
  // second click doubles them again. The button names what the next click will do.
  EXPECT_EQ(props().A, 28);
  EXPECT_EQ(props().Wtx, 40);
  EXPECT_EQ(lista->SpeedButtonPol->text(), QString::fromUtf8("Cały"));
  EXPECT_EQ(lista->valueText("LabelA"), "28 cm^2");
  lista->close();  // the close box
  // The new window has to learn from the shared state that the section is halved; if it began with
  // "Połowa", the next click would halve the values a second time.
  lista = open();
  EXPECT_EQ(lista->SpeedButtonPol->text(), QString::fromUtf8("Cały"));
  lista->SpeedButtonPol->click();
  EXPECT_EQ(props().Name, "Dwudziestoznakowy");
  EXPECT_EQ(props().A, 56);
  EXPECT_EQ(props().Wtx, 80);
  EXPECT_EQ(lista->SpeedButtonPol->text(), QString::fromUtf8("Połowa"));
}

// Leaves the same page of the window in two ways. reject() stands for the close box and gives page
// 0 and zoom 1; the button "ButtonListaZamk" keeps page 2 and zoom 2.
TEST_F(SectionResultsWindow, CloseBoxKeepsNeitherPageNorViewWhileZamknijDoes) {
  main.window().sketch().SketchZoom = 2;
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      d.findChild<QTabWidget*>("PageControlLista")->setCurrentIndex(2);
      d.reject();
    });
    main.window().LabelPelnaListaClick();
  }
  EXPECT_EQ(main.window().Results.ResultsPageIndex, 0);
  EXPECT_EQ(main.window().sketch().SketchZoom, 1);
  // The first pass left the zoom at 1, so it is set again; otherwise the second check could not
  // tell a kept zoom from a reset one.
  main.window().sketch().SketchZoom = 2;
  ModalDialogScript script;
  script.then([](QDialog& d) {
    d.findChild<QTabWidget*>("PageControlLista")->setCurrentIndex(2);
    pressButton(d, "ButtonListaZamk");
  });
  main.window().LabelPelnaListaClick();
  EXPECT_EQ(main.window().Results.ResultsPageIndex, 2);
  EXPECT_EQ(main.window().sketch().SketchZoom, 2);
}

TEST_F(SectionResultsWindow, PageDecidesTorsionControls) {
  // The page code is set before the window is opened, and the window is destroyed before the code
  // changes, so each window sees a single page from beginning to end.
  main.window().state().PageState = pageCode(SectionPage::RibbedPlate);
  auto lista = open();
  EXPECT_FALSE(lista->CheckBoxJs->isEnabled());
  // isHidden() asks about the button's own flag; isVisible() would also depend on its parents
  // being shown.
  EXPECT_TRUE(lista->SpeedButtonSkr->isHidden());
  lista.reset();
  main.window().state().PageState = pageCode(SectionPage::Composite);
  lista = open();
  EXPECT_TRUE(lista->CheckBoxJs->isEnabled());
  EXPECT_FALSE(lista->SpeedButtonSkr->isHidden());
}

// "Jt wg PN" offers a choice only between two different values, and
// "(PN)" names the code's value alone.
TEST_F(SectionResultsWindow, JtChoiceOnlyBetweenDifferentValues) {
  // With equal pairs there is nothing to choose, so the switch is hidden and the mark left out.
  props().JtRefined = props().Jt;
  props().WtRefined = props().Wt;
  auto lista = open();
  EXPECT_TRUE(lista->CheckBoxJs->isHidden());
  EXPECT_EQ(lista->valueText("LabelJt"), "50 cm^4");
  EXPECT_EQ(lista->valueText("LabelWt"), "10 cm^3");
  // Halving keeps the two values equal, 25 and 25, so the label stays without its mark.
  lista->SpeedButtonPol->click();
  EXPECT_EQ(lista->valueText("LabelJt"), "25 cm^4");
}

// A timber tee of two boards 200 × 30 mm: "Jt wg PN" chooses between two
// values of the whole section, the code rule's 2 · 200·30³/3 = 360 cm⁴
// (Wt 10·360/30 = 120 cm³), marked "(PN)", and the two boards' Saint-Venant
// values summed, 2 · 162,9 cm⁴, unmarked; never one board's value.
TEST(SectionResultsTorsion, TimberTeeSwitchesBetweenTheWholeSectionsValues) {
  DedededWindow main;
  main.window().showPage(pageCode(SectionPage::Timber));
  // The click makes the page build the tee. The name is asserted next, since the numbers below
  // hold for this section alone.
  main.window().drewnoPage().RadioGroupDrewno->clickItem(2);
  ASSERT_EQ(main.window().state().CurrentProps.Name, "T20x3/3x20");
  TFormLista lista(main.window());
  lista.show();
  EXPECT_FALSE(lista.CheckBoxJs->isHidden());
  EXPECT_TRUE(lista.CheckBoxJs->isEnabled());
  EXPECT_EQ(lista.valueText("LabelJt"), "360 cm^4(PN)");
  EXPECT_EQ(lista.valueText("LabelWt"), "120 cm^3");
  lista.CheckBoxJs->click();
  EXPECT_EQ(lista.valueText("LabelJt"), "325,8 cm^4");
  // Index 2 is the second board. Both boards measure 200 × 30 mm, so the sum over the section must
  // be twice the value of this one.
  const TSectionFileRec& web = main.window().state().SectionFigures[2];
  EXPECT_NEAR(main.window().state().CurrentProps.JtRefined, 2 * web.Props.JtRefined, 1e-9);
  EXPECT_NEAR(main.window().state().CurrentProps.WtRefined, 2 * web.Props.WtRefined, 1e-9);
}

// A box 100 × 200 × 10 drawn as a rectangle less a rectangle: one value,
// not above Bredt's 4·Am²·t/s on the mid-line (Am = 90·190 mm², s = 560 mm:
// 2088,6 cm⁴), with no "(PN)" and no switch.
TEST(SectionResultsTorsion, BoxOfTwoFiguresShowsBredtsValueUnmarked) {
  DedededWindow main;
  main.window().showPage(pageCode(SectionPage::Arbitrary));
  SectionState& s = main.window().state();
  // Builds a rectangle in figure slot 0, moves it by "at" in both directions and adds it to the
  // section. The outline and the hole are both moved, so the same code serves either side. A
  // failed ASSERT leaves just this lambda, not the test.
  const auto add = [&s](double w, double h, double at, FigureSide side) {
    BuildRectangleFigure(s.SectionFigures[0], w, h, side);
    TSectionFileRec& rec = s.SectionFigures[0];
    for (SectionPoint& q : rec.Outline) q = {q.x + at, q.y + at};
    for (SectionPoint& q : rec.Hole) q = {q.x + at, q.y + at};
    ASSERT_FALSE(FinishArbitraryFigure(s, FigurePlacement::Add).failed);
  };
  add(100, 200, 0, FigureSide::Outer);
  // 80 × 180 moved by 10 leaves a wall of 10 mm all round: 100 - (10 + 80) = 10 and 200 - (10 +
  // 180) = 10.
  add(80, 180, 10, FigureSide::Hole);
  main.window().PaintBoxSzkicPaint();
  TFormLista lista(main.window());
  lista.show();
  EXPECT_TRUE(lista.CheckBoxJs->isHidden());
  // 4 · 17100² · 10 / 560 = 20886429 mm⁴, and 1e4 turns mm⁴ into cm⁴: 2088,6. The factor 1 + 1e-12
  // below leaves room for rounding alone.
  const double bredt = 4 * std::pow(90 * 190.0, 2) * 10 / 560 / 1e4;
  EXPECT_LE(s.CurrentProps.Jt, bredt * (1 + 1e-12));
  EXPECT_EQ(lista.valueText("LabelJt"), "2089 cm^4");
  // Bredt's modulus 2·Am·t = 2 · 17100 · 10 = 342000 mm³, that is 342 cm³.
  EXPECT_EQ(lista.valueText("LabelWt"), "342 cm^3");
}

// Figures that give no torsion constant show it as not computed, and its
// edit offers an empty text that "OK" takes without a message.
TEST_F(SectionResultsWindow, TorsionNotComputedIsShownAsADash) {
  // The values are zeroed and the flag set together, so the state looks like one in which no
  // torsion constant was found.
  props().Jt = props().JtRefined = props().Wt = props().WtRefined = 0;
  main.window().state().ResultFlags.flags[SectionResultFlags::kNoTorsionValues] = 1;
  auto lista = open();
  EXPECT_EQ(lista->valueText("LabelJt"), "-");
  EXPECT_EQ(lista->valueText("LabelWt"), "-");
  // Starts with a text the dialog would not offer, so the empty string expected below proves that
  // the field was really read.
  QString offered = "?";
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    offered = d.findChild<QLineEdit*>("Edit1")->text();
    pressButton(d, "ButtonOK");
  });
  lista->LabelJxClick();
  EXPECT_EQ(offered, "");
  // One dialog answered means that no message followed the edit.
  EXPECT_EQ(script.answered().size(), 1);
  EXPECT_EQ(lista->valueText("LabelJt"), "-");
  EXPECT_EQ(props().Jt, 0);
  ModalDialogScript typed;
  typed.then(typeAndOk({{"Edit1", "12"}}));
  lista->LabelJxClick();
  // A typed value replaces the dash and carries no "(PN)", although JtRefined was 0 before.
  EXPECT_EQ(lista->valueText("LabelJt"), "12 cm^4");
  EXPECT_EQ(props().Jt, 12);
}

// The longest values of the statics stand whole in their labels, and the
// three tabs in one row with no scroll arrow over the first.
TEST_F(SectionResultsWindow, LongValuesAndTheTabsAreShownWhole) {
  // Values once cut at the right: "-0,141 cm^4(PN)", then "122200 cm^4(PN)".
  props().A = 1234.5, props().Jt = -0.141, props().JtRefined = 0, props().J1 = 487200, props().J2 = 573300;
  // Numbers of five and six digits, together with the units, give the widest label texts.
  props().Wt = 4007, props().Wcx = props().Wtx = 32070, props().Wcy = props().Wty = 19110;
  auto lista = open();
  // Measures each text in its label's own font, so the check follows the font in use. Empty labels
  // have nothing to cut off and are skipped.
  for (ValueLabel* label : lista->TabSheetStat->findChildren<ValueLabel*>()) {
    if (label->text().isEmpty()) continue;
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
  }
  // A tab bar wider than the page control would show its scroll arrows.
  EXPECT_LE(lista->PageControlLista->tabBar()->sizeHint().width(), lista->PageControlLista->width());
  // Checked on its own because only one Jt can be shown at a time. The window is opened anew to
  // show the changed value.
  props().Jt = 122200;
  lista = open();
  const QString jt = lista->valueText("LabelJt");
  EXPECT_EQ(jt, "122200 cm^4(PN)");
  EXPECT_LE(lista->valueLabel("LabelJt")->fontMetrics().horizontalAdvance(jt), lista->valueLabel("LabelJt")->width());
}

TEST_F(SectionResultsWindow, UserAxesThroughTheCentroidShowCentralValuesAndAShiftAddsAd2) {
  auto lista = open();
  {
    ModalDialogScript script;
    // The fields are the origin of the axes in millimetres and their angle in degrees. (50, 30) is
    // the centroid, so the moment must stay at 180.
    script.then(typeAndOk({{"Edit1", "50"}, {"Edit2", "30"}, {"Edit3", "0"}}));
    lista->LabelInnyClick();
  }
  EXPECT_EQ(lista->valueText("LabelGJx"), "180 cm^4");
  EXPECT_TRUE(lista->userAxes().on);
  ModalDialogScript script;
  script.then(typeAndOk({{"Edit1", "50"}, {"Edit2", "10"}, {"Edit3", "0"}}));
  lista->LabelInnyClick();
  // 2 cm below the centroid: 180 + 2² · 56.
  EXPECT_EQ(lista->valueText("LabelGJx"), "404 cm^4");
  // The first moment about the shifted axis is area times distance: 56 cm² · 2 cm = 112 cm³.
  EXPECT_EQ(lista->valueText("LabelGSx"), "112 cm^3");
}

// The dialog's own texts ("0 mm", "0°") read back as numbers: "OK" on
// them gives the moments about the axes through the origin, here the
// centroid of a section turned by 30°, and no message.
TEST_F(SectionResultsWindow, UserAxesOkOnThePrefillGivesTheCentralValuesWithoutAMessage) {
  // Puts the centroid at the origin, so that the zeros the dialog offers already describe axes
  // through it.
  props().Xc = 0, props().Yc = 0;
  props().Alpha = std::numbers::pi / 6;
  auto lista = open();
  const QString jx = lista->valueText("LabelGJx"), jy = lista->valueText("LabelGJy"), jxy = lista->valueText("LabelGJxy");
  // J1 = 180, J2 = 480 turned by 30°: 180·¾ + 480·¼ = 255, 180·¼ + 480·¾ = 405, ½·½√3·300.
  EXPECT_EQ(jx, "255 cm^4");
  EXPECT_EQ(jy, "405 cm^4");
  EXPECT_EQ(jxy, "129,9 cm^4");
  QStringList prefill;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    // The texts are read before the button is pressed, while the dialog still shows what it
    // offered.
    for (const char* edit : {"Edit1", "Edit2", "Edit3"}) prefill << d.findChild<QLineEdit*>(edit)->text();
    pressButton(d, "ButtonOK");
  });
  lista->LabelInnyClick();
  EXPECT_EQ(prefill, (QStringList{"0 mm", "0 mm", QString::fromUtf8("0°")}));
  EXPECT_EQ(script.answered().size(), 1);
  // The labels are the same as before, so this flag is what shows that the user axes were really
  // taken.
  EXPECT_TRUE(lista->userAxes().on);
  EXPECT_EQ(lista->valueText("LabelGJx"), jx);
  EXPECT_EQ(lista->valueText("LabelGJy"), jy);
  EXPECT_EQ(lista->valueText("LabelGJxy"), jxy);
  // A typed angle with its unit is read as well: 90° swaps the moments.
  ModalDialogScript turned;
  // The other two fields keep their texts. Turning the axes by 90° exchanges Jx = 255 and Jy =
  // 405.
  turned.then(typeAndOk({{"Edit3", "90,0\u00b0"}}));
  lista->LabelInnyClick();
  EXPECT_EQ(lista->valueText("LabelGJx"), jy);
  EXPECT_EQ(turned.answered().size(), 1);
}

// The outline is expected as the first polygon and the hole as the second: the white hole has to
// be painted over the hatching, not under it.
TEST_F(SectionResultsWindow, PictureHatchesTheFigureAndWhitensTheHole) {
  props().PlasticV = 10;
  props().Alpha = std::numbers::pi / 2;
  auto lista = open();
  RecordingCanvas canvas;
  lista->paintPicture(canvas);
  const auto polygons = canvas.callsOf(RecordingCanvas::Call::Kind::Polygon);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].points.size(), 4u);
  const auto& calls = canvas.calls();
  // Replays the recorded calls up to the polygon with these points and returns the brush in force
  // there. Setting a brush colour puts the style back to solid, 0, so a hatch counts only if it
  // was set after the colour. A style of -1 means that no brush was set before the polygon.
  auto brushBefore = [&](const std::vector<QPoint>& pts) {
    QColor colour;
    int style = -1;
    for (const auto& c : calls) {
      if (c.kind == RecordingCanvas::Call::Kind::Brush) colour = c.colour, style = 0;
      if (c.kind == RecordingCanvas::Call::Kind::BrushStyle) style = c.x1;
      if (c.kind == RecordingCanvas::Call::Kind::Polygon && c.points == pts) break;
    }
    return std::pair{colour, style};
  };
  EXPECT_EQ(brushBefore(polygons[0].points), std::pair(clBlack, static_cast<int>(BrushStyle::BackDiagonal)));
  EXPECT_EQ(brushBefore(polygons[1].points).first, clWhite);
  // The second plastic axis: 10 mm right of the centroid, vertical (principal x turned by 90°).
  const SketchState& sketch = main.window().sketch();
  // SketchPixels[0] is the centroid and the corners of the figure follow from index 1. The offset
  // is rounded to a pixel by itself and then added.
  const int x = sketch.SketchPixels[0].X + roundPixel(10 * sketch.SketchScale);
  // A line counts as the axis if it is exactly vertical at x and longer than 300 pixels, which
  // rules out short strokes at the same place.
  bool found = false;
  for (const auto& l : canvas.callsOf(RecordingCanvas::Call::Kind::Line))
    found = found || (l.x1 == x && l.x2 == x && std::abs(l.y1 - l.y2) > 300);
  EXPECT_TRUE(found);
}

TEST_F(SectionResultsWindow, PrintsTwoPicturesAPageIntoTheirSlots) {
  auto lista = open();
  ResultsPrintJob& job = main.window().Results.print;
  // The job takes ownership of the surface. The plain pointer is kept to read the recording and is
  // valid as long as the job keeps this surface.
  auto* surface = new RecordingPrintSurface;
  job.surface.reset(surface);
  // Pixels per millimetre of the recording surface, 4960 over a width of 197 mm, about 25,18.
  // Lengths are rounded one by one and then added, and the expected values are formed the same
  // way.
  const double ppm = 4960.0 / 197;
  lista->renderToPrinter();
  // The second picture fills the page, which ends the job and puts the slot back to 0.
  lista->renderToPrinter();
  ASSERT_EQ(surface->jobsBegun(), 1);
  EXPECT_EQ(surface->jobsEnded(), 1);
  const auto frames = surface->pages()[0].callsOf(RecordingCanvas::Call::Kind::Rectangle);
  ASSERT_GE(frames.size(), 4u);
  EXPECT_EQ(frames[0].x1, std::lround(18 * ppm));
  EXPECT_EQ(frames[0].y1, std::lround(3 * ppm));
  EXPECT_EQ(frames[0].x2 - frames[0].x1, std::lround(120 * ppm));
  // The second frame holds the text and ends 175 mm right of the picture frame's left edge.
  EXPECT_EQ(frames[1].x2, std::lround(18 * ppm) + std::lround(175 * ppm));
  // The first two frames belong to the upper picture, so the search starts after them and takes
  // the first frame that lies lower.
  const auto second = std::find_if(frames.begin() + 2, frames.end(), [&](const auto& r) { return r.y1 > frames[0].y1; });
  ASSERT_NE(second, frames.end());
  // The lower picture starts below the upper one and a gap: 3 + 120 = 123 mm, then 10 mm more.
  EXPECT_EQ(second->y1, std::lround(123 * ppm) + std::lround(10 * ppm));
  EXPECT_EQ(job.PictureSlot, 0);
  // Four a page: 65 mm squares 5 mm apart, text 120 mm from the left.
  job.PicturesPerPage = 4;
  // Begins at the second place without printing the first, so the first rectangle of the new page
  // belongs to it: 3 + 65 = 68 mm, then the gap of 5 mm.
  job.PictureSlot = 1;
  lista->renderToPrinter();
  const auto four = surface->pages().back().callsOf(RecordingCanvas::Call::Kind::Rectangle);
  EXPECT_EQ(four[0].y1, std::lround(68 * ppm) + std::lround(5 * ppm));
  EXPECT_EQ(four[0].x2 - four[0].x1, std::lround(65 * ppm));
  const auto texts = surface->pages().back().callsOf(RecordingCanvas::Call::Kind::Text);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [&](const auto& t) { return t.text == "Pola przekroju" && t.x1 == std::lround(120 * ppm) + std::lround(3 * ppm); }));
  // Two of four places are used, so the page stays open for the next picture.
  EXPECT_EQ(job.PictureSlot, 2);
}

TEST_F(SectionResultsWindow, PrinterThatCannotStartIsReportedAndTheSlotStays) {
  auto lista = open();
  ResultsPrintJob& job = main.window().Results.print;
  auto* surface = new RecordingPrintSurface;
  // Set before the surface is handed over, so that the first attempt to print already fails.
  surface->refuseToStart(true);
  job.surface.reset(surface);
  ModalDialogScript script;
  script.thenPress("OK");
  lista->renderToPrinter();
  EXPECT_EQ(script.answered(), QStringList{QString::fromUtf8("BŁĄD")});
  // The slot must not move on after a failure, or the next picture would leave an empty place on
  // the page.
  EXPECT_EQ(job.PictureSlot, 0);
  EXPECT_TRUE(surface->pages().empty());
}

TEST_F(SectionResultsWindow, PrintSettingsComeFromTheKeysOnce) {
  MemorySettings settings;
  // The keys are written before the window is built. The top margin gets no key and must therefore
  // come out at its default of 10.
  settings.RegWriteString(setup_key::kDeded, "Lewy", "30");
  settings.RegWriteString(setup_key::kPrinter, "PrintSkala", "200");
  const GeneratorSet generators = standardGenerators();
  TDeded window(settings, readStartParameters({}, main.startFolder()), generators, main.startFolder());
  TFormLista lista(window);
  EXPECT_EQ(window.Results.print.MarginLeft, 30);
  EXPECT_EQ(window.Results.print.PrintWidthMm, 200);
  EXPECT_EQ(window.Results.print.MarginTop, 10);
}

TEST_F(SectionResultsWindow, OpenPdfJobIsEndedWhenTheProgramEnds) {
  const std::filesystem::path pdf = main.startFolder() / "wydruk.pdf";
  {
    auto lista = open();
    ResultsPrintJob& job = main.window().Results.print;
    // One picture on a page for two leaves the job open when the results window goes away, which
    // is the state this test needs.
    job.printToFile = true;
    ModalDialogScript script;
    script.then(answerPrintFile(pdf));
    lista->renderToPrinter();
    EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(",").toStdString();
    EXPECT_FALSE(job.JobClosed());
  }
  // Ending the program has to finish the document; the file is read only after this.
  main.destroy();
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // rfind with position 0 can match at the very start alone, so this checks that the file begins
  // with the PDF mark.
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
  QProcess text;
  // Needs the pdftotext tool on the path; without it the wait below fails.
  text.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(printed.contains("Prostokat"));
  EXPECT_TRUE(printed.contains(QString::fromUtf8("Momenty bezwładności")));
  // pdftotext writes a form feed after each page, so counting them counts the pages.
  EXPECT_EQ(printed.count('\f'), 1);  // one page
}

// "Zapis do pliku" asks each document's file, offering a name no file has;
// a file chosen that exists is replaced only on "Tak".
TEST_F(SectionResultsWindow, PrintToFileAsksItsNameAndReplacesNothingUnasked) {
  const std::filesystem::path old = main.startFolder() / "wydruk.pdf", other = main.startFolder() / "inny.pdf";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // anything is printed.
  std::ofstream(old) << "stary";
  ResultsPrintJob& job = main.window().Results.print;
  job.printToFile = true;
  // The last name used is a file that exists by now, so the dialog must offer the next free name,
  // wydruk1.pdf.
  job.outputFile = old.string();
  QString offered;
  {
    auto lista = open();
    ModalDialogScript script;
    script
        .then([&](QDialog& d) {
          // Reads the offered name first, since the next line selects another file.
          offered = static_cast<QFileDialog&>(d).selectedFiles().value(0);
          answerPrintFile(old)(d);
        })
        .thenPress("Nie")
        .then(answerPrintFile(other));
    lista->renderToPrinter();
    EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(",").toStdString();
    EXPECT_EQ(job.outputFile, other.string());
  }
  EXPECT_TRUE(offered.endsWith("wydruk1.pdf")) << offered.toStdString();
  // Ends the job, so that the sizes and contents below are those of finished files.
  main.destroy();
  std::ifstream in(old);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "stary");
  EXPECT_GT(std::filesystem::file_size(other), 0u);
}

TEST_F(SectionResultsWindow, ChangedLeftMarginIsWrittenToItsOwnKeyOnly) {
  auto lista = open();
  // A recording surface keeps the test away from a real printer.
  main.window().Results.print.surface.reset(new RecordingPrintSurface);
  ModalDialogScript script;
  script.then(typeAndOk({{"EditLewy", "30"}}));
  lista->LabelDrukujClick();
  EXPECT_EQ(main.window().Results.print.MarginLeft, 30);
  EXPECT_EQ(main.window().Results.print.MarginTop, 10);
  std::string value;
  EXPECT_TRUE(main.settings().RegReadString(setup_key::kDeded, "Lewy", value));
  EXPECT_EQ(value, "30");
  // The top margin was not changed, so its key must still be missing. Writing it here would freeze
  // the default in the user's settings.
  EXPECT_FALSE(main.settings().RegReadString(setup_key::kDeded, "Gorny", value));
}

TEST_F(SectionResultsWindow, ClipboardPictureHasItsFrameSectionAndText) {
  auto lista = open();
  const QImage image = lista->clipboardPicture();
  ASSERT_EQ(image.size(), QSize(800, 380));
  EXPECT_EQ(QColor(image.pixel(0, 0)), clBlack);
  EXPECT_EQ(QColor(image.pixel(799, 379)), clBlack);
  // Counts dark pixels between two columns. Rows 0, 1, 378 and 379 are left out, so that the
  // frame's horizontal lines don't count as content; the calls below keep clear of its sides too.
  auto darkIn = [&](int x0, int x1) {
    int n = 0;
    for (int y = 2; y < 378; ++y)
      for (int x = x0; x < x1; ++x) n += qGray(image.pixel(x, y)) < 100;
    return n;
  };
  EXPECT_GT(darkIn(2, 380), 500);
  EXPECT_GT(darkIn(380, 790), 50);
  lista->SpeedButtonSchowekClick();
  // The button stays disabled once the current page has been copied, and is enabled again when
  // another page gives a different picture.
  EXPECT_FALSE(lista->SpeedButtonSchowek->isEnabled());
  lista->PageControlLista->setCurrentIndex(1);
  EXPECT_TRUE(lista->SpeedButtonSchowek->isEnabled());
}

// The clipboard picture lays its values out as the printed page does: the
// names of the drawing and the section's name stay in the section's 380
// pixel square, the values in the column right of it, whatever the page of
// values, even with the longest values and every plastic axis.
TEST_F(SectionResultsWindow, ClipboardTextsStayInTheirAreas) {
  TSectionPropsRec& p = props();
  // Long numbers, both plastic axes and the shear centre together make the texts as many and as
  // wide as this test needs.
  p.A = 1234.56, p.Avx = 1000.5, p.Avy = 800.25, p.Ivx = 12345.6, p.Ivy = 7654.3;
  p.PlasticU = 12.5, p.PlasticV = 7.25, p.XT = 1.5, p.YT = 2.5;
  auto lista = open();
  for (int page : {0, 1, 2}) {
    SCOPED_TRACE(page);
    lista->PageControlLista->setCurrentIndex(page);
    RecordingCanvas canvas;
    lista->drawClipboardPicture(canvas, 96 / 25.4);
    const auto texts = canvas.callsOf(RecordingCanvas::Call::Kind::Text);
    const auto name = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Prostokat"; });
    // The section's name divides the list of texts: those up to it belong to the square on the
    // left, those after it to the column. More than four must follow, so that the column check has
    // something to look at.
    ASSERT_NE(name, texts.end());
    ASSERT_GT(texts.end() - name, 5);
    auto inside = [&](const RecordingCanvas::Call& t, int left, int right) {
      EXPECT_GE(t.x1, left) << t.text;
      EXPECT_LE(t.x1 + canvas.textWidth(t.text), right) << t.text;
      EXPECT_GE(t.y1, 0) << t.text;
      EXPECT_LE(t.y1 + canvas.textHeight(t.text), 380) << t.text;
    };
    for (auto t = texts.begin(); t != name + 1; ++t) inside(*t, 0, 380);
    for (auto t = name + 1; t != texts.end(); ++t) inside(*t, 380, 799);
    for (const char* axis : {"x/z", "pl"})
      EXPECT_TRUE(std::any_of(texts.begin(), name, [&](const auto& t) { return t.text == axis; })) << axis;
  }
  // The statics' columns in the picture's millimetres (96 per inch) from
  // the square's edge: the heading at 3 mm, 11 pixels; the area's label
  // ending at 25 mm, 94 pixels.
  lista->PageControlLista->setCurrentIndex(0);
  RecordingCanvas canvas;
  lista->drawClipboardPicture(canvas, 96 / 25.4);
  const auto texts = canvas.callsOf(RecordingCanvas::Call::Kind::Text);
  // Finds a text by its beginning, so that a value after the label need not be known.
  auto starting = [&](const std::string& head) {
    return *std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text.rfind(head, 0) == 0; });
  };
  EXPECT_EQ(starting("Pola przekroju").x1, 380 + 11);
  EXPECT_EQ(starting("  poprzecz.A: ").x1 + canvas.textWidth("  poprzecz.A: "), 380 + 94);
}

// The tool asks for a thickness for each segment, so the first point brings no dialog and the
// second brings the first one.
TEST_F(SectionResultsWindow, TorsionToolClosesTheMidlineAndACancelledThicknessDropsThePoint) {
  main.window().state().PageState = pageCode(SectionPage::Composite);
  auto lista = open();
  {
    ModalDialogScript script;
    script.thenPress("OK");
    lista->LabelSkrClick();
  }
  // Two pixels a millimetre make the 200 pixel sides of the square below 100 mm long.
  main.window().sketch().SketchScale = 2;
  {
    ModalDialogScript script;
    script.then([](QDialog& d) { d.reject(); });
    lista->PaintBox1MouseDown(Qt::LeftButton, 10, 10);
    lista->PaintBox1MouseDown(Qt::LeftButton, 210, 11);
  }
  // Rejecting the thickness removes the second point again, and the first one stays as the start
  // of the midline.
  ASSERT_EQ(main.window().Results.MidlinePoints.size(), 1u);
  ModalDialogScript script;
  script.then(thickness("5"));
  lista->PaintBox1MouseDown(Qt::LeftButton, 210, 11);
  EXPECT_EQ(main.window().Results.MidlinePoints.back(), (PixelPoint{210, 10}));  // y within 3 px snaps
  // Three more answers for the remaining sides; the last of them belongs to the side which returns
  // to the first point and closes the midline.
  script.then(thickness("5")).then(thickness("5")).then(thickness("5"));
  lista->PaintBox1MouseDown(Qt::LeftButton, 210, 210);
  lista->PaintBox1MouseDown(Qt::LeftButton, 10, 210);
  lista->PaintBox1MouseDown(Qt::LeftButton, 10, 10);
  // Bredt for a square of 100 mm with walls of 5 mm: 4 · 10000² · 5 / 400 = 5000000 mm⁴ = 500 cm⁴.
  // The modulus is 2 · 10000 · 5 = 100000 mm³ = 100 cm³.
  EXPECT_DOUBLE_EQ(props().Jt, 500);
  EXPECT_DOUBLE_EQ(props().Wt, 100);
  // The one value stands alone: no switch turns it into another or "(PN)".
  EXPECT_TRUE(lista->CheckBoxJs->isHidden());
  // Both fields get the tool's value. If JtRefined kept its old 45, the switch would come back and
  // offer a number of another origin.
  EXPECT_EQ(props().JtRefined, props().Jt);
  EXPECT_EQ(lista->valueText("LabelJt"), "500 cm^4");
  EXPECT_TRUE(main.window().Results.MidlinePoints.empty());
  // 3 pixels off the first point leaves the midline open (a right click
  // closes it); 2 pixels close it.
  for (int k = 0; k < 8; ++k) script.then(thickness("5"));
  for (PixelPoint p : {PixelPoint{10, 10}, {210, 10}, {210, 210}, {13, 10}})
    lista->PaintBox1MouseDown(Qt::LeftButton, p.X, p.Y);
  EXPECT_EQ(main.window().Results.MidlinePoints.size(), 4u);
  lista->PaintBox1MouseDown(Qt::RightButton, 0, 0);
  EXPECT_TRUE(main.window().Results.MidlinePoints.empty());
  for (PixelPoint p : {PixelPoint{10, 10}, {210, 10}, {210, 210}, {12, 200}, {12, 12}})
    lista->PaintBox1MouseDown(Qt::LeftButton, p.X, p.Y);
  EXPECT_TRUE(main.window().Results.MidlinePoints.empty());
  EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST_F(SectionResultsWindow, FigureThicknessesAreOfferedToTheMidlineSegments) {
  SectionState& s = main.window().state();
  s.PageState = pageCode(SectionPage::Composite);
  // Thicknesses are stored in centimetres and listed in millimetres: 0,8 becomes 8 and 1,2 becomes
  // 12. The repeated 0,8 appears once in the list.
  for (double g : {0.8, 1.2, 0.8}) {
    TSectionFileRec figure = test::figureRecord(test::rectangle(0, 0, 10, 10));
    figure.ThicknessG = figure.ThicknessT = g;
    s.SectionFigures.push_back(figure);
  }
  // The number of figures is kept apart from the size of the vector, so it has to be set by hand.
  s.FigureCount = 3;
  auto lista = open();
  {
    ModalDialogScript script;
    script.thenPress("OK");
    lista->LabelSkrClick();
  }
  EXPECT_EQ(main.window().Results.ThicknessList, (std::vector<double>{8, 12}));
  RecordingCanvas canvas;
  lista->DrawThicknessCallouts(canvas);
  const auto texts = canvas.callsOf(RecordingCanvas::Call::Kind::Text);
  // Three callouts against two listed thicknesses: a repeated thickness is still written at its
  // own figure.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].text, "g=12");
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto* list = d.findChild<QListWidget*>("ListBox1");
    // Row 1 is the second thickness of the list, 12, and it is what the segment must receive.
    list->setCurrentRow(1);
    static_cast<TarvoDialog&>(d).closeWith(ModalResult::OK);
  });
  lista->PaintBox1MouseDown(Qt::LeftButton, 10, 10);
  lista->PaintBox1MouseDown(Qt::LeftButton, 100, 10);
  EXPECT_EQ(main.window().Results.SegmentThickness, (std::vector<double>{12}));
  EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST_F(SectionResultsWindow, DimensionToolTakesAVerticalDimensionWithoutAsking) {
  auto lista = open();
  {
    ModalDialogScript script;
    script.thenPress("OK");
    lista->LabelWymiaryClick();
  }
  const SketchState& sketch = main.window().sketch();
  // The two corners share one x, so the dimension can only be vertical and no menu opens.
  const PixelPoint a = sketch.SketchPixels[2], b = sketch.SketchPixels[3];  // (100, 0), (100, 60)
  auto click = [&](PixelPoint p) {
    lista->PaintBox1MouseDown(Qt::LeftButton, p.X, p.Y);
    lista->PaintBox1MouseUp(Qt::LeftButton, p.X, p.Y);
  };
  const std::size_t before = main.window().state().SectionDimensions.size();
  // A point is picked by press and release together, while the third press alone places the
  // dimension line at its x and adds the record.
  click(a);
  click(b);
  lista->PaintBox1MouseDown(Qt::LeftButton, a.X + 30, 200);
  ASSERT_EQ(main.window().state().SectionDimensions.size(), before + 1);
  const TSectionDimRec& d = main.window().state().SectionDimensions.back();
  EXPECT_EQ(d.Horizontal, 0);
  EXPECT_DOUBLE_EQ(d.Value, 60);
  EXPECT_EQ(d.LineA[0], a.X + 30);
  // A drag to the upper left is a click, not a deletion.
  lista->PaintBox1MouseDown(Qt::LeftButton, 300, 300);
  lista->PaintBox1MouseUp(Qt::LeftButton, 250, 250);
  EXPECT_EQ(main.window().state().SectionDimensions.size(), before + 1);
}

TEST_F(SectionResultsWindow, DesignBlockLeavesOutWhatAFullPageHasNoRoomFor) {
  props().PlasticU = 5;
  props().XT = 10;
  auto lista = open();
  lista->PageControlLista->setCurrentIndex(1);
  ResultsPrintJob& job = main.window().Results.print;
  auto* surface = new RecordingPrintSurface;
  job.surface.reset(surface);
  // Prints one picture as a whole page and returns its texts, so the last recorded page belongs to
  // this call. Texts are cut after the colon, which leaves the labels to compare without their
  // numbers.
  auto printed = [&](int perPage) {
    job.PicturesPerPage = perPage;
    job.PictureSlot = 0;
    job.EndPageNow = true;
    lista->renderToPrinter();
    std::set<std::string> texts;
    for (const auto& t : surface->pages().back().callsOf(RecordingCanvas::Call::Kind::Text))
      texts.insert(t.text.find(':') == std::string::npos ? t.text : t.text.substr(0, t.text.find(':') + 1));
    return texts;
  };
  // The smaller the picture, the fewer rows fit beside it. With five a page the three headings go
  // but the row "  xpl/ypl:" stays; with four the plastic axes get their heading back; with three
  // all three headings are there.
  const std::set<std::string> five = printed(5), four = printed(4), three = printed(3);
  for (const char* heading : {"Osie zginania plastycznego", "Środek ścinania", "Promienie bezwładności"}) {
    EXPECT_FALSE(five.count(heading)) << heading;
    EXPECT_TRUE(three.count(heading)) << heading;
  }
  EXPECT_TRUE(five.count("  xpl/ypl:"));
  EXPECT_TRUE(four.count("Osie zginania plastycznego"));
  EXPECT_FALSE(four.count("Środek ścinania"));
  EXPECT_FALSE(four.count("Promienie bezwładności"));
}

TEST_F(SectionResultsWindow, TimberFastenersFollowTheValues) {
  TDeded& w = main.window();
  w.state().PageState = pageCode(SectionPage::Timber);
  // The fastener data are read from the controls of the timber page, so these are set before the
  // window is opened.
  w.drewnoPage().RadioGroupDrewno->setItemIndex(0);
  w.drewnoPage().CheckBoxGwozdzie->setChecked(true);
  w.drewnoPage().CheckBoxOtw1->setChecked(true);
  w.drewnoPage().EditS1->setText("60");
  w.drewnoPage().EditD1->setText("4");
  auto lista = open();
  auto* surface = new RecordingPrintSurface;
  main.window().Results.print.surface.reset(surface);
  lista->renderToPrinter();
  std::vector<std::string> texts;
  for (const auto& t : surface->pages().back().callsOf(RecordingCanvas::Call::Kind::Text)) texts.push_back(t.text);
  ASSERT_GE(texts.size(), 2u);
  // Looks at the last two texts, because the fasteners have to come after the section's values.
  EXPECT_EQ(texts[texts.size() - 2], "Łączniki mechaniczne");
  EXPECT_EQ(texts.back(), "       s/d: Otwory/60/4");
}

TEST_F(SectionResultsWindow, PrinterDialogsPrintToFileOptionReachesTheCheckBox) {
  auto lista = open();
  main.window().Results.print.surface.reset(new RecordingPrintSurface);
  bool checked = false;
  ModalDialogScript script;
  // Two dialogs are nested here: the button opens the platform's dialog, the second answer deals
  // with it, and then this answer goes on and reads the box. Answers are queued in the order in
  // which the dialogs open.
  script.then([&](QDialog& druk) {
    pressButton(druk, "SpeedButtonKonfig");
    checked = druk.findChild<QCheckBox*>("CheckBoxDoPliku")->isChecked();
    pressButton(druk, "SpeedButtonAnuluj");
  });
  script.then([](QDialog& platform) {
    auto& printDialog = static_cast<QPrintDialog&>(platform);
    printDialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    printDialog.printer()->setOutputFileName("x.pdf");
    platform.accept();
  });
  lista->LabelDrukujClick();
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(",").toStdString();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(main.window().Results.print.printToFile);  // "Anuluj" keeps the option
}

// The first dialog prints one picture and ends the unfinished page, so the slot goes back to 0.
// The second picture needs a new job, which stays open with one of its two places used.
TEST_F(SectionResultsWindow, IncompletePageEndsTheDocumentAndTheNextPictureStartsANewOne) {
  auto lista = open();
  ResultsPrintJob& job = main.window().Results.print;
  auto* surface = new RecordingPrintSurface;
  job.surface.reset(surface);
  {
    ModalDialogScript script;
    script.thenPress("SpeedButtonDrStrone");
    lista->LabelDrukujClick();
  }
  EXPECT_EQ(surface->jobsEnded(), 1);
  EXPECT_EQ(job.PictureSlot, 0);
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  lista->LabelDrukujClick();
  EXPECT_EQ(surface->jobsBegun(), 2);
  EXPECT_EQ(job.PictureSlot, 1);
}

// "Zapis do pliku", two pictures a page and "Drukuj niekompletną stronę":
// the file holds the one page at once, with "HP4L" or without, and every
// text stays inside its frame. The frames lie 25 - 7 = 18 mm from the left
// edge of the printable area, which starts 7 mm inside the sheet, so 25 mm
// from the sheet's left edge and 10 mm below its top; the picture is 120 mm
// square and the text frame ends 200 mm from the sheet's left edge.
TEST_F(SectionResultsWindow, IncompletePageFinishesTheFileWithItsTextsInsideTheFrame) {
  TSectionPropsRec& p = props();
  p.A = 1234.56, p.Avx = 1000.5, p.Avy = 800.25, p.Ivx = 12345.6, p.Ivy = 7654.3;
  p.PlasticU = 12.5, p.PlasticV = 7.25, p.XT = 1.5, p.YT = 2.5;
  // Points per millimetre, as PDF positions are in points: 25 mm is about 70,9 points.
  const double pt = 72 / 25.4;
  for (bool keepOpen : {false, true}) {
    SCOPED_TRACE(keepOpen);
    // Each pass has a file of its own, so the second one is not asked whether to replace the
    // first.
    const std::filesystem::path pdf = main.startFolder() / (keepOpen ? "hp4l.pdf" : "wydruk.pdf");
    auto lista = open();
    ResultsPrintJob& job = main.window().Results.print;
    job.KeepJobOpen = keepOpen;
    ModalDialogScript script;
    script.then([](QDialog& d) {
      d.findChild<QCheckBox*>("CheckBoxDoPliku")->setChecked(true);
      d.findChild<RadioGroup*>("RadioGroupParam")->setItemIndex(1);
      ASSERT_TRUE(pressButton(d, "SpeedButtonDrStrone"));
    });
    script.then(answerPrintFile(pdf));
    lista->LabelDrukujClick();
    EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(",").toStdString();
    EXPECT_TRUE(job.JobClosed());
    EXPECT_EQ(job.PictureSlot, 0);
    ASSERT_EQ(tarvo::test::pdfPageCount(pdf), 1);
    const std::vector<tarvo::test::PdfWord> words = tarvo::test::pdfWords(pdf);
    std::string all;
    for (const auto& w : words) {
      // The words are joined with single spaces, so that the phrases sought below can be found
      // across word boundaries.
      all += w.text + " ";
      EXPECT_GE(w.xMin, 25 * pt) << w.text;
      EXPECT_LE(w.xMax, 200 * pt) << w.text;
      EXPECT_GE(w.yMin, 10 * pt) << w.text;
      EXPECT_LE(w.yMax, 130 * pt) << w.text;
      // No text crosses the line between the picture and the text column
      // at 25 + 120 mm: neither the axis names at the picture's edge nor a
      // label of the column.
      EXPECT_TRUE(w.xMax <= 145 * pt || w.xMin >= 145 * pt) << w.text << " " << w.xMin / pt << "-" << w.xMax / pt;
    }
    // Values are shown with four significant digits and a decimal comma: 1234,56 gives 1235 and
    // 12345,6 gives 12350. The halves 1000,5 and 800,25 come out as 1000 and 800,2.
    for (const char* wanted :
         {"Prostokat", "(ścinanie)", "A/Avx/Avy: 1235/1000/800,2 cm^2", "Ivx/Ivy: 12350/7654 cm^4", "x/z", "pl"})
      EXPECT_NE(all.find(wanted), std::string::npos) << wanted << " in " << all;
  }
}

TEST_F(SectionResultsWindow, PointsNeitherInARowNorAColumnAskForTheOrientation) {
  auto lista = open();
  {
    ModalDialogScript script;
    script.thenPress("OK");
    lista->LabelWymiaryClick();
  }
  const SketchState& sketch = main.window().sketch();
  const PixelPoint a = sketch.SketchPixels[1], b = sketch.SketchPixels[3];  // (0, 0), (100, 60)
  QString asked;
  // The menu blocks the click that opens it, so its answer is queued beforehand and runs in the
  // menu's own event loop. If no menu is open then, "asked" stays empty and the check below fails.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) asked += action->text() + ";";
    // The second entry is "Pionowy". The vertical distance of the two corners is 60, the
    // horizontal one would be 100, so the value shows which entry was taken.
    menu->setActiveAction(menu->actions().at(1));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  for (PixelPoint p : {a, b}) {
    lista->PaintBox1MouseDown(Qt::LeftButton, p.X, p.Y);
    lista->PaintBox1MouseUp(Qt::LeftButton, p.X, p.Y);
  }
  EXPECT_EQ(asked, QString::fromUtf8("Poziomy;Pionowy;"));
  lista->PaintBox1MouseDown(Qt::LeftButton, 380, 100);
  ASSERT_FALSE(main.window().state().SectionDimensions.empty());
  EXPECT_EQ(main.window().state().SectionDimensions.back().Horizontal, 0);
  EXPECT_DOUBLE_EQ(main.window().state().SectionDimensions.back().Value, 60);
}

}  // namespace
}  // namespace tarvo::deded
