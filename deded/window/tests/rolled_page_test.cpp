// The page "Walcowane" on the shipped catalogue, driven through its
// handlers as the user's choices run them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLayout>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>

#include "deded/window/radio_group.h"

#include "deded/engine/profile_designations.h"
#include "deded/window/tests/catalogue_window_fixture.h"

namespace tarvo::deded {
namespace {

using test::texts;

// Converts an engine designation table into the list form that items() gives back, so the two
// compare directly. The length is passed along because a string_view need not end in a zero byte.
// Leading blanks are kept, and they count in the comparisons: " 300" and "300" are different
// entries.
QStringList listOf(DesignationList list) {
  QStringList out;
  for (std::string_view s : list) out << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  return out;
}

// Opens on the rolled page and makes each choice by clicking an item, so the page's handlers run
// as they do for a user. The calls depend on each other from the top down: the family decides
// which series are offered, and the series decides which designations are listed. Choose the
// family first, then the series, then the designation.
class RolledPage : public test::CataloguePage {
 protected:
  RolledPage() : CataloguePage(SectionPage::Rolled) {}
  void chooseFamily(int family) { win().rolledPage().RadioGroupWalc->clickItem(family); }
  void chooseSeries(int series) { win().rolledPage().RadioGroupTypWalc->clickItem(series); }
  // The entry must be spelled as listed, padding blanks included, because it is looked up by exact
  // text.
  void chooseDesignation(const char* entry) {
    const int index = win().rolledPage().ComboBoxWalc->items().indexOf(QString::fromUtf8(entry));
    // A failed ASSERT leaves only this helper, not the test that called it. The test then runs on
    // with the former designation still chosen, so later failures may only follow from this one.
    ASSERT_GE(index, 0) << entry;
    win().rolledPage().ComboBoxWalc->chooseItem(index);
  }
};

TEST_F(RolledPage, StartsOnNormalIBeamsAndBuildsFromTheCatalogue) {
  EXPECT_EQ(win().state().PageState, pageCode(SectionPage::Rolled));
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->title(), " Dwuteownik ");
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->items(), listOf(kNormalIBeamSizes));
  EXPECT_EQ(win().rolledPage().Label6Walc->text(), "PN-91/H-93407");
  chooseSeries(1);
  chooseDesignation(" 300");
  EXPECT_TRUE(win().lastBuild().result.built);
  // The tolerance is half a percent: 0.005 · 53.81 is about 0.27, so areas from about 53.54 to
  // 54.08 cm² pass.
  EXPECT_NEAR(win().state().CurrentProps.A, 53.81, 0.005 * 53.81);
  EXPECT_EQ(win().LabelNazwa->text(), "IPE300");
}

// Every series of channels shows its caption whole.
TEST_F(RolledPage, ChannelSeriesCaptionsShowWhole) {
  chooseFamily(1);
  const RadioGroup* group = win().rolledPage().RadioGroupTypWalc;
  const auto buttons = group->findChildren<QRadioButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  for (const QRadioButton* b : buttons) {
    // isVisibleTo() asks whether the button would show once its group does, so the check does not
    // depend on the window being on screen.
    if (!b->isVisibleTo(group)) continue;
    // sizeHint() is the width the caption needs. The button must be at least that wide, must end
    // inside the group's layout, and the needed width must itself fit the group. The last check
    // catches a button that is wide enough but larger than its frame.
    EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
    EXPECT_LE(b->geometry().right(), group->layout()->contentsRect().right()) << b->text().toStdString();
    EXPECT_LE(b->sizeHint().width(), group->layout()->contentsRect().width()) << b->text().toStdString();
  }
  // A picture is written only when TARVO_PICTURES is set. It must name an existing folder, since
  // save() creates none and its result is not looked at.
  if (const char* pictures = std::getenv("TARVO_PICTURES")) win().grab().save(QString(pictures) + "/rolled_channels.png");
}

