/*
 * Drives the page setup dialog TFormDrukuj, which fits a figure to a sheet of paper. The form
 * fills its controls from the job header when it is built, recomputes size, positions and scale as
 * they are edited, and on OK writes the header back and calls print. Header, flag and messages
 * belong to the fixture and are shared with the dialog through FigurePageContext, so a test sets
 * the header before building the form and reads the results from the same members afterwards.
 */
#include "common/ui/figure_page_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <optional>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

// Reads the captions in button order, so one comparison checks both how many positions are offered
// and what they are called.
QStringList positionsOf(const TFormDrukuj& form) {
  QStringList items;
  for (int i = 0; i < form.RadioGroupPolozenie->count(); ++i) items << form.RadioGroupPolozenie->button(i)->text();
  return items;
}

// Margins 15 (top) and 25 (left) in the header, the printer's 7 mm all
// round on A4 paper; a model 12 m wide and 3 m high at fill 0.85.
class FigurePageDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget is built.
    ensureApplication();
    header.topMargin = 15;
    header.leftMargin = 25;
    header.fillFactor = 0.85f;
    header.paperFormat = kFormatA3;
  }
  // figuresOnPage is the number of figures already on the sheet; 12 and 3 are the model's width
  // and height in metres. The two callbacks only record what they receive. choosePrinter stays
  // unset, and the test that needs it adds it before building the form.
  FigurePageContext context(int figuresOnPage = 0) {
    FigurePageContext c{header, FigurePrinter{}, figuresOnPage, 12, 3, showPageSetup, ui};
    c.print = [this](const FigurePrintChoice& choice) { printed = choice; };
    c.setPrintToFile = [this](bool on) { printToFile = on; };
    return c;
  }
  TJobHeaderRec header;
  bool showPageSetup = true;
  ScriptedUserInterface ui;
  // Empty until print is called, which lets a test tell no printing from printing at position 0.
  std::optional<FigurePrintChoice> printed;
  std::optional<bool> printToFile;
};

TEST_F(FigurePageDialog, FormatChangeSetsSizePositionsAndScale) {
  struct Case {
    int format;
    bool vertical;
    const char* height;
    const char* width;
    QStringList positions;
    // Rounded up so that the model still fits: 12 000 / 151.3 is 79.3 and shows as 80. The width
    // decides here, as the 3 m height would need only about 28 on A5.
    const char* minimumScale;
  };
  // A4 lies along the long side: 210 - 25 - 7 high, 297 - 2 x 15 wide;
  // 12 000 / (267 x 0.85) -> 53. A5: 148 - 15 - 7 by 210 - 25 - 7;
  // 12 000 / (178 x 0.85) -> 80.
  const Case cases[] = {
      {kFormatA4, true, "178 mm", "267 mm", {"Góra"}, "53"},
      {kFormatA5, false, "126 mm", "178 mm", {"Góra", "Dół"}, "80"},
  };
  auto c = context();
  TFormDrukuj form(c);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.format);
    // The format constants double as combo box indexes, so the order of the items must follow
    // their values.
    form.ComboBoxFormat->setCurrentIndex(k.format);
    EXPECT_EQ(form.CheckBoxPion->isChecked(), k.vertical);
    EXPECT_EQ(form.EditWys->text(), k.height);
    EXPECT_EQ(form.EditSzer->text(), k.width);
    EXPECT_FALSE(form.EditWys->isEnabled());
    EXPECT_EQ(positionsOf(form), k.positions);
    EXPECT_EQ(form.EditSkala->text(), k.minimumScale);
    // With a single position the figure fills the page by itself, so there is nothing to end
    // early.
    EXPECT_TRUE(form.LabelDrukuj->isEnabled() == (k.positions.size() > 1));
  }
  // "Inny" keeps the size and lets it be typed: 60 mm under a 15 mm margin
  // leaves room for (302 - 15 - 7) div 65 = 4 figures.
  form.ComboBoxFormat->setCurrentIndex(kFormatOther);
  EXPECT_TRUE(form.EditWys->isEnabled());
  EXPECT_FALSE(form.CheckBoxPion->isChecked());
  EXPECT_EQ(form.EditWys->text(), "126 mm");
  form.EditWys->setText("60");
  // The typed text takes effect on Enter, which puts the unit back and recounts the positions.
  form.EditWys->typeKey(kEnterKey);
  EXPECT_EQ(form.EditWys->text(), "60 mm");
  // Each figure takes its 60 mm and a 5 mm gap. The last one needs no gap below it, so 5 mm is
  // added to the 297 mm of the page, which gives the 302.
  EXPECT_EQ(positionsOf(form), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(FigurePageDialog, ScaleEdits) {
  header.paperFormat = kFormatA4;
  header.portrait = 1;
  header.standardScale = 1;
  auto c = context();
  TFormDrukuj form(c);
  // Opened with "Skala normowa": 53 shown as 100.
  EXPECT_EQ(form.MinimumFigureScale(), 53);
  EXPECT_EQ(form.EditSkala->text(), "100");
  // Clears the box, and the edit drops from the norm scale to the plain minimum.
  form.CheckBoxSkala->click();
  EXPECT_EQ(form.EditSkala->text(), "53");
  // A typed or stepped scale stays at the minimum or above and is no norm
  // scale; an empty edit counts as the minimum.
  struct Case {
    const char* typed;
    // Empty means that Enter finishes the typed text; otherwise this arrow is clicked without
    // Enter.
    std::optional<UpDownButton> arrow;
    const char* shown;
  };
  for (const Case k : {Case{"40", std::nullopt, "53"}, Case{"70", std::nullopt, "70"}, Case{"", std::nullopt, "53"},
                       Case{"53", UpDownButton::Down, "53"}, Case{"", UpDownButton::Up, "54"}}) {
    SCOPED_TRACE(k.typed);
    // Ticked again in each pass, so that finding it clear afterwards shows the edit cleared it. It
    // comes before setText because switching the box can rewrite the edit.
    form.CheckBoxSkala->setChecked(true);
    form.EditSkala->setText(k.typed);
    if (k.arrow)
      form.UpDownSkalaClick(*k.arrow);
    else
      form.EditSkala->typeKey(kEnterKey);
    EXPECT_EQ(form.EditSkala->text(), k.shown);
    EXPECT_FALSE(form.CheckBoxSkala->isChecked());
  }
  EXPECT_TRUE(ui.messages().empty());
  // Pasted text that is no integer is reported and left as it is.
  form.EditSkala->setText("1:50");
  // Unlike a number that is too small, this text is not replaced by the minimum, so the user can
  // correct it.
  form.EditSkala->typeKey(kEnterKey);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "'1:50' nie jest poprawną liczbą całkowitą");
  EXPECT_EQ(form.EditSkala->text(), "1:50");
}

