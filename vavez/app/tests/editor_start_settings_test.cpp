// What the editor takes from the settings and the installation at start: the
// window colour, the click tolerance, the folders and the description files
// its off-screen labels are translated with.

#include <QPalette>
#include <cstdlib>

#include "common/ui/descriptions_files.h"
#include "vavez/app/tests/editor_fixture.h"

namespace tarvo::test {
namespace {

class EditorStartSettings : public EditorTest {
 protected:
  EditorStartSettings() {
    // The user's copies of the description files would be read first.
    ::setenv("XDG_DATA_HOME", (install.path() / "user").c_str(), 1);
    (void)settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  }
  ~EditorStartSettings() override { ::unsetenv("XDG_DATA_HOME"); }

  void writeDescriptions(DescriptionLanguage language, const std::vector<std::string>& lines) {
    ASSERT_TRUE(DescriptionFiles(install.path(), install.path() / "user").writeLines(language, lines).isOk());
  }
  void writePortalInLanguage(int language) {
    JobBuilder b(folder.path(), "RAMA");
    b.header().planeInXZ = 1;
    b.header().descriptionLanguage = language;
    b.portalFrame(6, 4);
    b.material();
    b.section("IPE", 50, 3000);
    ASSERT_TRUE(b.write());
  }

  TempFolder install;
};

TEST_F(EditorStartSettings, WindowColourClickToleranceAndFolders) {
  writePortal();
  (void)settings.RegWriteString(setup_key::kZuzadozo, "Kolor", "2");
  (void)settings.RegWriteString(setup_key::kZuzadozo, "Red", "10");
  (void)settings.RegWriteString(setup_key::kZuzadozo, "Green", "20");
  (void)settings.RegWriteString(setup_key::kZuzadozo, "Blue", "");  // an empty component counts as 250
  (void)settings.RegWriteString(setup_key::kClose, "Klick", "7");
  (void)settings.RegWriteString(setup_key::kZure, "Baza profili", "/profile/base");
  ASSERT_TRUE(start({job()}));
  EXPECT_EQ(window().palette().color(QPalette::Window), QColor(10, 20, 250));
  EXPECT_EQ(state().pickData.ClickTolerance, 7);
  EXPECT_EQ(state().ProgramFolder, install.path());
  EXPECT_EQ(state().ProfileBaseFolder, std::filesystem::path("/profile/base"));
  EXPECT_EQ(state().DiagnosisFile, install.path() / "Diagnoza.Dan");
}

TEST_F(EditorStartSettings, DefaultClickToleranceIsThree) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  EXPECT_EQ(state().pickData.ClickTolerance, 3);
}

TEST_F(EditorStartSettings, ANumberWithTrailingLettersIsRefused) {
  writePortal();
  (void)settings.RegWriteString(setup_key::kClose, "Klick", "12abc");
  (void)settings.RegWriteString(setup_key::kClose, "IkonaPdp", "20x");
  ASSERT_TRUE(start({job()}));
  EXPECT_EQ(state().pickData.ClickTolerance, 3);
  EXPECT_EQ(state().symbols.IkonaPdp, 15);
}

TEST_F(EditorStartSettings, MissingLanguageFileIsReportedAndPolishTaken) {
  writePortalInLanguage(2);
  writeDescriptions(DescriptionLanguage::Polish, {"Węzły"});
  ASSERT_TRUE(start({job()}));
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages()[0], (UserMessage{"UWAGA", "Nie ma pliku", (install.path() / "OPISY.NIE").string(), "OK", ""}));
  EXPECT_EQ(state().store.header.descriptionLanguage, 0);
}

TEST_F(EditorStartSettings, LabelsAreTranslatedOnlyOffTheScreen) {
  writePortalInLanguage(1);
  writeDescriptions(DescriptionLanguage::Polish, {"Skala", "Zadanie"});
  writeDescriptions(DescriptionLanguage::English, {"Scale", ""});
  ASSERT_TRUE(start({job()}));
  ASSERT_TRUE(state().translateLabel);
  EXPECT_EQ(state().translateLabel("Skala", " 1:"), "Skala 1:");
  state().output.target = OutputTarget::Bitmap;
  EXPECT_EQ(state().translateLabel("Skala", " 1:"), "Scale 1:");
  EXPECT_EQ(state().translateLabel("Zadanie", ": "), "Zadanie: ");  // no translation yet
  // A term the files do not know is added to the Polish file for translators.
  state().output.target = OutputTarget::Screen;
  EXPECT_EQ(state().translateLabel("Przekrój", ": "), "Przekrój: ");
  auto lines = DescriptionFiles(install.path(), install.path() / "user").readLines(DescriptionLanguage::Polish);
  ASSERT_TRUE(lines.isOk());
  EXPECT_EQ(lines->value(), (std::vector<std::string>{"Skala", "Zadanie", "Przekrój"}));
}

}  // namespace
}  // namespace tarvo::test
