// A library entry of every page kind, saved by "Zapisz do pliku" and read
// back by "Czytaj z pliku" in a fresh window: the window shows every text
// it showed before the save, the summary beside the sketch included.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <map>

#include "common/core/number_text.h"
#include "deded/window/tests/catalogue_window_fixture.h"
#include "deded/window/t_form_klasa_dr.h"
#include "deded/window/t_form_lista.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

using test::CatalogueWindow;

// A widget's place: its own name, or its parent's place and its class and
// rank among its siblings.
std::string placeOf(const QWidget* w, const QWidget* top) {
  if (!w || w == top) return "";
  if (!w->objectName().isEmpty()) return w->objectName().toStdString();
  const QObject* parent = w->parent();
  int rank = 0;
  if (parent)
    for (const QObject* sibling : parent->children()) {
      if (sibling == w) break;
      if (sibling->metaObject() == w->metaObject()) ++rank;
    }
  return placeOf(qobject_cast<const QWidget*>(parent), top) + "/" + w->metaObject()->className() + "#" +
         std::to_string(rank);
}

// Every text the window shows: labels, buttons (with their check), edits,
// lists and group titles of the widgets it shows.
std::map<std::string, std::string> shownTexts(QWidget& window) {
  std::map<std::string, std::string> texts;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    std::string text;
    if (auto* label = qobject_cast<QLabel*>(w)) text = label->text().toStdString();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      text = button->text().toStdString() + (button->isCheckable() && button->isChecked() ? " [x]" : "");
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) text = edit->text().toStdString();
    else if (auto* box = qobject_cast<QComboBox*>(w)) text = box->currentText().toStdString();
    else if (auto* group = qobject_cast<QGroupBox*>(w)) text = group->title().toStdString();
    else continue;
    texts[placeOf(w, &window)] = text;
  }
  return texts;
}

DialogAnswer pickFile(const std::filesystem::path& file) {
  return [file](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
    d.accept();
  };
}

void chooseByText(DropDownList* list, const char* entry) {
  const int index = list->items().indexOf(QString::fromUtf8(entry));
  ASSERT_GE(index, 0) << entry;
  list->chooseItem(index);
}

void type(NumericEdit* edit, const char* text) {
  edit->clear();
  for (const char* c = text; *c; ++c) edit->typeKey(*c);
  edit->typeKey(kEnterKey);
}

// A rectangle of "Proste" brought back by the button that opened it.
void rectangleFromProste(TDeded& w, QAbstractButton* opener, const char* height, const char* width) {
  opener->click();
  type(w.prostePage().EditH, height);
  type(w.prostePage().EditT, width);
  w.ButtonOK->click();
}

// The page and the three pages of its results window, for a look.
void savePictures(TDeded& w, const std::string& folder, const std::string& name) {
  w.grab().save(QString::fromStdString(folder + "/library_" + name + ".png"));
  TFormLista lista(w);
  lista.show();
  for (int page = 0; page < 3; ++page) {
    lista.PageControlLista->setCurrentIndex(page);
    lista.grab().save(QString::fromStdString(folder + "/library_" + name + "_results" + std::to_string(page) + ".png"));
  }
}

struct PageKind {
  const char* name;
  SectionPage page;
  // Makes the section; its dialogs are answered by the script.
  std::function<void(TDeded&, ModalDialogScript&)> make;
};

void PrintTo(const PageKind& kind, std::ostream* os) { *os << kind.name; }

class LibraryRoundTrip : public ::testing::TestWithParam<PageKind> {};