TEST_F(RolledPage, HlOffersSuffixesOnlyFor1000) {
  chooseSeries(8);
  // This entry has no leading blank, unlike " 1000" below.
  chooseDesignation("1000AA");
  // isHidden() reports whether the widget itself was hidden. isVisible() would also be false when
  // merely the window is not shown.
  EXPECT_TRUE(win().rolledPage().ComboBoxWalc2->isHidden());
  EXPECT_EQ(definition().Params[1], "");
  chooseDesignation(" 1000");
  EXPECT_FALSE(win().rolledPage().ComboBoxWalc2->isHidden());
  EXPECT_EQ(win().rolledPage().ComboBoxWalc2->items(), texts({" 477", " 554", " 642", " 748"}));
  // Items count from 0, so 2 is the third suffix, " 642". It goes into Params[1], and the
  // designation in the first list must stay as it was.
  win().rolledPage().ComboBoxWalc2->chooseItem(2);
  EXPECT_EQ(definition().Params[1], " 642");
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->chosenText(), " 1000");
}

TEST_F(RolledPage, ASeriesLeftOutOfTheCatalogueSaysSoAndThePageGoesOn) {
  QStringList lines;
  {
    // The message is modal, so chooseSeries() does not return until it is closed. The answer
    // therefore has to be queued before the call, and the script has to live until after it.
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      lines << d.windowTitle() << d.findChild<QLabel*>("PanelOpis")->text() << d.findChild<QLabel*>("Label1")->text();
      pressButton(d, "ButtonOK");
    });
    chooseSeries(7);  // "HD", left out of the test's catalogue
  }
  EXPECT_EQ(lines, texts({"INFORMACJA", "Nie ma opisu takiego przekroju", "Spróbuj jeszcze raz"}));
  // The series is switched although nothing can be built from it: the label reads "HD" and the
  // list stands on one of its sizes.
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->chosenText(), " 260");
  EXPECT_EQ(win().rolledPage().Label2->text(), "HD");
  // The page goes on with a series the catalogue has.
  ModalDialogScript none;
  chooseSeries(5);
  chooseDesignation("  300");
  EXPECT_TRUE(win().lastBuild().result.built);
  EXPECT_EQ(win().LabelNazwa->text(), "HEM300");
  EXPECT_TRUE(none.unanswered().isEmpty());
}

// A family or series whose list begins with sizes the catalogue has no
// record of opens on its first described size, without a message.
TEST_F(RolledPage, FamiliesOpenOnTheirFirstDescribedSize) {
  // No answers are queued here, so the empty unanswered() list at the end shows that no message
  // came up on the way.
  ModalDialogScript none;
  chooseFamily(1);  // "Ceownik": CPN 35, 40 and 45 have no record
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->chosenText(), "  50");
  EXPECT_TRUE(win().lastBuild().result.built);
  // The definition takes the entry with its padding blanks.
  EXPECT_EQ(definition().Params[0], "  50");
  chooseSeries(2);  // UAP
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->chosenText(), "  80");
  EXPECT_TRUE(win().lastBuild().result.built);
  // The family has to change first: channels offer five series, items 0 to 4, so item 6 exists
  // only after going back to the I-beams.
  chooseFamily(0);
  chooseSeries(6);  // heavy HE: only HE 1000 x 415, 494 and 584 are described
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->chosenText(), " 1000");
  EXPECT_EQ(win().rolledPage().ComboBoxWalc2->chosenText(), " 415");
  EXPECT_TRUE(win().lastBuild().result.built);
  chooseFamily(4);  // tall tees
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->chosenText(), " 20x20x3");
  EXPECT_TRUE(win().lastBuild().result.built);
  EXPECT_TRUE(none.unanswered().isEmpty()) << none.unanswered().join(", ").toStdString();
}

TEST_F(RolledPage, StandardNumbersBySeries) {
  // The order of the cases matters. HEA and "IPE 750x" expect an empty standard and each follows a
  // series that has one, so a number left over from the series before would fail the test.
  const struct {
    int series;
    const char* name;
    const char* standard;
  } cases[] = {{2, "HEAA", "PN-H-93452:1997"}, {3, "HEA", ""},         {4, "HEB", "PN-H-93452:1997"},
               {5, "HEM", "PN-H-93452:1997"},  {12, "IPE 750x", ""}, {13, "GOST", "GOST 8239-89"}};
  for (const auto& c : cases) {
    chooseSeries(c.series);
    EXPECT_EQ(win().rolledPage().Label2->text(), c.name) << c.series;
    EXPECT_EQ(win().rolledPage().Label6Walc->text(), c.standard) << c.series;
  }
}

