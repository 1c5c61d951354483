// Catalogue sections written and read back: the page shows the same
// choices and rebuilds the same section; and the whole road from the start
// with a section file to "Koniec".

#include <gtest/gtest.h>

#include <QFileDialog>

#include "deded/window/tests/catalogue_window_fixture.h"
#include "deded/engine/section_files.h"
#include "jobfiles/section_file.h"

#include <functional>

namespace tarvo::deded {
namespace {

using test::CatalogueWindow;

// Gives the first byte of the flag file, or nothing when the file can't be read or isn't exactly
// 2048 bytes long. An empty optional never equals a number, so a missing file fails the
// comparisons below.
std::optional<std::uint8_t> flagByte(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  if (!bytes || bytes.value().size() != 2048) return std::nullopt;
  return bytes.value()[0];
}

// Every choice of a catalogue page, by control name.
PageControls choicesOf(TDeded& w) {
  PageControls c = w.pageControls();
  // What the page makes available is not a choice. The list is cleared in a copy, so the window
  // keeps its own.
  c.available.clear();
  return c;
}

struct RoundTrip {
  // It becomes part of the test's name, where GoogleTest takes only letters, digits and
  // underscores, and it must be unique in the suite.
  const char* name;
  SectionPage page;
  std::function<void(TDeded&)> choose;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of RoundTrip. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const RoundTrip& trip, std::ostream* os) { *os << trip.name; }

class CatalogueRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Answers the library's file dialog with `file`; any message after it is
// closed.
DialogAnswer pickFile(const std::filesystem::path& file) {
  // The path is captured by value: callers pass a temporary that is gone when the dialog opens in
  // a later statement.
  return [file](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
    d.accept();
  };
}

// The first window makes the choices and saves them; a second one, with its own installation
// folder, reads them back. Only the library folder links the two, so whatever the second window
// shows must come from the saved entry.
TEST_P(CatalogueRoundTrip, ALibraryEntryReadBackShowsTheSameChoicesAndSection) {
  CatalogueWindow first;
  first.window().showAndActivate();
  tarvo::test::TempFolder library;
  PageControls chosen;
  TSectionDefRec definition;
  TSectionPropsRec props;
  bool built = false;
  {
    // After the start's own script: one script is active at a time.
    ModalDialogScript script;
    first.win().showPage(pageCode(GetParam().page));
    GetParam().choose(first.win());
    // Choices, definition and properties are copied before saving, so the comparison does not rest
    // on what saving leaves in the first window.
    chosen = choicesOf(first.win());
    definition = first.win().state().CurrentDefinition;
    props = first.win().state().CurrentProps;
    built = first.win().lastBuild().result.built;
  }
  {
    // A new script for the file dialog; the one above ended with its block, which keeps a single
    // script active.
    ModalDialogScript script;
    script.then(pickFile(library.path() / "PROFIL"));
    first.win().LabelZapiszClick();
  }
  ASSERT_TRUE(std::filesystem::exists(library.path() / "PROFIL.PRM"));

  CatalogueWindow second;
  second.window().showAndActivate();
  {
    ModalDialogScript script;
    // The entry was saved under a bare name and is picked here by its .BMP name, so both must lead
    // to the same entry.
    script.then(pickFile(library.path() / "PROFIL.BMP"));
    second.win().LabelCzytajClick();
  }
  TDeded& w = second.win();
  // Tab indexes and page codes are the same numbers, which lets them be compared directly.
  EXPECT_EQ(w.PageControl1->currentIndex(), pageCode(GetParam().page));
  // The section must come back as a catalogue choice and not as figures to edit.
  EXPECT_FALSE(w.state().FigureEditMode);
  EXPECT_EQ(choicesOf(w).index, chosen.index);
  EXPECT_EQ(choicesOf(w).text, chosen.text);
  EXPECT_TRUE(CompareDefinitions(w.state().CurrentDefinition, definition));
  // The list positions are checked on their own, so the test does not depend on CompareDefinitions
  // looking at them.
  EXPECT_EQ(w.state().CurrentDefinition.ListIndex1, definition.ListIndex1);
  EXPECT_EQ(w.state().CurrentDefinition.ListIndex2, definition.ListIndex2);
  // A series missing from the installed catalogue, as HD is in the fixture's, gives no section to
  // compare. Such a case still proves that the choices and the definition survive.
  if (built) {
    EXPECT_EQ(w.state().CurrentProps, props);
    EXPECT_GT(w.state().CurrentProps.A, 0);
  }
}

// Entries are matched whole, with their leading spaces: "  300" and " 300" are different texts.
// Choosing by text also shows that the list really offers the entry.
void chooseByText(DropDownList* list, const char* entry) {
  const int index = list->items().indexOf(QString::fromUtf8(entry));
  // Stops before choosing index -1 when the entry is absent. It leaves only this helper, and the
  // rest of the caller still runs.
  ASSERT_GE(index, 0) << entry;
  list->chooseItem(index);
}

// Each case starts from the page as it first opens and changes only what it names. Kinds are
// clicked before entries, and a second list is chosen after the first, because its positions
// depend on the designation already picked.
INSTANTIATE_TEST_SUITE_P(
    Pages, CatalogueRoundTrip,
    ::testing::Values(
        RoundTrip{"HebOnTheRolledPage", SectionPage::Rolled,
                  [](TDeded& w) {
                    w.rolledPage().RadioGroupTypWalc->clickItem(4);
                    chooseByText(w.rolledPage().ComboBoxWalc, "  300");
                  }},
        RoundTrip{"HalfIpe", SectionPage::Rolled,
                  [](TDeded& w) {
                    w.rolledPage().RadioGroupWalc->clickItem(6);
                    w.rolledPage().RadioGroupTypWalc->clickItem(1);
                    chooseByText(w.rolledPage().ComboBoxWalc, " 240");
                  }},
        RoundTrip{"ThinnedNormalIBeam", SectionPage::Rolled,
                  [](TDeded& w) {
                    // No kind or type is clicked, so the case keeps the ones the page opens with
                    // and changes only the size and RadioGroupCienki.
                    chooseByText(w.rolledPage().ComboBoxWalc, " 300");
                    w.rolledPage().RadioGroupCienki->clickItem(1);
                  }},
        RoundTrip{"EqualAngle", SectionPage::Rolled,
                  [](TDeded& w) {
                    w.rolledPage().RadioGroupWalc->clickItem(2);
                    chooseByText(w.rolledPage().ComboBoxWalc, "  75");
                    // A position counted from 0, so this is the fourth entry offered for the size
                    // just chosen.
                    w.rolledPage().ComboBoxWalc2->chooseItem(3);
                  }},
        RoundTrip{"DinZee", SectionPage::Rolled,
                  [](TDeded& w) {
                    w.rolledPage().RadioGroupWalc->clickItem(7);
                    w.rolledPage().RadioGroupWalcZet->clickItem(1);
                    chooseByText(w.rolledPage().ComboBoxWalc, " 120");
                  }},
        RoundTrip{"SeamlessTube", SectionPage::Rolled,
                  [](TDeded& w) {
                    w.rolledPage().RadioGroupWalc->clickItem(8);
                    chooseByText(w.rolledPage().ComboBoxWalc, " 168,3");
                    w.rolledPage().ComboBoxWalc2->chooseItem(4);
                  }},
        RoundTrip{"HdWithSuffix", SectionPage::Rolled,
                  [](TDeded& w) {
                    w.rolledPage().RadioGroupTypWalc->clickItem(7);
                    chooseByText(w.rolledPage().ComboBoxWalc, " 320");
                    w.rolledPage().ComboBoxWalc2->chooseItem(5);
                  }},
        RoundTrip{"ThinWebGirder", SectionPage::Welded,
                  [](TDeded& w) {
                    w.weldedPage().RadioGroupSpaw->clickItem(4);
                    chooseByText(w.weldedPage().ComboBoxSpaw, " 1250");
                    w.weldedPage().ComboBoxSpaw2->chooseItem(16);
                    // The longest chain of lists among the cases: all three must find their places
                    // again when the entry is read.
                    w.weldedPage().ComboBoxSpaw3->chooseItem(1);
                  }},
        RoundTrip{"HighCastellatedIpe", SectionPage::Welded,
                  [](TDeded& w) {
                    w.weldedPage().RadioGroupSpaw->clickItem(5);
                    w.weldedPage().RadioGroupAzur->clickItem(1);
                    chooseByText(w.weldedPage().ComboBoxSpaw, " 300");
                    w.weldedPage().RadioGroupAzur1->clickItem(1);
                  }},
        RoundTrip{"ThinnedCastellatedNormal", SectionPage::Welded,
                  [](TDeded& w) {
                    w.weldedPage().RadioGroupSpaw->clickItem(5);
                    // RadioGroupAzur is left as it opens, unlike in the castellated case above,
                    // which clicks its second item.
                    chooseByText(w.weldedPage().ComboBoxSpaw, " 360");
                    w.weldedPage().RadioGroupCienkiSp->clickItem(1);
                  }},
        RoundTrip{"WeldedTube", SectionPage::Welded,
                  [](TDeded& w) {
                    w.weldedPage().RadioGroupSpaw->clickItem(6);
                    chooseByText(w.weldedPage().ComboBoxSpaw, " 610");
                    w.weldedPage().ComboBoxSpaw2->chooseItem(2);
                  }},
        RoundTrip{"IkshVariant", SectionPage::Welded,
                  [](TDeded& w) {
                    w.weldedPage().RadioGroupSpaw->clickItem(3);
                    chooseByText(w.weldedPage().ComboBoxSpaw, " 900");
                    w.weldedPage().ComboBoxSpaw2->chooseItem(7);
                  }},
        RoundTrip{"DoubleLippedZee", SectionPage::ColdFormed,
                  [](TDeded& w) {
                    w.coldFormedPage().RadioGroupGiete->clickItem(8);
                    chooseByText(w.coldFormedPage().ComboBoxGiete, " 300x88x72x25");
                    w.coldFormedPage().ComboBoxGiete2->chooseItem(1);
                    w.coldFormedPage().RadioGroup4C->clickItem(1);
                  }},
        RoundTrip{"RectangularTube", SectionPage::ColdFormed,
                  [](TDeded& w) {
                    w.coldFormedPage().RadioGroupGiete->clickItem(11);
                    chooseByText(w.coldFormedPage().ComboBoxGiete, " 80x40");
                    w.coldFormedPage().ComboBoxGiete2->chooseItem(3);
                  }}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// With no file argument the window opens on the rolled page with a section already built, so
// closing at once still has a profile to hand back.
TEST(CatalogueHandBack, AStartWithoutParametersShowsTheFirstCatalogueProfile) {
  CatalogueWindow w;
  w.window().showAndActivate();
  EXPECT_EQ(w.win().state().PageState, pageCode(SectionPage::Rolled));
  EXPECT_TRUE(w.win().lastBuild().result.built);
  EXPECT_EQ(w.win().LabelNazwa->text(), "I80");
  // "Koniec" on a catalogue page asks nothing.
  ModalDialogScript script;
  w.win().ButtonKoniecClick();
  EXPECT_TRUE(script.unanswered().isEmpty());
  // The flag is read after closing, which is expected to leave 1 in its first byte.
  EXPECT_EQ(flagByte(w.window().flagFile()), 1);
}

// The argument names the section file in the start folder. Closing the window writes the chosen
// profile there, and the test reads it back both as raw records and through readSectionFile.
TEST(CatalogueHandBack, Ipe300FromTheStartToKoniec) {
  CatalogueWindow w({"RAMA.004"});
  w.window().showAndActivate();
  ModalDialogScript closeMessages;
  w.win().showPage(pageCode(SectionPage::Rolled));
  w.win().rolledPage().RadioGroupTypWalc->clickItem(1);
  chooseByText(w.win().rolledPage().ComboBoxWalc, " 300");
  w.win().ButtonKoniecClick();
  EXPECT_EQ(flagByte(w.window().flagFile()), 1);
  // Record 0 carries the section. The tolerance of 0.5 % allows about 0.27 cm² around 53.81, so
  // the castellated area of 50 that the fixture puts on IPE 300 could not pass for it.
  const auto records = TypedFile<TSectionFileRec>(w.window().startFolder() / "RAMA.004").readAll();
  ASSERT_TRUE(records);
  // The published area of IPE 300 is 53.81 cm².
  EXPECT_NEAR(records.value()[0].Props.A, 53.81, 0.005 * 53.81);
  // The stored numbers are positions counted from 0: the family was left at its first item, type 1
  // was clicked, and 300 is the eleventh size after 80, 100, 120 and so on.
  EXPECT_EQ(records.value()[0].Family, 0);
  EXPECT_EQ(records.value()[0].Variant, 1);
  EXPECT_EQ(records.value()[0].ListIndex1, 10);
  // The editor's reader takes the section.
  EXPECT_TRUE(readSectionFile(w.window().startFolder() / "RAMA.004"));
  EXPECT_TRUE(closeMessages.unanswered().isEmpty());
}

}  // namespace
}  // namespace tarvo::deded