TEST_P(LibraryRoundTrip, AnEntryReadBackShowsEveryTextItShowed) {
  tarvo::test::TempFolder library;
  std::map<std::string, std::string> before;
  {
    CatalogueWindow first;
    test::installSetPictures(first.installFolder());
    first.window().showAndActivate();
    {
      ModalDialogScript script;
      first.win().showPage(pageCode(GetParam().page));
      GetParam().make(first.win(), script);
      // A page may open on a size the test's catalogue lacks and say so;
      // every answer the making queued was taken.
      EXPECT_EQ(script.remaining(), 0u);
    }
    // Buttons a choice put into a shown group are shown by the event loop.
    QApplication::processEvents();
    before = shownTexts(first.win());
    if (const char* pictures = std::getenv("TARVO_PICTURES")) savePictures(first.win(), pictures, GetParam().name);
    ModalDialogScript script;
    script.then(pickFile(library.path() / "WPIS"));
    first.win().LabelZapiszClick();
    ASSERT_TRUE(std::filesystem::exists(library.path() / "WPIS.PRM"));
  }
  CatalogueWindow second;
  test::installSetPictures(second.installFolder());
  second.window().showAndActivate();
  ModalDialogScript script;
  script.then(pickFile(library.path() / "WPIS.BMP"));
  second.win().LabelCzytajClick();
  EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(",").toStdString();
  QApplication::processEvents();
  const std::map<std::string, std::string> after = shownTexts(second.win());
  for (const auto& [place, text] : before) {
    const auto found = after.find(place);
    if (found == after.end()) ADD_FAILURE() << place << " \"" << text << "\" no longer shown";
    else EXPECT_EQ(found->second, text) << place;
  }
  for (const auto& [place, text] : after)
    if (!before.count(place)) ADD_FAILURE() << place << " \"" << text << "\" shown only when read back";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LibraryRoundTrip,
    ::testing::Values(
        PageKind{"RolledTee", SectionPage::Rolled,
                 [](TDeded& w, ModalDialogScript&) {
                   w.rolledPage().RadioGroupWalc->clickItem(4);
                   chooseByText(w.rolledPage().ComboBoxWalc, " 100x100x11");
                 }},
        PageKind{"WeldedGirder", SectionPage::Welded,
                 [](TDeded& w, ModalDialogScript&) {
                   w.weldedPage().RadioGroupSpaw->clickItem(4);
                   chooseByText(w.weldedPage().ComboBoxSpaw, " 1250");
                   w.weldedPage().ComboBoxSpaw2->chooseItem(16);
                   w.weldedPage().ComboBoxSpaw3->chooseItem(1);
                 }},
        PageKind{"ColdFormedTube", SectionPage::ColdFormed,
                 [](TDeded& w, ModalDialogScript&) {
                   w.coldFormedPage().RadioGroupGiete->clickItem(11);
                   chooseByText(w.coldFormedPage().ComboBoxGiete, " 80x40");
                 }},
        PageKind{"SetOfTwoChannels", SectionPage::Sets,
                 [](TDeded& w, ModalDialogScript&) {
                   w.zestawyPage().RadioGroupUklad->clickItem(1);
                   QComboBox* sizes = w.zestawyPage().ComboBoxUklad;
                   sizes->setCurrentIndex(sizes->findText(" 200"));
                   w.zestawyPage().ComboBoxUkladChange();
                 }},
        PageKind{"ShapeRectangle", SectionPage::Shapes, [](TDeded&, ModalDialogScript&) {}},
        PageKind{"CompositeOfTwoRectangles", SectionPage::Composite,
                 [](TDeded& w, ModalDialogScript& script) {
                   for (const char* width : {"10", "20"}) {
                     script.thenPress("SpeedButtonProsty");
                     w.compositePage().controls.SpeedButtonNowy->click();
                     type(w.prostePage().EditH, "100");
                     type(w.prostePage().EditT, width);
                     w.ButtonOK->click();
                   }
                 }},
        PageKind{"ArbitraryRectangleWithAHole", SectionPage::Arbitrary,
                 [](TDeded& w, ModalDialogScript& script) {
                   script.thenPress("SpeedButtonProstokat").thenPress("ButtonOK");
                   script
                       .then([](QDialog& d) {
                         d.findChild<QRadioButton*>("RadioButtonWew")->setChecked(true);
                         pressButton(d, "SpeedButtonProstokat");
                       })
                       .then([](QDialog& d) {
                         setEditText(d, "EditSzer", "10 mm");
                         setEditText(d, "EditWys", "10 mm");
                         pressButton(d, "ButtonOK");
                       });
                   w.arbitraryPage().controls.SpeedButtonNowy->click();
                   w.arbitraryPage().controls.SpeedButtonNowy->click();
                 }},
        PageKind{"RibbedPlate", SectionPage::RibbedPlate,
                 [](TDeded& w, ModalDialogScript&) {
                   rectangleFromProste(w, w.ribbedPage().SpeedButtonProste, "100", "10");
                 }},
        PageKind{"TimberIOfClassD30", SectionPage::Timber,
                 [](TDeded& w, ModalDialogScript& script) {
                   w.drewnoPage().RadioGroupDrewno->clickItem(3);
                   script.then([](QDialog& d) { d.findChild<QRadioButton*>("RadioButtonD30")->click(); });
                   w.drewnoPage().SpeedButtonKlasaDr->click();
                 }},
        PageKind{"ConcreteTee", SectionPage::ReinforcedConcrete,
                 [](TDeded& w, ModalDialogScript&) { w.zelbetPage().RadioGroupZelbet->clickItem(3); }}),
    [](const ::testing::TestParamInfo<PageKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvo::deded
