/*
 * Tests the page that combines profiles into sets, from the choice in its controls to the built
 * section. Each installation is a temporary folder with a catalogue and the arrangement pictures,
 * and a window is opened on it. The tests click family, source, series and arrangement in that
 * order, then read the definition the page filled and the properties of the resulting build.
 * Several write the set to a file and load it into a second window on the same folder, to see that
 * the controls come back as they were. Where the catalogue lacks a profile, a dialog script must
 * be alive before the click that triggers the build.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "common/core/number_text.h"
#include "deded/engine/catalogue_builder.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/section_files.h"
#include "deded/window/radio_group.h"
#include "deded/window/t_form_przewiazki.h"
#include "deded/window/tests/catalogue_window_fixture.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/core/record_file.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

// An installation with the shipped catalogue and a picture for every
// arrangement (some named in lower case, as a copied folder may have them).
class SetsInstallation {
 public:
  // The tables are read and turned into records only on the first construction, because the list
  // is a static local. Each later installation writes the same list into its own folder, so tests
  // can change their files without affecting one another.
  SetsInstallation() {
    static const std::vector<TProfileRec> records = [] {
      auto tables = readSeriesTables(TARVO_PROFILE_TABLES);
      EXPECT_TRUE(tables) << tables.message();
      auto built = buildCatalogue(*tables);
      EXPECT_TRUE(built) << built.message();
      return *built;
    }();
    EXPECT_TRUE(TypedFile<TProfileRec>(folder_.path() / kCatalogueFileName).rewrite(records));
    test::installSetPictures(folder_.path());
  }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  tarvo::test::TempFolder folder_;
};

class ZestawyPage : public ::testing::Test {
 protected:
  ZestawyPage() : w_({}, install_.path()) {}
  void SetUp() override { win().showPage(pageCode(SectionPage::Sets)); }
  TDeded& win() { return w_.window(); }
  const TSectionDefRec& def() { return win().state().CurrentDefinition; }
  // isHidden() asks about the button's own state and not whether its parents are on screen.
  int buttonsShown() {
    int n = 0;
    for (QToolButton* b : win().zestawyPage().SetButtons) n += b->isHidden() ? 0 : 1;
    return n;
  }
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* c = text; *c; ++c) edit->typeKey(*c);
    edit->typeKey(kEnterKey);
  }
  static QStringList items(const QComboBox* box) {
    QStringList out;
    for (int k = 0; k < box->count(); ++k) out << box->itemText(k);
    return out;
  }
  // findText() looks for the exact entry, so the leading spaces that pad the sizes must be given.
  // The page's change handler is called here directly after the index is set, and the box decides
  // which of the two it is. A failed ASSERT_GE leaves only this helper; the calling test goes on.
  void choose(QComboBox* box, const char* entry) {
    const int at = box->findText(entry);
    ASSERT_GE(at, 0) << entry;
    box->setCurrentIndex(at);
    if (box == win().zestawyPage().ComboBoxUklad) win().zestawyPage().ComboBoxUkladChange();
    else win().zestawyPage().ComboBoxUklad2Change();
  }
  // Writes the set and reads it into a fresh window of the same installation.
  std::unique_ptr<DedededWindow> writtenAndReadBack() {
    const auto file = w_.startFolder() / "ZESTAW.PRM";
    EXPECT_TRUE(WriteSectionFile(win().state(), CompositeAfterWrite::Keep, file, win().pageControls()));
    // The second window needs the same installation folder to rebuild the set from its catalogue.
    // The checks are EXPECT_ because ASSERT_ macros cannot be used in a function that returns a
    // value. The caller owns the window and must let go of it before the fixture removes the
    // folder.
    auto other = std::make_unique<DedededWindow>(std::vector<std::string>{}, install_.path());
    EXPECT_TRUE(other->window().LoadSectionFile(file));
    return other;
  }
  // Must be declared before w_: members are initialised in this order, and the window is
  // constructed with install_.path(). On destruction the order is reversed, so the window is gone
  // before its folder.
  SetsInstallation install_;
  DedededWindow w_;
};

TEST_F(ZestawyPage, OpensOnTwoNormalIBeams) {
  EXPECT_EQ(win().state().PageState, pageCode(SectionPage::Sets));
  EXPECT_EQ(win().zestawyPage().Label18->text(), "Normalne");
  EXPECT_EQ(buttonsShown(), 3);
  EXPECT_TRUE(win().zestawyPage().SetButtons[0]->isChecked());
  EXPECT_FALSE(win().zestawyPage().RadioGroupUkladCienki->isHidden());
  EXPECT_TRUE(win().zestawyPage().LabelPrzewiazki->isHidden());
  // Option3 counts the arrangements from 1 while SetButtons counts from 0, so button 0 is
  // arrangement 1 and button 7 is arrangement 8.
  EXPECT_EQ(def().Option3, 1);
  EXPECT_EQ(def().Params[0], win().zestawyPage().ComboBoxUklad->itemText(0).toStdString());
  EXPECT_GT(win().state().CurrentProps.A, 0);
}

TEST_F(ZestawyPage, RoundTubesShowTheirSpacing) {
  win().zestawyPage().RadioGroupUklad->clickItem(4);
  EXPECT_EQ(buttonsShown(), 4);
  EXPECT_EQ(win().zestawyPage().LabelH->text(), "Rozstaw");
  EXPECT_EQ(win().zestawyPage().EditUkladH->text(), "200");
  EXPECT_FALSE(win().zestawyPage().LabelPrzewiazki->isHidden());
  EXPECT_EQ(def().Params[2], "200");
  EXPECT_EQ(win().zestawyPage().RadioGroupUkladWybor->items(), (QStringList{"bez szwu", "ze szwem"}));
  EXPECT_EQ(win().zestawyPage().Label18->text(), "Rury bez szwu");
  EXPECT_FALSE(win().zestawyPage().ComboBoxUklad2->isHidden());
}

TEST_F(ZestawyPage, UnequalAnglesOfElevenArrangements) {
  // The shipped catalogue has no unequal angles: their builds end in a
  // message, closed here.
  ModalDialogScript notInTheCatalogue;
  win().zestawyPage().RadioGroupUklad->clickItem(3);
  EXPECT_EQ(buttonsShown(), 11);
  EXPECT_EQ(win().zestawyPage().Label18->text(), QString::fromUtf8("Nierówne"));
  win().zestawyPage().SetButtons[7]->click();
  EXPECT_EQ(def().Option3, 8);
  EXPECT_EQ(win().zestawyPage().LabelH->text(), QString::fromUtf8("Szerokość"));
  EXPECT_EQ(win().zestawyPage().EditUkladH->text(), "200 mm");
  EXPECT_EQ(win().zestawyPage().LabelV->text(), "Rozstaw");
  EXPECT_EQ(win().zestawyPage().EditUkladV->text(), "10 mm");
  EXPECT_TRUE(win().zestawyPage().SpacingHNegative);
  EXPECT_TRUE(win().zestawyPage().SpacingVNegative);
  // The handler takes the key by reference and rejects it by setting it to 0. Under arrangement 8
  // both distances may be negative, so the minus comes back unchanged.
  char minus = '-';
  win().zestawyPage().EditUkladKeyPress(win().zestawyPage().EditUkladV, minus);
  EXPECT_EQ(minus, '-');

  // Arrangement 1 of the angles needs no distance and no battens.
  win().zestawyPage().SetButtons[0]->click();
  EXPECT_TRUE(win().zestawyPage().EditUkladH->isHidden());
  EXPECT_TRUE(win().zestawyPage().LabelPrzewiazki->isHidden());
  EXPECT_FALSE(win().zestawyPage().SpacingHNegative);
  minus = '-';
  // Choosing arrangement 1 has cleared SpacingHNegative, so the same key is now swallowed. The
  // handler is called directly, which works although the edit is hidden.
  win().zestawyPage().EditUkladKeyPress(win().zestawyPage().EditUkladH, minus);
  EXPECT_EQ(minus, 0);
}

TEST_F(ZestawyPage, LippedChannelThicknesses) {
  ModalDialogScript notInTheCatalogue;
  win().zestawyPage().RadioGroupUklad->clickItem(1);
  // Changing the source puts the caption on that source's first series, "Ceownik". The lipped
  // series is then picked as the third one, and its thickness list depends on the size chosen
  // after it.
  win().zestawyPage().RadioGroupUkladWybor->clickItem(1);
  EXPECT_EQ(win().zestawyPage().Label18->text(), "Ceownik");
  win().zestawyPage().RadioGroupUkladTyp->clickItem(2);
  EXPECT_EQ(win().zestawyPage().Label18->text(), QString::fromUtf8("Czterogięty"));
  choose(win().zestawyPage().ComboBoxUklad, " 200x160");
  EXPECT_EQ(items(win().zestawyPage().ComboBoxUklad2), (QStringList{" 2,00", " 3,00"}));
}

TEST_F(ZestawyPage, AngleThicknessFallsBackToTheFirst) {
  win().zestawyPage().RadioGroupUklad->clickItem(2);
  choose(win().zestawyPage().ComboBoxUklad, " 200");
  choose(win().zestawyPage().ComboBoxUklad2, " 30");
  // Size 200 has at least eight thicknesses, and " 30" is at index 7. Size 20 has only two, so
  // index 7 cannot be kept: the box, ListIndex2 and Params[1] must all move to the first entry, "
  // 3".
  EXPECT_EQ(win().zestawyPage().ComboBoxUklad2->currentIndex(), 7);
  choose(win().zestawyPage().ComboBoxUklad, "  20");
  EXPECT_EQ(win().zestawyPage().ComboBoxUklad2->count(), 2);
  EXPECT_EQ(win().zestawyPage().ComboBoxUklad2->currentText(), " 3");
  EXPECT_EQ(def().ListIndex2, 0);
  EXPECT_EQ(def().Params[1], " 3");
}

TEST_F(ZestawyPage, BattensLinkByArrangement) {
  struct Case {
    int family, arrangement;
    bool shown;
  };
  ModalDialogScript notInTheCatalogue;
  // Arrangements are given from 1, as in Option3, and turned into a button index below. Case{0, 2,
  // true} clicks family 0 and SetButtons[1]. Family 0 shows the link for its second arrangement
  // only, so the link depends on the arrangement as well as on the family.
  for (const Case& c : {Case{0, 1, false}, Case{0, 2, true}, Case{0, 3, false}, Case{1, 1, false}, Case{1, 3, true},
                        Case{2, 1, false}, Case{3, 1, false}, Case{5, 1, true}, Case{6, 3, true}}) {
    SCOPED_TRACE(std::to_string(c.family) + "/" + std::to_string(c.arrangement));
    win().zestawyPage().RadioGroupUklad->clickItem(c.family);
    win().zestawyPage().SetButtons[static_cast<std::size_t>(c.arrangement - 1)]->click();
    EXPECT_EQ(!win().zestawyPage().LabelPrzewiazki->isHidden(), c.shown);
  }
}

TEST_F(ZestawyPage, SpacingRaisedToItsMinimumIsShown) {
  win().zestawyPage().RadioGroupUkladTyp->clickItem(1);  // IPE
  choose(win().zestawyPage().ComboBoxUklad, " 200");
  win().zestawyPage().SetButtons[1]->click();
  type(win().zestawyPage().EditUkladH, "50");
  // Two IPE 200 cannot stand closer than their width, 100 mm.
  EXPECT_EQ(win().zestawyPage().EditUkladH->text(), "100 mm");
  // Only the displayed distance is raised; the definition keeps the text as it was typed.
  EXPECT_EQ(def().Params[2], "50");
}

// The set through the real rolled I-beam generator and the shipped
// catalogue, against the parallel-axis sums of the catalogue's own values.
TEST_F(ZestawyPage, TwoIpeBeamsFromTheShippedCatalogue) {
  win().zestawyPage().RadioGroupUkladTyp->clickItem(1);
  choose(win().zestawyPage().ComboBoxUklad, " 200");
  win().zestawyPage().SetButtons[1]->click();
  type(win().zestawyPage().EditUkladH, "300");
  TProfileRec buffer;
  TSectionPropsRec ipe;
  // The reference values are read straight from the catalogue file, so they do not pass through
  // the page or the set generator.
  ASSERT_TRUE(ReadProfileRecord(ProfileCatalogue(install_.path()), "IPE", "200", buffer, ipe).found());
  const TSectionPropsRec& set = win().state().CurrentProps;
  EXPECT_NEAR(set.A, 2 * ipe.A, 1e-6 * ipe.A);
  EXPECT_NEAR(set.J1, 2 * ipe.J1, 1e-3 * ipe.J1);
  // At a spacing of 300 mm each beam stands 15 cm from the middle of the set, so each adds A x
  // 15^2 to its own J2. J1 needs no such term, because both centroids lie on that axis.
  EXPECT_NEAR(set.J2, 2 * (ipe.J2 + ipe.A * 15 * 15), 1e-3 * set.J2);
  EXPECT_EQ(win().state().FigureCount, 2);
}

// Two UAE channels of the shipped catalogue: the set holds twice the
// channel's area and its moment about the axis along the webs.
TEST_F(ZestawyPage, TwoUaeChannelsFromTheShippedCatalogue) {
  win().zestawyPage().RadioGroupUklad->clickItem(1);
  win().zestawyPage().RadioGroupUkladTyp->clickItem(3);
  EXPECT_EQ(win().zestawyPage().Label18->text(), "UAE");
  choose(win().zestawyPage().ComboBoxUklad, " 200");
  TProfileRec buffer;
  TSectionPropsRec uae;
  ASSERT_TRUE(ReadProfileRecord(ProfileCatalogue(install_.path()), "UAE", "200", buffer, uae).found());
  const TSectionPropsRec& set = win().state().CurrentProps;
  // No distance is typed, because neither the area nor J1 depends on how far apart the channels
  // stand. J2 does, and is left out of the comparison.
  EXPECT_NEAR(set.A, 2 * uae.A, 1e-6 * uae.A);
  EXPECT_NEAR(set.J1, 2 * uae.J1, 1e-3 * uae.J1);
  EXPECT_EQ(win().state().FigureCount, 2);
}

TEST_F(ZestawyPage, DesignationOfTheCrossIsStoredAsBuilt) {
  win().zestawyPage().RadioGroupUkladTyp->clickItem(4);  // HEB
  win().zestawyPage().SetButtons[2]->click();
  choose(win().zestawyPage().ComboBoxUklad, "  140");
  // The definition keeps the list index as well as the text, and it must match the box after the
  // change handler has run. The file is then read back to see that size, series and arrangement
  // all return.
  EXPECT_EQ(def().ListIndex1, win().zestawyPage().ComboBoxUklad->currentIndex());
  const auto other = writtenAndReadBack();
  EXPECT_EQ(other->window().zestawyPage().ComboBoxUklad->currentText(), "  140");
  EXPECT_EQ(other->window().zestawyPage().RadioGroupUkladTyp->itemIndex(), 4);
  EXPECT_EQ(other->window().state().CurrentDefinition.Option3, 3);
  EXPECT_TRUE(other->window().zestawyPage().SetButtons[2]->isChecked());
  EXPECT_NEAR(other->window().state().CurrentProps.A, win().state().CurrentProps.A, 1e-9);
}

// The shipped catalogue has no thinned I-beams: the set is built and read
// back without them, and the rebuild asks the catalogue for the thinned
// designation.
TEST_F(ZestawyPage, ThinnedIBeamsReadBack) {
  ModalDialogScript notInTheCatalogue;
  int thinned = -1;
  // Searches for the first size that offers thinned beams. The handler must run for each index,
  // since it is what enables or disables the group. The loop ends as soon as one is found, which
  // leaves the page on that size for the click below.
  for (int k = 0; k < win().zestawyPage().ComboBoxUklad->count() && thinned < 0; ++k) {
    win().zestawyPage().ComboBoxUklad->setCurrentIndex(k);
    win().zestawyPage().ComboBoxUkladChange();
    if (win().zestawyPage().RadioGroupUkladCienki->isEnabled()) thinned = k;
  }
  ASSERT_GE(thinned, 0);
  win().zestawyPage().RadioGroupUkladCienki->clickItem(1);
  EXPECT_EQ(def().Option1, 1);
  const auto other = writtenAndReadBack();
  TDeded& back = other->window();
  EXPECT_EQ(back.zestawyPage().RadioGroupUkladCienki->itemIndex(), 1);
  EXPECT_EQ(back.zestawyPage().RadioGroupUkladCienki->items()[1], "Pocienione");
  EXPECT_FALSE(back.zestawyPage().RadioGroupUkladCienki->isHidden());
  EXPECT_EQ(back.zestawyPage().ComboBoxUklad->currentIndex(), thinned);
  EXPECT_EQ(back.state().CurrentDefinition.Option1, 1);
  EXPECT_EQ(back.state().CurrentDefinition.Params[0], def().Params[0]);
  // With no thinned record there are no properties to compare. The generator of the last build
  // shows instead that loading led to a set of I-beams.
  EXPECT_EQ(back.lastBuild().generator, GeneratorId::IBeamSet);
}

TEST_F(ZestawyPage, WeldedTubesAndBattensReadBack) {
  win().zestawyPage().RadioGroupUklad->clickItem(4);
  win().zestawyPage().RadioGroupUkladWybor->clickItem(1);
  EXPECT_EQ(win().zestawyPage().Label18->text(), "Rury ze szwem");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      auto& dialog = static_cast<TFormPrzewiazki&>(d);
      EXPECT_EQ(dialog.pressedKind(), 1);
      EXPECT_EQ(dialog.Edit1->text(), "1 m");
      EXPECT_EQ(dialog.Edit2->text(), "100 mm");
      EXPECT_EQ(dialog.Edit3->text(), "200");
      dialog.Edit1->setText("1.5 m");
      dialog.ButtonOK->click();
    });
    // The script is already waiting when the link is clicked, and the click returns only after the
    // dialog has closed. That is why CurrentBattens can be checked right after this block.
    win().zestawyPage().LabelPrzewiazki->click();
    EXPECT_EQ(script.answered(), QStringList{QString::fromUtf8("Przewiązki")});
  }
  EXPECT_EQ(win().CurrentBattens.kind, 1);
  EXPECT_DOUBLE_EQ(win().CurrentBattens.spacing, 1.5);
  const auto other = writtenAndReadBack();
  TDeded& back = other->window();
  EXPECT_EQ(back.zestawyPage().RadioGroupUkladWybor->itemIndex(), 1);
  EXPECT_EQ(back.zestawyPage().Label18->text(), "Rury ze szwem");
  EXPECT_EQ(back.CurrentBattens, win().CurrentBattens);
  // After loading, the battens are found in two places, the window's CurrentBattens and the record
  // of the first figure, and both must equal what was written.
  EXPECT_EQ(back.state().SectionFigures[0].Battens, win().CurrentBattens);
}

TEST(ZestawyPictures, AMissingPictureHidesTheFamilysButtons) {
  SetsInstallation install;
  // Taken away before the window is created, so the picture is already missing when the family is
  // first chosen.
  std::filesystem::remove(install.path() / "BMP" / "KN7.bmp");
  DedededWindow w({}, install.path());
  w.window().showPage(pageCode(SectionPage::Sets));
  ModalDialogScript script;
  QString detail;
  script.then([&detail](QDialog& d) {
    // The message's labels are searched for the one that starts with "..", which holds the path.
    // It is copied out and compared after the dialog is closed.
    for (QLabel* l : d.findChildren<QLabel*>())
      if (l->text().startsWith("..")) detail = l->text();
    pressButton(d, "OK");
  });
  w.window().zestawyPage().RadioGroupUklad->clickItem(3);
  EXPECT_EQ(script.answered(), QStringList{"UWAGA"});
  EXPECT_EQ(detail, "..\\BMP\\KN7.BMP");
  // One missing picture hides all the buttons, not just the one it belongs to, and the definition
  // stays on arrangement 1.
  for (QToolButton* b : w.window().zestawyPage().SetButtons) EXPECT_TRUE(b->isHidden());
  EXPECT_EQ(w.window().state().CurrentDefinition.Option3, 1);
}

}  // namespace
}  // namespace tarvo::deded

namespace tarvo::deded {
namespace {

// The lists whose series the catalogue describes, as the user reaches
// them (family, source and series clicked in turn), and the size each
// starts on: the first of its list with a record. The normal channels
// begin with 35, 40 and 45, of which the tables have no dimensions, so
// they start on 50.
struct SetList {
  // Indices from 0 into the family, source and series groups. {4, 1, 0, "20,0"} means the fifth
  // family, its second source and the series it starts on.
  int family, source, series;
  const char* first;
};
const SetList kDescribedLists[] = {
    {0, 0, 0, "80"}, {0, 0, 1, "80"},  {0, 0, 2, "100"}, {0, 0, 3, "100"}, {0, 0, 4, "100"},
    {0, 0, 5, "100"}, {0, 0, 6, "10"}, {1, 0, 0, "50"},  {1, 0, 4, "5"},   {2, 0, 0, "20"},
    {3, 0, 0, "45x30"}, {4, 0, 0, "20,0"}, {4, 1, 0, "20,0"},
};

TEST_F(ZestawyPage, EveryArrangementStartsOnADescribedSize) {
  auto& page = win().zestawyPage();
  for (const SetList& list : kDescribedLists) {
    SCOPED_TRACE(testing::Message() << list.family << " " << list.source << " " << list.series);
    ModalDialogScript messages;
    // Goes through another family first, so that each row enters its family anew and does not
    // continue from the series of the row before. Source 0 and series 0 are then not clicked, as
    // the page is expected to start on them.
    page.RadioGroupUklad->clickItem(list.family == 0 ? 1 : 0);
    page.RadioGroupUklad->clickItem(list.family);
    if (list.source > 0) page.RadioGroupUkladWybor->clickItem(list.source);
    if (list.series > 0) page.RadioGroupUkladTyp->clickItem(list.series);
    // The entry is trimmed for the comparison with the table, while the definition must hold it
    // with its padding.
    EXPECT_EQ(page.ComboBoxUklad->currentText().trimmed(), list.first);
    EXPECT_EQ(def().Params[0], page.ComboBoxUklad->currentText().toStdString());
    // Eleven is the largest number of arrangements a family shows here; those a family does not
    // have are hidden and skipped.
    for (int k = 0; k < 11; ++k) {
      QToolButton* button = page.SetButtons[static_cast<std::size_t>(k)];
      if (button->isHidden()) continue;
      button->click();
      EXPECT_GT(win().state().CurrentProps.A, 0) << "arrangement " << k + 1;
      EXPECT_NE(win().LabelWF->text(), "0,0 cm^2") << "arrangement " << k + 1;
    }
    // A size without a record would have raised a message during the clicks. The script has no
    // steps, so such a message would be listed here as unanswered, under the row named by the
    // trace.
    EXPECT_TRUE(messages.unanswered().isEmpty()) << messages.unanswered().join(", ").toStdString();
  }
}

}  // namespace
}  // namespace tarvo::deded