TEST_F(RolledPage, ThinnedChoiceFollowsTheNormalSize) {
  chooseDesignation(" 300");
  EXPECT_TRUE(win().rolledPage().RadioGroupCienki->isEnabled());
  // The thinned item is chosen on purpose before moving to " 280". Only then does the return to
  // item 0, in the group and in Option1, show that the page resets it.
  win().rolledPage().RadioGroupCienki->clickItem(1);
  EXPECT_EQ(definition().Option1, 1);
  chooseDesignation(" 280");
  EXPECT_FALSE(win().rolledPage().RadioGroupCienki->isEnabled());
  EXPECT_EQ(win().rolledPage().RadioGroupCienki->itemIndex(), 0);
  EXPECT_EQ(definition().Option1, 0);
  EXPECT_EQ(definition().Params[0], " 280");
}

TEST_F(RolledPage, SeriesGroupAcrossFamilies) {
  // "1/2 dwuteownika" offers exactly the I-beams.
  chooseFamily(6);
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->items().size(), 14);
  chooseSeries(1);
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->items(), listOf(kIpeSizes));
  // The half I-beams share the I-beams' lists, but the definition must keep family 6 and not turn
  // into family 0.
  EXPECT_EQ(definition().Family, 6);

  chooseFamily(1);
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->title(), " Ceownik ");
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->items(), texts({"Normalny", "Ekonomiczny", "UAP", "UAE", "wg GOST"}));
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->items(), listOf(kNormalChannelSizes));
  chooseFamily(0);
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->title(), " Dwuteownik ");
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->items().size(), 14);
  // Item 13 is the last of the 14. value() gives an empty string for a shorter list, where at()
  // would stop the run.
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->items().value(13), "wg GOST");

  // Between I-beams and half I-beams the series stay and go back to
  // "Normalny".
  chooseSeries(4);
  chooseFamily(6);
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->items().size(), 14);
  EXPECT_EQ(win().rolledPage().RadioGroupTypWalc->itemIndex(), 0);
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->items(), listOf(kNormalIBeamSizes));
  EXPECT_EQ(win().rolledPage().Label2->text(), "Normalny");
}

TEST_F(RolledPage, ZeeStandards) {
  chooseFamily(7);
  EXPECT_FALSE(win().rolledPage().RadioGroupWalcZet->isHidden());
  EXPECT_TRUE(win().rolledPage().RadioGroupTypWalc->isHidden());
  // DIN is taken first and the Polish standard second, so the list, the label and the option are
  // seen to follow a change away from the starting item and the list and label a change back.
  win().rolledPage().RadioGroupWalcZet->clickItem(1);
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->items(), listOf(kZeeDesignationsDin));
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->items().first(), "  30");
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->items().last(), " 160");
  EXPECT_EQ(win().rolledPage().Label6Walc->text(), "DIN 1027");
  EXPECT_EQ(definition().Option1, 1);
  win().rolledPage().RadioGroupWalcZet->clickItem(0);
  EXPECT_EQ(win().rolledPage().ComboBoxWalc->items(), texts({" 60x50x5", " 80x65x6", " 100x75x6,5"}));
  EXPECT_EQ(win().rolledPage().Label6Walc->text(), "PN-65/H-93405");
}

TEST_F(RolledPage, AngleThicknessesAndTubeWalls) {
  chooseFamily(2);
  EXPECT_FALSE(win().rolledPage().Label3->isHidden());
  chooseDesignation("  55");
  // The second list depends on the designation: this angle has a single thickness, and the tube of
  // 508,0 below has ten walls.
  EXPECT_EQ(win().rolledPage().ComboBoxWalc2->items(), texts({" 6"}));

  chooseFamily(8);
  EXPECT_FALSE(win().rolledPage().Label15->isHidden());
  EXPECT_EQ(win().rolledPage().Label6Walc->text(), "PN-80/H-74219");
  chooseDesignation(" 508,0");
  EXPECT_EQ(win().rolledPage().ComboBoxWalc2->items(),
            texts({" 11,0", " 12,5", " 14,2", " 16,0", " 17,5", " 20,0", " 22,2", " 25,0", " 28,0", " 30,0"}));
}