TEST_F(FigurePageDialog, BegunPageKeepsItsFormatAndOffersTheNextPosition) {
  header.paperFormat = kFormatA5;
  for (int onPage : {0, 1}) {
    SCOPED_TRACE(onPage);
    auto c = context(onPage);
    TFormDrukuj form(c);
    EXPECT_EQ(form.GroupBoxFormat->isEnabled(), onPage == 0);
    // Positions count from 0, so the number of figures already printed is also the index of the
    // next free place.
    EXPECT_EQ(form.RadioGroupPolozenie->itemIndex(), onPage);
    // The last free position fills the page anyway.
    EXPECT_EQ(form.LabelDrukuj->isEnabled(), onPage == 0);
  }
}

TEST_F(FigurePageDialog, SizesNeverFallBelowTwentyOneMillimetres) {
  header.paperFormat = kFormatOther;
  header.drawingHeight = 22;
  header.drawingWidth = 22;
  auto c = context();
  TFormDrukuj form(c);
  // The first step goes from 22 to 21; the other two must change nothing.
  for (int i = 0; i < 3; ++i) form.UpDownWysClick(UpDownButton::Down);
  EXPECT_EQ(form.EditWys->text(), "21 mm");
  form.EditSzer->setText("0");
  form.EditSzer->typeKey(kEnterKey);
  EXPECT_EQ(form.EditSzer->text(), "21 mm");
}

TEST_F(FigurePageDialog, CustomFormatEdgeCases) {
  struct Case {
    const char* what;
    std::int32_t height, width;
    const char* shownHeight;
    const char* shownWidth;
  };
  // Too tall for the page: one position, printed on its own. Stored without
  // a size: A4 within the margins, 210 - 15 - 7 by 297 - 25 - 7.
  for (const Case k : {Case{"too tall", 400, 100, "400 mm", "100 mm"}, Case{"no size", 0, 0, "188 mm", "265 mm"}}) {
    SCOPED_TRACE(k.what);
    header.paperFormat = kFormatOther;
    header.drawingHeight = k.height;
    header.drawingWidth = k.width;
    // Both cases share the fixture, so a choice recorded by one must not be taken for the other's.
    printed.reset();
    auto c = context();
    TFormDrukuj form(c);
    EXPECT_EQ(form.EditWys->text(), k.shownHeight);
    EXPECT_EQ(form.EditSzer->text(), k.shownWidth);
    if (k.height == 400) {
      // One position is offered even though a figure of 400 mm does not fit the page at all.
      EXPECT_EQ(positionsOf(form), QStringList{"Góra"});
      // The edit keeps showing 400 mm until now; the height is cut down only as OK stores it.
      form.ButtonOKClick();
      ASSERT_TRUE(printed);
      EXPECT_EQ(printed->position, 0);
      EXPECT_EQ(printed->positionCount, 1);
      // Held to the one figure the page takes: 297 - 15 - 7.
      EXPECT_EQ(header.drawingHeight, 275);
    }
  }
}

