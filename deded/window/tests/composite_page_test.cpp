// The page "Złożone": figures brought back from "Proste", moved, turned and
// mirrored one command at a time, deleted and summed.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "common/core/number_text.h"
#include "deded/engine/figure_integration.h"
#include "deded/window/tests/catalogue_window_fixture.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

// Installed beside a catalogue, so that a figure of the catalogue pages can
// be redefined on its own page.
class CompositePage : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the tests start on this page with a new
  // window and no figures.
  void SetUp() override { win().showPage(pageCode(SectionPage::Composite)); }
  TDeded& win() { return w_.win(); }
  FigurePageControls& page() { return win().compositePage().controls; }
  SectionState& state() { return win().state(); }
  // A rectangle of "Proste" (height × width) added through "Nowy profil".
  void addRectangle(const char* height = "100", const char* width = "10") {
    // The script has to exist before the click: the choice dialog opens modally inside click(),
    // and nothing after that call runs until it is answered.
    ModalDialogScript script;
    script.thenPress("SpeedButtonProsty");
    page().SpeedButtonNowy->click();
    ASSERT_EQ(win().PageControl1->currentIndex(), pageCode(SectionPage::Shapes));
    // The box with "OK" is the way back to the composite page, so it must be showing before the
    // dimensions are typed.
    ASSERT_FALSE(win().GroupBoxOK->isHidden());
    type(win().prostePage().EditH, height);
    type(win().prostePage().EditT, width);
    win().ButtonOK->click();
    ASSERT_EQ(win().PageControl1->currentIndex(), pageCode(SectionPage::Composite));
  }
  // Keys go in one at a time, so the edit's own key handling sees them as it would from a user.
  // With enter false the text stays in the edit without being confirmed.
  static void type(NumericEdit* edit, const char* text, bool enter = true) {
    edit->clear();
    for (const char* c = text; *c; ++c) edit->typeKey(*c);
    if (enter) edit->typeKey(kEnterKey);
  }
  // ActiveFigure is used directly as the index, because placed figures count from 1 in
  // SectionFigures. With no figure added it is 0, and entry 0 is not a placed figure, so call this
  // after addRectangle.
  const TSectionFileRec& active() { return state().SectionFigures[static_cast<std::size_t>(state().ActiveFigure)]; }
  test::CatalogueWindow w_;
};

// With a single figure there is no other to switch to, and deleting one figure is disabled too,
// while clearing the whole section and redefining the figure stay possible. The group title
// carries the active number and then the name, width before height: 10x100 for height 100 and
// width 10.
TEST_F(CompositePage, OneFigureEnablesOnlyWhatItCanUse) {
  EXPECT_EQ(page().GroupBoxNowa->title(), " Nowy profil ");
  EXPECT_TRUE(page().GroupBoxEdit->isHidden());
  addRectangle();
  EXPECT_EQ(state().FigureCount, 1);
  EXPECT_EQ(state().ActiveFigure, 1);
  EXPECT_FALSE(page().SpeedButtonAktywna->isEnabled());
  EXPECT_FALSE(page().SpeedButtonUsun->isEnabled());
  EXPECT_TRUE(page().SpeedButtonUsunCaly->isEnabled());
  EXPECT_TRUE(page().SpeedButtonZmiana->isEnabled());
  EXPECT_EQ(page().GroupBoxNowa->title(), " Profil (1) 10x100 ");
  EXPECT_FALSE(win().Panel1->isHidden());  // the tabs are covered
}

TEST_F(CompositePage, StepsByTheComboBox) {
  addRectangle();
  page().ComboBoxKrok->setCurrentText("10");
  // Two clicks with a step of 10 add up from 0 to 20, and the panel shows the total, not the last
  // step.
  page().UpDownX->click(UpDownButton::Up);
  page().UpDownX->click(UpDownButton::Up);
  EXPECT_DOUBLE_EQ(active().InsertX, 20);
  EXPECT_EQ(page().PanelX->text(), "X=20");
  // A step typed with a decimal comma is used as typed.
  page().ComboBoxKrok->setCurrentText("2,5");
  // Down subtracts the step, so 0 becomes -2.5, and the edit shows it with a decimal comma.
  page().UpDownY->click(UpDownButton::Down);
  EXPECT_DOUBLE_EQ(active().InsertY, -2.5);
  EXPECT_EQ(page().EditY->text(), "-2,5");
}

// Each command moves the figure once; a rebuild for another reason (a
// cancelled save) sums the figures where they are.
TEST_F(CompositePage, EnterMovesOnceAndOtherRebuildsDoNot) {
  addRectangle();
  type(page().EditX, "5");
  EXPECT_DOUBLE_EQ(active().InsertX, 5);
  // The number in EditX is a shift, not a position: a second Enter on the same 5 moves the figure
  // from 5 to 10.
  page().EditX->typeKey(kEnterKey);
  EXPECT_DOUBLE_EQ(active().InsertX, 10);

  ModalDialogScript script;
  script.then([](QDialog& d) { d.reject(); });
  win().SpeedButtonZapisz->click();
  EXPECT_EQ(script.answered().size(), 1);
  EXPECT_DOUBLE_EQ(active().InsertX, 10);
  // The rectangle's centroid lies on its insertion point, so the summed Xc must equal InsertX. 15
  // here would mean that the rebuild had applied the 5 left in the edit once more.
  EXPECT_NEAR(state().CurrentProps.Xc, 10, 1e-9);
  win().RecomputeSection();
  EXPECT_DOUBLE_EQ(active().InsertX, 10);
}

