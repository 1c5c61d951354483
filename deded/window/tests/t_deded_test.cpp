#include "deded/window/t_deded.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <fstream>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "deded/engine/section_files.h"
#include "tests/support/section_fixtures.h"
#include "deded/window/radio_group.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "jobfiles/section_file.h"
#include "platform/core/file_system.h"
#include "platform/core/record_file.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

std::optional<std::uint8_t> flagByte(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  if (!bytes || bytes.value().size() != 2048) return std::nullopt;
  return bytes.value()[0];
}

// Answers a question and records its text.
DialogAnswer answer(const QString& button, QStringList& texts) {
  return [button, &texts](QDialog& d) {
    if (auto* panel = d.findChild<QLabel*>("PanelOpis")) texts << panel->text();
    pressButton(d, button);
  };
}

TEST(DedededStart, FirstPageByParameters) {
  {
    DedededWindow w({"RAMA.002", " Beton"});
    w.showAndActivate();
    EXPECT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::ReinforcedConcrete));
    EXPECT_EQ(w.window().state().PageState, pageCode(SectionPage::ReinforcedConcrete));
  }
  {
    DedededWindow w({"RAMA.002", "GL24h"});
    w.showAndActivate();
    EXPECT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Timber));
  }
  {
    // An existing section file shows its own page whatever the material says.
    DedededWindow w({"RAMA.002", "Beton"});
    SectionState written = test::singleFigure(test::figureRecord(test::rectangle(0, 0, 10, 100)));
    written.SectionFigures[0].Params = {"100 mm", "10 mm"};
    written.CurrentProps.A = 10;
    written.CurrentProps.Xc = 5, written.CurrentProps.Yc = 50;
    ASSERT_TRUE(WriteSectionFile(written, CompositeAfterWrite::Keep, w.startFolder() / "RAMA.002"));
    w.showAndActivate();
    EXPECT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Shapes));
    EXPECT_EQ(w.window().prostePage().EditH->text(), "100 mm");
    EXPECT_FALSE(w.window().state().FigureEditMode);
  }
}

TEST(DedededStart, NoSettingsAtAll) {
  tarvo::test::TempFolder executable;
  DedededWindow w({}, executable.path());
  const SectionPrintSettings expected{false, 7, 7, 197, 25, 10};
  EXPECT_EQ(w.window().printSettings(), expected);
  EXPECT_EQ(w.window().palette().color(QPalette::Window), clBtnFace);
  EXPECT_EQ(w.window().installFolder(), executable.path());
  EXPECT_EQ(w.window().windowTitle().toStdString(), "Katalog: " + w.startFolder().string());

  // Values that are not whole numbers take their defaults too.
  MemorySettings odd;
  odd.RegWriteString(setup_key::kDeded, "Lewy", "dwa");
  odd.RegWriteString(setup_key::kPrinter, "PrintSkala", "1,5");
  odd.RegWriteString(setup_key::kZure, "Miejsce", "/opt/tarvo");
  EXPECT_EQ(readSectionPrintSettings(odd), expected);
  EXPECT_EQ(sectionInstallFolder(odd, "/bin"), std::filesystem::path("/opt/tarvo"));
}

TEST(DedededKoniec, WithoutParametersAsksOnProsteAndAcceptsWithNo) {
  DedededWindow w;
  w.showAndActivate();
  w.window().showPage(pageCode(SectionPage::Shapes));
  QStringList texts;
  {
    ModalDialogScript script;
    script.then(answer("SpeedButtonTak", texts));  // "Nie"
    w.window().ButtonKoniecClick();
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(texts, QStringList{QString::fromUtf8("Zapisać przekroj?")});
  EXPECT_EQ(flagByte(w.flagFile()), 1);
  w.destroy();
  EXPECT_EQ(flagByte(w.flagFile()), 1);  // the end wrote nothing more
}

TEST(DedededKoniec, RightAfterALibrarySaveAsksNothing) {
  DedededWindow w;
  w.showAndActivate();
  w.window().showPage(pageCode(SectionPage::Shapes));
  tarvo::test::TempFolder library;
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString((library.path() / "PROST").string()));
      d.accept();
    });
    w.window().LabelZapiszClick();
  }
  EXPECT_TRUE(std::filesystem::exists(library.path() / "PROST.PRM"));
  EXPECT_TRUE(std::filesystem::exists(library.path() / "PROST.BMP"));
  EXPECT_EQ(w.window().WorkingFolder, library.path());
  EXPECT_FALSE(w.window().state().SectionUnsaved);
  ModalDialogScript none;
  w.window().ButtonKoniecClick();
  EXPECT_TRUE(none.unanswered().isEmpty());
  // The flag goes to the start folder, not to the library's.
  EXPECT_EQ(flagByte(w.flagFile()), 1);
  EXPECT_FALSE(std::filesystem::exists(library.path() / "TNZ"));
}