TEST_F(FigurePageDialog, MarginsStayAtThePrinterMarginsAndInTheirBytes) {
  auto c = context();
  TFormDrukuj form(c);
  // Below the 7 mm the printer can reach, so the margin is raised to that and not refused.
  form.EditGorny->setText("3");
  form.EditGorny->typeKey(kEnterKey);
  EXPECT_EQ(form.EditGorny->text(), "7 mm");
  form.UpDownLewyClick(UpDownButton::Down);
  EXPECT_EQ(form.EditLewy->text(), "24 mm");
  // A3 follows the margins: 297 - 7 - 7 high.
  EXPECT_EQ(form.EditWys->text(), "283 mm");
  // The header keeps a margin in one byte, so 300 is held to 255; plain truncation would store 44.
  form.EditLewy->setText("300");
  form.EditLewy->typeKey(kEnterKey);
  form.ButtonOKClick();
  EXPECT_EQ(header.topMargin, 7);
  EXPECT_EQ(header.leftMargin, 255);
}

TEST_F(FigurePageDialog, OkStoresTheHeaderFieldsAndPrints) {
  auto c = context();
  bool chooserCalled = false;
  // After the chooser returns true the file box must be ticked, and OK passes that on to
  // setPrintToFile and drawingsToFile.
  c.choosePrinter = [&] {
    chooserCalled = true;
    return true;
  };
  TFormDrukuj form(c);
  form.SpeedButtonKonfig->click();
  EXPECT_TRUE(chooserCalled);
  EXPECT_TRUE(form.CheckBoxPlik->isChecked());
  // The format comes first because it rebuilds the positions: A3 has one place, and index 1 exists
  // only once A5 is chosen.
  form.ComboBoxFormat->setCurrentIndex(kFormatA5);
  form.RadioGroupPolozenie->setItemIndex(1);
  form.CheckBoxSkala->setChecked(true);
  // With this ticked, OK clears showPageSetup.
  form.CheckBoxNie->setChecked(true);
  form.ButtonOK->click();
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
  EXPECT_FALSE(showPageSetup);
  EXPECT_EQ(printToFile, true);
  EXPECT_EQ(header.drawingsToFile, 1);
  EXPECT_EQ(header.topMargin, 15);
  EXPECT_EQ(header.leftMargin, 25);
  EXPECT_EQ(header.paperFormat, kFormatA5);
  EXPECT_EQ(header.drawingHeight, 126);
  EXPECT_EQ(header.drawingWidth, 178);
  EXPECT_EQ(header.portrait, 0);
  EXPECT_EQ(header.standardScale, 1);
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->position, 1);
  EXPECT_EQ(printed->positionCount, 2);
  EXPECT_FALSE(printed->vertical);
  EXPECT_FALSE(printed->endPage);
}

TEST_F(FigurePageDialog, IncompletePageEndsThePageAndKeepsTheDialogOffered) {
  header.paperFormat = kFormatA5;
  auto c = context();
  TFormDrukuj form(c);
  form.CheckBoxNie->setChecked(true);
  // Prints like OK but asks for the page to be ended after this figure, although A5 has a second
  // place. The tick in CheckBoxNie is then ignored, and the label is disabled against a second
  // click.
  form.LabelDrukuj->click();
  EXPECT_FALSE(form.LabelDrukuj->isEnabled());
  ASSERT_TRUE(printed);
  EXPECT_TRUE(printed->endPage);
  EXPECT_EQ(printed->position, 0);
  EXPECT_TRUE(showPageSetup);
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
}

TEST_F(FigurePageDialog, CancelPrintsNothing) {
  auto c = context();
  ModalDialogScript script;
  // Queued before showModal, which does not return until the dialog is closed.
  script.thenPress("SpeedButtonAnuluj");
  TFormDrukuj form(c);
  EXPECT_EQ(form.showModal(), ModalResult::Abort);
  EXPECT_FALSE(printed);
  EXPECT_EQ(header.paperFormat, kFormatA3);
}

}  // namespace
}  // namespace tarvo