TEST_F(CompositePage, QuarterTurnsAndMirrorsReturnTheFigure) {
  addRectangle();
  // This is a copy on purpose: active() returns a reference into the state, which the turns below
  // change.
  const TSectionFileRec start = active();
  for (int k = 0; k < 4; ++k) page().Button90->click();
  // The panel adds the turns up, 4 × 90 = 360, and does not go back to 0 after a full turn.
  EXPECT_EQ(page().PanelAl->text(), "A=360");
  // Four turns in floating point may leave a tiny rest, hence the tolerance on the corners instead
  // of equality.
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(active().Outline[static_cast<std::size_t>(k)].x, start.Outline[static_cast<std::size_t>(k)].x, 1e-9);
    EXPECT_NEAR(active().Outline[static_cast<std::size_t>(k)].y, start.Outline[static_cast<std::size_t>(k)].y, 1e-9);
  }
  page().Button90->click();
  // A quarter turn takes (x, y) to (-y, x); a corner at (5, 50) would land at (-50, 5).
  EXPECT_NEAR(active().Outline[0].x, -start.Outline[0].y, 1e-9);
  // Turning back restores the starting position, which the mirror checks below compare against.
  page().Button_90->click();

  type(page().EditY, "30");
  page().ButtonLustroX->click();
  // The mirror flips heights about the insertion point, not about the axis of the section: a
  // corner at 30 + y goes to 30 - y, and a second mirror brings it back. InsertY stays 30
  // throughout.
  EXPECT_NEAR(active().Outline[0].y, 30 - start.Outline[0].y, 1e-9);
  page().ButtonLustroX->click();
  EXPECT_NEAR(active().Outline[0].y, 30 + start.Outline[0].y, 1e-9);
  EXPECT_NEAR(active().InsertY, 30, 1e-9);
}

// The three heights give the figures different names, so the name shows which record ended up in
// which slot. A newly added figure becomes the active one, so the steps start from 3 and wrap
// round to 1.
TEST_F(CompositePage, DeletingTheMiddleFigureRenumbers) {
  addRectangle("100");
  addRectangle("200");
  addRectangle("300");
  ASSERT_EQ(state().FigureCount, 3);
  EXPECT_TRUE(page().SpeedButtonAktywna->isEnabled());
  page().SpeedButtonAktywna->click();  // 3 → 1
  page().SpeedButtonAktywna->click();  // → 2
  ASSERT_EQ(state().ActiveFigure, 2);
  ModalDialogScript script;
  script.thenPress("Tak");
  page().SpeedButtonUsun->click();
  EXPECT_EQ(script.answered(), QStringList{"PYTANIE"});
  EXPECT_EQ(state().FigureCount, 2);
  // Figure 3 slides down into slot 2 and the active number stays 2, so the active figure is now
  // the one named 10x300.
  EXPECT_EQ(state().ActiveFigure, 2);
  EXPECT_EQ(state().SectionFigures[2].Props.Name, "10x300");
  EXPECT_EQ(page().GroupBoxNowa->title(), " Profil (2) 10x300 ");
}

TEST_F(CompositePage, SumOfTheFigures) {
  addRectangle("100", "10");
  addRectangle("20", "60");
  // Only the active figure moves, which is the second one added; the first stays centred on 0.
  type(page().EditY, "60");
  // The engine sums a copy, which keeps the live state out of the comparison with what the page
  // computed by itself.
  SectionState copy = state();
  TSectionPropsRec expected;
  expected.Name = "Złożona";
  SumComposite(copy, RightAngle::Swap, expected);
  const TSectionPropsRec& p = state().CurrentProps;
  EXPECT_EQ(p.Name, "Złożona");
  // Dimensions are in mm but areas in cm²: 10 × 1 cm gives 10 and 6 × 2 cm gives 12.
  EXPECT_NEAR(p.A, 10 + 12, 1e-9);
  EXPECT_NEAR(p.A, expected.A, 1e-12);
  EXPECT_NEAR(p.Yc, expected.Yc, 1e-12);
  // The first centroid is at 0 and the second at 60 mm, so Yc = 12 · 60 / 22, about 32.7 mm.
  EXPECT_NEAR(p.Yc, 12 * 60 / 22.0, 1e-9);
  EXPECT_NEAR(p.J1, expected.J1, 1e-9);
  // The torsion constant of the sum is the plain sum of the parts, with no term for their
  // distance.
  EXPECT_NEAR(p.Jt, state().SectionFigures[1].Props.Jt + state().SectionFigures[2].Props.Jt, 1e-12);
}