TEST(DedededKoniec, WithASectionFileAFailedBuildIsNotHandedBack) {
  // The page "Proste" with no section built (or a build that failed):
  // refused, nothing written, the window stays.
  DedededWindow w({"RAMA.003"});
  w.showAndActivate();
  w.window().showPage(pageCode(SectionPage::Shapes));
  w.window().state().CurrentProps.A = 0;
  QStringList texts;
  {
    ModalDialogScript script;
    script.then(answer("ButtonOK", texts));
    w.window().ButtonKoniecClick();
  }
  EXPECT_EQ(texts, QStringList{QString::fromUtf8("Przekrój nie jest obliczony")});
  EXPECT_FALSE(std::filesystem::exists(w.startFolder() / "RAMA.003"));
  EXPECT_FALSE(std::filesystem::exists(w.flagFile()));
  EXPECT_TRUE(w.window().isVisible());
  EXPECT_FALSE(w.window().ClosingInProgress);
}

TEST(DedededKoniec, AnulujEscAndTheCloseBoxLeaveTheFlagZeroOnce) {
  for (int way = 0; way < 3; ++way) {
    DedededWindow w({"RAMA.003"});
    w.showAndActivate();
    w.window().showPage(pageCode(SectionPage::Shapes));
    if (way == 0) w.window().LabelAnulujClick();
    if (way == 1) {
      w.window().ButtonKoniec->setFocus();
      QTest::keyClick(w.window().ButtonKoniec, Qt::Key_Escape);
    }
    if (way == 2) w.window().close();
    EXPECT_FALSE(w.window().isVisible()) << way;
    EXPECT_EQ(flagByte(w.flagFile()), 0) << way;
    // The editor takes and deletes the flag; the end makes no second one.
    std::filesystem::remove(w.flagFile());
    w.destroy();
    EXPECT_FALSE(std::filesystem::exists(w.flagFile())) << way;
    EXPECT_FALSE(std::filesystem::exists(w.startFolder() / "RAMA.003")) << way;
  }
}

TEST(DedededHandBack, RectangleIntoTheStartFolderAndTheLibrary) {
  DedededWindow w({"RAMA.003"});
  w.showAndActivate();
  w.window().showPage(pageCode(SectionPage::Shapes));
  ASSERT_TRUE(w.window().lastBuild().result.built);
  tarvo::test::TempFolder library;
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString((library.path() / "PROST").string()));
      d.accept();
    });
    w.window().LabelZapiszClick();
  }
  w.window().ButtonKoniecClick();
  EXPECT_EQ(flagByte(w.flagFile()), 1);
  EXPECT_TRUE(std::filesystem::exists(library.path() / "PROST.PRM"));
  EXPECT_TRUE(std::filesystem::exists(library.path() / "PROST.BMP"));
  // The editor's reader takes the rectangle's contour; record 0 holds its
  // area, 10 × 100 mm = 10 cm².
  const auto file = readSectionFile(w.startFolder() / "RAMA.003");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->figureCount, 1);
  EXPECT_EQ(file->figures[0].outline.size(), 5u);
  const auto records = TypedFile<TSectionFileRec>(w.startFolder() / "RAMA.003").readAll();
  ASSERT_TRUE(records);
  EXPECT_NEAR(records.value()[0].Props.A, 10.0, 1e-9);
}