TEST_F(RolledPage, RoundTubeThinnedChoiceFollowsTheDiameter) {
  chooseFamily(8);
  const struct {
    const char* diameter;
    int item;
  } cases[] = {{" 31,8", 1}, {" 30,0", 0}, {" 508,0", 1}, {" 20,0", 0}, {" 33,7", 1}};
  // The expected item changes at every step (1, 0, 1, 0, 1), so a choice left standing from the
  // diameter before cannot pass.
  for (const auto& c : cases) {
    chooseDesignation(c.diameter);
    EXPECT_EQ(win().rolledPage().RadioGroupCienki->itemIndex(), c.item) << c.diameter;
    EXPECT_EQ(definition().Option1, c.item) << c.diameter;
    // By the time the choice returns, the previous definition has caught up with the new one.
    EXPECT_EQ(win().state().PreviousDefinition.Option1, c.item) << c.diameter;
  }
  // The tubes are built without the catalogue.
  EXPECT_TRUE(win().lastBuild().result.built);
  EXPECT_EQ(messages(), 0);
}

TEST_F(RolledPage, EnteringTheDesignationListStartsItsSecondListAgain) {
  chooseFamily(2);
  chooseDesignation("  40");
  win().rolledPage().ComboBoxWalc2->chooseItem(2);
  ASSERT_EQ(definition().Params[1], " 5");
  // The area is copied now because the rebuild overwrites CurrentProps.
  const double thicker = win().state().CurrentProps.A;
  QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
  // sendEvent() delivers the focus event at once, so the handler has finished when the checks run,
  // and the window need not really have the focus.
  QApplication::sendEvent(win().rolledPage().ComboBoxWalc, &tab);
  EXPECT_EQ(win().rolledPage().ComboBoxWalc2->itemIndex(), 0);
  EXPECT_EQ(definition().Params[1], " 3");
  EXPECT_TRUE(win().lastBuild().rebuilt);
  // Going from thickness " 5" back to " 3" must leave a smaller area, which proves that the
  // section was computed again and not just the list moved.
  EXPECT_LT(win().state().CurrentProps.A, thicker);
}

TEST(RolledPageWithoutCatalogue, MessageNamesTheFileAndProsteOpens) {
  // Declared before the window, so that the folder is deleted after the window is gone. It is
  // empty, hence no PROFILE.DAT.
  tarvo::test::TempFolder install;
  test::DedededWindow w({}, install.path());
  QStringList lines;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    lines << d.findChild<QLabel*>("PanelOpis")->text() << d.findChild<QLabel*>("Label1")->text();
    pressButton(d, "ButtonOK");
  });
  // Two more answers for the two pages tried at the end. With the first one that makes the three
  // counted in the last line.
  for (int k = 0; k < 2; ++k) script.then([](QDialog& d) { pressButton(d, "ButtonOK"); });
  w.window().showPage(pageCode(SectionPage::Rolled));
  // The second line is the full path, its middle left out when too wide.
  const QString path = QString::fromStdString((install.path() / "PROFILE.DAT").string());
  // The checks below index both lines, so the test must stop here if one is missing.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "Nie ma bazy danych");
  // A shortened path still has to begin with the same five characters and end with the file's
  // name.
  EXPECT_TRUE(lines[1] == path || (lines[1].startsWith(path.left(5)) && lines[1].endsWith("/PROFILE.DAT"))) << lines[1].toStdString();
  EXPECT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Shapes));
  EXPECT_EQ(w.window().state().PageState, pageCode(SectionPage::Shapes));
  // The other catalogue pages do the same.
  for (int page : {1, 2}) {
    w.window().showPage(page);
    EXPECT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Shapes)) << page;
  }
  EXPECT_EQ(script.answered().size(), 3);
}

}  // namespace
}  // namespace tarvo::deded