TEST_F(CompositePage, RedefiningASetFigureOpensTheRolledPage) {
  addRectangle();
  // The rectangle is relabelled as coming from the sets page, because the page stored in the
  // record decides where redefining leads.
  state().SectionFigures[1].Page = pageCode(SectionPage::Sets);
  page().SpeedButtonZmiana->click();
  // The rolled page takes the edit mode only for a figure of its own, so a
  // set arrives there as a new profile with the way back to this page.
  EXPECT_EQ(win().PageControl1->currentIndex(), pageCode(SectionPage::Rolled));
  EXPECT_EQ(state().ReturnPage, pageCode(SectionPage::Composite));
  EXPECT_FALSE(win().GroupBoxOK->isHidden());
}

TEST_F(CompositePage, WithoutTheCatalogueOnlyPlainShapes) {
  // The window is already built when the file goes, so the dialog has to notice the missing
  // catalogue when it opens.
  std::filesystem::remove(w_.installFolder() / kCatalogueFileName);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Profil");
    for (const char* name : {"SpeedButtonWalc", "SpeedButtonSpaw", "SpeedButtonGiety"})
      EXPECT_FALSE(d.findChild<QToolButton*>(name)->isEnabled()) << name;
    EXPECT_TRUE(d.findChild<QToolButton*>("SpeedButtonProsty")->isEnabled());
    pressButton(d, "SpeedButtonAnuluj");
  });
  page().SpeedButtonNowy->click();
  // Cancelling the choice leaves the composite page in front, adds no figure and does not bring up
  // the "OK" box.
  EXPECT_EQ(win().PageControl1->currentIndex(), pageCode(SectionPage::Composite));
  EXPECT_TRUE(win().GroupBoxOK->isHidden());
  EXPECT_EQ(state().ActiveFigure, 0);
}

// The tab is changed directly instead of through showPage, to prove that the page change itself
// runs the show handler. The count is checked as at least 1 because one change may run it more
// than once.
TEST(CompositePageClosing, TabRunsTheShowHandlerWithoutTheCatalogue) {
  DedededWindow w;
  w.window().PageControl1->setCurrentIndex(pageCode(SectionPage::Composite));
  EXPECT_GE(w.window().showCount[static_cast<std::size_t>(pageCode(SectionPage::Composite))], 1);
  EXPECT_EQ(w.window().state().PageState, pageCode(SectionPage::Composite));
  EXPECT_EQ(w.window().ButtonOK->toolTip(), QString::fromUtf8("Powrót do strony ZŁOŻONE"));
}

// Entered without figures, the page shows no section: neither the name nor
// the values of the page the user came from stay in the value panel.
TEST(CompositePageClosing, EmptyPageShowsAnEmptyValuePanel) {
  DedededWindow w;
  TDeded& win = w.window();
  win.showPage(pageCode(SectionPage::Shapes));
  // The panel must be filled before the switch, otherwise the empty labels below would prove
  // nothing.
  ASSERT_FALSE(win.LabelWF->text().isEmpty());
  ASSERT_NE(win.LabelNazwa->text(), "Nazwa");
  win.showPage(pageCode(SectionPage::Composite));
  // "Nazwa" is the text the name label carries when no section is shown.
  EXPECT_EQ(win.LabelNazwa->text(), "Nazwa");
  for (const QLabel* value : {win.LabelWF, win.LabelWJx, win.LabelWJy, win.LabelWWx, win.LabelWWy, win.LabelWG})
    EXPECT_TRUE(value->text().isEmpty()) << value->objectName().toStdString() << " " << value->text().toStdString();
  EXPECT_EQ(win.state().CurrentProps.A, 0);
  EXPECT_TRUE(win.state().CurrentProps.Name.empty());
}

TEST(CompositePageClosing, AnulujAsksOnlyWithFigures) {
  {
    DedededWindow w;
    w.window().showPage(pageCode(SectionPage::Composite));
    // No answer is queued, so a dialog opened by the click would turn up in one of the two lists;
    // both must stay empty.
    ModalDialogScript script;
    w.window().SpeedButtonAnuluj->click();
    EXPECT_TRUE(script.answered().isEmpty());
    EXPECT_TRUE(script.unanswered().isEmpty());
  }
  DedededWindow w;
  w.window().showPage(pageCode(SectionPage::Composite));
  ModalDialogScript script;
  script.thenPress("SpeedButtonProsty");
  w.window().compositePage().controls.SpeedButtonNowy->click();
  // Nothing is typed on the shapes page: its own starting dimensions are enough to make a figure.
  w.window().ButtonOK->click();
  ModalDialogScript question;
  // With a figure present the button asks first, and "Nie" declines.
  question.then([](QDialog& d) {
    EXPECT_TRUE(d.findChild<QLabel*>() != nullptr);
    pressButton(d, "Nie");
  });
  w.window().SpeedButtonAnuluj->click();
  EXPECT_EQ(question.answered(), QStringList{"PYTANIE"});
}

}  // namespace
}  // namespace tarvo::deded