TEST(DedededHandBack, VariableHeightGoesBackAtTheStartOfTheMember) {
  DedededWindow w({"RAMA.003"});
  w.showAndActivate();
  w.window().showPage(pageCode(SectionPage::Shapes));
  w.window().prostePage().CheckBoxZmienny->click();
  w.window().prostePage().EditOdl->setText("2 m");
  w.window().prostePage().previewVariableHeight();
  ASSERT_NEAR(w.window().state().CurrentProps.A, 12.0, 1e-9);  // 120 × 10 mm
  w.window().ButtonKoniecClick();
  const auto records = TypedFile<TSectionFileRec>(w.startFolder() / "RAMA.003").readAll();
  ASSERT_TRUE(records);
  EXPECT_NEAR(records.value()[0].Props.A, 10.0, 1e-9);  // height 100 at distance 0
  EXPECT_DOUBLE_EQ(records.value()[0].Props.HeightGradient, 10);
  EXPECT_EQ(flagByte(w.flagFile()), 1);
}

TEST(DedededHandBack, AFailedBoxIsRefused) {
  DedededWindow w({"RAMA.003"});
  w.showAndActivate();
  w.window().showPage(pageCode(SectionPage::Shapes));
  QStringList texts;
  {
    // The box's webs 600 mm apart on a 100 mm flange: the generator's own
    // message first.
    ModalDialogScript script;
    script.then(answer("ButtonOK", texts));
    w.window().prostePage().RadioGroupProste->clickItem(5);
    w.window().prostePage().EditGd->setText("600 mm");
    w.window().RecomputeSection();
  }
  ASSERT_FALSE(w.window().lastBuild().result.built);
  texts.clear();
  {
    ModalDialogScript script;
    script.then(answer("ButtonOK", texts));
    w.window().ButtonKoniecClick();
  }
  EXPECT_EQ(texts, QStringList{QString::fromUtf8("Przekrój nie jest obliczony")});
  EXPECT_FALSE(std::filesystem::exists(w.startFolder() / "RAMA.003"));
  EXPECT_FALSE(std::filesystem::exists(w.flagFile()));
}

TEST(DedededLibrary, ReadingRefusesOtherPicturesAndMissingSections) {
  DedededWindow w;
  tarvo::test::TempFolder library;
  QImage(60, 40, QImage::Format_RGB32).save(QString::fromStdString((library.path() / "INNY.bmp").string()), "BMP");
  QImage square(100, 100, QImage::Format_RGB32);
  square.fill(Qt::white);
  square.save(QString::fromStdString((library.path() / "BEZPRM.BMP").string()), "BMP");
  for (const char* name : {"INNY.bmp", "BEZPRM.BMP"}) {
    QStringList texts;
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString((library.path() / name).string()));
      d.accept();
    });
    script.then(answer("ButtonOK", texts));
    w.window().LabelCzytajClick();
    EXPECT_EQ(texts.size(), 1) << name;
    if (std::string(name) == "INNY.bmp") {
      EXPECT_EQ(texts.value(0), "To nie jest opis przekroju");
      EXPECT_TRUE(w.window().WorkingFolder.empty());
    } else {
      EXPECT_EQ(texts.value(0), "Nie ma pliku z opisem przekroju");
      EXPECT_EQ(w.window().WorkingFolder, library.path());
      EXPECT_EQ(w.window().LibraryEntryName, "BEZPRM");
    }
  }
}

TEST(DedededLibrary, SavingAsksBeforeReplacingAndNeverIntoTheInstallation) {
  tarvo::test::TempFolder install;
  DedededWindow w({}, install.path());
  w.window().showPage(pageCode(SectionPage::Shapes));
  tarvo::test::TempFolder library;
  auto choose = [](const std::filesystem::path& file) {
    return [file](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
      d.accept();
    };
  };
  // The installation folder is refused and the dialog comes back.
  QStringList texts;
  {
    ModalDialogScript script;
    script.then(choose(install.path() / "TU"));
    script.then(answer("ButtonOK", texts));
    script.then(choose(library.path() / "TAM"));
    w.window().SaveLibraryEntry(true);
    EXPECT_EQ(script.remaining(), 0u);
  }
  EXPECT_EQ(texts, QStringList{QString::fromUtf8("Tutaj nie wolno zapisywać przekrojów")});
  EXPECT_FALSE(std::filesystem::exists(install.path() / "TU.PRM"));
  ASSERT_TRUE(std::filesystem::exists(library.path() / "TAM.PRM"));

  // An existing entry: "Nie" writes nothing.
  std::filesystem::remove(library.path() / "TAM.PRM");
  texts.clear();
  {
    ModalDialogScript script;
    script.then(choose(library.path() / "TAM.BMP"));
    script.then(answer("SpeedButtonTak", texts));  // "Nie"
    w.window().SaveLibraryEntry(true);
  }
  EXPECT_EQ(texts, QStringList{QString::fromUtf8("Plik już jest.")});
  EXPECT_FALSE(std::filesystem::exists(library.path() / "TAM.PRM"));
  EXPECT_EQ(w.window().WorkingFolder, library.path());
  std::string written;
  EXPECT_TRUE(w.settings().RegReadString(setup_key::kDeded, "Roboczy", written));
  EXPECT_EQ(written, library.path().string());
}

// What the library's save dialog may give, whatever was typed or clicked
// in it: an empty name, "/", a folder, a name without extension, and places
// nobody can write to (a folder of /proc, a file where a folder should
// be; the tests run as root, who may write anywhere else). No exception
// escapes; the first three write nothing and bring the dialog back with a
// message; the bare name gets its entry; a failed write is told.
TEST(DedededLibrary, SavingAnOddChoiceWritesNoEntryAndSaysWhy) {
  DedededWindow w;
  w.window().showPage(pageCode(SectionPage::Shapes));
  tarvo::test::TempFolder library;
  const std::filesystem::path sub = library.path() / "PODKATALOG";
  std::filesystem::create_directories(sub);
  { std::ofstream(library.path() / "ZWYKLY.txt") << "x"; }
  struct Case {
    const char* label;
    QString chosen;     // what the dialog's selectedFiles() gives first
    bool again;         // the dialog comes back after the message
    const char* title;  // of the message; none when empty
    const char* text;   // of the message; any when empty
    const char* entry;  // the entry written in the library folder, if any
  };
  const Case cases[] = {
      {"empty", "", true, "INFORMACJA", "Nie podano nazwy pliku", nullptr},
      {"root", "/", true, "INFORMACJA", "Nie podano nazwy pliku", nullptr},
      {"a folder", QString::fromStdString(sub.string()), true, "INFORMACJA", "To jest katalog, nie plik", nullptr},
      {"no extension", QString::fromStdString((library.path() / "BEZROZ").string()), false, "", "", "BEZROZ"},
      {"a file as the folder", QString::fromStdString((library.path() / "ZWYKLY.txt" / "PROFIL").string()), false,
       "BŁĄD", "", nullptr},
      // Last, and a folder of folders only: the dialog lists where it looks,
      // and reading some files of /proc never ends.
      {"under /proc", "/proc/sys/PROFIL", false, "BŁĄD", "", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    for (const char* name : {"BEZROZ.BMP", "BEZROZ.PRM"}) std::filesystem::remove(library.path() / name);
    QStringList titles, texts;
    ModalDialogScript script;
    QString given;
    script.then([&k, &given](QDialog& d) {
      auto& dialog = static_cast<QFileDialog&>(d);
      // "Zachowaj" with no name gives the folder shown: the computer's root
      // ("Komputer" in the list of places) gives an empty path.
      if (k.chosen.isEmpty() || std::filesystem::is_directory(k.chosen.toStdString())) {
        dialog.setDirectory(k.chosen);
        dialog.selectFile(QString());
      } else {
        dialog.selectFile(k.chosen);
      }
      given = dialog.selectedFiles().value(0);
      // Past the dialog's own checks: the save takes what the dialog gives.
      d.done(QDialog::Accepted);
    });
    if (*k.title)
      script.then([&](QDialog& d) {
        titles << d.windowTitle();
        if (auto* panel = d.findChild<QLabel*>("PanelOpis")) texts << panel->text();
        pressButton(d, "ButtonOK");
      });
    if (k.again) script.then([](QDialog& d) { d.reject(); });
    w.window().SaveLibraryEntry(true);
    EXPECT_EQ(given.toStdString(), k.chosen.toStdString());
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_TRUE(script.unanswered().isEmpty());
    if (*k.title) {
      ASSERT_EQ(titles.size(), 1);
      EXPECT_EQ(titles[0], QString::fromUtf8(k.title));
      if (*k.text) EXPECT_EQ(texts.value(0), QString::fromUtf8(k.text));
    } else {
      EXPECT_TRUE(titles.isEmpty());
    }
    const bool written = k.entry != nullptr;
    EXPECT_EQ(std::filesystem::exists(library.path() / "BEZROZ.BMP"), written);
    EXPECT_EQ(std::filesystem::exists(library.path() / "BEZROZ.PRM"), written);
    for (const char* stray : {"/.BMP", "/.PRM", "/PROFIL.BMP", "/PROFIL.PRM", "/proc/sys/PROFIL.BMP"})
      EXPECT_FALSE(std::filesystem::exists(stray)) << stray;
    EXPECT_FALSE(std::filesystem::exists(library.path() / "PODKATALOG.BMP"));
    EXPECT_FALSE(std::filesystem::exists(sub / ".BMP"));
    EXPECT_TRUE(std::filesystem::is_empty(sub));
  }
}

TEST(DedededPages, CatalogueTabWithoutCatalogueOpensProste) {
  DedededWindow w;
  w.showAndActivate();
  w.window().showPage(pageCode(SectionPage::Composite));
  const int before = w.window().showCount[4];
  // The user picks "Walcowane": no PROFILE.DAT, so the page says so and
  // "Proste" comes, its show handler running once.
  {
    QStringList texts;
    ModalDialogScript script;
    script.then(answer("ButtonOK", texts));
    w.window().PageControl1->tabBar()->setCurrentIndex(0);
    EXPECT_EQ(texts, QStringList{"Nie ma bazy danych"});
  }
  EXPECT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Shapes));
  EXPECT_EQ(w.window().showCount[4] - before, 1);

  // A user's change to "Proste" shows it once.
  w.window().PageControl1->tabBar()->setCurrentIndex(5);
  const int again = w.window().showCount[4];
  w.window().PageControl1->tabBar()->setCurrentIndex(4);
  EXPECT_EQ(w.window().showCount[4] - again, 1);
}

TEST(DedededPages, PreparePageClearsThePreviousDefinitionAndChoosesSteel) {
  DedededWindow w;
  w.window().state().PreviousDefinition.Family = 3;
  w.window().SpeedButtonMat->setText("(dla 2500 kg/m^3)");
  w.window().PreparePage();
  EXPECT_TRUE(CompareDefinitions(w.window().state().PreviousDefinition, TSectionDefRec{}));
  EXPECT_EQ(w.window().SpeedButtonMat->text(), "(dla 7850 kg/m^3)");
  EXPECT_EQ(w.window().PanelSzkic->size(), QSize(131, 131));
}

TEST(DedededPages, AnulujOfTheFigurePanelReturnsWithoutTheChangeHandler) {
  DedededWindow w;
  w.showAndActivate();
  SectionState& s = w.window().state();
  s.FigureCount = 2, s.ActiveFigure = 3, s.ReturnPage = pageCode(SectionPage::Composite);
  w.window().GroupBoxOK->show();
  w.window().UserSectionName = "Figura";
  w.window().SpeedButton13Click();
  EXPECT_EQ(s.ActiveFigure, 2);
  EXPECT_TRUE(w.window().GroupBoxOK->isHidden());
  EXPECT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Composite));
  EXPECT_EQ(w.window().UserSectionName, "Figura");  // the change handler clears it
}

}  // namespace
}  // namespace tarvo::deded
